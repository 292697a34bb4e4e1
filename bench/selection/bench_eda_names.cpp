// A large library's footprint names from the import wizard's file step to its filled left list,
// in the real window with the stand-in converter over UDP, beside the floor: the stand-in's own
// time to send the same list to a plain socket that only counts it. By default the library is
// 12,504 numbered footprints; --kicad takes Debian's KiCad footprints (about as many) instead.
// --block-ms N holds the window's thread for N ms once the first name has arrived (a busy
// window): the list must still arrive whole.
//
//   QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software [ZEMRA_PROGRAM_PORT=P ZEMRA_CONVERTER_PORT=C]
//     bench_eda_names [--logs] [--runs N] [--kicad] [--block-ms N]
//
// Like every tool that starts the program or a converter it takes a private port pair (set before
// main() starts, bench/CMakeLists.txt), so it never meets a program running beside it; the
// default pair, 7755 and 7756, is the user's.
// The KiCad libraries are read from /usr/share/kicad/footprints (ZEMRA_KICAD_FOOTPRINTS).
#include "benchsupport.h"
#include "benchwindow.h"
#include "kicadlibrary.h"
#include "library.h"
#include "platform/converterports.h"
#include "platform/network.h"
#include "shell/defaultconnection.h"
#include "shell/startup.h"
#include "tree/padstackwrapper.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QNetworkDatagram>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>
#include <QUrl>
#include <cstdio>

namespace {

[[noreturn]] void die(const QString &why)
{
    std::fprintf(stderr, "bench_eda_names: %s\n", qPrintable(why));
    std::exit(1);
}

bool portTaken()
{
    QUdpSocket probe;
    return !probe.bind(QHostAddress::AnyIPv4, PadstackWrapper::sendPort());
}

// Notes the wizard's file step and its "pcb_path"; holds the window's thread at the first name.
class Watch : public QObject
{
    Q_OBJECT
public:
    QElapsedTimer fileStep;
    QElapsedTimer pcbPath;
    int blockMs = 0;
    bool blocked = false;
public slots:
    void onFile(const QString &) { fileStep.start(); }
    void onSend(const QString &cmd, const QString &)
    {
        if (cmd == QLatin1String("pcb_path"))
            pcbPath.start();
    }
    void onName(const QString &)
    {
        if (blockMs > 0 && !blocked) {
            blocked = true;
            QThread::msleep(blockMs);
        }
    }
};

// The floor: the stand-in converter alone sends the list to a socket that only counts it. The
// milliseconds from "pcb_path" to "FP#Completed"; the names counted go to *names.
double standInSendTime(const QString &library, int *names)
{
    const QString ip = Platform::localIPv4().ip;
    QUdpSocket receiver;
    if (!receiver.bind(QHostAddress(ip), Platform::programPort(), QAbstractSocket::DontShareAddress))
        die(QStringLiteral("the program port is taken"));
    receiver.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 8 * 1024 * 1024);
    QProcess converter;
    converter.start(QCoreApplication::applicationDirPath() + QStringLiteral("/MG/MG2Zemra"), {library});
    // Its own line says it listens (a probe of the port could take it from the converter).
    QByteArray said;
    if (!Bench::waitFor(
            [&] { return (said += converter.readAllStandardOutput()).contains("listening on port"); }, 20000))
        die(QStringLiteral("the converter did not start: ") + converter.errorString() +
            QString::fromLocal8Bit(converter.readAllStandardError()));
    QUdpSocket sender;
    QElapsedTimer t;
    t.start();
    sender.writeDatagram("pcb_path" + library.toUtf8(), QHostAddress(ip), Platform::converterPort());
    *names = 0;
    for (;;) {
        if (!receiver.hasPendingDatagrams() && !receiver.waitForReadyRead(30000))
            die(QStringLiteral("the converter stopped sending"));
        const QByteArray data = receiver.receiveDatagram().data();
        if (data == "FP#Completed")
            break;
        if (data.startsWith("FP#"))
            ++*names;
    }
    const double ms = t.nsecsElapsed() / 1e6;
    converter.kill();
    converter.waitForFinished();
    Bench::waitFor([] { return !portTaken(); }, 5000);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    Startup::registerTypes();
    QGuiApplication app(argc, argv);
    QStringList args = Bench::startWindowBench(app);
    const int runs = Bench::runsArgument(args, 3);
    const int blockAt = args.indexOf(QStringLiteral("--block-ms"));
    const int blockMs = blockAt > 0 && blockAt + 1 < args.size() ? args.at(blockAt + 1).toInt() : 0;
    if (portTaken())
        die(QStringLiteral("the converter port is taken"));

