/*
 * Manages the project file a user works in: it creates one from a template, copies, sets aside,
 * deletes and checks it, and points the shared default connection at it or at the file of an
 * import. The slots pass paths through globals: createNewProject fills g_localDBFilePath,
 * connectDB opens it, and removeProject must move it to g_tempZemPath before deleteProject can
 * act. A set of working copies decides what may be deleted. LocalDb adds the table check, bound
 * queries and the undoable steps that group writes, and the last slots set the flags for uploads
 * and downloads.
 */
#include "localdb/zemralocaldb.h"

#include "localdb/zemralocaldb_p.h"
#include "localdb/zemralocaldb_rows_p.h"
#include "platform/appdir.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "shell/logline.h"
#include "shell/names.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

const QString DRIVER = QStringLiteral("QSQLITE");
bool isUploadMultiplePds = false;
// Emptied by each call of setIsUploadMultiplePds, whichever value that call sets.
QList<int> globalPadRegIdList;
// The path removeProject took out of g_localDBFilePath. deleteProject either deletes that file or
// puts the path back, and clears this in both cases.
QString g_tempZemPath;
// Must name the other project file before connectZemDB is called; closeZemDB compares the open
// connection with it.
QString g_zemPath;

namespace {

// Absolute paths of the projects createNewProject made. The set lives in memory only, so a project
// made in an earlier run counts as the user's own file and is not deleted.
QSet<QString> &workingCopies()
{
    static QSet<QString> paths;
    return paths;
}

// A project name becomes a file name in the application directory: refuse anything that
// could leave that directory or that a file system would not take.
bool isValidProjectName(const QString &name)
{
    // Trimming serves this test only: a name of blanks is refused, while blanks around other text
    // stay in the name.
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return false;
        if (QStringLiteral("<>:\"|?*").contains(c))
            return false;
    }
    // Refuses two dots anywhere, not just as a path part: "board.v2" passes, "board..v2" does not.
    return !name.contains(QLatin1String(".."));
}

// Copies a project file; the copy never overwrites and is always writable by its owner,
// whatever the permissions of the source.
bool copyProjectFile(const QString &source, const QString &destination, QString *error)
{
    QFile src(source);
    // QFile::copy fails when the destination exists, which is what keeps this from overwriting a
    // file.
    if (!src.copy(destination)) {
        *error = src.errorString();
        return false;
    }
    QFile dst(destination);
    // QFile::copy carries the permissions over, so a read-only template would give a project
    // SQLite cannot write. The owner bits are added to those already there.
    if (!dst.setPermissions(dst.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        *error = dst.errorString();
        // A failed call leaves no file behind, so the name stays free for another try. The error
        // text is read before this.
        QFile::remove(destination);
        return false;
    }
    return true;
}

// Points the default connection at `path`; false, with "<operation>: " and the reason logged,
// when it does not open or lacks the project tables.
bool openWithProjectTables(const QString &path, DefaultConnection::Mode mode, const char *operation)
{
    QString error;
    if (!DefaultConnection::openSqlite(path, mode, &error)) {
        qDebug() << operation << ": Local DB Connection Error: " << error;
        return false;
    }
    if (!LocalDb::hasProjectTables()) {
        qDebug() << operation << ": Local DB Connection Error: the file" << path
                 << "lacks the project tables";
        return false;
    }
    return true;
}

} // namespace

namespace LocalDb {

bool hasProjectTables()
{
    // The tables of a file do not go away while it stays open: one look per connection is enough.
    static quint64 checkedConnection = 0;
    // Only a success is remembered, so a file that failed is looked at again. The id 0 stands for
    // "nothing checked yet", and a matching id counts only while the handle is open.
    if (checkedConnection != 0 && checkedConnection == DefaultConnection::connectionId() &&
        DefaultConnection::handle().isOpen())
        return true;
    QSqlQuery query(DefaultConnection::handle());
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                                   "('01_pad_master', '05_padstack_master', '06_padstack_detail', "
                                   "'14_fp_master', '15_fp_detail')")))
        return false;
    // Table names are unique within an SQLite file, so 5 means each listed table is there; with
    // one missing the count is 4 and the file is refused. Further tables do not matter.
    if (!query.next() || query.value(0).toInt() != 5)
        return false;
    checkedConnection = DefaultConnection::connectionId();
    return true;
}

