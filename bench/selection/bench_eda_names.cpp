// A real library's names (Debian's KiCad footprints, about 12,500) from the wizard's "pcb_path"
// to its filled left list, in the real window with the stand-in converter over UDP, beside the
// floor: the wrapper alone receiving the same names from the same converter.
//
//   QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software bench_eda_names [--logs] [--runs N]
//
// The libraries are read from /usr/share/kicad/footprints (ZEMRA_KICAD_FOOTPRINTS changes that).
#include "benchsupport.h"
#include "benchwindow.h"
#include "kicadlibrary.h"
#include "library.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "tree/padstackwrapper.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlExpression>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <functional>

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

// Notes when the wizard sends "pcb_path" to the converter.
class SendWatch : public QObject
{
    Q_OBJECT
public:
    QElapsedTimer sent;
public slots:
    void onSend(const QString &cmd, const QString &)
    {
        if (cmd == QLatin1String("pcb_path"))
            sent.start();
    }
};

} // namespace

int main(int argc, char **argv)
{
    Startup::registerTypes();
    QGuiApplication app(argc, argv);
    QStringList args = Bench::startWindowBench(app);
    const int runs = Bench::runsArgument(args, 3);
    const QString corpus =
        qEnvironmentVariable("ZEMRA_KICAD_FOOTPRINTS", QStringLiteral("/usr/share/kicad/footprints"));
    if (portTaken())
        die(QStringLiteral("the converter port is taken"));

    QTemporaryDir dir;
    KiCad::LibraryConverter converter;
    converter.addFolder(corpus);
    const QString zsl = dir.filePath(QStringLiteral("kicad.zsl"));
    QString error;
    if (!StandIn::writeLibrary(zsl, converter.library(), &error))
        die(error);
    const int names = converter.library().footprints.size();
    const QString project = dir.filePath(QStringLiteral("names.zem"));
    if (!QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/ZemraDefault.zem"), project))
        die(QStringLiteral("no template beside the program"));
    QFile::setPermissions(project, QFile::permissions(project) | QFileDevice::WriteOwner);

    QVector<double> window, floor;
    for (int run = 0; run < runs; ++run) {
        {
            Startup::Program program;
            if (!program.start())
                die(QStringLiteral("the window did not start"));
            Bench::evaluateInWindow(
                program, QStringLiteral("projectFlows.openProject(\"%1\"); allegroSettings.close()")
                             .arg(QUrl::fromLocalFile(project).toString()));
            SendWatch watch;
            QObject *wizard = program.parties().importWnd;
            QObject::connect(wizard, SIGNAL(initSenderSgnl(QString, QString)), &watch,
                             SLOT(onSend(QString, QString)));
            Bench::evaluateInWindow(
                program,
                QStringLiteral("showImportWindow(1); importwindow.delay = 0; "
                               "importwindow.converterWait = 2000; importwindow.acceptFiles([\"%1\"])")
                    .arg(QUrl::fromLocalFile(zsl).toString()));
            if (!Bench::waitFor([&] { return watch.sent.isValid(); }, 20000))
                die(QStringLiteral("the wizard did not send the library path"));
            if (!Bench::waitFor(
                    [&] {
                        return Bench::evaluateInWindow(program, QStringLiteral("importwindow.modelFp.count"))
                                   .toInt() == names;
                    },
                    120000))
                die(QStringLiteral("the list did not fill"));
            window << watch.sent.nsecsElapsed() / 1e6;
            Bench::evaluateInWindow(program, QStringLiteral("importwindow.close()"));
        }
        DefaultConnection::close();
        {
            PadstackWrapper w;
            int received = 0;
            bool listed = false;
            QObject::connect(&w, &PadstackWrapper::sigSendFP, [&](const QString &name) {
                if (name == QLatin1String("Completed"))
                    listed = true;
                else
                    ++received;
            });
            w.setPCBFile(zsl);
            w.launchMG2Zemra();
            if (!Bench::waitFor([] { return portTaken(); }, 20000))
                die(QStringLiteral("the converter did not start"));
            w.setZemraPath(project);
            QElapsedTimer t;
            t.start();
            w.initSenderServer(QStringLiteral("pcb_path"), zsl);
            if (!Bench::waitFor([&] { return listed; }, 120000))
                die(QStringLiteral("the converter did not list the library"));
            floor << t.nsecsElapsed() / 1e6;
            if (received != names)
                die(QStringLiteral("the wrapper received %1 names of %2").arg(received).arg(names));
            w.KillMG();
            Bench::waitFor([] { return !portTaken(); }, 5000);
        }
    }
    const double d = Bench::median(window);
    const double f = Bench::median(floor);
    std::printf("%d names from \"pcb_path\" (median of %d runs)\n", names, runs);
    std::printf("  to the wizard's filled list : %9.1f ms\n", d);
    std::printf("  floor (the wrapper alone)   : %9.1f ms\n", f);
    std::printf("  ratio                       : %9.2f x the floor (goal: within 1.5 x): %s\n", d / f,
                d / f <= 1.5 ? "met" : "MISSED");
    return 0;
}

#include "bench_eda_names.moc"
