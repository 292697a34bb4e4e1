// The first half of the main road through the real window, the real classes and the private
// master server: the connection page, a login as engineer (the working copy New_Project is
// made), a project of the user's own opened meanwhile, and the logout, which deletes the
// working copy and nothing else; then the whole newcomer's road through the menus with the demo
// project, an upload from the tree and a new project made after the logout.
#include "localdb/zemralocaldb.h"
#include "masterdb/zemramasterdb.h"
#include "mastertestdb.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "testsupport.h"
#include "windowsupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// Walks a menu path and stops the test function when that fails.
#define CHOOSE_MENU(...)                                                                                     \
    do {                                                                                                     \
        drive.chooseMenu(__VA_ARGS__);                                                                       \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    } while (false)

namespace {

using TestSupport::evaluateInWindow;
using TestSupport::WindowDriver;

} // namespace

class TestExplorerRoad : public QObject
{
    Q_OBJECT

    TestSupport::MasterTestDb master;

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
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        QTemporaryDir own;
        const QString ownPath = own.filePath(QStringLiteral("Own Library.zem"));
        QVERIFY(QFile::copy(app.templatePath(), ownPath));

        Startup::Program program;
        WindowDriver drive(program);
        QVERIFY(drive.start());
        const QString bare = QStringLiteral("Zemra EDA Librarian 2023.1");
        const auto title = [&] { return drive.window()->title(); };
        QCOMPARE(title(), bare);

        // Master > Manage Connections with the private server's values.
        QObject *masterPage = program.root()->findChild<QObject *>(QStringLiteral("masterPage"));
        QVERIFY(masterPage);
        QMetaObject::invokeMethod(masterPage, "open");
        QTRY_VERIFY(masterPage->property("opened").toBool());
        auto *masterMessage = drive.submitConnection(masterPage, master);
        QTRY_VERIFY(!masterPage->property("visible").toBool());
        // The user reads the message and closes it.
        QVERIFY(masterMessage && masterMessage->property("visible").toBool());
        QCOMPARE(masterMessage->property("text").toString(),
                 QStringLiteral("Master Database Connected Successfully!"));
        QMetaObject::invokeMethod(masterMessage, "close");

        // Master > Login as engineer: the working copy is made beside the program.
        QObject *loginPage = program.root()->findChild<QObject *>(QStringLiteral("loginPage"));
        QVERIFY(loginPage);
        QMetaObject::invokeMethod(loginPage, "open");
        QTRY_VERIFY(loginPage->property("opened").toBool());
        drive.type("loginUserField", QStringLiteral("engineer"));
        drive.type("loginPasswordField", QStringLiteral("Eng@2023"));
        drive.click(drive.item("loginButton"));
        QTRY_COMPARE(evaluateInWindow(program, QStringLiteral("userName")).toString(),
                     QStringLiteral("engineer"));
        const QString workingCopy = app.filePath(QStringLiteral("New_Project.zem"));
        QVERIFY(QFile::exists(workingCopy));
        QCOMPARE(evaluateInWindow(program, QStringLiteral("prjFilePath")).toString(), workingCopy);
        QCOMPARE(title(), bare + QStringLiteral(" - ") + workingCopy);
        QCOMPARE(evaluateInWindow(program, QStringLiteral("rootUserPermission")).toString(),
                 QStringLiteral("Lib Upload Access"));
        QVERIFY(drive.logText().contains(QStringLiteral("Successful login | user: engineer")));
        QVERIFY(drive.logText().contains(QStringLiteral("New_Project - Project Created Successfully.")));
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
        QCOMPARE(title(), bare + QStringLiteral(" - ") + ownPath);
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
        QCOMPARE(title(), bare + QStringLiteral(" - ") + ownPath);
        QCOMPARE(evaluateInWindow(program, QStringLiteral("userName")).toString(), QString());
        QCOMPARE(evaluateInWindow(program, QStringLiteral("rootUserPermission")).toString(), QString());
        QVERIFY(drive.logText().contains(QStringLiteral("Successful Manual Logout | user: engineer")));

