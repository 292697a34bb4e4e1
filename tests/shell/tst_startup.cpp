/*
 * Runs the program's start-up in-process against the real main window and against generated root
 * windows, and once as a separate process. The tests that run in-process build a Startup::Program
 * on the stack, start it, and read back its parties, outcomes, wrappers and databases; connections
 * are checked against the table in Wiring, whose rows are numbered from 1. WarningCapture collects
 * what is logged meanwhile, so a test can demand silence or an exact set of messages. Where
 * teardown is also under test, the Program sits in an inner block and the capture outside it, so
 * that messages from the destructors are counted too.
 */
#include "localdb/zemralocaldb.h"
#include "masterdb/zemramasterdb.h"
#include "shell/startup.h"
#include "shell/wiring.h"
#include "testsupport.h"
#include "tree/padstackwrapper.h"
#include "windowsupport.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using Wiring::Outcome;

namespace {

// Warnings and errors of the message logger while a start-up runs; QML's included.
class WarningCapture
{
public:
    // Qt accepts only a plain function as message handler, so the static handler finds its object
    // through s_current. One capture may exist at a time: the destructor of a nested one would
    // clear s_current and the outer one would record nothing more.
    WarningCapture()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&WarningCapture::handler);
    }
    ~WarningCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    QStringList warnings;

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // Debug and info messages are passed on but not recorded, so ordinary progress output does
        // not fail a test that expects no warnings.
        if (s_current && type != QtDebugMsg && type != QtInfoMsg)
            s_current->warnings << message;
        // Messages still go to the handler that was installed before, so they appear in the test
        // output as usual.
        if (s_current && s_current->m_previous)
            s_current->m_previous(type, context, message);
    }
    static WarningCapture *s_current;
    QtMessageHandler m_previous = nullptr;
};
WarningCapture *WarningCapture::s_current = nullptr;

QVariant evaluate(Startup::Program &program, const QString &script)
{
    return TestSupport::evaluateQml(program.engine()->rootContext(), program.root(), script);
}

using TestSupport::evaluateInWindow;

// Types spelled alike in C++ and QML, such as int and bool, fall through unchanged; only names
// that QML writes differently need a line here.
QString qmlType(const QByteArray &cppType)
{
    if (cppType == "QString")
        return QStringLiteral("string");
    if (cppType == "double")
        return QStringLiteral("real");
    if (cppType == "QVariant")
        return QStringLiteral("var");
    return QString::fromLatin1(cppType);
}

// A QML declaration for a signature of the table: "name(int,QString)" -> "signal name(int a0, string a1)".
QString signalDeclaration(const char *signature)
{
    const QByteArray sig(signature);
    const int open = sig.indexOf('(');
    // Takes the text between the parentheses. For "name(int,QString)" the size is 17 and open is
    // 4, so 17 - 4 - 2 = 11 characters from position 5 give "int,QString".
    const QList<QByteArray> types = sig.mid(open + 1, sig.size() - open - 2).split(',');
    QStringList parameters;
    // Splitting an empty list still yields one empty entry. It is skipped, so "name()" becomes
    // "signal name()" without a stray parameter.
    for (int i = 0; i < types.size(); ++i)
        if (!types[i].isEmpty())
            parameters << qmlType(types[i]) + QStringLiteral(" a%1").arg(i);
    return QStringLiteral("signal %1(%2)")
        .arg(QString::fromLatin1(sig.left(open)), parameters.join(QStringLiteral(", ")));
}