// Binds by position: values.at(0) goes to the first placeholder, so the list must follow the order
// of the placeholders in the SQL. Result rows are read from the caller's own query afterwards.
bool execBound(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!DefaultConnection::prepare(query, sql))
        return false;
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    return query.exec();
}

// The name goes into the SQL text as it is, since an identifier cannot be bound; it must be a
// plain SQL identifier.
Savepoint::Savepoint(const char *name) : m_name(QString::fromLatin1(name))
{
    m_active = run("SAVEPOINT");
}

// Leaving the scope without a successful keep() takes the writes back, so an early return needs no
// cleanup of its own. After keep() or undo() this does nothing.
Savepoint::~Savepoint()
{
    undo();
}

bool Savepoint::keep()
{
    // A failed release leaves m_active set, so the destructor still rolls the writes back.
    if (m_active && run("RELEASE SAVEPOINT"))
        m_active = false;
    return !m_active;
}

void Savepoint::undo()
{
    // In SQLite, ROLLBACK TO undoes the writes but leaves the savepoint open, so a release must
    // follow. It is skipped when the rollback failed, because releasing would then keep the very
    // writes to be undone.
    if (m_active)
        run("ROLLBACK TO SAVEPOINT") && run("RELEASE SAVEPOINT");
    m_active = false;
}

bool Savepoint::run(const char *verb) const
{
    const QString sql = QString::fromLatin1(verb) + QLatin1Char(' ') + m_name;
    QSqlQuery query(DefaultConnection::handle());
    if (query.exec(sql))
        return true;
    qInfo() << sql << "failed:" << query.lastError().text();
    return false;
}

// Commits earlier writes first. If that succeeds, the transaction that follows holds this step
// alone and undo() can roll all of it back. If not, older writes are still pending, and a
// savepoint marks where this step begins.
ProjectStep::ProjectStep() : m_whole(DefaultConnection::commit())
{
    if (!m_whole)
        m_savepoint = std::make_unique<Savepoint>("project_step");
}

// An unkept savepoint is undone here through its own destructor. Without one, the writes stay
// pending in the transaction, so a caller that wants them dropped must call undo().
ProjectStep::~ProjectStep() = default;

bool ProjectStep::keep()
{
    // Without a savepoint there is nothing to release: the answer is true and the writes wait for
    // the connection's next commit.
    return !m_savepoint || m_savepoint->keep();
}

void ProjectStep::undo()
{
    if (m_savepoint)
        m_savepoint->undo();
    else
        DefaultConnection::rollback();
}

} // namespace LocalDb

ZemraLocalDB::ZemraLocalDB(QObject *parent) : QObject(parent)
{
    // The sync downloads through the own master client: its rows land in this object's project
    // file. Direct connections, as each header slot's local id is the emit's result.
    connect(&m_masterdb, &ZemraMasterDB::sigSend_Fp_Master_Data, this, &ZemraLocalDB::addFpMaster,
            Qt::DirectConnection);
    // Qt hands an emit the result of the last connected slot, so a second receiver on a header
    // signal would replace the local id the download goes on with.
    connect(&m_masterdb, &ZemraMasterDB::sigSend_Padstack_Master_Data, this, &ZemraLocalDB::addPadstackMaster,
            Qt::DirectConnection);
    connect(&m_masterdb, &ZemraMasterDB::sigSend_Pad_Master_Data, this, &ZemraLocalDB::addPadMaster,
            Qt::DirectConnection);
    connect(&m_masterdb, &ZemraMasterDB::sigSend_Padstack_Detail_Data, this,
            &ZemraLocalDB::add_Padstack_Detail, Qt::DirectConnection);
    connect(&m_masterdb, &ZemraMasterDB::sigSend_Fp_Detail_Data, this, &ZemraLocalDB::add_Fp_Detail,
            Qt::DirectConnection);
}

