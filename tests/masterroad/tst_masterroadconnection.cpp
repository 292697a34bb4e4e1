#include "localdb/zemralocaldb.h"
#include "masterdb/zemramasterdb.h"
#include "masterseed.h"
#include "mastertestdb.h"
#include "privatemasterserver.h"
#include "projectbuilder.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QtTest>

#include <functional>
#include <memory>

using TestSupport::TempAppDir;

namespace {

// The rows a download's receiving slots report stored, by table, and an action taken when
// the Nth line holding a text goes by (the master server killed at that very step).
struct DownloadWatch
{
    static DownloadWatch *active;
    QMap<QString, int> stored;
    QString text;
    int occurrence = 0;
    int seen = 0;
    std::function<void()> action;
    QtMessageHandler previous = nullptr;

    DownloadWatch() { previous = qInstallMessageHandler(&DownloadWatch::handler), active = this; }
    ~DownloadWatch()
    {
        qInstallMessageHandler(previous);
        active = nullptr;
    }

    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        DownloadWatch *w = active;
        static const char *const tables[] = {"14_fp_master", "05_padstack_master", "01_pad_master",
                                             "06_padstack_detail", "15_fp_detail"};
        for (const char *table : tables) {
            if (message.contains(QLatin1String(table) + QLatin1String(" localDB Inserted!")))
                ++w->stored[QLatin1String(table)];
        }
        if (w->action && message.contains(w->text) && ++w->seen == w->occurrence)
            w->action();
        // The download's trace is long: only warnings and worse reach the test output.
        if (type != QtDebugMsg && type != QtInfoMsg && w->previous)
            w->previous(type, context, message);
    }
};
DownloadWatch *DownloadWatch::active = nullptr;

} // namespace

// The turns of the default connection between the project file and the master during a
// download, on a private master server of the test's own that is restarted and killed: the
// physical connections stay few whatever the rows, a session the server drops is opened again
// once, a server restarted between two calls is connected to again once, and a server killed
// in the middle of a call ends it with its failure code while the project file keeps exactly
// what the call stored. (The test's own connection to the server does not outlive the restart:
// the tests that use it come first.)
class TestMasterRoadConnection : public QObject
{
    Q_OBJECT

    TestSupport::PrivateMasterServer m_server;
    std::unique_ptr<TestSupport::MasterTestDb> m_master;
    std::unique_ptr<TempAppDir> m_app;

    // An approved footprint of `pins` pins on `padstacks` padstacks, each with two pads of its own.
    void seedFootprint(const QString &name, int pins, int padstacks)
    {
        MasterSeed s(m_master.get());
        const int fp = s.footprint(name, 1, 2, 1, pins);
        QVERIFY(fp > 0);
        QList<int> stacks;
        for (int i = 0; i < padstacks; ++i) {
            const QString stack = QStringLiteral("%1_S%2").arg(name).arg(i);
            const int pds = s.padstack(stack, 1);
            const int top = s.pad(stack + QStringLiteral("_top"), 0.5 + i * 0.1);
            const int bottom = s.pad(stack + QStringLiteral("_bottom"), 0.6 + i * 0.1);
            QVERIFY(pds > 0 && top > 0 && bottom > 0);
            QVERIFY(s.layer(pds, 1, 1, top) && s.layer(pds, 2, 1, bottom));
            stacks << pds;
        }
        for (int p = 0; p < pins; ++p)
            QVERIFY(s.pin(fp, stacks.at(p % padstacks), QString::number(p + 1), p * 1.27));
    }

    // A new, empty project file that the next calls write into.
    QString newProject(const QString &name)
    {
        const QString path = m_app->newProjectFile(name + QStringLiteral(".zem"));
        g_localDBFilePath = path;
        return path;
    }

