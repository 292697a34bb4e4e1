#pragma once

#include "masterserverscript.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QtGlobal>

namespace Bench {

// The parameters of a private master server, from the connection.env that
// tools/master-server.sh writes ("KEY=value" lines). Empty values when the file cannot be read.
struct MasterServer
{
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString database;
    QString schema;

    static MasterServer read(const QString &connectionFile)
    {
        QMap<QString, QString> values;
        QFile file(connectionFile);
        if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream in(&file);
            while (!in.atEnd()) {
                const QString line = in.readLine();
                const int eq = line.indexOf(QLatin1Char('='));
                if (eq > 0)
                    values.insert(line.left(eq), line.mid(eq + 1));
            }
        }
        MasterServer s;
        s.host = values.value(QStringLiteral("ZEMRA_MASTER_HOST"));
        s.port = values.value(QStringLiteral("ZEMRA_MASTER_PORT")).toInt();
        s.user = values.value(QStringLiteral("ZEMRA_MASTER_USER"));
        s.password = values.value(QStringLiteral("ZEMRA_MASTER_PASSWORD"));
        s.database = values.value(QStringLiteral("ZEMRA_MASTER_DATABASE"));
        s.schema = values.value(QStringLiteral("ZEMRA_MASTER_SCHEMA"));
        return s;
    }
};

// A connection of the benchmark's own, named `name`, to a database of the server (none when
// `database` is empty); not opened yet.
inline QSqlDatabase addMasterConnection(const QString &name, const MasterServer &server,
                                        const QString &database)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    db.setHostName(server.host);
    db.setPort(server.port);
    db.setUserName(server.user);
    db.setPassword(server.password);
    if (!database.isEmpty())
        db.setDatabaseName(database);
    return db;
}

// Runs tools/master-server.sh `action` ("start", "stop") on the server folder `dir`; the server
// goes with the benchmark should it die. True on success.
inline bool serverScript(const QString &action, const QString &dir)
{
    return MasterServerScript::run(QStringLiteral(ZEMRA_SOURCE_DIR "/tools/master-server.sh"), action, dir);
}

// The server a benchmark runs against: the one of the connection file given, or else one of its
// own started in `serverDir` (then `*ownServer` is set and the caller stops it with
// serverScript). On failure `*error` says why.
inline MasterServer useOrStartServer(const QString &connectionFile, const QString &serverDir, bool *ownServer,
                                     QString *error)
{
    QString file = connectionFile;
    *ownServer = file.isEmpty();
    if (*ownServer) {
        if (!serverScript(QStringLiteral("start"), serverDir)) {
            *error = QStringLiteral("the private master server did not start");
            return MasterServer();
        }
        file = serverDir + QStringLiteral("/connection.env");
    }
    const MasterServer server = MasterServer::read(file);
    if (server.port == 0)
        *error = QStringLiteral("no master connection in %1").arg(file);
    return server;
}

// The statements of an SQL script, in order: each ends with ";" at a line end, and "--" lines
// are comments. False when the file cannot be read.
inline bool scriptStatements(const QString &path, QStringList *statements)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QString statement;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.trimmed().startsWith(QLatin1String("--")))
            continue;
        statement += line + QLatin1Char('\n');
        if (line.trimmed().endsWith(QLatin1Char(';'))) {
            if (!statement.trimmed().isEmpty())
                statements->append(statement.trimmed());
            statement.clear();
        }
    }
    return true;
}

// Drops the program's trace lines, which would otherwise weigh on the figures, unless the
// arguments hold "--logs"; that flag is taken out of `args`.
inline void dropMessagesUnlessLogs(QStringList &args)
{
    if (!args.removeAll(QStringLiteral("--logs")))
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

} // namespace Bench
