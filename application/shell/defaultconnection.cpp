#include "shell/defaultconnection.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace DefaultConnection {

namespace {

const QString kSqlite = QStringLiteral("QSQLITE");
const QString kMySql = QStringLiteral("QMYSQL");
// The two physical connections behind the default connection.
const QString kFileConnection = QStringLiteral("zemra_file");
const QString kMasterConnection = QStringLiteral("zemra_master");
// Statements kept prepared on a connection between calls, at most.
const int kStatementsKept = 256;
// How long the client waits for any answer of the server; a statement waits kLockWaitSeconds
// for a lock another session holds. The window waits while a statement runs: a busy master is
// told as busy within seconds, not after half a minute. No statement of the program needs longer.
const int kReadTimeoutSeconds = 2 * kLockWaitSeconds;

enum class Target
{
    None,
    Sqlite,
    MySql
};

// The master transaction of the item being written (see beginMasterTransaction).
enum class MasterTransaction
{
    None,
    Open,
    Lost // its session ended while it was open: its writes are gone
};

struct State
{
    Target current = Target::None;

    // The SQLite connection.
    QString path; // file it is open on
    Mode mode = Mode::ReadWrite;
    quint64 fileId = 0;            // identity of that file, to notice a file replaced under the same path
    quint64 sqliteId = 0;          // 0 while it is not open
    quint64 fileCheckedInCall = 0; // the outermost call that last made sure of the file's identity
    bool inTransaction = false;

    // The master connection.
    MySqlParams params;
    quint64 mysqlId = 0;        // 0 while it is not open
    bool mysqlChecked = false;  // the current call has made sure the server still holds it
    bool mysqlReopened = false; // the current call has reopened it once already
    MasterTransaction masterTransaction = MasterTransaction::None;
    bool writerLocked = false; // the session holds the master's writer lock
    bool writerLockOn = true;
    bool conflict = false;

    // What the latest outermost call noted as its failure (see noteFailure).
    QString failure;
    bool failureUnreachable = false;
    bool failureBusy = false;
    // The master write running (see MasterWriteBound): how deep, and since when.
    int writeDepth = 0;
    QElapsedTimer writeClock;
    // The latest statement on the master lost its connection because the server did not answer
    // within the read timeout (see exec): the server is busy, not gone.
    bool statementTimedOut = false;

    int callDepth = 0;
    quint64 calls = 0;      // outermost calls begun
    quint64 generation = 0; // raised by every turn
    quint64 physical = 0;   // physical connections made
    quint64 lastId = 0;

