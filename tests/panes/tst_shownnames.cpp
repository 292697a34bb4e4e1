// Names shown in the real window read as typed, markup and entities and all: footprints named
// "<i>R1", "A&amp;B" and "x > y" imported from another project file, seen on the project
// import's progress line while the batch runs and in every text of the dialog that lists them.
#include "projectbuilder.h"
#include "shell/startup.h"
#include "testsupport.h"
#include "windowsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using TestSupport::evaluateInWindow;

namespace {

// How a text item shows its text: "" when the laid-out width is that of the text as it stands,
// otherwise what differs (the text was read as markup: "<i>R1" shows as an italic "R1").
QString shownAsTyped(QQuickItem *text)
{
    const QString value = text->property("text").toString();
    const QFont font = text->property("font").value<QFont>();
    const qreal typed = QFontMetricsF(font).horizontalAdvance(value);
    const qreal shown = text->property("contentWidth").toReal();
    if (qAbs(typed - shown) <= 2)
        return QString();
    return QStringLiteral("\"%1\" in %2 is %3 px wide, typed %4 px")
        .arg(value, text->objectName())
        .arg(shown)
        .arg(typed);
}

// The visible text items drawn under `root` (list rows too) whose text holds `name`.
QList<QQuickItem *> textsShowing(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> found;
    const auto items = root->childItems();
    for (QQuickItem *item : items) {
        if (!item->isVisible())
            continue;
        if (item->inherits("QQuickText") && item->property("text").toString().contains(name))
            found << item;
        found << textsShowing(item, name);
    }
    return found;
}

// Reads the progress line each time the batch announces an item.
class ProgressWatch : public QObject
{
    Q_OBJECT
public:
    explicit ProgressWatch(QQuickItem *line) : m_line(line) {}
    QStringList seen;
    QStringList faults;
public slots:
    void progress(int, int, const QString &)
    {
        if (!m_line)
            return;
        seen << m_line->property("text").toString();
        const QString fault = shownAsTyped(m_line);
        if (!fault.isEmpty())
            faults << fault;
    }

private:
    QPointer<QQuickItem> m_line;
};

} // namespace

class TestShownNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Startup::registerTypes();
        Startup::initResources();
        Startup::registerDockModule();
    }

    void projectImportShowsNamesAsTyped()
    {
        const QStringList names = {QStringLiteral("<i>R1"), QStringLiteral("A&amp;B"),
                                   QStringLiteral("x > y")};
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("Source.zem"));
        const QString target = dir.filePath(QStringLiteral("Target.zem"));
        QVERIFY(
            QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/ZemraDemo.zem"), source));
        QVERIFY(QFile::copy(TestSupport::builtTemplatePath(), target));
        for (const QString &path : {source, target})
            QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        {
            ProjectBuilder file = ProjectBuilder::open(source);
            const QStringList ids =
                file.rows(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` ORDER BY fp_reg_id LIMIT 3"));
            QCOMPARE(ids.size(), names.size());
            for (int i = 0; i < names.size(); ++i)
                file.exec(QStringLiteral("UPDATE `14_fp_master` SET fp_name = ? WHERE fp_reg_id = ?"),
                          {names.at(i), ids.at(i).toInt()});
        }

        Startup::Program program;
        TestSupport::WindowDriver drive(program);
        QVERIFY(drive.start());
        QVERIFY(evaluateInWindow(program, QStringLiteral("projectFlows.openProject(\"%1\")")
                                              .arg(QUrl::fromLocalFile(target).toString()))
                    .toBool());
        evaluateInWindow(program, QStringLiteral("allegroSettings.close()"));
        drive.chooseMenu(
            {QStringLiteral("bar:File"), QStringLiteral("submenu:Import"), QStringLiteral("entry:Zemra")});
        if (QTest::currentTestFailed())
            return;
        QObject *dialog = evaluateInWindow(program, QStringLiteral("zemraImportWindow")).value<QObject *>();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("visible").toBool());
        evaluateInWindow(program, QStringLiteral("zemraImportWindow.delay = 20"));
        evaluateInWindow(program, QStringLiteral("zemraImportWindow.acceptFile(\"%1\")")
                                      .arg(QUrl::fromLocalFile(source).toString()));
        auto *page = dialog->findChild<QObject *>(QStringLiteral("zemImportFootprintPage"));
        QVERIFY(page);
        // Each name found in the left list and moved right (the dialog is window-modal: the find
        // field takes its text as set).
        for (const QString &name : names) {
            auto *find = page->findChild<QQuickItem *>(QStringLiteral("leftFindField"));
            QVERIFY(find);
            find->setProperty("text", name);
            drive.click(page->findChild<QQuickItem *>(QStringLiteral("leftFindButton")));
            drive.click(page->findChild<QQuickItem *>(QStringLiteral("moveRightButton")));
            find->setProperty("text", QString());
            if (QTest::currentTestFailed())
                return;
        }
        // The lists show the names as typed.
        auto *content = dialog->property("contentItem").value<QQuickItem *>();
        QVERIFY(content);
        for (const QString &name : names) {
            // The lists make their rows when they are next laid out.
            QTRY_VERIFY2(!textsShowing(content, name).isEmpty(), qPrintable(name));
            const QList<QQuickItem *> texts = textsShowing(content, name);
            for (QQuickItem *text : texts)
                QVERIFY2(shownAsTyped(text).isEmpty(), qPrintable(shownAsTyped(text)));
        }

        // The progress line while the batch runs.
        auto *line = dialog->findChild<QQuickItem *>(QStringLiteral("zemImportProgress"));
        QVERIFY(line);
        ProgressWatch watch(line);
        QObject *runner =
            evaluateInWindow(program, QStringLiteral("zemraImportWindow.runner")).value<QObject *>();
        QVERIFY(runner);
        QVERIFY(
            connect(runner, SIGNAL(progress(int, int, QString)), &watch, SLOT(progress(int, int, QString))));
        drive.click(dialog->findChild<QQuickItem *>(QStringLiteral("zemImportImportBtn")));
        QObject *message = evaluateInWindow(program, QStringLiteral("msgDialogMain")).value<QObject *>();
        QTRY_VERIFY_WITH_TIMEOUT(message->property("visible").toBool(), 20000);
        QCOMPARE(message->property("text").toString(),
                 QStringLiteral("<font color='green'>Import Finished Successfully.</font>"));
        QMetaObject::invokeMethod(message, "close");
        QCOMPARE(watch.seen.size(), names.size());
        for (const QString &name : names)
            QVERIFY2(watch.seen.filter(name).size() == 1, qPrintable(watch.seen.join(QLatin1Char('|'))));
        QVERIFY2(watch.faults.isEmpty(), qPrintable(watch.faults.join(QLatin1Char('\n'))));
        QCOMPARE(TestSupport::WindowDriver::projectFootprints(target).size(), names.size());
        QVERIFY(TestSupport::WindowDriver::windowWarnings(log).isEmpty());
    }
};

QTEST_MAIN(TestShownNames)
#include "tst_shownnames.moc"
