// The main road of the library through the real window, the real classes and the master
// server: an engineer uploads a footprint and an unlinked padstack from the demo project, the
// librarian approves the one and rejects the other, the engineer sees both in the upload
// status, a second project downloads the footprint from a View-menu pane, a new revision of it
// is uploaded and approved, and the second project's sync brings it up to that revision. Each
// step is checked in the Logs pane and in both databases. A second road kills a server of its
// own in the middle of an upload batch and starts it again; another stops it before a batch, and
// the refusals name it.
#include "masterdb/zemramasterdb.h"
#include "masteritems.h"
#include "mastertestdb.h"
#include "otherreviewer.h"
#include "previousprogram.h"
#include "privatemasterserver.h"
#include "projectbuilder.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "testsupport.h"
#include "windowsupport.h"
#include "writerlockholder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

// Runs a step that checks with QTest's macros and stops the test function when it failed.
#define STEP(...)                                                                                            \
    do {                                                                                                     \
        __VA_ARGS__;                                                                                         \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    } while (false)

namespace {

using TestSupport::WindowDriver;

// One value of a project file, read on a connection of the test's own.
// Runs one statement on a project file, on a connection of the test's own: true when it ran;
// the first result row goes to `row` when given.
bool projectQuery(const QString &path, const QString &sql, const QVariantList &args,
                  QVariantList *row = nullptr)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("roadproject"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(sql);
            for (const QVariant &arg : args)
                query.addBindValue(arg);
            ok = query.exec();
            if (ok && row && query.next())
                for (int i = 0; i < query.record().count(); ++i)
                    *row << query.value(i);
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("roadproject"));
    return ok;
}

// A writable copy of the demo project in `files`; empty when it could not be made.
QString demoCopy(const QTemporaryDir &files)
{
    const QString path = files.filePath(QStringLiteral("ZemraDemo.zem"));
    if (!QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/ZemraDemo.zem"), path))
        return QString();
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    return path;
}

QVariantList projectRow(const QString &path, const QString &sql, const QVariantList &args)
{
    QVariantList row;
    projectQuery(path, sql, args, &row);
    return row;
}

// A master server of the test's own, with a test database on it, stopped when it goes: a road
// may kill it and start it again.
struct OwnMaster
{
    TestSupport::PrivateMasterServer server;
    std::unique_ptr<TestSupport::MasterTestDb> db;
    bool started = false;

    OwnMaster()
    {
        if (!server.isValid() || !server.run(QStringLiteral("start")))
            return;
        started = true;
        const QByteArray runConnection = qgetenv("ZEMRA_MASTER_CONNECTION_FILE");
        qputenv("ZEMRA_MASTER_CONNECTION_FILE", server.connectionFile().toLocal8Bit());
        db = std::make_unique<TestSupport::MasterTestDb>();
        qputenv("ZEMRA_MASTER_CONNECTION_FILE", runConnection);
    }
    ~OwnMaster()
    {
        if (started)
            server.run(QStringLiteral("stop"));
    }
    OwnMaster(const OwnMaster &) = delete;
    OwnMaster &operator=(const OwnMaster &) = delete;
    QString errorString() const
    {
        return db ? db->errorString() : QStringLiteral("the server did not start");
    }
};

} // namespace

class TestLibraryRoad : public QObject
{
    Q_OBJECT

    TestSupport::MasterTestDb master;

    // ---- Steps of the road, each as the user takes it ------------------------------------

    Startup::Program *program = nullptr;
    WindowDriver *drive = nullptr;

    // Starts the real window that the steps below drive.
    void startWindow(Startup::Program &prog, WindowDriver &driver)
    {
        program = &prog;
        drive = &driver;
        QVERIFY(drive->start());
    }
    // The road left no QML warning.
    static void noWindowWarnings(TestSupport::LogCapture &log)
    {
        QVERIFY2(WindowDriver::windowWarnings(log).isEmpty(),
                 qPrintable(WindowDriver::windowWarnings(log).join(QLatin1Char('\n'))));
    }

