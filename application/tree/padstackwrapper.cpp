#include "tree/padstackwrapper.h"

#include "platform/appdir.h"
#include "platform/converterports.h"
#include "platform/network.h"
#include "shell/globals.h"
#include "tree/converterreceiver.h"
#include "tree/treemodel.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QNetworkDatagram>
#include <QPointer>
#include <QProcess>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <QUrl>
#include <QtConcurrent>

namespace {

// One value each for every wrapper of the process.
QString &currentProjectName()
{
    static QString name;
    return name;
}

QStringList &draNameList()
{
    static QStringList names;
    return names;
}

// Drawing folder named for a board by getDraListedDirPath, so the board run writes into the
// folder the import dialog was told about (the dialog may ask another wrapper than the one
// that runs the batch).
QHash<QString, QString> &draDirForBoard()
{
    static QHash<QString, QString> folders;
    return folders;
}

const QString kSummaryBanner = QStringLiteral("*********************** Summary *********************");
const QString kSummaryEnd = QString(53, QLatin1Char('*'));

// Datagrams handled per notification; the socket notifies again for the rest in the next turn of
// the event loop, so a flood never holds the loop.
constexpr int kDatagramsPerTurn = 64;

QString allegroFile(const QString &name)
{
    return Platform::applicationDirPath() + QStringLiteral("/Allegro/") + name;
}

// The file's folder as given (no trailing "/") and its name up to the first ".".
QString folderOf(const QString &path)
{
    return QFileInfo(QDir::fromNativeSeparators(path)).path();
}

QString baseNameOf(const QString &path)
{
    return QFileInfo(QDir::fromNativeSeparators(path)).baseName();
}

QString exitLine(const char *run, const PadstackWrapper::BatchRun &result)
{
    if (!result.started)
        return QStringLiteral("%1 could not be started.").arg(QLatin1String(run));
    if (result.crashed)
        return QStringLiteral("%1 stopped abnormally (exit code %2).")
            .arg(QLatin1String(run))
            .arg(result.exitCode);
    return QStringLiteral("%1 did not complete (exit code %2).").arg(QLatin1String(run)).arg(result.exitCode);
}

// The command after which a converter sends its footprint list: an import converter lists the
// library named by "pcb_path", an export converter the project named by "db_path". The Allegro
// converter lists nothing (the drawings are listed from their folder).
int listRequest(Platform::Converter converter)
{
    switch (converter) {
    case Platform::Converter::MG2Zemra:
    case Platform::Converter::A2Z_App:
        return PadstackWrapper::pcb_path;
    case Platform::Converter::Zemra2MG:
    case Platform::Converter::Z2A_App:
        return PadstackWrapper::db_path;
    case Platform::Converter::Allegro2Zemra:
        break;
    }
    return -1;
}

} // namespace

PadstackWrapper::PadstackWrapper(QObject *parent) : QObject(parent)
{
    m_namesWatch.setSingleShot(true);
    connect(&m_namesWatch, &QTimer::timeout, this, &PadstackWrapper::namesWatchTimeout);
}

quint16 PadstackWrapper::sendPort()
{
    return Platform::converterPort();
}

quint16 PadstackWrapper::receivePort()
{
    return Platform::programPort();
}

PadstackWrapper::~PadstackWrapper()
{
    // Batch runs hold copies of their inputs but report back to this object: stop them first.
    m_stopRuns->store(true);
    waitForBatchRuns(-1);
    Platform::stopProcesses(findChildren<QProcess *>(QString(), Qt::FindDirectChildrenOnly));
    closeReceiver();
    if (m_receiverThread.isRunning()) {
        m_receiverThread.quit();
        m_receiverThread.wait();
    }
    delete m_receiver;
}

// Tree ------------------------------------------------------------------------------------------

void PadstackWrapper::refreshPDSData()
{
    m_pdsModel.refreshPDSData();
}

void PadstackWrapper::clearMemory()
{
    m_pdsModel.clearMemory();
}

void PadstackWrapper::sendNewNode(QString mountName, QString pdsName)
{
    m_pdsModel.addNewNodes(mountName, pdsName);
}

