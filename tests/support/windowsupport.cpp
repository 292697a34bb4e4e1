#include "windowsupport.h"

#include "shell/startup.h"

#include <QDebug>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>

namespace TestSupport {

QVariant evaluateQml(QQmlContext *context, QObject *scope, const QString &script)
{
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

} // namespace TestSupport
