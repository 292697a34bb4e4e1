#pragma once

// What the benchmarks that drive the real main window share: a script run in the root window's
// scope, a wait that keeps the event loop turning, the time to the next drawn frame and the median
// of a few runs.
#include "shell/startup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QTimer>
#include <QVector>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace Bench {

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