// A root window holding the real dialogs and explorer under their names, with the root's wired
// signals and functions taken from the connection table. Names in `hidden` are cleared.
QString rootWithDialogs(const QSet<QString> &hidden)
{
    // A root member can stand on several rows of the table, but QML refuses a second declaration
    // of the same signal in one object, so each declaration text is kept once, in table order.
    QSet<QString> declared;
    QStringList members;
    for (const Wiring::Connection &row : Wiring::connections) {
        // Stays empty for rows that do not touch the root; those add no member. For a function
        // target the type list is reused as the parameter list: "f(QVariant)" becomes "function
        // f(QVariant) {}", where QVariant is merely the name of an argument that the empty body
        // ignores.
        QString declaration;
        if (row.sender == Wiring::Party::Root)
            declaration = signalDeclaration(row.signal);
        else if (row.receiver == Wiring::Party::Root && row.kind == Wiring::TargetKind::Signal)
            declaration = signalDeclaration(row.target);
        else if (row.receiver == Wiring::Party::Root)
            declaration = QStringLiteral("function %1 {}").arg(QString::fromLatin1(row.target));
        if (!declaration.isEmpty() && !declared.contains(declaration)) {
            declared.insert(declaration);
            members << declaration;
        }
    }
    // A hidden dialog is still created but carries an empty object name, so a look-up by name
    // misses it while the rest of the window stays the same.
    auto name = [&](const char *objectName) {
        const QString n = QString::fromLatin1(objectName);
        return QStringLiteral("objectName: \"%1\"").arg(hidden.contains(n) ? QString() : n);
    };
    // The layer-mapping page is the import dialog's item, so its name is set through
    // item.objectName and can be hidden apart from the dialog's own. All seven texts go into one
    // arg() call, which fills the places in a single pass and leaves any percent sign inside an
    // inserted text alone.
    return QStringLiteral("import QtQuick 2.15\n"
                          "import \"qrc:/\"\n"
                          "import \"qrc:/ImportWindow\"\n"
                          "import \"qrc:/ExportWindow\"\n"
                          "import \"qrc:/UploadWindow\"\n"
                          "Item {\n  %1\n"
                          "  ImportDialog { %2; item.objectName: \"%3\" }\n"
                          "  ExportDialog { %4 }\n"
                          "  ZemraImportDialog { %5 }\n"
                          "  UploadDialog { %6 }\n"
                          "  ProjectExplorer { %7 }\n"
                          "}\n")
        .arg(members.join(QStringLiteral("\n  ")), name("importwnd"),
             hidden.contains(QStringLiteral("layermapping")) ? QString() : QStringLiteral("layermapping"),
             name("exportwnd"), name("zemraimportwnd"), name("uploadwnd"), name("treeviewitem"));
}

} // namespace

