#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>

// Client of the shared master database. Every instance shares one set of connection
// parameters and login ids, so a connection or login made through one holds for all.
class ZemraMasterDB : public QObject
{
    Q_OBJECT

public:
    explicit ZemraMasterDB(QObject *parent = nullptr);
    ~ZemraMasterDB() override;

    // The master database (schema) name; a setting of the installation.
    static QString masterDatabaseName();
    static void setMasterDatabaseName(const QString &name);
    static const char *const kDefaultMasterDatabaseName;

    int connectMasterDB(const QString &host, int port, const QString &databaseName, const QString &userName,
                        const QString &password);
    void closeMDB();

signals:
    void sendLogMessage_sgnl_MDB(QString message);

public slots:
    int setConnectionStrings(QString hst, int prt, QString usrname, QString psw);
    bool connectMDB();
    int get_user_id();
    bool userLogOut();
    QString reName(QString name);

private:
    QSqlDatabase m_db;
};
