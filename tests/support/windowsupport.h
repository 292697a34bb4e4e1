#pragma once

#include <QByteArray>
#include <QPointF>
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

class LogCapture;
class MasterTestDb;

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

// A click at a point of a visible, enabled item (in the item's own coordinates), sent to the
// window the item is shown in (a dialog being one), activated first; with the keyboard
// modifiers held, if any (a Shift-click).
void clickAt(QQuickItem *target, const QPointF &point, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Walks a menu of the shown bar as the user does: the bar's title, then each submenu and
// finally the entry, by their object names ("bar:Master", "submenu:New", "entry:Login").
// Fails the running test when a step cannot be taken.
void chooseMenu(Startup::Program &program, const QStringList &path);

// Drives the real main window as a user does: items found by objectName, mouse and key events
// sent to the window the item is shown in (a dialog being one), menus walked by the names of
// their entries. The functions that check use QTest's macros: they fail the running test.
class WindowDriver
{
public:
    explicit WindowDriver(Startup::Program &program) : m_program(program) {}

    QQuickWindow *window() const;
    // Starts the program with its window as large as the screen and active.
    bool start();
    // The item of that objectName anywhere below the window (a warning when there is none).
    QQuickItem *item(const char *objectName) const;
    QQuickItem *item(const QString &objectName) const;
    QVariant evaluate(const QString &script) const;

    // A left (or right) click in the middle of the item, in its own window.
    void click(QQuickItem *target, Qt::MouseButton button = Qt::LeftButton);
    // A click at a point of the item (its own coordinates), in its own window, with the
    // modifiers held.
    void clickAt(QQuickItem *target, const QPointF &point, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Clicks the field and types the text into it.
    void type(const char *field, const QString &text);
    void type(QQuickItem *input, const QString &text);
    // Walks a menu of the shown bar: the bar's title, then each submenu and the entry, by their
    // object names ("bar:Master", "submenu:New", "entry:Login").
    void chooseMenu(const QStringList &path);
    // The project tree's row that shows `text`, null until the rows are built.
    QQuickItem *treeRow(const QString &text);
    QString logText() const;
    // Fills the open connection page with the master's values and presses Ok; the page's
    // message once the log reports the connection (null when it never does).
    QObject *submitConnection(QObject *masterPage, const MasterTestDb &master);
    // Master > Login with the user's name and password; true once the header shows the user
    // (the login's message is closed).
    bool login(const QString &user, const QString &password);

    // Warnings of the window's QML and its views among the captured lines.
    static QStringList windowWarnings(const LogCapture &log);
    // The footprint names of a project file, read on a connection of the caller's own.
    static QStringList projectFootprints(const QString &path);
    static QByteArray fileHash(const QString &path);

private:
    Startup::Program &m_program;
};

} // namespace TestSupport
