/*
 * Checks the platform layer: where the application folder is, how converter programs and batch
 * commands are named per system, which local address is chosen, and how processes are stopped. The
 * system is mostly passed in as an Os value, so Windows and Posix results are both compared on
 * whatever machine runs the tests. Command builders are only compared as data; real processes are
 * started by the last test alone. The application folder override is shared state, so a test that
 * sets it has to take it away again.
 */
#include "platform/appdir.h"
#include "platform/network.h"
#include "platform/process.h"
#include "testsupport.h"

#include <QProcess>
#include <QtTest>

using namespace Platform;

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void applicationFolder()
    {
        QCOMPARE(applicationDirPath(), QCoreApplication::applicationDirPath());
        // The trailing slash is dropped on the way back, so callers can append "/MG/..." without
        // doubling it.
        setApplicationDirOverride(QStringLiteral("/tmp/zemra-app/"));
        QCOMPARE(applicationDirPath(), QStringLiteral("/tmp/zemra-app"));
        QCOMPARE(converterProgram(Converter::MG2Zemra, Os::Windows),
                 QStringLiteral("/tmp/zemra-app/MG/MG2Zemra.exe"));
        // Removes the override, which would otherwise still be in force for the tests that run
        // after this one.
        setApplicationDirOverride(QString());
        QCOMPARE(applicationDirPath(), QCoreApplication::applicationDirPath());
    }

    void executableNames()
    {
        QCOMPARE(executableFileName(QStringLiteral("MG/MG2Zemra.exe"), Os::Windows),
                 QStringLiteral("MG/MG2Zemra.exe"));
        // On Posix only the ".exe" ending goes and the folder part stays; a name without the
        // ending, such as "tool", comes back unchanged.
        QCOMPARE(executableFileName(QStringLiteral("MG/MG2Zemra.exe"), Os::Posix),
                 QStringLiteral("MG/MG2Zemra"));
        QCOMPARE(executableFileName(QStringLiteral("tool"), Os::Posix), QStringLiteral("tool"));
    }

    void converterPaths_data()
    {
        // The enum travels as a plain int, which QtTest can store without a metatype declaration;
        // the test casts it back.
        QTest::addColumn<int>("converter");
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("image");
        QTest::newRow("MG2Zemra") << int(Converter::MG2Zemra) << "MG/MG2Zemra.exe"
                                  << "MG2Zemra.exe";
        QTest::newRow("Zemra2MG") << int(Converter::Zemra2MG) << "MG/Zemra2MG.exe"
                                  << "Zemra2MG.exe";
        QTest::newRow("Z2A_App") << int(Converter::Z2A_App) << "AM/Z2A_App.exe"
                                 << "Z2A_App.exe";
        QTest::newRow("A2Z_App") << int(Converter::A2Z_App) << "AM/Altium2Zemra/A2Z_App.exe"
                                 << "A2Z_App.exe";
        QTest::newRow("Allegro2Zemra") << int(Converter::Allegro2Zemra) << "Allegro/Allegro2Zemra.exe"
                                       << "Allegro2Zemra.exe";
    }

    void converterPaths()
    {
        QFETCH(int, converter);
        QFETCH(QString, relative);
        QFETCH(QString, image);
        TestSupport::TempAppDir app;
        const auto c = Converter(converter);
        QCOMPARE(converterImageName(c), image);
        QCOMPARE(converterProgram(c, Os::Windows), app.path() + QLatin1Char('/') + relative);
        // Each row ends in ".exe", so cutting 4 characters gives the Posix name: "MG/MG2Zemra.exe"
        // becomes "MG/MG2Zemra".
        QCOMPARE(converterProgram(c, Os::Posix), app.path() + QLatin1Char('/') + relative.chopped(4));
    }

    void batchCommands()
    {
        const Command win =
            batchCommand(QStringLiteral("C:/z/Allegro/a.bat"), {QStringLiteral("x y"), QString()},
                         QStringLiteral("C:/w"), Os::Windows);
        QCOMPARE(win.program, QStringLiteral("cmd.exe"));
        // "x y" stays one unquoted list element, and the empty argument keeps its place so that
        // later ones would not shift. The outer parentheses keep the macro from splitting the list
        // at its commas.
        QCOMPARE(win.arguments, (QStringList{"/C", "C:/z/Allegro/a.bat", "x y", ""}));
        QCOMPARE(win.workingDirectory, QStringLiteral("C:/w"));
        const Command posix = batchCommand(QStringLiteral("/z/Allegro/a.bat"), {QStringLiteral("x y")},
                                           QStringLiteral("/w"), Os::Posix);
        QCOMPARE(posix.program, QStringLiteral("/bin/sh"));
        QCOMPARE(posix.arguments, (QStringList{"/z/Allegro/a.bat", "x y"}));
        QCOMPARE(posix.workingDirectory, QStringLiteral("/w"));

        const QList<Command> kills =
            taskkillCommands({QStringLiteral("MG2Zemra.exe"), QStringLiteral("celleditor.exe")});
        QCOMPARE(kills.size(), 2);
        QCOMPARE(kills[0].program, QStringLiteral("taskkill"));
        QCOMPARE(kills[0].arguments, (QStringList{"/im", "MG2Zemra.exe", "/f"}));
        QCOMPARE(kills[1].arguments, (QStringList{"/im", "celleditor.exe", "/f"}));
    }

    void addressChoice_data()
    {
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("fellBack");
        QTest::newRow("none") << QStringList() << "127.0.0.1" << true;
        QTest::newRow("loopback only") << QStringList{"127.0.0.1", "::1"} << "127.0.0.1" << true;
        QTest::newRow("IPv6 only") << QStringList{"fe80::1", "2001:db8::5"} << "127.0.0.1" << true;
        QTest::newRow("last IPv4 wins")
            << QStringList{"10.0.0.4", "127.0.0.1", "::1", "192.0.2.7"} << "192.0.2.7" << false;
    }

    void addressChoice()
    {
        QFETCH(QStringList, addresses);
        QFETCH(QString, chosen);
        QFETCH(bool, fellBack);
        QList<QHostAddress> list;
        for (const QString &a : addresses)
            list << QHostAddress(a);
        const LocalAddress local = chooseLocalIPv4(list);
        QCOMPARE(local.ip, chosen);
        QCOMPARE(local.fellBack, fellBack);
    }

    void ownAddresses()
    {
        QVERIFY(isOwnAddress(QHostAddress::LocalHost));
        QVERIFY(isOwnAddress(QHostAddress(QStringLiteral("127.3.4.5"))));
        // An IPv4 loopback address written in IPv6-mapped form has to be recognised too.
        QVERIFY(isOwnAddress(QHostAddress(QStringLiteral("::ffff:127.0.0.1"))));
        QVERIFY(isOwnAddress(QHostAddress(localIPv4().ip)));
        // This address is from a range reserved for documentation, so no test machine should own
        // it.
        QVERIFY(!isOwnAddress(QHostAddress(QStringLiteral("203.0.113.77"))));
        QVERIFY(!isOwnAddress(QHostAddress()));
    }

    // Processes are stopped by their own id: another process of the same program runs on.
    void onlyTheGivenProcessesAreStopped()
    {
        QProcess mine, sameProgram;
        for (QProcess *p : {&mine, &sameProgram}) {
            p->start(QStringLiteral("sleep"), {QStringLiteral("30")});
            QVERIFY(p->waitForStarted());
        }
        // The null entry is skipped and not counted, hence 1 for a list of two.
        QCOMPARE(stopProcesses({&mine, nullptr}), 1);
        // Nothing here waits for the process, so stopProcesses() must itself have seen it end
        // before returning.
        QCOMPARE(mine.state(), QProcess::NotRunning);
        QVERIFY(mine.property(kStopRequestedProperty).toBool());
        QCOMPARE(sameProgram.state(), QProcess::Running);
        // Stopping again finds nothing running.
        QCOMPARE(stopProcesses({&mine}), 0);
        if (currentOs() != Os::Windows) {
            stopByImageName({QStringLiteral("sleep")}); // the machine-wide stop is Windows' alone
            QCOMPARE(sameProgram.state(), QProcess::Running);
        }
        // A QProcess destroyed while still running prints a warning, so the survivor is ended and
        // waited for first.
        sameProgram.kill();
        sameProgram.waitForFinished();
    }
};

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
