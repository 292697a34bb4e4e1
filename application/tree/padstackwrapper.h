#pragma once

#include "platform/process.h"
#include "tree/padstackmodel.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

class ConverterReceiver;
class QProcess;
class QUdpSocket;
class TreeModel;

// The QML-facing hub of the project tree and the converter bridge: it owns the tree builder,
// talks to the converters over UDP (sends to the converter port, 7756, and receives on the
// program port, 7755, of this machine's IPv4 address; see platform/converterports.h), starts and
// stops the converter processes, and runs the Allegro batch scripts on the global thread pool.
//
// The link is held for a run: from the file step (setPCBFile binds the program port; another
// source file named within the run keeps it) to the run's end (KillMG, which the dialogs send
// when a run fails or they close, or the converter's "Status#Completed" after an import or an
// export), when the port is let go and the converter this program started is stopped; another
// program on the machine can run as soon as this one's run has ended. While a run holds the link
// the port is this program's alone, and a converter is started only while both ports are free
// of other programs. Commands are sent only while this program's run has a converter started: a
// program without a run sends nothing (opening a project names it to no converter), so no other
// program's run can reach this program's project or the other way round. A run that was refused
// (the status line "Status#Refused#" and the reason) or never started a converter stops nothing
// when it ends.
//
// The messages are read on a thread of their own (ConverterReceiver) and handled here, on the
// wrapper's thread, in arrival order. A footprint list that stops arriving ends the run with a
// failure line after namesSilenceMs without a name.
//
// UDP datagrams to a converter are a keyword ("db_path", "pcb_path", "tbd", "execute") followed
// directly by the UTF-8 payload; a converter answers with "FP#" + a footprint name (the list ends
// with "FP#Completed") or a status line such as "Status#Completed".
class PadstackWrapper : public QObject
{
    Q_OBJECT

public:
    enum Commands
    {
        db_path = 0,
        pcb_path = 1,
        tbd = 2,
        execute = 3
    };
    Q_ENUM(Commands)

    // The converter port the commands go to, and the program port the messages come in on.
    static quint16 sendPort();
    static quint16 receivePort();
    // Silence after which a footprint list that was asked for, or that began, and did not end
    // counts as broken off.
    static constexpr int kNamesSilenceMs = 10000;

    explicit PadstackWrapper(QObject *parent = nullptr);
    ~PadstackWrapper() override;

    // The project tree shown by the explorer; the same object for the wrapper's whole life.
    TreeModel *treeModel() const { return m_pdsModel.treeModel(); }
    PadstackModel &pdsModel() { return m_pdsModel; }

    // The address both sockets use (chosen anew on every send and receiver set-up).
    QString localAddress() const { return m_localhostIP; }
    bool isReceiving() const { return m_receiving; }
    // True while a converter this wrapper started belongs to the run that is on.
    bool runStarted() const { return m_runStarted; }
    void setNamesSilenceMs(int ms) { m_namesSilenceMs = ms; }

    // Waits until every batch run this wrapper started has ended; false on timeout.
    bool waitForBatchRuns(int msecs);

    // The Summary block of an Allegro log: from the banner to 51 characters into the closing
    // star line; up to the end of the text when the closing line is missing; empty without
    // a banner.
    static QString extractLogSummary(const QString &logText);
    // The log file path of a "LogFilePath#" output line: the text between the first and the
    // second "#", trimmed.
    static QString logPathFromLine(const QString &line);

    struct BatchRun
    {
        bool started = false;
        bool completed = false;
        bool crashed = false;
        int exitCode = -1;
        QString logLine; // the last output line holding "LogFilePath#"
    };
    // Runs one batch command to its end on the calling thread, reading its output line by line
    // (also what it printed last, after it exited). `completionMarker` in an output line marks
    // the run completed. A set `cancel` stops the process.
    static BatchRun runBatchProcess(const Platform::Command &command, const QString &completionMarker,
                                    const std::atomic_bool &cancel);

