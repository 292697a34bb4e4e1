/*
 * Drives the program's real main window the way a user would: starts it, clicks, types, opens
 * menus and reads state back through QML expressions. WindowDriver wraps the free functions around
 * one program; its clicks end in the free clickAt(), which makes the window active and turns item
 * coordinates into window ones. startWindow() has to succeed before the steps that use the window.
 * The void helpers report trouble by failing the current test and returning, so a caller has to
 * ask QTest::currentTestFailed() before going on. The last functions check logs and files without
 * the window.
 */
#include "windowsupport.h"

#include "mastertestdb.h"
#include "shell/startup.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace TestSupport {

QVariant evaluateQml(QQmlContext *context, QObject *scope, const QString &script)
{
    // On a script error the message goes to the log and the caller gets the value all the same, so
    // a mistyped name does not stop the test by itself.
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
    QVERIFY(mainWindow(program));
    QVERIFY(target);
    clickAt(target, QPointF(target->width() / 2, target->height() / 2));
}

void clickAt(QQuickItem *target, const QPointF &point, Qt::MouseButton button,
             Qt::KeyboardModifiers modifiers)
{
    QVERIFY(target);
    QQuickWindow *win = target->window();
    QVERIFY(win);
    // Focus may have moved to another window since the last click, so the target's window is
    // brought back first.
    if (QGuiApplication::focusWindow() != win) {
        win->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(win));
    }
    // A click on a hidden or disabled item would be lost without a trace; these checks fail with
    // the item's name instead.
    QVERIFY2(target->isVisible(), qPrintable(target->objectName()));
    QVERIFY2(target->isEnabled(), qPrintable(target->objectName() + QStringLiteral(" is disabled")));
    // Example: an 80x20 item at scene position (100, 40), clicked at its centre (40, 10), gets the
    // click at (140, 50).
    QTest::mouseClick(win, button, modifiers, target->mapToScene(point).toPoint());
}

void chooseMenu(Startup::Program &program, const QStringList &path)
{
    QObject *bar = evaluateInWindow(program, QStringLiteral("menuBar")).value<QObject *>();
    QVERIFY(bar);
    for (const QString &name : path) {
        // One entry name may stand in several menus (Import and Export both offer "Mentor
        // Xpedition"): the one shown is meant.
        auto shown = [&]() -> QQuickItem * {
            for (QQuickItem *candidate : bar->findChildren<QQuickItem *>(name))
                if (candidate->isVisible() && candidate->width() > 0 &&
                    candidate->window() == mainWindow(program))
                    return candidate;
            return nullptr;
        };
        QQuickItem *target = nullptr;
        // Polls because an entry may become visible only after the click on its parent.
        QTRY_VERIFY2((target = shown()), qPrintable(name));
        QVERIFY2(target->isEnabled(), qPrintable(name + QStringLiteral(" is disabled")));
        // An entry is clicked once its menu has finished opening.
        auto *menu = target->property("menu").value<QObject *>();
        // A bar entry skips the wait: its menu opens only with the click below.
        if (menu && !name.startsWith(QStringLiteral("bar:"))) {
            QTRY_VERIFY2(menu->property("opened").toBool(), qPrintable(name));
            // A submenu passed over on the way may still reopen after its hover delay.
            QTest::qWait(300);
            QTRY_VERIFY2(menu->property("opened").toBool(), qPrintable(name));
        }
        clickItem(program, target);
        // On failure clickItem() leaves only itself; without this the loop would go on to entries
        // of a menu that never opened.
        if (QTest::currentTestFailed())
            return;
    }
}

QQuickWindow *WindowDriver::window() const
{
    return mainWindow(m_program);
}

bool WindowDriver::start()
{
    return startWindow(m_program);
}

QQuickItem *WindowDriver::item(const QString &objectName) const
{
    auto *found = m_program.root()->findChild<QQuickItem *>(objectName);
    if (!found)
        qWarning() << "no item" << objectName;
    return found;
}

QQuickItem *WindowDriver::item(const char *objectName) const
{
    return item(QString::fromLatin1(objectName));
}

QVariant WindowDriver::evaluate(const QString &script) const
{
    return evaluateInWindow(m_program, script);
}

void WindowDriver::click(QQuickItem *target, Qt::MouseButton button)
{
    QVERIFY(target);
    clickAt(target, QPointF(target->width() / 2, target->height() / 2), button);
}

