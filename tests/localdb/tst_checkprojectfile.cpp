/*
 * Builds one file or folder of each kind in a temporary folder, asks checkProjectFile about its
 * path and compares the answer with the expected reason. The folder listing, the file's bytes and
 * g_localDBFilePath are noted or set before the call and compared after it, so a check that leaves
 * traces fails even when its answer is right.
 */
#include "localdb/zemralocaldb.h"
#include "projectbuilder.h"
#include "shell/globals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The window asks checkProjectFile before it opens a project: every file it cannot work on gets
// a reason, and asking neither creates nor changes a file.
class TestCheckProjectFile : public QObject
{
    Q_OBJECT

private slots:
    void reasons_data()
    {
        QTest::addColumn<QString>("kind");
        // Part of the answer to look for; empty means the file must be accepted.
        QTest::addColumn<QString>("reason");
        QTest::newRow("project") << "project"
                                 << "";
        QTest::newRow("empty path") << "empty"
                                    << "No project file was chosen.";
        QTest::newRow("missing") << "missing"
                                 << "does not exist.";
        QTest::newRow("folder") << "folder"
                                << "is a folder, not a project file.";
        QTest::newRow("read-only") << "readonly"
                                   << "is read-only.";
        QTest::newRow("text file") << "text"
                                   << "(not an SQLite database)";
        QTest::newRow("other database") << "otherdb"
                                        << "(the project tables are missing)";
    }

    void reasons()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("p.zem"));
        // "missing" matches none of these branches, so its path stays without a file.
        if (kind == QLatin1String("project") || kind == QLatin1String("readonly")) {
            ProjectBuilder project(path);
        } else if (kind == QLatin1String("empty")) {
            path.clear();
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("p.zem")));
        } else if (kind == QLatin1String("text")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a database, just some text that is long enough to have a header\n");
        } else if (kind == QLatin1String("otherdb")) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            // SQLite writes nothing to a new file until something is stored, so the table is what
            // makes this a real database without project tables.
            QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t (x INTEGER)"));
            db.close();
        }
        if (kind == QLatin1String("readonly"))
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
        // Has to wait until the block above has ended, because Qt wants no QSqlDatabase or query
        // left on a connection being removed. For the other kinds the name is unknown and the call
        // does nothing.
        QSqlDatabase::removeDatabase(QStringLiteral("other"));

        // The lambda runs at once. An empty path, a missing file and a folder have no bytes to
        // read and give an empty array.
        const QByteArray before = QFile::exists(path) && QFileInfo(path).isFile() ? [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }() : QByteArray();
        const QStringList filesBefore = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        // This path differs from the one being checked, so an overwritten global would show in the
        // comparison below.
        g_localDBFilePath = QStringLiteral("/previous/project.zem");
        ZemraLocalDB db;
        const QString answer = db.checkProjectFile(path);
        // The answer may carry more text around the reason, such as the path, so only the listed
        // part has to occur in it.
        if (reason.isEmpty())
            QVERIFY2(answer.isEmpty(), qPrintable(answer));
        else
            QVERIFY2(answer.endsWith(reason) || answer.contains(reason), qPrintable(answer));
        // Nothing made, nothing changed, the open project untouched.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), filesBefore);
        // Empty for the kinds without a regular file, where the folder listing is the only check
        // on disk.
        if (!before.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
        }
        QCOMPARE(g_localDBFilePath, QStringLiteral("/previous/project.zem"));
        g_localDBFilePath.clear();
    }
};

QTEST_GUILESS_MAIN(TestCheckProjectFile)
#include "tst_checkprojectfile.moc"
