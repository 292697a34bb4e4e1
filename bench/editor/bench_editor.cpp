// The padstack editor in the real window: a padstack of 255 inner layers opened as the tree
// opens it, to the editor's first drawn frame; its Finish (every layer row updated); a unit
// change; a pad list of 10,000 pads filled and searched. Each figure stands beside a floor
// measured in the same run, the same work done the plainest way: the padstack's rows read by one
// query and an empty dock's first frame; the rows written by plain statements with one commit per
// editor row; the same fields set to their converted texts; a plain list view over the names.
// Usage: bench_editor   (under Xvfb, xvfb-run -a -s "-screen 0 1920x1080x24", with real drawing)
#include "benchwindow.h"
#include "shell/globals.h"
#include "shell/startup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kInnerLayers = 255;
constexpr int kPads = 10000;
constexpr int kRuns = 5;

void quiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

double timed(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

QVariant run(Startup::Program &program, const QString &script)
{
    return Bench::evaluateInWindow(program, script);
}

// Runs `work` on a connection of its own to the project file; false when it does not open.
bool withProject(const QString &path, const std::function<void(QSqlDatabase &)> &work)
{
    const QString name = QStringLiteral("bench");
    bool opened = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        opened = db.open();
        if (opened)
            work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return opened;
}

bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values = {})
{
    query.prepare(sql);
    for (const QVariant &v : values)
        query.addBindValue(v);
    if (!query.exec()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(query.lastError().text()));
        return false;
    }
    return true;
}

