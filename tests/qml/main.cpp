// The one Qt Quick Test runner of the project: it runs every tst_*.qml below this folder
// (subfolders included), offscreen with the software backend (set by CTest), with the
// compiled-in resources on the import path, so `import CusComp 1.0` and every other module
// under qrc:/ load as in the program.
//
// Any QML warning fails the run (support/qmlwarnings.h): inside a test function it fails that
// function, outside one (while a file loads) it fails the runner's exit code. A test that
// provokes a warning on purpose declares it first with qmlWarnings.expect("part of message").
//
// What the QML sees besides the resources:
//   - the application's own types (vexo.zemra.*), registered as the program does;
//   - ZemraTest 1.0 TestTableModel: a small in-memory QuickListModel for the tables
//     (support/testtablemodel.h), and StandInTableModel, which stands in for the library,
//     review, upload-status and sync models (support/standintablemodel.h);
//   - the context properties qmlWarnings and screenExpectation (the "WxH" the Xvfb run must
//     see, empty offscreen).
//
// TestCase itself is invisible: the items a test drives belong to a root Item around it.
//
// Adding to it:
//   - a test: drop tst_<name>.qml into this folder or a subfolder. Every TestCase in it says
//     `when: windowShown`: the tests then run after the file has been created, so a binding
//     error is reported (and fails the test) at once; a test run inside the file's creation
//     would see it only after the last test, and not at all for an object already destroyed.
//     The runner refuses a file without it.
//   - a stand-in C++ object (for zemraDB, zemraMDB, loaderObj and the like): put its class in
//     support/ (every .h/.cpp there is built into the runner) and add one line to
//     registerStandIns() below, as a context property or a registered type. Give it
//     properties a test can set for the results and a call log the test can read back.
//   - a test that needs a real screen: see the Xvfb entry in CMakeLists.txt.

#include "qmlwarnings.h"
#include "shell/startup.h"
#include "standins.h"
#include "standintablemodel.h"
#include "testtablemodel.h"
#include "treefixture.h"

#include <QDirIterator>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QtQuickTest>

#include <cstdio>

namespace {

// Stand-in objects and types of the other parts of the program, one line each.
void registerStandIns(QQmlEngine *engine)
{
    registerApplicationStandIns(engine); // zemraDB, zemraMDB, loaderObj, zemraPdsWrapper
    // Real project trees for the explorer (support/treefixture.h).
    engine->rootContext()->setContextProperty(QStringLiteral("treeFixture"), new TreeFixture(engine));
}

// Starts the test logger (once per run; later calls do nothing) through QtTest's own result
// object, so its message handler is installed before the first test file loads.
void startTestLogging(QQmlEngine *engine)
{
    static bool started = false;
    if (started)
        return;
    started = true;
    QQmlComponent component(engine);
    component.setData("import QtTest 1.0\nTestResult {}\n", QUrl());
    QScopedPointer<QObject> result(component.create());
    if (!result || !QMetaObject::invokeMethod(result.data(), "startLogging"))
        qFatal("The test logger could not be started");
}

// Every TestCase of every test file waits for the window (see above). Prints each file that
// does not and answers false.
bool testCasesWaitForTheWindow(const QString &dir)
{
    static const QRegularExpression testCase(QStringLiteral("\\bTestCase\\s*\\{"));
    static const QRegularExpression waits(QStringLiteral("\\bwhen\\s*:\\s*windowShown\\b"));
    bool ok = true;
    QDirIterator it(dir, {QStringLiteral("tst_*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        if (text.count(testCase) > text.count(waits)) {
            std::fprintf(stderr, "FAIL!  : %s: a TestCase without \"when: windowShown\"\n",
                         qPrintable(file.fileName()));
            ok = false;
        }
    }
    return ok;
}

} // namespace

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QmlWarnings::install();
        Startup::initResources();
        Startup::registerTypes();
        Startup::registerDockModule();
        registerTestTableModel();
        registerStandInTableModel();
    }

    // Once per test file, each with a fresh engine.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // The test logger puts its message handler in place when it starts logging, which the
        // first test case would do; start it now and go in front of it.
        startTestLogging(engine);
        QmlWarnings::install();
        engine->addImportPath(QStringLiteral("qrc:/"));
        engine->rootContext()->setContextProperty(QStringLiteral("qmlWarnings"), QmlWarnings::instance());
        engine->rootContext()->setContextProperty(QStringLiteral("screenExpectation"),
                                                  qEnvironmentVariable("ZEMRA_EXPECT_SCREEN"));
        registerStandIns(engine);
    }
};

int main(int argc, char **argv)
{
    // QUICK_TEST_MAIN_WITH_SETUP(zemra_qml, Setup), plus: warnings that came while no test
    // function ran fail the exit code.
    QTEST_SET_MAIN_SOURCE_PATH
    if (!testCasesWaitForTheWindow(QStringLiteral(QUICK_TEST_SOURCE_DIR)))
        return 1;
    Setup setup;
    const int code = quick_test_main_with_setup(argc, argv, "zemra_qml", QUICK_TEST_SOURCE_DIR, &setup);
    const QStringList strays = QmlWarnings::instance()->strays();
    if (!strays.isEmpty()) {
        std::fprintf(stderr, "FAIL!  : %d QML warning(s) outside the test functions\n", int(strays.size()));
        return code ? code : 1;
    }
    return code;
}

#include "main.moc"