void PadstackWrapper::setCustomNode(QString projectName)
{
    qInfo() << "setCustomNode:" << projectName;
    m_pdsModel.addCustomNode(projectName);
    currentProjectName() = projectName;
}

QString PadstackWrapper::setCurrentOpendProject()
{
    return currentProjectName();
}

// Paths and the UDP link --------------------------------------------------------------------------

void PadstackWrapper::setZemraPath(QString path)
{
    qInfo() << "setZemraPath:" << path;
    if (!path.isEmpty())
        g_localDBFilePath = path;
    // Only a run of this program names a project to its converter: opening, making or removing
    // a project sends nothing while this program holds no run, so a converter that another
    // program runs never hears of this program's projects.
    if (!m_runStarted)
        return;
    // The run's project is the one this program has open; a project opened during the run
    // becomes the run's (an empty path names it again).
    if (!path.isEmpty())
        m_runProject = path;
    initSenderServer(QStringLiteral("db_path"), m_runProject);
}

void PadstackWrapper::setAllegroExeFilePath(QString path)
{
    qInfo() << "setAllegroExeFilePath:" << path;
    if (!path.isEmpty())
        g_AllegroExeFilePath = path;
}

QString PadstackWrapper::getMessage()
{
    return m_msg;
}

void PadstackWrapper::chooseLocalAddress(bool withDiagnostics)
{
    const Platform::LocalAddress local = Platform::localIPv4();
    if (local.fellBack && local.ip != m_localhostIP)
        qWarning() << "No IPv4 address other than loopback found; the converter link uses" << local.ip;
    m_localhostIP = local.ip;
    if (withDiagnostics) {
        qDebug() << "Localhost name: " << QSysInfo::machineHostName();
        qDebug() << "IP = " << m_localhostIP;
        qDebug() << "MAC = " << local.hardwareAddress;
        qDebug() << "Netmask = " << local.netmask;
    }
}

void PadstackWrapper::closeSocket(QUdpSocket *socket)
{
    if (!socket)
        return;
    disconnect(socket, nullptr, this, nullptr);
    socket->close();
    socket->abort();
    socket->deleteLater();
}

void PadstackWrapper::preparePacketToSend(Commands command)
{
    m_Data.clear();
    switch (command) {
    case db_path:
        m_Data.append("db_path");
        break;
    case pcb_path:
        m_Data.append("pcb_path");
        break;
    case tbd:
        m_Data.append("tbd");
        break;
    case execute:
        m_Data.append("execute");
        break;
    }
}

void PadstackWrapper::initSenderServer(QString cmd, QString msg)
{
    // Whatever listens on the converter port while this program holds no run is another
    // program's converter: it hears nothing from here.
    if (!m_runStarted) {
        qDebug() << "initSenderServer:" << cmd << "not sent: this program holds no converter run";
        return;
    }
    chooseLocalAddress(false);
    closeSocket(m_udpSender);
    m_udpSender = new QUdpSocket(this);

    Commands command = execute;
    if (cmd == QLatin1String("pcb_path"))
        command = pcb_path;
    else if (cmd == QLatin1String("db_path"))
        command = db_path;
    else if (cmd == QLatin1String("tbd"))
        command = tbd;
    preparePacketToSend(command);
    m_Data.append(msg.toUtf8());

    // One datagram to the converter's port; the socket stays until the next command replaces it.
    const qint64 written = m_udpSender->writeDatagram(m_Data, QHostAddress(m_localhostIP), sendPort());
    if (written != m_Data.size())
        qDebug() << "initSenderServer: sending" << cmd << "failed:" << m_udpSender->errorString();

    // The command that asks this run's converter for its footprint list: the first name is
    // awaited from here on.
    if (m_receiving && m_namesSeen == 0 && command == listRequest(m_runConverter))
        watchNames(true);
}

void PadstackWrapper::setPCBFile(QString filepath)
{
    qInfo() << "setPCBFile:" << filepath;
    g_PCBFilePath = filepath;
    initReceiverClient();
}

