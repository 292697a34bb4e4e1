#include "library.h"
#include "platform/appdir.h"
#include "platform/network.h"
#include "projectbuilder.h"
#include "shell/globals.h"
#include "testsupport.h"
#include "tree/converterreceiver.h"
#include "tree/padstackwrapper.h"
#include "tree/treemodel.h"

#include <QNetworkDatagram>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <QtTest>

namespace {

QString samplePath(const QString &name)
{
    return QStringLiteral(ZEMRA_SOURCE_DIR "/tools/standin/samples/") + name;
}

// The converter's side of the link: listens on the converter port like a converter does.
class ConverterPeer
{
public:
    bool listen() { return socket.bind(QHostAddress::AnyIPv4, PadstackWrapper::sendPort()); }

    QByteArray next(int timeoutMs = 5000)
    {
        if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(timeoutMs))
            return QByteArray("<nothing>");
        return socket.receiveDatagram().data();
    }

    QUdpSocket socket;
};

void sendTo(const PadstackWrapper &w, const QByteArray &data)
{
    QUdpSocket s;
    s.writeDatagram(data, QHostAddress(w.localAddress()), PadstackWrapper::receivePort());
}

// The line a stand-in converter prints once it holds the command port. The test waits for the
// line of the converter it started: the port alone may be held by a converter of another run.
QString listeningLine(const char *tool)
{
    return QStringLiteral("%1 listening on port %2")
        .arg(QLatin1String(tool))
        .arg(PadstackWrapper::sendPort());
}

// True while a converter holds the command port.
bool portTaken()
{
    QUdpSocket probe;
    return !probe.bind(QHostAddress::AnyIPv4, PadstackWrapper::sendPort());
}

// How many lines of the log hold `text`.
int linesWith(const TestSupport::LogCapture &log, const QString &text)
{
    int n = 0;
    for (const QString &line : log.lines())
        n += line.contains(text) ? 1 : 0;
    return n;
}

// Starts an import run of `w` with the stand-in MG2Zemra and asks it for the library's list, as
// the import wizard does, once the converter says it listens (the `listening`-th such line).
void startListing(PadstackWrapper &w, const QString &library, const QString &project,
                  const TestSupport::LogCapture &log, int listening = 1)
{
    w.setPCBFile(library);
    w.launchMG2Zemra();
    QTRY_COMPARE_WITH_TIMEOUT(linesWith(log, listeningLine("MG2Zemra")), listening, 10000);
    w.setZemraPath(project);
    w.initSenderServer(QStringLiteral("pcb_path"), library);
}

// The refusal a run meets while another program holds the link on `port`.
QString refusal(quint16 port)
{
    return QStringLiteral(
               "Status#Refused#Another program on this machine is running a converter (UDP port %1). "
               "Wait until its import or export ends, or close its import or export window, then "
               "try again.")
        .arg(port);
}

// A program folder whose MG2Zemra is a converter that starts and answers nothing: a run that
// this program holds, with the test on the converter's side of the link.
class SilentConverter
{
public:
    SilentConverter()
    {
        QDir().mkpath(m_app.path() + QStringLiteral("/MG"));
        const QString program = m_app.path() + QStringLiteral("/MG/MG2Zemra");
        QFile file(program);
        m_valid = file.open(QIODevice::WriteOnly) && file.write("#!/bin/sh\nexec sleep 30\n") > 0;
        file.close();
        QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    }
    bool isValid() const { return m_valid && m_app.isValid(); }

    // Starts `w`'s run on it; true when the run holds the link.
    static bool startRun(PadstackWrapper &w)
    {
        w.setPCBFile(QStringLiteral("/lib/a.pcb"));
        w.launchMG2Zemra();
        return w.runStarted() && w.isReceiving();
    }

private:
    TestSupport::TempAppDir m_app;
    bool m_valid = false;
};

// A receiver whose look for waiting datagrams finds none once, while `late` arrives right then:
// the datagram comes in between that look and the read after it.
class LateDatagramReceiver : public ConverterReceiver
{
public:
    using ConverterReceiver::read;
    mutable QByteArray late;
    quint16 port = 0;

protected:
    bool datagramPending() const override
    {
        if (late.isEmpty())
            return ConverterReceiver::datagramPending();
        QUdpSocket converter;
        converter.writeDatagram(late, QHostAddress::LocalHost, port);
        late.clear();
        // Until it waits in the socket; no event is handled meanwhile, so no notice reads it.
        for (int i = 0; i < 500 && !ConverterReceiver::datagramPending(); ++i)
            QThread::msleep(10);
        return false;
    }
};

QString standInProgram(const char *relativePath)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(relativePath);
}

QList<TreeItem *> findPath(TreeItem *from, const QStringList &path)
{
    QList<TreeItem *> level{from};
    for (const QString &text : path) {
        QList<TreeItem *> next;
        for (TreeItem *item : level) {
            for (int i = 0; i < item->childCount(); ++i) {
                if (item->child(i)->data().toString() == text)
                    next << item->child(i);
            }
        }
        level = next;
    }
    return level;
}

} // namespace