void WindowDriver::clickAt(QQuickItem *target, const QPointF &point, Qt::MouseButton button,
                           Qt::KeyboardModifiers modifiers)
{
    // The qualified name is needed: a plain clickAt() would find this method and call itself.
    TestSupport::clickAt(target, point, button, modifiers);
}

void WindowDriver::type(const char *field, const QString &text)
{
    type(item(field), text);
}

void WindowDriver::type(QQuickItem *input, const QString &text)
{
    QVERIFY(input);
    click(input);
    // Keys go to the window, which passes them to the focused item, so typing too early would lose
    // characters.
    QTRY_VERIFY2(input->hasActiveFocus(), qPrintable(input->objectName()));
    // toLatin1() turns a character outside Latin-1 into 0, so `text` has to stay within that set.
    for (const QChar c : text)
        QTest::keyClick(input->window(), c.toLatin1());
    // Compares the whole field, so text already standing there that typing does not replace makes
    // this fail.
    QCOMPARE(input->property("text").toString(), text);
}

void WindowDriver::chooseMenu(const QStringList &path)
{
    TestSupport::chooseMenu(m_program, path);
}

QQuickItem *WindowDriver::treeRow(const QString &text)
{
    auto *list = m_program.root()->findChild<QQuickItem *>(QStringLiteral("treeList"));
    auto *content = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!content)
        return nullptr;
    // The rows are the list's visual children (a reused row may be parked invisible).
    const auto rows = content->childItems();
    for (QQuickItem *row : rows)
        if (row->property("display").toString() == text && row->isVisible())
            return row;
    return nullptr;
}

QString WindowDriver::logText() const
{
    return evaluate(QStringLiteral("logarea.text")).toString();
}

QObject *WindowDriver::submitConnection(QObject *masterPage, const MasterTestDb &master)
{
    type("masterHostField", master.host());
    type("masterPortField", QString::number(master.port()));
    type("masterUserField", master.userName());
    type("masterPasswordField", master.password());
    click(item("masterOkButton"));
    // The outcome is awaited through the log; a timeout gives null, otherwise the caller gets the
    // page's message dialog, which is not closed here.
    if (!QTest::qWaitFor([&] { return logText().contains(QStringLiteral("Successful Manage Connections")); }))
        return nullptr;
    return masterPage->property("msgDialog").value<QObject *>();
}

bool WindowDriver::login(const QString &user, const QString &password)
{
    chooseMenu({QStringLiteral("bar:Master"), QStringLiteral("entry:Login")});
    QObject *loginPage = m_program.root()->findChild<QObject *>(QStringLiteral("loginPage"));
    // chooseMenu() returns nothing, so its failure is read from the test state before waiting for
    // the page.
    if (QTest::currentTestFailed() || !loginPage ||
        !QTest::qWaitFor([&] { return loginPage->property("opened").toBool(); }))
        return false;
    type("loginUserField", user);
    type("loginPasswordField", password);
    click(item("loginButton"));
    if (QTest::currentTestFailed() ||
        !QTest::qWaitFor([&] { return evaluate(QStringLiteral("userName")).toString() == user; }))
        return false;
    // Closes the page's message so that it does not stand in the way of the next step.
    if (auto *message = loginPage->property("msgDialog").value<QObject *>())
        QMetaObject::invokeMethod(message, "close");
    return true;
}

QStringList WindowDriver::windowWarnings(const LogCapture &log)
{
    QStringList found;
    for (const QString &line : log.lines()) {
        if (line.contains(QStringLiteral(".qml:")) || line.contains(QStringLiteral("DelegateModel")) ||
            line.contains(QStringLiteral("Binding loop")))
            found << line;
    }
    return found;
}

QStringList WindowDriver::projectFootprints(const QString &path)
{
    QStringList names;
    {
        // The fixed connection name is reused on each call, so the inner scope has to release
        // handle and query before removeDatabase().
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("roadcheck"));
        db.setDatabaseName(path);
        // Read-only, so the look cannot change the file or create a missing one.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(QStringLiteral("SELECT fp_name FROM `14_fp_master` ORDER BY fp_reg_id"), db);
            while (query.next())
                names << query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("roadcheck"));
    return names;
}

QByteArray WindowDriver::fileHash(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty array, an empty file a 32-byte hash, so the two stay
    // apart.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace TestSupport
