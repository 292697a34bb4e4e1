#ifndef DOCKTESTSUPPORT_H
#define DOCKTESTSUPPORT_H

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStringList>

class QQuickItem;
class DockContainer;
class DockWidget;

namespace DockTest {

// Registers the dock module once and installs a message handler under which every warning
// fails the running test unless the test declared it with expectWarning() first.
void init();
void expectWarning(const QRegularExpression &pattern);
// Unexpected warnings since the last call, and expected ones that never came.
QStringList takeUnexpected();
QStringList takeMissing();

// A window holding a container built from the given QML body (the children of the container).
class Scene
{
public:
    explicit Scene(const QString &containerBody, const QString &containerProperties = QString(),
                   int width = 1000, int height = 800);
    ~Scene();

    QQuickWindow *window() const { return m_window; }
    DockContainer *container() const { return m_container; }
    DockWidget *widget(const QString &objectName) const;
    QQmlEngine &engine() { return m_engine; }
    // Makes a widget from QML text with the given properties.
    DockWidget *createWidget(const QString &properties);

private:
    QQmlEngine m_engine;
    QPointer<QQuickWindow> m_window;
    DockContainer *m_container = nullptr;
};

// Drives a header drag of the widget with real mouse events and drops it where the guide shows
// the button of the area (or at the global point, when given). False when another item covers
// the header where the drag starts (nothing is done then).
bool dragTo(QQuickWindow *window, DockWidget *widget, int area, QPoint globalDrop = QPoint());

} // namespace DockTest

// Each test ends with no unexpected warning and no missing expected one.
#define DOCK_CHECK_WARNINGS()                                                                                \
    do {                                                                                                     \
        const QStringList unexpected = DockTest::takeUnexpected();                                           \
        const QStringList missing = DockTest::takeMissing();                                                 \
        QVERIFY2(unexpected.isEmpty(), qPrintable("unexpected warnings: " + unexpected.join(" | ")));        \
        QVERIFY2(missing.isEmpty(),                                                                          \
                 qPrintable("expected warnings that did not come: " + missing.join(" | ")));                 \
    } while (false)

#endif // DOCKTESTSUPPORT_H