void PadstackWrapper::initReceiverClient()
{
    chooseLocalAddress(true);
    // A new source file within a run keeps the port this program holds (the receiver keeps its
    // socket): it is never let go and bound again while a converter this program has just
    // started may still hold a copy of it, nor left for another program to take meanwhile.
    forgetRunMessages();
    if (!m_receiver) {
        m_receiver = new ConverterReceiver;
        m_receiver->moveToThread(&m_receiverThread);
        connect(m_receiver, &ConverterReceiver::received, this, &PadstackWrapper::takeMessages);
        m_receiverThread.setObjectName(QStringLiteral("converter link"));
        m_receiverThread.start();
    }
    // A taken port refuses the next converter start (launchConverter says why).
    const QString address = m_localhostIP;
    const quint16 port = receivePort();
    const int run = ++m_run;
    QString error;
    QMetaObject::invokeMethod(
        m_receiver, [this, &error, address, port, run] { error = m_receiver->open(address, port, run); },
        Qt::BlockingQueuedConnection);
    m_receiving = error.isEmpty();
    if (!m_receiving)
        qWarning() << "initReceiverClient: cannot listen on" << address << "port" << port << ":" << error;
}

void PadstackWrapper::forgetRunMessages()
{
    // What the ended run's converter still said is dropped with it.
    ++m_run;
    m_pending.clear();
    watchNames(false);
}

void PadstackWrapper::closeReceiver()
{
    forgetRunMessages();
    if (!m_receiving)
        return;
    m_receiving = false;
    // The port is free when this returns: another program may bind it at once.
    QMetaObject::invokeMethod(m_receiver, &ConverterReceiver::close, Qt::BlockingQueuedConnection);
}

void PadstackWrapper::takeMessages(int run, const QStringList &texts)
{
    if (run != m_run)
        return;
    m_pending << texts;
    if (!m_handlingScheduled) {
        m_handlingScheduled = true;
        QMetaObject::invokeMethod(this, &PadstackWrapper::handlePending, Qt::QueuedConnection);
    }
}

void PadstackWrapper::handlePending()
{
    m_handlingScheduled = false;
    // A share of the messages a turn, the rest in the next turn of the event loop: a flood of
    // names never holds the window.
    const int run = m_run;
    for (int handled = 0; handled < kDatagramsPerTurn && !m_pending.isEmpty() && run == m_run; ++handled)
        handleMessage(m_pending.takeFirst());
    if (!m_pending.isEmpty() && !m_handlingScheduled) {
        m_handlingScheduled = true;
        QMetaObject::invokeMethod(this, &PadstackWrapper::handlePending, Qt::QueuedConnection);
    }
}

void PadstackWrapper::handleMessage(const QString &text)
{
    if (text.startsWith(QLatin1String("FP#"))) {
        m_msg = text.mid(3);
        if (m_msg == QLatin1String("Completed")) {
            watchNames(false);
        } else {
            ++m_namesSeen;
            watchNames(true);
        }
        emit sigSendFP(m_msg);
        return;
    }
    m_msg = text;
    emit sigSendMsg(m_msg);
    // A conversion, an import's or an export's, is the last thing a converter does: its run ends
    // there, and another program may run at once.
    if (m_msg == QLatin1String("Status#Completed") && m_runStarted)
        endRun("the converter completed");
}

void PadstackWrapper::watchNames(bool on)
{
    if (!on) {
        m_namesWatch.stop();
        return;
    }
    m_namesWatch.start(m_namesSilenceMs);
}

void PadstackWrapper::namesWatchTimeout()
{
    // The wait is measured where the datagrams are read: a window that was busy meanwhile
    // still has names to take, or took them late.
    const qint64 quiet = m_receiver ? m_receiver->msSinceLastDatagram() : -1;
    if (!m_pending.isEmpty() || (quiet >= 0 && quiet < m_namesSilenceMs)) {
        m_namesWatch.start(m_pending.isEmpty() ? int(m_namesSilenceMs - quiet) : m_namesSilenceMs);
        return;
    }
    if (!m_receiving)
        return;
    const QString reason = m_namesSeen == 0
                               ? QStringLiteral("No footprint names came from the converter.")
                               : QStringLiteral("The converter stopped sending footprint names after %1 of "
                                                "them; the list did not end.")
                                     .arg(m_namesSeen);
    qWarning() << "Converter link:" << reason;
    reportConverterFailure(reason);
}