    QVariant eval(const QString &script) { return drive->evaluate(script); }
    // The sync dialog's footprint page: the row of a footprint (-1 while not listed) and a cell.
    int syncFpRow(const QString &footprint)
    {
        return eval(QStringLiteral("syncWindow.fpPage.table.findRow(['Footprint'], ['%1'])").arg(footprint))
            .toInt();
    }
    QVariant syncFpValue(int row, const char *role)
    {
        return eval(
            QStringLiteral("syncWindow.fpPage.table.value(%1, '%2')").arg(row).arg(QLatin1String(role)));
    }
    // An item of a dialog's content (its own window), by objectName.
    QQuickItem *inDialog(const QString &dialog, const char *name)
    {
        auto *content = eval(dialog + QStringLiteral(".contentItem")).value<QQuickItem *>();
        auto *found = content ? content->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
        if (!found)
            qWarning() << "no item" << name << "in" << dialog;
        return found;
    }
    // Clicks the shown row `row` of a table view, with the modifiers held (a Shift-click).
    void clickRow(QQuickItem *view, int row, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QVERIFY(view);
        QVERIFY2(row >= 0, "no such row");
        // A page just switched to is laid out at the next frame.
        QTRY_VERIFY(view->isVisible() && view->width() > 100 && view->property("count").toInt() > row);
        // The row's own delegate says where it is: the list's origin moves as rows come and go.
        QQuickItem *delegate = nullptr;
        QTRY_VERIFY(QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, delegate),
                                              Q_ARG(int, row)) &&
                    delegate);
        const QPointF centre = delegate->mapToItem(view, QPointF(0, delegate->height() / 2));
        drive->clickAt(view, QPointF(view->width() / 2, centre.y()), button, modifiers);
    }
    // Waits for a message box and gives its text; the box is closed.
    QString messageOf(const QString &box)
    {
        if (!QTest::qWaitFor([&] { return eval(box + QStringLiteral(".visible")).toBool(); }, 20000))
            return QStringLiteral("(no message)");
        const QString text = eval(box + QStringLiteral(".text")).toString();
        eval(box + QStringLiteral(".close()"));
        return text;
    }

    void connectMaster() { connectMaster(master); }
    void connectMaster(const TestSupport::MasterTestDb &to)
    {
        drive->chooseMenu({QStringLiteral("bar:Master"), QStringLiteral("entry:Manage Connections")});
        QObject *masterPage = program->root()->findChild<QObject *>(QStringLiteral("masterPage"));
        QVERIFY(masterPage);
        QTRY_VERIFY(masterPage->property("opened").toBool());
        QObject *message = drive->submitConnection(masterPage, to);
        QVERIFY(message);
        QTRY_VERIFY(message->property("visible").toBool());
        QMetaObject::invokeMethod(message, "close");
    }

    void login(const QString &user, const QString &password)
    {
        QVERIFY2(drive->login(user, password), qPrintable(user));
        QVERIFY(drive->logText().contains(QStringLiteral("Successful login | user: ") + user));
        // Its working copy opens no Allegro Settings, unlike a project opened or made.
        QVERIFY(!eval(QStringLiteral("allegroSettings.visible")).toBool());
    }

    // The window started and connected to a master, and the engineer or the librarian logged in.
    void startAs(Startup::Program &prog, WindowDriver &driver, const QString &user,
                 const TestSupport::MasterTestDb &to)
    {
        STEP(startWindow(prog, driver));
        STEP(connectMaster(to));
        STEP(login(user, user == QLatin1String("engineer") ? QStringLiteral("Eng@2023")
                                                           : QStringLiteral("Lib@2023")));
    }

    // Master > Logout and Discard: the working copy goes, the project opened stays.
    void logout()
    {
        drive->chooseMenu({QStringLiteral("bar:Master"), QStringLiteral("entry:Logout")});
        QTRY_VERIFY(eval(QStringLiteral("closeAlertMsgDialog.visible")).toBool());
        eval(QStringLiteral("closeAlertMsgDialog.click(StandardButton.Discard)"));
        QTRY_COMPARE(eval(QStringLiteral("userName")).toString(), QString());
    }

    // Opens a project while logged in: the padstack editor's bar has File > Open, and it is up
    // while a padstack editor is in front, so the "New Drawing" dialog makes one (ROAD_PS, in the
    // project open before); the file
    // dialog hands its address on.
    void openProject(const QString &path)
    {
        drive->chooseMenu({QStringLiteral("bar:File"), QStringLiteral("submenu:New"),
                           QStringLiteral("entry:Padstack Editor")});
        QTRY_COMPARE(eval(QStringLiteral("menuBar.objectName")).toString(), QStringLiteral("psmenu"));
        QObject *newDrawing = eval(QStringLiteral("psmenu.newPadstackdlg")).value<QObject *>();
        QVERIFY(newDrawing);
        QTRY_VERIFY(newDrawing->property("opened").toBool());
        drive->type(newDrawing->findChild<QQuickItem *>(QStringLiteral("padstackNameField")),
                    QStringLiteral("ROAD_PS"));
        drive->click(newDrawing->findChild<QQuickItem *>(QStringLiteral("padstackOkButton")));
        QTRY_VERIFY(!newDrawing->property("visible").toBool());
        QCOMPARE(eval(QStringLiteral("menuBar.objectName")).toString(), QStringLiteral("psmenu"));
        drive->chooseMenu({QStringLiteral("bar:File"), QStringLiteral("entry:Open")});
        QTRY_VERIFY(eval(QStringLiteral("prjFiledialog.visible")).toBool());
        eval(QStringLiteral("prjFiledialog.close()"));
        QVERIFY(
            eval(QStringLiteral("projectFlows.openProject(\"%1\")").arg(QUrl::fromLocalFile(path).toString()))
                .toBool());
        QCOMPARE(g_localDBFilePath, path);
        QTRY_VERIFY(eval(QStringLiteral("allegroSettings.visible")).toBool());
        eval(QStringLiteral("allegroSettings.close()"));
        // The unchanged editor closed with the working copy: the Home Page is in front, with its bar.
        QTRY_COMPARE(eval(QStringLiteral("menuBar.objectName")).toString(), QStringLiteral("dfmenu"));
    }

    // The footprint's row of the Library Navigator right-clicked, and "Clone"; the message.
    QString cloneFromTree(const QString &footprint)
    {
        QQuickItem *row = nullptr;
        if (!QTest::qWaitFor([&] { return (row = drive->treeRow(footprint)) != nullptr; }))
            return QStringLiteral("(no row)");
        drive->clickAt(row, QPointF(row->width() / 3, row->height() / 2), Qt::RightButton);
        QObject *menu = program->root()->findChild<QObject *>(QStringLiteral("treeContextMenu"));
        if (!menu || !QTest::qWaitFor([&] { return menu->property("opened").toBool(); }))
            return QStringLiteral("(no menu)");
        for (QQuickItem *entry : menu->findChildren<QQuickItem *>())
            if (entry->property("text").toString() == QLatin1String("Clone") && entry->isVisible() &&
                entry->inherits("QQuickMenuItem"))
                drive->click(entry);
        return messageOf(QStringLiteral("msgDialogMain"));
    }

    // File > Upload: each item found in the left list and moved right, then uploaded; the
    // verdict.
    QString upload(bool footprint, const QStringList &names)
    {
        const QString chosen = chooseUploads(footprint, names);
        if (!chosen.isEmpty())
            return chosen;
        drive->click(inDialog(QStringLiteral("uploadwindow"), "uploadButton"));
        return messageOf(QStringLiteral("uploadwindow.msgBox"));
    }
    // A click in a text field, and its text chosen whole and deleted by keys.
    void emptyField(QQuickItem *field)
    {
        QVERIFY(field);
        drive->click(field);
        if (QTest::currentTestFailed())
            return;
        QTest::keyClick(field->window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field->window(), Qt::Key_Delete);
    }
    // File > Upload, and each item found in the left list and moved right; empty when all are
    // chosen, otherwise what went wrong.
    QString chooseUploads(bool footprint, const QStringList &names)
    {
        drive->chooseMenu(
            {QStringLiteral("bar:File"), QStringLiteral("submenu:Upload"),
             footprint ? QStringLiteral("entry:Upload Footprint") : QStringLiteral("entry:Upload Padstack")});
        if (QTest::currentTestFailed())
            return {};
        const QString dialog = QStringLiteral("uploadwindow");
        if (!QTest::qWaitFor([&] { return eval(dialog + QStringLiteral(".visible")).toBool(); }))
            return QStringLiteral("(no dialog)");
        eval(dialog + QStringLiteral(".delay = 50"));
        QQuickItem *find = inDialog(dialog, "leftFindField");
        for (const QString &name : names) {
            emptyField(find);
            if (QTest::currentTestFailed())
                return {};
            drive->type(find, name);
            drive->click(inDialog(dialog, "leftFindButton"));
            drive->click(inDialog(dialog, "moveRightButton"));
        }
        if (eval(dialog + QStringLiteral(".selectedModelItem.count")).toInt() != names.size())
            return QStringLiteral("(not chosen)");
        return QString();
    }

    // The footprint's row chosen in the footprint pane and downloaded from its menu; the message
    // shown goes to `message`.
    void download(const QString &footprint, QString *message) { downloadItem(true, footprint, message); }
    // The same from the footprint or the padstack pane. The View menu's entry brings the pane to
    // the front, and takes it away when it is in view: it is chosen only while the pane is out of
    // view.
    void downloadItem(bool footprint, const QString &name, QString *message)
    {
        const QString kind = footprint ? QStringLiteral("Footprint") : QStringLiteral("Padstack");
        const QString lib =
            footprint ? QStringLiteral("fpLibLoader.item") : QStringLiteral("psLibLoader.item");
        auto *pane = eval(lib).value<QQuickItem *>();
        if (!pane || !pane->isVisible())
            drive->chooseMenu({QStringLiteral("bar:View"), QStringLiteral("submenu:Navigation Pane"),
                               QStringLiteral("entry:%1 Library View").arg(kind)});
        pane = eval(lib).value<QQuickItem *>();
        QVERIFY(pane);
        QCOMPARE(pane->property(footprint ? "loginUserPermission_Fp" : "loginUserPermission_Pds").toString(),
                 QStringLiteral("Lib Upload Access"));
        QTRY_VERIFY(pane->isVisible());
        int libRow = -1;
        QTRY_VERIFY(
            (libRow = eval(lib + QStringLiteral(".table.findRow(['%1'], ['%2'])").arg(kind, name)).toInt()) >=
            0);
        auto *libView = pane->findChild<QQuickItem *>(QStringLiteral("lib%1View").arg(kind));
        STEP(clickRow(libView, libRow, Qt::RightButton));
        QObject *libMenu = pane->findChild<QObject *>(QStringLiteral("lib%1Menu").arg(kind));
        QVERIFY(libMenu);
        QTRY_VERIFY(libMenu->property("opened").toBool());
        drive->click(pane->findChild<QQuickItem *>(QStringLiteral("lib%1Download").arg(kind)));
        *message = messageOf(lib + QStringLiteral(".msgBox"));
    }

    // The pad's row chosen in the Pad Library pane (View > Navigation Pane > Pad Library View)
    // and downloaded from its menu. The pane shows no message: the Logs pane has the result.
    void downloadPad(const QString &name)
    {
        if (eval(QStringLiteral("padlib === null")).toBool())
            drive->chooseMenu({QStringLiteral("bar:View"), QStringLiteral("submenu:Navigation Pane"),
                               QStringLiteral("entry:Pad Library View")});
        auto *pane = eval(QStringLiteral("padlib.contentItem")).value<QQuickItem *>();
        QVERIFY(pane);
        QTRY_VERIFY(pane->isVisible());
        int row = -1;
        QTRY_VERIFY(
            (row = eval(QStringLiteral("padlib.contentItem.table.findRow(['PadName'], ['%1'])").arg(name))
                       .toInt()) >= 0);
        STEP(clickRow(pane->findChild<QQuickItem *>(QStringLiteral("libPadView")), row, Qt::RightButton));
        QObject *menu = pane->findChild<QObject *>(QStringLiteral("libPadMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        drive->click(pane->findChild<QQuickItem *>(QStringLiteral("libPadDownload")));
        QTRY_VERIFY(!pane->property("downloading").toBool());
    }

    // Sync: the footprint's row shows "Out of Sync" with the master's revision, is marked by
    // "Update Selected" and synced by Ok; the verdict goes to `verdict`.
    void syncOutOfSync(const QString &footprint, int masterVersion, QString *verdict)
    {
        drive->click(drive->item("syncBtn"));
        QTRY_VERIFY(eval(QStringLiteral("syncWindow.visible")).toBool());
        eval(QStringLiteral("syncWindow.delay = 50"));
        int syncRow = -1;
        QTRY_VERIFY((syncRow = syncFpRow(footprint)) >= 0);
        QCOMPARE(syncFpValue(syncRow, "Status").toString(), QStringLiteral("Out of Sync"));
        QCOMPARE(syncFpValue(syncRow, "MasterDBVersion").toInt(), masterVersion);
        STEP(clickRow(inDialog(QStringLiteral("syncWindow"), "syncFpView"), syncRow));
        drive->click(inDialog(QStringLiteral("syncWindow"), "syncFpUpdateSelected"));
        QCOMPARE(syncFpValue(syncRow, "Status").toString(), QStringLiteral("Ready For Sync"));
        drive->click(inDialog(QStringLiteral("syncWindow"), "syncFpOk"));
        *verdict = messageOf(QStringLiteral("syncWindow.fpPage.msgBox"));
    }

    // Library Review: the item's row chosen, approved or rejected, Ok; the verdict.
    QString review(bool footprint, const QString &name, int pending, bool approve)
    {
        const QString page =
            footprint ? QStringLiteral("reviewWindow.fpPage") : QStringLiteral("reviewWindow.psPage");
        const QByteArray prefix = footprint ? "reviewFp" : "reviewPds";
        if (!eval(QStringLiteral("reviewWindow.visible")).toBool()) {
            drive->chooseMenu({QStringLiteral("bar:File"), QStringLiteral("entry:Library Review")});
            if (!QTest::qWaitFor([&] { return eval(QStringLiteral("reviewWindow.visible")).toBool(); }))
                return QStringLiteral("(no dialog)");
            eval(QStringLiteral("reviewWindow.delay = 50"));
        }
        if (eval(QStringLiteral("reviewWindow.contentItem.currentIndex")).toInt() != (footprint ? 0 : 1))
            drive->click(inDialog(QStringLiteral("reviewWindow"),
                                  footprint ? "reviewFootprintRadio" : "reviewPadstackRadio"));
        const int row =
            eval(page + QStringLiteral(".table.findRow(['%1', 'PendingApproval'], ['%2', %3])")
                            .arg(footprint ? QStringLiteral("Footprint") : QStringLiteral("Padstack"), name)
                            .arg(pending))
                .toInt();
        clickRow(inDialog(QStringLiteral("reviewWindow"), (prefix + "View").constData()), row);
        drive->click(inDialog(QStringLiteral("reviewWindow"),
                              (prefix + (approve ? "Approve" : "Reject")).constData()));
        drive->click(inDialog(QStringLiteral("reviewWindow"), (prefix + "Ok").constData()));
        return messageOf(page + QStringLiteral(".msgBox"));
    }

    // Opens the Review dialog (its batch going `delay` ms between items) on its footprint or
    // padstack page and marks each of `names` for approval, in that order.
    void markApprovals(bool footprint, const QStringList &names, int delay = 50)
    {
        drive->chooseMenu({QStringLiteral("bar:File"), QStringLiteral("entry:Library Review")});
        QTRY_VERIFY(eval(QStringLiteral("reviewWindow.visible")).toBool());
        eval(QStringLiteral("reviewWindow.delay = %1").arg(delay));
        if (!footprint)
            drive->click(inDialog(QStringLiteral("reviewWindow"), "reviewPadstackRadio"));
        const QString page = footprint ? QStringLiteral("fpPage") : QStringLiteral("psPage");
        const QByteArray prefix = footprint ? "reviewFp" : "reviewPds";
        for (const QString &name : names) {
            int row = -1;
            QTRY_VERIFY(
                (row =
                     eval(QStringLiteral("reviewWindow.%1.table.findRow(['%2'], ['%3'])")
                              .arg(page, footprint ? QStringLiteral("Footprint") : QStringLiteral("Padstack"),
                                   name))
                         .toInt()) >= 0);
            STEP(clickRow(inDialog(QStringLiteral("reviewWindow"), (prefix + "View").constData()), row));
            drive->click(inDialog(QStringLiteral("reviewWindow"), (prefix + "Approve").constData()));
        }
    }

    // The Review dialog's footprint row of a name's pending revision (-1 while not shown).
    int reviewFpRow(const QString &name, int pending)
    {
        return eval(QStringLiteral("reviewWindow.fpPage.table.findRow(['Footprint', 'PendingApproval'], "
                                   "['%1', %2])")
                        .arg(name)
                        .arg(pending))
            .toInt();
    }
    // The Status cell of that row.
    QString reviewFpStatus(const QString &name, int pending)
    {
        return eval(QStringLiteral("reviewWindow.fpPage.table.value(%1, 'Status')")
                        .arg(reviewFpRow(name, pending)))
            .toString();
    }
    // The row of the Review dialog's footprint page chosen by a click, and "Approve" or "Reject".
    void decideInReview(const QString &name, int pending, bool approve)
    {
        int row = -1;
        QTRY_VERIFY((row = reviewFpRow(name, pending)) >= 0);
        STEP(clickRow(inDialog(QStringLiteral("reviewWindow"), "reviewFpView"), row));
        drive->click(
            inDialog(QStringLiteral("reviewWindow"), approve ? "reviewFpApprove" : "reviewFpReject"));
    }

    // A Shift-click range on a dialog's footprint table: the four footprints' rows in table order
    // go to `rows`; a press on the first and a Shift-click on the third highlight the range, whose
    // names (sorted) go to `inRange`, and the fourth's name to `outside`.
    void highlightRange(const QString &dialog, const QString &page, const char *viewName,
                        const QStringList &names, QList<int> *rows, QStringList *inRange, QString *outside)
    {
        const QString table = dialog + QLatin1Char('.') + page + QStringLiteral(".table");
        const auto nameAt = [&](int row) {
            return eval(table + QStringLiteral(".value(%1, 'Footprint')").arg(row)).toString();
        };
        QCOMPARE(names.size(), 4);
        for (const QString &name : names) {
            int row = -1;
            QTRY_VERIFY(
                (row = eval(table + QStringLiteral(".findRow(['Footprint'], ['%1'])").arg(name)).toInt()) >=
                0);
            *rows << row;
        }
        std::sort(rows->begin(), rows->end());
        for (int row = rows->at(0); row <= rows->at(2); ++row)
            *inRange << nameAt(row);
        QCOMPARE(inRange->size(), 3);
        inRange->sort();
        *outside = nameAt(rows->at(3));
        QQuickItem *view = inDialog(dialog, viewName);
        STEP(clickRow(view, rows->at(0)));
        STEP(clickRow(view, rows->at(2), Qt::LeftButton, Qt::ShiftModifier));
    }

    // Another reviewer's approval of a footprint revision, from a program of their own on the same
    // master while the window waits; the result code.
    int otherReviewer(const QString &footprint, int active, int pending)
    {
        const TestSupport::OtherReviewerOutcome outcome = TestSupport::decideAsOtherReviewer(
            master, QStringLiteral("fp:%1:%2:%3").arg(footprint).arg(active).arg(pending));
        return outcome.error.isEmpty() ? outcome.code : 0;
    }

    // LD_PS on its pad (its id in *padstack), and LD_FP on it: revision 1 approved and active,
    // revisions 2 to `last` waiting for review.
    static void seedLateDecisionFootprint(TestSupport::MasterItems &items, int last, int *padstack = nullptr)
    {
        const int pds = items.padstack(QStringLiteral("LD_PS"), 1);
        if (padstack)
            *padstack = pds;
        QVERIFY(items.layer(pds, 1, 1, items.pad(QStringLiteral("LD_PAD"))));
        QVERIFY(
            items.pin(items.footprint(QStringLiteral("LD_FP"), 1, 2, 1, 1), pds, QStringLiteral("1"), 0.0));
        for (int revision = 2; revision <= last; ++revision)
            QVERIFY(items.pin(items.footprint(QStringLiteral("LD_FP"), revision, 1, 0, 1), pds,
                              QStringLiteral("1"), revision - 1.0));
    }

    // The expression of the row of LD_FP revision %1 in the Review dialog's footprint list.
    static QString lateDecisionRow()
    {
        return QStringLiteral(
            "reviewWindow.fpPage.table.findRow(['Footprint', 'PendingApproval'], ['LD_FP', %1])");
    }
    // LD_FP with revisions 2 and 3 waiting (seedLateDecisionFootprint), and the librarian logged in
    // to `prog` with the Review dialog showing both.
    void reviewLateDecisionFootprint(Startup::Program &prog, WindowDriver &driver,
                                     TestSupport::MasterItems &items)
    {
        STEP(seedLateDecisionFootprint(items, 3));
        STEP(startAs(prog, driver, QStringLiteral("librarian"), master));
        drive->chooseMenu({QStringLiteral("bar:File"), QStringLiteral("entry:Library Review")});
        QTRY_VERIFY(eval(QStringLiteral("reviewWindow.visible")).toBool());
        eval(QStringLiteral("reviewWindow.delay = 50"));
        QTRY_VERIFY(eval(lateDecisionRow().arg(2)).toInt() >= 0 &&
                    eval(lateDecisionRow().arg(3)).toInt() >= 0);
    }

    // The librarian's rejection of LD_FP revision 2, pressed after another reviewer decided on it:
    // refused, with `reason` in the verdict and the Logs pane.
    void lateRejectionIsRefused(const QString &reason)
    {
        const QString verdict = review(true, QStringLiteral("LD_FP"), 2, false);
        QVERIFY2(verdict.startsWith(QStringLiteral("<font color='red'>Updated Failed.")) &&
                     verdict.contains(reason),
                 qPrintable(verdict));
        QVERIFY(drive->logText().contains(QStringLiteral("LD_FP - Version: 2 - Rejected Failed. ") + reason));
    }

    // Master rows of a name: revision, review state, active flag, in revision order.
    QList<QVariantList> masterRevisions(bool footprint, const QString &name)
    {
        return masterRevisions(master, footprint, name);
    }
    static QList<QVariantList> masterRevisions(TestSupport::MasterTestDb &master, bool footprint,
                                               const QString &name)
    {
        return footprint
                   ? master.rows(QStringLiteral("SELECT revision_number, review_status, active_status FROM "
                                                "`14_fp_master` WHERE fp_name = ? ORDER BY revision_number"),
                                 {name})
                   : master.rows(
                         QStringLiteral("SELECT revision_number, pds_review_status, pds_active_status "
                                        "FROM `05_padstack_master` WHERE pds_name = ? ORDER BY "
                                        "revision_number"),
                         {name});
    }

    static QStringList projectsBesideProgram()
    {
        return QDir(QCoreApplication::applicationDirPath()).entryList({QStringLiteral("*.zem")}, QDir::Files);
    }
    QStringList m_projectsBesideProgram;

private slots:
    void initTestCase()
    {
        Startup::registerTypes();
        Startup::initResources();
        Startup::registerDockModule();
        QVERIFY2(master.isValid(), qPrintable(master.errorString()));
    }
    // A login's working project goes into the test's own folder, never beside the program.
    void init() { m_projectsBesideProgram = projectsBesideProgram(); }
    void cleanup() { QCOMPARE(projectsBesideProgram(), m_projectsBesideProgram); }

    void uploadReviewDownloadSync();
    void serverDiesMidBatch();
    void uploadRefusedDuringReview();
    void rejectionSparesASharedPadstack();
    void serverStopsDuringReview();
    void serverStopsMidApprovalSweep();
    void padstackApprovedThreeTimesThenSync();
    void downloadIntoTheProjectThatUploadedIt();
    void refusalsNameTheUnreachableMaster();
    void reviewActsOnTheHighlightedRange();
    void syncActsOnTheHighlightedRange();
    void staleRevisionsAreToldAndReadAgain();
    void reviewListIsReadAgainAtEachOpen();
    void reviewListKeepsItsSearchAndPlace();
    void uploaderFollowsTheirOwnLine();
    void lateDecisionIsRefusedInTheReviewDialog();
    void lateDecisionOnACarriedRevisionInTheReviewDialog();
    void lateDecisionsTellWhatTheMasterRecords();
    void busyMasterEndsTheReviewBatch();
    void busyMasterEndsTheUploadBatch();
    void reviewSendsOnlyTheDecisionsItShows();
    void refusedDecisionLeavesTheChoice();
    void uploadStoppedByABusyMasterSaysWhatWentUp();
    void uploadTellsWhatWentUpAndWhatWasThere();
    void padDownloadIntoAnotherProject();
    void downloadBesideAnOwnFootprintKeepsItsName();
};

void TestLibraryRoad::uploadReviewDownloadSync()
{
    TestSupport::LogCapture log;
    QVERIFY(master.reset());
    TestSupport::TempAppDir app;
    QTemporaryDir files;
    const QString demoPath = demoCopy(files);
    QVERIFY(!demoPath.isEmpty());
    const QString secondPath = app.newProjectFile(QStringLiteral("Second.zem"));
    QVERIFY(QFile::exists(secondPath));
    const QString footprint = WindowDriver::projectFootprints(demoPath).value(0);
    const QString padstack = QStringLiteral("VIA_C060D030");
    QVERIFY(!footprint.isEmpty());

    Startup::Program prog;
    WindowDriver driver(prog);
    STEP(startAs(prog, driver, QStringLiteral("engineer"), master));

    // The engineer uploads the footprint and the unlinked padstack from the demo project.
    STEP(openProject(demoPath));
    QCOMPARE(upload(true, {footprint}), QStringLiteral("<font color='green'>Uploaded Successfully</font>"));
    QCOMPARE(upload(false, {padstack}), QStringLiteral("<font color='green'>Uploaded Successfully</font>"));
    QVERIFY(drive->logText().contains(footprint + QStringLiteral(" - Footprint Uploaded successfully!...")));
    QVERIFY(drive->logText().contains(padstack + QStringLiteral(" - Padstack Uploaded successfully!...")));
    QCOMPARE(masterRevisions(true, footprint), (QList<QVariantList>{{1, 1, 0}}));
    QCOMPARE(masterRevisions(false, padstack), (QList<QVariantList>{{1, 1, 0}}));
    QCOMPARE(projectRow(demoPath, QStringLiteral("SELECT rev_no_cloud FROM `14_fp_master` WHERE fp_name = ?"),
                        {footprint}),
             (QVariantList{1}));
    STEP(logout());

    // The librarian approves the footprint and rejects the padstack.
    STEP(login(QStringLiteral("librarian"), QStringLiteral("Lib@2023")));
    QCOMPARE(review(true, footprint, 1, true),
             QStringLiteral("<font color='green'>Updated Successfully.</font>"));
    QCOMPARE(review(false, padstack, 1, false),
             QStringLiteral("<font color='green'>Updated Successfully.</font>"));
    eval(QStringLiteral("reviewWindow.close()"));
    QVERIFY(drive->logText().contains(footprint + QStringLiteral(" - Version: 1 - Approved Successfully.")));
    QVERIFY(drive->logText().contains(padstack + QStringLiteral(" - Version: 1 - Rejected Successfully.")));
    QCOMPARE(masterRevisions(true, footprint), (QList<QVariantList>{{1, 2, 1}}));
    QCOMPARE(masterRevisions(false, padstack).value(0).value(1).toInt(), 3);
    STEP(logout());

    // The engineer's upload status shows both with their review state.
    STEP(login(QStringLiteral("engineer"), QStringLiteral("Eng@2023")));
    drive->chooseMenu({QStringLiteral("bar:File"), QStringLiteral("entry:Library Upload Status")});
    QTRY_VERIFY(eval(QStringLiteral("uplodStatusWindow.visible")).toBool());
    const int fpRow =
        eval(QStringLiteral("uplodStatusWindow.fpPage.table.findRow(['Footprint'], ['%1'])").arg(footprint))
            .toInt();
    QVERIFY(fpRow >= 0);
    QCOMPARE(eval(QStringLiteral("uplodStatusWindow.fpPage.table.value(%1, 'Status')").arg(fpRow)).toString(),
             QStringLiteral("Approved"));
    const int psRow =
        eval(QStringLiteral("uplodStatusWindow.psPage.table.findRow(['Padstack'], ['%1'])").arg(padstack))
            .toInt();
    QVERIFY(psRow >= 0);
    QCOMPARE(eval(QStringLiteral("uplodStatusWindow.psPage.table.value(%1, 'Status')").arg(psRow)).toString(),
             QStringLiteral("Rejected"));
    drive->click(inDialog(QStringLiteral("uplodStatusWindow"), "statusFpOk"));
    QTRY_VERIFY(!eval(QStringLiteral("uplodStatusWindow.visible")).toBool());

    // A second project downloads the footprint from a pane of the View menu.
    STEP(openProject(secondPath));
    QString downloaded;
    STEP(download(footprint, &downloaded));
    QCOMPARE(downloaded, footprint + QStringLiteral(" Downloaded."));
    QVERIFY(drive->logText().contains(footprint + QStringLiteral(" Downloaded.")));
    QTRY_VERIFY(drive->treeRow(footprint + QStringLiteral(" [Cloud]")) || drive->treeRow(footprint));
    QCOMPARE(
        projectRow(
            secondPath,
            QStringLiteral(
                "SELECT revision_number, rev_no_cloud, is_downloaded FROM `14_fp_master` WHERE fp_name = ?"),
            {footprint}),
        (QVariantList{1, 1, 1}));

    // The footprint is edited in the first project (its revision raised), uploaded again and
    // approved.
    QVERIFY(projectQuery(
        demoPath,
        QStringLiteral("UPDATE `14_fp_master` SET revision_number = revision_number + 1 WHERE fp_name = ?"),
        {footprint}));
    STEP(openProject(demoPath));
    QCOMPARE(upload(true, {footprint}), QStringLiteral("<font color='green'>Uploaded Successfully</font>"));
    STEP(logout());
    STEP(login(QStringLiteral("librarian"), QStringLiteral("Lib@2023")));
    QCOMPARE(review(true, footprint, 2, true),
             QStringLiteral("<font color='green'>Updated Successfully.</font>"));
    eval(QStringLiteral("reviewWindow.close()"));
    // Revision 2 is the approved, active one; revision 1 is retired.
    const auto revisions = masterRevisions(true, footprint);
    QCOMPARE(revisions.size(), 2);
    QCOMPARE(revisions.value(0).value(2).toInt(), 0);
    QCOMPARE(revisions.value(1), (QVariantList{2, 2, 1}));
    STEP(logout());

    // The second project's sync shows the footprint out of sync and brings it up.
    STEP(login(QStringLiteral("engineer"), QStringLiteral("Eng@2023")));
    STEP(openProject(secondPath));
    QString synced;
    STEP(syncOutOfSync(footprint, 2, &synced));
    QCOMPARE(synced, QStringLiteral("<font color='green'>Synced Successfully...</font>"));
    QVERIFY(drive->logText().contains(footprint + QStringLiteral(" - Synced Successfully.")));
    int syncRow = -1;
    QTRY_VERIFY((syncRow = syncFpRow(footprint)) >= 0);
    QCOMPARE(syncFpValue(syncRow, "Status").toString(), QStringLiteral("In-Sync"));
    QCOMPARE(
        projectRow(
            secondPath,
            QStringLiteral(
                "SELECT revision_number, rev_no_cloud, is_downloaded FROM `14_fp_master` WHERE fp_name = ?"),
            {footprint}),
        (QVariantList{2, 2, 1}));
    eval(QStringLiteral("syncWindow.close()"));
    STEP(noWindowWarnings(log));
}

// The master server, one of the test's own, dies in an upload batch of three footprints, at the
// second's master row: the first is in the master whole, and the verdict, orange, names it as
// uploaded; the second and third are named as failed, in the Logs pane and in the verdict, leave
// no master row and keep their revisions in the project. With the server back on its port, the
// two go up.
void TestLibraryRoad::serverDiesMidBatch()
{
    TestSupport::LogCapture log;
    OwnMaster ownMaster;
    QVERIFY2(ownMaster.db && ownMaster.db->isValid(), qPrintable(ownMaster.errorString()));
    TestSupport::PrivateMasterServer &server = ownMaster.server;
    TestSupport::MasterTestDb &own = *ownMaster.db;

    TestSupport::TempAppDir app;
    QTemporaryDir files;
    const QString demoPath = demoCopy(files);
    QVERIFY(!demoPath.isEmpty());
    const QStringList footprints = WindowDriver::projectFootprints(demoPath).mid(0, 3);
    QCOMPARE(footprints.size(), 3);
    const QString revisionPair =
        QStringLiteral("SELECT revision_number, rev_no_cloud FROM `14_fp_master` WHERE fp_name = ?");
    const QVariantList secondBefore = projectRow(demoPath, revisionPair, {footprints[1]});
    const QVariantList thirdBefore = projectRow(demoPath, revisionPair, {footprints[2]});
    QCOMPARE(secondBefore.size(), 2);

    Startup::Program prog;
    WindowDriver driver(prog);
    STEP(startAs(prog, driver, QStringLiteral("engineer"), own));
    STEP(openProject(demoPath));

    TestSupport::ServerKiller killer;
    killer.arm(QStringLiteral("14_fp_master MDB Inserted!"), 2, server.pid());
    const QString verdict = upload(true, footprints);
    killer.disarm();
    QVERIFY(killer.killed());
    QVERIFY2(
        verdict.startsWith(QStringLiteral("<font color='orange'>Uploaded in part.<br>Uploaded: %1<br>Failed: "
                                          "%2, %3<br>")
                               .arg(footprints[0], footprints[1], footprints[2])),
        qPrintable(verdict));
    const QString logText = drive->logText();
    QVERIFY(logText.contains(footprints[0] + QStringLiteral(" - Footprint Uploaded successfully!...")));
    QVERIFY(logText.contains(footprints[1] + QStringLiteral(" - Upload Failed.")));
    QVERIFY(logText.contains(footprints[2] + QStringLiteral(" - Upload Failed.")));

    QVERIFY(server.run(QStringLiteral("restart")));
    QVERIFY(own.reconnect());
    QCOMPARE(masterRevisions(own, true, footprints[0]), (QList<QVariantList>{{1, 1, 0}}));
    // The first footprint's pins are all in the master.
    const QString pinCount = QStringLiteral("SELECT COUNT(*) FROM `15_fp_detail` d JOIN `14_fp_master` m ON "
                                            "m.fp_reg_id = d.fp_reg_id WHERE m.fp_name = ?");
    const int pins = projectRow(demoPath, pinCount, {footprints[0]}).value(0).toInt();
    QVERIFY(pins > 0);
    QCOMPARE(own.rows(pinCount, {footprints[0]}).value(0).value(0).toInt(), pins);
    QCOMPARE(masterRevisions(own, true, footprints[1]), QList<QVariantList>());
    QCOMPARE(masterRevisions(own, true, footprints[2]), QList<QVariantList>());
    QCOMPARE(projectRow(demoPath, QStringLiteral("SELECT rev_no_cloud FROM `14_fp_master` WHERE fp_name = ?"),
                        {footprints[0]}),
             (QVariantList{1}));
    QCOMPARE(projectRow(demoPath, revisionPair, {footprints[1]}), secondBefore);
    QCOMPARE(projectRow(demoPath, revisionPair, {footprints[2]}), thirdBefore);

    // The server is back on its port: the two that failed go up.
    QCOMPARE(upload(true, footprints.mid(1)),
             QStringLiteral("<font color='green'>Uploaded Successfully</font>"));
    QCOMPARE(masterRevisions(own, true, footprints[1]), (QList<QVariantList>{{1, 1, 0}}));
    QCOMPARE(masterRevisions(own, true, footprints[2]), (QList<QVariantList>{{1, 1, 0}}));
    QCOMPARE(projectRow(demoPath, QStringLiteral("SELECT rev_no_cloud FROM `14_fp_master` WHERE fp_name = ?"),
                        {footprints[2]}),
             (QVariantList{1}));

    STEP(noWindowWarnings(log));
}

// A review of two padstack approvals waits before its items when the librarian presses Upload:
// the upload is refused and leaves the review's process flags alone, so each approval carries
// the footprint that uses the padstacks onto a new revision. Both rows are chosen by mouse in a
// list of several, as the review's helper does it. The upload dialog stays open with its choice,
// and its Upload goes once the review is done.
void TestLibraryRoad::uploadRefusedDuringReview()
{
    TestSupport::LogCapture log;
    QVERIFY(master.reset());
    TestSupport::MasterItems items(&master);
    const int pad = items.pad(QStringLiteral("RV_PAD"));
    const int pa1 = items.padstack(QStringLiteral("RV_PA"), 1);
    const int pb1 = items.padstack(QStringLiteral("RV_PB"), 1);
    const int pa2 = items.padstack(QStringLiteral("RV_PA"), 2, 1, 0);
    const int pb2 = items.padstack(QStringLiteral("RV_PB"), 2, 1, 0);
    for (int pds : {pa1, pb1, pa2, pb2})
        QVERIFY(items.layer(pds, 1, 1, pad));
    const int fp = items.footprint(QStringLiteral("RV_FP"), 1, 2, 1, 2);
    QVERIFY(items.pin(fp, pa1, QStringLiteral("1"), 0.0) && items.pin(fp, pb1, QStringLiteral("2"), 1.0));

    TestSupport::TempAppDir app;
    QTemporaryDir files;
    const QString demoPath = demoCopy(files);
    QVERIFY(!demoPath.isEmpty());
    const QString footprint = WindowDriver::projectFootprints(demoPath).value(0);

    Startup::Program prog;
    WindowDriver driver(prog);
    STEP(startAs(prog, driver, QStringLiteral("librarian"), master));
    STEP(openProject(demoPath));

    STEP(markApprovals(false, {QStringLiteral("RV_PB"), QStringLiteral("RV_PA")}, 2500));
    QCOMPARE(
        eval(QStringLiteral("reviewWindow.psPage.approveList.map(e => e.name).sort().join()")).toString(),
        QStringLiteral("RV_PA,RV_PB"));
    drive->click(inDialog(QStringLiteral("reviewWindow"), "reviewPdsOk"));
    QVERIFY(eval(QStringLiteral("reviewWindow.running")).toBool());

    // Upload while the review waits: refused, nothing sent.
    drive->chooseMenu({QStringLiteral("bar:File"), QStringLiteral("submenu:Upload"),
                       QStringLiteral("entry:Upload Footprint")});
    QTRY_VERIFY(eval(QStringLiteral("uploadwindow.visible")).toBool());
    QQuickItem *find = inDialog(QStringLiteral("uploadwindow"), "leftFindField");
    drive->click(find);
    drive->type(find, footprint);
    drive->click(inDialog(QStringLiteral("uploadwindow"), "leftFindButton"));
    drive->click(inDialog(QStringLiteral("uploadwindow"), "moveRightButton"));
    QCOMPARE(eval(QStringLiteral("uploadwindow.selectedModelItem.count")).toInt(), 1);
    QVERIFY(eval(QStringLiteral("reviewWindow.running")).toBool());
    drive->click(inDialog(QStringLiteral("uploadwindow"), "uploadButton"));
    // The Logs pane and the upload's own message say why.
    QVERIFY(
        drive->logText().contains(QStringLiteral("Upload - Not started: Library Review is still running.")));
    QCOMPARE(
        messageOf(QStringLiteral("uploadwindow.msgBox")),
        QStringLiteral("<font color='red'>Upload - Not started: Library Review is still running.</font>"));
    // The dialog stays open with its choice.
    QVERIFY(eval(QStringLiteral("uploadwindow.visible")).toBool());
    QCOMPARE(eval(QStringLiteral("uploadwindow.selectedModelItem.count")).toInt(), 1);

    QCOMPARE(messageOf(QStringLiteral("reviewWindow.psPage.msgBox")),
             QStringLiteral("<font color='green'>Updated Successfully.</font>"));
    eval(QStringLiteral("reviewWindow.close()"));
    // Each approval made a new revision of the footprint, the last one active.
    QCOMPARE(masterRevisions(true, QStringLiteral("RV_FP")),
             (QList<QVariantList>{{1, 3, 0}, {2, 3, 0}, {3, 2, 1}}));
    QCOMPARE(masterRevisions(true, footprint), QList<QVariantList>());

    // Once the review is done, Upload goes with the choice kept.
    eval(QStringLiteral("uploadwindow.delay = 50"));
    QTRY_VERIFY(inDialog(QStringLiteral("uploadwindow"), "uploadButton")->isEnabled());
    drive->click(inDialog(QStringLiteral("uploadwindow"), "uploadButton"));
    QCOMPARE(messageOf(QStringLiteral("uploadwindow.msgBox")),
             QStringLiteral("<font color='green'>Uploaded Successfully</font>"));
    QCOMPARE(masterRevisions(true, footprint), (QList<QVariantList>{{1, 2, 1}}));
    STEP(noWindowWarnings(log));
}

// Two footprints uploaded together stand on one new padstack revision: the librarian rejects
// one and the padstack still waits for review with the other; approving the other approves it.
void TestLibraryRoad::rejectionSparesASharedPadstack()
{
    TestSupport::LogCapture log;
    QVERIFY(master.reset());
    TestSupport::MasterItems items(&master);
    const int pad = items.pad(QStringLiteral("SH_PAD"));
    const int shared = items.padstack(QStringLiteral("SH_S"), 1, 1, 0);
    QVERIFY(items.layer(shared, 1, 1, pad));
    const int refused = items.footprint(QStringLiteral("SH_A"), 1, 1, 0, 1);
    const int kept = items.footprint(QStringLiteral("SH_B"), 1, 1, 0, 1);
    QVERIFY(items.pin(refused, shared, QStringLiteral("1"), 0.0) &&
            items.pin(kept, shared, QStringLiteral("1"), 0.0));

    TestSupport::TempAppDir app; // the login's working project goes here
    Startup::Program prog;
    WindowDriver driver(prog);
    STEP(startAs(prog, driver, QStringLiteral("librarian"), master));

    QCOMPARE(review(true, QStringLiteral("SH_A"), 1, false),
             QStringLiteral("<font color='green'>Updated Successfully.</font>"));
    QCOMPARE(masterRevisions(true, QStringLiteral("SH_A")), (QList<QVariantList>{{1, 3, 0}}));
    QCOMPARE(masterRevisions(false, QStringLiteral("SH_S")), (QList<QVariantList>{{1, 1, 0}}));

    QCOMPARE(review(true, QStringLiteral("SH_B"), 1, true),
             QStringLiteral("<font color='green'>Updated Successfully.</font>"));
    eval(QStringLiteral("reviewWindow.close()"));
    QCOMPARE(masterRevisions(true, QStringLiteral("SH_B")), (QList<QVariantList>{{1, 2, 1}}));
    QCOMPARE(masterRevisions(false, QStringLiteral("SH_S")), (QList<QVariantList>{{1, 2, 1}}));
    STEP(noWindowWarnings(log));
}

// The master server, one of the test's own, stops as the second of two approvals begins: the
// verdict names the first as approved, the second as failed and, once, the server it could not
// reach; the item's Logs line says why; the table says it could not load. The second keeps its
// decision: with the server back, Ok again approves it.
void TestLibraryRoad::serverStopsDuringReview()
{
    TestSupport::LogCapture log;
    OwnMaster ownMaster;
    QVERIFY2(ownMaster.db && ownMaster.db->isValid(), qPrintable(ownMaster.errorString()));
    TestSupport::PrivateMasterServer &server = ownMaster.server;
    TestSupport::MasterTestDb &own = *ownMaster.db;
    TestSupport::MasterItems items(&own);
    const int pad = items.pad(QStringLiteral("ST_PAD"));
    for (const QString &name : {QStringLiteral("ST_1"), QStringLiteral("ST_2")}) {
        const int pds = items.padstack(name + QStringLiteral("_PS"), 1, 1, 0);
        QVERIFY(items.layer(pds, 1, 1, pad));
        QVERIFY(items.pin(items.footprint(name, 1, 1, 0, 1), pds, QStringLiteral("1"), 0.0));
    }

    TestSupport::TempAppDir app; // the login's working project goes here
    Startup::Program prog;
    WindowDriver driver(prog);
    STEP(startAs(prog, driver, QStringLiteral("librarian"), own));
    STEP(markApprovals(true, {QStringLiteral("ST_1"), QStringLiteral("ST_2")}));

    const QString unreachable =
        QStringLiteral("The master database at %1:%2 could not be reached.").arg(own.host()).arg(own.port());
    TestSupport::ServerKiller killer;
    killer.arm(QStringLiteral("update_Review_Status_Fp: "), 2, server.pid());
    drive->click(inDialog(QStringLiteral("reviewWindow"), "reviewFpOk"));
    const QString verdict = messageOf(QStringLiteral("reviewWindow.fpPage.msgBox"));
    killer.disarm();
    QVERIFY(killer.killed());
    QCOMPARE(verdict,
             QStringLiteral("<font color='orange'>Updated in part.<br>Approved: ST_1 (1)<br>Failed: ST_2 "
                            "(1)<br>%1</font>")
                 .arg(unreachable));
    QVERIFY(drive->logText().contains(QStringLiteral("ST_1 - Version: 1 - Approved Successfully.")));
    QVERIFY2(drive->logText().contains(QStringLiteral("ST_2 - Version: 1 - Approved Failed. ") + unreachable),
             qPrintable(drive->logText()));
    QCOMPARE(eval(QStringLiteral("reviewWindow.fpPage.table.loadFailure")).toString(), unreachable);

    QVERIFY(server.run(QStringLiteral("restart")));
    QVERIFY(own.reconnect());
    drive->click(inDialog(QStringLiteral("reviewWindow"), "reviewFpOk"));
    QCOMPARE(messageOf(QStringLiteral("reviewWindow.fpPage.msgBox")),
             QStringLiteral("<font color='green'>Updated Successfully.</font>"));
    QCOMPARE(eval(QStringLiteral("reviewWindow.fpPage.table.loadFailure")).toString(), QString());
    eval(QStringLiteral("reviewWindow.close()"));
    QCOMPARE(masterRevisions(own, true, QStringLiteral("ST_1")), (QList<QVariantList>{{1, 2, 1}}));
    QCOMPARE(masterRevisions(own, true, QStringLiteral("ST_2")), (QList<QVariantList>{{1, 2, 1}}));
    STEP(noWindowWarnings(log));
}

// A padstack approved in the review dialog while the master server, one of the test's own, stops
// in the middle of moving its footprints onto it: the verdict says the connection was lost, and
// the master holds exactly what it held before (no revision approved, retired or made). With the
// server back, Ok again approves it once: one new revision per footprint.
void TestLibraryRoad::serverStopsMidApprovalSweep()
{
    TestSupport::LogCapture log;
    OwnMaster ownMaster;
    QVERIFY2(ownMaster.db && ownMaster.db->isValid(), qPrintable(ownMaster.errorString()));
    TestSupport::PrivateMasterServer &server = ownMaster.server;
    TestSupport::MasterTestDb &own = *ownMaster.db;
    TestSupport::MasterItems items(&own);
    const int pad = items.pad(QStringLiteral("SW_PAD"));
    const int p1 = items.padstack(QStringLiteral("SW_P"), 1);
    const int p2 = items.padstack(QStringLiteral("SW_P"), 2, 1, 0);
    QVERIFY(items.layer(p1, 1, 1, pad) && items.layer(p2, 1, 1, items.pad(QStringLiteral("SW_PAD2"))));
    for (const QString &name : {QStringLiteral("SW_F1"), QStringLiteral("SW_F2")})
        QVERIFY(items.pin(items.footprint(name, 1, 2, 1, 1), p1, QStringLiteral("1"), 0.0));
    const QStringList before = items.libraryState();

    TestSupport::TempAppDir app; // the login's working project goes here
    Startup::Program prog;
    WindowDriver driver(prog);
    STEP(startAs(prog, driver, QStringLiteral("librarian"), own));

    // The server stops as the second footprint's new revision goes in.
    TestSupport::ServerKiller killer;
    killer.arm(QStringLiteral("insert_Fp_Master_MDB: "), 2, server.pid());
    const QString verdict = review(false, QStringLiteral("SW_P"), 2, true);
    killer.disarm();
    QVERIFY(killer.killed());
    const QString lost = QStringLiteral("The connection to the master database at %1:%2 was lost.")
                             .arg(own.host())
                             .arg(own.port());
    QCOMPARE(verdict,
             QStringLiteral("<font color='red'>Updated Failed.<br>Failed: SW_P (2)<br>%1</font>").arg(lost));
    QVERIFY2(drive->logText().contains(QStringLiteral("SW_P - Version: 2 - Approved Failed. ") + lost),
             qPrintable(drive->logText()));

    QVERIFY(server.run(QStringLiteral("restart")));
    QVERIFY(own.reconnect());
    QCOMPARE(items.libraryState(), before);

    // Ok again, on a new session of the restarted server.
    drive->click(inDialog(QStringLiteral("reviewWindow"), "reviewPdsOk"));
    QCOMPARE(messageOf(QStringLiteral("reviewWindow.psPage.msgBox")),
             QStringLiteral("<font color='green'>Updated Successfully.</font>"));
    eval(QStringLiteral("reviewWindow.close()"));
    QCOMPARE(masterRevisions(own, false, QStringLiteral("SW_P")),
             (QList<QVariantList>{{1, 3, 0}, {2, 2, 1}}));
    for (const QString &name : {QStringLiteral("SW_F1"), QStringLiteral("SW_F2")}) {
        QCOMPARE(masterRevisions(own, true, name), (QList<QVariantList>{{1, 3, 0}, {2, 2, 1}}));
        QCOMPARE(own.scalar(QStringLiteral(
                                "SELECT d.pds_reg_id FROM `15_fp_detail` d JOIN `14_fp_master` f ON "
                                "f.fp_reg_id = d.fp_reg_id WHERE f.fp_name = ? AND f.revision_number = 2"),
                            {name})
                     .toInt(),
                 p2);
    }
    STEP(noWindowWarnings(log));
}

// Two footprints of the library stand on one padstack. An engineer edits the padstack in a project
// of their own, uploads it and the librarian approves it, three times: each round leaves one
// active revision of the padstack and of each footprint, and the review lists the pending revision
// once. A second project that downloaded the footprints syncs them: it holds one padstack, the
// approved revision.
void TestLibraryRoad::padstackApprovedThreeTimesThenSync()
{
    TestSupport::LogCapture log;
    QVERIFY(master.reset());
    TestSupport::TempAppDir app;
    QTemporaryDir files;
    const QString demoPath = demoCopy(files);
    QVERIFY(!demoPath.isEmpty());
    const QString editPath = app.newProjectFile(QStringLiteral("Edit.zem"));
    const QString syncPath = app.newProjectFile(QStringLiteral("Sync.zem"));
    QVERIFY(QFile::exists(editPath) && QFile::exists(syncPath));
    const QString padstack = QStringLiteral("SMD_R115X145");
    const QStringList footprints{QStringLiteral("CAP_0805"), QStringLiteral("CAP_1206")};

    Startup::Program prog;
    WindowDriver driver(prog);
    // The librarian's uploads are approved at once: the library holds both footprints on the
    // padstack's revision 1.
    STEP(startAs(prog, driver, QStringLiteral("librarian"), master));
    STEP(openProject(demoPath));
    QCOMPARE(upload(true, footprints), QStringLiteral("<font color='green'>Uploaded Successfully</font>"));
    QCOMPARE(masterRevisions(false, padstack), (QList<QVariantList>{{1, 2, 1}}));
    STEP(logout());

    STEP(login(QStringLiteral("engineer"), QStringLiteral("Eng@2023")));
    STEP(openProject(syncPath));
    for (const QString &footprint : footprints) {
        QString message;
        STEP(download(footprint, &message));
        QCOMPARE(message, footprint + QStringLiteral(" Downloaded."));
    }
    STEP(openProject(editPath));
    QString message;
    STEP(downloadItem(false, padstack, &message));
    QCOMPARE(message, padstack + QStringLiteral(" Downloaded."));
    STEP(logout());

    const QString activeCount = QStringLiteral("SELECT COUNT(*) FROM `%1` WHERE %2 = ? AND %3 = 1");
    for (int revision = 2; revision <= 4; ++revision) {
        STEP(login(QStringLiteral("engineer"), QStringLiteral("Eng@2023")));
        STEP(openProject(editPath));
        QVERIFY(projectQuery(
            editPath,
            QStringLiteral(
                "UPDATE `05_padstack_master` SET revision_number = revision_number + 1 WHERE pds_name = ?"),
            {padstack}));
        QCOMPARE(upload(false, {padstack}),
                 QStringLiteral("<font color='green'>Uploaded Successfully</font>"));
        STEP(logout());

        STEP(login(QStringLiteral("librarian"), QStringLiteral("Lib@2023")));
        drive->chooseMenu({QStringLiteral("bar:File"), QStringLiteral("entry:Library Review")});
        QTRY_VERIFY(eval(QStringLiteral("reviewWindow.visible")).toBool());
        drive->click(inDialog(QStringLiteral("reviewWindow"), "reviewPadstackRadio"));
        QTRY_COMPARE(eval(QStringLiteral("reviewWindow.psPage.model.rowCount()")).toInt(), 1);
        QCOMPARE(review(false, padstack, revision, true),
                 QStringLiteral("<font color='green'>Updated Successfully.</font>"));
        eval(QStringLiteral("reviewWindow.close()"));
        QCOMPARE(master
                     .scalar(activeCount.arg(QStringLiteral("05_padstack_master"), QStringLiteral("pds_name"),
                                             QStringLiteral("pds_active_status")),
                             {padstack})
                     .toInt(),
                 1);
        QCOMPARE(master
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM `05_padstack_master` WHERE pds_name = ?"),
                             {padstack})
                     .toInt(),
                 revision);
        for (const QString &footprint : footprints) {
            QCOMPARE(masterRevisions(true, footprint).size(), revision);
            QCOMPARE(masterRevisions(true, footprint).last(), (QVariantList{revision, 2, 1}));
        }
        STEP(logout());
    }

    STEP(login(QStringLiteral("engineer"), QStringLiteral("Eng@2023")));
    STEP(openProject(syncPath));
    for (const QString &footprint : footprints) {
        QString synced;
        STEP(syncOutOfSync(footprint, 4, &synced));
        QCOMPARE(synced, QStringLiteral("<font color='green'>Synced Successfully...</font>"));
        eval(QStringLiteral("syncWindow.close()"));
    }
    QStringList names;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("roadnames"));
        db.setDatabaseName(syncPath);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(
            QStringLiteral("SELECT pds_name, rev_no_cloud FROM `05_padstack_master` WHERE pds_name <> "
                           "'ROAD_PS' ORDER BY pds_name")));
        while (query.next())
            names << query.value(0).toString() + QLatin1Char('/') + query.value(1).toString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("roadnames"));
    // One padstack, revision 4, under which both footprints stand. (Synced one footprint at a time,
    // it arrives while the other still holds revision 1 under the name, and so keeps a renamed
    // name.)
    QVERIFY2(names.size() == 1, qPrintable(names.join(QLatin1Char(' '))));
    QVERIFY2(names.value(0).startsWith(padstack) && names.value(0).endsWith(QStringLiteral("/4")),
             qPrintable(names.join(QLatin1Char(' '))));
    STEP(noWindowWarnings(log));
}

