#include "platform/process.h"

#include "platform/appdir.h"

#include <QDebug>
#include <QPointer>
#include <QProcess>

namespace Platform {

namespace {

struct Started
{
    QPointer<QProcess> process;
    QString imageName;
};

QList<Started> &startedProcesses()
{
    static QList<Started> list;
    return list;
}

} // namespace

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

void registerStartedProcess(QProcess *process, const QString &imageName)
{
    if (!process)
        return;
    QList<Started> &list = startedProcesses();
    // Forget the processes that are gone.
    for (int i = list.size() - 1; i >= 0; --i) {
        if (list.at(i).process.isNull())
            list.removeAt(i);
    }
    list.append(Started{process, imageName});
}

int stopStartedProcesses(const QStringList &imageNames, StopScope scope)
{
    if (currentOs() == Os::Windows && scope == StopScope::System) {
        for (const Command &command : taskkillCommands(imageNames)) {
            QProcess taskkill;
            taskkill.start(command.program, command.arguments);
            taskkill.waitForFinished();
        }
        return 0;
    }

    int stopped = 0;
    QList<Started> &list = startedProcesses();
    for (int i = list.size() - 1; i >= 0; --i) {
        QProcess *process = list.at(i).process.data();
        if (!process) {
            list.removeAt(i);
            continue;
        }
        if (!imageNames.contains(list.at(i).imageName, Qt::CaseInsensitive))
            continue;
        if (process->state() != QProcess::NotRunning) {
            process->setProperty(kStopRequestedProperty, true);
            process->terminate();
            if (!process->waitForFinished(2000)) {
                process->kill();
                process->waitForFinished(2000);
            }
            ++stopped;
            qDebug() << "Stopped" << list.at(i).imageName << "pid" << process->processId();
        }
        list.removeAt(i);
    }
    return stopped;
}

} // namespace Platform