// Converter processes --------------------------------------------------------------------------

QString PadstackWrapper::linkInUseReason()
{
    const QString reason =
        QStringLiteral("Another program on this machine is running a converter (UDP port %1). Wait until "
                       "its import or export ends, or close its import or export window, then try again.");
    // The receiving socket was bound when the source file was named; the other program may have
    // let the port go since.
    if (!isReceiving())
        initReceiverClient();
    if (!isReceiving())
        return reason.arg(receivePort());
    // The converter's port must be free for the converter started now, not held by a converter
    // of another program that would take this program's commands.
    QUdpSocket probe;
    if (!probe.bind(QHostAddress::AnyIPv4, sendPort(), QAbstractSocket::DontShareAddress)) {
        qWarning() << "launchConverter: the converter port" << sendPort()
                   << "is taken:" << probe.errorString();
        return reason.arg(sendPort());
    }
    probe.close();
    return QString();
}

void PadstackWrapper::launchConverter(const char *slotName, Platform::Converter converter)
{
    qDebug() << slotName;
    if (g_PCBFilePath.isEmpty())
        return;
    // One converter at a time: one this wrapper started for an earlier run ends (and has let
    // its port go) before the new one starts, and what the earlier run still had going is
    // dropped. Nothing another program (or another wrapper) started is touched.
    dropBatchRuns();
    stopConverters();
    m_runStarted = false;
    const QString busy = linkInUseReason();
    if (!busy.isEmpty()) {
        // A refused run holds nothing: the port is let go at once.
        closeReceiver();
        m_msg = QStringLiteral("Status#Refused#") + busy;
        emit sigSendMsg(m_msg);
        return;
    }
    const QString program = Platform::converterProgram(converter);
    auto *process = new QProcess(this);
    connect(process, &QProcess::readyReadStandardOutput, process,
            [process] { qDebug().noquote() << process->readAllStandardOutput().trimmed(); });
    connect(process, &QProcess::readyReadStandardError, process,
            [process] { qDebug().noquote() << process->readAllStandardError().trimmed(); });
    // A converter that cannot start, or that ends on its own with a failure before it is
    // stopped, is reported as a failed status line, as a converter reports its own failures.
    const QString name = QFileInfo(program).fileName();
    connect(process, &QProcess::errorOccurred, this,
            [this, process, program, name](QProcess::ProcessError error) {
                if (error == QProcess::FailedToStart) {
                    qWarning() << "Converter" << program << "could not be started";
                    // A run whose converter never started has nothing to stop when it ends.
                    m_converters.removeAll(process);
                    m_runStarted = !m_converters.isEmpty();
                    process->deleteLater();
                    reportConverterFailure(
                        QStringLiteral("The converter %1 could not be started.").arg(name));
                } else {
                    qDebug() << "Converter" << program << ":" << error;
                }
            });
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this, process, name](int exitCode, QProcess::ExitStatus status) {
                // Stopped as asked, or a converter of a run that is over: no failure of this run.
                if (process->property(Platform::kStopRequestedProperty).toBool() ||
                    !m_converters.contains(process))
                    return;
                if (status == QProcess::CrashExit)
                    reportConverterFailure(QStringLiteral("The converter %1 ended unexpectedly.").arg(name));
                else if (exitCode != 0)
                    reportConverterFailure(
                        QStringLiteral("The converter %1 ended with exit code %2.").arg(name).arg(exitCode));
            });
    m_converters.append(process);
    m_runStarted = true;
    m_runConverter = converter;
    // The run names this project to its converter ("db_path"), whatever opens elsewhere meanwhile.
    m_runProject = g_localDBFilePath;
    m_namesSeen = 0;
    process->start(program, {g_PCBFilePath}, QIODevice::ReadWrite);
    // A new run begins: what the previous run said last (say, its "Status#Completed") must not
    // be taken for this run's answer.
    m_msg.clear();
    emit sigSendMsg(m_msg);
}

