#pragma once

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// A fresh master database of its own for one test executable, on the private MariaDB server
// that the CTest fixture "master" starts for the whole run.
//
// How to use it:
//   1. In tests/<folder>/CMakeLists.txt, require the fixture:
//          zemra_add_test(NAME tst_x SOURCES tst_x.cpp FIXTURES master)
//      The fixture starts one server (tools/master-server.sh) before the first such test and
//      stops it after the last; every test gets the path of its connection file in
//      ZEMRA_MASTER_CONNECTION_FILE.
//   2. In the test class, hold one MasterTestDb (e.g. a member made in initTestCase):
//          TestSupport::MasterTestDb master;
//          QVERIFY2(master.isValid(), qPrintable(master.errorString()));
//      It creates a database under a unique name on that server, loads db/master_schema.sql
//      and db/master_seed.sql into it, and points ZemraMasterDB at it
//      (setMasterDatabaseName + setConnectionStrings), so executables run in parallel
//      without seeing each other's rows. The destructor drops the database.
//   3. Call master.reset() (e.g. in init()) to start a test function from the seed again.
//      exec()/scalar() run SQL on a connection of the helper's own, never on the program's
//      default connection, to arrange rows and to check what the code under test wrote.
//
// Seed users (login / password / group id / permission):
//   librarian / Lib@2023  / 1 master_librarian  / Lib Full Access
//   viewer    / View@2023 / 2 library_viewers   / Lib View Access
//   engineer  / Eng@2023  / 3 library_engineers / Lib Upload Access
namespace TestSupport {

class MasterTestDb
{
public:
    MasterTestDb();
    ~MasterTestDb();
    MasterTestDb(const MasterTestDb &) = delete;
    MasterTestDb &operator=(const MasterTestDb &) = delete;

    bool isValid() const { return m_valid; }
    QString errorString() const { return m_error; }

    QString host() const { return m_host; }
    int port() const { return m_port; }
    QString userName() const { return m_user; }
    QString password() const { return m_password; }
    QString databaseName() const { return m_database; }

    // Empties every table and loads the seed again (ids restart at 1). Also points
    // ZemraMasterDB at this database again, in case a test changed the parameters.
    bool reset();

    // Points ZemraMasterDB (database name and connection strings) at this database. The
    // default connection is left closed.
    bool applyToClient() const;
    // Opens the helper's own connection again, after its server was restarted; true when open.
    bool reconnect();

    // Runs one statement with positional binds on the helper's own connection; false (with
    // the error in lastError()) when it fails.
    bool exec(const QString &sql, const QVariantList &binds = {});
    // First column of the first row (invalid QVariant when there is none or it fails).
    QVariant scalar(const QString &sql, const QVariantList &binds = {});
    // Every row, each as the list of its column values.
    QList<QVariantList> rows(const QString &sql, const QVariantList &binds = {});
    QString lastError() const { return m_lastError; }

    // Runs db/master_upgrade.sql (beside the schema the database was made with) on it, as an
    // administrator upgrades a master made by an earlier version; false (with the reason in
    // errorString()) when a statement fails.
    bool upgrade();

    // Splits an SQL script into statements (";" at a line end; "--" comment lines dropped).
    static QStringList splitScript(const QString &script);

private:
    bool fail(const QString &why);
    bool runScript(const QString &path);
    QSqlDatabase connection() const;

    bool m_valid = false;
    QString m_error;
    QString m_lastError;
    QString m_host;
    int m_port = 0;
    QString m_user;
    QString m_password;
    QString m_database;
    QString m_schemaPath;
    QString m_seedPath;
    QString m_connectionName;
};

// The connection file of the fixture's server: ZEMRA_MASTER_CONNECTION_FILE, else
// <ZEMRA_BUILD_DIR>/master-server/connection.env.
QString masterConnectionFile();

// The "KEY=value" lines of a connection file of tools/master-server.sh; on failure an empty map
// and the reason in `error`.
QMap<QString, QString> readEnvFile(const QString &path, QString *error);

} // namespace TestSupport
