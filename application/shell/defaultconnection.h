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
//    have reached the server (see prepare() and recoverMySql()). Never a silent reconnect of
//    the client library, which would lose the session's state.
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

// Commits the pending write transaction of the project file, if any.
void commit();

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
// once on its connection and handed out again for the same text until the call ends (on the
// master, for as long as its connection lasts), so a statement run per row is not prepared per
// row; bind every value anew before each exec().
// A master connection that turns out dropped while preparing is reopened (once a call) and the
// statement prepared again: nothing of it has reached the server.
bool prepare(QSqlQuery &query, const QString &sql);

// Runs `sql` on the current connection with `binds` for its "?" in order; false with the error
// in `query`. On the project file the statement is prepared once a call, as prepare() does. On
// the master the values go into the statement's text, numbers as they are and texts escaped by
// the client library for the session, and the text is sent in one round trip: the driver
// resets a statement prepared on the server before every run, a second round trip each time.
// Values of other types, or a count of values that does not match, take the prepared way.
bool exec(QSqlQuery &query, const QString &sql, const QVariantList &binds);

// True for a master connection the server dropped (errors 2006, 2013).
bool isConnectionLost(const QSqlError &error);

// After `error` of a statement on the master: when the server dropped the connection and it has
// not been reopened yet in this call, reopens it and returns true; the caller may then run the
// statement again where that is safe (a read; never a write that may have gone through). A
// connection that cannot be reopened is left closed.
bool recoverMySql(const QSqlError &error);

// Numbers the outermost call running now (0 outside a call): what a call set on a connection's
// session for its own statements is known to hold while both this and connectionId() stay.
quint64 callNumber();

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
