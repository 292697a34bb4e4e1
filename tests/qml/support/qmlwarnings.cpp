/*
 * Takes over Qt's message handling and sorts what arrives. Ordinary messages go on to the previous
 * handler, a QML warning that matches a declared part is swallowed, and other QML warnings are
 * forwarded, counted and then either fail the running test function or are kept as strays. The
 * declared parts, count and strays sit in one shared object behind its mutex, since messages can
 * come from different threads.
 */
#include "qmlwarnings.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>
#include <QtTest>

#include <cstdio>

namespace {

// Null until install() finds another handler; messages then go to stderr.
QtMessageHandler sNext = nullptr;
// Per thread, so a message being handled on one thread does not send another thread's messages to
// the plain print.
thread_local bool sInHandler = false;

void printPlain(const QString &message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    std::fflush(stderr);
}

} // namespace

QmlWarnings *QmlWarnings::instance()
{
    static QmlWarnings *warnings = new QmlWarnings;
    return warnings;
}

void QmlWarnings::install()
{
    const QtMessageHandler previous = qInstallMessageHandler(&QmlWarnings::handler);
    // A repeated call gets this handler back; storing it would lose the real next one.
    if (previous != &QmlWarnings::handler)
        sNext = previous;
}

bool QmlWarnings::isQmlWarning(QtMsgType type, const QString &message)
{
    // Debug and info messages do not count, even when they name a qrc:/ file.
    if (type != QtWarningMsg && type != QtCriticalMsg && type != QtFatalMsg)
        return false;
    static const char *const marks[] = {
        "qrc:/",         "file:/",           "ReferenceError", "TypeError",        "SyntaxError",
        "RangeError",    "Binding loop",     "Cannot assign",  "Unable to assign", "Cannot open",
        "is not a type", "is not installed", "non-NOTIFYable"};
    for (const char *mark : marks) {
        if (message.contains(QLatin1String(mark)))
            return true;
    }
    return false;
}

void QmlWarnings::expect(const QString &part)
{
    {
        QMutexLocker lock(&mMutex);
        mExpected.append(part);
    }
    // Emitted after the lock is released: a slot that reads pending takes the same non-recursive
    // mutex and would deadlock.
    emit pendingChanged();
}

void QmlWarnings::clearExpected()
{
    {
        QMutexLocker lock(&mMutex);
        mExpected.clear();
    }
    emit pendingChanged();
}

int QmlWarnings::pending() const
{
    QMutexLocker lock(&mMutex);
    return mExpected.size();
}

int QmlWarnings::unexpected() const
{
    QMutexLocker lock(&mMutex);
    return mUnexpected;
}

QStringList QmlWarnings::strays() const
{
    QMutexLocker lock(&mMutex);
    return mStrays;
}

bool QmlWarnings::consume(const QString &message)
{
    QMutexLocker lock(&mMutex);
    for (int i = 0; i < mExpected.size(); ++i) {
        if (message.contains(mExpected.at(i))) {
            // One message uses up one entry, the earliest declared that matches, so a warning
            // expected twice must come twice.
            mExpected.removeAt(i);
            return true;
        }
    }
    return false;
}

void QmlWarnings::handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The test logger hands messages back to the handler it replaced when it has no logger
    // left; that may be this one.
    if (sInHandler) {
        printPlain(message);
        return;
    }
    sInHandler = true;
    QmlWarnings *self = instance();
    if (!isQmlWarning(type, message)) {
        if (sNext)
            sNext(type, context, message);
        else
            printPlain(message);
        sInHandler = false;
        return;
    }
    if (self->consume(message)) {
        // Queued, so QML reacts later from the event loop and not in the middle of the code that
        // logged.
        QMetaObject::invokeMethod(self, &QmlWarnings::pendingChanged, Qt::QueuedConnection);
        sInHandler = false;
        return;
    }
    if (sNext)
        sNext(type, context, message);
    else
        printPlain(message);
    {
        QMutexLocker lock(&self->mMutex);
        ++self->mUnexpected;
    }
    // A test function fails from its own thread only; a warning from elsewhere fails the run.
    const bool onTestThread =
        QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    if (onTestThread && QTest::currentTestFunction()) {
        // A function that has already failed is not failed again, but the warning was still
        // counted above.
        if (!QTest::currentTestFailed()) {
            const QByteArray text = "QML warning: " + message.toUtf8();
            QTest::qFail(text.constData(), context.file ? context.file : __FILE__,
                         context.file ? context.line : __LINE__);
        }
    } else {
        {
            QMutexLocker lock(&self->mMutex);
            self->mStrays.append(message);
        }
        printPlain(QStringLiteral("FAIL!  : QML warning outside a test function: ") + message);
    }
    QMetaObject::invokeMethod(self, &QmlWarnings::unexpectedChanged, Qt::QueuedConnection);
    sInHandler = false;
}