    // What the two Allegro runs are given, copied on the main thread when they are started.
    static Platform::Command boardRunCommand(const QString &boardPath, const QString &drawingFolderName,
                                             const QString &allegroExe,
                                             Platform::Os os = Platform::currentOs());
    static Platform::Command htmlRunCommand(const QString &workDir, const QStringList &draNames,
                                            const QString &allegroExe,
                                            Platform::Os os = Platform::currentOs());

signals:
    void sigSendMsg(QString msg);
    void sigSendFP(QString fpname);
    void sigSendLogMsg(QString msg);
    void sigSendDraDirPath(QString path);
    void sigSendAllgroHtmlCreated();

public slots:
    // Tree
    void refreshPDSData();
    void clearMemory();
    void sendNewNode(QString mountName, QString pdsName);
    void setCustomNode(QString projectName);
    QString setCurrentOpendProject();

    // Paths and the UDP link
    void setZemraPath(QString path);
    void setAllegroExeFilePath(QString path);
    void initSenderServer(QString cmd, QString msg);
    void setPCBFile(QString filepath);
    QString getMessage();

    // Converter processes and Allegro batch runs
    void launchMG2Zemra();
    void launchZemra2MG();
    void launchZemra2Altium();
    void launchAltium2Zemra();
    void launchAllegro2Zemra();
    void KillMG();
    void runTimeConsumingTask(QString task);
    void runAllegroBatchFile();
    void storeAllegroDraList(QString name);
    void runHtmlBatchFile();
    void readAllegroLogMsg(QString logPath);
    QString getDraListedDirPath(QString boardPath);
    void readAllegroHtmlDirectory(QString dirPath);

private:
    void chooseLocalAddress(bool withDiagnostics);
    void initReceiverClient();
    // Texts read by the receiver for the run `run`; handled in turns (handlePending).
    void takeMessages(int run, const QStringList &texts);
    void handlePending();
    void handleMessage(const QString &text);
    // What the receiver read for the run so far, and the wait for names, are dropped.
    void forgetRunMessages();
    void closeReceiver();
    // The run is over: its batch runs are dropped, the converters this wrapper started are
    // stopped (with the machine-wide stop where the system has it, for a run it started), and
    // the program port is let go.
    void endRun(const char *why);
    // Stops the converters this wrapper started for the run; how many were running.
    int stopConverters();
    void watchNames(bool on);
    void namesWatchTimeout();
    void preparePacketToSend(Commands command);
    void closeSocket(QUdpSocket *socket);
    void launchConverter(const char *slotName, Platform::Converter converter);
    // Empty when this program may use the link now; otherwise why not, in the user's words.
    QString linkInUseReason();
    void reportConverterFailure(const QString &reason);
    // Ends the batch runs of the converter run that is over: their processes are stopped and
    // their results dropped.
    void dropBatchRuns();
    void track(const QFuture<void> &future);
    static QString readLogSummary(const QString &logPath);

    PadstackModel m_pdsModel{this};
    QString m_msg;
    QThread m_receiverThread;
    ConverterReceiver *m_receiver = nullptr;
    bool m_receiving = false;
    int m_run = 0;
    QStringList m_pending;
    bool m_handlingScheduled = false;
    bool m_runStarted = false;
    Platform::Converter m_runConverter = Platform::Converter::MG2Zemra;
    // The project the run's converter reads or writes: the one open when the run started, or
    // opened by this program during it.
    QString m_runProject;
    QList<QProcess *> m_converters;
    QTimer m_namesWatch;
    int m_namesSilenceMs = kNamesSilenceMs;
    int m_namesSeen = 0;
    QUdpSocket *m_udpSender = nullptr;
    QString m_localhostIP;
    QByteArray m_Data;

    QList<QFuture<void>> m_runs;
    std::shared_ptr<std::atomic_bool> m_stopRuns = std::make_shared<std::atomic_bool>(false);
};
