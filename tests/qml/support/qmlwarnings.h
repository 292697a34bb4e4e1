#pragma once

#include <QMutex>
#include <QObject>
#include <QStringList>

// Turns every QML warning (a ReferenceError or TypeError, a binding loop, a file that cannot
// be opened, a value that cannot be assigned, any message that names a qrc:/ or file: source)
// into a test failure. A test that provokes a warning on purpose declares it first:
//
//     qmlWarnings.expect("Cannot open: qrc:/nowhere.png")   // a part of the message
//     ... the action ...
//     compare(qmlWarnings.pending, 0)                        // it did come
//
// A declared warning is consumed by the first message that contains it and is not printed.
// A warning that arrives while no test function runs (while a file loads, say), or from another
// thread, is printed and counted; the runner then exits with a failure.
class QmlWarnings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int pending READ pending NOTIFY pendingChanged)
    Q_PROPERTY(int unexpected READ unexpected NOTIFY unexpectedChanged)

public:
    static QmlWarnings *instance();

    // Puts the handler in front of whatever handler is installed now (the test logger's, once
    // it runs); safe to call again.
    static void install();

    // True when the message counts as a QML warning.
    static bool isQmlWarning(QtMsgType type, const QString &message);

    Q_INVOKABLE void expect(const QString &part);
    Q_INVOKABLE void clearExpected();

    int pending() const;
    int unexpected() const;
    // Warnings that came while no test function was running.
    QStringList strays() const;

signals:
    void pendingChanged();
    void unexpectedChanged();

private:
    explicit QmlWarnings(QObject *parent = nullptr) : QObject(parent) {}
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);
    bool consume(const QString &message);

    mutable QMutex mMutex;
    QStringList mExpected;
    QStringList mStrays;
    int mUnexpected = 0;
};