// The librarian uploads two demo footprints that share a padstack from the Upload dialog
// (approved at once). The master's CAP_RADIAL_D5 gets a revision 2 on the same padstack, as an
// engineer's edit of its pins would leave it. The engineer downloads revision 2 into the demo
// project from the Footprint Library pane: the project's own padstack and pad are those master
// items, unedited, and no padstack, pad or layer row is added.
void TestLibraryRoad::downloadIntoTheProjectThatUploadedIt()
{
    TestSupport::LogCapture log;
    QVERIFY(master.reset());
    TestSupport::TempAppDir app;
    QTemporaryDir files;
    const QString demoPath = demoCopy(files);
    QVERIFY(!demoPath.isEmpty());
    const QString footprint = QStringLiteral("CAP_RADIAL_D5");
    const QString counts =
        QStringLiteral("SELECT (SELECT COUNT(*) FROM `05_padstack_master`), (SELECT COUNT(*) "
                       "FROM `01_pad_master`), (SELECT COUNT(*) FROM `06_padstack_detail`)");
    const QVariantList before = projectRow(demoPath, counts, {});
    QCOMPARE(before.mid(0, 2), (QVariantList{17, 17}));

    Startup::Program prog;
    WindowDriver driver(prog);
    STEP(startAs(prog, driver, QStringLiteral("librarian"), master));
    STEP(openProject(demoPath));
    QCOMPARE(upload(true, {footprint, QStringLiteral("TERMINAL_2P_5.08")}),
             QStringLiteral("<font color='green'>Uploaded Successfully</font>"));
    QCOMPARE(masterRevisions(true, footprint), (QList<QVariantList>{{1, 2, 1}}));
    STEP(logout());

    // Revision 2 on the master's TH_C180D110, which the project uploaded.
    TestSupport::MasterItems items(&master);
    const QList<QVariantList> pins = master.rows(
        QStringLiteral(
            "SELECT d.pds_reg_id, d.pinname, d.point_x FROM `15_fp_detail` d JOIN `14_fp_master` f ON "
            "f.fp_reg_id = d.fp_reg_id WHERE f.fp_name = ? ORDER BY d.pinname"),
        {footprint});
    QCOMPARE(pins.size(), 2);
    QVERIFY(items.setFootprintState(footprint, 1, 2, 0));
    const int second = items.footprint(footprint, 2, 2, 1, 2);
    for (const QVariantList &pin : pins)
        QVERIFY(items.pin(second, pin.at(0).toInt(), pin.at(1).toString(), pin.at(2).toDouble() + 0.5));

    STEP(login(QStringLiteral("engineer"), QStringLiteral("Eng@2023")));
    STEP(openProject(demoPath));
    QString downloaded;
    STEP(download(footprint, &downloaded));
    QCOMPARE(downloaded, footprint + QStringLiteral(" Downloaded."));
    QCOMPARE(
        projectRow(demoPath,
                   QStringLiteral("SELECT revision_number, rev_no_cloud, is_downloaded FROM `14_fp_master` "
                                  "WHERE fp_name = ?"),
                   {footprint}),
        (QVariantList{2, 2, 1}));
    QCOMPARE(projectRow(demoPath, counts, {}), before);
    QCOMPARE(projectRow(
                 demoPath,
                 QStringLiteral("SELECT COUNT(DISTINCT d.pds_reg_id), MIN(s.pds_name) FROM `15_fp_detail` d "
                                "JOIN `05_padstack_master` s ON s.pds_reg_id = d.pds_reg_id WHERE "
                                "d.fp_reg_id IN (SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name IN (?, "
                                "'TERMINAL_2P_5.08'))"),
                 {footprint}),
             (QVariantList{1, QStringLiteral("TH_C180D110")}));
    STEP(noWindowWarnings(log));
}

