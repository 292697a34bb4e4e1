/*
 * Checks the database fixture from both sides: through its own queries, and through the connection
 * ZemraMasterDB opens. A fixture must exist before the client connects, since its database is the
 * one the client is expected to reach. The other tests cover what reset() has to restore and how a
 * script is cut into statements.
 */
#include "masterdb/zemramasterdb.h"
#include "mastertestdb.h"
#include "shell/defaultconnection.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QtTest>

// The test fixture itself: every executable gets a database of its own, loaded from the
// master schema and seed, and the client is pointed at it.
class TestMasterTestDb : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this after each test function, a failed one included.
    void cleanup() { TestSupport::resetGlobals(); }

    void freshDatabaseHoldsTheSeedAndTheClientReachesIt()
    {
        TestSupport::MasterTestDb master;
        QVERIFY2(master.isValid(), qPrintable(master.errorString()));
        QCOMPARE(ZemraMasterDB::masterDatabaseName(), master.databaseName());
        QCOMPARE(master.scalar(QStringLiteral("SELECT COUNT(*) FROM `review_status`")).toInt(), 3);
        QCOMPARE(master.scalar(QStringLiteral("SELECT COUNT(*) FROM `14_fp_master`")).toInt(), 0);
        QCOMPARE(master.scalar(QStringLiteral("SELECT usr_grp_name FROM `usr_grp_dtls` WHERE usr_grp_id = 1"))
                     .toString(),
                 QStringLiteral("master_librarian"));

        ZemraMasterDB client;
        QVERIFY(client.connectMDB());
        QVERIFY(DefaultConnection::isOpenOnMySql());
        QSqlQuery q(DefaultConnection::handle());
        // The server names the schema this connection is really using, which the comparison of
        // configured names above can't show.
        QVERIFY(q.exec(QStringLiteral("SELECT DATABASE()")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), master.databaseName());
        client.closeMDB();
    }

    void twoDatabasesDoNotShareRowsAndResetRestoresTheSeed()
    {
        TestSupport::MasterTestDb a;
        TestSupport::MasterTestDb b;
        // Either database may have failed, so both error texts are joined into the message.
        QVERIFY2(a.isValid() && b.isValid(), qPrintable(a.errorString() + b.errorString()));
        QVERIFY(a.databaseName() != b.databaseName());

        QVERIFY2(
            a.exec(QStringLiteral("INSERT INTO `14_fp_master`(fp_name) VALUES(?)"), {QStringLiteral("X")}),
            qPrintable(a.lastError()));
        QCOMPARE(a.scalar(QStringLiteral("SELECT COUNT(*) FROM `14_fp_master`")).toInt(), 1);
        QCOMPARE(b.scalar(QStringLiteral("SELECT COUNT(*) FROM `14_fp_master`")).toInt(), 0);

        // The insert above added a row and this removes seeded ones, so reset() must both clear
        // additions and bring deletions back.
        QVERIFY(a.exec(QStringLiteral("DELETE FROM `user_dtls`")));
        QVERIFY2(a.reset(), qPrintable(a.errorString()));
        QCOMPARE(a.scalar(QStringLiteral("SELECT COUNT(*) FROM `14_fp_master`")).toInt(), 0);
        QCOMPARE(a.scalar(QStringLiteral("SELECT COUNT(*) FROM `user_dtls`")).toInt(), 3);
        // Ids start again at 1 after a reset.
        QVERIFY(a.exec(QStringLiteral("INSERT INTO `14_fp_master`(fp_name) VALUES('Y')")));
        // X already used an id. Deleting rows leaves MySQL's AUTO_INCREMENT counter where it was,
        // so getting 1 here shows that the counter was reset as well.
        QCOMPARE(a.scalar(QStringLiteral("SELECT MAX(fp_reg_id) FROM `14_fp_master`")).toInt(), 1);
    }

    void scriptSplitterKeepsStatementsWhole()
    {
        // The semicolon inside the comment must not end a statement, and the comment itself is
        // dropped, so the first entry starts at CREATE TABLE. Line breaks don't split either
        // statement, the closing semicolon is removed, and the final newline adds no empty third
        // entry.
        const QStringList s = TestSupport::MasterTestDb::splitScript(QStringLiteral(
            "-- comment;\nCREATE TABLE t (\n  a INT\n);\n\nINSERT INTO t VALUES (1),\n (2);\n"));
        QCOMPARE(s.size(), 2);
        QVERIFY(s.at(0).startsWith(QLatin1String("CREATE TABLE t")));
        QVERIFY(s.at(1).endsWith(QLatin1String("(2)")));
    }
};

QTEST_GUILESS_MAIN(TestMasterTestDb)
#include "tst_mastertestdb.moc"
