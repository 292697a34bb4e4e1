#pragma once

#include <QFile>
#include <QMap>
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

// Drops the program's trace lines, which would otherwise weigh on the figures, unless the
// arguments hold "--logs".
inline void dropMessagesUnlessLogs(const QStringList &args)
{
    if (!args.contains(QStringLiteral("--logs")))
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

} // namespace Bench
