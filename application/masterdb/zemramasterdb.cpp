#include "masterdb/zemramasterdb.h"

#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "shell/names.h"

#include <QDebug>
#include <QSqlError>

namespace {
const QString DRIVER = QStringLiteral("QMYSQL");

// Shared by every instance: the connection parameters and the login's ids.
QString hostname;
int port = 0;
QString username;
QString password;
int userGrpId = 0;
int userPermissionId = 0;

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

void ZemraMasterDB::setMasterDatabaseName(const QString &name)
{
    databaseNameSetting() = name.isEmpty() ? QString::fromLatin1(kDefaultMasterDatabaseName) : name;
}

int ZemraMasterDB::connectMasterDB(const QString &host, int prt, const QString &databaseName,
                                   const QString &userName, const QString &psw)
{
    if (!QSqlDatabase::isDriverAvailable(DRIVER)) {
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
        qDebug() << "connectMasterDB Failed!" << error;
        return 0;
    }
    m_db = DefaultConnection::handle();
    qDebug() << "connectMasterDB Success!";
    return 1;
}

void ZemraMasterDB::closeMDB()
{
    if (m_db.isOpen() && DefaultConnection::isOpenOnMySql()) {
        DefaultConnection::close();
        qDebug() << "MDB Disconnected!";
    }
    m_db = QSqlDatabase();
}

int ZemraMasterDB::setConnectionStrings(QString hst, int prt, QString usrname, QString psw)
{
    qInfo() << "setConnectionStrings:" << hst << prt << usrname;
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
    // Without stored parameters there is nothing to try; answering at once keeps the window
    // from waiting on a connect that cannot succeed.
    if (hostname.isEmpty() || port == 0) {
        qDebug() << "connectMDB: no connection parameters are set";
        return false;
    }
    return connectMasterDB(hostname, port, masterDatabaseName(), username, password) == 1;
}

int ZemraMasterDB::get_user_id()
{
    qDebug() << "get_user_id:" << g_userId;
    return g_userId;
}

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
    return Names::nextCandidate(name);
}