    QTemporaryDir dir;
    StandIn::Library library;
    if (args.contains(QStringLiteral("--kicad"))) {
        KiCad::LibraryConverter converter;
        converter.addFolder(
            qEnvironmentVariable("ZEMRA_KICAD_FOOTPRINTS", QStringLiteral("/usr/share/kicad/footprints")));
        library = converter.library();
    } else {
        library = StandIn::numberedLibrary(12504);
    }
    const QString zsl = dir.filePath(QStringLiteral("names.zsl"));
    QString error;
    if (!StandIn::writeLibrary(zsl, library, &error))
        die(error);
    const int names = library.footprints.size();
    const QString project = dir.filePath(QStringLiteral("names.zem"));
    if (!QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/ZemraDefault.zem"), project))
        die(QStringLiteral("no template beside the program"));
    QFile::setPermissions(project, QFile::permissions(project) | QFileDevice::WriteOwner);

    const int converterWait = 1000;
    QVector<double> fromFileStep, fromPcbPath, floor;
    for (int run = 0; run < runs; ++run) {
        {
            Startup::Program program;
            if (!program.start())
                die(QStringLiteral("the window did not start"));
            Bench::openProject(program, project);
            Watch watch;
            watch.blockMs = blockMs;
            QObject *wizard = program.parties().importWnd;
            QObject::connect(wizard, SIGNAL(sigSetPCBFile(QString)), &watch, SLOT(onFile(QString)));
            QObject::connect(wizard, SIGNAL(initSenderSgnl(QString, QString)), &watch,
                             SLOT(onSend(QString, QString)));
            QObject::connect(program.firstWrapper(), SIGNAL(sigSendFP(QString)), &watch,
                             SLOT(onName(QString)));
            Bench::evaluateInWindow(
                program, QStringLiteral("showImportWindow(1); importwindow.delay = 0; "
                                        "importwindow.converterWait = %1; importwindow.acceptFiles([\"%2\"])")
                             .arg(converterWait)
                             .arg(QUrl::fromLocalFile(zsl).toString()));
            if (!Bench::waitFor([&] { return watch.pcbPath.isValid(); }, 20000))
                die(QStringLiteral("the wizard did not send the library path"));
            if (!Bench::waitFor(
                    [&] {
                        return Bench::evaluateInWindow(program, QStringLiteral("importwindow.modelFp.count"))
                                   .toInt() == names;
                    },
                    120000))
                die(QStringLiteral("the list did not fill: %1 of %2 names")
                        .arg(Bench::evaluateInWindow(program,
                                                     QStringLiteral("importwindow.page1.copyModelFp.length"))
                                 .toInt())
                        .arg(names));
            fromFileStep << watch.fileStep.nsecsElapsed() / 1e6;
            fromPcbPath << watch.pcbPath.nsecsElapsed() / 1e6;
            Bench::evaluateInWindow(program, QStringLiteral("importwindow.close()"));
        }
        DefaultConnection::close();
        Bench::waitFor([] { return !portTaken(); }, 5000);
        int sent = 0;
        floor << standInSendTime(zsl, &sent);
        if (sent != names)
            die(QStringLiteral("the stand-in sent %1 names of %2").arg(sent).arg(names));
    }
    const double d = Bench::median(fromFileStep);
    const double p = Bench::median(fromPcbPath);
    const double f = Bench::median(floor);
    std::printf("%d names, the whole list in the wizard (median of %d runs)%s\n", names, runs,
                blockMs > 0
                    ? qPrintable(QStringLiteral(", the window held %1 ms at the first name").arg(blockMs))
                    : "");
    std::printf("  file step to the full list        : %9.1f ms (of which the wizard's wait for the "
                "converter: %d ms)\n",
                d, converterWait);
    std::printf("  \"pcb_path\" to the full list       : %9.1f ms\n", p);
    std::printf("  floor (the stand-in's own sending): %9.1f ms\n", f);
    std::printf("  ratio (\"pcb_path\" to full list)   : %9.2f x the floor\n", p / f);
    return 0;
}

#include "bench_eda_names.moc"
