// Random operations on a full layout (add, remove, split, tab, drag to each side, float, close,
// destroy, corner owners, resizes). After every step: each live widget is in exactly one place,
// no list holds a destroyed widget, and every panel lies inside the container.
// The seeds in fuzz/seeds.txt are replayed each run; ZEMRA_DOCK_FUZZ_SEED adds one more.
// A failing run writes its operations to dock-fuzz-failure-<seed>.txt in the build folder.
#include "docktestsupport.h"

#include "dockarea.h"
#include "dockcontainer.h"
#include "dockmoveguide.h"
#include "dockwidget.h"
#include "dockwindow.h"

#include <QFile>
#include <QPointer>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTest>

namespace {
// The order is part of what a seed means: run() picks an area by its index here. A change of order
// or length replays other operations for the same seed, and the length must match the bounded(5)
// in run().
const Dock::Area kAreas[] = {Dock::Left, Dock::Top, Dock::Right, Dock::Bottom, Dock::Center};
// With 13 equally likely numbers per step, 250 steps give about 38 drags (two numbers) and 19
// destroys (one number). A much smaller value could miss the minimum that run() asks for at its
// end.
const int kSteps = 250;
} // namespace

class TestDockFuzz : public QObject
{
    Q_OBJECT

    QStringList m_log;

    // Returns the first broken rule as text, or an empty string if all hold, so that run() can add
    // the seed, the step and the last operations.
    QString check(DockTest::Scene &scene, const QList<QPointer<DockWidget>> &live)
    {
        DockContainer *c = scene.container();
        // A QPointer turns null when its widget is destroyed, so this set holds just the widgets
        // that still exist.
        QSet<DockWidget *> alive;
        for (const auto &w : live)
            if (w)
                alive.insert(w);
        // Only the address is compared, so a stale pointer is not followed. A widget that was
        // never put in live is reported here too, so run() must record each one it adds.
        for (DockWidget *w : c->dockWidgets())
            if (!alive.contains(w))
                return "container lists a destroyed widget";
        const QRectF bounds(0, 0, c->width(), c->height());
        for (Dock::Area area : kAreas) {
            DockArea *panel = c->dockArea(area);
            for (DockWidget *w : panel->dockWidgets()) {
                // This test has to come first: the ones below call into the widget and need it to
                // exist.
                if (!alive.contains(w))
                    return "panel lists a destroyed widget";
                if (w->dockArea() != panel)
                    return "widget in a panel it does not name";
                if (w->area() != area)
                    return "widget area differs from its panel";
                if (w->isDetached())
                    return "detached widget still in a panel";
            }
            const QRectF r(panel->position(), panel->size());
            // The small tolerance on the right and bottom covers rounding when a position and a
            // size are added as doubles.
            if (r.width() < 0 || r.height() < 0 || r.left() < 0 || r.top() < 0 ||
                r.right() > bounds.right() + 1e-9 || r.bottom() > bounds.bottom() + 1e-9)
                return QStringLiteral("panel %1 outside the container").arg(area);
        }
        // The loop above went from panels to widgets; this one goes from widgets to panels, and so
        // finds a widget whose panel has lost it.
        for (DockWidget *w : alive) {
            int places = 0;
            for (Dock::Area area : kAreas)
                places += c->dockArea(area)->dockWidgets().count(w);
            // count() sees duplicates as well, so a widget listed twice in one panel also gives 2
            // and fails here.
            if (places > 1)
                return "widget in two panels";
            // A widget that names no panel may be in none: that is normal after it was removed or
            // closed.
            if (w->dockArea() && places != 1)
                return "widget names a panel that does not hold it";
            if (w->isDetached()) {
                if (places)
                    return "detached and docked";
                // Detached: in its own window, or closed (out of every window).
                if (!w->dockWindow() ||
                    (w->parentItem() && w->parentItem() != w->dockWindow()->contentItem()))
                    return "detached outside its window";
            }
            // Docked widgets are children of the container, not of their panel, so membership and
            // item parent need separate checks.
            if (w->dockArea() && w->parentItem() != c)
                return "docked widget not under the container";
        }
        return QString();
    }

