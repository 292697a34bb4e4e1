/*
 * Holds the shared state of the master database client and the steps its statements pass through:
 * connecting, logging in, running a statement and wrapping writes in a transaction. Connection
 * parameters, login ids and download state are namespace globals, so they are the same for every
 * ZemraMasterDB object. Login runs in order: setConnectionStrings stores the parameters,
 * verify_Login sets g_userId, get_user_group derives userGrpId from it, and get_user_permission
 * looks up by that group and then closes the connection. Statements go through run, which reports
 * failures by noting them in DefaultConnection, where lastFailure and retryOnConflict pick them
 * up.
 */
#include "masterdb/zemramasterdb.h"

#include "masterdb/zemramasterdb_p.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "shell/logline.h"
#include "shell/names.h"

#include <QDebug>
#include <QLocale>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace MasterDb {

const QString DRIVER = QStringLiteral("QMYSQL");
// Written by setConnectionStrings and read by connectMDB at each connect, so a master slot can
// reconnect by itself after the project side took the default connection.
QString hostname;
int port = 0;
QString username;
QString password;
// Both ids are 0 when nothing was found. userGrpId is the input of get_user_permission, so it must
// be set for the current user before that call.
int userGrpId = 0;
int userPermissionId = 0;
QDateTime date_time;
// While this is true, forEachNewPad skips a pad listed in globalMasterPadRegIdList. With padstacks
// using pads 5, 7 and 7, 9, the first walk lists 5 and 7, and the second skips 7 and sends 9.
// setIsDownloadMultiplePds empties the list at each call, so no pad carries over to another walk.
bool isDownloadMultiplePds = false;
QList<int> globalMasterPadRegIdList;
QList<int> updatedFpRegIdList;
QHash<int, int> updatedFpMadeOf;
int sendingRowId = 0;
// Borrowed, not owned: a padstack download points it at a vector local to
// fetch_Padstack_Master_MDB. A receiving slot must read it during the emit and copy what it wants
// to keep.
const QVector<ZemraMasterDB::SentLayer> *sendingLayers = nullptr;

namespace {
// A default-constructed QDateTime is invalid, which now() takes as "use the system clock". The
// function-local static is built at first use, so it does not depend on the initialisation order
// of other globals.
QDateTime &clockOverride()
{
    static QDateTime moment;
    return moment;
}
} // namespace

bool driverAvailable()
{
    if (DefaultConnection::isDriverAvailable(DRIVER))
        return true;
    qDebug() << "MDB Driver is not available!";
    return false;
}

