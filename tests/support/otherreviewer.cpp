/*
 * Runs one review decision in a second process and brings its outcome back through standard
 * output. The parent starts its own executable again with the connection values, the decision and
 * a login as arguments; in the child, `main` hands over to the entry point at the end, which logs
 * in and calls the master client, with globals and database connections separate from the
 * parent's. The argument order and the "result " and "reason " prefixes are the whole contract
 * between the two sides, so a change to one side must be made in the other.
 */
#include "otherreviewer.h"

#include "masterdb/zemramasterdb.h"
#include "mastertestdb.h"
#include "shell/globals.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <cstdio>

namespace TestSupport {

namespace {

const char *const kOption = "--other-reviewer";

// "--other-reviewer host port user password database decision login password": prints
// "result <code>" and, after a refusal, "reason <why>" on a line of its own.
int decide(const QStringList &args)
{
    // Index 0 is the program path and 1 the option, so the eight values sit at 2 to 9.
    if (args.size() < 10)
        return 2;
    const QStringList d = args.at(7).split(QLatin1Char(':'));
    if (d.size() < 4 || (d.at(0) != QLatin1String("fp") && d.at(0) != QLatin1String("pds")))
        return 2;
    // A fifth part is optional: "fp:R1:1:2" has four, so value(4) below is empty and the decision
    // is an approval.
    const bool footprint = d.at(0) == QLatin1String("fp");
    const QString action =
        d.value(4) == QLatin1String("reject") ? QStringLiteral("&REJECT") : QStringLiteral("&APPROVE");
    ZemraMasterDB::setMasterDatabaseName(args.at(6));
    ZemraMasterDB client;
    if (client.setConnectionStrings(args.at(2), args.at(3).toInt(), args.at(4), args.at(5)) != 1)
        return 3;
    if (client.verify_Login(args.at(8), args.at(9)) != 1)
        return 4;
    int code = 0;
    g_is_footprint = footprint;
    g_is_padstack = !footprint;
    if (footprint)
        code = client.update_Review_Status_Fp(d.at(1), d.at(2).toInt(), d.at(3).toInt(),
                                              QStringLiteral("engineer"), action);
    else
        code = client.update_Review_Status_Pds(d.at(1), d.at(2).toInt(), d.at(3).toInt(),
                                               QStringLiteral("engineer"), action);
    // Taken before the sweep uses the same client, so it belongs to the review call.
    const QString reason = client.lastFailure().value(QStringLiteral("reason")).toString();
    if (!footprint) {
        g_is_footprint = true;
        g_is_padstack = false;
        client.approve_Updated_FootprintList();
    }
    std::printf("result %d\n", code);
    if (code != -5 && code != -10)
        std::printf("reason %s\n", reason.toUtf8().constData());
    std::fflush(stdout);
    // A refusal also exits with 0; other exit codes mean that no decision was attempted.
    return 0;
}

} // namespace

OtherReviewerOutcome decideAsOtherReviewer(const MasterTestDb &master, const QString &decision,
                                           const QString &login, const QString &password)
{
    OtherReviewerOutcome outcome;
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QCoreApplication::applicationFilePath(),
                  {QString::fromLatin1(kOption), master.host(), QString::number(master.port()),
                   master.userName(), master.password(), master.databaseName(), decision, login, password});
    // Also entered when the process could not start or is still running after 60 seconds; the
    // latter is killed below.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        outcome.error = QStringLiteral("the other reviewer did not decide (exit %1): %2")
                            .arg(process.exitCode())
                            .arg(QString::fromUtf8(process.readAllStandardError().right(2000)));
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
        return outcome;
    }
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    bool told = false;
    for (const QByteArray &line : lines) {
        if (line.startsWith("result ")) {
            outcome.code = line.mid(7).trimmed().toInt();
            told = true;
        } else if (line.startsWith("reason ")) {
            outcome.reason = QString::fromUtf8(line.mid(7).trimmed());
        }
    }
    // Without this check, the default code 0 would pass for an answer.
    if (!told)
        outcome.error = QStringLiteral("the other reviewer told no result");
    return outcome;
}

bool runAsOtherReviewer(int argc, char **argv, int *exitCode)
{
    // Returns before any application object exists, so an ordinary test run can create its own.
    if (argc < 2 || qstrcmp(argv[1], kOption) != 0)
        return false;
    QCoreApplication app(argc, argv);
    *exitCode = decide(app.arguments());
    return true;
}

} // namespace TestSupport