    void run(quint32 seed)
    {
        m_log.clear();
        // Every choice comes from this one generator, so a seed repeats the same run. An extra
        // draw anywhere shifts all later choices and makes the stored seeds stand for other runs.
        QRandomGenerator rng(seed);
        DockTest::Scene scene(QStringLiteral("DockWidget { title: \"W0\"; area: Dock.Left }\n"
                                             "DockWidget { title: \"W1\"; area: Dock.Center }\n"),
                              QString(), 1100, 900);
        DockContainer *c = scene.container();
        // Case 9 deletes widgets outright; with QPointer their entries become null instead of
        // dangling, and pick() and check() skip them.
        QList<QPointer<DockWidget>> live;
        for (DockWidget *w : c->dockWidgets())
            live << w;
        // W0 and W1 come from the QML above, so the first added widget is W2.
        int made = 2;
        // Picks among all existing widgets, docked, closed or detached, and returns null when none
        // is left. The cases that use the result therefore test it first.
        auto pick = [&]() -> DockWidget * {
            QList<DockWidget *> ws;
            for (const auto &w : live)
                if (w)
                    ws << w;
            return ws.isEmpty() ? nullptr : ws.at(rng.bounded(ws.count()));
        };
        for (int step = 0; step < kSteps; ++step) {
            // Gives 0 to 12. Adding (0 and 1) and dragging (5 and 12) have two numbers each and so
            // come up twice as often as the others.
            const int op = rng.bounded(13);
            DockWidget *w = pick();
            // Drawn at each step, even for operations that use no area.
            const Dock::Area area = kAreas[rng.bounded(5)];
            QString what;
            switch (op) {
            case 0:
            case 1: {
                auto *n =
                    scene.createWidget(QStringLiteral("title: \"W%1\"; area: %2").arg(made++).arg(int(area)));
                c->addDockWidget(n);
                live << n;
                what = "add " + n->title() + " to " + QString::number(area);
                break;
            }
            case 2:
                if (w) {
                    c->removeDockWidget(w);
                    what = "remove " + w->title();
                }
                break;
            case 3:
                if (w) {
                    w->open();
                    what = "open " + w->title();
                }
                break;
            case 4: {
                // Gives 1, 2 or 3, cast to the display type.
                const auto type = Dock::DockWidgetDisplayType(1 + rng.bounded(3));
                c->dockArea(area)->setDisplayType(type);
                c->dockArea(area)->polish();
                // A frame: the polish runs, as it would on screen.
                scene.window()->grabWindow();
                what = QStringLiteral("display %1 as %2").arg(area).arg(type);
                break;
            }
            case 5:
            case 12: {
                // The mouse can only grab a header that is on screen in the main window, so
                // closed, hidden and detached widgets are left out.
                QList<DockWidget *> docked;
                for (const auto &each : live)
                    if (each && each->dockArea() && each->isVisible() && each->parentItem() == c)
                        docked << each;
                if (docked.isEmpty())
                    break;
                DockWidget *dragged = docked.at(rng.bounded(docked.count()));
                // Logged before the drag, so the list already names it if the drag fails. The
                // variable what stays empty, which keeps the line from being added again below.
                m_log << "drag " + dragged->title() + " to " + QString::number(area);
                // Another item may lie over the header, so a drag that cannot start is noted and
                // the run goes on.
                if (!DockTest::dragTo(scene.window(), dragged, area)) {
                    m_log.last() += " (header covered)";
                    break;
                }
                // The target may be the panel the widget is already in; it must then end there as
                // well, on the docked layer.
                if (dragged->dockArea() != c->dockArea(area) || dragged->z() != 200.0) {
                    what = QStringLiteral("drag did not land: area %1, panel %2, z %3, guide %4, log %5")
                               .arg(dragged->area())
                               .arg(dragged->dockArea() ? dragged->dockArea()->area() : -1)
                               .arg(dragged->z())
                               .arg(c->moveGuide()->area())
                               .arg(m_log.join("; "));
                    m_log << what;
                    QFAIL(qPrintable(QStringLiteral("seed %1 step %2: %3").arg(seed).arg(step).arg(what)));
                }
                break;
            }
            case 6:
                if (w) {
                    w->setArea(Dock::Detached);
                    what = "detach " + w->title();
                }
                break;
            case 7:
                // Docks straight through the panel, without the container's addDockWidget() or a
                // drag, as a third way in.
                if (w && w->isDetached()) {
                    c->dockArea(area)->addDockWidget(w);
                    what = "dock " + w->title() + " in " + QString::number(area);
                }
                break;
            case 8:
                if (w) {
                    w->close();
                    what = "close " + w->title();
                }
                break;
            case 9:
                if (w) {
                    // The title is read before the delete, since the widget is gone after it.
                    what = "destroy " + w->title();
                    delete w;
                }
                break;
            case 10: {
                // Each corner gets one of the two edges that meet there, so no setter has a reason
                // to warn.
                c->setTopLeftOwner(rng.bounded(2) ? Qt::TopEdge : Qt::LeftEdge);
                c->setTopRightOwner(rng.bounded(2) ? Qt::TopEdge : Qt::RightEdge);
                c->setBottomLeftOwner(rng.bounded(2) ? Qt::BottomEdge : Qt::LeftEdge);
                c->setBottomRightOwner(rng.bounded(2) ? Qt::BottomEdge : Qt::RightEdge);
                what = "corner owners";
                break;
            }
            case 11: {
                // Widths run from 1000 to 1299 and heights from 850 to 999.
                const QSize size(1000 + rng.bounded(300), 850 + rng.bounded(150));
                scene.window()->resize(size);
                what = QStringLiteral("resize %1x%2").arg(size.width()).arg(size.height());
                break;
            }
            }
            if (!what.isEmpty())
                m_log << what;
            // Objects given to deleteLater() would otherwise wait for an event loop; they are
            // destroyed now, so that check() sees the final state of the step.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const QString fault = check(scene, live);
            if (!fault.isEmpty()) {
                QFile out(qEnvironmentVariable("ZEMRA_BUILD_DIR", ".") +
                          QStringLiteral("/dock-fuzz-failure-%1.txt").arg(seed));
                if (out.open(QIODevice::WriteOnly))
                    out.write(m_log.join('\n').toUtf8());
                // The message shows the last five log lines, or all of them if there are fewer;
                // the file gets the whole log.
                QFAIL(qPrintable(QStringLiteral("seed %1 step %2: %3 after: %4")
                                     .arg(seed)
                                     .arg(step)
                                     .arg(fault, m_log.mid(qMax(0, m_log.count() - 5)).join("; "))));
            }
        }
        QMap<QString, int> counts;
        // The first word of a log line is its kind: "drag W3 to 2" counts as "drag". New log texts
        // must therefore start with a fixed word.
        for (const QString &line : qAsConst(m_log))
            ++counts[line.section(' ', 0, 0)];
        QStringList summary;
        for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
            summary << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        qInfo().noquote() << "seed" << seed << "ran:" << summary.join(", ");
        // The run did reach the drags and the destroys it is meant to mix.
        QVERIFY(counts.value("drag") > 0 && counts.value("destroy") > 0);
        // The widgets go while the container still exists. Entries already destroyed give null,
        // for which delete does nothing.
        for (const auto &w : live)
            delete w.data();
    }

private slots:
    void initTestCase() { DockTest::init(); }
    void cleanup() { DOCK_CHECK_WARNINGS(); }

