#pragma once

#include <QSqlDatabase>
#include <QString>

// The one default connection of the Qt SQL module, shared by the project file, the import
// source file and the master database in turn.
//
// Rules kept here so every caller gets them without thinking about it:
//  * Pointing the connection at the file it is already open on costs nothing.
//  * A project file must exist and be an SQLite database; a missing file is never created.
//  * Inside a CallScope the writes to a project file run in one transaction. It is committed
//    when the connection switches (to the master or another file), when it is closed, and when
//    the outermost CallScope ends, whatever the outcome, so what an operation wrote before a
//    failure is still kept and no transaction stays open between calls.
namespace DefaultConnection {

enum class Mode
{
    ReadWrite,
    ReadOnly
};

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
};

// Re-adds the default connection for the MySQL driver and opens it.
bool openMySql(const MySqlParams &params, QString *error = nullptr);

// The current default connection (invalid when none was added). Keep the handle only for
// the moment it is used: a switch replaces the connection it belongs to.
QSqlDatabase handle();

// Counts the physical connections made so far: it changes whenever the default connection is
// added anew (a switch to another file or to the master, or a reopen), and only then.
quint64 generation();

// True when the default connection is open on that SQLite file.
bool isOpenOnSqlite(const QString &path);

// True when the default connection is an open MySQL connection.
bool isOpenOnMySql();

// Commits the pending write transaction of the project file, if any.
void commit();

// Commits and closes the default connection (the next open re-adds it). Used before a
// project file is deleted or replaced. Writes that cannot be committed yet keep the connection
// open until a later commit gets them in; so does a switch to another file or the master,
// which then fails.
void close();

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