// The master server, one of the test's own, stops while the engineer works: the upload dialog's
// Upload, File > Upload, the Library Navigator's Upload To Server and the toolbar's Sync are each
// refused with a message that names the master's host and port, and the Logs pane has the same
// line.
void TestLibraryRoad::refusalsNameTheUnreachableMaster()
{
    TestSupport::LogCapture log;
    OwnMaster ownMaster;
    QVERIFY2(ownMaster.db && ownMaster.db->isValid(), qPrintable(ownMaster.errorString()));
    TestSupport::MasterTestDb &own = *ownMaster.db;
    TestSupport::TempAppDir app;
    QTemporaryDir files;
    const QString demoPath = demoCopy(files);
    QVERIFY(!demoPath.isEmpty());
    const QString footprint = WindowDriver::projectFootprints(demoPath).value(0);

    Startup::Program prog;
    WindowDriver driver(prog);
    STEP(startAs(prog, driver, QStringLiteral("engineer"), own));
    STEP(openProject(demoPath));

    // The dialog is open with a footprint chosen when the master stops.
    drive->chooseMenu({QStringLiteral("bar:File"), QStringLiteral("submenu:Upload"),
                       QStringLiteral("entry:Upload Footprint")});
    QTRY_VERIFY(eval(QStringLiteral("uploadwindow.visible")).toBool());
    QQuickItem *find = inDialog(QStringLiteral("uploadwindow"), "leftFindField");
    drive->type(find, footprint);
    drive->click(inDialog(QStringLiteral("uploadwindow"), "leftFindButton"));
    drive->click(inDialog(QStringLiteral("uploadwindow"), "moveRightButton"));
    QCOMPARE(eval(QStringLiteral("uploadwindow.selectedModelItem.count")).toInt(), 1);
    QVERIFY(ownMaster.server.run(QStringLiteral("stop")));

    const QString away =
        QStringLiteral("The master database at %1:%2 could not be reached.").arg(own.host()).arg(own.port());
    const QString uploadText =
        QStringLiteral(
            "<font color='red'>Upload is not allowed.<br>%1<br>Please check Manage Connection</font>")
            .arg(away);
    const QString uploadLine =
        QStringLiteral("Upload is not allowed. %1 Please check Manage Connection").arg(away);
    eval(QStringLiteral("uploadwindow.delay = 50"));
    drive->click(inDialog(QStringLiteral("uploadwindow"), "uploadButton"));
    QCOMPARE(messageOf(QStringLiteral("uploadwindow.msgBox")), uploadText);
    QCOMPARE(drive->logText().count(uploadLine), 1);

    drive->chooseMenu({QStringLiteral("bar:File"), QStringLiteral("submenu:Upload"),
                       QStringLiteral("entry:Upload Padstack")});
    QCOMPARE(messageOf(QStringLiteral("dfmenu.menuMsgDialog")), uploadText);
    QCOMPARE(drive->logText().count(uploadLine), 2);
    QVERIFY(!eval(QStringLiteral("uploadwindow.visible")).toBool());

    // The Library Navigator's Upload To Server on a footprint of the tree.
    QQuickItem *row = nullptr;
    QTRY_VERIFY((row = drive->treeRow(footprint)));
    const QPointF rowPoint = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
    QTest::mouseClick(drive->window(), Qt::RightButton, Qt::NoModifier, rowPoint.toPoint());
    QObject *contextMenu = program->root()->findChild<QObject *>(QStringLiteral("treeContextMenu"));
    QVERIFY(contextMenu);
    QTRY_VERIFY(contextMenu->property("opened").toBool());
    QQuickItem *uploadEntry = nullptr;
    for (QQuickItem *entry : contextMenu->findChildren<QQuickItem *>())
        if (entry->property("text").toString() == QStringLiteral("Upload To Server") && entry->isVisible())
            uploadEntry = entry;
    QVERIFY(uploadEntry);
    drive->click(uploadEntry);
    QCOMPARE(messageOf(QStringLiteral("msgDialogMain")), uploadText);
    QCOMPARE(drive->logText().count(uploadLine), 3);

    drive->click(drive->item("syncBtn"));
    QCOMPARE(messageOf(QStringLiteral("headerLoader.item.toolMsgDialog")),
             QStringLiteral(
                 "<font color='red'>Sync is not allowed.<br>%1<br>Please check Manage Connection.</font>")
                 .arg(away));
    QVERIFY(drive->logText().contains(
        QStringLiteral("Sync is not allowed. %1 Please check Manage Connection.").arg(away)));
    QVERIFY(!eval(QStringLiteral("syncWindow.visible")).toBool());
    STEP(noWindowWarnings(log));
}