QDateTime now()
{
    const QDateTime &fixed = clockOverride();
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

namespace {

// A statement that only reads: run again after a lost connection, it changes nothing.
bool isRead(const QString &sql)
{
    // Only the first six characters count, after leading white space is removed. " select 1" is a
    // read, while a statement opening with "(" or "WITH" counts as a write and is not repeated
    // after a lost connection.
    return sql.trimmed().left(6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0;
}

// Runs the statement once (see DefaultConnection::exec).
bool runOnce(QSqlQuery &query, const QString &sql, const QVariantList &binds)
{
    return DefaultConnection::exec(query, sql, binds);
}

} // namespace

// Binds go to the ? marks of sql in order. On failure the reason is noted for the user and false
// is returned; callers need only stop, and should not overwrite the note with a vaguer one.
bool run(QSqlQuery &query, const QString &sql, const QVariantList &binds, const char *errorPrefix)
{
    bool ok = runOnce(query, sql, binds);
    // A dropped connection is opened again; a read is then run again, while a write, which may
    // have gone through, stays the operation's failure.
    if (!ok && DefaultConnection::recoverMySql(query.lastError()) && isRead(sql))
        ok = runOnce(query, sql, binds);
    if (!ok) {
        qDebug() << errorPrefix << query.lastError().text();
        // retryOnConflict decides by this flag whether another attempt is worthwhile; without it a
        // deadlock or lock wait would look like a lasting failure.
        if (DefaultConnection::isConflict(query.lastError()))
            DefaultConnection::noteConflict();
        // A non-empty text here is a more specific reason than the server's message and takes its
        // place in the failure note.
        const QString noRecord = missingFateRecord(query.lastError());
        DefaultConnection::noteFailure(!noRecord.isEmpty()
                                           ? noRecord
                                           : QStringLiteral("The master database refused a statement: %1.")
                                                 .arg(query.lastError().text().trimmed()));
    }
    return ok;
}

// Begins a master transaction, or joins the one already running. A joined object neither commits
// nor rolls back, so nested operations succeed or fail as one with the outermost. The constructor
// cannot return a failed begin: it is noted, and commit() then answers false.
MasterWork::MasterWork(const char *operation)
    : m_operation(operation), m_joined(DefaultConnection::inMasterTransaction())
{
    if (m_joined)
        return;
    QString why;
    m_begun = DefaultConnection::beginMasterTransaction(&why);
    if (!m_begun) {
        qDebug() << m_operation << "could not begin its master transaction:" << why;
        DefaultConnection::noteFailure(
            QStringLiteral("The master database could not begin the change: %1").arg(why.trimmed()));
    }
}

// Leaving the scope without a successful commit() undoes the writes, so an early return in an
// operation needs no cleanup of its own. A commit that failed also ends here, as m_committed
// stayed false.
MasterWork::~MasterWork()
{
    if (m_begun && !m_committed) {
        qDebug() << m_operation << "- its master writes are taken back.";
        DefaultConnection::rollbackMasterTransaction();
    }
}

bool MasterWork::commit()
{
    // True here means only that this part is done; its writes become lasting when the object that
    // began the transaction commits.
    if (m_joined)
        return true;
    if (!m_begun)
        return false;
    QString why;
    m_committed = DefaultConnection::commitMasterTransaction(&why);
    if (!m_committed) {
        qDebug() << m_operation << "- the master did not take its writes:" << why;
        DefaultConnection::noteFailure(
            QStringLiteral("The master database did not take the change: %1").arg(why.trimmed()));
    }
    return m_committed;
}

// Runs attempt until it gives something other than failed, fails without a conflict, or runs out
// of attempts or time. Because attempt may run several times, it must start afresh each time and
// hold its own transaction, so that a failed run leaves nothing behind. The pause grows with a
// random part: 20 to 59 ms after the first run, 40 to 79 ms after the second.
int retryOnConflict(const char *operation, int failed, const std::function<int()> &attempt)
{
    // Inside an outer transaction there is one run only: a conflict can cost the outer writes too,
    // and repeating just this step would not bring them back. The outermost caller has to repeat
    // the whole.
    if (DefaultConnection::inMasterTransaction())
        return attempt();
    // Every run of the step counts against one bound.
    DefaultConnection::MasterWriteBound bound;
    int r = failed;
    for (int n = 1; n <= kAttempts; ++n) {
        // Clears what an earlier run or statement noted, so the check below sees only conflicts of
        // this run.
        DefaultConnection::clearConflict();
        r = attempt();
        if (r != failed || !DefaultConnection::conflictNoted())
            return r;
        // A run begun again must be able to end within the bound, a lock wait included.
        if (n == kAttempts ||
            DefaultConnection::masterWriteLeftMs() < DefaultConnection::kLockWaitSeconds * 1000)
            break;
        qInfo().noquote() << operation
                          << QStringLiteral(": another session's change held the master; trying again "
                                            "(attempt %1 of %2).")
                                 .arg(n + 1)
                                 .arg(kAttempts);
        // The sessions that met go on at different moments.
        QThread::msleep(static_cast<unsigned long>(20 * n + QRandomGenerator::global()->bounded(40)));
    }
    // Reached only through the break above, with r still equal to failed.
    qInfo() << operation << ": the master stayed held by other sessions; the step failed after"
            << DefaultConnection::masterWriteElapsedMs() << "ms.";
    return r;
}

// Qt binds a null QString as SQL NULL, and a comparison such as login_key = NULL matches no row.
// Binding an empty text instead makes null and empty names behave alike.
QVariant nameValue(const QString &name)
{
    return name.isNull() ? QVariant(QStringLiteral("")) : QVariant(name);
}

} // namespace MasterDb

using namespace MasterDb;

namespace {
QString &databaseNameSetting()
{
    static QString name = QString::fromLatin1(ZemraMasterDB::kDefaultMasterDatabaseName);
    return name;
}
} // namespace

const char *const ZemraMasterDB::kDefaultMasterDatabaseName = "zemra_master";

ZemraMasterDB::ZemraMasterDB(QObject *parent) : QObject(parent) {}

ZemraMasterDB::~ZemraMasterDB() = default;

QString ZemraMasterDB::masterDatabaseName()
{
    return databaseNameSetting();
}

// Reads state shared by the whole process, not by this object, so a later database call may
// replace the answer.
QVariantMap ZemraMasterDB::lastFailure() const
{
    return {{QStringLiteral("reason"), DefaultConnection::lastFailure()},
            {QStringLiteral("unreachable"), DefaultConnection::lastFailureUnreachable()},
            {QStringLiteral("busy"), DefaultConnection::lastFailureBusy()}};
}

int ZemraMasterDB::sendingMasterId()
{
    return MasterDb::sendingRowId;
}

const QVector<ZemraMasterDB::SentLayer> *ZemraMasterDB::sendingPadstackLayers()
{
    return MasterDb::sendingLayers;
}

void ZemraMasterDB::setMasterDatabaseName(const QString &name)
{
    // An empty name restores the default. The new name takes effect at the next connect; a
    // connection already open stays on its database.
    databaseNameSetting() = name.isEmpty() ? QString::fromLatin1(kDefaultMasterDatabaseName) : name;
}

void ZemraMasterDB::setClockOverride(const QDateTime &moment)
{
    MasterDb::clockOverride() = moment;
}

QString ZemraMasterDB::uploadTimeText(const QDateTime &moment)
{
    // The C locale keeps "AM"/"PM" whatever the machine's language: every client reads and
    // shows the same text.
    return QLocale::c().toString(moment, QStringLiteral("yyyy-MM-dd hh:mm:ss AP"));
}

int ZemraMasterDB::connectMasterDB(const QString &host, int prt, const QString &databaseName,
                                   const QString &userName, const QString &psw)
{
    if (!DefaultConnection::isDriverAvailable(DRIVER)) {
        qDebug() << "connectMasterDB Failed!"
                 << "QMYSQL driver not available";
        return 0;
    }
    DefaultConnection::MySqlParams params;
    params.host = host;
    params.port = prt;
    params.databaseName = databaseName;
    params.userName = userName;
    params.password = psw;
    QString error;
    if (!DefaultConnection::openMySql(params, &error)) {
        // openMySql leaves the connection closed; nothing of it stays half-open.
        qDebug() << "connectMasterDB Failed!" << error;
        return 0;
    }
    LogLine::debug(QStringLiteral("connectMasterDB Success!"));
    return 1;
}

// Does nothing when the default connection is on a project file, so it may be called on any path,
// repeatedly too.
void ZemraMasterDB::closeMDB()
{
    // The default connection itself tells whether the master holds it: a handle kept in the
    // object would outlive the re-add of the connection by the project side.
    if (DefaultConnection::isOpenOnMySql()) {
        DefaultConnection::leaveMySql();
        LogLine::debug(QStringLiteral("MDB Disconnected!"));
    }
}

// Opens a connection only when needed and leaves it open; closing is up to the caller.
bool ZemraMasterDB::ensureMasterConnection(const char *operation)
{
    if (DefaultConnection::isOpenOnMySql())
        return true;
    if (connectMDB())
        return true;
    qDebug() << operation << "Failed to connect MDB: " << DefaultConnection::handle().lastError().text();
    return false;
}

int ZemraMasterDB::setConnectionStrings(QString hst, int prt, QString usrname, QString psw)
{
    DefaultConnection::CallScope scope;
    // The password is stored, never logged.
    qInfo() << "setConnectionStrings:" << hst << prt << usrname;
    // Stored before the check below, so an incomplete set replaces the earlier parameters as well
    // and yields 0 without a connect.
    hostname = hst;
    port = prt;
    username = usrname;
    password = psw;
    if (hst.isEmpty() || usrname.isEmpty() || psw.isEmpty() || prt == 0)
        return 0;
    return connectMDB() ? 1 : 0;
}

bool ZemraMasterDB::connectMDB()
{
    DefaultConnection::CallScope scope;
    // Without stored parameters there is nothing to try; answering at once keeps the window
    // from waiting on a connect that cannot succeed.
    if (hostname.isEmpty() || port == 0) {
        qDebug() << "connectMDB: no connection parameters are set";
        return false;
    }
    return connectMasterDB(hostname, port, masterDatabaseName(), username, password) == 1;
}

// Gives 1 for a match, 0 when the login is refused or its row could not be read, and -1 when the
// driver or connection is missing. The -1 paths leave the earlier login ids untouched. The
// connection stays open for the group lookup.
int ZemraMasterDB::verify_Login(QString usrname, QString psw)
{
    DefaultConnection::CallScope scope;
    // The password is compared, never logged.
    qInfo() << "verify_Login: " << usrname;
    int result = -1;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return result;

    // The second call runs only if the first failed, giving the connect one more try.
    if (!connectMDB() && !connectMDB()) {
        qDebug() << "Failed to connect MDB: " << DefaultConnection::handle().lastError().text();
        return -1;
    }
    qDebug() << "connected MDB.";

    QString storedPassword;
    int userId = 0;
    bool found = false;
    {
        QSqlQuery query(DefaultConnection::handle());
        if (run(query, QStringLiteral("SELECT password, usr_id FROM `user_dtls` WHERE login_key = ?"),
                {nameValue(usrname)}, "query not exec(): ")) {
            while (query.next()) {
                storedPassword = query.value(0).toString();
                userId = query.value(1).toInt();
                found = true;
            }
        }
    }

    // found is needed besides the comparison: for an unknown login key storedPassword stays empty
    // and would equal an empty psw.
    if (found && storedPassword == psw) {
        g_userId = userId;
        result = 1;
    } else {
        // A failed login ends any earlier one: its ids must not reach the next group and
        // permission lookups or the uploads.
        g_userId = 0;
        userGrpId = 0;
        userPermissionId = 0;
        result = 0;
    }
    qInfo() << "verify_Login result:" << result << "g_userId:" << g_userId;
    return result;
}

// Needs g_userId from verify_Login. When the user is in several groups, the last row read decides
// both the id and the name. Empty with userGrpId 0 when there is no group or the lookup fails.
QString ZemraMasterDB::get_user_group()
{
    DefaultConnection::CallScope scope;
    qDebug() << "get_user_group() called.";
    QString result;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return result;
    // Whatever group an earlier login found does not carry over to this user.
    userGrpId = 0;
    if (!ensureMasterConnection("get_user_group:"))
        return result;

    QSqlQuery query(DefaultConnection::handle());
    if (run(query,
            QStringLiteral("SELECT `usr_grp_mapping`.`usr_grp_id`, `usr_grp_dtls`.`usr_grp_name` FROM "
                           "`usr_grp_mapping` inner join `usr_grp_dtls` ON `usr_grp_mapping`.`usr_grp_id` = "
                           "`usr_grp_dtls`.`usr_grp_id` WHERE `usr_grp_mapping`.`usr_id` = ?"),
            {g_userId}, "get_user_group query not exec(): ")) {
        while (query.next()) {
            userGrpId = query.value(0).toInt();
            result = query.value(1).toString();
        }
    }
    qInfo() << "get_user_group:" << userGrpId << result;
    return result;
}

QString ZemraMasterDB::get_user_permission()
{
    DefaultConnection::CallScope scope;
    qDebug() << "get_user_permission() called.";
    QString result;
    if (DefaultConnection::isDriverAvailable(DRIVER)) {
        userPermissionId = 0;
        if (ensureMasterConnection("get_user_permission:")) {
            QSqlQuery query(DefaultConnection::handle());
            if (run(query,
                    QStringLiteral(
                        "SELECT `usr_grp_permission_mapping`.`permission_id`, `permission`.`permission_name` "
                        "FROM `usr_grp_permission_mapping` INNER JOIN `permission` ON "
                        "`usr_grp_permission_mapping`.`permission_id` = `permission`.`permission_id` WHERE "
                        "`usr_grp_permission_mapping`.`usr_grp_id` = ?"),
                    {userGrpId}, "get_user_permission query not exec(): ")) {
                while (query.next()) {
                    userPermissionId = query.value(0).toInt();
                    result = query.value(1).toString();
                }
            }
        }
    }
    qInfo() << "get_user_permission:" << userPermissionId << result;
    // Ends the login sequence on the failure paths too, so the default connection is free for a
    // project file.
    closeMDB();
    return result;
}

int ZemraMasterDB::get_user_id()
{
    qDebug() << "get_user_id: " << g_userId;
    return g_userId;
}

// Clears only the login; the connection parameters stay, so another user can log in without
// setting them again.
bool ZemraMasterDB::userLogOut()
{
    qInfo() << "userLogOut: ";
    g_userId = 0;
    userGrpId = 0;
    userPermissionId = 0;
    g_LoginGrpName.clear();
    g_LoginPermissionName.clear();
    // A stale master flag would let the next user's upload be approved at once.
    g_is_master = false;
    return true;
}

QString ZemraMasterDB::reName(QString name)
{
    // The digits after the last "_" are raised as text, so a suffix of any length works.
    return Names::nextCandidate(name);
}