        // A second login makes New_Project again; the user's file is still never touched.
        QMetaObject::invokeMethod(loginPage, "open");
        QTRY_VERIFY(loginPage->property("opened").toBool());
        drive.type("loginUserField", QStringLiteral("engineer"));
        drive.type("loginPasswordField", QStringLiteral("Eng@2023"));
        drive.click(drive.item("loginButton"));
        QTRY_VERIFY(QFile::exists(workingCopy));
        QCOMPARE(title(), bare + QStringLiteral(" - ") + workingCopy);
        evaluateInWindow(program, QStringLiteral("projectFlows.requestLogout()"));
        QVERIFY(evaluateInWindow(program, QStringLiteral("projectFlows.promptDiscard()")).toBool());
        QVERIFY(!QFile::exists(workingCopy));
        QVERIFY(QFile::exists(ownPath));
        // The working copy was the open project: none is open now.
        QCOMPARE(evaluateInWindow(program, QStringLiteral("prjFilePath")).toString(), QString());
        QCOMPARE(title(), bare);
        QVERIFY2(WindowDriver::windowWarnings(log).isEmpty(),
                 qPrintable(WindowDriver::windowWarnings(log).join(QLatin1Char('\n'))));
    }

    // The toolbar's Save opens Save As in the open project's folder, its name in the file name
    // field; the name typed there is where the copy goes, beside the project.
    void saveAsAsksForAName()
    {
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        QTemporaryDir own;
        const QString ownPath = own.filePath(QStringLiteral("Own Library.zem"));
        QVERIFY(QFile::copy(app.templatePath(), ownPath));
        QFile::setPermissions(ownPath, QFile::permissions(ownPath) | QFileDevice::WriteOwner);

        Startup::Program program;
        WindowDriver drive(program);
        QVERIFY(drive.start());
        QVERIFY(evaluateInWindow(program, QStringLiteral("projectFlows.openProject(\"%1\")")
                                              .arg(QUrl::fromLocalFile(ownPath).toString()))
                    .toBool());
        evaluateInWindow(program, QStringLiteral("allegroSettings.close()"));

        drive.click(drive.item("saveBtn"));
        QObject *dialog = evaluateInWindow(program, QStringLiteral("prjSaveFileDialog")).value<QObject *>();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("visible").toBool());
        QCOMPARE(QUrl(dialog->property("folder").toUrl()).toLocalFile(), own.path());
        auto *nameField = dialog->property("nameField").value<QQuickItem *>();
        QVERIFY(nameField);
        QCOMPARE(nameField->property("text").toString(), QStringLiteral("Own Library.zem"));

        // The user types a new name (the ".zem" comes by itself) and presses Enter.
        // (what the user selects and types over)
        nameField->setProperty("text", QString());
        drive.type(nameField, QStringLiteral("Second Copy"));
        QTest::keyClick(nameField->window(), Qt::Key_Return);
        const QString copy = own.filePath(QStringLiteral("Second Copy.zem"));
        QTRY_VERIFY(QFile::exists(copy));
        QVERIFY(!dialog->property("visible").toBool());
        QVERIFY(drive.logText().contains(QStringLiteral("Project Saved Successfully.")));
        QCOMPARE(WindowDriver::projectFootprints(copy), WindowDriver::projectFootprints(ownPath));
        QVERIFY2(WindowDriver::windowWarnings(log).isEmpty(),
                 qPrintable(WindowDriver::windowWarnings(log).join(QLatin1Char('\n'))));
    }

    // The newcomer's road through the menus: connection, login (working copy), the demo project
    // opened from the padstack editor's menu bar (the only Open enabled while logged in), a
    // footprint uploaded from the tree's context menu, logout (only the working copy goes) and a
    // new project created logged out.
    void demoProjectRoad()
    {
        TestSupport::LogCapture log;
        QVERIFY(master.reset());
        TestSupport::TempAppDir app;
        QTemporaryDir demoDir;
        QVERIFY(QDir().mkpath(demoDir.filePath(QStringLiteral("Demo Library"))));
        const QString demoPath = demoDir.filePath(QStringLiteral("Demo Library/ZemraDemo.zem"));
        QVERIFY(
            QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/ZemraDemo.zem"), demoPath));
        QFile::setPermissions(demoPath, QFile::permissions(demoPath) | QFileDevice::WriteOwner);
        const QStringList demoFootprints = WindowDriver::projectFootprints(demoPath);
        QVERIFY(demoFootprints.size() >= 20);
        const QString footprint = demoFootprints.first();

        Startup::Program program;
        WindowDriver drive(program);
        QVERIFY(drive.start());

        // Master > Manage Connections.
        CHOOSE_MENU({QStringLiteral("bar:Master"), QStringLiteral("entry:Manage Connections")});
        QObject *masterPage = program.root()->findChild<QObject *>(QStringLiteral("masterPage"));
        QVERIFY(masterPage);
        QTRY_VERIFY(masterPage->property("opened").toBool());
        auto *masterMessage = drive.submitConnection(masterPage, master);
        QVERIFY(masterMessage);
        QTRY_VERIFY(masterMessage->property("visible").toBool());
        QMetaObject::invokeMethod(masterMessage, "close");

        // Master > Login as engineer: the working copy is made and opened.
        CHOOSE_MENU({QStringLiteral("bar:Master"), QStringLiteral("entry:Login")});
        QObject *loginPage = program.root()->findChild<QObject *>(QStringLiteral("loginPage"));
        QVERIFY(loginPage);
        QTRY_VERIFY(loginPage->property("opened").toBool());
        drive.type("loginUserField", QStringLiteral("engineer"));
        drive.type("loginPasswordField", QStringLiteral("Eng@2023"));
        drive.click(drive.item("loginButton"));
        const QString workingCopy = app.filePath(QStringLiteral("New_Project.zem"));
        QTRY_VERIFY(QFile::exists(workingCopy));
        auto *loginMessage = loginPage->property("msgDialog").value<QObject *>();
        QVERIFY(loginMessage && loginMessage->property("visible").toBool());
        QMetaObject::invokeMethod(loginMessage, "close");

        // File > Open is off while logged in; the padstack editor's bar keeps its Open.
        QVERIFY(!evaluateInWindow(program, QStringLiteral("dfmenu.openPrjMenu.enabled")).toBool());
        CHOOSE_MENU({QStringLiteral("bar:File"), QStringLiteral("submenu:New"),
                     QStringLiteral("entry:Padstack Editor")});
        QTRY_COMPARE(evaluateInWindow(program, QStringLiteral("menuBar.objectName")).toString(),
                     QStringLiteral("psmenu"));
        // The "New Drawing" dialog that came with it makes a padstack, whose editor is in front
        // (the bar follows the pane in front: a dialog cancelled would bring the default bar back).
        QObject *newDrawing =
            evaluateInWindow(program, QStringLiteral("psmenu.newPadstackdlg")).value<QObject *>();
        QVERIFY(newDrawing);
        QTRY_VERIFY(newDrawing->property("opened").toBool());
        drive.type(newDrawing->findChild<QQuickItem *>(QStringLiteral("padstackNameField")),
                   QStringLiteral("ROAD_PS"));
        drive.click(newDrawing->findChild<QQuickItem *>(QStringLiteral("padstackOkButton")));
        QTRY_VERIFY(!newDrawing->property("visible").toBool());
        QCOMPARE(evaluateInWindow(program, QStringLiteral("menuBar.objectName")).toString(),
                 QStringLiteral("psmenu"));
        CHOOSE_MENU({QStringLiteral("bar:File"), QStringLiteral("entry:Open")});
        QTRY_VERIFY(evaluateInWindow(program, QStringLiteral("prjFiledialog.visible")).toBool());
        // The user picks the demo project in the file dialog, which hands its address on.
        evaluateInWindow(program, QStringLiteral("prjFiledialog.close()"));
        QVERIFY(evaluateInWindow(program, QStringLiteral("projectFlows.openProject(\"%1\")")
                                              .arg(QUrl::fromLocalFile(demoPath).toString()))
                    .toBool());
        QCOMPARE(g_localDBFilePath, demoPath);
        QVERIFY(drive.logText().contains(QStringLiteral("ZemraDemo - Project Opened Successfully.")));
        evaluateInWindow(program, QStringLiteral("allegroSettings.close()"));

        // The tree shows the demo project and its footprints.
        QTRY_VERIFY(drive.treeRow(QStringLiteral("ZemraDemo")));
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = drive.treeRow(footprint)));
        QCOMPARE(row->property("itemTypeId").toInt(), 1111);

        // A right press on the footprint, then "Upload To Server".
        const QPointF rowPoint = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
        QTest::mouseClick(drive.window(), Qt::RightButton, Qt::NoModifier, rowPoint.toPoint());
        QObject *contextMenu = program.root()->findChild<QObject *>(QStringLiteral("treeContextMenu"));
        QVERIFY(contextMenu);
        QTRY_VERIFY(contextMenu->property("opened").toBool());
        QQuickItem *uploadItem = nullptr;
        for (QQuickItem *entry : contextMenu->findChildren<QQuickItem *>())
            if (entry->property("text").toString() == QStringLiteral("Upload To Server") &&
                entry->isVisible())
                uploadItem = entry;
        QVERIFY(uploadItem);
        QVERIFY(uploadItem->isEnabled());
        drive.click(uploadItem);
        QVERIFY(drive.logText().contains(footprint + QStringLiteral(" - Uploading to Master...")));
        QObject *resultDialog = evaluateInWindow(program, QStringLiteral("msgDialogMain")).value<QObject *>();
        QVERIFY(resultDialog);
        QTRY_VERIFY_WITH_TIMEOUT(resultDialog->property("visible").toBool(), 10000);
        QCOMPARE(resultDialog->property("title").toString(), QStringLiteral("Upload Footprint"));
        QCOMPARE(resultDialog->property("text").toString(),
                 QStringLiteral("<font color='green'>%1 - Footprint is Uploaded.</font>").arg(footprint));
        QMetaObject::invokeMethod(resultDialog, "close");
        // The Logs pane tells the outcome of the footprint and of its padstack.
        QVERIFY(drive.logText().contains(footprint + QStringLiteral(" - Footprint Uploaded Successfully.")));
        QVERIFY(drive.logText().contains(QStringLiteral(" - Uploaded Successfully.")));

        // The master holds the footprint as the engineer's first revision, pending approval, with
        // its pins and its padstacks, pending too.
        const auto uploaded = master.rows(
            QStringLiteral("SELECT fp_reg_id, revision_number, user_id, review_status, total_pins FROM "
                           "`14_fp_master` WHERE fp_name = ?"),
            {footprint});
        QCOMPARE(uploaded.size(), 1);
        QCOMPARE(uploaded.first().at(1).toInt(), 1);
        QCOMPARE(uploaded.first().at(2).toInt(), 3);
        QCOMPARE(uploaded.first().at(3).toInt(), 1);
        QCOMPARE(master
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM `15_fp_detail` WHERE fp_reg_id = ?"),
                             {uploaded.first().at(0)})
                     .toInt(),
                 uploaded.first().at(4).toInt());
        const auto padstacks =
            master.rows(QStringLiteral("SELECT DISTINCT p.pds_review_status, p.user_id FROM "
                                       "`05_padstack_master` p JOIN `15_fp_detail` d ON "
                                       "d.pds_reg_id = p.pds_reg_id WHERE d.fp_reg_id = ?"),
                        {uploaded.first().at(0)});
        QCOMPARE(padstacks, (QList<QVariantList>{{1, 3}}));

        // The padstack editor of the working copy closed when the demo project opened: the Home
        // Page is in front with its bar. Then Master > Logout and Discard in the prompt.
        QTRY_COMPARE(evaluateInWindow(program, QStringLiteral("menuBar.objectName")).toString(),
                     QStringLiteral("dfmenu"));
        const QByteArray demoBytes = WindowDriver::fileHash(demoPath);
        CHOOSE_MENU({QStringLiteral("bar:Master"), QStringLiteral("entry:Logout")});
        QTRY_VERIFY(evaluateInWindow(program, QStringLiteral("closeAlertMsgDialog.visible")).toBool());
        evaluateInWindow(program, QStringLiteral("closeAlertMsgDialog.click(StandardButton.Discard)"));
        QTRY_VERIFY(!QFile::exists(workingCopy));
        QCOMPARE(evaluateInWindow(program, QStringLiteral("userName")).toString(), QString());
        QVERIFY(drive.logText().contains(QStringLiteral("Successful Manual Logout | user: engineer")));
        QVERIFY(QFile::exists(demoPath));
        QCOMPARE(WindowDriver::fileHash(demoPath), demoBytes);
        QCOMPARE(WindowDriver::projectFootprints(demoPath), demoFootprints);
        QCOMPARE(g_localDBFilePath, demoPath);

        // Logged out, File > New > Project makes a project in the application folder.
        CHOOSE_MENU(
            {QStringLiteral("bar:File"), QStringLiteral("submenu:New"), QStringLiteral("entry:Project")});
        QObject *newProject = program.root()->findChild<QObject *>(QStringLiteral("newProjectDialog"));
        QVERIFY(newProject);
        QTRY_VERIFY(newProject->property("visible").toBool());
        drive.type("newProjectNameField", QStringLiteral("Road_Project"));
        drive.click(drive.item("newProjectOkButton"));
        QTRY_VERIFY(QFile::exists(app.filePath(QStringLiteral("Road_Project.zem"))));
        QVERIFY(drive.logText().contains(QStringLiteral("Road_Project - Project Created Successfully.")));
        QCOMPARE(g_localDBFilePath, app.filePath(QStringLiteral("Road_Project.zem")));
        QVERIFY(QFile::exists(demoPath));
        QCOMPARE(WindowDriver::fileHash(demoPath), demoBytes);
        QVERIFY2(WindowDriver::windowWarnings(log).isEmpty(),
                 qPrintable(WindowDriver::windowWarnings(log).join(QLatin1Char('\n'))));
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