// A Shift-click in the review dialog highlights a range of rows; Approve marks every row of the
// range and Ok approves each of them in the master, and only them.
void TestLibraryRoad::reviewActsOnTheHighlightedRange()
{
    TestSupport::LogCapture log;
    QVERIFY(master.reset());
    TestSupport::MasterItems items(&master);
    const int pad = items.pad(QStringLiteral("RG_PAD"));
    const QStringList names = {QStringLiteral("RG_1"), QStringLiteral("RG_2"), QStringLiteral("RG_3"),
                               QStringLiteral("RG_4")};
    for (const QString &name : names) {
        const int pds = items.padstack(name + QStringLiteral("_PS"), 1, 1, 0);
        QVERIFY(items.layer(pds, 1, 1, pad));
        QVERIFY(items.pin(items.footprint(name, 1, 1, 0, 1), pds, QStringLiteral("1"), 0.0));
    }

    TestSupport::TempAppDir app; // the login's working project goes here
    Startup::Program prog;
    WindowDriver driver(prog);
    STEP(startAs(prog, driver, QStringLiteral("librarian"), master));
    drive->chooseMenu({QStringLiteral("bar:File"), QStringLiteral("entry:Library Review")});
    QTRY_VERIFY(eval(QStringLiteral("reviewWindow.visible")).toBool());
    eval(QStringLiteral("reviewWindow.delay = 50"));

    QList<int> rows;
    QStringList inRange;
    QString outside;
    STEP(highlightRange(QStringLiteral("reviewWindow"), QStringLiteral("fpPage"), "reviewFpView", names,
                        &rows, &inRange, &outside));
    drive->click(inDialog(QStringLiteral("reviewWindow"), "reviewFpApprove"));
    QCOMPARE(
        eval(QStringLiteral("reviewWindow.fpPage.approveList.map(e => e.name).sort().join()")).toString(),
        inRange.join(QLatin1Char(',')));
    for (int row = rows[0]; row <= rows[2]; ++row)
        QCOMPARE(eval(QStringLiteral("reviewWindow.fpPage.table.value(%1, 'Status')").arg(row)).toString(),
                 QStringLiteral("Approved"));
    drive->click(inDialog(QStringLiteral("reviewWindow"), "reviewFpOk"));
    QCOMPARE(messageOf(QStringLiteral("reviewWindow.fpPage.msgBox")),
             QStringLiteral("<font color='green'>Updated Successfully.</font>"));
    eval(QStringLiteral("reviewWindow.close()"));
    for (const QString &name : inRange)
        QCOMPARE(masterRevisions(true, name), (QList<QVariantList>{{1, 2, 1}}));
    QCOMPARE(masterRevisions(true, outside), (QList<QVariantList>{{1, 1, 0}}));
    STEP(noWindowWarnings(log));
}

// Four footprints of the demo project, downloaded at revision 1, stand at revision 2 on the
// master. A Shift-click range over three of them and Update Selected marks all three "Ready For
// Sync", and Ok brings those three, and only those, up to revision 2.
void TestLibraryRoad::syncActsOnTheHighlightedRange()
{
    TestSupport::LogCapture log;
    QVERIFY(master.reset());
    TestSupport::TempAppDir app;
    QTemporaryDir files;
    const QString demoPath = demoCopy(files);
    QVERIFY(!demoPath.isEmpty());
    const QStringList names = {QStringLiteral("RES_0402"), QStringLiteral("RES_0603"),
                               QStringLiteral("RES_0805"), QStringLiteral("CAP_0402")};
    TestSupport::MasterItems items(&master);
    const int pad = items.pad(QStringLiteral("RG_PAD"));
    for (const QString &name : names) {
        QVERIFY(
            projectQuery(demoPath,
                         QStringLiteral("UPDATE `14_fp_master` SET is_downloaded = 1, revision_number = 1, "
                                        "rev_no_cloud = 1 WHERE fp_name = ?"),
                         {name}));
        const int pds = items.padstack(name + QStringLiteral("_PS"), 1);
        QVERIFY(items.layer(pds, 1, 1, pad));
        QVERIFY(items.pin(items.footprint(name, 2), pds, QStringLiteral("1"), 0.0));
    }
    const QString revisionOf = QStringLiteral("SELECT rev_no_cloud FROM `14_fp_master` WHERE fp_name = ?");

    Startup::Program prog;
    WindowDriver driver(prog);
    STEP(startAs(prog, driver, QStringLiteral("engineer"), master));
    STEP(openProject(demoPath));
    drive->click(drive->item("syncBtn"));
    QTRY_VERIFY(eval(QStringLiteral("syncWindow.visible")).toBool());
    eval(QStringLiteral("syncWindow.delay = 50"));

    QList<int> rows;
    QStringList inRange;
    QString outside;
    STEP(highlightRange(QStringLiteral("syncWindow"), QStringLiteral("fpPage"), "syncFpView", names, &rows,
                        &inRange, &outside));
    for (int row : rows)
        QCOMPARE(syncFpValue(row, "Status").toString(), QStringLiteral("Out of Sync"));
    drive->click(inDialog(QStringLiteral("syncWindow"), "syncFpUpdateSelected"));
    QCOMPARE(eval(QStringLiteral("syncWindow.fpPage.readyList.map(e => e.name).sort().join()")).toString(),
             inRange.join(QLatin1Char(',')));
    for (int row = rows[0]; row <= rows[2]; ++row)
        QCOMPARE(syncFpValue(row, "Status").toString(), QStringLiteral("Ready For Sync"));
    QCOMPARE(syncFpValue(rows[3], "Status").toString(), QStringLiteral("Out of Sync"));

    drive->click(inDialog(QStringLiteral("syncWindow"), "syncFpOk"));
    QCOMPARE(messageOf(QStringLiteral("syncWindow.fpPage.msgBox")),
             QStringLiteral("<font color='green'>Synced Successfully...</font>"));
    eval(QStringLiteral("syncWindow.close()"));
    for (const QString &name : inRange)
        QCOMPARE(projectRow(demoPath, revisionOf, {name}), (QVariantList{2}));
    QCOMPARE(projectRow(demoPath, revisionOf, {outside}), (QVariantList{1}));
    STEP(noWindowWarnings(log));
}

// The master moves on while the engineer's window still shows the older revisions. A download
// from the Footprint Library pane of the revision it lists says that revision is no longer the
// active one and reads the pane again; a sync to the revision the Sync dialog lists names the
// reason of the failed row in its verdict, not only in the Logs pane.
void TestLibraryRoad::staleRevisionsAreToldAndReadAgain()
{
    TestSupport::LogCapture log;
    QVERIFY(master.reset());
    TestSupport::TempAppDir app;
    QTemporaryDir files;
    const QString demoPath = demoCopy(files);
    QVERIFY(!demoPath.isEmpty());
    TestSupport::MasterItems items(&master);
    const int pad = items.pad(QStringLiteral("ST_PAD"));
    const int pds = items.padstack(QStringLiteral("ST_PS"), 1);
    QVERIFY(items.layer(pds, 1, 1, pad));
    for (int revision : {1, 2, 3})
        QVERIFY(items.pin(items.footprint(QStringLiteral("ST_FP"), revision, 2, revision == 1 ? 1 : 0, 1),
                          pds, QStringLiteral("1"), 0.0));
    // RES_0402 of the demo project came down at revision 1; the master's active one is 2.
    QVERIFY(projectQuery(demoPath,
                         QStringLiteral("UPDATE `14_fp_master` SET is_downloaded = 1, revision_number = 1, "
                                        "rev_no_cloud = 1 WHERE fp_name = 'RES_0402'"),
                         {}));
    QVERIFY(items.pin(items.footprint(QStringLiteral("RES_0402"), 2), pds, QStringLiteral("1"), 0.0));

    Startup::Program prog;
    WindowDriver driver(prog);
    STEP(startAs(prog, driver, QStringLiteral("engineer"), master));
    STEP(openProject(demoPath));

    // The pane lists revision 1; then revision 2 is approved and made the active one.
    auto *pane = eval(QStringLiteral("fpLibLoader.item")).value<QQuickItem *>();
    if (!pane || !pane->isVisible())
        drive->chooseMenu({QStringLiteral("bar:View"), QStringLiteral("submenu:Navigation Pane"),
                           QStringLiteral("entry:Footprint Library View")});
    const QString row = QStringLiteral("fpLibLoader.item.table.findRow(['Footprint'], ['ST_FP'])");
    QTRY_VERIFY(eval(row).toInt() >= 0);
    QCOMPARE(
        eval(QStringLiteral("fpLibLoader.item.table.value(%1, 'Version')").arg(eval(row).toInt())).toInt(),
        1);

    // A click beside the row's menu only closes the menu: the row under the pointer is not chosen,
    // and the next right press on a row opens the menu again (the download below).
    pane = eval(QStringLiteral("fpLibLoader.item")).value<QQuickItem *>();
    QVERIFY(pane);
    auto *libView = pane->findChild<QQuickItem *>(QStringLiteral("libFootprintView"));
    STEP(clickRow(libView, eval(row).toInt(), Qt::RightButton));
    QObject *libMenu = pane->findChild<QObject *>(QStringLiteral("libFootprintMenu"));
    QVERIFY(libMenu);
    QTRY_VERIFY(libMenu->property("opened").toBool());
    QCOMPARE(eval(QStringLiteral("fpLibLoader.item.selectedName")).toString(), QStringLiteral("ST_FP"));
    const int otherRow =
        eval(QStringLiteral("fpLibLoader.item.table.findRow(['Footprint'], ['RES_0402'])")).toInt();
    QQuickItem *other = nullptr;
    QVERIFY(QMetaObject::invokeMethod(libView, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, other),
                                      Q_ARG(int, otherRow)) &&
            other);
    // The menu opens at the middle of the row pressed: the left of the other row lies beside it.
    drive->clickAt(libView, QPointF(libView->width() * 0.1,
                                    other->mapToItem(libView, QPointF(0, other->height() / 2)).y()));
    QTRY_VERIFY(!libMenu->property("visible").toBool());
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    QCOMPARE(eval(QStringLiteral("fpLibLoader.item.selectedName")).toString(), QStringLiteral("ST_FP"));

    QVERIFY(items.setFootprintState(QStringLiteral("ST_FP"), 1, 2, 0));
    QVERIFY(items.setFootprintState(QStringLiteral("ST_FP"), 2, 2, 1));
    QString message;
    STEP(download(QStringLiteral("ST_FP"), &message));
    QCOMPARE(message,
             QStringLiteral("ST_FP<font color='red'> - Download Failed.<br>Revision 1 of ST_FP is no "
                            "longer the active one: the master's active revision is 2.</font>"));
    QVERIFY(
        drive->logText().contains(QStringLiteral("ST_FP - Download Failed. Revision 1 of ST_FP is no longer "
                                                 "the active one: the master's active revision is 2.")));
    // The pane shows the active revision now, and its download goes.
    QTRY_COMPARE(
        eval(QStringLiteral("fpLibLoader.item.table.value(%1, 'Version')").arg(eval(row).toInt())).toInt(),
        2);
    STEP(download(QStringLiteral("ST_FP"), &message));
    QCOMPARE(message, QStringLiteral("ST_FP Downloaded."));

    // The Sync dialog lists RES_0402 at revision 2; then revision 3 takes its place.
    drive->click(drive->item("syncBtn"));
    QTRY_VERIFY(eval(QStringLiteral("syncWindow.visible")).toBool());
    eval(QStringLiteral("syncWindow.delay = 50"));
    int syncRow = -1;
    QTRY_VERIFY((syncRow = syncFpRow(QStringLiteral("RES_0402"))) >= 0);
    QCOMPARE(syncFpValue(syncRow, "MasterDBVersion").toInt(), 2);
    QVERIFY(items.setFootprintState(QStringLiteral("RES_0402"), 2, 2, 0));
    QVERIFY(items.pin(items.footprint(QStringLiteral("RES_0402"), 3), pds, QStringLiteral("1"), 0.0));
    STEP(clickRow(inDialog(QStringLiteral("syncWindow"), "syncFpView"), syncRow));
    drive->click(inDialog(QStringLiteral("syncWindow"), "syncFpUpdateSelected"));
    drive->click(inDialog(QStringLiteral("syncWindow"), "syncFpOk"));
    const QString reason = QStringLiteral(
        "Revision 2 of RES_0402 is no longer the active one: the master's active revision is 3.");
    QCOMPARE(messageOf(QStringLiteral("syncWindow.fpPage.msgBox")),
             QStringLiteral("<font color='red'>Synced Failed.<br>Failed: RES_0402<br>RES_0402: %1</font>")
                 .arg(reason));
    QVERIFY(drive->logText().contains(QStringLiteral("RES_0402 - Synced Failed. ") + reason));
    const QString revisionOf = QStringLiteral("SELECT rev_no_cloud FROM `14_fp_master` WHERE fp_name = ?");
    QCOMPARE(projectRow(demoPath, revisionOf, {QStringLiteral("RES_0402")}), (QVariantList{1}));

    // The list read again shows revision 3, and the mark of revision 2 went with its row: the
    // next Ok sends revision 3 alone.
    QTRY_VERIFY((syncRow = syncFpRow(QStringLiteral("RES_0402"))) >= 0);
    QCOMPARE(syncFpValue(syncRow, "MasterDBVersion").toInt(), 3);
    QCOMPARE(syncFpValue(syncRow, "Status").toString(), QStringLiteral("Out of Sync"));
    QCOMPARE(eval(QStringLiteral("syncWindow.fpPage.readyList.length")).toInt(), 0);
    STEP(clickRow(inDialog(QStringLiteral("syncWindow"), "syncFpView"), syncRow));
    drive->click(inDialog(QStringLiteral("syncWindow"), "syncFpUpdateSelected"));
    drive->click(inDialog(QStringLiteral("syncWindow"), "syncFpOk"));
    QCOMPARE(messageOf(QStringLiteral("syncWindow.fpPage.msgBox")),
             QStringLiteral("<font color='green'>Synced Successfully...</font>"));
    eval(QStringLiteral("syncWindow.close()"));
    QCOMPARE(projectRow(demoPath, revisionOf, {QStringLiteral("RES_0402")}), (QVariantList{3}));
    STEP(noWindowWarnings(log));
}

