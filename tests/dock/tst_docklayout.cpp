// The saved layout: the stored area read back on add, stored on destruction, and the fixtures
// of bad stored layouts under layouts/.
#include "docktestsupport.h"

#include "dockarea.h"
#include "dockcontainer.h"
#include "dockwidget.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// The tests share one temporary folder as the settings store, and each installs its own starting
// file, so the order in which they run does not matter.
class TestDockLayout : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The folder and file name must match the organization and application names set in
    // initTestCase(), since QSettings builds its path from them.
    QString storeFile() const { return m_dir.path() + "/ZemraDockTest/layout.conf"; }

    void installFixture(const QString &name)
    {
        QDir().mkpath(m_dir.path() + "/ZemraDockTest");
        // QFile::copy() does not overwrite, so the old store has to go first. With an empty name
        // this leaves no store at all.
        QFile::remove(storeFile());
        if (!name.isEmpty())
            QVERIFY(
                QFile::copy(qEnvironmentVariable("ZEMRA_DOCK_FIXTURES") + "/layouts/" + name, storeFile()));
        // The copy takes over the fixture's permissions, which may be read-only, and the container
        // must be able to write its layout on destruction.
        QFile::setPermissions(storeFile(), QFile::ReadOwner | QFile::WriteOwner);
    }

private slots:
    void initTestCase()
    {
        DockTest::init();
        QVERIFY(m_dir.isValid());
        QCoreApplication::setOrganizationName("ZemraDockTest");
        QCoreApplication::setApplicationName("layout");
        // Both formats are sent to the temporary folder before the first Scene is made, so the
        // user's own settings are neither read nor changed.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    }
    void cleanup() { DOCK_CHECK_WARNINGS(); }

    void fixtures_data()
    {
        QTest::addColumn<QString>("fixture");
        // The panel where Logs must end up. Its QML says Bottom, so "missing area key" and "no
        // store" show the fallback to the QML, while a stored name that is refused leads to the
        // centre with a warning.
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("warning");
        QTest::newRow("valid") << "valid.ini" << int(Dock::Right) << QString();
        QTest::newRow("unknown area")
            << "unknown_area.ini" << int(Dock::Center) << "stored area \"Sideways\"";
        QTest::newRow("missing area key") << "missing_area.ini" << int(Dock::Bottom) << QString();
        QTest::newRow("sizes not numbers") << "bad_sizes.ini" << int(Dock::Left) << QString();
        QTest::newRow("area left empty") << "empty_area.ini" << int(Dock::Center) << "stored area \"\"";
        QTest::newRow("flag combination")
            << "flag_area.ini" << int(Dock::Center) << "stored area \"AllSides\"";
        QTest::newRow("unused area") << "bottom2.ini" << int(Dock::Center) << "stored area \"Bottom2\"";
        // An unclosed group header still opens the group "Logs"; the garbage line is skipped.
        QTest::newRow("broken file") << "broken.ini" << int(Dock::Top) << QString();
        QTest::newRow("other widgets only") << "other_group.ini" << int(Dock::Top) << QString();
        QTest::newRow("no store") << QString() << int(Dock::Bottom) << QString();
    }

    void fixtures()
    {
        QFETCH(QString, fixture);
        QFETCH(int, panel);
        QFETCH(QString, warning);
        installFixture(fixture);
        // The warning comes while the scene loads, so it has to be announced before the Scene is
        // made. escape() makes the quotes in the text match literally.
        if (!warning.isEmpty())
            DockTest::expectWarning(
                QRegularExpression("^dock has no area Logs \\(" + QRegularExpression::escape(warning)));
        DockTest::Scene scene(
            QStringLiteral("DockWidget { objectName: \"logs\"; title: \"Logs\"; area: Dock.Bottom }\n"),
            QStringLiteral("enableStateStoring: true"));
        DockWidget *logs = scene.widget("logs");
        QVERIFY(logs);
        QVERIFY(logs->dockArea());
        QCOMPARE(logs->dockArea(), scene.container()->dockArea(Dock::Area(panel)));
        // The panel and the widget's own area property must agree, also when the stored area was
        // replaced by the centre.
        QCOMPARE(int(logs->area()), panel);
    }

    void storedOnDestruction()
    {
        // Starts without a store, so whatever is read below was written by this test.
        installFixture(QString());
        {
            DockTest::Scene scene(
                QStringLiteral("DockWidget { objectName: \"logs\"; title: \"Logs\"; area: Dock.Right }\n"
                               "DockWidget { objectName: \"gone\"; title: \"Gone\"; area: Dock.Left }\n"),
                QStringLiteral("enableStateStoring: true"));
            // Destroyed before the container: not written, and nothing reads freed memory.
            delete scene.widget("gone");
        }
        // The block above has ended, and with it the container, which writes the layout as it is
        // destroyed. A default QSettings finds the same file through the names and path set in
        // initTestCase().
        QSettings settings;
        QCOMPARE(settings.value("Logs/area").toString(), QStringLiteral("Right"));
        // The default right panel is 120 wide and covers 880 to 1000; the widget lies within it,
        // from 889 to 889 + 110 = 999. Position and size are stored as "x,y" and "width,height".
        QCOMPARE(settings.value("Logs/position").toString(), QStringLiteral("889,0"));
        QCOMPARE(settings.value("Logs/size").toString(), QStringLiteral("110,800"));
        QCOMPARE(settings.value("Logs/visible").toBool(), true);
        QVERIFY(!settings.childGroups().contains("Gone"));

        // The next run with storing on puts Logs back on the right, whatever its QML says.
        DockTest::Scene again(
            QStringLiteral("DockWidget { objectName: \"logs\"; title: \"Logs\"; area: Dock.Top }\n"),
            QStringLiteral("enableStateStoring: true"));
        QCOMPARE(again.widget("logs")->dockArea(), again.container()->dockArea(Dock::Right));
    }

    void storingOffReadsAndWritesNothing()
    {
        installFixture("valid.ini");
        {
            DockTest::Scene scene(
                QStringLiteral("DockWidget { objectName: \"logs\"; title: \"Logs\"; area: Dock.Top }\n"));
            // The store says Right, but without enableStateStoring the area from the QML counts.
            QCOMPARE(scene.widget("logs")->dockArea(), scene.container()->dockArea(Dock::Top));
        }
        QSettings settings;
        // Logs was on top when its container was destroyed, so a write would have replaced the
        // stored "Right".
        QCOMPARE(settings.value("Logs/area").toString(), QStringLiteral("Right"));
    }
};

QTEST_MAIN(TestDockLayout)
#include "tst_docklayout.moc"