void PadstackWrapper::launchMG2Zemra()
{
    launchConverter("launchMG2Zemra", Platform::Converter::MG2Zemra);
}

void PadstackWrapper::launchZemra2MG()
{
    launchConverter("launchZemra2MG", Platform::Converter::Zemra2MG);
}

void PadstackWrapper::launchZemra2Altium()
{
    launchConverter("launchZemra2Altium", Platform::Converter::Z2A_App);
}

void PadstackWrapper::launchAltium2Zemra()
{
    launchConverter("launchAltium2Zemra", Platform::Converter::A2Z_App);
}

void PadstackWrapper::launchAllegro2Zemra()
{
    qDebug() << "launchAllegro2Zemra: " << Platform::converterProgram(Platform::Converter::Allegro2Zemra);
    launchConverter("launchAllegro2Zemra", Platform::Converter::Allegro2Zemra);
}

void PadstackWrapper::reportConverterFailure(const QString &reason)
{
    m_msg = QStringLiteral("Status#Failed#") + reason;
    emit sigSendMsg(m_msg);
}

void PadstackWrapper::dropBatchRuns()
{
    m_stopRuns->store(true);
    m_stopRuns = std::make_shared<std::atomic_bool>(false);
}

void PadstackWrapper::KillMG()
{
    endRun("KillMG");
}

int PadstackWrapper::stopConverters()
{
    // By their process: they end as asked, which is no failure.
    const int stopped = Platform::stopProcesses(m_converters);
    for (QProcess *process : qAsConst(m_converters))
        process->deleteLater();
    m_converters.clear();
    return stopped;
}

void PadstackWrapper::endRun(const char *why)
{
    // Its batch runs end and report nothing.
    dropBatchRuns();
    const int stopped = stopConverters();
    // On Windows the converters start the Mentor tools themselves, which only the stop by image
    // name reaches; it is for a run this program started, never for one refused or not begun.
    if (m_runStarted) {
        const QStringList names = {QStringLiteral("MG2Zemra.exe"),      QStringLiteral("celleditor.exe"),
                                   QStringLiteral("ExpeditionPCB.exe"), QStringLiteral("Zemra2MG.exe"),
                                   QStringLiteral("A2Z_App.exe"),       QStringLiteral("Z2A_App.exe"),
                                   QStringLiteral("Allegro2Zemra.exe")};
        Platform::stopByImageName(names);
    }
    qDebug() << "Converter run ended (" << why << "):" << (m_runStarted ? "started here," : "not started,")
             << "stopped" << stopped << "converter processes";
    m_runStarted = false;
    m_namesSeen = 0;
    // The port is let go: another program may run now.
    closeReceiver();
}

// Allegro batch runs -----------------------------------------------------------------------------

QString PadstackWrapper::getDraListedDirPath(QString boardPath)
{
    if (boardPath.isEmpty())
        return QString();
    const QString first = folderOf(boardPath) + QStringLiteral("/tempzemra_") + baseNameOf(boardPath);
    QString candidate = first;
    for (int n = 1; QFileInfo(candidate).isDir(); ++n)
        candidate = first + QLatin1Char('_') + QString::number(n);
    qInfo() << "getDraListedDirPath returned path: " << candidate;
    draDirForBoard().insert(boardPath, candidate);
    return candidate;
}

void PadstackWrapper::runTimeConsumingTask(QString task)
{
    qInfo() << "runTimeConsumingTask:" << task;
    if (task == QLatin1String("BrdToDra"))
        runAllegroBatchFile();
}

Platform::Command PadstackWrapper::boardRunCommand(const QString &boardPath, const QString &drawingFolderName,
                                                   const QString &allegroExe, Platform::Os os)
{
    const QString boardDir = folderOf(boardPath);
    return Platform::batchCommand(allegroFile(QStringLiteral("fpextract.bat")),
                                  {boardDir, drawingFolderName, baseNameOf(boardPath), allegroExe}, boardDir,
                                  os);
}