ZemraLocalDB::~ZemraLocalDB() = default;

bool ZemraLocalDB::isWorkingCopy(const QString &path)
{
    // Compares path text: a relative path is made absolute as it was on insertion, but links are
    // not resolved, so a working copy reached through a link is not recognised.
    return !path.isEmpty() && workingCopies().contains(QFileInfo(path).absoluteFilePath());
}

bool ZemraLocalDB::openProjectFile(const char *operation)
{
    return openWithProjectTables(g_localDBFilePath, DefaultConnection::Mode::ReadWrite, operation);
}

bool ZemraLocalDB::openImportFile(const char *operation)
{
    return openWithProjectTables(g_zemPath, DefaultConnection::Mode::ReadOnly, operation);
}

bool ZemraLocalDB::connectDB()
{
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return false;
    return openProjectFile("connectDB");
}

bool ZemraLocalDB::connectZemDB()
{
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return false;
    return openImportFile("connectZemDB");
}

void ZemraLocalDB::closeDB()
{
    if (DefaultConnection::isOpenOnSqlite(g_localDBFilePath)) {
        // The connection itself stays open for the next call on the same file; what matters is
        // that nothing stays uncommitted or locked once the call is done with the file, which the
        // end of the call sees to.
        DefaultConnection::commitUnlessInCall();
        LogLine::debug(QStringLiteral("DB Disconnected!"));
    } else {
        qInfo() << "DB is not opened.";
    }
}

void ZemraLocalDB::closeZemDB()
{
    // Unlike closeDB, this really closes the connection, but only while it is on the import file;
    // one already moved back to the project is left alone.
    if (DefaultConnection::isOpenOnSqlite(g_zemPath)) {
        DefaultConnection::close();
        qDebug() << "zemDB Disconnected!";
    }
}

// Reports through signals: sendNewProject with the name used, or a log message with the reason. On
// failure g_localDBFilePath keeps the former project. The new file is not opened here.
void ZemraLocalDB::createNewProject(QString projectname)
{
    qInfo() << "createNewProject: " << projectname;

    if (!isValidProjectName(projectname)) {
        qInfo() << "createNewProject: refused name" << projectname;
        emit sendLogMessage_sgnl_LDB(
            QStringLiteral("%1 - Project not created: a project name must not be empty and must not contain "
                           "\"/\", \"\\\", \"..\", control characters or any of < > : \" | ? *")
                .arg(projectname));
        return;
    }

    const QString appDir = Platform::applicationDirPath();
    const QString templatePath = appDir + QStringLiteral("/ZemraDefault.zem");
    QString nameUsed = projectname;
    QString candidate = appDir + QLatin1Char('/') + nameUsed + QStringLiteral(".zem");
    for (int counter = 1; QFileInfo::exists(candidate); ++counter) {
        qDebug() << "file already exists";
        // Built from the requested name, not from the last attempt, so the suffixes do not pile
        // up.
        nameUsed = Names::candidate(projectname, counter);
        candidate = appDir + QLatin1Char('/') + nameUsed + QStringLiteral(".zem");
    }

    qInfo() << "begin -> g_localDBFilePath: " << g_localDBFilePath;
    qDebug() << nameUsed << ":file not exists already";

    if (!QFileInfo::exists(templatePath)) {
        qInfo() << "createNewProject: template missing at" << templatePath;
        emit sendLogMessage_sgnl_LDB(
            QStringLiteral("%1 - Project not created: the template project file was not found at %2")
                .arg(nameUsed, templatePath));
        return;
    }
    QString error;
    if (!copyProjectFile(templatePath, candidate, &error)) {
        qInfo() << "createNewProject: copy failed" << error;
        emit sendLogMessage_sgnl_LDB(QStringLiteral("%1 - Project not created: copying the template %2 to %3 "
                                                    "failed: %4")
                                         .arg(nameUsed, templatePath, candidate, error));
        return;
    }

    g_localDBFilePath = candidate;
    // The path and this entry are set before the signal, so a directly connected receiver already
    // finds the new project in place.
    workingCopies().insert(QFileInfo(candidate).absoluteFilePath());
    emit sendNewProject(nameUsed);
    qInfo() << "end -> g_localDBFilePath: " << g_localDBFilePath;
}

