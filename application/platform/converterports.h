#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

// The two UDP ports of the converter link on this machine: the program receives the converters'
// messages on one, a converter listens for the program's commands on the other. The variables
// ZEMRA_PROGRAM_PORT and ZEMRA_CONVERTER_PORT move them (the tests use ports of their own, so
// they never meet a program running beside them); a converter the program starts inherits them.
// A variable that is set names a port from 1024 to 65535 in decimal digits; anything else stops
// the program, and every tool and converter, at start (requirePortVariables): a mistyped value
// never sends the link to the user's default ports. Header only: the stand-in converters and
// the tools read them the same way.
namespace Platform {

constexpr quint16 kDefaultProgramPort = 7755;
constexpr quint16 kDefaultConverterPort = 7756;
constexpr int kLowestPort = 1024;

constexpr const char kProgramPortVariable[] = "ZEMRA_PROGRAM_PORT";
constexpr const char kConverterPortVariable[] = "ZEMRA_CONVERTER_PORT";

// The port a text names: decimal digits only, from 1024 to 65535; 0 for anything else.
inline quint16 portFromText(const QByteArray &text)
{
    if (text.isEmpty() || text.size() > 5)
        return 0;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value >= kLowestPort && value <= 65535 ? quint16(value) : 0;
}

// Why a port variable that is set names no port, in words naming the variable and its value;
// empty when it is unset or a port.
inline QString portVariableProblem(const char *variable)
{
    if (!qEnvironmentVariableIsSet(variable))
        return QString();
    const QByteArray value = qgetenv(variable);
    if (portFromText(value) != 0)
        return QString();
    return QStringLiteral("%1 is set to \"%2\", which is no port: it must be a port number from %3 to 65535, "
                          "or unset for the default port.")
        .arg(QLatin1String(variable), QString::fromLocal8Bit(value))
        .arg(kLowestPort);
}

// Called first thing by the program, every tool and every converter: when a port variable is
// set to no port, `who` stops with the reason on its standard error (exit code 2).
inline void requirePortVariables(const char *who)
{
    for (const char *variable : {kProgramPortVariable, kConverterPortVariable}) {
        const QString problem = portVariableProblem(variable);
        if (problem.isEmpty())
            continue;
        std::fprintf(stderr, "%s: not started: %s\n", who, problem.toLocal8Bit().constData());
        std::fflush(stderr);
        std::_Exit(2);
    }
}

// The port a variable names, or the fallback when it is unset. A variable set to no port stops
// the process (requirePortVariables), as it does at start.
inline quint16 portFromEnvironment(const char *variable, quint16 fallback)
{
    if (!qEnvironmentVariableIsSet(variable))
        return fallback;
    requirePortVariables("zemra");
    return portFromText(qgetenv(variable));
}

// Where the program receives ("FP#..." and status lines).
inline quint16 programPort()
{
    return portFromEnvironment(kProgramPortVariable, kDefaultProgramPort);
}

// Where a converter listens for commands.
inline quint16 converterPort()
{
    return portFromEnvironment(kConverterPortVariable, kDefaultConverterPort);
}

} // namespace Platform
