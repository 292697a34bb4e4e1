#pragma once

#include <QtGlobal>

// The two UDP ports of the converter link on this machine: the program receives the converters'
// messages on one, a converter listens for the program's commands on the other. The variables
// ZEMRA_PROGRAM_PORT and ZEMRA_CONVERTER_PORT move them (the tests use ports of their own, so
// they never meet a program running beside them); a converter the program starts inherits them.
// Header only: the stand-in converters read them the same way.
namespace Platform {

constexpr quint16 kDefaultProgramPort = 7755;
constexpr quint16 kDefaultConverterPort = 7756;

// The port a variable names, or the fallback when it is unset or no port number.
inline quint16 portFromEnvironment(const char *variable, quint16 fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(variable, &ok);
    return ok && value > 0 && value <= 65535 ? quint16(value) : fallback;
}

// Where the program receives ("FP#..." and status lines).
inline quint16 programPort()
{
    return portFromEnvironment("ZEMRA_PROGRAM_PORT", kDefaultProgramPort);
}

// Where a converter listens for commands.
inline quint16 converterPort()
{
    return portFromEnvironment("ZEMRA_CONVERTER_PORT", kDefaultConverterPort);
}

} // namespace Platform