    // Statements prepared, by connection and text, kept while their connection lasts (see
    // CallScope).
    QHash<quint64, QHash<QString, QSqlQuery>> statements;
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

QSqlDatabase fileDb()
{
    return QSqlDatabase::database(kFileConnection, false);
}

QSqlDatabase masterDb()
{
    return QSqlDatabase::database(kMasterConnection, false);
}

// Points the default connection at `target`; a change of target is a turn.
void pointAt(Target target)
{
    State &s = state();
    if (s.current != target) {
        s.current = target;
        ++s.generation;
    }
}

// A new physical connection is a turn even where the target stays the same.
void pointAtNew(Target target)
{
    State &s = state();
    s.current = target;
    ++s.generation;
}

// Lets go of the statements prepared on connection `id` (before it commits, is closed or is
// replaced); a caller that still reads one keeps it until it is done.
void dropStatements(quint64 id)
{
    state().statements.remove(id);
}

// Ends whatever the statements prepared on connection `id` still hold of a run (rows not read
// yet): they stay prepared, and hold no lock on the file.
void finishStatements(quint64 id)
{
    State &s = state();
    const auto prepared = s.statements.find(id);
    if (prepared == s.statements.end())
        return;
    for (QSqlQuery &query : *prepared)
        query.finish();
}

void beginIfInCall()
{
    State &s = state();
    if (s.callDepth == 0 || s.inTransaction || s.sqliteId == 0 || s.mode != Mode::ReadWrite)
        return;
    QSqlDatabase db = fileDb();
    if (db.isOpen() && db.transaction())
        s.inTransaction = true;
}

// Commits and closes the SQLite connection. False when the writes on it could not be committed
// (another process holds the file past the busy wait): the connection then stays as it is,
// with the writes pending for the next commit point, because closing it would throw away what
// a call has already written.
bool releaseFile()
{
    commit();
    State &s = state();
    if (s.inTransaction)
        return false;
    dropStatements(s.sqliteId);
    {
        QSqlDatabase db = fileDb();
        if (db.isOpen())
            db.close();
    }
    s.path.clear();
    s.fileId = 0;
    s.sqliteId = 0;
    if (s.current == Target::Sqlite)
        s.current = Target::None;
    return true;
}

void closeMaster()
{
    State &s = state();
    // The server lets go of the session's named locks with it.
    s.writerLocked = false;
    // The server takes back what the session had open.
    if (s.masterTransaction == MasterTransaction::Open)
        s.masterTransaction = MasterTransaction::Lost;
    {
        QSqlDatabase db = masterDb();
        if (db.isOpen())
            db.close();
    }
    // Statements go after the connection: closed with it, they need no word with a server that
    // may be gone.
    dropStatements(s.mysqlId);
    s.mysqlId = 0;
}

// Opens the master connection (again) with the stored parameters.
bool openMaster(QString *error)
{
    State &s = state();
    closeMaster();
    if (!QSqlDatabase::contains(kMasterConnection))
        QSqlDatabase::addDatabase(kMySql, kMasterConnection);
    QSqlDatabase db = masterDb();
    db.setHostName(s.params.host);
    db.setPort(s.params.port);
    db.setDatabaseName(s.params.databaseName);
    db.setUserName(s.params.userName);
    db.setPassword(s.params.password);
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;"
                                        "MYSQL_OPT_WRITE_TIMEOUT=%2")
                             .arg(s.params.connectTimeoutSeconds)
                             .arg(kReadTimeoutSeconds));
    pointAtNew(Target::MySql);
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        noteFailure(QStringLiteral("The master database at %1:%2 could not be reached.")
                        .arg(s.params.host)
                        .arg(s.params.port),
                    true);
        return false;
    }
    s.mysqlId = ++s.lastId;
    ++s.physical;
    // The driver takes a client library of MariaDB for an old one and sets the session to utf8
    // of three bytes at most: a name with a character beyond them (an emoji, rarer CJK) would be
    // refused by the master's utf8mb4 columns. The texts it sends are UTF-8 already.
    QSqlQuery names(db);
    if (!names.exec(QStringLiteral("SET NAMES utf8mb4")))
        qInfo() << "The master keeps its character set:" << names.lastError().text();
    // A lock of another session is waited for a few seconds, not the server's default of 50
    // seconds (rows) or a day (tables): the statement then fails with 1205, and the connection
    // stays.
    QSqlQuery waits(db);
    if (!waits.exec(QStringLiteral("SET SESSION lock_wait_timeout = %1, innodb_lock_wait_timeout = %1")
                        .arg(kLockWaitSeconds)))
        qInfo() << "The master keeps its lock waits:" << waits.lastError().text();
    return true;
}

// One round trip: does the server still hold the master connection?
bool masterAnswers()
{
    QSqlQuery probe(masterDb());
    return probe.exec(QStringLiteral("SELECT 1"));
}

// Inside a master transaction a lost session is not replaced: its transaction went with it, and a
// new session would run the item's remaining statements outside it. True (with the reason in
// *error) when a connect must be refused for that; a session still open is given up as lost.
bool transactionForbidsReconnect(QString *error)
{
    State &s = state();
    if (s.masterTransaction == MasterTransaction::None)
        return false;
    if (s.masterTransaction == MasterTransaction::Open) {
        qInfo() << "The master connection was lost inside a transaction; its writes are gone.";
        noteFailure(QStringLiteral("The connection to the master database at %1:%2 was lost.")
                        .arg(s.params.host)
                        .arg(s.params.port),
                    true);
        closeMaster();
    }
    if (error)
        *error = QStringLiteral("The master connection was lost inside a transaction; it is opened again "
                                "once that transaction has ended.");
    return true;
}

