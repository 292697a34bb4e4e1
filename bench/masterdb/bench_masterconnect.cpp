// Prints how long connects to an absent, refusing or silent master take (they must end within
// the connect timeout of a few seconds, not freeze the window for minutes), and the cost of
// one footprint upload row. Every connection goes to this machine only: the silent master is
// a local port that takes connections and never answers, as a host that has gone away does.

#include "benchsupport.h"
#include "masterdb/zemramasterdb.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <cstdio>

static void report(const char *what, qint64 ms, int result)
{
    std::printf("%-40s %6lld ms  (result %d)\n", what, static_cast<long long>(ms), result);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qSetMessagePattern(QStringLiteral("%{if-critical}%{message}%{endif}"));
    const QString file =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : qEnvironmentVariable("ZEMRA_MASTER_CONNECTION_FILE");
    const Bench::MasterServer server = Bench::MasterServer::read(file);
    const QString host = server.host;
    const int port = server.port;
    const QString user = server.user;
    const QString password = server.password;
    if (host.isEmpty() || port == 0) {
        std::fprintf(stderr, "usage: %s <connection.env of tools/master-server.sh>\n", argv[0]);
        return 2;
    }
    ZemraMasterDB::setMasterDatabaseName(server.database);
    ZemraMasterDB client;
    QElapsedTimer t;

    t.start();
    int r = client.setConnectionStrings(host, port, user, password);
    report("connect", t.elapsed(), r);
    client.closeMDB();

    t.restart();
    r = client.setConnectionStrings(host, 1, user, password);
    report("connect to a port without a server", t.elapsed(), r);

    t.restart();
    r = client.setConnectionStrings(host, port, user, QStringLiteral("wrong"));
    report("connect with a wrong password", t.elapsed(), r);

    // No event loop runs during a connect, so the kernel completes the handshake and the
    // server's greeting never comes.
    QTcpServer silent;
    if (!silent.listen(QHostAddress::LocalHost)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    t.restart();
    r = client.setConnectionStrings(host, silent.serverPort(), user, password);
    report("connect to a master that never answers", t.elapsed(), r);

    t.restart();
    r = client.verify_Login(QStringLiteral("librarian"), QStringLiteral("Lib@2023"));
    report("login while the master never answers", t.elapsed(), r);
    silent.close();

    client.setConnectionStrings(host, port, user, password);
    g_userId = 1;
    const int rows = 200;
    t.restart();
    for (int i = 0; i < rows; ++i)
        client.add_Fp_Master_MDB(QStringLiteral("bench_fp"), 1, 1, 1.0, 3, 4, QString(), 1, 0, 0);
    const qint64 ms = t.elapsed();
    std::printf("%-40s %6.2f ms per row (%d rows)\n", "footprint upload", double(ms) / rows, rows);
    client.closeMDB();
    return 0;
}