Platform::Command PadstackWrapper::htmlRunCommand(const QString &workDir, const QStringList &draNames,
                                                  const QString &allegroExe, Platform::Os os)
{
    QStringList arguments = {workDir, allegroFile(QStringLiteral("fpexport_zemraeda.txt")),
                             allegroFile(QStringLiteral("psexport_zemraeda.txt")), allegroExe,
                             allegroFile(QStringLiteral("setenvvar.il"))};
    arguments << draNames;
    return Platform::batchCommand(allegroFile(QStringLiteral("scriptautorun.bat")), arguments, workDir, os);
}

PadstackWrapper::BatchRun PadstackWrapper::runBatchProcess(const Platform::Command &command,
                                                           const QString &completionMarker,
                                                           const std::atomic_bool &cancel)
{
    BatchRun result;
    QProcess process;
    process.setWorkingDirectory(command.workingDirectory);
    process.start(command.program, command.arguments, QIODevice::ReadWrite);
    if (!process.waitForStarted(30000)) {
        qDebug() << "Batch run could not start:" << command.program << process.errorString();
        return result;
    }
    result.started = true;
    process.closeWriteChannel();

    auto takeLine = [&](const QByteArray &raw) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty())
            return;
        qDebug().noquote() << line;
        if (line.contains(QLatin1String("LogFilePath#")))
            result.logLine = line;
        if (line.contains(completionMarker))
            result.completed = true;
    };
    auto readErrors = [&] {
        const QByteArray errors = process.readAllStandardError();
        if (!errors.trimmed().isEmpty())
            qDebug().noquote() << "Standard Error:" << QString::fromUtf8(errors).trimmed();
    };

    bool cancelled = false;
    while (process.state() != QProcess::NotRunning) {
        if (cancel.load()) {
            process.kill();
            process.waitForFinished(5000);
            cancelled = true;
            break;
        }
        process.waitForReadyRead(1000);
        while (process.canReadLine())
            takeLine(process.readLine());
        readErrors();
    }
    // What the process wrote just before it exited, a last line without its newline included.
    const QByteArray rest = process.readAllStandardOutput();
    for (const QByteArray &raw : rest.split('\n'))
        takeLine(raw);
    readErrors();

    result.crashed = cancelled || process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    if (cancelled)
        result.completed = false;
    qDebug() << "Exit Code:" << result.exitCode << ", Process Status: " << result.completed;
    return result;
}

void PadstackWrapper::track(const QFuture<void> &future)
{
    for (int i = m_runs.size() - 1; i >= 0; --i) {
        if (m_runs.at(i).isFinished())
            m_runs.removeAt(i);
    }
    m_runs.append(future);
}

bool PadstackWrapper::waitForBatchRuns(int msecs)
{
    QElapsedTimer clock;
    clock.start();
    for (QFuture<void> &run : m_runs) {
        while (!run.isFinished()) {
            if (msecs >= 0 && clock.elapsed() > msecs)
                return false;
            QThread::msleep(5);
        }
    }
    m_runs.clear();
    return true;
}

QString PadstackWrapper::logPathFromLine(const QString &line)
{
    return line.section(QLatin1Char('#'), 1, 1).trimmed();
}

QString PadstackWrapper::extractLogSummary(const QString &logText)
{
    const int start = logText.indexOf(kSummaryBanner);
    if (start < 0)
        return QString();
    const int end = logText.indexOf(kSummaryEnd, start);
    if (end < 0)
        return logText.mid(start).trimmed();
    return logText.mid(start, end - start + 51);
}

QString PadstackWrapper::readLogSummary(const QString &logPath)
{
    QFile file(logPath);
    QString content;
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        content = QTextStream(&file).readAll();
        file.close();
    } else {
        qWarning() << "Failed to open the log file:" << logPath;
    }
    const QString extract = extractLogSummary(content);
    qDebug().noquote() << "Extracted Content:" << extract;
    return extract;
}

void PadstackWrapper::readAllegroLogMsg(QString logPath)
{
    const QString extract = readLogSummary(logPath);
    if (!extract.isEmpty())
        emit sigSendLogMsg(extract);
}

