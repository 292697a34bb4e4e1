#pragma once

// What the benchmarks that drive the real main window share: a script run in the root window's
// scope, a wait that keeps the event loop turning, the time to the next drawn frame, the median
// of a few runs, and a project import through the project import dialog.
#include "benchsupport.h"
#include "shell/startup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>
#include <QVector>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace Bench {

// What a window benchmark does once its application is made (the types are registered before
// it): the compiled-in resources and the dock module, then its arguments without "--logs"
// (Qt's messages are dropped unless that was given).
inline QStringList startWindowBench(const QCoreApplication &app)
{
    Startup::initResources();
    Startup::registerDockModule();
    QStringList args = app.arguments();
    dropMessagesUnlessLogs(args);
    return args;
}

// The script's value in the window's scope; an error ends the benchmark.
inline QVariant evaluateInWindow(Startup::Program &program, const QString &script)
{
    QQmlExpression expression(QQmlEngine::contextForObject(program.root()), program.root(), script);
    const QVariant value = expression.evaluate();
    if (expression.hasError()) {
        std::fprintf(stderr, "%s\n", qPrintable(expression.error().toString()));
        std::exit(1);
    }
    return value;
}

// Turns the event loop until done() holds; false after ms.
inline bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Runs `change`, then waits for the window's next drawn frame; the milliseconds of both (-1 when
// no frame came within five seconds).
inline double timeToFrame(QQuickWindow *window, const std::function<void()> &change)
{
    QEventLoop loop;
    bool swapped = false;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        swapped = true;
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    change();
    window->update();
    if (!swapped)
        loop.exec();
    const double ms = clock.nsecsElapsed() / 1e6;
    QObject::disconnect(connection);
    return swapped ? ms : -1;
}

// Opens the project file as File > Open does, and closes the Allegro settings that it asks for.
inline void openProject(Startup::Program &program, const QString &project)
{
    evaluateInWindow(program, QStringLiteral("projectFlows.openProject(\"%1\"); allegroSettings.close()")
                                  .arg(QUrl::fromLocalFile(project).toString()));
}

// The project import dialog over the project file `source`, every footprint of it chosen; the
// number chosen.
inline int chooseAllForProjectImport(Startup::Program &program, const QString &source)
{
    evaluateInWindow(program, QStringLiteral("showZemraImportWindow(12); zemraImportWindow.delay = 0; "
                                             "zemraImportWindow.acceptFile(\"%1\")")
                                  .arg(QUrl::fromLocalFile(source).toString()));
    evaluateInWindow(program, QStringLiteral("var p = zemraImportWindow.fpPage; "
                                             "for (var i = 0; i < p.leftRows.length; ++i) "
                                             "p.setChecked('left', i, true); p.moveRight()"));
    return evaluateInWindow(program, QStringLiteral("zemraImportWindow.fpPage.selectedmodel.count")).toInt();
}

// Presses Import of the project import dialog and waits for its verdict, which goes to *verdict;
// the milliseconds, or -1 when no verdict came within the hour.
inline double runProjectImport(Startup::Program &program, QString *verdict)
{
    QElapsedTimer t;
    t.start();
    evaluateInWindow(program, QStringLiteral("zemraImportWindow.startImport()"));
    if (!waitFor([&] { return evaluateInWindow(program, QStringLiteral("msgDialogMain.visible")).toBool(); },
                 3600000))
        return -1;
    const double ms = t.nsecsElapsed() / 1e6;
    *verdict = evaluateInWindow(program, QStringLiteral("msgDialogMain.text")).toString();
    evaluateInWindow(program, QStringLiteral("msgDialogMain.close()"));
    return ms;
}

inline double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// "--runs N" of the arguments, else `fallback`.
inline int runsArgument(const QStringList &args, int fallback)
{
    const int at = args.indexOf(QStringLiteral("--runs"));
    return at > 0 && at + 1 < args.size() ? std::max(1, args.at(at + 1).toInt()) : fallback;
}

} // namespace Bench
