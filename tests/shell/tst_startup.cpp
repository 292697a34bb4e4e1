#include "shell/startup.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QtTest>

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Startup::registerTypes();
        Startup::initResources();
    }

    void rootWindowLoadsFromResources()
    {
        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QScopedPointer<QObject> root(Startup::createRootWindow(engine));
        QVERIFY(root);
        auto *window = qobject_cast<QQuickWindow *>(root.data());
        QVERIFY(window);
        QCOMPARE(window->title(), QStringLiteral("Zemra EDA Librarian 2023.1"));
        QVERIFY(window->isVisible());
    }

    // The real program: started as a process, it loads its window and keeps running.
    void programStartsAndShowsItsWindow()
    {
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/zemra");
        QVERIFY2(QFileInfo::exists(program), qPrintable(program));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, {});
        QVERIFY(process.waitForStarted(10000));

        QByteArray output;
        QElapsedTimer timer;
        timer.start();
        while (!output.contains("Root window loaded: Zemra EDA Librarian 2023.1") &&
               timer.elapsed() < 30000 && process.state() == QProcess::Running) {
            process.waitForReadyRead(500);
            output += process.readAll();
        }
        QVERIFY2(output.contains("Root window loaded: Zemra EDA Librarian 2023.1"), output.constData());
        QCOMPARE(process.state(), QProcess::Running);
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
