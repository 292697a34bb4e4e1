#pragma once

#include <QString>
#include <QTemporaryDir>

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

} // namespace TestSupport
