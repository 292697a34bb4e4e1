/*
 * Drives ZemraMasterDB through the calls a login makes and checks what they return together with
 * what they leave in shared state. The password check sets g_userId. The group and permission
 * lookups take no user argument, so they depend on that check having run, even through another
 * ZemraMasterDB object. The default connection is shared too, and the permission lookup closes it,
 * so the order of calls decides what a test sees of it. The last test carries the group over to
 * the local database's upload flags.
 */
#include "localdb/zemralocaldb.h"
#include "masterdb/zemramasterdb.h"
#include "mastertestcase.h"
#include "mastertestdb.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QtTest>

// Login against the private master server: result codes, the last row of a login name,
// case-sensitive passwords, group and permission names, and the master flag of uploads.
class TestMasterLogin : public TestSupport::MasterTestCase
{
    Q_OBJECT

    // The login page's sequence.
    struct Login
    {
        // 1 is a match, 0 a refused login, -1 a server that could not be reached.
        int code;
        QString group;
        QString permission;
    };
    // The password check must run first, as both lookups answer for the user it leaves behind.
    // They are called after a refused login too, which lets the tests see that they then come back
    // empty. The client is gone on return, but g_userId keeps the result.
    static Login login(const QString &user, const QString &password)
    {
        ZemraMasterDB client;
        client.connectMDB();
        Login l;
        l.code = client.verify_Login(user, password);
        l.group = client.get_user_group();
        l.permission = client.get_user_permission();
        return l;
    }

private slots:
    void seedUsersLogInWithTheirGroupAndPermission_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("userId");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("permission");
        QTest::newRow("reviewer") << "librarian"
                                  << "Lib@2023" << 1 << "master_librarian"
                                  << "Lib Full Access";
        QTest::newRow("viewer") << "viewer"
                                << "View@2023" << 2 << "library_viewers"
                                << "Lib View Access";
        QTest::newRow("uploader") << "engineer"
                                  << "Eng@2023" << 3 << "library_engineers"
                                  << "Lib Upload Access";
    }
    void seedUsersLogInWithTheirGroupAndPermission()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, userId);
        QFETCH(QString, group);
        QFETCH(QString, permission);
        const Login l = login(user, password);
        QCOMPARE(l.code, 1);
        QCOMPARE(g_userId, userId);
        QCOMPARE(l.group, group);
        QCOMPARE(l.permission, permission);
        // This client never checked a password, yet it reports the id: the login does not belong
        // to the object that made it.
        ZemraMasterDB client;
        QCOMPARE(client.get_user_id(), userId);
    }

    void wrongLoginsGiveZeroAndNobodyIsLoggedIn_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << "librarian"
                                        << "wrong";
        QTest::newRow("password differs in case") << "librarian"
                                                  << "lib@2023";
        // Many MySQL collations ignore trailing blanks in an = comparison, so 'Lib@2023 ' could
        // pass if the server's default comparison decided.
        QTest::newRow("password with a trailing blank") << "librarian"
                                                        << "Lib@2023 ";
        QTest::newRow("login differs in case") << "Librarian"
                                               << "Lib@2023";
        QTest::newRow("unknown login") << "nobody"
                                       << "Lib@2023";
        // With no row found there is no stored password; an empty one typed in must not count as
        // equal to it.
        QTest::newRow("unknown login, empty password") << "nobody" << QString();
        // Pasted between quotes in a WHERE clause, this text would make the condition true for
        // every row.
        QTest::newRow("SQL text as login") << "' OR '1'='1"
                                           << "' OR '1'='1";
        // Paired with the librarian's real password, so a LIKE comparison of the login name would
        // let it in.
        QTest::newRow("wildcard login") << "%"
                                        << "Lib@2023";
    }
    void wrongLoginsGiveZeroAndNobodyIsLoggedIn()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        const Login l = login(user, password);
        QCOMPARE(l.code, 0);
        QCOMPARE(g_userId, 0);
        QCOMPARE(l.group, QString());
        QCOMPARE(l.permission, QString());
    }

    void failedLoginEndsTheEarlierLogin()
    {
        QCOMPARE(login(QStringLiteral("librarian"), QStringLiteral("Lib@2023")).code, 1);
        QCOMPARE(g_userId, 1);
        // Someone else tries at the same window and fails: the reviewer's ids must not stay.
        const Login l = login(QStringLiteral("engineer"), QStringLiteral("bad"));
        QCOMPARE(l.code, 0);
        QCOMPARE(g_userId, 0);
        QCOMPARE(l.group, QString());
        QCOMPARE(l.permission, QString());
    }

    // The password 'first' is right for row 7 but gives 0, because row 8 decides; 'second' gives 1
    // and user id 8. The rows are inserted in id order, so the test does not tell the highest id
    // from the latest insert.
    void lastRowOfALoginNameDecides()
    {
        QVERIFY(
            m_master->exec(QStringLiteral("INSERT INTO `user_dtls`(usr_id, login_key, password) VALUES(7, "
                                          "'twin', 'first'), (8, 'twin', 'second')")));
        QCOMPARE(login(QStringLiteral("twin"), QStringLiteral("first")).code, 0);
        QCOMPARE(g_userId, 0);
        QCOMPARE(login(QStringLiteral("twin"), QStringLiteral("second")).code, 1);
        QCOMPARE(g_userId, 8);
    }

    // Makes the calls one by one instead of through login(), to look at the connection between the
    // two lookups.
    void permissionLookupClosesTheConnection()
    {
        ZemraMasterDB client;
        QCOMPARE(client.verify_Login(QStringLiteral("viewer"), QStringLiteral("View@2023")), 1);
        QCOMPARE(client.get_user_group(), QStringLiteral("library_viewers"));
        QVERIFY(DefaultConnection::isOpenOnMySql());
        QCOMPARE(client.get_user_permission(), QStringLiteral("Lib View Access"));
        QVERIFY(!DefaultConnection::isOpenOnMySql());
        // The next master operation connects again by itself.
        QCOMPARE(client.get_user_group(), QStringLiteral("library_viewers"));
    }

    void unreachableMasterGivesMinusOneAndKeepsNoConnection()
    {
        ZemraMasterDB client;
        // A port with no server: the connection is refused.
        QCOMPARE(client.setConnectionStrings(m_master->host(), 1, m_master->userName(), m_master->password()),
                 0);
        // Capturing starts after the settings call, so the message found below comes from the
        // login's own attempt to connect.
        TestSupport::LogCapture log;
        QCOMPARE(client.verify_Login(QStringLiteral("librarian"), QStringLiteral("Lib@2023")), -1);
        QVERIFY(log.contains(QStringLiteral("Failed to connect MDB: ")));
        QCOMPARE(g_userId, 0);
        QVERIFY(!DefaultConnection::isOpenOnMySql());
        QVERIFY(!DefaultConnection::handle().isOpen());
        QCOMPARE(client.get_user_group(), QString());
        QCOMPARE(client.get_user_permission(), QString());
    }

    void logoutTwiceLeavesTheLoggedOutState()
    {
        QCOMPARE(login(QStringLiteral("librarian"), QStringLiteral("Lib@2023")).code, 1);
        ZemraMasterDB client;
        QVERIFY(client.userLogOut());
        // The second call has nobody to log out and must still return true.
        QVERIFY(client.userLogOut());
        QCOMPARE(g_userId, 0);
        // The group and permission ids are gone too: the lookups find nothing for nobody.
        QCOMPARE(client.get_user_group(), QString());
        QCOMPARE(client.get_user_permission(), QString());
    }

    void passwordsNeverReachTheLog()
    {
        TestSupport::LogCapture log;
        ZemraMasterDB client;
        client.setConnectionStrings(m_master->host(), m_master->port(), m_master->userName(),
                                    m_master->password());
        // Port 1 makes this connection fail, which brings the error path into the captured log.
        // The working settings are put back next, so that both logins reach the server.
        client.setConnectionStrings(m_master->host(), 1, m_master->userName(), m_master->password());
        m_master->applyToClient();
        client.verify_Login(QStringLiteral("librarian"), QStringLiteral("Lib@2023"));
        client.verify_Login(QStringLiteral("librarian"), QStringLiteral("Secret#Typo"));
        // An empty log would pass the three checks below without proving anything.
        QVERIFY(!log.lines().isEmpty());
        QVERIFY(!log.contains(m_master->password()));
        QVERIFY(!log.contains(QStringLiteral("Lib@2023")));
        QVERIFY(!log.contains(QStringLiteral("Secret#Typo")));
    }

    // The local database's upload setter reads the user's group on the master.
    void setUploadDetailFollowsTheMasterGroup()
    {
        TestSupport::TempAppDir app;
        g_localDBFilePath = app.newProjectFile(QStringLiteral("p.zem"));
        ZemraLocalDB local;

        QCOMPARE(login(QStringLiteral("librarian"), QStringLiteral("Lib@2023")).code, 1);
        // The first argument ends up in g_is_footprint and the second in g_is_padstack, while
        // g_is_master follows the group: true for master_librarian, false for library_engineers.
        QVERIFY(local.setUploadDetail(true, false));
        QVERIFY(g_is_master);
        QVERIFY(g_is_footprint);
        QVERIFY(!g_is_padstack);
        QVERIFY(!DefaultConnection::isOpenOnMySql());

        QCOMPARE(login(QStringLiteral("engineer"), QStringLiteral("Eng@2023")).code, 1);
        QVERIFY(local.setUploadDetail(false, true));
        QVERIFY(!g_is_master);
        QVERIFY(!g_is_footprint);
        QVERIFY(g_is_padstack);

        // A group query that fails never leaves master rights in place.
        QCOMPARE(login(QStringLiteral("librarian"), QStringLiteral("Lib@2023")).code, 1);
        QVERIFY(local.setUploadDetail(true, false));
        // The flag has to be true here, or finding it false after the failed query would show
        // nothing.
        QVERIFY(g_is_master);
        QVERIFY(m_master->exec(QStringLiteral("RENAME TABLE `usr_grp_mapping` TO `usr_grp_mapping_away`")));
        // The result is kept and checked only after the table has its name back, because a failing
        // QVERIFY returns from the test at once and would leave the table renamed.
        const bool result = local.setUploadDetail(true, false);
        QVERIFY(m_master->exec(QStringLiteral("RENAME TABLE `usr_grp_mapping_away` TO `usr_grp_mapping`")));
        // The setter still reports success when the group cannot be read; the user just counts as
        // no master.
        QVERIFY(result);
        QVERIFY(!g_is_master);
    }
};

QTEST_GUILESS_MAIN(TestMasterLogin)
#include "tst_masterlogin.moc"
