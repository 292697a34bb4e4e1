#include "projectbuilder.h"
#include "shell/defaultconnection.h"
#include "testsupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QtTest>

using namespace DefaultConnection;

// Writes through the default connection, as the database layer does.
static bool write(const QString &name)
{
    QSqlQuery q(handle());
    q.prepare(QStringLiteral("INSERT INTO `14_fp_master` (fp_name) VALUES (?)"));
    q.addBindValue(name);
    return q.exec();
}

static bool hasTempMarker()
{
    QSqlQuery q(handle());
    return q.exec(QStringLiteral("SELECT * FROM temp.marker"));
}

class TestDefaultConnection : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { TestSupport::resetGlobals(); }

    void reopeningTheSameFileKeepsTheConnection()
    {
        TestSupport::TempAppDir app;
        const QString path = app.newProjectFile(QStringLiteral("a.zem"));
        QVERIFY(openSqlite(path));
        QSqlQuery(handle()).exec(QStringLiteral("CREATE TEMP TABLE marker (x)"));
        QVERIFY(hasTempMarker());
        QVERIFY(openSqlite(path));
        QVERIFY(hasTempMarker()); // same connection: nothing was re-added

        // A file replaced under the same path is opened afresh.
        close();
        QVERIFY(openSqlite(path));
        QSqlQuery(handle()).exec(QStringLiteral("CREATE TEMP TABLE marker (x)"));
        QFile::remove(path);
        app.newProjectFile(QStringLiteral("a.zem"));
        QVERIFY(openSqlite(path));
        QVERIFY(!hasTempMarker());
    }

    void writesOfOneCallShareATransaction()
    {
        TestSupport::TempAppDir app;
        const QString path = app.newProjectFile(QStringLiteral("a.zem"));
        ProjectBuilder other = ProjectBuilder::open(path);
        {
            CallScope call;
            QVERIFY(openSqlite(path));
            QVERIFY(write(QStringLiteral("one")));
            QVERIFY(write(QStringLiteral("two")));
            {
                CallScope nested; // a slot called by a slot: commits nothing yet
                QVERIFY(openSqlite(path));
                QVERIFY(write(QStringLiteral("three")));
            }
            QCOMPARE(other.count(QStringLiteral("14_fp_master")), 0);
        }
        // Committed when the call ended, and no lock is held: another writer gets in at once.
        QCOMPARE(other.count(QStringLiteral("14_fp_master")), 3);
        other.addFootprint(QStringLiteral("converter"));
        QVERIFY(openSqlite(path));
        QSqlQuery q(handle());
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM `14_fp_master`")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 4);
    }

    // A statement is prepared once for the calls that follow, yet holds nothing of the file
    // between them: a read left half-way is ended with the call, another writer gets in (also
    // one that changes the schema), and the next call reads its rows through the same statement.
    void statementsOutlastTheCallWithoutHoldingTheFile()
    {
        TestSupport::TempAppDir app;
        const QString path = app.newProjectFile(QStringLiteral("a.zem"));
        ProjectBuilder other = ProjectBuilder::open(path);
        other.addFootprint(QStringLiteral("a"));
        other.addFootprint(QStringLiteral("b"));
        const QString sql = QStringLiteral("SELECT fp_name FROM `14_fp_master` ORDER BY fp_name");
        const QSqlResult *prepared = nullptr;
        {
            CallScope call;
            QVERIFY(openSqlite(path));
            QSqlQuery q;
            QVERIFY(prepare(q, sql));
            QVERIFY(q.exec());
            QVERIFY(q.next()); // one row of two read
            prepared = q.result();
        }
        other.exec(QStringLiteral("ALTER TABLE `14_fp_master` ADD COLUMN extra TEXT"));
        other.addFootprint(QStringLiteral("c"));
        QCOMPARE(other.count(QStringLiteral("14_fp_master")), 3);
        {
            CallScope call;
            QVERIFY(openSqlite(path));
            QSqlQuery q;
            QVERIFY(prepare(q, sql));
            QCOMPARE(q.result(), prepared);
            QVERIFY(q.exec());
            QStringList names;
            while (q.next())
                names << q.value(0).toString();
            QCOMPARE(names, QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
            QVERIFY(write(QStringLiteral("d")));
        }
        QCOMPARE(other.count(QStringLiteral("14_fp_master")), 4);
        // Closing the file lets go of them: nothing keeps it from being removed and made anew.
        close();
        QVERIFY(QFile::remove(path));
        app.newProjectFile(QStringLiteral("a.zem"));
        {
            CallScope call;
            QVERIFY(openSqlite(path));
            QSqlQuery q;
            QVERIFY(prepare(q, sql));
            QVERIFY(q.exec());
            QVERIFY(!q.next());
        }
    }

    void switchingFilesCommitsAndAFailureKeepsEarlierWrites()
    {
        TestSupport::TempAppDir app;
        const QString a = app.newProjectFile(QStringLiteral("a.zem"));
        const QString b = app.newProjectFile(QStringLiteral("b.zem"));
        ProjectBuilder readerA = ProjectBuilder::open(a);
        {
            CallScope call;
            QVERIFY(openSqlite(a));
            QVERIFY(write(QStringLiteral("kept")));
            QVERIFY(openSqlite(b, Mode::ReadOnly));
            QCOMPARE(readerA.count(QStringLiteral("14_fp_master")), 1); // switch committed
            QVERIFY(!write(QStringLiteral("refused")));                 // read-only source
            QVERIFY(openSqlite(a));
            QVERIFY(write(QStringLiteral("second")));
            QSqlQuery bad(handle());
            QVERIFY(!bad.exec(QStringLiteral("INSERT INTO no_such_table VALUES (1)")));
        }
        QCOMPARE(readerA.count(QStringLiteral("14_fp_master")), 2);
        QCOMPARE(ProjectBuilder::open(b).count(QStringLiteral("14_fp_master")), 0);
    }

    void outsideACallEachWriteStandsAlone()
    {
        TestSupport::TempAppDir app;
        const QString path = app.newProjectFile(QStringLiteral("a.zem"));
        ProjectBuilder other = ProjectBuilder::open(path);
        QVERIFY(openSqlite(path));
        QVERIFY(write(QStringLiteral("x")));
        QCOMPARE(other.count(QStringLiteral("14_fp_master")), 1);
    }

    // A reader in another process holds the file while a call ends: the commit cannot get in,
    // and the writes must wait for the next commit point instead of being thrown away.
    void aBlockedCommitKeepsTheWritesPending()
    {
        TestSupport::TempAppDir app;
        const QString path = app.newProjectFile(QStringLiteral("a.zem"));
        ProjectBuilder other = ProjectBuilder::open(path);
        other.addFootprint(QStringLiteral("a"));
        other.addFootprint(QStringLiteral("b"));
        {
            TestSupport::LogCapture log;
            other.begin();
            QSqlQuery reading = other.exec(QStringLiteral("SELECT fp_name FROM `14_fp_master`"));
            QVERIFY(reading.next()); // holds a shared lock until the transaction ends
            {
                CallScope call;
                QVERIFY(openSqlite(path));
                QVERIFY(write(QStringLiteral("pending")));
            }
            QVERIFY(log.contains(QStringLiteral("writes stay pending")));
            reading.finish();
            other.commit();
        }
        // Once the reader is gone the event loop commits on its own.
        QTest::qWait(1000);
        QCOMPARE(other.count(QStringLiteral("14_fp_master")), 3);
    }

    // The same reader holds the file when a call switches to another file: the switch fails
    // and the connection stays where it is, so the call's writes are neither lost nor sent to
    // the other file; they are committed once the reader is gone.
    void aBlockedSwitchFailsAndKeepsTheWrites()
    {
        TestSupport::TempAppDir app;
        const QString path = app.newProjectFile(QStringLiteral("a.zem"));
        const QString b = app.newProjectFile(QStringLiteral("b.zem"));
        ProjectBuilder other = ProjectBuilder::open(path);
        other.addFootprint(QStringLiteral("a"));
        other.addFootprint(QStringLiteral("b"));
        {
            CallScope call;
            QVERIFY(openSqlite(path));
            QVERIFY(write(QStringLiteral("pending")));
            other.begin();
            QSqlQuery reading = other.exec(QStringLiteral("SELECT fp_name FROM `14_fp_master`"));
            QVERIFY(reading.next());
            QString error;
            QVERIFY(!openSqlite(b, Mode::ReadWrite, &error));
            QVERIFY2(error.contains(QStringLiteral("could not be committed")), qPrintable(error));
            QVERIFY(isOpenOnSqlite(path));
            reading.finish();
            other.commit();
        }
        QCOMPARE(other.count(QStringLiteral("14_fp_master")), 3);
        QCOMPARE(ProjectBuilder::open(b).count(QStringLiteral("14_fp_master")), 0);
    }

    void missingFileIsNeverCreated()
    {
        TestSupport::TempAppDir app;
        QString error;
        const QString path = app.filePath(QStringLiteral("nothing.zem"));
        QVERIFY(!openSqlite(path, Mode::ReadWrite, &error));
        QVERIFY(error.contains(path));
        QVERIFY(!QFile::exists(path));
        QVERIFY(!openSqlite(QString(), Mode::ReadWrite, &error));
    }

    void generationChangesOnlyWithTheConnection()
    {
        TestSupport::TempAppDir app;
        const QString a = app.newProjectFile(QStringLiteral("a.zem"));
        const QString b = app.newProjectFile(QStringLiteral("b.zem"));
        QVERIFY(openSqlite(a));
        const quint64 first = generation();
        QVERIFY(openSqlite(a));
        QCOMPARE(generation(), first);
        QVERIFY(openSqlite(b, Mode::ReadOnly));
        QVERIFY(generation() > first);
        const quint64 second = generation();
        QVERIFY(openSqlite(a));
        QVERIFY(generation() > second);
    }

    void unreachableMasterFailsQuickly()
    {
        MySqlParams p;
        p.host = QStringLiteral("127.0.0.1");
        p.port = 1; // nothing listens there
        p.databaseName = QStringLiteral("zemra_master");
        p.userName = QStringLiteral("nobody");
        p.password = QStringLiteral("x");
        QString error;
        QVERIFY(!openMySql(p, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!isOpenOnMySql());
        QVERIFY(!handle().isOpen());
        // A host that never answers must not freeze the window: the driver gives up after a
        // few seconds.
        const QRegularExpression timeout(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=(\\d+)"));
        const QRegularExpressionMatch m = timeout.match(handle().connectOptions());
        QVERIFY2(m.hasMatch(), qPrintable(handle().connectOptions()));
        QVERIFY(m.captured(1).toInt() >= 1 && m.captured(1).toInt() <= 5);
    }
};

QTEST_GUILESS_MAIN(TestDefaultConnection)
#include "tst_defaultconnection.moc"
