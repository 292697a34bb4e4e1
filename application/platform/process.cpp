/*
 * Builds the command lines for scripts and converters, and stops running programs. Converter paths
 * are kept in one Windows-style table, from which both the full program path for a system and the
 * image name for taskkill are derived. The builders take the system as an argument and start
 * nothing themselves. Stopping works either on QProcess objects the caller holds or, on Windows,
 * by image name across the machine.
 */
#include "platform/process.h"

#include "platform/appdir.h"

#include <QDebug>
#include <QProcess>

namespace Platform {

Os currentOs()
{
#ifdef Q_OS_WIN
    return Os::Windows;
#else
    return Os::Posix;
#endif
}

QString executableFileName(const QString &windowsName, Os os)
{
    if (os == Os::Windows || !windowsName.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return windowsName;
    // Drops the four characters of ".exe": "MG/MG2Zemra.exe" has 15, so the first 11 remain,
    // "MG/MG2Zemra".
    return windowsName.left(windowsName.size() - 4);
}

Command batchCommand(const QString &script, const QStringList &arguments, const QString &workingDirectory,
                     Os os)
{
    Command command;
    command.workingDirectory = workingDirectory;
    if (os == Os::Windows) {
        command.program = QStringLiteral("cmd.exe");
        command.arguments << QStringLiteral("/C");
    } else {
        command.program = QStringLiteral("/bin/sh");
    }
    // The script must follow "/C" on Windows, as cmd.exe runs what comes after that switch.
    command.arguments << script << arguments;
    return command;
}

QString converterRelativePath(Converter converter)
{
    switch (converter) {
    case Converter::MG2Zemra:
        return QStringLiteral("MG/MG2Zemra.exe");
    case Converter::Zemra2MG:
        return QStringLiteral("MG/Zemra2MG.exe");
    case Converter::Z2A_App:
        return QStringLiteral("AM/Z2A_App.exe");
    case Converter::A2Z_App:
        return QStringLiteral("AM/Altium2Zemra/A2Z_App.exe");
    case Converter::Allegro2Zemra:
        return QStringLiteral("Allegro/Allegro2Zemra.exe");
    }
    return QString();
}

QString converterProgram(Converter converter, Os os)
{
    return applicationDirPath() + QLatin1Char('/') + executableFileName(converterRelativePath(converter), os);
}

QString converterImageName(Converter converter)
{
    // Keeps the part after the last slash, "A2Z_App.exe" for "AM/Altium2Zemra/A2Z_App.exe"; the
    // suffix stays on every system.
    return converterRelativePath(converter).section(QLatin1Char('/'), -1);
}

QStringList converterImageNames()
{
    QStringList names;
    for (Converter converter : {Converter::MG2Zemra, Converter::Zemra2MG, Converter::Z2A_App,
                                Converter::A2Z_App, Converter::Allegro2Zemra})
        names << converterImageName(converter);
    return names;
}

QList<Command> taskkillCommands(const QStringList &imageNames)
{
    QList<Command> commands;
    for (const QString &name : imageNames)
        commands.append(
            Command{QStringLiteral("taskkill"), {QStringLiteral("/im"), name, QStringLiteral("/f")}, {}});
    return commands;
}

int stopProcesses(const QList<QProcess *> &processes)
{
    int stopped = 0;
    for (QProcess *process : processes) {
        if (!process || process->state() == QProcess::NotRunning)
            continue;
        // Set before the process is asked to end, because its finished signal can be emitted
        // inside waitForFinished, and a handler may read the property then.
        process->setProperty(kStopRequestedProperty, true);
        // Read now for the log line below, since a process that has ended reports id 0.
        const qint64 id = process->processId();
        process->terminate();
        if (!process->waitForFinished(2000)) {
            process->kill();
            process->waitForFinished(2000);
        }
        ++stopped;
        qDebug() << "Stopped" << process->program() << "pid" << id;
    }
    return stopped;
}

void stopByImageName(const QStringList &imageNames)
{
    if (currentOs() != Os::Windows)
        return;
    for (const Command &command : taskkillCommands(imageNames)) {
        QProcess taskkill;
        taskkill.start(command.program, command.arguments);
        // Waits for each call in turn; destroying a QProcess that still runs would kill taskkill
        // itself.
        taskkill.waitForFinished();
    }
}

} // namespace Platform
