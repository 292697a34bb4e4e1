/*
 * Resolves the program's own folder: a process-wide override wins while non-empty, otherwise Qt's
 * answer is used.
 */
#include "platform/appdir.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString &overridePath()
{
    static QString path;
    return path;
}
} // namespace

namespace Platform {

QString applicationDirPath()
{
    if (!overridePath().isEmpty())
        return overridePath();
    return QCoreApplication::applicationDirPath();
}

void setApplicationDirOverride(const QString &path)
{
    // Cleaning turns "/tmp/a/../b/" into "/tmp/b", so callers can append "/" themselves.
    overridePath() = path.isEmpty() ? QString() : QDir::cleanPath(path);
}

} // namespace Platform
