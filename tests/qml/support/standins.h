#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>

class QQmlEngine;

// Stand-ins for the application objects the window calls by name. A test sets their results
// through properties and reads the calls back from `calls` ("name(arg, ...)" per call).
class StandInBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)

public:
    using QObject::QObject;
    QStringList calls() const { return m_calls; }
    Q_INVOKABLE void clearCalls();

signals:
    void callsChanged();

protected:
    void record(const QString &call);

private:
    QStringList m_calls;
};

// zemraDB
class StandInLocalDb : public StandInBase
{
    Q_OBJECT
    Q_PROPERTY(QString localDBFilePath MEMBER m_path NOTIFY changed)
    // What the tree's upload and clone return.
    Q_PROPERTY(int uploadResult MEMBER m_uploadResult NOTIFY changed)
    Q_PROPERTY(int cloneResult MEMBER m_cloneResult NOTIFY changed)

public:
    using StandInBase::StandInBase;
    Q_INVOKABLE QString getLocalDBFilePath();
    Q_INVOKABLE int insert_MasterDB(const QString &name, int id, int kind);
    Q_INVOKABLE int cloneFootprint(const QString &name, int id);
    // Emits padRequested inside the call, so a test can answer as the database does.
    Q_INVOKABLE void retrievePadData(const QString &padName);

signals:
    void changed();
    void padRequested(const QString &padName);

private:
    QString m_path;
    int m_uploadResult = 1;
    int m_cloneResult = 9;
};

// zemraMDB
class StandInMasterDb : public StandInBase
{
    Q_OBJECT
    Q_PROPERTY(bool connectResult MEMBER m_connect NOTIFY changed)

public:
    using StandInBase::StandInBase;
    Q_INVOKABLE bool connectMDB();
    Q_INVOKABLE void userLogOut();

signals:
    void changed();

private:
    bool m_connect = true;
};

// loaderObj and zemraPdsWrapper
class StandInWrapper : public StandInBase
{
    Q_OBJECT
    Q_PROPERTY(QString message MEMBER m_message NOTIFY changed)

public:
    using StandInBase::StandInBase;
    Q_INVOKABLE QString getMessage();
    Q_INVOKABLE void clearMemory();

signals:
    void changed();

private:
    QString m_message;
};

// Sets zemraDB, zemraMDB, loaderObj and zemraPdsWrapper on the engine's root context.
void registerApplicationStandIns(QQmlEngine *engine);