void PadstackWrapper::runAllegroBatchFile()
{
    if (g_PCBFilePath.isEmpty())
        return;
    // Everything the run needs is copied here, on the main thread; the worker touches no global.
    const QString board = g_PCBFilePath;
    QString drawingDir = draDirForBoard().value(board);
    if (drawingDir.isEmpty())
        drawingDir = getDraListedDirPath(board);
    const Platform::Command command =
        boardRunCommand(board, QFileInfo(drawingDir).fileName(), g_AllegroExeFilePath);
    const std::shared_ptr<std::atomic_bool> stop = m_stopRuns;
    QPointer<PadstackWrapper> self(this);

    track(QtConcurrent::run([this, self, command, stop] {
        const BatchRun result = runBatchProcess(command, QStringLiteral("Completed conversion..."), *stop);
        if (stop->load())
            return;
        QString logPath = result.completed ? logPathFromLine(result.logLine) : QString();
        QString failure;
        if (!result.completed)
            failure = exitLine("Allegro board run", result);
        else if (logPath.isEmpty())
            failure =
                QStringLiteral("Allegro board run completed without naming its log file (exit code %1).")
                    .arg(result.exitCode);
        QString summary;
        QString dirUrl;
        if (failure.isEmpty()) {
            logPath = QDir::fromNativeSeparators(logPath);
            const int slash = logPath.lastIndexOf(QLatin1Char('/'));
            const QString logDir = slash < 0 ? logPath : logPath.left(slash);
            dirUrl = QUrl::fromLocalFile(logDir).toString();
            summary = readLogSummary(logPath);
        }
        // The results are applied on the main thread, in this order: the global first, so the
        // HTML run that the drawing folder leads to finds the log path there.
        QMetaObject::invokeMethod(
            this,
            [self, stop, failure, logPath, dirUrl, summary] {
                // Dropped when the run it belongs to ended meanwhile.
                if (!self || stop->load())
                    return;
                if (!failure.isEmpty()) {
                    self->reportConverterFailure(failure);
                    return;
                }
                g_PCBFilePath = logPath;
                emit self->sigSendDraDirPath(dirUrl);
                if (!summary.isEmpty())
                    emit self->sigSendLogMsg(summary);
            },
            Qt::QueuedConnection);
    }));
}

void PadstackWrapper::storeAllegroDraList(QString name)
{
    if (name == QLatin1String("#StartDraSend")) {
        draNameList().clear();
        qDebug() << "storeAllegroDraList started...";
    } else if (name == QLatin1String("#EndDraSend")) {
        qDebug() << "storeAllegroDraList:" << draNameList().size() << draNameList();
        runHtmlBatchFile();
    } else {
        draNameList().append(name);
    }
}

void PadstackWrapper::runHtmlBatchFile()
{
    if (g_PCBFilePath.isEmpty())
        return;
    const Platform::Command command =
        htmlRunCommand(folderOf(g_PCBFilePath), draNameList(), g_AllegroExeFilePath);
    const std::shared_ptr<std::atomic_bool> stop = m_stopRuns;
    QPointer<PadstackWrapper> self(this);

    track(QtConcurrent::run([this, self, command, stop] {
        const BatchRun result = runBatchProcess(command, QStringLiteral("HTML Conversion Completed."), *stop);
        if (stop->load())
            return;
        const QString failure = result.completed ? QString() : exitLine("Allegro HTML run", result);
        QMetaObject::invokeMethod(
            this,
            [self, stop, failure] {
                if (!self || stop->load())
                    return;
                if (failure.isEmpty())
                    emit self->sigSendAllgroHtmlCreated();
                else
                    self->reportConverterFailure(failure);
            },
            Qt::QueuedConnection);
    }));
}

void PadstackWrapper::readAllegroHtmlDirectory(QString dirPath)
{
    qInfo() << "readAllegroHtmlDirectory:" << dirPath;
    auto listDirectory = [dirPath] {
        const QStringList files = QDir(dirPath).entryList(QDir::Files);
        if (files.isEmpty())
            qDebug() << "Directory is empty.";
        for (const QString &file : files)
            qDebug() << "New file created:" << file;
    };
    auto *watcher = new QFileSystemWatcher({dirPath}, this);
    connect(watcher, &QFileSystemWatcher::directoryChanged, this, listDirectory);
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, listDirectory);
    timer->start(1000);
}
