#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

class QSqlError;
class QSqlQuery;

// The one default connection of the database layer, shared by the project file, the import
// source file and the master database in turn.
//
// Behind it stand two physical connections that stay open while the program runs: one on an
// SQLite file and one on the master. Pointing the default connection at one of them (a turn) is
// a switch of which connection the next statement uses, never a reconnect. The SQLite
// connection is opened anew only for another file (or the same path holding another file); the
// master connection only when its parameters change or the server dropped it.
//
// Rules kept here so every caller gets them without thinking about it:
//  * Pointing the connection at the file it is already open on costs nothing.
//  * A project file must exist and be an SQLite database; a missing file is never created.
//  * Inside a CallScope the writes to a project file run in one transaction, across the turns
//    to the master. It is committed when the outermost CallScope ends, whatever the outcome, so
//    what an operation wrote before a failure is still kept and no transaction stays open
//    between calls (converters write into the same file between calls); also when the
//    connection moves to another file and when it is closed.
//  * The first turn to the master in a call makes sure the server still holds the connection;
//    one it dropped (idle timeout, restart) is opened again. A statement that finds the
//    connection dropped is run again on a reopened connection only where nothing of it can
//    have reached the server (see prepare() and recoverMySql()), and never inside a master
//    transaction (see beginMasterTransaction()). Never a silent reconnect of the client library,
//    which would lose the session's state.
namespace DefaultConnection {

enum class Mode
{
    ReadWrite,
    ReadOnly
};

// QSqlDatabase::isDriverAvailable, without reading the plugins' metadata again once a driver was
// found: a loaded driver stays available while the program runs.
bool isDriverAvailable(const QString &driver);

// Points the default connection at an SQLite file. Returns false (with the reason in *error)
// when the path is empty, the file is missing, or it is not an SQLite database.
bool openSqlite(const QString &path, Mode mode = Mode::ReadWrite, QString *error = nullptr);

struct MySqlParams
{
    QString host;
    int port = 0;
    QString databaseName;
    QString userName;
    QString password;
    int connectTimeoutSeconds = 3;

