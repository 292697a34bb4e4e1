#include "shell/defaultconnection.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace DefaultConnection {

namespace {

const QString kSqlite = QStringLiteral("QSQLITE");
const QString kMySql = QStringLiteral("QMYSQL");

struct State
{
    QString driver; // driver of the connection we added last; empty when none
    QString path;   // SQLite file the connection is open on
    Mode mode = Mode::ReadWrite;
    quint64 fileId = 0; // identity of that file, to notice a file replaced under the same path
    bool inTransaction = false;
    int callDepth = 0;
    quint64 generation = 0; // raised by every re-add
};

State &state()
{
    static State s;
    return s;
}

quint64 fileIdentity(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return (static_cast<quint64>(st.st_dev) << 40) ^ static_cast<quint64>(st.st_ino);
#else
    Q_UNUSED(path)
    return 1;
#endif
}

QString connectionName()
{
    return QString::fromLatin1(QSqlDatabase::defaultConnection);
}

void beginIfInCall()
{
    State &s = state();
    if (s.callDepth == 0 || s.inTransaction || s.driver != kSqlite || s.mode != Mode::ReadWrite)
        return;
    QSqlDatabase db = QSqlDatabase::database(connectionName(), false);
    if (db.isOpen() && db.transaction())
        s.inTransaction = true;
}

// Ends what we hold on the current connection and forgets it. False when the writes on it
// could not be committed (another process holds the file past the busy wait): the connection
// then stays as it is, with the writes pending for the next commit point, because closing it
// would throw away what a call has already written.
bool release()
{
    commit();
    if (state().inTransaction)
        return false;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName(), false);
        if (db.isOpen())
            db.close();
    }
    State &s = state();
    s.driver.clear();
    s.path.clear();
    s.fileId = 0;
    return true;
}

// False (with the reason in `error`) when the current connection holds writes that could not
// be committed; the connection is then left as it is.
bool readdConnection(const QString &driver, QString *error)
{
    const QString held = state().path;
    if (!release()) {
        if (error)
            *error =
                QStringLiteral("The writes to %1 could not be committed (the file is busy); the connection "
                               "stays on it until they are.")
                    .arg(held);
        return false;
    }
    ++state().generation;
    // Re-adding replaces the previous default connection; removing it first keeps Qt from
    // warning about a duplicate name.
    if (QSqlDatabase::contains(connectionName()))
        QSqlDatabase::removeDatabase(connectionName());
    QSqlDatabase::addDatabase(driver);
    return true;
}

} // namespace

bool openSqlite(const QString &path, Mode mode, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!QSqlDatabase::isDriverAvailable(kSqlite))
        return fail(QStringLiteral("The SQLite driver QSQLITE is not available."));
    if (path.isEmpty())
        return fail(QStringLiteral("No project file is given."));

    // Already open on that very file (the same one, not a file replaced under its path): nothing
    // to do. Checked first, as the lookups of one call ask for the same file again and again.
    State &s = state();
    const quint64 id = fileIdentity(path);
    if (s.driver == kSqlite && s.path == path && s.mode == mode && s.fileId == id && id != 0) {
        QSqlDatabase db = QSqlDatabase::database(connectionName(), false);
        if (db.isOpen()) {
            beginIfInCall();
            return true;
        }
    }
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return fail(QStringLiteral("The file %1 does not exist.").arg(path));

    QString busy;
    if (!readdConnection(kSqlite, &busy))
        return fail(busy);
    QSqlDatabase db = QSqlDatabase::database(connectionName(), false);
    db.setDatabaseName(path);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
    if (mode == Mode::ReadOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    if (!db.open())
        return fail(QStringLiteral("The file %1 could not be opened: %2").arg(path, db.lastError().text()));

    // SQLite opens any file lazily; reading the schema tells a database from other bytes.
    {
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
            const QString why = probe.lastError().text();
            probe.finish();
            probe.clear();
            db.close();
            return fail(QStringLiteral("The file %1 is not a project database: %2").arg(path, why));
        }
    }

    s.driver = kSqlite;
    s.path = path;
    s.mode = mode;
    s.fileId = id;
    beginIfInCall();
    return true;
}

bool openMySql(const MySqlParams &params, QString *error)
{
    if (!QSqlDatabase::isDriverAvailable(kMySql)) {
        if (error)
            *error = QStringLiteral("The MySQL driver QMYSQL is not available.");
        return false;
    }
    if (!readdConnection(kMySql, error))
        return false;
    QSqlDatabase db = QSqlDatabase::database(connectionName(), false);
    db.setHostName(params.host);
    db.setPort(params.port);
    db.setDatabaseName(params.databaseName);
    db.setUserName(params.userName);
    db.setPassword(params.password);
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=30;"
                                        "MYSQL_OPT_WRITE_TIMEOUT=30")
                             .arg(params.connectTimeoutSeconds));
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    state().driver = kMySql;
    return true;
}

QSqlDatabase handle()
{
    return QSqlDatabase::database(connectionName(), false);
}

quint64 generation()
{
    return state().generation;
}

bool isOpenOnSqlite(const QString &path)
{
    const State &s = state();
    return s.driver == kSqlite && s.path == path && handle().isOpen();
}

bool isOpenOnMySql()
{
    return state().driver == kMySql && handle().isOpen();
}

void commit()
{
    State &s = state();
    if (!s.inTransaction)
        return;
    QSqlDatabase db = handle();
    if (!db.isOpen()) {
        s.inTransaction = false;
        return;
    }
    if (db.commit()) {
        s.inTransaction = false;
        return;
    }
    // Another process still reads the file after the busy wait. The writes stay pending and
    // the next commit point tries again: throwing them away here would lose data a call has
    // already reported as written.
    qWarning() << "Commit of" << s.path
               << "failed; the writes stay pending until the next commit:" << db.lastError().text();
    // Between calls the event loop tries again, so the file is not held longer than needed.
    if (QCoreApplication::instance()) {
        QTimer::singleShot(250, QCoreApplication::instance(), [] {
            if (state().callDepth == 0)
                commit();
        });
    }
}

void close()
{
    if (!release())
        qWarning() << "Not closing" << state().path << "yet: its writes stay pending until the next commit.";
}

CallScope::CallScope()
{
    ++state().callDepth;
}

CallScope::~CallScope()
{
    State &s = state();
    if (--s.callDepth == 0)
        commit();
}

} // namespace DefaultConnection
