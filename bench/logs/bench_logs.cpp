// The Logs pane at a real library's size, through the real window; each figure beside a floor
// measured in the same run:
//   1. 20,000 lines appended one per turn of the event loop: the cost of the last 1,000 beside
//      the first 1,000 (goal: at most 1.5 x), and the same turns without a line (floor);
//   2. the pane's memory at 100,000 lines: what the process grew by and what the lines hold,
//      beside the lines' own characters (floor);
//   3. Debian's KiCad footprint libraries (about 12,500 footprints, package kicad-footprints)
//      imported through the EDA import wizard and the stand-in converter over UDP, with the pane
//      shown beside the same import with the pane closed (goal: within 1.5 x);
//   4. the same footprints imported from that project into another through the project import
//      dialog, one Logs line a footprint, with the pane shown and closed (goal: within 1.5 x).
//
//   QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bin/bench_logs [--logs] [--no-import]
//
// The wizard runs the converter link on this benchmark's own ports (ZEMRA_PROGRAM_PORT and
// ZEMRA_CONVERTER_PORT, or its pair of bench/CMakeLists.txt when unset), never 7755/7756.
// The libraries are read from /usr/share/kicad/footprints (ZEMRA_KICAD_FOOTPRINTS changes that).
#include "benchsupport.h"
#include "benchwindow.h"
#include "importfixture.h"
#include "kicadlibrary.h"
#include "models/loglinesmodel.h"
#include "project.h"
#include "shell/defaultconnection.h"
#include "shell/startup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>

#include <unistd.h>

using ImportFixture::die;