bool ZemraLocalDB::saveProject(QString destinationFilePath)
{
    qInfo() << "saveProject"
            << "sourceFilePath: " << g_localDBFilePath << "destinationFilePath: " << destinationFilePath;
    if (g_localDBFilePath.isEmpty())
        return false;
    // The copy must hold every write made so far.
    DefaultConnection::commit();
    QString error;
    // An existing destination makes the copy fail, so the caller must give a free path. Work goes
    // on in the original file, as g_localDBFilePath does not change.
    if (destinationFilePath.isEmpty() || !copyProjectFile(g_localDBFilePath, destinationFilePath, &error)) {
        qDebug() << "Error copying the file." << error;
        return false;
    }
    qDebug() << "File copied successfully.";
    return true;
}

// Touches no file: it only moves the path aside, so there is no current project until
// deleteProject puts the path back or another one is set.
bool ZemraLocalDB::removeProject()
{
    qInfo() << "removeProject: " << g_localDBFilePath;
    if (g_localDBFilePath.isEmpty())
        return false;
    g_tempZemPath = g_localDBFilePath;
    g_localDBFilePath.clear();
    return true;
}

bool ZemraLocalDB::deleteProject()
{
    qInfo() << "deleteProject: " << g_tempZemPath;
    if (g_tempZemPath.isEmpty())
        return false;

    // Only a working copy made by createNewProject in this run is ever deleted; a project the
    // user opened from elsewhere is the user's own file and stays untouched.
    if (!isWorkingCopy(g_tempZemPath)) {
        qInfo() << "deleteProject: not a working copy, left in place:" << g_tempZemPath;
        g_localDBFilePath = g_tempZemPath;
        g_tempZemPath.clear();
        return false;
    }

    // Must come before the removal: Windows refuses to delete an open file, and elsewhere the
    // connection would go on with a file that has no name.
    DefaultConnection::close();
    QFile file(g_tempZemPath);
    if (file.remove()) {
        qInfo() << "File deleted successfully.";
        // Forgotten so that a file later placed at this path is not taken for a working copy. The
        // key comes from g_tempZemPath, which is therefore cleared afterwards.
        workingCopies().remove(QFileInfo(g_tempZemPath).absoluteFilePath());
        g_tempZemPath.clear();
        return true;
    }
    // The file is still there, so it becomes the current project again; its connection was closed
    // above and must be reopened.
    g_localDBFilePath = g_tempZemPath;
    g_tempZemPath.clear();
    qInfo() << "Failed to File delete: " << file.errorString();
    return false;
}

QString ZemraLocalDB::getLocalDBFilePath()
{
    qInfo() << "getLocalDBFilePath() method called!...";
    qInfo() << "g_localDBFilePath is: " << g_localDBFilePath;
    return g_localDBFilePath;
}

namespace {

// Why `path` cannot be read (and, with `writable`, written) as a project file; empty when it can.
QString projectFileProblem(const QString &path, bool writable)
{
    const QFileInfo info(path);
    if (path.isEmpty())
        return QStringLiteral("No project file was chosen.");
    if (info.isDir())
        return QStringLiteral("%1 is a folder, not a project file.").arg(path);
    if (!info.exists())
        return QStringLiteral("%1 does not exist.").arg(path);
    // Permission bits, not access(): an administrator may write anything, but a file marked
    // read-only is not meant to be changed.
    if (writable && (!(info.permissions() & QFileDevice::WriteOwner) || !info.isWritable()))
        return QStringLiteral("%1 is read-only.").arg(path);
    QString error;
    // Opened read-only even when write access is asked for, so the check changes nothing. It takes
    // the default connection away from the file it was on, and a caller must connect again
    // afterwards.
    if (!DefaultConnection::openSqlite(path, DefaultConnection::Mode::ReadOnly, &error))
        return QStringLiteral("%1 is not a Zemra project file (not an SQLite database).").arg(path);
    // Read before the close, because the table check queries the default connection.
    const bool tables = LocalDb::hasProjectTables();
    DefaultConnection::close();
    if (!tables)
        return QStringLiteral("%1 is not a Zemra project file (the project tables are missing).").arg(path);
    return QString();
}

} // namespace

