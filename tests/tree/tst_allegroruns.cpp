/*
 * Drives PadstackWrapper through its two batch runs: one turns a board into a folder of drawings,
 * the next turns drawings into HTML pages. The boards are copies of a sample script in a temporary
 * folder, with directives appended that make a run fail or sleep. A test sets g_PCBFilePath,
 * starts a run with a task word or a drawing list, and reads the outcome from signal spies, files
 * on disk and the global itself. That global links the two runs: the board run replaces it with a
 * path in the new folder, where the HTML run then works. The helpers that name folders, read logs
 * and build commands are checked without starting a process.
 */
#include "platform/appdir.h"
#include "shell/globals.h"
#include "testsupport.h"
#include "tree/padstackwrapper.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

QString samplePath(const QString &name)
{
    // The macro and the literals are joined at compile time, so the samples are read from the
    // source tree, which must still be there when the test runs.
    return QStringLiteral(ZEMRA_SOURCE_DIR "/tools/standin/samples/") + name;
}

// A stand-in board in `dir`, with extra directive lines for the stand-in script.
QString makeBoard(const QTemporaryDir &dir, const QString &fileName, const QStringList &directives = {})
{
    QFile in(samplePath(QStringLiteral("smd_basics.zsl")));
    in.open(QIODevice::ReadOnly);
    QByteArray content = in.readAll();
    // Directives go behind the sample's own content. The leading newline gives each a line of its
    // own even if the sample does not end with one: "SLEEP 2" becomes the line "# STANDIN SLEEP
    // 2".
    for (const QString &d : directives)
        content.append("\n# STANDIN " + d.toUtf8() + "\n");
    const QString path = dir.filePath(fileName);
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(content);
    // `out` is flushed and closed as it goes out of scope here, so the caller can start a run on
    // the file at once.
    return path;
}

// The line a summary must begin with. A log without it gives no summary at all.
const QString kBanner = QStringLiteral("*********************** Summary *********************");

} // namespace