// The Review dialog left open while an engineer uploads: choosing Library Review again shows the
// new upload; closed and opened again, it shows what the master holds then.
void TestLibraryRoad::reviewListIsReadAgainAtEachOpen()
{
    TestSupport::LogCapture log;
    QVERIFY(master.reset());
    TestSupport::MasterItems items(&master);
    const int pad = items.pad(QStringLiteral("RR_PAD"));
    const int pds = items.padstack(QStringLiteral("RR_PS"), 1);
    QVERIFY(items.layer(pds, 1, 1, pad));
    QVERIFY(items.pin(items.footprint(QStringLiteral("RR_1"), 1, 1, 0, 1), pds, QStringLiteral("1"), 0.0));

    TestSupport::TempAppDir app; // the login's working project goes here
    Startup::Program prog;
    WindowDriver driver(prog);
    STEP(startAs(prog, driver, QStringLiteral("librarian"), master));
    const QString rows = QStringLiteral("reviewWindow.fpPage.model.rowCount()");
    drive->chooseMenu({QStringLiteral("bar:File"), QStringLiteral("entry:Library Review")});
    QTRY_VERIFY(eval(QStringLiteral("reviewWindow.visible")).toBool());
    QTRY_COMPARE(eval(rows).toInt(), 1);

    // An engineer's upload arrives while the dialog stays open.
    QVERIFY(items.pin(items.footprint(QStringLiteral("RR_2"), 1, 1, 0, 1), pds, QStringLiteral("1"), 0.0));
    drive->chooseMenu({QStringLiteral("bar:File"), QStringLiteral("entry:Library Review")});
    QTRY_COMPARE(eval(rows).toInt(), 2);
    QVERIFY(eval(QStringLiteral("reviewWindow.fpPage.table.findRow(['Footprint'], ['RR_2'])")).toInt() >= 0);

    // Closed, another arrives, opened again.
    eval(QStringLiteral("reviewWindow.close()"));
    QTRY_VERIFY(!eval(QStringLiteral("reviewWindow.visible")).toBool());
    QVERIFY(items.pin(items.footprint(QStringLiteral("RR_3"), 1, 1, 0, 1), pds, QStringLiteral("1"), 0.0));
    drive->chooseMenu({QStringLiteral("bar:File"), QStringLiteral("entry:Library Review")});
    QTRY_VERIFY(eval(QStringLiteral("reviewWindow.visible")).toBool());
    QTRY_COMPARE(eval(rows).toInt(), 3);
    eval(QStringLiteral("reviewWindow.close()"));
    STEP(noWindowWarnings(log));
}

// Forty uploads wait for review. The librarian scrolls the Review list down by keys; another
// upload arrives and the list is read again (Library Review): the same rows are in view, not the
// list's end. With "RL_1" in the Search field, another arrives and the list is read again: it
// shows what the field says, the new upload among the rows.
void TestLibraryRoad::reviewListKeepsItsSearchAndPlace()
{
    TestSupport::LogCapture log;
    QVERIFY(master.reset());
    TestSupport::MasterItems items(&master);
    for (int i = 0; i < 40; ++i)
        QVERIFY(items.footprint(QStringLiteral("RL_%1").arg(i, 2, 10, QLatin1Char('0')), 1, 1, 0, 1) > 0);

    TestSupport::TempAppDir app; // the login's working project goes here
    Startup::Program prog;
    WindowDriver driver(prog);
    STEP(startAs(prog, driver, QStringLiteral("librarian"), master));
    drive->chooseMenu({QStringLiteral("bar:File"), QStringLiteral("entry:Library Review")});
    QTRY_VERIFY(eval(QStringLiteral("reviewWindow.visible")).toBool());
    const QString shownRows = QStringLiteral("reviewWindow.fpPage.model.rowCount()");
    QTRY_COMPARE(eval(shownRows).toInt(), 40);
    QQuickItem *view = inDialog(QStringLiteral("reviewWindow"), "reviewFpView");
    const QString table = QStringLiteral("reviewWindow.fpPage.table");
    // The first row in view, and whether the last row is in view.
    const auto topRow = [&] {
        return eval(table + QStringLiteral(".view.indexAt(1, %1.view.contentY + 1)").arg(table)).toInt();
    };
    const auto atEnd = [&] { return eval(table + QStringLiteral(".view.atYEnd")).toBool(); };

    QTRY_COMPARE(topRow(), 0);
    STEP(clickRow(view, 0));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(view->window(), Qt::Key_PageDown);
    int top = -1;
    QTRY_VERIFY((top = topRow()) > 0);
    QVERIFY(!atEnd());
    QVERIFY(items.footprint(QStringLiteral("RL_40"), 1, 1, 0, 1) > 0);
    drive->chooseMenu({QStringLiteral("bar:File"), QStringLiteral("entry:Library Review")});
    QTRY_COMPARE(eval(shownRows).toInt(), 41);
    QTest::qWait(100);
    QCOMPARE(topRow(), top);
    QVERIFY(!atEnd());

    QQuickItem *search = inDialog(QStringLiteral("reviewWindow"), "reviewFpSearch");
    drive->type(search, QStringLiteral("RL_1"));
    QTRY_COMPARE(eval(shownRows).toInt(), 10);
    QVERIFY(items.footprint(QStringLiteral("RL_1A"), 1, 1, 0, 1) > 0);
    drive->chooseMenu({QStringLiteral("bar:File"), QStringLiteral("entry:Library Review")});
    QTRY_VERIFY(eval(table + QStringLiteral(".findRow(['Footprint'], ['RL_1A'])")).toInt() >= 0);
    QCOMPARE(search->property("text").toString(), QStringLiteral("RL_1"));
    QCOMPARE(eval(shownRows).toInt(), 11);
    QCOMPARE(eval(QStringLiteral("(function () { var n = 0; for (var r = 0; r < %1.model.rowCount(); ++r) "
                                 "if (%1.value(r, 'Footprint').indexOf('RL_1') === 0) ++n; return n; })()")
                      .arg(table))
                 .toInt(),
             11);
    eval(QStringLiteral("reviewWindow.close()"));
    STEP(noWindowWarnings(log));
}

// The engineer's footprint of the demo project, approved at revision 1, is uploaded again as
// revision 2 while another revision (3) becomes active; the librarian's approval carries
// revision 2 onto the current line as revision 4. The engineer's Sync dialog lists the footprint
// out of sync with revision 4 and brings it up; the Upload Status says revision 2 was approved,
// and that revision 4 stands for it.
void TestLibraryRoad::uploaderFollowsTheirOwnLine()
{
    TestSupport::LogCapture log;
    QVERIFY(master.reset());
    TestSupport::TempAppDir app;
    QTemporaryDir files;
    const QString demoPath = demoCopy(files);
    QVERIFY(!demoPath.isEmpty());
    const QString footprint = WindowDriver::projectFootprints(demoPath).value(0);
    QVERIFY(!footprint.isEmpty());

    Startup::Program prog;
    WindowDriver driver(prog);
    STEP(startAs(prog, driver, QStringLiteral("engineer"), master));
    STEP(openProject(demoPath));
    QCOMPARE(upload(true, {footprint}), QStringLiteral("<font color='green'>Uploaded Successfully</font>"));
    STEP(logout());
    STEP(login(QStringLiteral("librarian"), QStringLiteral("Lib@2023")));
    QCOMPARE(review(true, footprint, 1, true),
             QStringLiteral("<font color='green'>Updated Successfully.</font>"));
    eval(QStringLiteral("reviewWindow.close()"));
    STEP(logout());

    // The engineer edits the footprint and uploads revision 2.
    STEP(login(QStringLiteral("engineer"), QStringLiteral("Eng@2023")));
    QVERIFY(projectQuery(
        demoPath,
        QStringLiteral("UPDATE `14_fp_master` SET revision_number = revision_number + 1 WHERE fp_name = ?"),
        {footprint}));
    STEP(openProject(demoPath));
    QCOMPARE(upload(true, {footprint}), QStringLiteral("<font color='green'>Uploaded Successfully</font>"));
    STEP(logout());

    // Meanwhile another upload became revision 3, which another reviewer approved: it replaced
    // the engineer's revision 1.
    TestSupport::MasterItems items(&master);
    QVERIFY(items.footprint(footprint, 3, 1, 0) > 0);
    QCOMPARE(otherReviewer(footprint, 1, 3), -5);
    QCOMPARE(masterRevisions(true, footprint), (QList<QVariantList>{{1, 3, 0}, {2, 1, 0}, {3, 2, 1}}));
    STEP(login(QStringLiteral("librarian"), QStringLiteral("Lib@2023")));
    QCOMPARE(review(true, footprint, 2, true),
             QStringLiteral("<font color='green'>Updated Successfully.</font>"));
    eval(QStringLiteral("reviewWindow.close()"));
    QCOMPARE(masterRevisions(true, footprint),
             (QList<QVariantList>{{1, 3, 0}, {2, 3, 0}, {3, 3, 0}, {4, 2, 1}}));
    STEP(logout());

    STEP(login(QStringLiteral("engineer"), QStringLiteral("Eng@2023")));
    STEP(openProject(demoPath));
    QString synced;
    STEP(syncOutOfSync(footprint, 4, &synced));
    QCOMPARE(synced, QStringLiteral("<font color='green'>Synced Successfully...</font>"));
    QCOMPARE(
        projectRow(
            demoPath,
            QStringLiteral(
                "SELECT revision_number, rev_no_cloud, is_downloaded FROM `14_fp_master` WHERE fp_name = ?"),
            {footprint}),
        (QVariantList{4, 4, 1}));
    int syncRow = -1;
    QTRY_VERIFY((syncRow = syncFpRow(footprint)) >= 0);
    QCOMPARE(syncFpValue(syncRow, "Status").toString(), QStringLiteral("In-Sync"));
    eval(QStringLiteral("syncWindow.close()"));

    drive->chooseMenu({QStringLiteral("bar:File"), QStringLiteral("entry:Library Upload Status")});
    QTRY_VERIFY(eval(QStringLiteral("uplodStatusWindow.visible")).toBool());
    int row = -1;
    const auto findRow = [&](int revision) {
        return eval(QStringLiteral("uplodStatusWindow.fpPage.table.findRow(['Footprint', 'PendingApproval'], "
                                   "['%1', %2])")
                        .arg(footprint)
                        .arg(revision))
            .toInt();
    };
    const auto cell = [&](const char *role) {
        return eval(QStringLiteral("uplodStatusWindow.fpPage.table.value(%1, '%2')")
                        .arg(row)
                        .arg(QLatin1String(role)))
            .toString();
    };
    // Revision 1 was approved, and replaced since.
    QTRY_VERIFY((row = findRow(1)) >= 0);
    QCOMPARE(cell("Status"), QStringLiteral("Approved"));
    QCOMPARE(cell("Comments"), QStringLiteral("Approved; replaced since by revision 3."));
    // Revision 2 was approved as revision 4, which stands.
    QVERIFY((row = findRow(2)) >= 0);
    QCOMPARE(cell("Status"), QStringLiteral("Approved"));
    QCOMPARE(cell("ActiveVersion"), QStringLiteral("4"));
    QCOMPARE(cell("Comments"),
             QStringLiteral("Approved as revision 4, carried onto the current line; it stands now."));
    drive->click(inDialog(QStringLiteral("uplodStatusWindow"), "statusFpOk"));
    QTRY_VERIFY(!eval(QStringLiteral("uplodStatusWindow.visible")).toBool());
    STEP(noWindowWarnings(log));
}

// The librarian's Review list shows LD_FP revision 2 waiting; another reviewer, in a program of
// their own, approves it meanwhile. The librarian's rejection, pressed after that, changes
// nothing: the verdict and the Logs pane say why, and the list is read again without the
// revision, which takes the decision with it: nothing is held, Ok is off. Then the librarian
// approves LD_2 and LD_3; the other reviewer rejects LD_3 before the librarian reads the list
// again (Library Review), which drops that decision too; Ok sends LD_2 alone, and the verdict
// and the Logs pane tell of no other.
void TestLibraryRoad::lateDecisionIsRefusedInTheReviewDialog()
{
    TestSupport::LogCapture log;
    QVERIFY(master.reset());
    TestSupport::MasterItems items(&master);
    int pds = 0;
    STEP(seedLateDecisionFootprint(items, 2, &pds));
    for (const QString &name : {QStringLiteral("LD_2"), QStringLiteral("LD_3")})
        QVERIFY(items.pin(items.footprint(name, 1, 1, 0, 1), pds, QStringLiteral("1"), 0.0));

    TestSupport::TempAppDir app; // the login's working project goes here
    Startup::Program prog;
    WindowDriver driver(prog);
    STEP(startAs(prog, driver, QStringLiteral("librarian"), master));
    drive->chooseMenu({QStringLiteral("bar:File"), QStringLiteral("entry:Library Review")});
    QTRY_VERIFY(eval(QStringLiteral("reviewWindow.visible")).toBool());
    eval(QStringLiteral("reviewWindow.delay = 50"));
    QTRY_VERIFY(reviewFpRow(QStringLiteral("LD_FP"), 2) >= 0);
    const QString held = QStringLiteral("reviewWindow.fpPage.approveList.map(e => e.name).concat("
                                        "reviewWindow.fpPage.rejectList.map(e => e.name)).sort().join()");

    const TestSupport::OtherReviewerOutcome approved =
        TestSupport::decideAsOtherReviewer(master, QStringLiteral("fp:LD_FP:1:2"));
    QVERIFY2(approved.done(), qPrintable(approved.error + approved.reason));

    STEP(lateRejectionIsRefused(
        QStringLiteral("LD_FP revision 2 was approved by another reviewer meanwhile.")));
    QCOMPARE(items.footprintStates(QStringLiteral("LD_FP")), QStringLiteral("3/0,2/1"));
    QCOMPARE(items.padstackStates(QStringLiteral("LD_PS")), QStringLiteral("2/1"));
    QTRY_COMPARE(reviewFpRow(QStringLiteral("LD_FP"), 2), -1);
    // The refused decision went with its row.
    QCOMPARE(eval(held).toString(), QString());
    QVERIFY(!inDialog(QStringLiteral("reviewWindow"), "reviewFpOk")->isEnabled());

    // The next batch.
    for (const QString &name : {QStringLiteral("LD_2"), QStringLiteral("LD_3")}) {
        STEP(clickRow(inDialog(QStringLiteral("reviewWindow"), "reviewFpView"), reviewFpRow(name, 1)));
        drive->click(inDialog(QStringLiteral("reviewWindow"), "reviewFpApprove"));
    }
    QCOMPARE(eval(held).toString(), QStringLiteral("LD_2,LD_3"));
    const TestSupport::OtherReviewerOutcome rejected =
        TestSupport::decideAsOtherReviewer(master, QStringLiteral("fp:LD_3:0:1:reject"));
    QVERIFY2(rejected.done(), qPrintable(rejected.error + rejected.reason));
    drive->chooseMenu({QStringLiteral("bar:File"), QStringLiteral("entry:Library Review")});
    QTRY_COMPARE(reviewFpRow(QStringLiteral("LD_3"), 1), -1);
    QVERIFY(reviewFpRow(QStringLiteral("LD_2"), 1) >= 0);
    QCOMPARE(eval(held).toString(), QStringLiteral("LD_2"));
    QCOMPARE(reviewFpStatus(QStringLiteral("LD_2"), 1), QStringLiteral("Approved"));
    drive->click(inDialog(QStringLiteral("reviewWindow"), "reviewFpOk"));
    QCOMPARE(messageOf(QStringLiteral("reviewWindow.fpPage.msgBox")),
             QStringLiteral("<font color='green'>Updated Successfully.</font>"));
    const QString logText = drive->logText();
    QVERIFY(logText.contains(QStringLiteral("LD_2 - Version: 1 - Approved Successfully.")));
    QCOMPARE(logText.count(QStringLiteral("LD_FP - Version:")), 1);
    QVERIFY(!logText.contains(QStringLiteral("LD_3 - Version:")));
    QCOMPARE(items.footprintStates(QStringLiteral("LD_2")), QStringLiteral("2/1"));
    QCOMPARE(items.footprintStates(QStringLiteral("LD_3")), QStringLiteral("3/0"));
    QCOMPARE(items.footprintStates(QStringLiteral("LD_FP")), QStringLiteral("3/0,2/1"));
    eval(QStringLiteral("reviewWindow.close()"));
    STEP(noWindowWarnings(log));
}

