/*
 * Builds QML scenes for the tests, plays header drags on them and records stray warnings. Once
 * init() has run, the message handler compares warnings with the patterns in g_expected, dropping
 * one pattern per hit and storing unmatched messages in g_unexpected; the two take functions read
 * and empty these lists, with g_mutex guarding both. A Scene compiles a window with its own
 * engine, and dragTo() then sends a press, two moves and a release to carry a widget by its
 * header.
 */
#include "docktestsupport.h"

#include "dockcontainer.h"
#include "dockmoveguide.h"
#include "dockplugin.h"
#include "dockwidget.h"
#include "dockwidgetheader.h"
#include "dockwidgetmovehandler.h"

#include <QCursor>
#include <QMetaEnum>
#include <QMutex>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTest>

// Outside any namespace: Q_INIT_RESOURCE needs the global scope.
static void initDemoResources()
{
    Q_INIT_RESOURCE(dock_demo);
}

namespace DockTest {

namespace {
QMutex g_mutex;
QList<QRegularExpression> g_expected;
QStringList g_unexpected;
QtMessageHandler g_previous = nullptr;

// Critical messages count like warnings. A match uses up its pattern, so a warning that comes
// twice needs two expectWarning() calls. Matched messages stop here; the others still reach the
// previous handler.
void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        QMutexLocker lock(&g_mutex);
        bool matched = false;
        for (int i = 0; i < g_expected.count(); ++i) {
            if (g_expected.at(i).match(message).hasMatch()) {
                g_expected.removeAt(i);
                matched = true;
                break;
            }
        }
        if (!matched)
            g_unexpected.append(message);
        if (matched)
            return;
    }
    // The locker's scope has ended, so the previous handler runs with g_mutex free and can log
    // without a deadlock.
    if (g_previous)
        g_previous(type, context, message);
}
} // namespace

void init()
{
    // A second install would hand back handler itself as g_previous, and forwarding a message
    // would then recurse without end.
    static bool done = false;
    if (done)
        return;
    done = true;
    initDemoResources();
    DockPlugin::registerDockPlugin();
    g_previous = qInstallMessageHandler(handler);
}

void expectWarning(const QRegularExpression &pattern)
{
    QMutexLocker lock(&g_mutex);
    g_expected.append(pattern);
}

QStringList takeUnexpected()
{
    QMutexLocker lock(&g_mutex);
    QStringList out = g_unexpected;
    g_unexpected.clear();
    return out;
}

// What is left in the list was matched by no message, since the handler removes a pattern on its
// first hit.
QStringList takeMissing()
{
    QMutexLocker lock(&g_mutex);
    QStringList out;
    for (const QRegularExpression &re : qAsConst(g_expected))
        out << re.pattern();
    g_expected.clear();
    return out;
}

Scene::Scene(const QString &containerBody, const QString &containerProperties, int width, int height)
{
    // Width and height go in first, then both QML texts in a single arg() call, so a %1 inside the
    // caller's text stays as written. State storing is switched off unless the properties mention
    // it.
    const QString qml =
        QStringLiteral("import QtQuick 2.15\nimport QtQuick.Window 2.15\nimport Ovik.Dock 1.0\n"
                       "Window { width: %1; height: %2; visible: true\n"
                       "DockContainer { objectName: \"container\"; anchors.fill: parent\n"
                       "%3\n%4\n}\n}\n")
            .arg(width)
            .arg(height)
            .arg(containerProperties.contains(QLatin1String("enableStateStoring"))
                     ? containerProperties
                     : containerProperties + QStringLiteral("\nenableStateStoring: false"),
                 containerBody);
    QQmlComponent component(&m_engine);
    component.setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/docktest/scene.qml")));
    QObject *object = component.create();
    // After init() this warning lands in g_unexpected. Window and container stay null, and
    // widget() then returns null.
    if (!object) {
        qWarning("%s", qPrintable(component.errorString()));
        return;
    }
    m_window = qobject_cast<QQuickWindow *>(object);
    m_container = object->findChild<DockContainer *>(QStringLiteral("container"));
    if (m_window)
        (void)QTest::qWaitForWindowExposed(m_window);
}

