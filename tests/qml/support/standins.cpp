#include "standins.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>

void StandInBase::clearCalls()
{
    m_calls.clear();
    emit callsChanged();
}

void StandInBase::record(const QString &call)
{
    m_calls << call;
    emit callsChanged();
}

QString StandInLocalDb::getLocalDBFilePath()
{
    record(QStringLiteral("getLocalDBFilePath()"));
    return m_path;
}

int StandInLocalDb::insert_MasterDB(const QString &name, int id, int kind)
{
    record(QStringLiteral("insert_MasterDB(%1,%2,%3)").arg(name).arg(id).arg(kind));
    return m_uploadResult;
}

int StandInLocalDb::cloneFootprint(const QString &name, int id)
{
    record(QStringLiteral("cloneFootprint(%1,%2)").arg(name).arg(id));
    return m_cloneResult;
}

void StandInLocalDb::retrievePadData(const QString &padName)
{
    record(QStringLiteral("retrievePadData(%1)").arg(padName));
    emit padRequested(padName);
}

bool StandInMasterDb::connectMDB()
{
    record(QStringLiteral("connectMDB()"));
    return m_connect;
}

void StandInMasterDb::userLogOut()
{
    record(QStringLiteral("userLogOut()"));
}

QString StandInWrapper::getMessage()
{
    record(QStringLiteral("getMessage()"));
    return m_message;
}

void StandInWrapper::clearMemory()
{
    record(QStringLiteral("clearMemory()"));
}

void registerApplicationStandIns(QQmlEngine *engine)
{
    // The file dialogs of the window keep their folder in the settings store, which needs a name.
    if (QCoreApplication::organizationName().isEmpty())
        QCoreApplication::setOrganizationName(QStringLiteral("Zemra"));
    QQmlContext *context = engine->rootContext();
    context->setContextProperty(QStringLiteral("zemraDB"), new StandInLocalDb(engine));
    context->setContextProperty(QStringLiteral("zemraMDB"), new StandInMasterDb(engine));
    auto *wrapper = new StandInWrapper(engine);
    context->setContextProperty(QStringLiteral("loaderObj"), wrapper);
    context->setContextProperty(QStringLiteral("zemraPdsWrapper"), wrapper);
}
