#pragma once

#include <QSemaphore>
#include <QString>
#include <QThread>

namespace TestSupport {

class MasterTestDb;

// Another program's session on the master that holds the master's writer lock, as one of its
// transactions does while it writes: a connection of its own, on a thread of its own, so the
// lock is held (and let go) while the code under test waits on the test's thread.
//
//   WriterLockHolder holder(master);
//   QVERIFY2(holder.take(6000), qPrintable(holder.error()));  // held 6 s from now, then let go
//   ... the call under test ...
//   holder.release();                                        // at once, if still held
//
// A hold of 0 ms lasts until release() or the end of the object.
class WriterLockHolder : public QThread
{
public:
    explicit WriterLockHolder(const MasterTestDb &master);
    ~WriterLockHolder() override;

    // Starts the session and takes the lock; true once it is held.
    bool take(int holdMs = 0);
    // Lets go of the lock and ends the session; waits until it has.
    void release();
    QString error() const { return m_error; }

protected:
    void run() override;

private:
    QString m_host, m_user, m_password, m_database;
    int m_port = 0;
    int m_holdMs = 0;
    bool m_held = false;
    QString m_error;
    QSemaphore m_taken;
    QSemaphore m_letGo;
};

} // namespace TestSupport