// The SQL literal of `value` for a statement on the master; false for a type written otherwise.
bool masterLiteral(const QSqlDriver *driver, const QVariant &value, QString *literal)
{
    if (value.isNull()) {
        *literal = QStringLiteral("NULL");
        return true;
    }
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        *literal = value.toString();
        return true;
    case QMetaType::Bool:
        *literal = value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        return true;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (!qIsFinite(d))
            return false;
        // The shortest text that reads back as the same double.
        *literal = QString::number(d, 'g', QLocale::FloatingPointShortest);
        return true;
    }
    case QMetaType::QString: {
        // Escaped by the client library for the session's character set and SQL mode.
        QSqlField field(QString(), QVariant::ByteArray);
        field.setValue(value.toString().toUtf8());
        *literal = driver->formatValue(field);
        return !literal->isEmpty();
    }
    default:
        return false;
    }
}

// `sql` with each "?" outside quotes replaced by the literal of the next of `binds`; false when
// a value has no literal or the number of "?" differs from the number of values.
bool withLiterals(const QSqlDriver *driver, const QString &sql, const QVariantList &binds, QString *text)
{
    text->clear();
    text->reserve(sql.size() + 16 * binds.size());
    int next = 0;
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            *text += c;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
            *text += c;
            continue;
        }
        if (c != QLatin1Char('?')) {
            *text += c;
            continue;
        }
        QString literal;
        if (next >= binds.size() || !masterLiteral(driver, binds.at(next++), &literal))
            return false;
        *text += literal;
    }
    return next == binds.size();
}

} // namespace

bool isDriverAvailable(const QString &driver)
{
    static QStringList found;
    if (found.contains(driver))
        return true;
    if (!QSqlDatabase::isDriverAvailable(driver))
        return false;
    found << driver;
    return true;
}

bool openSqlite(const QString &path, Mode mode, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!isDriverAvailable(kSqlite))
        return fail(QStringLiteral("The SQLite driver QSQLITE is not available."));
    if (path.isEmpty())
        return fail(QStringLiteral("No project file is given."));

    // Already open on that very file (the same one, not a file replaced under its path): a turn
    // at most. Checked first, as the lookups of one call ask for the same file again and again.
    // Within one call the file was looked at once already: its lookups come by the hundred.
    State &s = state();
    const bool checkedInCall =
        s.callDepth > 0 && s.fileCheckedInCall == s.calls && s.sqliteId != 0 && s.path == path;
    quint64 id = checkedInCall ? s.fileId : fileIdentity(path);
    if (s.sqliteId != 0 && s.path == path && s.mode == mode && s.fileId == id && id != 0 &&
        fileDb().isOpen()) {
        if (s.callDepth > 0)
            s.fileCheckedInCall = s.calls;
        pointAt(Target::Sqlite);
        beginIfInCall();
        return true;
    }
    if (checkedInCall)
        id = fileIdentity(path);
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return fail(QStringLiteral("The file %1 does not exist.").arg(path));

    // Another file: what the connection holds of the one before is committed first.
    const QString held = s.path;
    if (!releaseFile())
        return fail(
            QStringLiteral("The writes to %1 could not be committed (the file is busy); the connection "
                           "stays on it until they are.")
                .arg(held));
    if (!QSqlDatabase::contains(kFileConnection))
        QSqlDatabase::addDatabase(kSqlite, kFileConnection);
    QSqlDatabase db = fileDb();
    db.setDatabaseName(path);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
    if (mode == Mode::ReadOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    pointAtNew(Target::Sqlite);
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

    s.path = path;
    s.mode = mode;
    s.fileId = id;
    s.sqliteId = ++s.lastId;
    s.fileCheckedInCall = s.callDepth > 0 ? s.calls : 0;
    ++s.physical;
    beginIfInCall();
    return true;
}

