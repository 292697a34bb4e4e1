#include "privatemasterserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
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
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZEMRA_MASTER_WATCH_PID"), QString::number(QCoreApplication::applicationPid()));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("bash"), {script(), action, m_dir.path()});
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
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