// Each slot is independent: it makes its own Program and its own temporary files, and leaves
// nothing that a later slot relies on. Slots ending in _data supply the rows for the slot of the
// same name.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. QML type registration holds for the whole process, so the
    // Programs made later load their windows without repeating it.
    void initTestCase()
    {
        Startup::registerTypes();
        Startup::initResources();
        Startup::registerDockModule();
    }

    // QtTest calls this before every test function and again before every data row, so rows of one
    // table do not see each other's globals.
    void init() { TestSupport::resetGlobals(); }

    // The real start-up against the real main window: look-ups, connections, context
    // properties, and not one warning from start to teardown.
    void realStartupWiresEverything()
    {
        // Declared before the Program so that it is destroyed after it: the project file created
        // below lies in this directory and must stay there until the databases are gone.
        TestSupport::TempAppDir appDir;
        QVERIFY(appDir.isValid());
        WarningCapture capture;
        {
            Startup::Program program;
            QVERIFY(program.start());
            auto *window = qobject_cast<QQuickWindow *>(program.root());
            QVERIFY(window);
            QCOMPARE(window->title(), QStringLiteral("Zemra EDA Librarian 2023.1"));

            const Wiring::Parties &parties = program.parties();
            for (const char *name : Wiring::lookupNames)
                QVERIFY2(program.root()->findChild<QObject *>(QLatin1String(name)), name);
            QVERIFY(parties.importWnd && parties.zemraImportWnd && parties.exportWnd &&
                    parties.layerMapping && parties.uploadWnd && parties.treeView);
            QCOMPARE(parties.layerMapping->objectName(), QStringLiteral("layermapping"));

            QCOMPARE(program.outcomes().size(), Wiring::connectionCount);
            // Outcomes are stored from index 0 while table rows count from 1, so a failure prints
            // i + 1, the number to look up in the table.
            for (int i = 0; i < Wiring::connectionCount; ++i)
                QVERIFY2(program.outcomes()[i] == Outcome::Made, qPrintable(QString::number(i + 1)));

            // The two wrappers are easily confused: QML sees the second one as zemraPdsWrapper,
            // while loaderObj and treeModel both come from the first.
            QQmlContext *context = program.engine()->rootContext();
            QCOMPARE(context->contextProperty(QStringLiteral("zemraPdsWrapper")).value<QObject *>(),
                     program.secondWrapper());
            QCOMPARE(context->contextProperty(QStringLiteral("loaderObj")).value<QObject *>(),
                     program.firstWrapper());
            QCOMPARE(context->contextProperty(QStringLiteral("treeModel")).value<QObject *>(),
                     program.firstWrapper()->treeModel());
            QVERIFY(program.firstWrapper() != program.secondWrapper());

            // Emitting from QML runs the database's slot inside the emit, and the two targets of
            // sendNewProject run in table order: the tree first, then the root's project name.
            const QVariant path = evaluate(program, QStringLiteral("createNewProject_sgnl(\"Morning\"); "
                                                                   "zemraDB.getLocalDBFilePath()"));
            // The path was read in the same script as the emit, with no return to the event loop
            // in between. A queued connection would therefore still have given the old path here.
            QCOMPARE(path.toString(), appDir.filePath(QStringLiteral("Morning.zem")));
            QCOMPARE(program.root()->property("prjname").toString(), QStringLiteral("Morning"));

            // The local database's log line reaches the Logs pane through connection 26.
            emit program.localDb()->sendLogMessage_sgnl_LDB(QStringLiteral("from the project file"));
            QObject *logarea = program.root()->findChild<QObject *>(QStringLiteral("logarea"));
            QVERIFY(logarea);
            // Without the multiline option the anchors apply to the whole text, so this also shows
            // that the pane holds this one line and no other. The hour may have one or two digits.
            QVERIFY(logarea->property("text").toString().contains(
                QRegularExpression(QStringLiteral("^\\d{1,2}:\\d\\d:\\d\\d: from the project file$"))));
        }
        // Checked after the inner block has closed, so that binding errors raised while the window
        // and its objects are destroyed count as well.
        QVERIFY2(capture.warnings.isEmpty(), qPrintable(capture.warnings.join(QLatin1Char('\n'))));
    }

    // Which rows a missing dialog takes with it.
    void conditions_data()
    {
        // Both lists hold row numbers from the table, counted from 1. A row that was not attempted
        // stays silent, while a refused one logs a warning, which is why the two are kept apart.
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QList<int>>("notAttempted");
        QTest::addColumn<QList<int>>("refused");

        QList<int> importRows;
        // Gives the 22 rows 28 to 49, which are skipped as a block when the import dialog is
        // missing.
        for (int n = 28; n <= 49; ++n)
            importRows << n;
        QTest::newRow("all present") << QStringList() << QList<int>() << QList<int>();
        QTest::newRow("no importwnd")
            << QStringList{QStringLiteral("importwnd")} << importRows << QList<int>();
        // These rows all lie within 28 to 49. With the import dialog present the block is
        // attempted, and just the rows that need the missing export dialog are refused.
        QTest::newRow("no exportwnd")
            << QStringList{QStringLiteral("exportwnd")} << QList<int>() << QList<int>{33, 40, 41, 42, 43, 46};
        QTest::newRow("no zemraimportwnd")
            << QStringList{QStringLiteral("zemraimportwnd")} << QList<int>{22, 23} << QList<int>();
        QTest::newRow("no uploadwnd")
            << QStringList{QStringLiteral("uploadwnd")} << QList<int>{24, 25} << QList<int>();
        // Hides the page but leaves the import dialog named, so rows 47 to 49 are attempted and
        // refused. Without the dialog itself the same rows are not attempted at all.
        QTest::newRow("no layermapping")
            << QStringList{QStringLiteral("layermapping")} << QList<int>() << QList<int>{47, 48, 49};
        QTest::newRow("no treeviewitem")
            << QStringList{QStringLiteral("treeviewitem")} << QList<int>() << QList<int>{13};
    }

    // Writes a root window with some dialogs unnamed, starts the program on it and compares every
    // row's outcome with the expected one. Rows in neither list must have been made, so a new row
    // in the table is covered without touching the data.
    void conditions()
    {
        QFETCH(QStringList, hidden);
        QFETCH(QList<int>, notAttempted);
        QFETCH(QList<int>, refused);

        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("root.qml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QSet<QString> hiddenSet(hidden.begin(), hidden.end());
        file.write(rootWithDialogs(hiddenSet).toUtf8());
        // Closing writes the buffered text to disk; the engine reads the file by its path in
        // start() and would otherwise find it incomplete.
        file.close();

        WarningCapture capture;
        Startup::Program program;
        QVERIFY(program.start(QUrl::fromLocalFile(file.fileName())));
        const Wiring::Outcomes outcomes = program.outcomes();
        for (const Wiring::Connection &row : Wiring::connections) {
            const Outcome expected = notAttempted.contains(row.number) ? Outcome::NotAttempted
                                     : refused.contains(row.number)    ? Outcome::Refused
                                                                       : Outcome::Made;
            // The outcome of row n is at index n - 1.
            QVERIFY2(outcomes[row.number - 1] == expected, qPrintable(QString::number(row.number)));
        }
        // Every refusal says which row it was; nothing else warns.
        QCOMPARE(capture.warnings.size(), refused.size());
        // Together with the equal count above, one match for each refused row leaves no room for
        // another warning. With rows 47, 48 and 49 refused there must be three warnings, one for
        // each.
        for (int n : refused)
            QVERIFY(capture.warnings.filter(QStringLiteral("Connection %1 refused").arg(n)).size() == 1);

        // The layer-mapping rows reach the page when it is there, with or without the export dialog.
        if (program.parties().layerMapping && program.parties().importWnd) {
            // Both parties are needed for this step. When only importwnd is hidden, the page still
            // has its name and is found, but its rows were not attempted and the signal would not
            // arrive. A count of 1 also shows that one emit is delivered once.
            emit program.localDb()->sigSendFpLayerName(QStringLiteral("TOP"), QStringLiteral("Top Layer"));
            auto *rows = program.parties().layerMapping->property("modelfpLayer").value<QObject *>();
            QVERIFY(rows);
            QCOMPARE(rows->property("count").toInt(), 1);
        }
    }

    // A call through zemraPdsWrapper after start-up reaches the second wrapper, which has no
    // connections: its message reaches neither the root nor the import dialog.
    void secondWrapperIsUnconnected()
    {
        Startup::Program program;
        QVERIFY(program.start());
        // The spy on the first wrapper shows that the two are not chained: a signal of the second
        // must not come out of the first either.
        QSignalSpy firstSpy(program.firstWrapper(), &PadstackWrapper::sigSendMsg);
        QObject *logarea = program.root()->findChild<QObject *>(QStringLiteral("logarea"));
        emit program.secondWrapper()->sigSendMsg(QStringLiteral("nobody listens"));
        // The log pane is expected to be still empty, so this also relies on the start-up itself
        // writing nothing to it.
        QCOMPARE(logarea->property("text").toString(), QString());
        QCOMPARE(evaluate(program, QStringLiteral("zemraPdsWrapper === loaderObj")).toBool(), false);
        QCOMPARE(firstSpy.count(), 0);
    }

    // Ctrl+O sits in the default and the padstack bar: it opens the project dialog from the bar
    // on show, and no other bar's copy makes it ambiguous.
    void sharedShortcutFiresFromTheShownBar_data()
    {
        QTest::addColumn<QString>("showBar");
        // An empty script leaves the bar that the start-up shows; the other row switches bars
        // before the key is pressed.
        QTest::newRow("default bar") << QString();
        QTest::newRow("padstack bar") << QStringLiteral("showPSMenu()");
    }

    void sharedShortcutFiresFromTheShownBar()
    {
        QFETCH(QString, showBar);
        TestSupport::TempAppDir appDir;
        WarningCapture capture;
        {
            Startup::Program program;
            QVERIFY(program.start());
            auto *window = qobject_cast<QQuickWindow *>(program.root());
            QVERIFY(window);
            // Key events and shortcuts need a window that is exposed and active. The activation
            // request is handled through the event loop, hence the short wait after it.
            QVERIFY(QTest::qWaitForWindowExposed(window));
            if (!showBar.isEmpty())
                evaluateInWindow(program, showBar);
            window->requestActivate();
            QTest::qWait(50);
            // Makes sure the dialog is closed beforehand; otherwise the check after the key press
            // would pass without the shortcut having done anything.
            QCOMPARE(evaluateInWindow(program, QStringLiteral("prjFiledialog.visible")).toBool(), false);
            QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
            // Polls instead of checking once, because the dialog need not be visible as soon as
            // the key event returns.
            QTRY_COMPARE(evaluateInWindow(program, QStringLiteral("prjFiledialog.visible")).toBool(), true);
            evaluateInWindow(program, QStringLiteral("prjFiledialog.close()"));
        }
        QVERIFY2(capture.warnings.isEmpty(), qPrintable(capture.warnings.join(QLatin1Char('\n'))));
    }

    // File > Exit ends the event loop at once; the teardown that follows (root window and
    // engine first, then the application objects) says nothing.
    void exitEntryEndsTheLoopAndTearsDownQuietly()
    {
        TestSupport::TempAppDir appDir;
        WarningCapture capture;
        int code = -1;
        // Lives outside the block because the lambdas below append to it while the Program is
        // being destroyed.
        QStringList gone;
        {
            Startup::Program program;
            QVERIFY(program.start());
            const QList<QPair<QObject *, QString>> watched = {
                {program.root(), QStringLiteral("root")},
                {program.engine(), QStringLiteral("engine")},
                {program.firstWrapper(), QStringLiteral("first wrapper")},
                {program.secondWrapper(), QStringLiteral("second wrapper")},
                {program.localDb(), QStringLiteral("zemraDB")},
                {program.masterDb(), QStringLiteral("zemraMDB")}};
            // Each name is copied into its lambda, while the list is captured by reference. The
            // order of the entries is then the order of destruction.
            for (const auto &w : watched)
                connect(w.first, &QObject::destroyed, [&gone, name = w.second] { gone << name; });
            // A zero timer fires once exec() is running. Triggering the entry earlier would have
            // no loop to end, and exec() would then run on until the time limit.
            QTimer::singleShot(0, program.root(), [&program] {
                evaluateInWindow(
                    program,
                    QStringLiteral("dfmenu.menuAt(0).itemAt(dfmenu.menuAt(0).count - 1).triggered()"));
            });
            // The time limit: if the menu entry does not end the loop, it ends after ten seconds
            // with code 2 and the comparison with 0 fails instead of the test hanging.
            QTimer::singleShot(10000, [] { QCoreApplication::exit(2); });
            code = QCoreApplication::exec();
        }
        QCOMPARE(code, 0);
        // The window and the engine go before the objects their bindings read.
        QCOMPARE(gone, (QStringList{QStringLiteral("root"), QStringLiteral("engine"),
                                    QStringLiteral("zemraMDB"), QStringLiteral("zemraDB"),
                                    QStringLiteral("second wrapper"), QStringLiteral("first wrapper")}));
        QVERIFY2(capture.warnings.isEmpty(), qPrintable(capture.warnings.join(QLatin1Char('\n'))));
    }

    // A root window that cannot be created ends the start-up with its errors; nothing is
    // looked up or connected.
    void brokenRootMakesNoConnection()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("broken.qml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The syntax is valid and only the type is unknown, so loading fails when types are
        // resolved and the message names NoSuchType, which is looked for below.
        file.write("import QtQuick 2.15\nItem { NoSuchType {} }\n");
        file.close();

        WarningCapture capture;
        Startup::Program program;
        QVERIFY(!program.start(QUrl::fromLocalFile(file.fileName())));
        QVERIFY(!program.root());
        QVERIFY(program.outcomes().isEmpty());
        QVERIFY(!program.parties().importWnd && !program.parties().treeView);
        QVERIFY(!capture.warnings.filter(QStringLiteral("NoSuchType")).isEmpty());
    }

    // The real program: started as a process, it loads its window and keeps running.
    void programStartsAndShowsItsWindow()
    {
        // The program is expected in the same directory as this test executable.
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/zemra");
        QVERIFY2(QFileInfo::exists(program), qPrintable(program));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform and the software renderer let the child run on a machine without
        // a display or a graphics card.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        process.setProcessEnvironment(env);
        // With both streams merged, the loop below finds the message whether it is written to
        // standard output or standard error.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, {});
        QVERIFY(process.waitForStarted(10000));

        QByteArray output;
        QElapsedTimer timer;
        timer.start();
        // Ends on the message, after 30 seconds, or as soon as the process stops, so an early
        // crash is reported at once. The output is gathered over all turns because the message may
        // arrive in pieces.
        while (!output.contains("Root window loaded: Zemra EDA Librarian 2023.1") &&
               timer.elapsed() < 30000 && process.state() == QProcess::Running) {
            process.waitForReadyRead(500);
            output += process.readAll();
        }
        QVERIFY2(output.contains("Root window loaded: Zemra EDA Librarian 2023.1"), output.constData());
        QCOMPARE(process.state(), QProcess::Running);
        process.terminate();
        // A process that ignores the polite request for five seconds is killed, and waited for
        // again so that it is not left running.
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

// The generated moc code is included below because the Q_OBJECT class is defined in this source
// file and not in a header, and that code needs the full class.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
