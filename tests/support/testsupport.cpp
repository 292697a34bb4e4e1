/*
 * Gives tests a reset of the process state, a throwaway application folder, a log recorder and
 * small readers for signal spies and files. TempAppDir redirects the platform's application folder
 * for its lifetime. LogCapture objects form a chain through m_outer, with g_capture at the
 * innermost, and the handler hands a message to the whole chain. Captures must therefore be
 * destroyed in reverse order of creation.
 */
#include "testsupport.h"

#include "platform/appdir.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"

#include <QCoreApplication>
#include <QFile>

namespace TestSupport {

QString builtTemplatePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/ZemraDefault.zem");
}

void resetGlobals()
{
    DefaultConnection::close();
    g_localDBFilePath.clear();
    g_PCBFilePath.clear();
    g_AllegroExeFilePath = QString::fromLatin1(kDefaultAllegroExeFilePath);
    g_LoginGrpName.clear();
    g_LoginPermissionName.clear();
    g_userId = 0;
    g_is_master = false;
    g_is_footprint = false;
    g_is_padstack = false;
}

TempAppDir::TempAppDir(bool withTemplate)
{
    if (withTemplate)
        QFile::copy(builtTemplatePath(), templatePath());
    Platform::setApplicationDirOverride(m_dir.path());
}

TempAppDir::~TempAppDir()
{
    // Members are destroyed after this body, so the default connection is closed before the folder
    // is deleted.
    DefaultConnection::close();
    Platform::setApplicationDirOverride(QString());
}

QString TempAppDir::newProjectFile(const QString &name) const
{
    const QString path = filePath(name);
    QFile::remove(path);
    QFile::copy(builtTemplatePath(), path);
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    return path;
}

static LogCapture *g_capture = nullptr;

LogCapture::LogCapture()
{
    m_outer = g_capture;
    g_capture = this;
    m_previous = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    g_capture = m_outer;
}

bool LogCapture::contains(const QString &text) const
{
    for (const QString &line : m_lines) {
        if (line.contains(text))
            return true;
    }
    return false;
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    for (LogCapture *c = g_capture; c; c = c->m_outer)
        c->m_lines.append(message);
    // Warnings and worse still reach the test output.
    if (type != QtDebugMsg && type != QtInfoMsg && g_capture) {
        // A directly nested capture has this same function as m_previous and would recurse; the
        // outermost holds the handler from before the chain.
        LogCapture *outermost = g_capture;
        while (outermost->m_outer)
            outermost = outermost->m_outer;
        if (outermost->m_previous)
            outermost->m_previous(type, context, message);
    }
}

QStringList spyStrings(const QSignalSpy &spy, int index)
{
    QStringList out;
    // An index past the arguments gives an empty string, so the result keeps one entry per
    // emission.
    for (const QList<QVariant> &args : spy)
        out.append(args.value(index).toString());
    return out;
}

QList<int> spyInts(const QSignalSpy &spy, int index)
{
    QList<int> out;
    // Text that is no number counts as 0.
    for (const QList<QVariant> &args : spy)
        out.append(args.value(index).toInt());
    return out;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace TestSupport