// The project: the template with 10,000 pads and the padstack BIG (top and bottom pads, 255
// inner layers each with regular, thermal and anti pads, mask and paste). Returns its id.
int buildProject(const QString &path)
{
    int id = 0;
    withProject(path, [&](QSqlDatabase &db) {
        QSqlQuery q(db);
        db.transaction();
        for (int i = 0; i < kPads; ++i)
            exec(q,
                 QStringLiteral("INSERT INTO `01_pad_master` (pad_name, zem_unit_id, zempad_mnttype_id, "
                                "zempad_shape_id, diameter) VALUES (?, 3, 2, 16, 1)"),
                 {QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'))});
        // EMPTY (no rows) right before BIG: the editor's own cost.
        for (const char *name : {"EMPTY", "BIG"})
            exec(q,
                 QStringLiteral("INSERT INTO `05_padstack_master` (pds_name, zempds_mnt_id) VALUES (?, 2)"),
                 {QString::fromLatin1(name)});
        id = q.lastInsertId().toInt();
        auto row = [&](int layer, int seq, int pad) {
            exec(q,
                 QStringLiteral(
                     "INSERT INTO `06_padstack_detail` (pds_reg_id, zempds_layer_id, seq_id, pad_id) "
                     "VALUES (?, ?, ?, ?)"),
                 {id, layer, seq, pad});
        };
        for (int layer : {1, 3, 4, 6, 7, 9, 10, 11, 12, 13})
            row(layer, 0, layer);
        for (int s = 1; s <= kInnerLayers; ++s) {
            row(2, s, 100 + s);
            row(5, s, 4);
            row(8, s, 7);
        }
        db.commit();
    });
    return id;
}

// The floor of the open: the padstack's rows read by one query.
double readRowsFloor(const QString &path, int id)
{
    double ms = 0;
    withProject(path, [&](QSqlDatabase &db) {
        ms = timed([&] {
            QSqlQuery q(db);
            exec(q,
                 QStringLiteral(
                     "SELECT d.zempds_layer_id, d.seq_id, d.pad_id, p.pad_name FROM `06_padstack_detail` "
                     "d JOIN `01_pad_master` p ON p.pad_id = d.pad_id WHERE d.pds_reg_id = ?"),
                 {id});
            int n = 0;
            while (q.next())
                n += q.value(1).toInt();
            Q_UNUSED(n);
        });
    });
    return ms;
}

// The floor of the Finish: every pad layer row of the padstack updated by a plain statement,
// with one commit per editor row (a mount row, an inner layer, a mask or paste row).
double writeRowsFloor(const QString &path, int id)
{
    double ms = 0;
    withProject(path, [&](QSqlDatabase &db) {
        ms = timed([&] {
            QSqlQuery q(db);
            auto editorRow = [&](const QList<QPair<int, int>> &layers, int pad) {
                db.transaction();
                for (const auto &l : layers)
                    exec(
                        q,
                        QStringLiteral("UPDATE `06_padstack_detail` SET pad_id = ?, revision_number = "
                                       "revision_number + 1 WHERE pds_reg_id = ? AND zempds_layer_id = ? AND "
                                       "seq_id = ?"),
                        {pad, id, l.first, l.second});
                db.commit();
            };
            editorRow({{1, 0}, {4, 0}, {7, 0}}, 1);
            for (int s = 1; s <= kInnerLayers; ++s)
                editorRow({{2, s}, {5, s}, {8, s}}, 100 + s);
            editorRow({{3, 0}, {6, 0}, {9, 0}}, 3);
            for (int layer : {10, 11, 12, 13})
                editorRow({{layer, 0}}, layer);
        });
    });
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(quiet);
    Startup::registerTypes();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QGuiApplication app(argc, argv);
    Startup::initResources();
    Startup::registerDockModule();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bench.zem"));
    if (!QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/ZemraDefault.zem"), path)) {
        std::fprintf(stderr, "no ZemraDefault.zem beside the program\n");
        return 1;
    }
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    const int id = buildProject(path);
    if (id < 1)
        return 1;

    Startup::Program program;
    if (!program.start())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(program.root());
    window->showNormal();
    window->resize(1920, 1080);
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    run(program, QStringLiteral("projectFlows.openProject(\"%1\"); allegroSettings.close()")
                     .arg(QUrl::fromLocalFile(path).toString()));

    // Open to the first frame, and its floor.
    QVector<double> openEmpty, open, openFloor, dockFloor, finish, finishFloor, unit, unitFloor;
    for (int i = 0; i < kRuns; ++i) {
        openEmpty.push_back(Bench::timeToFrame(window, [&] {
            run(program, QStringLiteral("peldr.item.sigOpenPadstackEditor(%1, 'EMPTY')").arg(id - 1));
        }));
        open.push_back(Bench::timeToFrame(window, [&] {
            run(program, QStringLiteral("peldr.item.sigOpenPadstackEditor(%1, 'BIG')").arg(id));
        }));
        const int count =
            run(program, QStringLiteral("pseditorwidget.contentItem.padPage.layerTable.countInput.text"))
                .toInt();
        if (count != kInnerLayers)
            std::fprintf(stderr, "the editor shows %d inner layers\n", count);
        openFloor.push_back(readRowsFloor(path, id));
        dockFloor.push_back(Bench::timeToFrame(window, [&] {
            run(program, QStringLiteral("dockArea.addDockWidget(makeDock('Empty', 'Center', "
                                        "'qrc:/PS_Editor/PadstackEditor_pgbot2.qml', {}))"));
        }));

        // Finish: every row of the padstack goes through the update.
        run(program, QStringLiteral("pseditorwidget.contentItem.padPage.layerTable.clickRow(0, false); "
                                    "pseditorwidget.contentItem.padPage.layerTable.getPadName('P00001')"));
        finish.push_back(timed([&] { run(program, QStringLiteral("pseditorwidget.contentItem.finish()")); }));
        if (!run(program, QStringLiteral("pseditorwidget.contentItem.writeOk")).toBool())
            std::fprintf(stderr, "the Finish was not read back as sent\n");
        finishFloor.push_back(writeRowsFloor(path, id));

        // A unit change on the pad page with its fields filled, and its floor.
        run(program, QStringLiteral("pseditorwidget.contentItem.padPage.padType.currentIndex = 11; "
                                    "pseditorwidget.contentItem.padPage.widthField.text = '1.2345'"));
        const int to = 1;
        unit.push_back(timed([&] {
            run(program, QStringLiteral("pseditorwidget.contentItem.unitBox.currentIndex = %1").arg(to));
        }));
        unitFloor.push_back(timed([&] {
            run(program,
                QStringLiteral("(function (p) { var f = [p.diameterField, p.widthField, p.heightField, "
                               "p.cornerField, p.thicknessField, p.spokeWidthField, p.offsetXField, "
                               "p.offsetYField]; for (var i = 0; i < f.length; ++i) f[i].text = '1'; })"
                               "(pseditorwidget.contentItem.padPage)"));
        }));
        // A padstack has one editor: the next round opens them afresh.
        run(program, QStringLiteral("closePadstackEditors('')"));
    }

    // The pad list: 10,000 pads filled and searched, beside a plain list view of the names.
    auto *pads = run(program, QStringLiteral("Qt.createComponent('qrc:/PS_Editor/PadTable.qml')"
                                             ".createObject(dockArea, {'z': 50})"))
                     .value<QObject *>();
    auto *plain =
        run(program, QStringLiteral("Qt.createQmlObject('import QtQuick 2.15; ListView { x: 400; width: "
                                    "300; height: 300; z: 50; delegate: Text { text: display } }', "
                                    "dockArea)"))
            .value<QObject *>();
    if (!pads || !plain)
        return 1;
    auto *searchField = pads->property("searchField").value<QObject *>();
    QStringListModel plainModel;
    plain->setProperty("model", QVariant::fromValue<QObject *>(&plainModel));
    QStringList names;
    for (int i = 0; i < kPads; ++i)
        names << QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
    QVector<double> fill, search, plainFill, plainSearch;
    for (int i = 0; i < kRuns; ++i) {
        fill.push_back(
            Bench::timeToFrame(window, [&] { QMetaObject::invokeMethod(pads, "changePadTableModel"); }));
        search.push_back(Bench::timeToFrame(
            window, [&] { searchField->setProperty("text", QStringLiteral("P0%1").arg(9990 + i)); }));
        searchField->setProperty("text", QString());
        plainFill.push_back(Bench::timeToFrame(window, [&] {
            plainModel.setStringList({});
            plainModel.setStringList(names);
        }));
        plainSearch.push_back(Bench::timeToFrame(
            window, [&] { plainModel.setStringList(names.filter(QStringLiteral("P0%1").arg(9990 + i))); }));
    }
    searchField->setProperty("text", QStringLiteral("P09999"));
    const int shown = pads->property("model").value<QObject *>()->property("visibledCount").toInt();

    std::printf("padstack editor, %d inner layers, medians of %d runs (ms)\n", kInnerLayers, kRuns);
    std::printf(
        "  open from the tree to the first frame   %8.1f   floor %8.1f (rows %.1f + empty dock %.1f); "
        "target < 300\n",
        Bench::median(open), Bench::median(openFloor) + Bench::median(dockFloor), Bench::median(openFloor),
        Bench::median(dockFloor));
    std::printf("  (the same editor on a padstack without rows %8.1f)\n", Bench::median(openEmpty));
    std::printf("  Finish (every row updated, read back)    %8.1f   floor %8.1f (plain updates, a commit per "
                "editor row); target < 2x floor\n",
                Bench::median(finish), Bench::median(finishFloor));
    std::printf(
        "  unit change                              %8.2f   floor %8.2f (fields set directly); target < 20\n",
        Bench::median(unit), Bench::median(unitFloor));
    std::printf("  pad list of %d: fill to frame           %8.1f   floor %8.1f (plain list view)\n", kPads,
                Bench::median(fill), Bench::median(plainFill));
    std::printf("  pad list of %d: search to frame         %8.1f   floor %8.1f (plain list view); %d rows "
                "shown at the end\n",
                kPads, Bench::median(search), Bench::median(plainSearch), shown);
    return 0;
}
