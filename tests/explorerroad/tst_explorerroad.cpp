// The first half of the main road through the real window, the real classes and the private
// master server: the connection page, a login as engineer (the working copy New_Project is
// made), a project of the user's own opened meanwhile, and the logout, which deletes the
// working copy and nothing else.
#include "localdb/zemralocaldb.h"
#include "masterdb/zemramasterdb.h"
#include "mastertestdb.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "testsupport.h"

#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QVariant evaluateInWindow(Startup::Program &program, const QString &script)
{
    QQmlExpression expression(QQmlEngine::contextForObject(program.root()), program.root(), script);
    const QVariant value = expression.evaluate();
    if (expression.hasError())
        qWarning() << expression.error().toString();
    return value;
}

} // namespace

class TestExplorerRoad : public QObject
{
    Q_OBJECT

    TestSupport::MasterTestDb master;

    QQuickWindow *window(Startup::Program &program) { return qobject_cast<QQuickWindow *>(program.root()); }

    QQuickItem *item(Startup::Program &program, const char *objectName)
    {
        auto *found = program.root()->findChild<QQuickItem *>(QString::fromLatin1(objectName));
        if (!found)
            qWarning() << "no item" << objectName;
        return found;
    }

    void click(Startup::Program &program, QQuickItem *target)
    {
        // A message dialog shown in a window of its own may have taken the focus window.
        if (QGuiApplication::focusWindow() != window(program)) {
            window(program)->requestActivate();
            QVERIFY(QTest::qWaitForWindowActive(window(program)));
        }
        QVERIFY(target);
        QVERIFY(target->isVisible());
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window(program), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    void type(Startup::Program &program, const char *field, const QString &text)
    {
        QQuickItem *input = item(program, field);
        QVERIFY(input);
        click(program, input);
        QTRY_VERIFY2(input->hasActiveFocus(), field);
        for (const QChar c : text)
            QTest::keyClick(window(program), c.toLatin1());
        QCOMPARE(input->property("text").toString(), text);
    }

    QString logText(Startup::Program &program)
    {
        return evaluateInWindow(program, QStringLiteral("logarea.text")).toString();
    }

private slots:
    void initTestCase()
    {
        Startup::registerTypes();
        Startup::initResources();
        Startup::registerDockModule();
        QVERIFY2(master.isValid(), qPrintable(master.errorString()));
    }

    void loginWorkingCopyAndLogout()
    {
        TestSupport::TempAppDir app;
        QTemporaryDir own;
        const QString ownPath = own.filePath(QStringLiteral("Own Library.zem"));
        QVERIFY(QFile::copy(app.templatePath(), ownPath));

        Startup::Program program;
        QVERIFY(program.start());
        QQuickWindow *win = window(program);
        QVERIFY(win);
        // A maximized window has no size on the offscreen screen: give it the screen's.
        win->showNormal();
        win->resize(win->screen()->size());
        win->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(win));

        // Master > Manage Connections with the private server's values.
        QObject *masterPage = program.root()->findChild<QObject *>(QStringLiteral("masterPage"));
        QVERIFY(masterPage);
        QMetaObject::invokeMethod(masterPage, "open");
        QTRY_VERIFY(masterPage->property("opened").toBool());
        type(program, "masterHostField", master.host());
        type(program, "masterPortField", QString::number(master.port()));
        type(program, "masterUserField", master.userName());
        type(program, "masterPasswordField", master.password());
        click(program, item(program, "masterOkButton"));
        QTRY_VERIFY(logText(program).contains(QStringLiteral("Successful Manage Connections")));
        QTRY_VERIFY(!masterPage->property("visible").toBool());
        // The user reads the message and closes it.
        auto *masterMessage = masterPage->property("msgDialog").value<QObject *>();
        QVERIFY(masterMessage && masterMessage->property("visible").toBool());
        QCOMPARE(masterMessage->property("text").toString(),
                 QStringLiteral("Master Database Connected Successfully!"));
        QMetaObject::invokeMethod(masterMessage, "close");

        // Master > Login as engineer: the working copy is made beside the program.
        QObject *loginPage = program.root()->findChild<QObject *>(QStringLiteral("loginPage"));
        QVERIFY(loginPage);
        QMetaObject::invokeMethod(loginPage, "open");
        QTRY_VERIFY(loginPage->property("opened").toBool());
        type(program, "loginUserField", QStringLiteral("engineer"));
        type(program, "loginPasswordField", QStringLiteral("Eng@2023"));
        click(program, item(program, "loginButton"));
        QTRY_COMPARE(evaluateInWindow(program, QStringLiteral("userName")).toString(),
                     QStringLiteral("engineer"));
        const QString workingCopy = app.filePath(QStringLiteral("New_Project.zem"));
        QVERIFY(QFile::exists(workingCopy));
        QCOMPARE(evaluateInWindow(program, QStringLiteral("prjFilePath")).toString(), workingCopy);
        QCOMPARE(evaluateInWindow(program, QStringLiteral("rootUserPermission")).toString(),
                 QStringLiteral("Lib Upload Access"));
        QVERIFY(logText(program).contains(QStringLiteral("Successful login | user: engineer")));
        QVERIFY(logText(program).contains(QStringLiteral("New_Project - Project Created Successfully.")));
        auto *loginMessage = loginPage->property("msgDialog").value<QObject *>();
        QVERIFY(loginMessage && loginMessage->property("visible").toBool());
        QCOMPARE(loginMessage->property("text").toString(),
                 QStringLiteral("<font color='green'>Login Successfully.</font>"));
        QMetaObject::invokeMethod(loginMessage, "close");

        // A project of the user's own is opened while logged in.
        QVERIFY(evaluateInWindow(program, QStringLiteral("projectFlows.openProject(\"%1\")")
                                              .arg(QUrl::fromLocalFile(ownPath).toString()))
                    .toBool());
        QCOMPARE(g_localDBFilePath, ownPath);
        // An open asks for the Allegro settings; the user closes that dialog.
        evaluateInWindow(program, QStringLiteral("allegroSettings.close()"));

        // Master > Logout, Discard: only the working copy goes, the user's project stays open.
        evaluateInWindow(program, QStringLiteral("projectFlows.requestLogout()"));
        QCOMPARE(evaluateInWindow(program, QStringLiteral("closeType")).toString(), QStringLiteral("Logout"));
        QVERIFY(evaluateInWindow(program, QStringLiteral("closeAlertMsgDialog.visible")).toBool());
        // Discard, as the prompt's button does.
        evaluateInWindow(program, QStringLiteral("closeAlertMsgDialog.close()"));
        QVERIFY(evaluateInWindow(program, QStringLiteral("projectFlows.promptDiscard()")).toBool());
        QVERIFY(!QFile::exists(workingCopy));
        QVERIFY(QFile::exists(ownPath));
        QCOMPARE(g_localDBFilePath, ownPath);
        QCOMPARE(evaluateInWindow(program, QStringLiteral("userName")).toString(), QString());
        QCOMPARE(evaluateInWindow(program, QStringLiteral("rootUserPermission")).toString(), QString());
        QVERIFY(logText(program).contains(QStringLiteral("Successful Manual Logout | user: engineer")));

        // A second login makes New_Project again; the user's file is still never touched.
        QMetaObject::invokeMethod(loginPage, "open");
        QTRY_VERIFY(loginPage->property("opened").toBool());
        type(program, "loginUserField", QStringLiteral("engineer"));
        type(program, "loginPasswordField", QStringLiteral("Eng@2023"));
        click(program, item(program, "loginButton"));
        QTRY_VERIFY(QFile::exists(workingCopy));
        evaluateInWindow(program, QStringLiteral("projectFlows.requestLogout()"));
        QVERIFY(evaluateInWindow(program, QStringLiteral("projectFlows.promptDiscard()")).toBool());
        QVERIFY(!QFile::exists(workingCopy));
        QVERIFY(QFile::exists(ownPath));
    }

