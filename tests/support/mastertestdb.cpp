/*
 * Gives a test process its own database on a running MySQL server, described by a file of
 * NAME=value lines. The constructor reads that file, connects, creates the database, runs the
 * schema and seed scripts and points the program's own master client at it; the destructor drops
 * the database again. Between tests, reset() empties and reseeds the tables. All statements go
 * through one named connection, and exec() and rows() leave the text of the last error in
 * m_lastError, empty after success.
 */
#include "mastertestdb.h"

#include "masterdb/zemramasterdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

namespace TestSupport {

namespace {

// A database name of letters, digits and "_" only, unique to this process and object.
QString uniqueDatabaseName()
{
    static int counter = 0;
    QString app = QCoreApplication::applicationName().toLower();
    app.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    // Keeps the whole name within MySQL's limit of 64 characters: the prefix, 30 characters, the
    // process id and the counter stay well below it.
    app = app.left(30);
    return QStringLiteral("zt_%1_%2_%3").arg(app).arg(QCoreApplication::applicationPid()).arg(++counter);
}

} // namespace

QMap<QString, QString> readEnvFile(const QString &path, QString *error)
{
    QMap<QString, QString> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read the master connection file %1: %2 (does the test require the "
                                "CTest fixture \"master\"?)")
                     .arg(path, file.errorString());
        return values;
    }
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Splits at the first "=" only, so "A=b=c" gives A the value "b=c". Lines without "=" or
        // without a name before it are skipped.
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            values.insert(line.left(eq), line.mid(eq + 1));
    }
    return values;
}

QString masterConnectionFile()
{
    const QString file = qEnvironmentVariable("ZEMRA_MASTER_CONNECTION_FILE");
    if (!file.isEmpty())
        return file;
    return qEnvironmentVariable("ZEMRA_BUILD_DIR") + QStringLiteral("/master-server/connection.env");
}

// Every failure returns early with m_valid still false and the reason in m_error, since a
// constructor has no result; callers must ask isValid() first.
MasterTestDb::MasterTestDb()
{
    const QString path = masterConnectionFile();
    QString error;
    const QMap<QString, QString> env = readEnvFile(path, &error);
    if (!error.isEmpty()) {
        fail(error);
        return;
    }
    m_host = env.value(QStringLiteral("ZEMRA_MASTER_HOST"));
    m_port = env.value(QStringLiteral("ZEMRA_MASTER_PORT")).toInt();
    m_user = env.value(QStringLiteral("ZEMRA_MASTER_USER"));
    m_password = env.value(QStringLiteral("ZEMRA_MASTER_PASSWORD"));
    m_schemaPath = env.value(QStringLiteral("ZEMRA_MASTER_SCHEMA"));
    m_seedPath = env.value(QStringLiteral("ZEMRA_MASTER_SEED"));
    // A missing port reads as 0 and is caught here. An empty password is let through, as a server
    // may accept it, and a missing script path is reported later by runScript().
    if (m_host.isEmpty() || m_port == 0 || m_user.isEmpty()) {
        fail(QStringLiteral("the master connection file %1 is incomplete").arg(path));
        return;
    }

    m_database = uniqueDatabaseName();
    // Set just before the connection is added: the destructor takes an empty name to mean that
    // there is nothing to close or remove.
    m_connectionName = QStringLiteral("zemra_test_master_") + m_database;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_connectionName);
    db.setHostName(m_host);
    db.setPort(m_port);
    db.setUserName(m_user);
    db.setPassword(m_password);
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5"));
    if (!db.open()) {
        fail(QStringLiteral("cannot connect to the master server %1:%2: %3")
                 .arg(m_host)
                 .arg(m_port)
                 .arg(db.lastError().text()));
        return;
    }
    // Process ids are reused, so a database left by an earlier run that was cut short could have
    // this name. The binary collation makes text comparisons distinguish upper and lower case.
    if (!exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_database)) ||
        !exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_bin")
                  .arg(m_database)) ||
        !exec(QStringLiteral("USE `%1`").arg(m_database))) {
        fail(QStringLiteral("cannot create the test database: %1").arg(m_lastError));
        return;
    }
    if (!runScript(m_schemaPath) || !runScript(m_seedPath))
        return;
    // Must come before applyToClient(), which refuses to work on an object that is not valid.
    m_valid = true;
    if (!applyToClient())
        m_valid = false;
}