namespace {

// Resident memory of the process in bytes.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

QString itemLine(int i)
{
    return QStringLiteral("Footprint_%1_SMD_Handsoldering - Imported Successfully.").arg(i);
}

LogLinesModel *logModel(Startup::Program &program)
{
    QObject *pane = program.root()->findChild<QObject *>(QStringLiteral("logarea"));
    auto *model = pane ? pane->property("lineModel").value<LogLinesModel *>() : nullptr;
    if (!model)
        die(QStringLiteral("the Logs pane has no line model"));
    return model;
}

void appendLine(Startup::Program &program, const QString &message)
{
    QMetaObject::invokeMethod(program.root(), "appendLogAreaMessage", Q_ARG(QVariant, message));
}

// Milliseconds of `turns` turns of the event loop, each after `step(i)`.
double timeTurns(int first, int turns, const std::function<void(int)> &step)
{
    QElapsedTimer t;
    t.start();
    for (int i = first; i < first + turns; ++i) {
        step(i);
        QCoreApplication::processEvents();
    }
    return t.nsecsElapsed() / 1e6;
}

void linesOnePerTurn()
{
    const int total = 20000;
    const int block = 1000;
    Startup::Program program;
    if (!program.start())
        die(QStringLiteral("the window did not start"));
    LogLinesModel *model = logModel(program);
    const auto append = [&](int i) { appendLine(program, itemLine(i)); };
    const auto idle = [](int) {};
    const double floorFirst = timeTurns(0, block, idle);
    const double first = timeTurns(0, block, append);
    timeTurns(block, total - 2 * block, append);
    const double last = timeTurns(total - block, block, append);
    const double floorLast = timeTurns(0, block, idle);
    if (model->count() != total)
        die(QStringLiteral("the pane holds %1 lines of %2").arg(model->count()).arg(total));
    if (model->line(total - 1) != model->text().section(QLatin1Char('\n'), -1))
        die(QStringLiteral("the last line reads back differently"));
    std::printf("1. %d Logs lines, one per turn of the event loop (the real window)\n", total);
    std::printf("   first %d lines : %8.1f ms  (%.3f ms a line)\n", block, first, first / block);
    std::printf("   last %d lines  : %8.1f ms  (%.3f ms a line)\n", block, last, last / block);
    std::printf("   floor: %d turns without a line: %.1f ms at the start, %.1f ms at the end\n", block,
                floorFirst, floorLast);
    std::printf("   last / first    : %8.2f x (goal: at most 1.5 x): %s\n", last / first,
                last / first <= 1.5 ? "met" : "MISSED");
}

void memoryAtHundredThousand()
{
    const int total = 100000;
    Startup::Program program;
    if (!program.start())
        die(QStringLiteral("the window did not start"));
    LogLinesModel *model = logModel(program);
    QCoreApplication::processEvents();
    const qint64 before = residentBytes();
    qint64 characters = 0;
    for (int i = 0; i < total; ++i) {
        // As the pane writes it: the time of day in front.
        const QString message = itemLine(i);
        characters += message.size() + 10;
        appendLine(program, message);
        if (i % 100 == 99)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    const qint64 after = residentBytes();
    const double mb = 1024.0 * 1024.0;
    std::printf("2. The pane's memory at %d lines\n", model->count());
    std::printf("   the process grew by : %8.1f MB\n", (after - before) / mb);
    std::printf("   the lines hold      : %8.1f MB (text and line starts, with spare room)\n",
                model->bytesHeld() / mb);
    std::printf("   floor: the lines' own characters (UTF-16): %.1f MB\n", characters * 2 / mb);
}

void closePane(Startup::Program &program)
{
    Bench::evaluateInWindow(program, QStringLiteral("logswidget.close()"));
    QCoreApplication::processEvents();
    // A closed pane is out of the window.
    if (!Bench::evaluateInWindow(program, QStringLiteral("logswidget.parent === null")).toBool())
        die(QStringLiteral("the Logs pane did not close"));
}

// The KiCad libraries as a stand-in library file (`library`) and written into a project file
// (`path`) as the converter writes them; their names.
QStringList kicadProject(const QString &path, const QString &libraryFile)
{
    const QString corpus =
        qEnvironmentVariable("ZEMRA_KICAD_FOOTPRINTS", QStringLiteral("/usr/share/kicad/footprints"));
    if (!QDir(corpus).exists())
        die(QStringLiteral("%1 does not exist (tools/install-deps.sh installs kicad-footprints)")
                .arg(corpus));
    KiCad::LibraryConverter converter;
    converter.addFolder(corpus);
    const StandIn::Library library = converter.library();
    QString error;
    if (!StandIn::writeLibrary(libraryFile, library, &error))
        die(error);
    QStringList names;
    for (const StandIn::Footprint &fp : library.footprints)
        names << fp.name;
    QStringList skipped;
    if (!StandIn::importFootprints(path, library, names, QStringLiteral("KiCad"), &skipped, &error))
        die(error);
    for (const QString &name : qAsConst(skipped))
        names.removeAll(name);
    return names;
}

// One import of every footprint of `source` into `project` through the project import dialog;
// with `paneClosed` the Logs pane is closed first. Milliseconds and the lines the pane holds.
QPair<double, int> importThroughDialog(const QString &source, const QString &project, int footprints,
                                       bool paneClosed)
{
    Startup::Program program;
    if (!program.start())
        die(QStringLiteral("the window did not start"));
    Bench::openProject(program, project);
    const int chosen = Bench::chooseAllForProjectImport(program, source);
    if (chosen != footprints)
        die(QStringLiteral("%1 footprints chosen of %2").arg(chosen).arg(footprints));
    if (paneClosed)
        closePane(program);
    LogLinesModel *model = logModel(program);
    const int linesBefore = model->count();
    QString verdict;
    const double ms = Bench::runProjectImport(program, &verdict);
    if (ms < 0)
        die(QStringLiteral("the import did not finish"));
    if (!verdict.contains(QStringLiteral("Import Finished Successfully.")))
        die(QStringLiteral("verdict: ") + verdict.left(300));
    return {ms, model->count() - linesBefore};
}

// Footprints of a project file, read on a connection of the benchmark's own.
int projectFootprints(const QString &path)
{
    ImportFixture::Db db(path, QStringLiteral("bench_logs_count"));
    QSqlQuery q(db.db());
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM `14_fp_master`")) || !q.next())
        die(QStringLiteral("cannot count the footprints of %1").arg(path));
    return q.value(0).toInt();
}

// One import of every footprint of the stand-in library `library` into `project` through the EDA
// import wizard (the stand-in converter lists them and writes them); with `paneClosed` the Logs
// pane is closed first. Milliseconds from Next to the converter's end, and the lines written.
QPair<double, int> importThroughWizard(const QString &library, const QString &project, int footprints,
                                       bool paneClosed)
{
    Startup::Program program;
    if (!program.start())
        die(QStringLiteral("the window did not start"));
    Bench::openProject(program, project);
    Bench::evaluateInWindow(program, QStringLiteral("showImportWindow(1); importwindow.delay = 0; "
                                                    "importwindow.converterWait = 1500; "
                                                    "importwindow.acceptFiles([\"%1\"])")
                                         .arg(QUrl::fromLocalFile(library).toString()));
    if (!Bench::waitFor(
            [&] {
                return Bench::evaluateInWindow(program, QStringLiteral("importwindow.modelFp.count"))
                               .toInt() == footprints &&
                       !Bench::evaluateInWindow(program,
                                                QStringLiteral("importwindow.page1.processInd.visible"))
                            .toBool();
            },
            600000))
        die(QStringLiteral("the converter did not list the %1 footprints").arg(footprints));
    Bench::evaluateInWindow(program, QStringLiteral("var p = importwindow.page1; "
                                                    "for (var i = 0; i < p.leftRows.length; ++i) "
                                                    "p.setChecked('left', i, true); p.moveRight()"));
    if (paneClosed)
        closePane(program);
    LogLinesModel *model = logModel(program);
    const int linesBefore = model->count();
    QElapsedTimer t;
    t.start();
    Bench::evaluateInWindow(program, QStringLiteral("importwindow.pressNext()"));
    if (!Bench::waitFor(
            [&] {
                return Bench::evaluateInWindow(program, QStringLiteral("importwindow.btnFinish.enabled"))
                    .toBool();
            },
            3600000))
        die(QStringLiteral("the wizard's import did not finish"));
    const double ms = t.nsecsElapsed() / 1e6;
    const int lines = model->count() - linesBefore;
    Bench::evaluateInWindow(program, QStringLiteral("importwindow.close()"));
    DefaultConnection::close();
    const int imported = projectFootprints(project);
    if (imported != footprints)
        die(QStringLiteral("the wizard imported %1 footprints of %2").arg(imported).arg(footprints));
    return {ms, lines};
}

void printPair(const char *what, const QPair<double, int> &shown, const QPair<double, int> &closed)
{
    std::printf("%s\n", what);
    std::printf("   with the Logs pane shown : %9.1f ms  (%d Logs lines)\n", shown.first, shown.second);
    std::printf("   floor: the pane closed   : %9.1f ms  (%d Logs lines)\n", closed.first, closed.second);
    std::printf("   ratio                    : %9.2f x (goal: within 1.5 x): %s\n",
                shown.first / closed.first, shown.first / closed.first <= 1.5 ? "met" : "MISSED");
}

void kicadImport()
{
    QTemporaryDir dir;
    const QString source = ImportFixture::freshProject(dir, QStringLiteral("kicad_source.zem"));
    const QString library = dir.filePath(QStringLiteral("kicad.zsl"));
    const QStringList names = kicadProject(source, library);
    DefaultConnection::close();

    const auto wizardShown = importThroughWizard(
        library, ImportFixture::freshProject(dir, QStringLiteral("wizard_shown.zem")), names.size(), false);
    const auto wizardClosed = importThroughWizard(
        library, ImportFixture::freshProject(dir, QStringLiteral("wizard_closed.zem")), names.size(), true);
    printPair(
        qPrintable(QStringLiteral("3. %1 KiCad footprints imported through the EDA import wizard (stand-in "
                                  "converter over UDP), from Next to the converter's end")
                       .arg(names.size())),
        wizardShown, wizardClosed);
    std::fflush(stdout);
    const auto shown = importThroughDialog(
        source, ImportFixture::freshProject(dir, QStringLiteral("shown.zem")), names.size(), false);
    DefaultConnection::close();
    const auto closed = importThroughDialog(
        source, ImportFixture::freshProject(dir, QStringLiteral("closed.zem")), names.size(), true);
    DefaultConnection::close();
    printPair(
        qPrintable(QStringLiteral("4. The same %1 footprints imported from that project through the project "
                                  "import dialog")
                       .arg(names.size())),
        shown, closed);
}

} // namespace

int main(int argc, char **argv)
{
    Startup::registerTypes();
    QGuiApplication app(argc, argv);
    QStringList args = Bench::startWindowBench(app);
    const bool import = !args.removeAll(QStringLiteral("--no-import"));
    linesOnePerTurn();
    memoryAtHundredThousand();
    if (import)
        kicadImport();
    return 0;
}