class TestAllegroRuns : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and every data row, also after a failed one, so
    // a board path set by one test does not start a run in the next.
    void cleanup() { TestSupport::resetGlobals(); }

    void drawingFolderNames()
    {
        PadstackWrapper w;
        QCOMPARE(w.getDraListedDirPath(QString()), QString());
        // The folder name keeps the file name up to its first dot: x.y.brd gives x, not x.y.
        QCOMPARE(w.getDraListedDirPath(QStringLiteral("C:/w/x.y.brd")), QStringLiteral("C:/w/tempzemra_x"));
        QTemporaryDir dir;
        const QString board = dir.filePath(QStringLiteral("x.y.brd"));
        QCOMPARE(w.getDraListedDirPath(board), dir.filePath(QStringLiteral("tempzemra_x")));
        // Each taken name moves the suffix on: with tempzemra_x present the answer ends in _1, and
        // with both present it ends in _2.
        QDir(dir.path()).mkdir(QStringLiteral("tempzemra_x"));
        QCOMPARE(w.getDraListedDirPath(board), dir.filePath(QStringLiteral("tempzemra_x_1")));
        QDir(dir.path()).mkdir(QStringLiteral("tempzemra_x_1"));
        QCOMPARE(w.getDraListedDirPath(board), dir.filePath(QStringLiteral("tempzemra_x_2")));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("tempzemra_x_2")))); // nothing is created
    }

    void logLinesAndSummaries()
    {
        QCOMPARE(PadstackWrapper::logPathFromLine(QStringLiteral("LogFilePath# C:/w/tempzemra_x/run.log")),
                 QStringLiteral("C:/w/tempzemra_x/run.log"));
        // Text before the marker is skipped and the path ends at the next "#", with the blank in
        // front of it trimmed.
        QCOMPARE(PadstackWrapper::logPathFromLine(QStringLiteral("a LogFilePath# /x/run.log #tail")),
                 QStringLiteral("/x/run.log"));
        QCOMPARE(PadstackWrapper::logPathFromLine(QStringLiteral("no marker")), QString());

        const QString closing(53, QLatin1Char('*'));
        const QString body = kBanner + QStringLiteral("\nFootprints: 3\n") + closing;
        const QString summary =
            PadstackWrapper::extractLogSummary(QStringLiteral("head\n") + body + "\ntail\n");
        QVERIFY(summary.startsWith(kBanner));
        // The closing line loses its last two characters: 53 asterisks in the log, 51 in the
        // summary. The newline in the expected ending proves that no more than 51 stand on that
        // line.
        QVERIFY(summary.endsWith(QStringLiteral("\n") + QString(51, QLatin1Char('*'))));
        QVERIFY(summary.contains(QStringLiteral("Footprints: 3")));
        QCOMPARE(PadstackWrapper::extractLogSummary(QStringLiteral("no banner\n") + closing), QString());
        QCOMPARE(PadstackWrapper::extractLogSummary(QString()), QString());
        // Without a closing line the summary runs to the end of the log, less the final line
        // break.
        QCOMPARE(PadstackWrapper::extractLogSummary(kBanner + QStringLiteral("\nopen end\n")),
                 kBanner + QStringLiteral("\nopen end"));
    }

    void runCommands()
    {
        const QString app = Platform::applicationDirPath();
        // The board path is split for the batch file: C:/w/x.y.brd gives the working directory
        // C:/w and the base name x, while the drawing folder is passed by name only.
        const Platform::Command board =
            PadstackWrapper::boardRunCommand(QStringLiteral("C:/w/x.y.brd"), QStringLiteral("tempzemra_x_1"),
                                             QStringLiteral("C:/A/allegro.exe"), Platform::Os::Windows);
        QCOMPARE(board.program, QStringLiteral("cmd.exe"));
        QCOMPARE(board.arguments, (QStringList{"/C", app + "/Allegro/fpextract.bat", "C:/w", "tempzemra_x_1",
                                               "x", "C:/A/allegro.exe"}));
        QCOMPARE(board.workingDirectory, QStringLiteral("C:/w"));

        // On Posix the shell takes the script as its first argument, so there is no "/C" in front.
        // An empty drawing list adds nothing behind the fixed arguments.
        const Platform::Command html = PadstackWrapper::htmlRunCommand(
            QStringLiteral("/w/d"), {}, QStringLiteral("/a"), Platform::Os::Posix);
        QCOMPARE(html.program, QStringLiteral("/bin/sh"));
        QCOMPARE(
            html.arguments,
            (QStringList{app + "/Allegro/scriptautorun.bat", "/w/d", app + "/Allegro/fpexport_zemraeda.txt",
                         app + "/Allegro/psexport_zemraeda.txt", "/a", app + "/Allegro/setenvvar.il"}));
        QCOMPARE(html.workingDirectory, QStringLiteral("/w/d"));
        const Platform::Command named = PadstackWrapper::htmlRunCommand(
            QStringLiteral("/w/d"), {QStringLiteral("A.dra"), QStringLiteral("B.dra")}, QStringLiteral("/a"),
            Platform::Os::Windows);
        // "/C", the script and its five fixed arguments make 7, so two drawings give 9 and the
        // first name sits at index 7.
        QCOMPARE(named.arguments.size(), 9);
        QCOMPARE(named.arguments.mid(7), (QStringList{"A.dra", "B.dra"}));
    }

    void boardThenHtmlRun()
    {
        QTemporaryDir dir;
        const QString board = makeBoard(dir, QStringLiteral("demo.v2.brd"));
        QDir(dir.path()).mkdir(QStringLiteral("tempzemra_demo")); // taken: the run must use the next folder
        g_PCBFilePath = board;
        g_AllegroExeFilePath = QStringLiteral("/opt/allegro/allegro");

        PadstackWrapper w;
        // The spies are connected before any run starts, so no signal can be missed.
        QSignalSpy dirs(&w, &PadstackWrapper::sigSendDraDirPath);
        QSignalSpy logs(&w, &PadstackWrapper::sigSendLogMsg);
        QSignalSpy html(&w, &PadstackWrapper::sigSendAllgroHtmlCreated);
        // The import dialog asks the wrapper it reaches as zemraPdsWrapper, not the one that runs.
        PadstackWrapper asked;
        const QString folder = asked.getDraListedDirPath(board);
        QCOMPARE(folder, dir.filePath(QStringLiteral("tempzemra_demo_1")));
        // Even when that folder shows up before the run starts, the run writes where the dialog looks.
        QDir(dir.path()).mkdir(QStringLiteral("tempzemra_demo_1"));

        // The word differs from the real one in case only, so the comparison must be
        // case-sensitive. Waiting and then processing events would bring out a signal that was
        // still queued.
        w.runTimeConsumingTask(QStringLiteral("brdtodra")); // not the task word: nothing happens
        QVERIFY(w.waitForBatchRuns(1000));
        QCoreApplication::processEvents();
        QCOMPARE(dirs.count() + logs.count(), 0);

        w.runTimeConsumingTask(QStringLiteral("BrdToDra"));
        QTRY_COMPARE_WITH_TIMEOUT(dirs.count(), 1, 20000);
        QCOMPARE(dirs.at(0).at(0).toString(), QUrl::fromLocalFile(folder).toString());
        QVERIFY(dirs.at(0).at(0).toString().startsWith(QLatin1String("file:///")));
        QVERIFY(!dirs.at(0).at(0).toString().startsWith(QLatin1String("file:////")));
        // The global is replaced on the main thread, by the time the folder is announced.
        QCOMPARE(g_PCBFilePath, folder + QStringLiteral("/fpextract.log"));
        QTRY_COMPARE(logs.count(), 1);
        const QString summary = logs.at(0).at(0).toString();
        QVERIFY2(summary.startsWith(kBanner), qPrintable(summary));
        QVERIFY(summary.contains(QStringLiteral("Footprints extracted: 3")));
        QVERIFY(summary.endsWith(QString(51, QLatin1Char('*'))));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/SOIC-8.dra")));

        // Names are gathered between the two markers, and the end marker starts the HTML run in
        // the folder that the board run left in g_PCBFilePath.
        w.storeAllegroDraList(QStringLiteral("#StartDraSend"));
        w.storeAllegroDraList(QStringLiteral("R_0402.dra"));
        w.storeAllegroDraList(QStringLiteral("SOIC-8.dra"));
        w.storeAllegroDraList(QStringLiteral("#EndDraSend"));
        QTRY_COMPARE_WITH_TIMEOUT(html.count(), 1, 20000);
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/R_0402.htm")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/SOIC-8.htm")));
        // C_0402 was not in the list, so it gets no page.
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/C_0402.htm")));

        // An empty list still runs, with no drawing names behind the fixed arguments.
        w.storeAllegroDraList(QStringLiteral("#StartDraSend"));
        w.storeAllegroDraList(QStringLiteral("#EndDraSend"));
        QTRY_COMPARE_WITH_TIMEOUT(html.count(), 2, 20000);
        // HTML runs send no summary: the one counted is still the board run's.
        QCOMPARE(logs.count(), 1);
    }

    void failedRunsReportTheirExit_data()
    {
        QTest::addColumn<QStringList>("directives");
        QTest::addColumn<bool>("folderAnnounced");
        QTest::addColumn<QString>("message");
        QTest::newRow("exit code") << QStringList{"FAIL 7"} << false << "did not complete (exit code 7)";
        QTest::newRow("no log line") << QStringList{"NOLOGLINE"} << false << "without naming its log file";
        // This run completes and its folder is announced, but there is no summary to send. The
        // empty message selects the branch that expects no status line.
        QTest::newRow("no summary banner") << QStringList{"NOBANNER"} << true << QString();
    }

    void failedRunsReportTheirExit()
    {
        QFETCH(QStringList, directives);
        QFETCH(bool, folderAnnounced);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString board = makeBoard(dir, QStringLiteral("b.brd"), directives);
        g_PCBFilePath = board;
        PadstackWrapper w;
        QSignalSpy dirs(&w, &PadstackWrapper::sigSendDraDirPath);
        QSignalSpy logs(&w, &PadstackWrapper::sigSendLogMsg);
        QSignalSpy status(&w, &PadstackWrapper::sigSendMsg);
        w.runTimeConsumingTask(QStringLiteral("BrdToDra"));
        QVERIFY(w.waitForBatchRuns(20000));
        // Gives the event loop time after the run has ended, so that a late or second signal would
        // be counted below.
        QTest::qWait(50);
        QCOMPARE(dirs.count(), folderAnnounced ? 1 : 0);
        QCOMPARE(logs.count(), 0); // no banner: no summary, and nothing empty either
        if (message.isEmpty()) {
            QCOMPARE(status.count(), 0);
        } else {
            // A failed run ends the converter run as a converter's failure does.
            QCOMPARE(status.count(), 1);
            const QString line = status.at(0).at(0).toString();
            QVERIFY2(line.startsWith(QStringLiteral("Status#Failed#")) && line.contains(message),
                     qPrintable(line));
            QCOMPARE(w.getMessage(), line);
            QCOMPARE(g_PCBFilePath, board); // a failed run leaves the board path alone
        }
    }

    // The converter run a board run belongs to ends (its dialog closes, or a new converter
    // starts): the board run is stopped and nothing of it reaches a later run.
    void aBoardRunOfAnEndedRunFeedsNothing()
    {
        QTemporaryDir dir;
        const QString board = makeBoard(dir, QStringLiteral("slow.brd"), {QStringLiteral("SLEEP 2")});
        g_PCBFilePath = board;
        PadstackWrapper w;
        QSignalSpy dirs(&w, &PadstackWrapper::sigSendDraDirPath);
        QSignalSpy logs(&w, &PadstackWrapper::sigSendLogMsg);
        QSignalSpy status(&w, &PadstackWrapper::sigSendMsg);
        w.runTimeConsumingTask(QStringLiteral("BrdToDra"));
        // Lets the run get under way, well inside its 2 second sleep, so that KillMG meets a
        // running process.
        QTest::qWait(300);
        w.KillMG();
        QVERIFY(w.waitForBatchRuns(20000));
        // Longer than the script's sleep: a script that survived the stop would have finished by
        // now, and its signals would show in the counts.
        QTest::qWait(2500);
        QCOMPARE(dirs.count() + logs.count() + status.count(), 0);
        QCOMPARE(g_PCBFilePath, board);
    }

    void failedHtmlRunReportsItsExit()
    {
        QTemporaryDir dir;
        // Stands in for a finished board run: the HTML run takes its folder from this path.
        g_PCBFilePath = dir.filePath(QStringLiteral("fpextract.log"));
        PadstackWrapper w;
        QSignalSpy status(&w, &PadstackWrapper::sigSendMsg);
        QSignalSpy html(&w, &PadstackWrapper::sigSendAllgroHtmlCreated);
        w.storeAllegroDraList(QStringLiteral("#StartDraSend"));
        w.storeAllegroDraList(QStringLiteral("MISSING.dra"));
        w.storeAllegroDraList(QStringLiteral("#EndDraSend"));
        QTRY_COMPARE_WITH_TIMEOUT(status.count(), 1, 20000);
        QCOMPARE(status.at(0).at(0).toString(),
                 QStringLiteral("Status#Failed#Allegro HTML run did not complete (exit code 4)."));
        QCOMPARE(html.count(), 0);
    }

    void noBoardNoRun()
    {
        PadstackWrapper w;
        QSignalSpy logs(&w, &PadstackWrapper::sigSendLogMsg);
        w.runTimeConsumingTask(QStringLiteral("BrdToDra"));
        // The end marker starts nothing either while no board path is set, even without a start
        // marker before it.
        w.storeAllegroDraList(QStringLiteral("#EndDraSend"));
        // A zero timeout leaves no time to wait, so true means that no run is under way.
        QVERIFY(w.waitForBatchRuns(0));
        QTest::qWait(20);
        QCOMPARE(logs.count(), 0);
    }

    void closingMidRunStopsTheRun()
    {
        QTemporaryDir dir;
        const QString board = makeBoard(dir, QStringLiteral("slow.brd"), {QStringLiteral("SLEEP 20")});
        g_PCBFilePath = board;
        QElapsedTimer clock;
        {
            auto *w = new PadstackWrapper;
            w->runTimeConsumingTask(QStringLiteral("BrdToDra"));
            QTest::qWait(300);
            clock.start();
            delete w; // waits for its run, which it stops first
        }
        // The script sleeps for 20 seconds, so a destructor that only waited for it would go past
        // this 10 second limit.
        QVERIFY2(clock.elapsed() < 10000, "the run was not stopped");
        QTest::qWait(50); // nothing is delivered to the destroyed wrapper
        QCOMPARE(g_PCBFilePath, board);
    }
};

// Supplies main() with an application object, whose event loop the signals and timed waits need.
// The .moc file is included because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestAllegroRuns)
#include "tst_allegroruns.moc"