MasterTestDb::~MasterTestDb()
{
    if (m_connectionName.isEmpty())
        return;
    {
        // The inner block ends the life of the handle and the query before removeDatabase(), which
        // warns when a connection is still in use.
        QSqlDatabase db = connection();
        if (db.isOpen() && !m_database.isEmpty()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_database));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

// Returns false so that a caller can record the reason and leave in one statement. It also marks
// the object invalid, so after a failed script later resets fail as well.
bool MasterTestDb::fail(const QString &why)
{
    m_valid = false;
    m_error = why;
    return false;
}

QSqlDatabase MasterTestDb::connection() const
{
    // The second argument keeps Qt from opening a closed connection behind the caller's back.
    return QSqlDatabase::database(m_connectionName, false);
}

bool MasterTestDb::reconnect()
{
    QSqlDatabase db = connection();
    db.close();
    // A new session has no database selected, so the choice has to be repeated or the unqualified
    // table names would fail.
    return db.open() && exec(QStringLiteral("USE `%1`").arg(m_database));
}

// A statement ends only where a line ends with ";". One inside a line does not split, so two
// statements on a line stay together, and a comment after the closing ";" would keep the statement
// open. Text left at the end without a ";" counts as a last statement.
QStringList MasterTestDb::splitScript(const QString &script)
{
    QStringList statements;
    QString current;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--")))
            continue;
        current += raw + QLatin1Char('\n');
        if (line.endsWith(QLatin1Char(';'))) {
            QString statement = current.trimmed();
            statement.chop(1);
            statements.append(statement);
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

bool MasterTestDb::runScript(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    const QStringList statements = splitScript(QString::fromUtf8(file.readAll()));
    for (const QString &statement : statements) {
        if (!exec(statement))
            return fail(
                QStringLiteral("%1: %2 in: %3").arg(QFileInfo(path).fileName(), m_lastError, statement));
    }
    return true;
}

bool MasterTestDb::upgrade()
{
    return runScript(QFileInfo(m_schemaPath).dir().filePath(QStringLiteral("master_upgrade.sql")));
}

bool MasterTestDb::applyToClient() const
{
    if (!m_valid)
        return false;
    // The name is a static setting of the client class, so it is set before connecting and stays
    // in force after this short-lived client is closed; a result of 1 means connected.
    ZemraMasterDB::setMasterDatabaseName(m_database);
    ZemraMasterDB client;
    const int connected = client.setConnectionStrings(m_host, m_port, m_user, m_password);
    client.closeMDB();
    return connected == 1;
}

bool MasterTestDb::reset()
{
    if (!m_valid)
        return false;
    // Asking the server for the tables also covers those added by upgrade(). TRUNCATE restarts the
    // automatic ids too, so each test sees the same ids for the same inserts.
    const QList<QVariantList> tables =
        rows(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = ?"),
             {m_database});
    for (const QVariantList &table : tables) {
        if (!exec(QStringLiteral("TRUNCATE TABLE `%1`").arg(table.value(0).toString())))
            return fail(QStringLiteral("reset: %1").arg(m_lastError));
    }
    if (!runScript(m_seedPath))
        return false;
    return applyToClient();
}

bool MasterTestDb::exec(const QString &sql, const QVariantList &binds)
{
    QSqlQuery q(connection());
    bool ok;
    // Statements without values are sent directly, because MySQL does not accept some of them,
    // such as USE, in prepared form.
    if (binds.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        for (const QVariant &v : binds)
            q.addBindValue(v);
        ok = ok && q.exec();
    }
    m_lastError = ok ? QString() : q.lastError().text();
    return ok;
}

// An invalid QVariant stands for no row as well as for a failed query, and turns into 0 or an
// empty string when converted.
QVariant MasterTestDb::scalar(const QString &sql, const QVariantList &binds)
{
    const QList<QVariantList> all = rows(sql, binds);
    if (all.isEmpty() || all.first().isEmpty())
        return QVariant();
    return all.first().first();
}

QList<QVariantList> MasterTestDb::rows(const QString &sql, const QVariantList &binds)
{
    QList<QVariantList> out;
    QSqlQuery q(connection());
    bool ok = q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBindValue(v);
    ok = ok && q.exec();
    m_lastError = ok ? QString() : q.lastError().text();
    // A failed query looks like one without rows; only m_lastError tells them apart.
    if (!ok)
        return out;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row.append(q.value(i));
        out.append(row);
    }
    return out;
}

} // namespace TestSupport
