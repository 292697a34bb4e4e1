#pragma once

#include <QByteArray>
#include <QList>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtMsgHandler>

namespace TestSupport {

// The template project file built beside the test binaries.
QString builtTemplatePath();

// Returns the process to its starting state: no project open, nobody logged in, flags off,
// default connection closed.
void resetGlobals();

// A temporary application directory holding a copy of the template. While it lives,
// Platform::applicationDirPath() points at it.
class TempAppDir
{
public:
    explicit TempAppDir(bool withTemplate = true);
    ~TempAppDir();
    TempAppDir(const TempAppDir &) = delete;
    TempAppDir &operator=(const TempAppDir &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QString templatePath() const { return m_dir.filePath(QStringLiteral("ZemraDefault.zem")); }

    // Copies the template to <name> in this folder (name with extension) and returns its path.
    QString newProjectFile(const QString &name) const;

private:
    QTemporaryDir m_dir;
};

// Records every message of the Qt message logger while it lives (nests with other captures).
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const { return m_lines; }
    bool contains(const QString &text) const;
    void clear() { m_lines.clear(); }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
    LogCapture *m_outer = nullptr;
};

// The argument at `index` of every emission the spy recorded, as text.
QStringList spyStrings(const QSignalSpy &spy, int index = 0);

// The argument at `index` of every emission, as int.
QList<int> spyInts(const QSignalSpy &spy, int index = 0);

// The bytes of a file as they stand on disk (empty when it cannot be read).
QByteArray fileBytes(const QString &path);

} // namespace TestSupport