class TestUdpLink : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Platform::setOwnAddressesOverride({}, false);
        TestSupport::resetGlobals();
    }

    void commandBytes()
    {
        SilentConverter converter;
        QVERIFY(converter.isValid());
        PadstackWrapper w;
        QVERIFY(SilentConverter::startRun(w));
        ConverterPeer peer;
        QVERIFY(peer.listen());
        const struct
        {
            QString cmd;
            QString msg;
            QByteArray bytes;
        } cases[] = {
            {"tbd", "", "tbd"},
            {"tbd", "SOIC-8", "tbdSOIC-8"},
            {"pcb_path", "C:/lib/a b.pcb", "pcb_pathC:/lib/a b.pcb"},
            {"db_path", QString::fromUtf8("/p/Bauteil-\xc3\xbc.zem"), "db_path/p/Bauteil-\xc3\xbc.zem"},
            {"execute", "", "execute"},
            {"TBD", "x", "executex"}, // not one of the three words
            {"", "", "execute"},
        };
        for (const auto &c : cases) {
            w.initSenderServer(c.cmd, c.msg);
            QCOMPARE(peer.next(), c.bytes);
        }
        QVERIFY(!w.localAddress().isEmpty());
        QVERIFY(!peer.socket.hasPendingDatagrams());
        w.KillMG();
    }

    // A program sends on the link only within a run of its own. Without one, a project opened,
    // made or removed (setZemraPath) and any command reach no converter: whatever listens on the
    // converter port then is another program's. Within its run the program names its project
    // (the one open when the run began, or opened since by this program); once the run has
    // ended, nothing again.
    void theLinkCarriesCommandsOnlyWithinARun()
    {
        SilentConverter converter;
        QVERIFY(converter.isValid());
        PadstackWrapper w;
        {
            ConverterPeer otherProgramsConverter;
            QVERIFY(otherProgramsConverter.listen());
            w.setZemraPath(QStringLiteral("/p/one.zem"));
            w.setZemraPath(QString());
            w.initSenderServer(QStringLiteral("tbd"), QStringLiteral("R1"));
            w.initSenderServer(QStringLiteral("execute"), QString());
            QCOMPARE(g_localDBFilePath, QStringLiteral("/p/one.zem"));
            QCOMPARE(otherProgramsConverter.next(500), QByteArray("<nothing>"));
        }

        QVERIFY(SilentConverter::startRun(w));
        ConverterPeer peer;
        QVERIFY(peer.listen());
        g_localDBFilePath = QStringLiteral("/p/elsewhere.zem"); // another wrapper's project
        w.setZemraPath(QString());
        QCOMPARE(peer.next(), QByteArray("db_path/p/one.zem"));
        w.setZemraPath(QStringLiteral("/p/two.zem"));
        QCOMPARE(peer.next(), QByteArray("db_path/p/two.zem"));
        QCOMPARE(g_localDBFilePath, QStringLiteral("/p/two.zem"));

        w.KillMG();
        w.setZemraPath(QStringLiteral("/p/three.zem"));
        w.initSenderServer(QStringLiteral("execute"), QString());
        QCOMPARE(peer.next(500), QByteArray("<nothing>"));
    }

    // Two programs (two wrappers): A's import completes into A's project although B, which
    // holds no run, opened another project while A's names were listed.
    void anImportLandsInItsOwnProgramsProject()
    {
        QTemporaryDir dir;
        ProjectBuilder mine(dir.filePath(QStringLiteral("mine.zem")));
        ProjectBuilder theirs(dir.filePath(QStringLiteral("theirs.zem")));
        const QString library = samplePath(QStringLiteral("smd_basics.zsl"));
        TestSupport::LogCapture log;
        PadstackWrapper a;
        PadstackWrapper b;
        startListing(a, library, mine.path(), log);
        QTRY_COMPARE_WITH_TIMEOUT(a.getMessage(), QStringLiteral("Completed"), 10000);

        b.setZemraPath(theirs.path()); // B opens its project
        a.initSenderServer(QStringLiteral("tbd"), QStringLiteral("SOIC-8"));
        a.initSenderServer(QStringLiteral("tbd"), QStringLiteral("R_0402"));
        a.initSenderServer(QStringLiteral("execute"), QString());
        QTRY_COMPARE_WITH_TIMEOUT(a.getMessage(), QStringLiteral("Status#Completed"), 10000);
        QCOMPARE(mine.count(QStringLiteral("14_fp_master")), 2);
        QCOMPARE(theirs.count(QStringLiteral("14_fp_master")), 0);
        QTRY_VERIFY(!portTaken());
    }

    void messagesFromTheConverter()
    {
        PadstackWrapper w;
        w.setPCBFile(QStringLiteral("/lib/a.pcb"));
        QCOMPARE(g_PCBFilePath, QStringLiteral("/lib/a.pcb"));
        QVERIFY(w.isReceiving());
        QSignalSpy fp(&w, &PadstackWrapper::sigSendFP);
        QSignalSpy msg(&w, &PadstackWrapper::sigSendMsg);

        sendTo(w, "FP#");
        QTRY_COMPARE(fp.count(), 1);
        QCOMPARE(fp.at(0).at(0).toString(), QString());
        sendTo(w, "fp#lower");
        QTRY_COMPARE(msg.count(), 1);
        QCOMPARE(msg.at(0).at(0).toString(), QStringLiteral("fp#lower"));
        sendTo(w, QByteArray("FP#cut\0after", 12));
        QTRY_COMPARE(fp.count(), 2);
        QCOMPARE(fp.at(1).at(0).toString(), QStringLiteral("cut"));

        // Two datagrams pending at once: in order, one signal each, the last one kept.
        sendTo(w, "FP#first");
        sendTo(w, "Status#Completed");
        QTRY_COMPARE(msg.count(), 2);
        QCOMPARE(fp.last().at(0).toString(), QStringLiteral("first"));
        QCOMPARE(msg.last().at(0).toString(), QStringLiteral("Status#Completed"));
        QCOMPARE(w.getMessage(), QStringLiteral("Status#Completed"));

        // A new source file keeps the port: messages keep arriving; what still waited when it was
        // named belongs to the earlier file and is dropped. Many times over, so that the reading
        // end meets what it was told of, then dropped.
        QStringList expected{QString(), "cut", "first"};
        QUdpSocket converterSide;
        for (int round = 0; round < 20; ++round) {
            for (int i = 0; i < 200; ++i)
                converterSide.writeDatagram("FP#stale", QHostAddress(w.localAddress()),
                                            PadstackWrapper::receivePort());
            w.setPCBFile(QStringLiteral("/lib/b.pcb"));
            QVERIFY(w.isReceiving());
            expected << QStringLiteral("again %1").arg(round);
            sendTo(w, "FP#" + expected.last().toUtf8());
            QTRY_COMPARE(w.getMessage(), expected.last());
        }
        QCOMPARE(TestSupport::spyStrings(fp), expected);
    }

    // A datagram that arrives as the reading end finds nothing waiting is read and handed on,
    // and the socket tells of the next one as before.
    void aDatagramArrivingAsTheReadLooksIsHandedOn()
    {
        LateDatagramReceiver receiver;
        receiver.port = PadstackWrapper::receivePort();
        QCOMPARE(receiver.open(QStringLiteral("127.0.0.1"), receiver.port, 7), QString());
        QSignalSpy received(&receiver, &ConverterReceiver::received);
        receiver.late = "FP#Late";
        receiver.read();
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toInt(), 7);
        QCOMPARE(received.at(0).at(1).toStringList(), QStringList{QStringLiteral("FP#Late")});

        QUdpSocket converter;
        converter.writeDatagram("FP#Next", QHostAddress::LocalHost, receiver.port);
        QTRY_COMPARE(received.count(), 2);
        QCOMPARE(received.at(1).at(1).toStringList(), QStringList{QStringLiteral("FP#Next")});
    }

    // The import dialog's steps, quickly one after the other and many times over: the source file
    // is named, a message arrives, a run starts its converter (one that starts and says nothing),
    // a command goes out, and another source file is named while the converter is starting. The
    // program port stays this program's alone all along, and what the converter says next arrives.
    void aNewSourceFileWithinARunKeepsTheLink()
    {
        SilentConverter converter;
        QVERIFY(converter.isValid());
        PadstackWrapper w;
        for (int i = 0; i < 40; ++i) {
            const QString step = QStringLiteral("try %1").arg(i);
            const QByteArray said = "Status#Ready " + QByteArray::number(i);
            const QByteArray after = "FP#After " + QByteArray::number(i);
            w.setPCBFile(QStringLiteral("/lib/a.pcb"));
            QVERIFY2(w.isReceiving(), qPrintable(step));
            sendTo(w, said);
            QVERIFY2(QTest::qWaitFor([&] { return w.getMessage() == QString::fromUtf8(said); }),
                     qPrintable(step));
            w.launchMG2Zemra();
            QVERIFY2(w.runStarted(), qPrintable(step));
            w.initSenderServer(QStringLiteral("pcb_path"), QStringLiteral("/lib/a.pcb"));
            w.setPCBFile(QStringLiteral("/lib/b.pcb"));
            QVERIFY2(w.isReceiving(), qPrintable(step));
            QUdpSocket otherProgram;
            QVERIFY2(!otherProgram.bind(QHostAddress(w.localAddress()), PadstackWrapper::receivePort(),
                                        QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint),
                     qPrintable(step));
            sendTo(w, after);
            QVERIFY2(QTest::qWaitFor([&] { return w.getMessage() == QString::fromUtf8(after.mid(3)); }),
                     qPrintable(step));
            w.KillMG();
        }
        QVERIFY(!w.isReceiving());
        QTRY_VERIFY(!portTaken());
    }

    void loopbackOnlyHostFallsBackTo127001()
    {
        Platform::setHostAddressesOverride(
            {QHostAddress(QStringLiteral("127.0.1.1")), QHostAddress::LocalHostIPv6});
        SilentConverter converter;
        QVERIFY(converter.isValid());
        PadstackWrapper w;
        TestSupport::LogCapture log;
        QVERIFY(SilentConverter::startRun(w));
        QCOMPARE(w.localAddress(), QStringLiteral("127.0.0.1"));
        QVERIFY(log.contains(QStringLiteral("No IPv4 address other than loopback")));
        ConverterPeer peer;
        QVERIFY(peer.listen());
        w.initSenderServer(QStringLiteral("tbd"), QStringLiteral("X"));
        QCOMPARE(peer.next(), QByteArray("tbdX"));
        QSignalSpy fp(&w, &PadstackWrapper::sigSendFP);
        QUdpSocket s;
        s.writeDatagram("FP#Y", QHostAddress::LocalHost, PadstackWrapper::receivePort());
        QTRY_COMPARE(fp.count(), 1);
        w.KillMG();
        Platform::setHostAddressesOverride({}, false);
    }

    void aConverterStartForgetsTheLastRunsStatus()
    {
        TestSupport::TempAppDir app; // holds no converters: the start itself fails, which is fine here
        PadstackWrapper w;
        w.setPCBFile(QStringLiteral("/lib/a.pcb"));
        QSignalSpy msg(&w, &PadstackWrapper::sigSendMsg);
        sendTo(w, "Status#Completed");
        QTRY_COMPARE(msg.count(), 1);
        QCOMPARE(w.getMessage(), QStringLiteral("Status#Completed"));
        w.launchMG2Zemra();
        QCOMPARE(msg.count(), 2);
        QCOMPARE(msg.last().at(0).toString(), QString());
        QCOMPARE(w.getMessage(), QString());
        // A converter that never started leaves a run that stops nothing when it ends.
        QTRY_COMPARE(w.getMessage(),
                     QStringLiteral("Status#Failed#The converter MG2Zemra could not be started."));
        QVERIFY(!w.runStarted());
        // Nor does it leave its process object behind.
        QTRY_COMPARE(w.findChildren<QProcess *>().size(), 0);
    }

    void launchersNeedASourceFile()
    {
        PadstackWrapper w;
        QSignalSpy msg(&w, &PadstackWrapper::sigSendMsg);
        w.launchMG2Zemra();
        w.launchZemra2MG();
        w.launchZemra2Altium();
        w.launchAltium2Zemra();
        w.launchAllegro2Zemra();
        QCOMPARE(msg.count(), 0);
        QVERIFY(w.findChildren<QProcess *>().isEmpty());
    }

    // Another program holds one of the link's ports (as a program that shares its ports would):
    // no converter starts, and the run is refused in words a user understands.
    void aTakenPortRefusesTheConverterRun_data()
    {
        QTest::addColumn<bool>("programPort");
        QTest::newRow("the program's port") << true;
        QTest::newRow("the converter's port") << false;
    }
    void aTakenPortRefusesTheConverterRun()
    {
        QFETCH(bool, programPort);
        PadstackWrapper w;
        const quint16 port = programPort ? PadstackWrapper::receivePort() : PadstackWrapper::sendPort();
        QUdpSocket holder;
        QVERIFY(holder.bind(programPort ? QHostAddress(Platform::localIPv4().ip)
                                        : QHostAddress(QHostAddress::AnyIPv4),
                            port, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint));
        QSignalSpy msg(&w, &PadstackWrapper::sigSendMsg);
        TestSupport::LogCapture log;
        w.setPCBFile(samplePath(QStringLiteral("smd_basics.zsl")));
        QCOMPARE(w.isReceiving(), !programPort);
        w.launchMG2Zemra();
        QCOMPARE(TestSupport::spyStrings(msg), QStringList{refusal(port)});
        QVERIFY(w.findChildren<QProcess *>().isEmpty());
        QTest::qWait(200);
        QVERIFY(!holder.hasPendingDatagrams());

        // Once the other program lets the port go, the next start works.
        holder.close();
        w.launchMG2Zemra();
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(listeningLine("MG2Zemra")), 10000);
        QVERIFY(w.isReceiving());
        w.KillMG();
    }

    // Two converters on one machine: the second cannot listen and says why as it ends.
    void twoConvertersCannotBothListen()
    {
        QProcess first;
        first.start(standInProgram("MG/MG2Zemra"), {samplePath(QStringLiteral("smd_basics.zsl"))});
        QVERIFY(first.waitForStarted());
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += first.readAllStandardOutput()).contains("listening on port"),
                                 10000);
        QProcess second;
        second.start(standInProgram("AM/Altium2Zemra/A2Z_App"),
                     {samplePath(QStringLiteral("smd_basics.zsl"))});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 2);
        QVERIFY2(second.readAllStandardError().contains(
                     "another program on this machine is using the converter link"),
                 "the reason is printed");
        QCOMPARE(first.state(), QProcess::Running);
        first.kill();
        first.waitForFinished();
    }

    // A new converter starts right after the last one stopped, or while the last one still
    // runs (it is stopped first): every start listens, one converter runs at the end, and the
    // stopped ones are no failure.
    void aConverterStartsRightAfterTheLastOne()
    {
        PadstackWrapper w;
        w.setPCBFile(samplePath(QStringLiteral("smd_basics.zsl")));
        QSignalSpy msg(&w, &PadstackWrapper::sigSendMsg);
        TestSupport::LogCapture log;
        for (int i = 0; i < 6; ++i) {
            if (i % 2 == 1)
                w.KillMG();
            w.launchMG2Zemra();
            QTRY_COMPARE_WITH_TIMEOUT(linesWith(log, listeningLine("MG2Zemra")), i + 1, 10000);
        }
        QTest::qWait(200);
        for (const QString &line : TestSupport::spyStrings(msg))
            QVERIFY2(!line.startsWith(QStringLiteral("Status#Failed")), qPrintable(line));
        int running = 0;
        for (QProcess *process : w.findChildren<QProcess *>())
            running += process->state() != QProcess::NotRunning ? 1 : 0;
        QCOMPARE(running, 1);
        w.KillMG();
        QTRY_VERIFY(!portTaken());
    }

    // A converter whose program is gone ends too, and lets its port go.
    void aConverterEndsWithTheProgramThatStartedIt()
    {
        QVERIFY(!portTaken());
        QProcess shell; // the "program": it starts a converter and ends after a second
        shell.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"), QStringLiteral("\"$0\" \"$1\" & sleep 1"),
                     standInProgram("MG/MG2Zemra"), samplePath(QStringLiteral("smd_basics.zsl"))});
        QTRY_VERIFY_WITH_TIMEOUT(portTaken(), 10000);
        QVERIFY(shell.waitForFinished(10000));
        QTRY_VERIFY_WITH_TIMEOUT(!portTaken(), 5000);
    }

    // A large library's list while the window's thread is held up for five seconds right after
    // the list begins: every name arrives, in order, and the list ends. The wait for names is
    // shorter than the hold: it is measured where the datagrams are read, so the held window
    // breaks no list off.
    void aLongListArrivesWholeWhileTheWindowIsBusy()
    {
        QTemporaryDir dir;
        const QString library = dir.filePath(QStringLiteral("numbered.zsl"));
        const StandIn::Library numbered = StandIn::numberedLibrary(12504);
        QString error;
        QVERIFY2(StandIn::writeLibrary(library, numbered, &error), qPrintable(error));
        ProjectBuilder project(dir.filePath(QStringLiteral("names.zem")));

        PadstackWrapper w;
        w.setNamesSilenceMs(3000);
        QStringList names;
        QStringList failures;
        connect(&w, &PadstackWrapper::sigSendFP, this, [&](const QString &name) {
            names << name;
            if (names.size() == 1)
                QThread::sleep(5);
        });
        connect(&w, &PadstackWrapper::sigSendMsg, this, [&](const QString &msg) {
            if (msg.startsWith(QLatin1String("Status#Failed")))
                failures << msg;
        });
        TestSupport::LogCapture log;
        startListing(w, library, project.path(), log);
        QTRY_VERIFY_WITH_TIMEOUT(names.contains(QStringLiteral("Completed")), 60000);
        QCOMPARE(names, numbered.footprintNames() << QStringLiteral("Completed"));
        QTest::qWait(3500); // longer than the wait for names: the ended list is not watched
        QCOMPARE(failures, QStringList());
        w.KillMG();
    }

    // A converter that is asked for its list and names nothing, or stops before the list ends,
    // ends the run with the reason once the names have stopped for the wait; a whole list does
    // not. The converter here is the test: a started program holds the run, the test answers.
    // Each name goes out a good while after the last one was taken (far inside the wait, however
    // loaded the machine), the whole list takes longer than the wait.
    void aListThatStopsEndsTheRun_data()
    {
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("failure");
        QTest::newRow("no names") << QStringList()
                                  << QStringLiteral(
                                         "Status#Failed#No footprint names came from the converter.");
        QTest::newRow("broken off")
            << QStringList{"FP#A", "FP#B", "FP#C"}
            << QStringLiteral("Status#Failed#The converter stopped sending footprint names after 3 of them; "
                              "the list did not end.");
        QTest::newRow("whole list") << QStringList{"FP#A", "FP#B", "FP#Completed"} << QString();
    }
    void aListThatStopsEndsTheRun()
    {
        QFETCH(QStringList, sent);
        QFETCH(QString, failure);
        constexpr int silenceMs = 2000;
        constexpr int gapMs = 800;
        SilentConverter converter;
        QVERIFY(converter.isValid());
        PadstackWrapper w;
        w.setNamesSilenceMs(silenceMs);
        QSignalSpy msg(&w, &PadstackWrapper::sigSendMsg);
        QSignalSpy fp(&w, &PadstackWrapper::sigSendFP);
        QVERIFY(SilentConverter::startRun(w));
        ConverterPeer peer;
        QVERIFY(peer.listen());
        auto failures = [&] {
            QStringList found;
            for (const QString &line : TestSupport::spyStrings(msg))
                if (line.startsWith(QLatin1String("Status#Failed")))
                    found << line;
            return found;
        };
        QElapsedTimer listing;
        listing.start();
        w.initSenderServer(QStringLiteral("pcb_path"), QStringLiteral("/lib/a.pcb"));
        QCOMPARE(peer.next(), QByteArray("pcb_path/lib/a.pcb"));
        for (int i = 0; i < sent.size(); ++i) {
            QTest::qWait(gapMs);
            QCOMPARE(failures(), QStringList());
            sendTo(w, sent.at(i).toUtf8());
            // Taken before the next one goes out.
            QTRY_COMPARE_WITH_TIMEOUT(fp.count(), i + 1, 10000);
        }
        if (!sent.isEmpty())
            QVERIFY(listing.elapsed() > silenceMs);
        if (failure.isEmpty()) {
            QTest::qWait(silenceMs + 1000);
            QCOMPARE(failures(), QStringList());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(failures(), QStringList{failure}, 10000);
        }
        w.KillMG();
    }

    // Datagrams from another machine are no names: however many come, the wait for the list ends
    // the run as if nothing had come. (Another machine here is another loopback address, which
    // the test makes this machine's address no longer.)
    void datagramsFromAnotherMachineKeepNoListAlive()
    {
        SilentConverter converter;
        QVERIFY(converter.isValid());
        PadstackWrapper w;
        w.setNamesSilenceMs(1000);
        QVERIFY(SilentConverter::startRun(w));
        QSignalSpy msg(&w, &PadstackWrapper::sigSendMsg);
        QSignalSpy fp(&w, &PadstackWrapper::sigSendFP);
        Platform::setOwnAddressesOverride({QHostAddress(w.localAddress())});
        QUdpSocket otherMachine;
        QVERIFY(otherMachine.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
        ConverterPeer peer;
        QVERIFY(peer.listen());
        w.initSenderServer(QStringLiteral("pcb_path"), QStringLiteral("/lib/a.pcb"));
        const QString failure = QStringLiteral("Status#Failed#No footprint names came from the converter.");
        QElapsedTimer sending;
        sending.start();
        while (sending.elapsed() < 5000 && !TestSupport::spyStrings(msg).contains(failure)) {
            otherMachine.writeDatagram("FP#R1", QHostAddress(w.localAddress()),
                                       PadstackWrapper::receivePort());
            QTest::qWait(100);
        }
        Platform::setOwnAddressesOverride({}, false);
        QCOMPARE(TestSupport::spyStrings(msg), QStringList{failure});
        QCOMPARE(fp.count(), 0);
        w.KillMG();
    }

    // The link is held for a run: one wrapper's run refuses another's start while it runs, and
    // goes on to complete; once it has ended (by its converter's completion, or by KillMG) the
    // other runs at once. A refused run holds nothing, and ending it stops nothing of the run
    // beside it.
    void theLinkIsHeldForARunOnly()
    {
        QTemporaryDir dir;
        ProjectBuilder project(dir.filePath(QStringLiteral("runs.zem")));
        const QString library = samplePath(QStringLiteral("smd_basics.zsl"));
        TestSupport::LogCapture log;
        auto startRun = [&](PadstackWrapper &w, int listening) {
            startListing(w, library, project.path(), log, listening);
            QTRY_COMPARE_WITH_TIMEOUT(w.getMessage(), QStringLiteral("Completed"), 10000);
        };
        PadstackWrapper a;
        PadstackWrapper b;
        QSignalSpy aMsg(&a, &PadstackWrapper::sigSendMsg);
        QSignalSpy bMsg(&b, &PadstackWrapper::sigSendMsg);
        startRun(a, 1);
        if (QTest::currentTestFailed())
            return;
        QProcess *aConverter = a.findChild<QProcess *>();
        QVERIFY(aConverter);

        // B is refused while A runs; it holds no port and ending it (as its dialog does on the
        // failure line, and as the close of an idle dialog would) stops nothing of A's.
        b.setPCBFile(library);
        QVERIFY(!b.isReceiving());
        b.launchMG2Zemra();
        QCOMPARE(TestSupport::spyStrings(bMsg), QStringList{refusal(PadstackWrapper::receivePort())});
        QVERIFY(!b.runStarted());
        QVERIFY(!b.isReceiving());
        b.KillMG();
        b.KillMG();
        QCOMPARE(aConverter->state(), QProcess::Running);

        // A completes; its converter's completion ends its run and lets the link go.
        a.initSenderServer(QStringLiteral("tbd"), QStringLiteral("SOIC-8"));
        a.initSenderServer(QStringLiteral("execute"), QString());
        QTRY_COMPARE_WITH_TIMEOUT(a.getMessage(), QStringLiteral("Status#Completed"), 10000);
        QCOMPARE(project.count(QStringLiteral("14_fp_master")), 1);
        QVERIFY(!a.isReceiving());
        QVERIFY(!a.runStarted());
        QVERIFY(!portTaken());
        for (const QString &line : TestSupport::spyStrings(aMsg))
            QVERIFY2(!line.startsWith(QStringLiteral("Status#Failed")), qPrintable(line));

        // B runs at once; ended by KillMG (Cancel, a close), it lets the link go and A runs again.
        startRun(b, 2);
        QCOMPARE(bMsg.count(), 2); // the refusal, then the start of the new run
        b.KillMG();
        QVERIFY(!b.isReceiving());
        QVERIFY(!portTaken());
        startRun(a, 3);
        a.KillMG();
    }

    void randomDatagramsNeitherCrashNorBlock()
    {
        PadstackWrapper w;
        w.setPCBFile(QStringLiteral("/lib/a.pcb"));
        int handled = 0;
        int sinceTick = 0;
        int mostBetweenTicks = 0;
        auto count = [&] {
            ++handled;
            ++sinceTick;
            mostBetweenTicks = qMax(mostBetweenTicks, sinceTick);
        };
        connect(&w, &PadstackWrapper::sigSendMsg, this, count);
        connect(&w, &PadstackWrapper::sigSendFP, this, count);
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] { sinceTick = 0; });
        tick.start(0);

        QRandomGenerator rng(7755);
        QUdpSocket s;
        int sent = 0;
        for (int round = 0; round < 20; ++round) {
            // A burst sent while the loop does nothing, so many datagrams wait at once.
            for (int i = 0; i < 150; ++i) {
                const int size = i % 50 == 0 ? int(rng.bounded(60000)) : int(rng.bounded(300));
                QByteArray data(size, Qt::Uninitialized);
                for (char &c : data)
                    c = char(rng.bounded(256));
                if (i % 7 == 0)
                    data.prepend("FP#");
                if (s.writeDatagram(data, QHostAddress(w.localAddress()), PadstackWrapper::receivePort()) >=
                    0)
                    ++sent;
            }
            QTest::qWait(20);
        }
        // A full receive buffer drops datagrams; the closing one is repeated until it gets through.
        for (int i = 0; i < 50 && w.getMessage() != QLatin1String("Status#END"); ++i) {
            s.writeDatagram("Status#END", QHostAddress(w.localAddress()), PadstackWrapper::receivePort());
            QTest::qWait(100);
        }
        QCOMPARE(w.getMessage(), QStringLiteral("Status#END"));
        QVERIFY(handled > 100);
        QVERIFY2(mostBetweenTicks <= 64, qPrintable(QString::number(mostBetweenTicks)));
        qInfo() << "sent" << sent << "handled" << handled;
    }

    void importRunsEndToEndWithTheStandInConverter()
    {
        QTemporaryDir dir;
        ProjectBuilder project(dir.filePath(QStringLiteral("import.zem")));
        const QString library = samplePath(QStringLiteral("smd_basics.zsl"));

        PadstackWrapper w;
        QSignalSpy fp(&w, &PadstackWrapper::sigSendFP);
        QSignalSpy msg(&w, &PadstackWrapper::sigSendMsg);
        TestSupport::LogCapture log;
        startListing(w, library, project.path(), log);
        QTRY_COMPARE_WITH_TIMEOUT(fp.count(), 4, 10000);
        QCOMPARE(TestSupport::spyStrings(fp),
                 (QStringList{QStringLiteral("R_0402"), QStringLiteral("C_0402"), QStringLiteral("SOIC-8"),
                              QStringLiteral("Completed")}));

        w.initSenderServer(QStringLiteral("tbd"), QStringLiteral("SOIC-8"));
        w.initSenderServer(QStringLiteral("tbd"), QStringLiteral("R_0402"));
        w.initSenderServer(QStringLiteral("execute"), QString());
        QTRY_COMPARE_WITH_TIMEOUT(w.getMessage(), QStringLiteral("Status#Completed"), 10000);

        QCOMPARE(project.count(QStringLiteral("14_fp_master")), 2);
        QCOMPARE(project.count(QStringLiteral("15_fp_detail")), 10);
        QCOMPARE(project.scalar(QStringLiteral("SELECT source FROM `14_fp_master` WHERE fp_name = 'SOIC-8'"))
                     .toString(),
                 QStringLiteral("MG2Zemra"));
        w.refreshPDSData();
        TreeItem *root = w.treeModel()->rootItem();
        QCOMPARE(findPath(root, {"Project Local Library", "", "FootPrints", "Surface Mount", "SOIC-8",
                                 "Linked Padstacks", "Surface Mount", "SMD_SOIC"})
                     .size(),
                 1);

        // The conversion was the import converter's last work: the run has ended with it, the
        // converter is stopped and the link let go.
        QVERIFY(!w.runStarted());
        QVERIFY(!w.isReceiving());
        QTRY_VERIFY(!portTaken());
    }

    void allegroBoardImportRunsEndToEnd()
    {
        QTemporaryDir dir;
        ProjectBuilder project(dir.filePath(QStringLiteral("allegro.zem")));
        g_localDBFilePath = project.path();
        const QString board = dir.filePath(QStringLiteral("demo.board.brd"));
        QVERIFY(QFile::copy(samplePath(QStringLiteral("demo.board.brd")), board));

        PadstackWrapper w;
        QSignalSpy dirs(&w, &PadstackWrapper::sigSendDraDirPath);
        QSignalSpy html(&w, &PadstackWrapper::sigSendAllgroHtmlCreated);
        // As the import dialog drives an Allegro board.
        w.setPCBFile(board);
        TestSupport::LogCapture log;
        w.launchAllegro2Zemra();
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(listeningLine("Allegro2Zemra")), 10000);
        const QString folder = w.getDraListedDirPath(board);
        w.runTimeConsumingTask(QStringLiteral("BrdToDra"));
        w.setZemraPath(QString());
        w.initSenderServer(QStringLiteral("pcb_path"), folder + QLatin1Char('/'));
        QTRY_COMPARE_WITH_TIMEOUT(dirs.count(), 1, 20000);
        QCOMPARE(dirs.at(0).at(0).toUrl().toLocalFile(), folder);

        const QStringList chosen = {QStringLiteral("C_0402"), QStringLiteral("SOIC-8")};
        w.storeAllegroDraList(QStringLiteral("#StartDraSend"));
        for (const QString &name : chosen)
            w.storeAllegroDraList(name + QStringLiteral(".dra"));
        w.storeAllegroDraList(QStringLiteral("#EndDraSend"));
        QTRY_COMPARE_WITH_TIMEOUT(html.count(), 1, 20000);
        for (const QString &name : chosen)
            w.initSenderServer(QStringLiteral("tbd"), name); // no "execute" follows for Allegro
        QTRY_COMPARE_WITH_TIMEOUT(w.getMessage(), QStringLiteral("Status#Completed"), 10000);
        QCOMPARE(project.count(QStringLiteral("14_fp_master")), 2);
        QCOMPARE(project.count(QStringLiteral("14_fp_master"), QStringLiteral("source = 'Allegro2Zemra'")),
                 2);
        QCOMPARE(project.count(QStringLiteral("15_fp_detail")), 10);
        w.KillMG();
        QTRY_VERIFY(!portTaken());
    }

    void exportRunsEndToEndWithTheStandInConverter()
    {
        QTemporaryDir dir;
        ProjectBuilder project(dir.filePath(QStringLiteral("export.zem")));
        const int pds = project.addPadstack(QStringLiteral("PS1"));
        const int fpId = project.addFootprint(QStringLiteral("Part A"));
        project.addPin(fpId, pds, QStringLiteral("1"), 1.5, -2);
        project.addFootprint(QStringLiteral("Other"));
        g_localDBFilePath = project.path();

        PadstackWrapper w;
        QSignalSpy fp(&w, &PadstackWrapper::sigSendFP);
        w.setPCBFile(QStringLiteral("test"));
        TestSupport::LogCapture log;
        w.launchZemra2MG();
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(listeningLine("Zemra2MG")), 10000);
        w.setZemraPath(QString());
        QTRY_COMPARE_WITH_TIMEOUT(fp.count(), 3, 10000);
        QCOMPARE(TestSupport::spyStrings(fp), (QStringList{"Part A", "Other", "Completed"}));
        w.initSenderServer(QStringLiteral("tbd"), QStringLiteral("Part A"));
        w.initSenderServer(QStringLiteral("execute"), QString());
        QTRY_COMPARE_WITH_TIMEOUT(w.getMessage(), QStringLiteral("Status#Completed"), 10000);
        QFile out(dir.filePath(QStringLiteral("export_Zemra2MG.zsl")));
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QByteArray text = out.readAll();
        QVERIFY(text.startsWith("ZSL 1\n"));
        QVERIFY(text.contains("FOOTPRINT Part_A 1 3 1\n"));
        QVERIFY(text.contains("PIN 1 PS1 1.5 -2 0 1\n"));
        QVERIFY(!text.contains("Other"));
        // The export was the converter's last work: the run has ended with it and the link is
        // free for another program, the export's window open or not.
        QVERIFY(!w.runStarted());
        QVERIFY(!w.isReceiving());
        QTRY_VERIFY(!portTaken());
    }
};

QTEST_MAIN(TestUdpLink)
#include "tst_udplink.moc"
