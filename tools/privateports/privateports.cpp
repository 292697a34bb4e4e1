// Linked into every tool of the project that starts the window, the program or a converter (the
// screenshot driver, every benchmark). Before main() runs it gives the process a pair of
// converter ports of its own, so the tool never talks to the converters of a program the user
// runs on the same machine, nor answers them: the pair 7755/7756 belongs to the user's program.
//
// The pair is the one ZEMRA_PROGRAM_PORT and ZEMRA_CONVERTER_PORT name; when they are unset, the
// tool's own pair, ZEMRA_TOOL_PORT_BASE + 2n and the port after it (n numbers the tools in the
// build; the tests use the pairs above them), below the ports the system hands out by itself
// (see the top CMakeLists.txt). The pair is written back into the environment, so the program and the
// converters the tool starts inherit it. A tool asked to run on the user's pair refuses to start
// (exit code 2), as it does when a variable is set to no port (Platform::requirePortVariables) or
// the pair would run past the last port. ZEMRA_SHOW_PORTS=1 prints the pair the tool would take
// and ends it at once.
// By its path from here: the file is compiled into tools that do not see application/.
#include "../../application/platform/converterports.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>

#if !defined(ZEMRA_TOOL_PORT_BASE) || !defined(ZEMRA_TOOL_PORT_INDEX) || !defined(ZEMRA_TOOL_NAME)
#error                                                                                                       \
    "ZEMRA_TOOL_PORT_BASE, ZEMRA_TOOL_PORT_INDEX and ZEMRA_TOOL_NAME name the tool and its pair (see zemra_private_ports)"
#endif

namespace {

constexpr int kToolPortBase = ZEMRA_TOOL_PORT_BASE;

bool isUsersPort(quint16 port)
{
    return port == Platform::kDefaultProgramPort || port == Platform::kDefaultConverterPort;
}

bool takePrivatePorts()
{
    Platform::requirePortVariables(ZEMRA_TOOL_NAME);
    const quint16 own = quint16(kToolPortBase + 2 * ZEMRA_TOOL_PORT_INDEX);
    const quint16 program = Platform::portFromEnvironment(Platform::kProgramPortVariable, own);
    if (program == 65535 && !qEnvironmentVariableIsSet(Platform::kConverterPortVariable)) {
        // The converter's port would be the one after the last.
        std::fprintf(stderr,
                     "%s: not started: ZEMRA_PROGRAM_PORT is set to \"65535\", the last port, and "
                     "ZEMRA_CONVERTER_PORT is unset: the converter port, the one after it, would be no port. "
                     "Name the converter port with ZEMRA_CONVERTER_PORT, or a lower program port.\n",
                     ZEMRA_TOOL_NAME);
        std::fflush(stderr);
        std::_Exit(2);
    }
    const quint16 converter =
        Platform::portFromEnvironment(Platform::kConverterPortVariable, quint16(program + 1));
    if (isUsersPort(program) || isUsersPort(converter) || program == converter) {
        std::fprintf(stderr,
                     "%s: not started on the converter ports %d and %d: the ports %d and %d belong to the "
                     "user's program. Name two other ports with ZEMRA_PROGRAM_PORT and "
                     "ZEMRA_CONVERTER_PORT, or leave both unset for this tool's own pair (%d and %d).\n",
                     ZEMRA_TOOL_NAME, program, converter, Platform::kDefaultProgramPort,
                     Platform::kDefaultConverterPort, own, own + 1);
        std::fflush(stderr);
        std::_Exit(2);
    }
    qputenv("ZEMRA_PROGRAM_PORT", QByteArray::number(program));
    qputenv("ZEMRA_CONVERTER_PORT", QByteArray::number(converter));
    if (qEnvironmentVariableIntValue("ZEMRA_SHOW_PORTS") == 1) {
        std::printf("%s %d %d\n", ZEMRA_TOOL_NAME, program, converter);
        std::fflush(stdout);
        std::_Exit(0);
    }
    return true;
}

[[maybe_unused]] const bool portsTaken = takePrivatePorts();

} // namespace