    void randomOperations_data()
    {
        QTest::addColumn<quint32>("seed");
        QFile seeds(qEnvironmentVariable("ZEMRA_DOCK_FIXTURES") + "/fuzz/seeds.txt");
        QVERIFY(seeds.open(QIODevice::ReadOnly));
        for (const QByteArray &line : seeds.readAll().split('\n')) {
            // The seed is the first word of a line, so a remark may follow it after a space. Empty
            // lines and lines that start with # are skipped.
            const QByteArray seed = line.split(' ').first().trimmed();
            if (!seed.isEmpty() && !seed.startsWith('#'))
                QTest::newRow(seed.constData()) << quint32(seed.toUInt());
        }
        // The value is read as an int, so it should not exceed 2147483647; text that is not a
        // number gives seed 0.
        if (qEnvironmentVariableIsSet("ZEMRA_DOCK_FUZZ_SEED"))
            QTest::newRow("from environment")
                << quint32(qEnvironmentVariableIntValue("ZEMRA_DOCK_FUZZ_SEED"));
    }

    void randomOperations()
    {
        QFETCH(quint32, seed);
        // A failure inside run() returns from run() only, so nothing that relies on its success
        // may follow here.
        run(seed);
    }
};

QTEST_MAIN(TestDockFuzz)
#include "tst_dockfuzz.moc"