    // Ends the program's sessions on the test's database from the test's own connection, as the
    // server's idle timeout or an administrator does; the number ended.
    int killProgramSessions()
    {
        const QVariant own = m_master->scalar(QStringLiteral("SELECT CONNECTION_ID()"));
        const QString others =
            QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE DB = ? AND ID <> ?");
        int killed = 0;
        for (const QVariantList &id : m_master->rows(others, {m_master->databaseName(), own})) {
            if (m_master->exec(QStringLiteral("KILL CONNECTION %1").arg(id.value(0).toLongLong())))
                ++killed;
        }
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 5000 && !m_master->rows(others, {m_master->databaseName(), own}).isEmpty())
            QThread::msleep(5);
        return killed;
    }
    int layerRowsOf(int pdsRegId)
    {
        return m_master
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM `06_padstack_detail` WHERE pds_reg_id = ?"),
                     {pdsRegId})
            .toInt();
    }
    // Whether the program's master session has a transaction open, and the layer rows of a
    // padstack as that session sees them (its own uncommitted rows included), read in a call.
    static QVariantList sessionView(int pdsRegId)
    {
        DefaultConnection::CallScope call;
        if (!ZemraMasterDB().connectMDB())
            return {};
        QSqlQuery q(DefaultConnection::handle());
        if (!q.exec(
                QStringLiteral("SELECT @@in_transaction, (SELECT COUNT(*) FROM `06_padstack_detail` WHERE "
                               "pds_reg_id = %1)")
                    .arg(pdsRegId)) ||
            !q.next())
            return {};
        return {q.value(0).toInt(), q.value(1).toInt()};
    }

    static QMap<QString, int> projectRows(const QString &path)
    {
        QMap<QString, int> rows;
        ProjectBuilder p = ProjectBuilder::open(path);
        for (const char *table :
             {"14_fp_master", "05_padstack_master", "01_pad_master", "06_padstack_detail", "15_fp_detail"}) {
            const int n = p.count(QLatin1String(table));
            if (n > 0)
                rows.insert(QLatin1String(table), n);
        }
        return rows;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.isValid());
        QVERIFY(m_server.run(QStringLiteral("start")));
        qputenv("ZEMRA_MASTER_CONNECTION_FILE", m_server.connectionFile().toLocal8Bit());
        m_master = std::make_unique<TestSupport::MasterTestDb>();
        QVERIFY2(m_master->isValid(), qPrintable(m_master->errorString()));
        seedFootprint(QStringLiteral("SMALL"), 2, 1);
        seedFootprint(QStringLiteral("BIG"), 60, 6);
        seedFootprint(QStringLiteral("BEFORE"), 4, 2);
        seedFootprint(QStringLiteral("AFTER"), 6, 3);
        seedFootprint(QStringLiteral("CUT"), 8, 4);
    }
    void cleanupTestCase()
    {
        TestSupport::resetGlobals();
        m_app.reset();
        m_master.reset();
        QVERIFY(m_server.run(QStringLiteral("stop")));
    }
    void init()
    {
        TestSupport::resetGlobals();
        m_app = std::make_unique<TempAppDir>();
        QVERIFY(m_master->applyToClient());
    }
    void cleanup()
    {
        TestSupport::resetGlobals();
        m_app.reset();
    }

    // Each download of a footprint into a new project file makes the same few physical
    // connections, however many rows it stores and turns it takes; a further download into the
    // same file makes none.
    void physicalConnectionsStayFewWhateverTheRows()
    {
        QList<quint64> made;
        const QStringList names{QStringLiteral("SMALL"), QStringLiteral("BIG")};
        for (const QString &name : names) {
            const QString project = newProject(name);
            ZemraLocalDB db;
            const quint64 turns = DefaultConnection::generation();
            const quint64 physical = DefaultConnection::physicalConnections();
            QCOMPARE(MasterSeed::download(db, true, name, 1), 1);
            made << DefaultConnection::physicalConnections() - physical;
            QVERIFY(DefaultConnection::generation() - turns >= 6);
            QCOMPARE(projectRows(project).value(QStringLiteral("15_fp_detail")),
                     name == names.first() ? 2 : 60);
        }
        QCOMPARE(made.first(), made.last());
        QVERIFY2(made.first() <= 2, qPrintable(QString::number(made.first())));

        ZemraLocalDB db;
        const quint64 physical = DefaultConnection::physicalConnections();
        QCOMPARE(MasterSeed::download(db, true, QStringLiteral("SMALL"), 1), 1);
        QCOMPARE(DefaultConnection::physicalConnections(), physical);
    }

    // The server drops the program's master session in the middle of a call (as its idle timeout
    // or an administrator does): the connection is opened again at the next statement, which is
    // run again when it reads and is the call's failure when it writes.
    void sessionDroppedDuringACall_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<int>("result");
        QTest::newRow("before the padstacks' rows are read") << "fetch_Padstack_Master_List_MDB: " << 1 << 1;
        QTest::newRow("before the pins are read") << "fetch_Fp_Detail_MDB: " << 1 << 0;
        QTest::newRow("before a padstack is sent") << "sigSend_Padstack_Master_Data: " << 2 << 0;
    }
    void sessionDroppedDuringACall()
    {
        QFETCH(QString, before);
        QFETCH(int, occurrence);
        QFETCH(int, result);
        const QString project = newProject(QStringLiteral("dropped"));
        ZemraLocalDB db;
        TestSupport::MasterTestDb *master = m_master.get();
        int dropped = 0;
        const quint64 physical = DefaultConnection::physicalConnections();
        {
            DownloadWatch watch;
            watch.text = before;
            watch.occurrence = occurrence;
            watch.action = [master, &dropped] {
                const QVariant own = master->scalar(QStringLiteral("SELECT CONNECTION_ID()"));
                const QString others =
                    QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE DB = ? AND ID <> ?");
                for (const QVariantList &id : master->rows(others, {master->databaseName(), own})) {
                    if (master->exec(QStringLiteral("KILL CONNECTION %1").arg(id.value(0).toLongLong())))
                        ++dropped;
                }
                QElapsedTimer t;
                t.start();
                while (t.elapsed() < 5000 && !master->rows(others, {master->databaseName(), own}).isEmpty())
                    QThread::msleep(5);
            };
            QCOMPARE(MasterSeed::download(db, true, QStringLiteral("AFTER"), 1), result);
            QVERIFY(watch.seen >= occurrence);
        }
        QCOMPARE(dropped, 1);
        // The new project file, and the master once more.
        QCOMPARE(DefaultConnection::physicalConnections() - physical, quint64(2));
        if (result == 1)
            QCOMPARE(projectRows(project).value(QStringLiteral("15_fp_detail")), 6);

        // The reopened connection serves the next call.
        const quint64 reopened = DefaultConnection::physicalConnections();
        QCOMPARE(MasterSeed::download(db, true, QStringLiteral("SMALL"), 1), 1);
        QCOMPARE(DefaultConnection::physicalConnections(), reopened);
    }

    // A master transaction that a code path leaves open is rolled back at the end of the call,
    // with a warning: nothing of it stays in the master, and no transaction holds locks between
    // calls. None is begun outside a call.
    void transactionLeftOpenIsRolledBackAtTheEndOfTheCall()
    {
        QString error;
        QVERIFY(!DefaultConnection::beginMasterTransaction(&error));
        QVERIFY(!DefaultConnection::inMasterTransaction());
        ZemraMasterDB client;
        TestSupport::LogCapture log;
        {
            DefaultConnection::CallScope call;
            QVERIFY(client.connectMDB());
            QVERIFY2(DefaultConnection::beginMasterTransaction(&error), qPrintable(error));
            QCOMPARE(client.add_Padstack_Detail_MDB(901, 1, 1, 1), 1);
            QVERIFY(DefaultConnection::inMasterTransaction());
            QCOMPARE(sessionView(901), (QVariantList{1, 1}));
        }
        QVERIFY(log.contains(QStringLiteral(
            "A master transaction was still open at the end of the call; it is rolled back.")));
        QVERIFY(!DefaultConnection::inMasterTransaction());
        QCOMPARE(sessionView(901), (QVariantList{0, 0}));
        QCOMPARE(layerRowsOf(901), 0);

        // The connection serves the next call's transaction as usual.
        const quint64 physical = DefaultConnection::physicalConnections();
        {
            DefaultConnection::CallScope call;
            QVERIFY(client.connectMDB());
            QVERIFY2(DefaultConnection::beginMasterTransaction(&error), qPrintable(error));
            QCOMPARE(client.add_Padstack_Detail_MDB(901, 2, 1, 1), 1);
            QVERIFY2(DefaultConnection::commitMasterTransaction(&error), qPrintable(error));
        }
        QCOMPARE(layerRowsOf(901), 1);
        QCOMPARE(DefaultConnection::physicalConnections(), physical);
    }

    // The server drops the program's session while a master transaction is open: the transaction
    // and its rows went with it, so the session is not opened again inside it (a new one would
    // run the remaining statements outside it) and no statement is run again; the commit fails.
    // The next call connects again, once.
    void sessionLostInsideATransactionIsNotReopened()
    {
        ZemraMasterDB client;
        QVERIFY(client.connectMDB());
        const quint64 physical = DefaultConnection::physicalConnections();
        {
            DefaultConnection::CallScope call;
            QVERIFY(client.connectMDB());
            QString error;
            QVERIFY2(DefaultConnection::beginMasterTransaction(&error), qPrintable(error));
            QCOMPARE(client.add_Padstack_Detail_MDB(902, 1, 1, 1), 1);
            QCOMPARE(killProgramSessions(), 1);
            // Not even a read is run again: it would run outside the transaction.
            QCOMPARE(client.fp_exists(QStringLiteral("SMALL")), -1);
            QCOMPARE(client.add_Padstack_Detail_MDB(902, 2, 1, 1), -2);
            QVERIFY(!client.connectMDB());
            QCOMPARE(client.add_Padstack_Detail_MDB(902, 3, 1, 1), -2);
            QCOMPARE(DefaultConnection::physicalConnections(), physical);
            QVERIFY(DefaultConnection::inMasterTransaction());
            QVERIFY(!DefaultConnection::commitMasterTransaction(&error));
            QVERIFY(!DefaultConnection::inMasterTransaction());
        }
        QCOMPARE(layerRowsOf(902), 0);

        QCOMPARE(client.add_Padstack_Detail_MDB(902, 4, 1, 1), 1);
        QCOMPARE(DefaultConnection::physicalConnections() - physical, quint64(1));
        QCOMPARE(m_master->rows(QStringLiteral(
                     "SELECT zempds_layer_id FROM `06_padstack_detail` WHERE pds_reg_id = 902")),
                 (QList<QVariantList>{{4}}));
    }

    void masterRestartedBetweenCallsIsConnectedToOnce()
    {
        const QString project = newProject(QStringLiteral("restart"));
        ZemraLocalDB db;
        QCOMPARE(MasterSeed::download(db, true, QStringLiteral("BEFORE"), 1), 1);
        QVERIFY(m_server.run(QStringLiteral("restart")));

        TestSupport::LogCapture log;
        const quint64 physical = DefaultConnection::physicalConnections();
        QCOMPARE(MasterSeed::download(db, true, QStringLiteral("AFTER"), 1), 1);
        QCOMPARE(DefaultConnection::physicalConnections() - physical, quint64(1));
        QVERIFY(log.contains(QStringLiteral("The master connection was dropped; connecting again.")));

        // Both footprints whole: 2 headers, 5 padstacks with 10 pads and 10 layer rows, 10 pins.
        const QMap<QString, int> expected{{QStringLiteral("14_fp_master"), 2},
                                          {QStringLiteral("05_padstack_master"), 5},
                                          {QStringLiteral("01_pad_master"), 10},
                                          {QStringLiteral("06_padstack_detail"), 10},
                                          {QStringLiteral("15_fp_detail"), 10}};
        QCOMPARE(projectRows(project), expected);
    }

    // Killed after the second padstack header is stored. The footprint's padstacks and pads were
    // read before the first was sent, so they all reach the project; their ids can no longer be
    // noted in the master before the pins are read, so the call fails there, and what it stored
    // until then is committed, nothing more.
    void masterKilledDuringACallEndsItKeepingWhatItStored()
    {
        const QString project = newProject(QStringLiteral("cut"));
        ZemraLocalDB db;
        const qint64 pid = m_server.pid();
        QVERIFY(pid > 0);
        int result = -100;
        QMap<QString, int> stored;
        {
            DownloadWatch watch;
            watch.text = QStringLiteral("05_padstack_master localDB Inserted!");
            watch.occurrence = 2;
            int committedBeforeTheKill = -1;
            watch.action = [pid, &project, &committedBeforeTheKill] {
                // Several turns to the master into the call, nothing of it is committed yet.
                committedBeforeTheKill = projectRows(project).size();
                TestSupport::killAndWaitUntilGone(pid);
            };
            result = MasterSeed::download(db, true, QStringLiteral("CUT"), 1);
            QCOMPARE(watch.seen, 4);
            QCOMPARE(committedBeforeTheKill, 0);
            stored = watch.stored;
        }
        QCOMPARE(result, 0);
        QVERIFY(!DefaultConnection::isOpenOnMySql());

        // The four padstacks whole and no pin, committed, and no lock left behind.
        const QMap<QString, int> expected{{QStringLiteral("14_fp_master"), 1},
                                          {QStringLiteral("05_padstack_master"), 4},
                                          {QStringLiteral("01_pad_master"), 8},
                                          {QStringLiteral("06_padstack_detail"), 8}};
        QCOMPARE(stored, expected);
        QCOMPARE(projectRows(project), expected);
        ProjectBuilder other = ProjectBuilder::open(project);
        other.addFootprint(QStringLiteral("converter"));
        QCOMPARE(other.count(QStringLiteral("14_fp_master")), 2);

        // The server back, the next call connects again and succeeds.
        QVERIFY(m_server.run(QStringLiteral("restart")));
        QCOMPARE(MasterSeed::download(db, true, QStringLiteral("SMALL"), 1), 1);
    }
};

QTEST_GUILESS_MAIN(TestMasterRoadConnection)
#include "tst_masterroadconnection.moc"