bool openMySql(const MySqlParams &params, QString *error)
{
    if (!isDriverAvailable(kMySql)) {
        if (error)
            *error = QStringLiteral("The MySQL driver QMYSQL is not available.");
        return false;
    }
    State &s = state();
    if (s.callDepth == 0) {
        s.mysqlChecked = false;
        s.mysqlReopened = false;
    }
    if (s.mysqlId != 0 && s.params == params && masterDb().isOpen()) {
        pointAt(Target::MySql);
        if (s.mysqlChecked)
            return true;
        s.mysqlChecked = true;
        if (masterAnswers())
            return true;
        if (transactionForbidsReconnect(error))
            return false;
        // Dropped while nobody used it (idle timeout, a restart): opened again, once a call.
        qInfo() << "The master connection was dropped; connecting again.";
        s.mysqlReopened = true;
        return openMaster(error);
    }
    // Another connection in place of the one a transaction is open on, or in place of a lost one,
    // would run the item's remaining statements outside that transaction.
    if (transactionForbidsReconnect(error))
        return false;
    s.params = params;
    s.mysqlChecked = true;
    return openMaster(error);
}

QSqlDatabase handle()
{
    switch (state().current) {
    case Target::Sqlite:
        return fileDb();
    case Target::MySql:
        return masterDb();
    case Target::None:
        break;
    }
    return QSqlDatabase();
}

quint64 generation()
{
    return state().generation;
}

quint64 physicalConnections()
{
    return state().physical;
}

quint64 connectionId()
{
    const State &s = state();
    switch (s.current) {
    case Target::Sqlite:
        return s.sqliteId;
    case Target::MySql:
        return s.mysqlId;
    case Target::None:
        break;
    }
    return 0;
}

bool isOpenOnSqlite(const QString &path)
{
    const State &s = state();
    return s.current == Target::Sqlite && s.path == path && fileDb().isOpen();
}

bool isOpenOnMySql()
{
    return state().current == Target::MySql && masterDb().isOpen();
}

