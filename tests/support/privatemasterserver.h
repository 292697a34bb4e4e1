#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <functional>

namespace TestSupport {

// A master server of a test's own (tools/master-server.sh on a temporary folder, the source
// tree named by ZEMRA_SOURCE_DIR), which the test may stop, restart or kill without touching
// the run's shared one. Should the test die, the server goes with it.
class PrivateMasterServer
{
public:
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString connectionFile() const { return m_dir.filePath(QStringLiteral("connection.env")); }

    static QString script();
    // Runs the script's `action` ("start", "stop", "restart") on this server; true on success.
    bool run(const QString &action);
    // The server's process id, 0 when there is none.
    qint64 pid() const;

private:
    QTemporaryDir m_dir;
};

// Kills a process outright and waits (ten seconds at most) until it is gone or a zombie.
void killAndWaitUntilGone(qint64 pid);

// Kills a server when the Nth log line holding a text goes by: the work that wrote the line
// loses its server at that very step. Armed, it holds the log for itself (only warnings and
// worse go on to the handler before it) until disarmed or destroyed.
class ServerKiller
{
public:
    ServerKiller() = default;
    ~ServerKiller() { disarm(); }
    ServerKiller(const ServerKiller &) = delete;
    ServerKiller &operator=(const ServerKiller &) = delete;

    void arm(const QString &text, int occurrence, qint64 pid);
    void disarm();
    bool killed() const { return m_killed; }

    // Runs `work` with the server killed at the `occurrence`th line holding `text`; its result.
    int killingAt(const QString &text, int occurrence, qint64 pid, const std::function<int()> &work);

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);
    static ServerKiller *s_active;

    QString m_text;
    int m_occurrence = 0;
    int m_seen = 0;
    qint64 m_pid = 0;
    bool m_killed = false;
    bool m_armed = false;
    QtMessageHandler m_previous = nullptr;
};

} // namespace TestSupport