    // A wrong password and a master that does not answer leave the user logged out with no
    // working copy.
    void failedLoginsMakeNoWorkingCopy()
    {
        TestSupport::TempAppDir app;
        Startup::Program program;
        QVERIFY(program.start());
        QObject *loginPage = program.root()->findChild<QObject *>(QStringLiteral("loginPage"));
        QVERIFY(loginPage);
        QVariant ret;
        QMetaObject::invokeMethod(loginPage, "doLogin", Q_RETURN_ARG(QVariant, ret),
                                  Q_ARG(QVariant, QStringLiteral("engineer")),
                                  Q_ARG(QVariant, QStringLiteral("nope")));
        QCOMPARE(ret.toInt(), 0);
        QVERIFY(!QFile::exists(app.filePath(QStringLiteral("New_Project.zem"))));

        // Nobody listens on port 1 of the loopback: the login fails as a connection failure.
        ZemraMasterDB client;
        client.setConnectionStrings(QStringLiteral("127.0.0.1"), 1, master.userName(), master.password());
        QMetaObject::invokeMethod(loginPage, "doLogin", Q_RETURN_ARG(QVariant, ret),
                                  Q_ARG(QVariant, QStringLiteral("engineer")),
                                  Q_ARG(QVariant, QStringLiteral("Eng@2023")));
        QCOMPARE(ret.toInt(), -1);
        QCOMPARE(evaluateInWindow(program, QStringLiteral("userName")).toString(), QString());
        QVERIFY(!QFile::exists(app.filePath(QStringLiteral("New_Project.zem"))));
        master.applyToClient();
    }
};

QTEST_MAIN(TestExplorerRoad)
#include "tst_explorerroad.moc"
