#include "windowsupport.h"

#include "shell/startup.h"

#include <QDebug>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>

namespace TestSupport {

QVariant evaluateQml(QQmlContext *context, QObject *scope, const QString &script)
{
    QQmlExpression expression(context, scope, script);
    const QVariant value = expression.evaluate();
    if (expression.hasError())
        qWarning() << expression.error().toString();
    return value;
}

QVariant evaluateInWindow(Startup::Program &program, const QString &script)
{
    return evaluateQml(QQmlEngine::contextForObject(program.root()), program.root(), script);
}

QQuickWindow *mainWindow(Startup::Program &program)
{
    return qobject_cast<QQuickWindow *>(program.root());
}

bool startWindow(Startup::Program &program)
{
    if (!program.start())
        return false;
    QQuickWindow *win = mainWindow(program);
    if (!win)
        return false;
    // A maximized window has no size on the offscreen screen: give it the screen's.
    win->showNormal();
    win->resize(win->screen()->size());
    win->requestActivate();
    return QTest::qWaitForWindowActive(win);
}

void clickItem(Startup::Program &program, QQuickItem *target)
{
    QQuickWindow *win = mainWindow(program);
    QVERIFY(win);
    if (QGuiApplication::focusWindow() != win) {
        win->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(win));
    }
    QVERIFY(target);
    QVERIFY(target->isVisible());
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(win, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

void chooseMenu(Startup::Program &program, const QStringList &path)
{
    QObject *bar = evaluateInWindow(program, QStringLiteral("menuBar")).value<QObject *>();
    QVERIFY(bar);
    for (const QString &name : path) {
        QQuickItem *target = nullptr;
        QTRY_VERIFY2((target = bar->findChild<QQuickItem *>(name)) && target->isVisible() &&
                         target->width() > 0 && target->window() == mainWindow(program),
                     qPrintable(name));
        QVERIFY2(target->isEnabled(), qPrintable(name + QStringLiteral(" is disabled")));
        // An entry is clicked once its menu has finished opening.
        auto *menu = target->property("menu").value<QObject *>();
        if (menu && !name.startsWith(QStringLiteral("bar:"))) {
            QTRY_VERIFY2(menu->property("opened").toBool(), qPrintable(name));
            // A submenu passed over on the way may still reopen after its hover delay.
            QTest::qWait(300);
            QTRY_VERIFY2(menu->property("opened").toBool(), qPrintable(name));
        }
        clickItem(program, target);
        if (QTest::currentTestFailed())
            return;
    }
}

} // namespace TestSupport
