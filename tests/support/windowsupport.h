#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class QObject;
class QQmlContext;
class QQuickItem;
class QQuickWindow;

namespace Startup {
class Program;
}

namespace TestSupport {

// Evaluates `script` in `context` with `scope` as its scope object; an error is logged as a
// warning (which the window tests count as a failure).
QVariant evaluateQml(QQmlContext *context, QObject *scope, const QString &script);

// Evaluates in the main window's own scope, where its ids are.
QVariant evaluateInWindow(Startup::Program &program, const QString &script);

// The program's main window.
QQuickWindow *mainWindow(Startup::Program &program);

// Starts the program with its window as large as the offscreen screen and active.
bool startWindow(Startup::Program &program);

// A left click in the middle of a visible item of the main window, as the user makes it (the
// window is activated first: a dialog in a window of its own may have taken the focus). Fails
// the running test when the item is missing or hidden.
void clickItem(Startup::Program &program, QQuickItem *target);

// Walks a menu of the shown bar as the user does: the bar's title, then each submenu and
// finally the entry, by their object names ("bar:Master", "submenu:New", "entry:Login").
// Fails the running test when a step cannot be taken.
void chooseMenu(Startup::Program &program, const QStringList &path);

} // namespace TestSupport
