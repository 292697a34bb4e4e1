#include "tree/padstackwrapper.h"

#include "platform/appdir.h"
#include "platform/converterports.h"
#include "platform/network.h"
#include "shell/globals.h"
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

} // namespace

PadstackWrapper::PadstackWrapper(QObject *parent) : QObject(parent) {}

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
    const QList<QProcess *> processes = findChildren<QProcess *>(QString(), Qt::FindDirectChildrenOnly);
    for (QProcess *process : processes) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(2000);
        }
    }
}

bool PadstackWrapper::isReceiving() const
{
    return m_udpReceiver && m_udpReceiver->state() == QAbstractSocket::BoundState;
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
    initSenderServer(QStringLiteral("db_path"), g_localDBFilePath);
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
    closeSocket(m_udpReceiver);
    m_udpReceiver = new QUdpSocket(this);
    // The port is held for this program alone: with a shared port another program's converter
    // could answer here, or this program's converter there. A taken port refuses the next
    // converter start (launchConverter says why).
    if (!m_udpReceiver->bind(QHostAddress(m_localhostIP), receivePort(), QAbstractSocket::DontShareAddress)) {
        qWarning() << "initReceiverClient: cannot listen on" << m_localhostIP << "port" << receivePort()
                   << ":" << m_udpReceiver->errorString();
    } else {
        m_udpReceiver->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kReceiveBufferBytes);
    }
    connect(m_udpReceiver, &QUdpSocket::readyRead, this, &PadstackWrapper::readPendingData);
}

void PadstackWrapper::readPendingData()
{
    for (int handled = 0; m_udpReceiver && m_udpReceiver->hasPendingDatagrams(); ++handled) {
        // The socket notifies again at once for what is left, after the other pending events.
        if (handled == kDatagramsPerTurn)
            return;
        QUdpSocket *socket = m_udpReceiver;
        const QNetworkDatagram datagram = socket->receiveDatagram();
        if (!datagram.isValid())
            continue;
        if (!Platform::isOwnAddress(datagram.senderAddress())) {
            qWarning() << "readPendingData: ignored a datagram from" << datagram.senderAddress().toString();
            continue;
        }
        QByteArray payload = datagram.data();
        const int zero = payload.indexOf('\0');
        if (zero >= 0)
            payload.truncate(zero);
        const QString text = QString::fromUtf8(payload);
        if (text.startsWith(QLatin1String("FP#"))) {
            m_msg = text.mid(3);
            emit sigSendFP(m_msg);
        } else {
            m_msg = text;
            emit sigSendMsg(m_msg);
        }
    }
}

// Converter processes --------------------------------------------------------------------------

QString PadstackWrapper::linkInUseReason()
{
    const QString reason =
        QStringLiteral("Another program on this machine is using the converter link (UDP port %1). "
                       "Close it and try again.");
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
    // One converter at a time: one still running from an earlier run ends (and has let its
    // port go) before the new one starts, and what the earlier run still had going is dropped.
    dropBatchRuns();
    Platform::stopStartedProcesses(Platform::converterImageNames(), Platform::StopScope::Registered);
    const QString busy = linkInUseReason();
    if (!busy.isEmpty()) {
        reportConverterFailure(busy);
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
    connect(process, &QProcess::errorOccurred, this, [this, program, name](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            qWarning() << "Converter" << program << "could not be started";
            reportConverterFailure(QStringLiteral("The converter %1 could not be started.").arg(name));
        } else {
            qDebug() << "Converter" << program << ":" << error;
        }
    });
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this, process, name](int exitCode, QProcess::ExitStatus status) {
                if (process->property(Platform::kStopRequestedProperty).toBool())
                    return;
                if (status == QProcess::CrashExit)
                    reportConverterFailure(QStringLiteral("The converter %1 ended unexpectedly.").arg(name));
                else if (exitCode != 0)
                    reportConverterFailure(
                        QStringLiteral("The converter %1 ended with exit code %2.").arg(name).arg(exitCode));
            });
    process->start(program, {g_PCBFilePath}, QIODevice::ReadWrite);
    Platform::registerStartedProcess(process, Platform::converterImageName(converter));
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
    // The run is over: its batch runs end and report nothing.
    dropBatchRuns();
    // The converters stopped here end as asked: their end is no failure.
    for (QProcess *process : findChildren<QProcess *>(QString(), Qt::FindDirectChildrenOnly))
        process->setProperty(Platform::kStopRequestedProperty, true);
    const QStringList names = {QStringLiteral("MG2Zemra.exe"),      QStringLiteral("celleditor.exe"),
                               QStringLiteral("ExpeditionPCB.exe"), QStringLiteral("Zemra2MG.exe"),
                               QStringLiteral("A2Z_App.exe"),       QStringLiteral("Z2A_App.exe"),
                               QStringLiteral("Allegro2Zemra.exe")};
    const int stopped = Platform::stopStartedProcesses(names);
    qDebug() << "KillMG: stopped" << stopped << "converter processes";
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