QString ZemraLocalDB::checkProjectFile(QString path)
{
    qInfo() << "checkProjectFile:" << path;
    return projectFileProblem(path, true);
}

QString ZemraLocalDB::checkImportSource(QString path)
{
    qInfo() << "checkImportSource:" << path;
    return projectFileProblem(path, false);
}

bool ZemraLocalDB::isSameProjectFile(QString a, QString b)
{
    return LocalDb::isSameFile(a, b);
}

// The values are stored even when the answer is false, so passing empty texts clears the login.
bool ZemraLocalDB::setLoginUserDetail(QString grpName, QString permissionName)
{
    qInfo() << "setLoginUserDetail:" << grpName << permissionName << "before:" << g_LoginGrpName
            << g_LoginPermissionName;
    g_LoginGrpName = grpName;
    g_LoginPermissionName = permissionName;
    qInfo() << "setLoginUserDetail after:" << g_LoginGrpName << g_LoginPermissionName;
    return !grpName.isEmpty() && !permissionName.isEmpty();
}

bool ZemraLocalDB::setUploadDetail(bool isFp, bool isPds)
{
    DefaultConnection::CallScope scope;
    qInfo() << "setUploadDetail: " << isFp << isPds;
    m_masterdb.connectMDB();
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return false;

    qInfo() << "Upload Details: " << g_is_master << g_is_footprint << g_is_padstack;
    g_is_footprint = isFp;
    g_is_padstack = isPds;

    // Master rights follow the group the master reports right now: a failed query or a
    // missing connection never leaves an earlier user's rights in place.
    int groupId = 0;
    bool queried = false;
    // Whether the master was reached is read from the connection itself, not from connectMDB.
    if (DefaultConnection::isOpenOnMySql()) {
        QSqlQuery query(DefaultConnection::handle());
        query.prepare(QStringLiteral("SELECT usr_grp_id FROM `usr_grp_mapping` WHERE usr_id = ?"));
        query.addBindValue(g_userId);
        if (query.exec()) {
            queried = true;
            while (query.next())
                groupId = query.value(0).toInt();
        } else {
            qInfo() << "setUploadDetail: group query failed:" << query.lastError().text();
        }
    }
    // A successful query that gives group 1 sets master rights. No row leaves groupId at 0, and a
    // failed query leaves queried false; both clear the rights. The slot still returns true then,
    // so its result does not tell whether the master answered.
    g_is_master = queried && groupId == 1;

    qInfo() << "Upload Details: " << groupId << g_is_master << g_is_footprint << g_is_padstack;
    m_masterdb.closeMDB();
    return true;
}

// Sets the same two flags as setUploadDetail, so the latest call of either decides. g_is_master is
// left as it was, and without the driver nothing changes.
bool ZemraLocalDB::setDownloadDetail(bool isFp, bool isPds)
{
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return false;
    qInfo() << "setDownloadDetail: " << isFp << isPds;
    qInfo() << "Download Details: " << g_is_master << g_is_footprint << g_is_padstack;
    g_is_footprint = isFp;
    g_is_padstack = isPds;
    qInfo() << "Download Details: " << g_userId << g_is_footprint << g_is_padstack;
    return true;
}

// Returns the value just set, so false means "switched off", not a failure. Clearing the list both
// ways keeps ids of one upload out of the next.
bool ZemraLocalDB::setIsUploadMultiplePds(bool key)
{
    qInfo() << "setIsUploadMultiplePds: " << key << " : " << isUploadMultiplePds;
    isUploadMultiplePds = key;
    globalPadRegIdList.clear();
    return isUploadMultiplePds;
}
