/*
 * Holds a MySQL named lock from a second session, so the calling thread can meet it as contention.
 * take() starts the thread and blocks on m_taken until run() has stored its outcome in m_held or
 * m_error. run() then keeps the session open until m_letGo is signalled or the hold time ends.
 */
#include "writerlockholder.h"

#include "mastertestdb.h"
#include "shell/defaultconnection.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace TestSupport {

WriterLockHolder::WriterLockHolder(const MasterTestDb &master)
    : m_host(master.host()), m_user(master.userName()), m_password(master.password()),
      m_database(master.databaseName()), m_port(master.port())
{}

WriterLockHolder::~WriterLockHolder()
{
    // Joins the thread while the semaphores it waits on still exist.
    release();
}

bool WriterLockHolder::take(int holdMs)
{
    m_holdMs = holdMs;
    start();
    m_taken.acquire();
    return m_held;
}

void WriterLockHolder::release()
{
    if (!isRunning())
        return;
    m_letGo.release();
    wait();
}

void WriterLockHolder::run()
{
    const QString connection = QStringLiteral("writerlockholder_%1").arg(quintptr(this));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connection);
        db.setHostName(m_host);
        db.setPort(m_port);
        db.setUserName(m_user);
        db.setPassword(m_password);
        db.setDatabaseName(m_database);
        if (!db.open()) {
            m_error = db.lastError().text();
        } else {
            QSqlQuery q(db);
            const QString name = DefaultConnection::masterWriterLockName(m_database);
            // Timeout 0 makes GET_LOCK return 0 at once when another session has the lock.
            if (!q.exec(QStringLiteral("SELECT GET_LOCK('%1', 0)").arg(name)) || !q.next() ||
                q.value(0).toInt() != 1)
                m_error = QStringLiteral("the writer lock was not taken: %1").arg(q.lastError().text());
            else
                m_held = true;
        }
        // Signalled on failure too, or take() would block forever.
        m_taken.release();
        if (m_held) {
            // With 6000, waits at most 6 s; with 0, until release().
            if (m_holdMs > 0)
                m_letGo.tryAcquire(1, m_holdMs);
            else
                m_letGo.acquire();
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT RELEASE_LOCK('%1')")
                       .arg(DefaultConnection::masterWriterLockName(m_database)));
        }
        db.close();
    }
    // Outside the block, so no QSqlDatabase or QSqlQuery still uses the connection.
    QSqlDatabase::removeDatabase(connection);
}

} // namespace TestSupport
