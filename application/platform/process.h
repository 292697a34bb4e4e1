#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QProcess;

namespace Platform {

enum class Os
{
    Windows,
    Posix
};

// The system this build runs on.
Os currentOs();

// How to start one program: what, with which arguments, in which folder (empty: inherited).
struct Command
{
    QString program;
    QStringList arguments;
    QString workingDirectory;
};

// The file name of a helper program on a system. Helpers are named as on Windows
// ("MG2Zemra.exe"); elsewhere the same name without the ".exe" suffix is used ("MG2Zemra").
QString executableFileName(const QString &windowsName, Os os = currentOs());

// A batch script run: through "cmd.exe" "/C" on Windows, through the POSIX shell elsewhere
// (the scripts keep their ".bat" names and hold shell commands there).
Command batchCommand(const QString &script, const QStringList &arguments, const QString &workingDirectory,
                     Os os = currentOs());

// The converters beside the program.
enum class Converter
{
    MG2Zemra,
    Zemra2MG,
    Z2A_App,
    A2Z_App,
    Allegro2Zemra
};

// Relative path below the application folder, Windows form: "MG/MG2Zemra.exe", ...
QString converterRelativePath(Converter converter);
// Full program path of a converter on this system: application folder + relative path, with
// the executable name rule above.
QString converterProgram(Converter converter, Os os = currentOs());
// Image name used to stop it: "MG2Zemra.exe", ...
QString converterImageName(Converter converter);
// The image names of the five converters.
QStringList converterImageNames();

// The "taskkill" calls that stop programs by image name on Windows.
QList<Command> taskkillCommands(const QStringList &imageNames);

// Set (true) on a process that is stopped here: it ends as asked, not by failure.
inline constexpr char kStopRequestedProperty[] = "zemraStopRequested";

// Stops these processes by their id: each is asked to end, and killed when it has not ended
// within two seconds; each has ended when this returns. Nothing else on the machine is touched.
// Returns the number that were running.
int stopProcesses(const QList<QProcess *> &processes);

// On Windows, "taskkill /im <name> /f" for each image name: every process of that name on the
// machine, the Mentor tools that the converters start themselves included. Elsewhere nothing.
void stopByImageName(const QStringList &imageNames);

} // namespace Platform