// The librarian's Review list shows LD_FP revisions 2 and 3 waiting on revision 1. Another
// reviewer approves 3, then 2, which is carried onto the current line as revision 4. The
// librarian's rejection of 2, pressed after that, changes nothing: the verdict and the Logs pane
// say what became of it, and the list is read again without either.
void TestLibraryRoad::lateDecisionOnACarriedRevisionInTheReviewDialog()
{
    TestSupport::LogCapture log;
    QVERIFY(master.reset());
    TestSupport::MasterItems items(&master);
    TestSupport::TempAppDir app; // the login's working project goes here
    Startup::Program prog;
    WindowDriver driver(prog);
    STEP(reviewLateDecisionFootprint(prog, driver, items));
    const QString shown = lateDecisionRow();

    QCOMPARE(otherReviewer(QStringLiteral("LD_FP"), 1, 3), -5);
    QCOMPARE(otherReviewer(QStringLiteral("LD_FP"), 1, 2), -5);
    QCOMPARE(items.footprintStates(QStringLiteral("LD_FP")), QStringLiteral("3/0,3/0,3/0,2/1"));

    STEP(lateRejectionIsRefused(
        QStringLiteral("LD_FP revision 2 was approved by another reviewer meanwhile, as revision 4.")));
    QCOMPARE(items.footprintStates(QStringLiteral("LD_FP")), QStringLiteral("3/0,3/0,3/0,2/1"));
    QCOMPARE(items.footprintFates(QStringLiteral("LD_FP")),
             (QStringList{"1|replaced|3", "2|carried|4", "3|replaced|4"}));
    QTRY_COMPARE(eval(shown.arg(2)).toInt(), -1);
    QCOMPARE(eval(shown.arg(3)).toInt(), -1);
    eval(QStringLiteral("reviewWindow.close()"));
    STEP(noWindowWarnings(log));
}

// The librarian's Review list shows LD_FP revisions 2 and 3 waiting. A second reviewer, in a
// program of their own, rejects 2: the librarian's rejection of it, pressed after that, is
// refused as the second reviewer's, not told as her own success. Then a program of the previous
// version, which keeps no record of what became of a revision, takes 3 out of review: the
// librarian's approval of it is refused with just that. The verdicts and the Logs pane say so, and
// the master stays as the others left it.
void TestLibraryRoad::lateDecisionsTellWhatTheMasterRecords()
{
    TestSupport::LogCapture log;
    QVERIFY(master.reset());
    QVERIFY(master.exec(QStringLiteral(
        "INSERT INTO user_dtls (usr_id, login_key, password) VALUES (4, 'reviewer2', 'Rev2@2023')")));
    QVERIFY(master.exec(QStringLiteral("INSERT INTO usr_grp_mapping (usr_id, usr_grp_id) VALUES (4, 1)")));
    TestSupport::MasterItems items(&master);
    TestSupport::TempAppDir app; // the login's working project goes here
    Startup::Program prog;
    WindowDriver driver(prog);
    STEP(reviewLateDecisionFootprint(prog, driver, items));
    const QString shown = lateDecisionRow();

    const TestSupport::OtherReviewerOutcome rejected =
        TestSupport::decideAsOtherReviewer(master, QStringLiteral("fp:LD_FP:1:2:reject"),
                                           QStringLiteral("reviewer2"), QStringLiteral("Rev2@2023"));
    QVERIFY2(rejected.done(), qPrintable(rejected.error + rejected.reason));
    STEP(
        lateRejectionIsRefused(QStringLiteral("LD_FP revision 2 was rejected by another reviewer already.")));
    QTRY_COMPARE(eval(shown.arg(2)).toInt(), -1);
    QVERIFY(!drive->logText().contains(QStringLiteral("LD_FP - Version: 2 - Rejected Successfully.")));

    TestSupport::PreviousProgram previous(&master);
    previous.rejectFootprint(previous.footprintId(QStringLiteral("LD_FP"), 3));
    const QStringList library = items.libraryState();
    const QString noRecord =
        QStringLiteral("LD_FP revision 3 has left review meanwhile; the master holds no record of how.");
    const QString verdict = review(true, QStringLiteral("LD_FP"), 3, true);
    QVERIFY2(verdict.startsWith(QStringLiteral("<font color='red'>Updated Failed.")) &&
                 verdict.contains(noRecord),
             qPrintable(verdict));
    QVERIFY(drive->logText().contains(QStringLiteral("LD_FP - Version: 3 - Approved Failed. ") + noRecord));
    QCOMPARE(items.libraryState(), library);
    QCOMPARE(items.footprintStates(QStringLiteral("LD_FP")), QStringLiteral("2/1,3/0,3/0"));
    eval(QStringLiteral("reviewWindow.close()"));
    STEP(noWindowWarnings(log));
}

// Another program's session holds the master's writer lock while the librarian sends three
// approvals: the first waits the bound of one master write, then the batch ends with its reason and
// leaves the two after it untried, all three still pending, the window back within seconds. With
// the lock let go, Ok approves the three.
void TestLibraryRoad::busyMasterEndsTheReviewBatch()
{
    TestSupport::LogCapture log;
    QVERIFY(master.reset());
    TestSupport::MasterItems items(&master);
    const int pad = items.pad(QStringLiteral("BZ_PAD"));
    const QStringList names = {QStringLiteral("BZ_1"), QStringLiteral("BZ_2"), QStringLiteral("BZ_3")};
    for (const QString &name : names) {
        const int pds = items.padstack(name + QStringLiteral("_PS"), 1, 1, 0);
        QVERIFY(items.layer(pds, 1, 1, pad));
        QVERIFY(items.pin(items.footprint(name, 1, 1, 0, 1), pds, QStringLiteral("1"), 0.0));
    }

    TestSupport::TempAppDir app; // the login's working project goes here
    Startup::Program prog;
    WindowDriver driver(prog);
    STEP(startAs(prog, driver, QStringLiteral("librarian"), master));
    STEP(markApprovals(true, names));

    TestSupport::WriterLockHolder holder(master);
    QVERIFY2(holder.take(), qPrintable(holder.error()));
    QElapsedTimer clock;
    clock.start();
    drive->click(inDialog(QStringLiteral("reviewWindow"), "reviewFpOk"));
    const QString verdict = messageOf(QStringLiteral("reviewWindow.fpPage.msgBox"));
    const qint64 took = clock.elapsed();
    holder.release();
    const QString busy = QStringLiteral("The master database at %1:%2 is busy with another user's change: "
                                        "waited 8 s. Try again later.")
                             .arg(master.host())
                             .arg(master.port());
    QCOMPARE(verdict,
             QStringLiteral("<font color='red'>Updated Failed.<br>Failed: BZ_1 (1)<br>Not done: BZ_2 (1), "
                            "BZ_3 (1)<br>%1</font>")
                 .arg(busy));
    QVERIFY2(took < 12000, qPrintable(QString::number(took)));
    QVERIFY2(drive->logText().contains(QStringLiteral("BZ_1 - Version: 1 - Approved Failed. ") + busy),
             qPrintable(drive->logText()));
    QVERIFY(drive->logText().contains(
        QStringLiteral("Library Review stopped at BZ_1: the master database is busy. 2 more not tried.")));
    QVERIFY(!drive->logText().contains(QStringLiteral("BZ_2 - Version")));
    for (const QString &name : names)
        QCOMPARE(masterRevisions(true, name), (QList<QVariantList>{{1, 1, 0}}));

    // The lock is gone: the three decisions, still held, go through.
    drive->click(inDialog(QStringLiteral("reviewWindow"), "reviewFpOk"));
    QCOMPARE(messageOf(QStringLiteral("reviewWindow.fpPage.msgBox")),
             QStringLiteral("<font color='green'>Updated Successfully.</font>"));
    eval(QStringLiteral("reviewWindow.close()"));
    for (const QString &name : names)
        QCOMPARE(masterRevisions(true, name), (QList<QVariantList>{{1, 2, 1}}));
    STEP(noWindowWarnings(log));
}

// The same for an upload batch of three footprints of the demo project: the first waits the bound,
// the other two are not tried, the master gains no row and the project keeps its revisions. The
// Logs pane tells the reason, not a bare error besides. The dialog stays open with the three
// chosen, and with the lock let go its Upload sends them.
void TestLibraryRoad::busyMasterEndsTheUploadBatch()
{
    TestSupport::LogCapture log;
    QVERIFY(master.reset());
    TestSupport::TempAppDir app;
    QTemporaryDir files;
    const QString demoPath = demoCopy(files);
    QVERIFY(!demoPath.isEmpty());
    const QStringList footprints = WindowDriver::projectFootprints(demoPath).mid(0, 3);
    QCOMPARE(footprints.size(), 3);
    const QString cloudRevisions = QStringLiteral("SELECT group_concat(rev_no_cloud) FROM `14_fp_master`");
    const QVariantList before = projectRow(demoPath, cloudRevisions, {});

    Startup::Program prog;
    WindowDriver driver(prog);
    STEP(startAs(prog, driver, QStringLiteral("engineer"), master));
    STEP(openProject(demoPath));

    TestSupport::WriterLockHolder holder(master);
    QVERIFY2(holder.take(), qPrintable(holder.error()));
    QElapsedTimer clock;
    clock.start();
    const QString verdict = upload(true, footprints);
    const qint64 took = clock.elapsed();
    holder.release();
    QCOMPARE(verdict,
             QStringLiteral("<font color='red'>Upload Failed.<br>Failed: %1<br>Not done: %2, %3<br>The "
                            "master database at %4:%5 is busy with another user's change: waited 8 s. "
                            "Try again later.</font>")
                 .arg(footprints[0], footprints[1], footprints[2], master.host())
                 .arg(master.port()));
    QVERIFY2(took < 15000, qPrintable(QString::number(took)));
    QVERIFY(
        drive->logText().contains(QStringLiteral("Upload stopped at %1: the master database is busy. 2 more "
                                                 "not tried.")
                                      .arg(footprints[0])));
    QVERIFY(!drive->logText().contains(footprints[1] + QStringLiteral(" - Uploading to Master.")));
    QVERIFY(!drive->logText().contains(QStringLiteral("Error: Query side error.")));
    QCOMPARE(master.scalar(QStringLiteral("SELECT COUNT(*) FROM `14_fp_master`")).toInt(), 0);
    QCOMPARE(master.scalar(QStringLiteral("SELECT COUNT(*) FROM `05_padstack_master`")).toInt(), 0);
    QCOMPARE(projectRow(demoPath, cloudRevisions, {}), before);

    // The dialog stays with the three chosen; with the lock let go, Upload sends them.
    QVERIFY(eval(QStringLiteral("uploadwindow.visible")).toBool());
    QStringList chosen = footprints;
    chosen.sort();
    QCOMPARE(eval(QStringLiteral("uploadwindow.page1.selectedItemDetail.map(e => e.name).sort().join()"))
                 .toString(),
             chosen.join(QLatin1Char(',')));
    QQuickItem *again = inDialog(QStringLiteral("uploadwindow"), "uploadButton");
    QVERIFY(again && again->isEnabled());
    drive->click(again);
    QCOMPARE(messageOf(QStringLiteral("uploadwindow.msgBox")),
             QStringLiteral("<font color='green'>Uploaded Successfully</font>"));
    QVERIFY(!eval(QStringLiteral("uploadwindow.visible")).toBool());
    for (const QString &name : footprints)
        QCOMPARE(masterRevisions(true, name), (QList<QVariantList>{{1, 1, 0}}));
    STEP(noWindowWarnings(log));
}

// The librarian marks SOIC_8 revision 2 for approval and SOT23_5 revision 2 for rejection, then
// searches the Review list for "0603": beside Ok a line says that two marked decisions are hidden.
// CAP_0603 marked and Ok sends it alone; the verdict names the two kept, and the master holds them
// pending still. With the search emptied their rows show the marks again, and Ok sends them.
void TestLibraryRoad::reviewSendsOnlyTheDecisionsItShows()
{
    TestSupport::LogCapture log;
    QVERIFY(master.reset());
    TestSupport::MasterItems items(&master);
    const int pds = items.padstack(QStringLiteral("HS_PS"), 1);
    QVERIFY(items.layer(pds, 1, 1, items.pad(QStringLiteral("HS_PAD"))));
    for (const QString &name : {QStringLiteral("SOIC_8"), QStringLiteral("SOT23_5")}) {
        QVERIFY(items.pin(items.footprint(name, 1), pds, QStringLiteral("1"), 0.0));
        QVERIFY(items.pin(items.footprint(name, 2, 1, 0), pds, QStringLiteral("1"), 1.0));
    }
    QVERIFY(items.pin(items.footprint(QStringLiteral("CAP_0603"), 1, 1, 0), pds, QStringLiteral("1"), 0.0));

    TestSupport::TempAppDir app; // the login's working project goes here
    Startup::Program prog;
    WindowDriver driver(prog);
    STEP(startAs(prog, driver, QStringLiteral("librarian"), master));
    drive->chooseMenu({QStringLiteral("bar:File"), QStringLiteral("entry:Library Review")});
    QTRY_VERIFY(eval(QStringLiteral("reviewWindow.visible")).toBool());
    eval(QStringLiteral("reviewWindow.delay = 50"));
    STEP(decideInReview(QStringLiteral("SOIC_8"), 2, true));
    STEP(decideInReview(QStringLiteral("SOT23_5"), 2, false));
    QQuickItem *note = inDialog(QStringLiteral("reviewWindow"), "reviewFpHiddenMarks");
    QVERIFY(note);
    QVERIFY(!note->isVisible());

    QQuickItem *search = inDialog(QStringLiteral("reviewWindow"), "reviewFpSearch");
    drive->type(search, QStringLiteral("0603"));
    QTRY_COMPARE(eval(QStringLiteral("reviewWindow.fpPage.model.rowCount()")).toInt(), 1);
    QTRY_VERIFY(note->isVisible());
    QCOMPARE(note->property("text").toString(),
             QStringLiteral("2 marked decisions are hidden by the search: Ok sends only those shown."));
    STEP(decideInReview(QStringLiteral("CAP_0603"), 1, true));
    drive->click(inDialog(QStringLiteral("reviewWindow"), "reviewFpOk"));
    QCOMPARE(
        messageOf(QStringLiteral("reviewWindow.fpPage.msgBox")),
        QStringLiteral("<font color='green'>Updated Successfully.<br>Kept for later, hidden by the search: "
                       "SOIC_8 (2), SOT23_5 (2)</font>"));
    QCOMPARE(items.footprintStates(QStringLiteral("CAP_0603")), QStringLiteral("2/1"));
    QCOMPARE(items.footprintStates(QStringLiteral("SOIC_8")), QStringLiteral("2/1,1/0"));
    QCOMPARE(items.footprintStates(QStringLiteral("SOT23_5")), QStringLiteral("2/1,1/0"));
    QVERIFY(!drive->logText().contains(QStringLiteral("SOIC_8 - Version")));
    QVERIFY(!drive->logText().contains(QStringLiteral("SOT23_5 - Version")));
    // Nothing shown is marked: Ok has nothing to send.
    QVERIFY(!inDialog(QStringLiteral("reviewWindow"), "reviewFpOk")->isEnabled());

    // The search emptied: the two rows show their marks, and Ok sends them.
    emptyField(search);
    QTRY_VERIFY(reviewFpRow(QStringLiteral("SOT23_5"), 2) >= 0);
    QCOMPARE(reviewFpStatus(QStringLiteral("SOIC_8"), 2), QStringLiteral("Approved"));
    QCOMPARE(reviewFpStatus(QStringLiteral("SOT23_5"), 2), QStringLiteral("Rejected"));
    QVERIFY(!note->isVisible());
    drive->click(inDialog(QStringLiteral("reviewWindow"), "reviewFpOk"));
    QCOMPARE(messageOf(QStringLiteral("reviewWindow.fpPage.msgBox")),
             QStringLiteral("<font color='green'>Updated Successfully.</font>"));
    eval(QStringLiteral("reviewWindow.close()"));
    QCOMPARE(items.footprintStates(QStringLiteral("SOIC_8")), QStringLiteral("3/0,2/1"));
    QCOMPARE(items.footprintStates(QStringLiteral("SOT23_5")), QStringLiteral("2/1,3/0"));
    STEP(noWindowWarnings(log));
}