    bool operator==(const MySqlParams &o) const
    {
        return host == o.host && port == o.port && databaseName == o.databaseName && userName == o.userName &&
               password == o.password && connectTimeoutSeconds == o.connectTimeoutSeconds;
    }
    bool operator!=(const MySqlParams &o) const { return !(*this == o); }
};

// Points the default connection at the master. The open master connection is taken as it is
// when the parameters are the same; other parameters replace it.
bool openMySql(const MySqlParams &params, QString *error = nullptr);

// The current default connection (invalid when it points at nothing). Keep the handle only for
// the moment it is used: a turn points the default connection elsewhere.
QSqlDatabase handle();

// Counts the turns: it changes whenever the default connection is pointed at another
// connection (a switch between the project file and the master, another file, a reopen), and
// only then.
quint64 generation();

// Counts the physical connections made so far (every successful open of a file or the master).
quint64 physicalConnections();

// Identifies the physical connection the default connection points at now (0 for none). It
// stays the same across turns away and back, and changes when that connection is replaced:
// what was prepared on a connection stays good while this does not change.
quint64 connectionId();

// True when the default connection is open on that SQLite file.
bool isOpenOnSqlite(const QString &path);

// True when the default connection is an open MySQL connection.
bool isOpenOnMySql();

// Commits the pending write transaction of the project file, if any. False when writes are still
// pending afterwards (the commit failed; a later commit point tries again).
bool commit();

// Takes back every write of the project file's pending transaction, down to the file's bytes (a
// rollback to a savepoint still rewrites the file's change counter at the commit). For a step
// that must leave the file as it was when it fails: commit() what the call wrote before the step
// first. Inside a call the next turn to the file begins a new transaction.
void rollback();

// Commits as commit() does, unless a call is running: the end of the outermost call commits
// what the call wrote all at once.
void commitUnlessInCall();

// Commits and closes the SQLite connection (the next open makes it anew) and points the default
// connection at nothing. Used before a project file is deleted or replaced. Writes that cannot
// be committed yet keep the connection open until a later commit gets them in; so does a switch
// to another file, which then fails. The master connection stays open for its next turn.
void close();

// The master is done with the default connection for now: it points at nothing, and the master
// connection stays open for the next turn.
void leaveMySql();

// Prepares `sql` on the current connection into `query`. Inside a call a statement is prepared
// once on its connection and handed out again for the same text, in this call and the next ones,
// for as long as that connection lasts (the end of a call finishes them, so they hold no lock),
// so a statement run per row is not prepared per row; bind every value anew before each exec().
// A master connection that turns out dropped while preparing is reopened (once a call) and the
// statement prepared again: nothing of it has reached the server.
bool prepare(QSqlQuery &query, const QString &sql);

// Runs `sql` on the current connection with `binds` for its "?" in order; false with the error
// in `query`. On the project file the statement is prepared once, as prepare() does. On
// the master the values go into the statement's text, numbers as they are and texts escaped by
// the client library for the session, and the text is sent in one round trip: the driver
// resets a statement prepared on the server before every run, a second round trip each time.
// Values of other types, or a count of values that does not match, take the prepared way.
bool exec(QSqlQuery &query, const QString &sql, const QVariantList &binds);

// True for a master connection the server dropped (errors 2006, 2013).
bool isConnectionLost(const QSqlError &error);

// The words for `error` of a statement on the master when the master was busy: it held a lock
// of another session past the wait of a few seconds (1205), or the statement just run by exec()
// got no answer within the read timeout ("The master database at host:port is busy: it did not
// answer within N s. Try again later."; inside a master write N is the time the write has waited
// so far). Empty for any other error.
QString busyReason(const QSqlError &error);

// After `error` of a statement on the master: when the server dropped the connection and it has
// not been reopened yet in this call, reopens it and returns true; the caller may then run the
// statement again where that is safe (a read; never a write that may have gone through). A
// connection that cannot be reopened is left closed. Inside a master transaction it returns false
// and closes the connection without reopening it: the transaction is lost.
bool recoverMySql(const QSqlError &error);

// Master transactions. The master writes of one uploaded item go in together or not at all: one
// transaction on the master connection, begun and committed by the code that writes the item.
// At most one is open at a time, and only inside a call. While it is open:
//  * a master connection found dropped (recoverMySql, the probe of openMySql) is not opened
//    again and no statement is run again: the transaction went with the session, so the item
//    fails. openMySql refuses to connect until the transaction is ended by commit or rollback;
//    the next item or call connects again as usual;
//  * it runs at the server's own isolation level (of MariaDB: repeatable read), so that it
//    works with every replication set-up of the server; its reads see its own writes.
// The end of the outermost call rolls back one that a code path left open (with a warning), so
// no transaction, snapshot or lock outlives the call.

//
// Every master transaction holds the master's writer lock (a named lock of the server, one per
// master database) from before its first statement to its end: the master transactions of all
// clients run one after the other, so they never wait for each other's rows in opposite orders,
// and each reads what the one before it committed. A client waits for it as long as the bound of
// its master write leaves (see MasterWriteBound); one that did not get it begins nothing, the
// wait counts as a conflict (see noteConflict) and the master as busy (lastFailureBusy).

// Begins one on the open master connection. False (with the reason in *error) when none could
// be begun: outside a call, with one open already, without a master connection, or while another
// client held the writer lock all along. A connection found dropped here is opened again as
// recoverMySql does, as nothing of the transaction has reached the server yet.
bool beginMasterTransaction(QString *error = nullptr);

// The name of the writer lock of the master database `databaseName`.
QString masterWriterLockName(const QString &databaseName);

// How long a statement on the master waits for a lock another session holds (a LOCK TABLES, a
// row another transaction writes) before the server ends it (1205).
constexpr int kLockWaitSeconds = 3;

// One bound for every master write: a review step, a master user's approval and each uploaded
// item wait for other sessions kMasterWriteBoundSeconds in all, counted from the write's start.
// The wait for the writer lock takes what is left of it, and a step ended by a conflict is run
// again only while the bound leaves room for a lock wait (MasterDb::retryOnConflict). A write that
// meets a master busy for longer fails within a few seconds, with the time it waited in its
// reason, on the window's thread as everywhere; a batch of them ends at that item.
constexpr int kMasterWriteBoundSeconds = 8;

// Marks one master write from its start to its end. A write begun inside another (a step that
// joins another's transaction, a padstack sent with its footprint) is part of it and shares its
// bound.
class MasterWriteBound
{
public:
    MasterWriteBound();
    ~MasterWriteBound();
    MasterWriteBound(const MasterWriteBound &) = delete;
    MasterWriteBound &operator=(const MasterWriteBound &) = delete;

private:
    bool m_outermost;
};

// Milliseconds left of the running master write's bound, never below 0; the whole bound while no
// write runs.
qint64 masterWriteLeftMs();
// Milliseconds since the running master write began; 0 while none runs.
qint64 masterWriteElapsedMs();

// Tests switch the writer lock off to show what two clients do to each other without it.
void setMasterWriterLock(bool on);

// True for an error by which the server ended a statement or transaction because another
// session held what it needed: a deadlock (1213) or a lock wait that timed out (1205).
bool isConflict(const QSqlError &error);

// Conflicts met since the last clearConflict(): a statement ended by isConflict(), a commit
// refused so, or a writer lock that did not come in time. A step whose transaction failed on a
// conflict may be run again from its start (MasterDb::retryOnConflict).
void noteConflict();
bool conflictNoted();
// Forgets the conflicts and the failure noted so far: a step run again starts afresh.
void clearConflict();

// Commits the open one. False (with the reason in *error) when it could not be committed, or
// when its connection was lost while it was open: then none of its writes are in the master
// (beyond a commit whose answer was lost: the server may have taken it).
bool commitMasterTransaction(QString *error = nullptr);

// Takes the open one back; also ends one whose connection was lost. Nothing when none is open.
void rollbackMasterTransaction();

// True from beginMasterTransaction until it is committed or rolled back, also once its
// connection was lost.
bool inMasterTransaction();

// Numbers the outermost call running now (0 outside a call): what a call set on a connection's
// session for its own statements is known to hold while both this and connectionId() stay.
quint64 callNumber();

// Why the latest outermost call failed, in words the user reads ("The master database at
// host:port could not be reached."): noted where the program learns it, emptied as the next
// outermost call begins. A note that the master could not be reached outranks any other; of
// the others the first stays (those after it are its consequences).
void noteFailure(const QString &reason, bool unreachable = false);
QString lastFailure();
bool lastFailureUnreachable();
// Notes `reason` as noteFailure(reason, true) does, for a master that is busy: it held what a
// statement or a write needed past the wait. A batch ends at an item that failed so
// (lastFailureBusy): the items after it would wait as long.
void noteBusy(const QString &reason);
bool lastFailureBusy();

// Marks one call into the database layer; the outermost scope commits when it ends.
class CallScope
{
public:
    CallScope();
    ~CallScope();
    CallScope(const CallScope &) = delete;
    CallScope &operator=(const CallScope &) = delete;
};

} // namespace DefaultConnection
