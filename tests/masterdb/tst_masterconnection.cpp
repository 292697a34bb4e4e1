/*
 * Runs the master client against real MySQL servers and checks what each call returns, what it
 * logs, and which database the default connection holds afterwards. There is one default
 * connection for both sides: connecting to the master takes it from an open project file, and
 * opening a project file takes it back, so the tests look at the shared handle as well as at the
 * client objects. One test database serves the whole class, and its parameters are applied again
 * before each test because the tests overwrite them. The last tests send values through the
 * connection and compare what comes back.
 */
#include "masterdb/zemramasterdb.h"
#include "mastertestdb.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// Reaching the master: stored parameters, refused and lost connections, and the turns the
// master and the project file take on the one default connection.
class TestMasterConnection : public QObject
{
    Q_OBJECT

    TestSupport::MasterTestDb *m_master = nullptr;

    // Stricter than "the master is closed": the handle must not be open at all, so this is also
    // false while a project file holds the connection.
    static bool noOpenMaster()
    {
        return !DefaultConnection::isOpenOnMySql() && !DefaultConnection::handle().isOpen();
    }

private slots:
    void initTestCase()
    {
        // Assigned before the check below, so cleanupTestCase can delete the object even when the
        // database could not be set up.
        m_master = new TestSupport::MasterTestDb;
        QVERIFY2(m_master->isValid(), qPrintable(m_master->errorString()));
    }
    void cleanupTestCase() { delete m_master; }
    // QtTest calls this before each test and each data row. Tests that call connectMDB without
    // setting parameters of their own depend on it.
    void init() { QVERIFY(m_master->applyToClient()); }
    void cleanup() { TestSupport::resetGlobals(); }

