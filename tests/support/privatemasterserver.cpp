/*
 * Runs a test's private server through the shell script and kills it at a chosen moment.
 * PrivateMasterServer ties the script and the pid file to one temporary folder; the pid read there
 * is what ServerKiller needs. Once armed, ServerKiller sits in the Qt message handler, counts
 * matching lines and kills from inside the logging call. One static pointer serves the handler, so
 * one killer can be armed at a time.
 */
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
    // Signal 0 only asks whether the process exists; a zombie still answers, hence the look at its
    // state.
    while (t.elapsed() < 10000 && ::kill(pid_t(pid), 0) == 0) {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly) || status.readAll().contains("State:\tZ"))
            return;
        QThread::msleep(5);
    }
}

ServerKiller *ServerKiller::s_active = nullptr;

void ServerKiller::handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    ServerKiller *k = s_active;
    // With occurrence 2 the first match sets m_seen to 1 and the second fires; other lines never
    // raise the count.
    if (k && !k->m_killed && message.contains(k->m_text) && ++k->m_seen == k->m_occurrence) {
        killAndWaitUntilGone(k->m_pid);
        k->m_killed = true;
    }
    // Only warnings and worse reach the test output; the upload's trace is long.
    if (type != QtDebugMsg && type != QtInfoMsg && k && k->m_previous)
        k->m_previous(type, context, message);
}

void ServerKiller::arm(const QString &text, int occurrence, qint64 pid)
{
    // Arming twice without this would store the handler as its own predecessor, and a warning
    // would recurse endlessly.
    disarm();
    m_text = text;
    m_occurrence = occurrence;
    m_seen = 0;
    m_pid = pid;
    m_killed = false;
    m_armed = true;
    s_active = this;
    m_previous = qInstallMessageHandler(&ServerKiller::handler);
}

void ServerKiller::disarm()
{
    if (!m_armed)
        return;
    qInstallMessageHandler(m_previous);
    s_active = nullptr;
    m_armed = false;
}

int ServerKiller::killingAt(const QString &text, int occurrence, qint64 pid, const std::function<int()> &work)
{
    arm(text, occurrence, pid);
    const int result = work();
    disarm();
    return result;
}

} // namespace TestSupport