Scene::~Scene()
{
    // Runs before the members are destroyed, so the QML objects go while m_engine still exists.
    delete m_window;
}

DockWidget *Scene::widget(const QString &objectName) const
{
    return m_window ? m_window->findChild<DockWidget *>(objectName) : nullptr;
}

DockWidget *Scene::createWidget(const QString &properties)
{
    // Numeric areas are written as their names: QML takes only enumerators for enum properties.
    QString text = properties;
    static const QRegularExpression numericArea(QStringLiteral("area: (\\d+)"));
    QRegularExpressionMatch m = numericArea.match(text);
    if (m.hasMatch()) {
        const char *key = QMetaEnum::fromType<Dock::Area>().valueToKey(m.captured(1).toInt());
        text.replace(m.capturedStart(), m.capturedLength(),
                     QStringLiteral("area: Dock.") + QLatin1String(key));
    }
    QQmlComponent component(&m_engine);
    component.setData(
        QStringLiteral("import QtQuick 2.15\nimport Ovik.Dock 1.0\nDockWidget { %1 }\n").arg(text).toUtf8(),
        QUrl(QStringLiteral("qrc:/docktest/widget.qml")));
    auto *widget = qobject_cast<DockWidget *>(component.create());
    // Explicit C++ ownership keeps the QML engine from garbage collecting a widget the test still
    // points to.
    if (!widget)
        qWarning("%s", qPrintable(component.errorString()));
    else
        QQmlEngine::setObjectOwnership(widget, QQmlEngine::CppOwnership);
    return widget;
}

namespace {
// The item a press at the scene point reaches first: the topmost visible one in paint order.
QQuickItem *topItemAt(QQuickItem *item, const QPointF &scenePoint)
{
    // Children are tried before the item itself. The stable sort keeps sibling order for equal z,
    // so walking from the end meets the later sibling first. Items that accept no mouse button are
    // passed over.
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    for (int i = children.count() - 1; i >= 0; --i) {
        QQuickItem *child = children.at(i);
        if (!child->isVisible())
            continue;
        if (QQuickItem *hit = topItemAt(child, scenePoint))
            return hit;
    }
    const QPointF local = item->mapFromScene(scenePoint);
    if (item->acceptedMouseButtons() != Qt::NoButton && item->contains(local))
        return item;
    return nullptr;
}
} // namespace

bool dragTo(QQuickWindow *window, DockWidget *widget, int area, QPoint globalDrop)
{
    // A user's press activates the window first; a window shown meanwhile (a detached pane)
    // would otherwise take the activation, and with it the mouse grab, in the middle of the press.
    QCoreApplication::processEvents();
    if (!window->isActive()) {
        window->requestActivate();
        (void)QTest::qWaitForWindowActive(window);
    }
    QQuickItem *handle = widget->header()->moveHandler();
    const QPointF start = handle->mapToScene(QPointF(10, handle->height() / 2));
    // A header covered by another pane cannot be grabbed (by a user either).
    if (topItemAt(window->contentItem(), start) != handle)
        return false;
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start.toPoint());
    QTest::mouseMove(window, (start + QPointF(5, 5)).toPoint());
    DockMoveGuide *guide = widget->dockContainer()->moveGuide();
    // A null point is (0, 0), so that exact global position counts as not given.
    if (globalDrop.isNull()) {
        const auto targets = guide->targets().values(Dock::Area(area));
        if (!targets.isEmpty())
            globalDrop = targets.last().second.center();
    }
    // The simulated moves are events sent to the window, so the real cursor is placed too, for
    // code that asks for its global position.
    QCursor::setPos(globalDrop);
    const QPoint local = window->mapFromGlobal(globalDrop);
    QTest::mouseMove(window, local);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, local);
    return true;
}

} // namespace DockTest