    // In all four rows setConnectionStrings must not try to connect. connectTries tells what the
    // later connectMDB does with the same values: an empty host or port 0 fails without the
    // failure line in the log, while an empty user or password gets as far as a logged failed
    // attempt.
    void incompleteParametersAreStoredWithoutAnAttempt_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("connectTries");
        QTest::newRow("empty host") << "" << 3306 << "zemra"
                                    << "pw" << false;
        QTest::newRow("port 0") << "127.0.0.1" << 0 << "zemra"
                                << "pw" << false;
        QTest::newRow("empty user") << "127.0.0.1" << 3306 << ""
                                    << "pw" << true;
        QTest::newRow("empty password") << "127.0.0.1" << 3306 << "zemra"
                                        << "" << true;
    }
    void incompleteParametersAreStoredWithoutAnAttempt()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, connectTries);
        ZemraMasterDB client;
        {
            // This capture has its own block, so that the lines of the later connect are checked
            // separately from those of setConnectionStrings.
            TestSupport::LogCapture log;
            QCOMPARE(client.setConnectionStrings(host, port, user, password), 0);
            QVERIFY(!log.contains(QStringLiteral("connectMasterDB")));
        }
        // They are stored all the same: the next connect uses them (and fails).
        TestSupport::LogCapture log;
        QVERIFY(!client.connectMDB());
        QCOMPARE(log.contains(QStringLiteral("connectMasterDB Failed!")), connectTries);
        QVERIFY(noOpenMaster());
    }

    // A 0 or an empty text means "use the right value of the test database", so each row spoils
    // one parameter. "wrong port" gives port 1 with the right password and database.
    void refusedConnectionsGiveZeroAndLeaveNothingOpen_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("database");
        QTest::newRow("wrong port") << 1 << QString() << QString();
        QTest::newRow("wrong password") << 0 << "not-the-password" << QString();
        QTest::newRow("password differs in case") << 0 << "ZEMRA-MASTER" << QString();
        QTest::newRow("unknown database") << 0 << QString() << "no_such_master";
    }
    void refusedConnectionsGiveZeroAndLeaveNothingOpen()
    {
        QFETCH(int, port);
        QFETCH(QString, password);
        QFETCH(QString, database);
        TestSupport::TempAppDir app;
        const QString project = app.newProjectFile(QStringLiteral("p.zem"));
        // The project file is opened first, so the noOpenMaster check after the refused attempt
        // also shows that the attempt took the connection away from the file.
        QVERIFY(DefaultConnection::openSqlite(project));

        // The name has to be set before setConnectionStrings, because that call already tries to
        // connect.
        if (!database.isEmpty())
            ZemraMasterDB::setMasterDatabaseName(database);
        ZemraMasterDB client;
        TestSupport::LogCapture log;
        QCOMPARE(client.setConnectionStrings(m_master->host(), port ? port : m_master->port(),
                                             m_master->userName(),
                                             password.isEmpty() ? m_master->password() : password),
                 0);
        // The result 0 is the same as for incomplete parameters; only this log line shows that a
        // connection was really tried.
        QVERIFY(log.contains(QStringLiteral("connectMasterDB Failed!")));
        QVERIFY(noOpenMaster());
        // Each call has its own sign for an unreachable master: -1 for the login and the existence
        // check, an empty text for the name, and -2 for adding a detail row.
        QCOMPARE(client.verify_Login(QStringLiteral("librarian"), QStringLiteral("Lib@2023")), -1);
        QCOMPARE(client.fp_exists(QStringLiteral("x")), -1);
        QCOMPARE(client.getFpName(1), QString());
        QCOMPARE(client.add_Fp_detail_MDB(1, 1, 1, 0, 0, QStringLiteral("1"), 0, 1), -2);
        QVERIFY(noOpenMaster());
        if (!password.isEmpty())
            QVERIFY(!log.contains(password));

        // The project side takes the connection back as usual.
        QVERIFY(DefaultConnection::openSqlite(project));
        // Reading a project table through the default handle proves that the handle now reaches
        // the file.
        QSqlQuery q(DefaultConnection::handle());
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM `14_fp_master`")));
    }

    // Starts a server of its own in a temporary directory, since stopping the one behind m_master
    // would break the other tests.
    void lostServerGivesFailureCodes()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString script =
            qEnvironmentVariable("ZEMRA_SOURCE_DIR") + QStringLiteral("/tools/master-server.sh");
        QVERIFY2(QFile::exists(script), qPrintable(script));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Should this test die, the server goes with it.
        env.insert(QStringLiteral("ZEMRA_MASTER_WATCH_PID"),
                   QString::number(QCoreApplication::applicationPid()));
        // Runs the script with one action and waits up to two minutes. The result is false when
        // bash cannot start, the time runs out, the script crashes or its exit code is not 0.
        auto server = [&](const QString &action) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.start(QStringLiteral("bash"), {script, action, dir.path()});
            return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        };
        QVERIFY(server(QStringLiteral("start")));
        QFile envFile(dir.filePath(QStringLiteral("connection.env")));
        QVERIFY(envFile.open(QIODevice::ReadOnly));
        int port = 0;
        // The key with its equals sign is 18 characters long, so "ZEMRA_MASTER_PORT=3307" leaves
        // "3307". A missing line or a text that is no number leaves 0, which the check below
        // refuses.
        for (const QByteArray &line : envFile.readAll().split('\n')) {
            if (line.startsWith("ZEMRA_MASTER_PORT="))
                port = line.mid(18).toInt();
        }
        QVERIFY(port > 0);

        ZemraMasterDB::setMasterDatabaseName(QStringLiteral("zemra_master"));
        ZemraMasterDB client;
        // The results are only kept here and checked after the stop: a failing QVERIFY returns
        // from the test at once and would skip stopping the server.
        const bool connected =
            client.setConnectionStrings(QStringLiteral("127.0.0.1"), port, QStringLiteral("zemra"),
                                        QStringLiteral("zemra-master")) == 1;
        const int login = client.verify_Login(QStringLiteral("librarian"), QStringLiteral("Lib@2023"));
        const bool stopped = server(QStringLiteral("stop"));
        QVERIFY(connected);
        QCOMPARE(login, 1);
        QVERIFY(stopped);

        // The connection still looks open, but the server is gone.
        TestSupport::LogCapture log;
        QCOMPARE(client.fp_exists(QStringLiteral("x")), -1);
        QCOMPARE(client.get_user_group(), QString());
        QCOMPARE(client.verify_Login(QStringLiteral("librarian"), QStringLiteral("Lib@2023")), -1);
        QVERIFY(log.contains(QStringLiteral("Failed to connect MDB: ")));
        QCOMPARE(g_userId, 1); // an unreachable master is no verdict on the login
        QVERIFY(noOpenMaster());
        // With the server gone a new attempt fails too, and closeMDB must cope with having nothing
        // to close.
        QVERIFY(!client.connectMDB());
        client.closeMDB();
    }

    void closeMDBClosesOnlyTheMaster()
    {
        ZemraMasterDB client;
        QVERIFY(client.connectMDB());
        QVERIFY(DefaultConnection::isOpenOnMySql());
        client.closeMDB();
        QVERIFY(noOpenMaster());
        // A second close with nothing open must change nothing.
        client.closeMDB();

        // The project file that holds the connection stays open.
        TestSupport::TempAppDir app;
        const QString project = app.newProjectFile(QStringLiteral("p.zem"));
        QVERIFY(DefaultConnection::openSqlite(project));
        TestSupport::LogCapture log;
        client.closeMDB();
        QVERIFY(DefaultConnection::isOpenOnSqlite(project));
        QVERIFY(!log.contains(QStringLiteral("MDB Disconnected!")));

        // One instance's connection serves every other, and any of them can close it.
        ZemraMasterDB other;
        // Connecting takes the connection from the project file again. The 0 from the other
        // instance means that the master was reached and has no such footprint; without a
        // connection it would be -1.
        QVERIFY(client.connectMDB());
        QCOMPARE(other.fp_exists(QStringLiteral("none")), 0);
        other.closeMDB();
        QVERIFY(noOpenMaster());
    }

    // Statements on the master carry their values in their text: every value comes back from
    // the server exactly as it was given, whatever characters a text holds, and a "?" inside a
    // quoted part of the statement is not a place for a value.
    void valuesInTheStatementTextArriveExactly_data()
    {
        // Some values show a specific loss. 9007199254740993 is 2^53 + 1 and would become
        // 9007199254740992 on a way through a double. The nul stands before a "z", which would
        // vanish if the text were cut there. The characters beyond three bytes are surrogate pairs
        // in a QString, and 1.7976931348623157e308 is the largest finite double.
        QTest::addColumn<QVariant>("value");
        QTest::newRow("quote and backslash") << QVariant(QStringLiteral("O'Brien \\ \\' \"q\" `b` -- x"));
        QTest::newRow("question mark and semicolon") << QVariant(QStringLiteral("a?b; DROP TABLE t; ?"));
        QTest::newRow("line breaks, tab, nul") << QVariant(QStringLiteral("l1\nl2\r\t") + QChar(0) + "z");
        QTest::newRow("non-ascii") << QVariant(QStringLiteral("Bauteil_ä_Ω_\u4e2d"));
        QTest::newRow("beyond three bytes") << QVariant(QString::fromUtf8("pad_😀_\U00020021"));
        QTest::newRow("empty text") << QVariant(QStringLiteral(""));
        QTest::newRow("null text") << QVariant(QString());
        QTest::newRow("int") << QVariant(-2147483647);
        QTest::newRow("long long") << QVariant(qlonglong(9007199254740993LL));
        QTest::newRow("bool") << QVariant(true);
        QTest::newRow("tenth") << QVariant(0.1);
        QTest::newRow("third") << QVariant(1.0 / 3.0);
        QTest::newRow("tiny") << QVariant(-4.9e-300);
        QTest::newRow("huge") << QVariant(1.7976931348623157e308);
        QTest::newRow("whole double") << QVariant(42.0);
    }
    void valuesInTheStatementTextArriveExactly()
    {
        QFETCH(QVariant, value);
        ZemraMasterDB client;
        QVERIFY(client.connectMDB());
        DefaultConnection::CallScope call;
        QSqlQuery query(DefaultConnection::handle());
        // Of the question marks here only the bare one takes the value; the others stand in single
        // quotes, double quotes or backticks. If one of those were counted, the single value would
        // no longer match the statement.
        QVERIFY2(
            DefaultConnection::exec(
                query, QStringLiteral("SELECT '?', ?, \"?\", `a?`.`x` FROM (SELECT 1 AS `x`) `a?`"), {value}),
            qPrintable(query.lastError().text()));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("?"));
        QCOMPARE(query.value(2).toString(), QStringLiteral("?"));
        const QVariant back = query.value(1);
        // Keeps empty and null text apart, which the comparison of the texts below would not do.
        QCOMPARE(back.isNull(), value.isNull());
        // QCOMPARE allows doubles a small relative difference, so the stricter check for them is
        // the comparison on the server further down. A bool comes back as a number, while its own
        // text would be "true".
        if (value.userType() == QMetaType::Double)
            QCOMPARE(back.toDouble(), value.toDouble());
        else if (value.userType() == QMetaType::Bool)
            QCOMPARE(back.toInt(), 1);
        else
            QCOMPARE(back.toString(), value.toString());

        // Stored and read back through a column of its own kind, from the program's connection.
        const bool text = value.userType() == QMetaType::QString;
        const QString column = text ? QStringLiteral("VARCHAR(255)") : QStringLiteral("DOUBLE");
        // Whole numbers and bools end here, as the only number column made below is a DOUBLE,
        // which cannot hold every long long.
        if (value.userType() == QMetaType::LongLong || value.userType() == QMetaType::Bool ||
            value.userType() == QMetaType::Int)
            return;
        // Temporary tables last as long as their connection, so a row that failed earlier may have
        // left one behind.
        QVERIFY(
            DefaultConnection::exec(query, QStringLiteral("DROP TEMPORARY TABLE IF EXISTS `t_values`"), {}));
        QVERIFY(DefaultConnection::exec(
            query, QStringLiteral("CREATE TEMPORARY TABLE `t_values` (`v` %1)").arg(column), {}));
        QVERIFY(DefaultConnection::exec(query, QStringLiteral("INSERT INTO `t_values`(`v`) VALUES (?)"),
                                        {value}));
        // The operator <=> also counts NULL as equal to NULL. With a plain = the "null text" row
        // would find 0 rows instead of 1.
        QVERIFY(DefaultConnection::exec(
            query, QStringLiteral("SELECT COUNT(*) FROM `t_values` WHERE `v` <=> ?"), {value}));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 1);
        QVERIFY(DefaultConnection::exec(query, QStringLiteral("DROP TEMPORARY TABLE `t_values`"), {}));
    }

    // A value without a text form in a statement takes the prepared way, and so does a count of
    // values that does not match the statement's.
    void otherValuesTakeThePreparedWay()
    {
        ZemraMasterDB client;
        QVERIFY(client.connectMDB());
        DefaultConnection::CallScope call;
        QSqlQuery query(DefaultConnection::handle());
        // Whole seconds, because a DATETIME column without a stated precision keeps no fractions
        // and the value read back has to be equal.
        const QDateTime when(QDate(2026, 12, 12), QTime(23, 59, 58));
        QVERIFY(DefaultConnection::exec(
            query, QStringLiteral("CREATE TEMPORARY TABLE `t_when` (`w` DATETIME)"), {}));
        QVERIFY2(
            DefaultConnection::exec(query, QStringLiteral("INSERT INTO `t_when`(`w`) VALUES (?)"), {when}),
            qPrintable(query.lastError().text()));
        QVERIFY(DefaultConnection::exec(query, QStringLiteral("SELECT `w` FROM `t_when`"), {}));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toDateTime(), when);
        QVERIFY(DefaultConnection::exec(query, QStringLiteral("DROP TEMPORARY TABLE `t_when`"), {}));
        // Two places and one value: the call must report failure instead of running the statement
        // with a gap.
        QVERIFY(!DefaultConnection::exec(query, QStringLiteral("SELECT ?, ?"), {1}));
    }
};

QTEST_GUILESS_MAIN(TestMasterConnection)
#include "tst_masterconnection.moc"