// Another reviewer, in a program of their own, rejected padstack FQ_PS revision 1; FQ_0402 revision
// 1 stands on it (an upload that left before the rejection). The librarian approves SOT23_3
// revision 4 and FQ_0402 together: the verdict, orange, names SOT23_3 as approved as plainly as
// FQ_0402 as refused, with the reason. FQ_0402 stays in the list with its reason and without its
// mark, so Ok has nothing to send again; the librarian rejects it then.
void TestLibraryRoad::refusedDecisionLeavesTheChoice()
{
    TestSupport::LogCapture log;
    QVERIFY(master.reset());
    TestSupport::MasterItems items(&master);
    const int pad = items.pad(QStringLiteral("RF_PAD"));
    const int approved = items.padstack(QStringLiteral("RF_PS"), 1);
    const int refused = items.padstack(QStringLiteral("FQ_PS"), 1, 1, 0);
    QVERIFY(items.layer(approved, 1, 1, pad) && items.layer(refused, 1, 1, pad));
    QVERIFY(items.pin(items.footprint(QStringLiteral("SOT23_3"), 3), approved, QStringLiteral("1"), 0.0));
    QVERIFY(
        items.pin(items.footprint(QStringLiteral("SOT23_3"), 4, 1, 0), approved, QStringLiteral("1"), 1.0));
    const TestSupport::OtherReviewerOutcome rejection =
        TestSupport::decideAsOtherReviewer(master, QStringLiteral("pds:FQ_PS:0:1:reject"));
    QVERIFY2(rejection.done(), qPrintable(rejection.error + rejection.reason));
    QCOMPARE(items.padstackFates(QStringLiteral("FQ_PS")), QStringList{"1|rejected|0"});
    QVERIFY(
        items.pin(items.footprint(QStringLiteral("FQ_0402"), 1, 1, 0), refused, QStringLiteral("1"), 0.0));

    TestSupport::TempAppDir app; // the login's working project goes here
    Startup::Program prog;
    WindowDriver driver(prog);
    STEP(startAs(prog, driver, QStringLiteral("librarian"), master));
    STEP(markApprovals(true, {QStringLiteral("SOT23_3"), QStringLiteral("FQ_0402")}));
    drive->click(inDialog(QStringLiteral("reviewWindow"), "reviewFpOk"));
    const QString reason = QStringLiteral(
        "FQ_0402 revision 1 stands on FQ_PS revision 1, which was rejected: it cannot be approved.");
    QCOMPARE(
        messageOf(QStringLiteral("reviewWindow.fpPage.msgBox")),
        QStringLiteral("<font color='orange'>Updated in part.<br>Approved: SOT23_3 (4)<br>Failed: FQ_0402 "
                       "(1)<br>FQ_0402 (1): %1</font>")
            .arg(reason));
    QVERIFY(drive->logText().contains(QStringLiteral("SOT23_3 - Version: 4 - Approved Successfully.")));
    QVERIFY(drive->logText().contains(QStringLiteral("FQ_0402 - Version: 1 - Approved Failed. ") + reason));
    QCOMPARE(items.footprintStates(QStringLiteral("SOT23_3")), QStringLiteral("3/0,2/1"));
    QCOMPARE(items.footprintStates(QStringLiteral("FQ_0402")), QStringLiteral("1/0"));

    // FQ_0402 stays listed with its reason, its mark gone: Ok sends nothing again.
    int row = -1;
    QTRY_VERIFY((row = reviewFpRow(QStringLiteral("FQ_0402"), 1)) >= 0);
    QCOMPARE(reviewFpRow(QStringLiteral("SOT23_3"), 4), -1);
    QCOMPARE(reviewFpStatus(QStringLiteral("FQ_0402"), 1), QStringLiteral("Pending Approval"));
    QVERIFY(eval(QStringLiteral("reviewWindow.fpPage.table.value(%1, 'Comments')").arg(row))
                .toString()
                .contains(QStringLiteral("which was rejected")));
    QCOMPARE(eval(QStringLiteral("reviewWindow.fpPage.approveList.length")).toInt(), 0);
    QVERIFY(!inDialog(QStringLiteral("reviewWindow"), "reviewFpOk")->isEnabled());

    // The choice is the librarian's again: a rejection goes through.
    STEP(decideInReview(QStringLiteral("FQ_0402"), 1, false));
    drive->click(inDialog(QStringLiteral("reviewWindow"), "reviewFpOk"));
    QCOMPARE(messageOf(QStringLiteral("reviewWindow.fpPage.msgBox")),
             QStringLiteral("<font color='green'>Updated Successfully.</font>"));
    eval(QStringLiteral("reviewWindow.close()"));
    QCOMPARE(items.footprintStates(QStringLiteral("FQ_0402")), QStringLiteral("3/0"));
    QCOMPARE(drive->logText().count(QStringLiteral("FQ_0402 - Version: 1 - Approved")), 1);
    STEP(noWindowWarnings(log));
}

// The engineer uploads CAP_0402, CAP_1206 and RES_0402 of the demo project; another program takes
// the master's writer lock once CAP_0402 is stored. The verdict, orange, names CAP_0402 as
// uploaded beside CAP_1206 as failed and RES_0402 as not done, with the reason; the two stay
// chosen (a busy master passes), and with the lock let go Upload sends them.
void TestLibraryRoad::uploadStoppedByABusyMasterSaysWhatWentUp()
{
    TestSupport::LogCapture log;
    QVERIFY(master.reset());
    TestSupport::TempAppDir app;
    QTemporaryDir files;
    const QString demoPath = demoCopy(files);
    QVERIFY(!demoPath.isEmpty());
    const QStringList footprints{QStringLiteral("CAP_0402"), QStringLiteral("CAP_1206"),
                                 QStringLiteral("RES_0402")};

    Startup::Program prog;
    WindowDriver driver(prog);
    STEP(startAs(prog, driver, QStringLiteral("engineer"), master));
    STEP(openProject(demoPath));
    QCOMPARE(chooseUploads(true, footprints), QString());
    // Room between two items for the lock to be taken.
    eval(QStringLiteral("uploadwindow.delay = 1500"));
    TestSupport::WriterLockHolder holder(master);
    drive->click(inDialog(QStringLiteral("uploadwindow"), "uploadButton"));
    QTRY_VERIFY_WITH_TIMEOUT(
        drive->logText().contains(QStringLiteral("CAP_0402 - Footprint Uploaded successfully!...")), 20000);
    QVERIFY(!drive->logText().contains(QStringLiteral("CAP_1206 - Uploading to Master.")));
    QVERIFY2(holder.take(), qPrintable(holder.error()));
    const QString verdict = messageOf(QStringLiteral("uploadwindow.msgBox"));
    holder.release();
    QCOMPARE(verdict,
             QStringLiteral(
                 "<font color='orange'>Uploaded in part.<br>Uploaded: CAP_0402<br>Failed: CAP_1206<br>Not "
                 "done: RES_0402<br>The master database at %1:%2 is busy with another user's change: "
                 "waited 8 s. Try again later.</font>")
                 .arg(master.host())
                 .arg(master.port()));
    QCOMPARE(masterRevisions(true, QStringLiteral("CAP_0402")), (QList<QVariantList>{{1, 1, 0}}));
    QCOMPARE(masterRevisions(true, QStringLiteral("CAP_1206")), QList<QVariantList>());

    // The two left stay chosen; Upload sends them.
    QVERIFY(eval(QStringLiteral("uploadwindow.visible")).toBool());
    QCOMPARE(eval(QStringLiteral("uploadwindow.page1.selectedItemDetail.map(e => e.name).join()")).toString(),
             QStringLiteral("CAP_1206,RES_0402"));
    eval(QStringLiteral("uploadwindow.delay = 50"));
    drive->click(inDialog(QStringLiteral("uploadwindow"), "uploadButton"));
    QCOMPARE(messageOf(QStringLiteral("uploadwindow.msgBox")),
             QStringLiteral("<font color='green'>Uploaded Successfully</font>"));
    for (const QString &name : footprints)
        QCOMPARE(masterRevisions(true, name), (QList<QVariantList>{{1, 1, 0}}));
    STEP(noWindowWarnings(log));
}

// The librarian uploads RES_0402 of the demo project, then clones it and uploads RES_0402 and its copy
// together: the one message names the copy as uploaded (and approved at once, a librarian's
// upload) and RES_0402 as in the master already.
void TestLibraryRoad::uploadTellsWhatWentUpAndWhatWasThere()
{
    TestSupport::LogCapture log;
    QVERIFY(master.reset());
    TestSupport::TempAppDir app;
    QTemporaryDir files;
    const QString demoPath = demoCopy(files);
    QVERIFY(!demoPath.isEmpty());

    Startup::Program prog;
    WindowDriver driver(prog);
    STEP(startAs(prog, driver, QStringLiteral("librarian"), master));
    STEP(openProject(demoPath));
    QCOMPARE(upload(true, {QStringLiteral("RES_0402")}),
             QStringLiteral("<font color='green'>Uploaded Successfully</font>"));
    const QString cloned = cloneFromTree(QStringLiteral("RES_0402"));
    QVERIFY2(cloned.contains(QStringLiteral("RES_0402 - Footprint is Cloned Successfully.")),
             qPrintable(cloned));
    QCOMPARE(
        upload(true, {QStringLiteral("RES_0402"), QStringLiteral("RES_0402_copy")}),
        QStringLiteral("<font color='green'>Uploaded Successfully<br>Uploaded: RES_0402_copy</font><br><font "
                       "color='orange'>RES_0402.<br>These Footprints are already uploaded.</font>"));
    QVERIFY(!eval(QStringLiteral("uploadwindow.visible")).toBool());
    QCOMPARE(masterRevisions(true, QStringLiteral("RES_0402")), (QList<QVariantList>{{1, 2, 1}}));
    QCOMPARE(masterRevisions(true, QStringLiteral("RES_0402_copy")), (QList<QVariantList>{{1, 2, 1}}));
    STEP(noWindowWarnings(log));
}

// What a download remembers ends with it. The engineer downloads FA and FB, which stand on one
// padstack TH, into project A: FB lands on A's TH, and the words of both name the pad C1 that
// arrived as C1_1 (A holds a C1 of its own). He opens project B and downloads pad C1 from the
// Pad Library: B holds it, the master notes B's id for it, and A is as it was.
void TestLibraryRoad::padDownloadIntoAnotherProject()
{
    TestSupport::LogCapture log;
    QVERIFY(master.reset());
    TestSupport::MasterItems items(&master);
    const int c1 = items.pad(QStringLiteral("C1"), 0.5);
    const int th = items.padstack(QStringLiteral("TH"), 1);
    QVERIFY(items.layer(th, 1, 0, c1) && items.layer(th, 3, 0, c1));
    for (const QString &fp : {QStringLiteral("FA"), QStringLiteral("FB")}) {
        const int id = items.footprint(fp, 1, 2, 1, 1);
        QVERIFY(items.pin(id, th, QStringLiteral("1"), 0.0));
    }
    TestSupport::TempAppDir app;
    const QString projectA = app.newProjectFile(QStringLiteral("A.zem"));
    const QString projectB = app.newProjectFile(QStringLiteral("B.zem"));
    {
        ProjectBuilder a = ProjectBuilder::open(projectA);
        ProjectBuilder::Pad own{QStringLiteral("C1")};
        own.diameter = 0.9;
        a.addPad(own);
        ProjectBuilder b = ProjectBuilder::open(projectB);
        b.addPad(QStringLiteral("X"));
        b.addPad(QStringLiteral("Y"));
    }

    Startup::Program prog;
    WindowDriver driver(prog);
    STEP(startAs(prog, driver, QStringLiteral("engineer"), master));
    STEP(openProject(projectA));
    for (const QString &fp : {QStringLiteral("FA"), QStringLiteral("FB")}) {
        QString message;
        STEP(download(fp, &message));
        QCOMPARE(message, fp + QStringLiteral(" Downloaded: pad C1 as C1_1."));
    }
    QCOMPARE(projectRow(projectA,
                        QStringLiteral("SELECT COUNT(*) FROM `05_padstack_master` WHERE pds_name = 'TH'"),
                        {}),
             QVariantList{1});

    STEP(openProject(projectB));
    const QString pads =
        QStringLiteral("SELECT group_concat(pad_id || ':' || pad_name || ':' || diameter, ' ') "
                       "FROM (SELECT * FROM `01_pad_master` ORDER BY pad_id)");
    const QVariantList padsOfA = projectRow(projectA, pads, {});
    STEP(downloadPad(QStringLiteral("C1")));
    QVERIFY(drive->logText().contains(QStringLiteral("C1 Downloaded.")));
    const QVariantList arrived = projectRow(
        projectB, QStringLiteral("SELECT pad_id, diameter FROM `01_pad_master` WHERE pad_name = 'C1'"), {});
    QCOMPARE(arrived.size(), 2);
    QCOMPARE(arrived.at(1).toDouble(), 0.5);
    QCOMPARE(items.localId("01_pad_master", "pad_id_local", "pad_id", c1), arrived.at(0).toInt());
    QCOMPARE(projectRow(projectA, pads, {}), padsOfA);
    STEP(noWindowWarnings(log));
}

// The engineer's project holds CAP_0402 and RES_0603 of his own, edited and never uploaded. He
// downloads the master's CAP_0402 and RES_0603 from the footprint pane: each comes in under a free
// name the program gives it, which the message and the Logs pane tell, and his own footprints keep
// their names and their rows.
void TestLibraryRoad::downloadBesideAnOwnFootprintKeepsItsName()
{
    TestSupport::LogCapture log;
    QVERIFY(master.reset());
    TestSupport::MasterItems items(&master);
    const QStringList names{QStringLiteral("CAP_0402"), QStringLiteral("RES_0603")};
    QList<int> masterIds;
    for (const QString &name : names) {
        const int pds = items.padstack(QStringLiteral("SMD_") + name, 1);
        QVERIFY(items.layer(pds, 1, 0, items.pad(QStringLiteral("P_") + name, 0.4)));
        masterIds << items.footprint(name, 1, 2, 1, 1);
        QVERIFY(items.pin(masterIds.last(), pds, QStringLiteral("1"), 0.0));
    }
    TestSupport::TempAppDir app;
    const QString project = app.newProjectFile(QStringLiteral("own.zem"));
    const QString own = QStringLiteral("SELECT fp_reg_id, comp_height, revision_number, rev_no_cloud, "
                                       "is_downloaded FROM `14_fp_master` WHERE fp_name = ?");
    QList<QVariantList> ownRows;
    {
        ProjectBuilder p = ProjectBuilder::open(project);
        for (const QString &name : names) {
            ProjectBuilder::Footprint f{name};
            f.compHeight = 7.5;
            f.revision = 3;
            p.addFootprint(f);
        }
    }
    for (const QString &name : names)
        ownRows << projectRow(project, own, {name});

    Startup::Program prog;
    WindowDriver driver(prog);
    STEP(startAs(prog, driver, QStringLiteral("engineer"), master));
    STEP(openProject(project));
    for (int i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        const QString words = name + QStringLiteral(" Downloaded as ") + name + QStringLiteral("_1.");
        QString message;
        STEP(download(name, &message));
        QCOMPARE(message, words);
        QVERIFY2(drive->logText().contains(words), qPrintable(drive->logText()));
        QCOMPARE(projectRow(project, own, {name}), ownRows.at(i));
        QCOMPARE(
            projectRow(project,
                       QStringLiteral("SELECT fp_reg_id_cloud, revision_number, rev_no_cloud, is_downloaded "
                                      "FROM `14_fp_master` WHERE fp_name = ?"),
                       {name + QStringLiteral("_1")}),
            (QVariantList{masterIds.at(i), 1, 1, 1}));
    }
    STEP(noWindowWarnings(log));
}

int main(int argc, char **argv)
{
    // The other reviewer of a road is this program run again.
    int exitCode = 0;
    if (TestSupport::runAsOtherReviewer(argc, argv, &exitCode))
        return exitCode;
    QTEST_MAIN_IMPL(TestLibraryRoad)
}
#include "tst_libraryroad.moc"
