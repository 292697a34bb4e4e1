#pragma once

#include <QString>
#include <QVariant>

class QObject;
class QQmlContext;

namespace Startup {
class Program;
}

namespace TestSupport {

// Evaluates `script` in `context` with `scope` as its scope object; an error is logged as a
// warning (which the window tests count as a failure).
QVariant evaluateQml(QQmlContext *context, QObject *scope, const QString &script);

// Evaluates in the main window's own scope, where its ids are.
QVariant evaluateInWindow(Startup::Program &program, const QString &script);

} // namespace TestSupport
