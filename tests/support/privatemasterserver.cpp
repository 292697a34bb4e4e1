#include "privatemasterserver.h"

#include "masterserverscript.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <csignal>
#include <sys/types.h>

namespace TestSupport {

QString PrivateMasterServer::script()
{
    return qEnvironmentVariable("ZEMRA_SOURCE_DIR") + QStringLiteral("/tools/master-server.sh");
}

bool PrivateMasterServer::run(const QString &action)
{
    return MasterServerScript::run(script(), action, m_dir.path());
}

qint64 PrivateMasterServer::pid() const
{
    QFile f(m_dir.filePath(QStringLiteral("server.pid")));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
}

void killAndWaitUntilGone(qint64 pid)
{
    ::kill(pid_t(pid), SIGKILL);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000 && ::kill(pid_t(pid), 0) == 0) {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly) || status.readAll().contains("State:\tZ"))
            return;
        QThread::msleep(5);
    }
}

} // namespace TestSupport
