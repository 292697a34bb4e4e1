#include "tree/padstackwrapper.h"

#include "shell/globals.h"

#include <QDebug>

namespace {
// The open project's name, one value for every wrapper of the process.
QString &currentProjectName()
{
    static QString name;
    return name;
}
} // namespace

PadstackWrapper::PadstackWrapper(QObject *parent) : QObject(parent) {}

PadstackWrapper::~PadstackWrapper() = default;

void PadstackWrapper::setZemraPath(QString path)
{
    qInfo() << "setZemraPath:" << path;
    if (!path.isEmpty())
        g_localDBFilePath = path;
}

void PadstackWrapper::setAllegroExeFilePath(QString path)
{
    qInfo() << "setAllegroExeFilePath:" << path;
    if (!path.isEmpty())
        g_AllegroExeFilePath = path;
}

void PadstackWrapper::setCustomNode(QString projectName)
{
    qInfo() << "setCustomNode:" << projectName;
    currentProjectName() = projectName;
}

QString PadstackWrapper::setCurrentOpendProject()
{
    return currentProjectName();
}