bool commit()
{
    State &s = state();
    if (!s.inTransaction)
        return true;
    QSqlDatabase db = fileDb();
    if (!db.isOpen()) {
        s.inTransaction = false;
        return true;
    }
    // Statements of the call left half-read would hold the file.
    finishStatements(s.sqliteId);
    if (db.commit()) {
        s.inTransaction = false;
        return true;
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
    return false;
}

void rollback()
{
    State &s = state();
    if (!s.inTransaction)
        return;
    s.inTransaction = false;
    QSqlDatabase db = fileDb();
    if (!db.isOpen())
        return;
    finishStatements(s.sqliteId);
    if (!db.rollback())
        qWarning() << "Rollback of" << s.path << "failed:" << db.lastError().text();
}

void commitUnlessInCall()
{
    if (state().callDepth == 0)
        commit();
}

void close()
{
    if (!releaseFile()) {
        qWarning() << "Not closing" << state().path << "yet: its writes stay pending until the next commit.";
        return;
    }
    state().current = Target::None;
}

void leaveMySql()
{
    State &s = state();
    if (s.current == Target::MySql)
        s.current = Target::None;
}

bool isConnectionLost(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("2006") || code == QLatin1String("2013");
}

QString busyReason(const QSqlError &error)
{
    const State &s = state();
    const QString code = error.nativeErrorCode();
    int seconds = 0;
    if (code == QLatin1String("1205"))
        seconds = qMax(kLockWaitSeconds, int(qRound(masterWriteElapsedMs() / 1000.0)));
    else if (s.statementTimedOut && isConnectionLost(error))
        seconds = kReadTimeoutSeconds;
    if (seconds == 0)
        return QString();
    return QStringLiteral("The master database at %1:%2 is busy: it did not answer within %3 s. Try again "
                          "later.")
        .arg(s.params.host)
        .arg(s.params.port)
        .arg(seconds);
}

bool recoverMySql(const QSqlError &error)
{
    State &s = state();
    if (s.current != Target::MySql || !isConnectionLost(error))
        return false;
    // A server that did not answer in time is busy: connecting again and running the statement
    // again would only wait as long once more.
    if (s.statementTimedOut)
        return false;
    if (transactionForbidsReconnect(nullptr))
        return false;
    if (s.mysqlReopened) {
        // Lost a second time in one call: the call fails, and the connection is of no more use.
        closeMaster();
        return false;
    }
    s.mysqlReopened = true;
    qInfo() << "The master connection was lost:" << error.text() << "- connecting again.";
    QString why;
    if (openMaster(&why)) {
        s.mysqlChecked = true;
        return true;
    }
    qInfo() << "Connecting to the master again failed:" << why;
    return false;
}

bool prepare(QSqlQuery &query, const QString &sql)
{
    State &s = state();
    for (;;) {
        const quint64 id = connectionId();
        if (s.callDepth > 0 && id != 0) {
            QHash<QString, QSqlQuery> &prepared = s.statements[id];
            const auto it = prepared.constFind(sql);
            if (it != prepared.constEnd()) {
                query = it.value();
                return true;
            }
        }
        QSqlQuery fresh(handle());
        if (fresh.prepare(sql)) {
            if (s.callDepth > 0 && id != 0)
                s.statements[id].insert(sql, fresh);
            query = fresh;
            return true;
        }
        query = fresh;
        // Nothing of a statement that could not be prepared has run.
        if (!recoverMySql(fresh.lastError()))
            return false;
    }
}

namespace {

bool execOnce(QSqlQuery &query, const QString &sql, const QVariantList &binds)
{
    if (state().current == Target::MySql) {
        const QSqlDatabase db = masterDb();
        QString text;
        if (db.isOpen() && withLiterals(db.driver(), sql, binds, &text)) {
            query = QSqlQuery(db);
            return query.exec(text);
        }
    }
    if (!prepare(query, sql))
        return false;
    for (int i = 0; i < binds.size(); ++i)
        query.bindValue(i, binds.at(i));
    return query.exec();
}

} // namespace

bool exec(QSqlQuery &query, const QString &sql, const QVariantList &binds)
{
    State &s = state();
    s.statementTimedOut = false;
    const bool onMaster = s.current == Target::MySql;
    QElapsedTimer clock;
    clock.start();
    if (execOnce(query, sql, binds))
        return true;
    // The client library ends a connection whose server stays silent for the read timeout, with
    // the error of a lost connection. The server is there, but busy: the connection is of no more
    // use, and the statement is not run again.
    if (!onMaster)
        return false;
    const QSqlError error = query.lastError();
    if (isConnectionLost(error) && clock.elapsed() >= kReadTimeoutSeconds * 1000 - 250) {
        qInfo() << "The master did not answer within" << kReadTimeoutSeconds << "s:" << error.text();
        s.statementTimedOut = true;
    }
    // Noted before what follows from it (a transaction lost with the connection).
    const QString busy = busyReason(error);
    if (!busy.isEmpty())
        noteBusy(busy);
    if (s.statementTimedOut && !transactionForbidsReconnect(nullptr))
        closeMaster();
    return false;
}

CallScope::CallScope()
{
    State &s = state();
    if (s.callDepth++ == 0) {
        ++s.calls;
        s.failure.clear();
        s.failureUnreachable = false;
        s.failureBusy = false;
    }
}

void noteFailure(const QString &reason, bool unreachable)
{
    State &s = state();
    if (reason.isEmpty() || s.failureUnreachable || (!s.failure.isEmpty() && !unreachable))
        return;
    s.failure = reason;
    s.failureUnreachable = unreachable;
    s.failureBusy = false;
}

QString lastFailure()
{
    return state().failure;
}

bool lastFailureUnreachable()
{
    return state().failureUnreachable;
}

void noteBusy(const QString &reason)
{
    State &s = state();
    noteFailure(reason, true);
    if (!reason.isEmpty() && s.failure == reason)
        s.failureBusy = true;
}

bool lastFailureBusy()
{
    return state().failureBusy;
}

MasterWriteBound::MasterWriteBound() : m_outermost(state().writeDepth == 0)
{
    State &s = state();
    ++s.writeDepth;
    if (m_outermost)
        s.writeClock.start();
}

MasterWriteBound::~MasterWriteBound()
{
    State &s = state();
    --s.writeDepth;
    if (m_outermost)
        s.writeClock.invalidate();
}

qint64 masterWriteElapsedMs()
{
    const State &s = state();
    return s.writeDepth > 0 && s.writeClock.isValid() ? s.writeClock.elapsed() : 0;
}

qint64 masterWriteLeftMs()
{
    return qMax<qint64>(0, kMasterWriteBoundSeconds * 1000 - masterWriteElapsedMs());
}

quint64 callNumber()
{
    const State &s = state();
    return s.callDepth > 0 ? s.calls : 0;
}

CallScope::~CallScope()
{
    State &s = state();
    if (--s.callDepth != 0)
        return;
    // The statements stay prepared on their connection for the next call (a download calls
    // once a footprint, with the same statements each time); once finished they hold no locks,
    // so nothing holds the file between calls. Their number stays bounded where texts vary
    // (lists of ids).
    for (auto it = s.statements.begin(); it != s.statements.end();) {
        const bool open = it.key() != 0 && (it.key() == s.mysqlId || it.key() == s.sqliteId);
        if (open && it->size() <= kStatementsKept) {
            for (QSqlQuery &query : *it)
                query.finish();
            ++it;
        } else {
            it = s.statements.erase(it);
        }
    }
    if (s.masterTransaction != MasterTransaction::None) {
        qWarning() << "A master transaction was still open at the end of the call; it is rolled back.";
        rollbackMasterTransaction();
    }
    commit();
    s.mysqlChecked = false;
    s.mysqlReopened = false;
}

namespace {

QString writerLockName()
{
    return masterWriterLockName(state().params.databaseName);
}

// Takes the writer lock, waiting what is left of the master write's bound at most. False (with
// the reason in *why, noted as the master being busy) when it did not come in time or the
// statement failed.
bool takeWriterLock(QSqlDatabase db, QString *why, QSqlError *error)
{
    State &s = state();
    if (!s.writerLockOn || s.writerLocked)
        return true;
    QSqlQuery query(db);
    // The server takes a wait in seconds with a fraction.
    const QString wait = QString::number(masterWriteLeftMs() / 1000.0, 'f', 3);
    QElapsedTimer clock;
    clock.start();
    if (!query.exec(QStringLiteral("SELECT GET_LOCK('%1', %2)").arg(writerLockName(), wait))) {
        *error = query.lastError();
        *why = error->text();
        if (isConflict(*error))
            noteConflict();
        return false;
    }
    if (!query.next() || query.value(0).toInt() != 1) {
        // The time the write waited in all, which may span runs of it (see MasterWriteBound).
        const qint64 ms = s.writeDepth > 0 ? masterWriteElapsedMs() : clock.elapsed();
        const int waited = qMax(1, int(qRound(ms / 1000.0)));
        *why = QStringLiteral("The master database at %1:%2 is busy with another user's change: waited %3 s. "
                              "Try again later.")
                   .arg(s.params.host)
                   .arg(s.params.port)
                   .arg(waited);
        noteConflict();
        noteBusy(*why);
        return false;
    }
    s.writerLocked = true;
    return true;
}

void releaseWriterLock()
{
    State &s = state();
    if (!s.writerLocked)
        return;
    s.writerLocked = false;
    QSqlQuery query(masterDb());
    if (!query.exec(QStringLiteral("SELECT RELEASE_LOCK('%1')").arg(writerLockName()))) {
        // A session that cannot let go of it must not keep it: ending the session frees it.
        qInfo() << "The master's writer lock could not be released:" << query.lastError().text()
                << "- closing the connection.";
        closeMaster();
    }
}

} // namespace

QString masterWriterLockName(const QString &databaseName)
{
    // A digest, so that the name stays within the server's limit on lock names whatever the
    // database is called.
    const QByteArray digest =
        QCryptographicHash::hash(databaseName.toUtf8(), QCryptographicHash::Md5).toHex();
    return QStringLiteral("zemra_writer_") + QString::fromLatin1(digest);
}

void setMasterWriterLock(bool on)
{
    state().writerLockOn = on;
}

bool isConflict(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("1213") || code == QLatin1String("1205");
}

void noteConflict()
{
    state().conflict = true;
}

bool conflictNoted()
{
    return state().conflict;
}

void clearConflict()
{
    State &s = state();
    s.conflict = false;
    s.failure.clear();
    s.failureUnreachable = false;
    s.failureBusy = false;
}

bool beginMasterTransaction(QString *error)
{
    State &s = state();
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (s.callDepth == 0)
        return fail(QStringLiteral("A master transaction is begun only inside a call."));
    if (s.masterTransaction != MasterTransaction::None)
        return fail(QStringLiteral("A master transaction is open already."));
    for (bool retried = false;; retried = true) {
        QSqlDatabase db = masterDb();
        if (s.mysqlId == 0 || !db.isOpen())
            return fail(QStringLiteral("The master connection is not open."));
        QString lockWhy;
        QSqlError why;
        if (!takeWriterLock(db, &lockWhy, &why)) {
            if (!isConnectionLost(why))
                return fail(lockWhy);
        } else if (db.transaction()) {
            s.masterTransaction = MasterTransaction::Open;
            return true;
        } else {
            why = db.lastError();
            releaseWriterLock();
        }
        // Nothing of the transaction has reached the server: a dropped session may be replaced.
        pointAt(Target::MySql);
        if (retried || !recoverMySql(why))
            return fail(why.text());
    }
}

bool commitMasterTransaction(QString *error)
{
    State &s = state();
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (s.masterTransaction == MasterTransaction::None)
        return fail(QStringLiteral("No master transaction is open."));
    if (s.masterTransaction == MasterTransaction::Lost) {
        s.masterTransaction = MasterTransaction::None;
        return fail(QStringLiteral("The master connection was lost inside the transaction."));
    }
    QSqlDatabase db = masterDb();
    if (db.isOpen() && db.commit()) {
        s.masterTransaction = MasterTransaction::None;
        releaseWriterLock();
        return true;
    }
    const QSqlError why = db.lastError();
    qInfo() << "The master transaction could not be committed:" << why.text();
    if (isConflict(why))
        noteConflict();
    // Whatever the server still holds of it is taken back; a session it lost, it took back itself.
    // The next item connects again.
    if (isConnectionLost(why))
        closeMaster();
    rollbackMasterTransaction();
    return fail(why.text());
}

void rollbackMasterTransaction()
{
    State &s = state();
    if (s.masterTransaction == MasterTransaction::Open) {
        QSqlDatabase db = masterDb();
        if (db.isOpen() && !db.rollback()) {
            // A session that cannot roll back must not keep the transaction: ending the session
            // makes the server take it back.
            qInfo() << "The master transaction could not be rolled back:" << db.lastError().text()
                    << "- closing the connection.";
            closeMaster();
        }
    }
    s.masterTransaction = MasterTransaction::None;
    releaseWriterLock();
}

bool inMasterTransaction()
{
    return state().masterTransaction != MasterTransaction::None;
}

} // namespace DefaultConnection
