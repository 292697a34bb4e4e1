/*
 * Follows a project file through its life: the template it is copied from, creation under a free
 * name, saving a copy, closing, deletion and refused opens, and at the end the setters for login,
 * download and upload state. g_localDBFilePath names the open project, and g_tempZemPath the one
 * set aside between removeProject() and deleteProject(), which have to be called in that order.
 * TempAppDir gives a test its own application folder, with the template in it unless it is built
 * with false. Failure tests look not only at the result but also at files and globals, which have
 * to stay as they were.
 */
#include "localdb/zemralocaldb.h"
#include "localdb/zemralocaldb_p.h"
#include "projectbuilder.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using TestSupport::TempAppDir;

class TestProjectLifecycle : public QObject
{
    Q_OBJECT

private slots:
    // The project paths and the login and upload flags are globals, so a value left by one test
    // would steer the next.
    void init() { TestSupport::resetGlobals(); }
    void cleanup() { TestSupport::resetGlobals(); }

    // Opens the template itself and not a copy, so these checks read what a new project starts
    // with.
    void templateHoldsSchemaAndLookups()
    {
        TempAppDir app;
        ProjectBuilder b = ProjectBuilder::open(app.templatePath());
        QCOMPARE(b.scalar(QStringLiteral("SELECT zem_unit_name FROM `17_zem_unit` WHERE zem_unit_id = 5"))
                     .toString(),
                 QStringLiteral("micron"));
        QCOMPARE(b.scalar(QStringLiteral("SELECT zempad_shape_id FROM `03_zempad_shapes` "
                                         "WHERE zempad_shape_name = 'Custom Shape'"))
                     .toInt(),
                 14);
        // The regular, thermal and anti internal layers, in this order. Checking only the end of
        // the name covers all three at once.
        for (int id : {2, 5, 8})
            QVERIFY(
                b.scalar(QStringLiteral(
                             "SELECT zempad_layer_name FROM `07_zempds_layers` WHERE zempad_layer_id = ?"),
                         {id})
                    .toString()
                    .endsWith(QStringLiteral("Internal")));
        QCOMPARE(b.count(QStringLiteral("07_zempds_layers")), 13);
        // Every tool names every footprint layer.
        const int layers = b.count(QStringLiteral("11_zemfp_layers"));
        // The expected number is taken from the layer table itself, so a layer added there without
        // a mapping row for each of the three tools fails here.
        for (int tool : {1, 2, 3})
            QCOMPARE(b.count(QStringLiteral("11_zemfp_layers_ex_libs_mapping"),
                             QStringLiteral("librarian_id = ?"), {tool}),
                     layers);
        // The pad reader takes columns by position.
        QSqlQuery q = b.exec(QStringLiteral("SELECT * FROM `01_pad_master`"));
        // fieldName() counts from 0, so these are the third and the 25th column. A column inserted
        // before them would shift the ones behind it, and a reader that goes by position would
        // then take wrong values without any error.
        QCOMPARE(q.record().fieldName(2), QStringLiteral("zem_unit_id"));
        QCOMPARE(q.record().fieldName(24), QStringLiteral("maskexpansion"));
    }

    // Every name the editor pages and the import send is found by exact name, under the ids
    // the pages map back (0 stands for "any id").
    void templateLookupRows_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("idColumn");
        QTest::addColumn<QString>("nameColumn");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("id");
        // Turns one lookup into a data row. The tag joins table and name, so a failure points to
        // the exact row that is missing.
        auto add = [](const char *table, const char *idColumn, const char *nameColumn, const QString &name,
                      int id) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(table), name)))
                << QString::fromLatin1(table) << QString::fromLatin1(idColumn)
                << QString::fromLatin1(nameColumn) << name << id;
        };
        const QStringList units{"inch", "mils", "mm", "cm", "micron"};
        // The ids follow the order of the list from 1: inch is 1 and micron is 5. A unit inserted
        // in the middle would change the expected ids of those after it.
        for (int i = 0; i < units.size(); ++i)
            add("17_zem_unit", "zem_unit_id", "zem_unit_name", units.at(i), i + 1);
        const QList<QPair<QString, int>> padShapes{{"Round", 16},
                                                   {"Rectangle", 3},
                                                   {"Rectangle Round", 4},
                                                   {"Rectangle Chamfered", 5},
                                                   {"Oblong", 6},
                                                   {"Octagon", 7},
                                                   {"n-sided Polygon", 8},
                                                   {"Round Donut", 9},
                                                   {"Square Donut", 10},
                                                   {"Round Thermal", 11},
                                                   {"Rectangle Thermal_1", 12},
                                                   {"Oblong Thermal", 13},
                                                   {"Custom Shape", 14},
                                                   {"None", 0},
                                                   {"Circle", 0},
                                                   {"Square", 0},
                                                   {"Oval", 0}};
        for (const auto &shape : padShapes)
            add("03_zempad_shapes", "zempad_shape_id", "zempad_shape_name", shape.first, shape.second);
        const QStringList layers{"PadLayerRegularTop",    "PadLayerThermalTop",    "PadLayerAntiTop",
                                 "PadLayerRegularBottom", "PadLayerThermalBottom", "PadLayerAntiBottom",
                                 "PadLayerSolderTop",     "PadLayerSolderBottom",  "PadLayerPasteTop",
                                 "PadLayerPasteBottom"};
        for (const QString &layer : layers)
            add("07_zempds_layers", "zempad_layer_id", "zempad_layer_name", layer, 0);
        // These three are tied to their ids, while the other layers above only have to exist.
        add("07_zempds_layers", "zempad_layer_id", "zempad_layer_name", "PadLayerRegularInternal", 2);
        add("07_zempds_layers", "zempad_layer_id", "zempad_layer_name", "PadLayerThermalInternal", 5);
        add("07_zempds_layers", "zempad_layer_id", "zempad_layer_name", "PadLayerAntiInternal", 8);
        // Two spellings of the same words stand side by side, such as Mounting Hole and
        // MOUNTINGHOLE. A lookup by exact name needs a row for each of them.
        const QStringList mountTypes{"Surface Mount",
                                     "Through Hole",
                                     "Fiducial",
                                     "Mounting Hole",
                                     "Tooling Hole",
                                     "Through Hole Via",
                                     "Blind Buried Via",
                                     "Micro Via",
                                     "Shearing Hole",
                                     "Mechanical Hole",
                                     "THT",
                                     "VIA",
                                     "SLOT",
                                     "MOUNTINGHOLE",
                                     "MECHANICALHOLE",
                                     "TOOLINGHOLE",
                                     "FIDUCIAL"};
        for (const QString &type : mountTypes)
            add("08_zempds_mounttypes", "zempds_mnt_id", "zempds_mnt_name", type, 0);
    }
    void templateLookupRows()
    {
        QFETCH(QString, table);
        QFETCH(QString, idColumn);
        QFETCH(QString, nameColumn);
        QFETCH(QString, name);
        QFETCH(int, id);
        TempAppDir app;
        ProjectBuilder b = ProjectBuilder::open(app.templatePath());
        // SQL cannot bind table and column names as values, so they are put into the text, and
        // only the looked-up name is bound.
        QSqlQuery q = b.exec(
            QStringLiteral("SELECT `%1` FROM `%2` WHERE `%3` = ?").arg(idColumn, table, nameColumn), {name});
        QVERIFY2(q.next(), qPrintable(name));
        if (id != 0)
            QCOMPARE(q.value(0).toInt(), id);
        QVERIFY(!q.next()); // one row a name
    }

    // Detail rows are read per footprint, padstack and pad, and items by name, once per tree
    // node: a full scan for each turns a large project's tree from a fraction of a second
    // into minutes.
    void templateIndexesTheLookups_data()
    {
        QTest::addColumn<QString>("lookup");
        QTest::newRow("pins by footprint") << "SELECT * FROM `15_fp_detail` WHERE fp_reg_id = 1";
        QTest::newRow("pins by padstack") << "SELECT * FROM `15_fp_detail` WHERE pds_reg_id = 1";
        QTest::newRow("layer rows by padstack") << "SELECT * FROM `06_padstack_detail` WHERE pds_reg_id = 1";
        QTest::newRow("layer rows by pad") << "SELECT * FROM `06_padstack_detail` WHERE pad_id = 1";
        QTest::newRow("custom shape point by pad")
            << "SELECT * FROM `02_pad_cshape_details` WHERE pad_id = 1";
        QTest::newRow("footprint layers") << "SELECT * FROM `09_fp_layer_master` WHERE fp_reg_id = 1";
        QTest::newRow("footprint by name") << "SELECT * FROM `14_fp_master` WHERE fp_name = 'x'";
        QTest::newRow("padstack by name") << "SELECT * FROM `05_padstack_master` WHERE pds_name = 'x'";
        QTest::newRow("pad by name") << "SELECT * FROM `01_pad_master` WHERE pad_name = 'x'";
    }
    void templateIndexesTheLookups()
    {
        QFETCH(QString, lookup);
        TempAppDir app;
        ProjectBuilder b = ProjectBuilder::open(app.templatePath());
        // EXPLAIN QUERY PLAN does not run the lookup but returns one row for each step of it.
        // Column 3 holds the description, which starts with SEARCH when rows are found through a
        // key or an index and with SCAN when the table is read through.
        QSqlQuery plan = b.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + lookup);
        QStringList steps;
        while (plan.next())
            steps << plan.value(3).toString();
        // No steps at all means that the statement could not be prepared, for instance after a
        // table was renamed. That is reported apart from a missing index.
        QVERIFY2(!steps.isEmpty(), qPrintable(lookup));
        // The SELECT * in the lookups matters: a query answered from the index alone is described
        // as USING COVERING INDEX, which this text does not match.
        QVERIFY2(steps.join(QLatin1Char(' ')).contains(QStringLiteral("USING INDEX")),
                 qPrintable(steps.join('|')));
    }

    void newRowsReadAsNeverUploaded()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        // Only the name is given, so the other columns show the defaults of the table. toInt()
        // turns NULL into 0 as well, so the checks cover what a reader gets. The local counter
        // starts at a value other than 0 and so differs from rev_no_cloud.
        b.exec(QStringLiteral("INSERT INTO `14_fp_master` (fp_name) VALUES ('fp')"));
        QCOMPARE(b.scalar(QStringLiteral("SELECT is_downloaded FROM `14_fp_master`")).toInt(), 0);
        QCOMPARE(b.scalar(QStringLiteral("SELECT rev_no_cloud FROM `14_fp_master`")).toInt(), 0);
        QVERIFY(b.scalar(QStringLiteral("SELECT revision_number FROM `14_fp_master`")).toInt() != 0);

        // Keys are never reused: the newest row carries the largest id even after deletes.
        const int first = b.addPad(QStringLiteral("a"));
        const int second = b.addPad(QStringLiteral("b"));
        // Without AUTOINCREMENT SQLite takes the largest existing rowid plus one: with a at 1 and
        // b at 2, c would get 2 again once b is deleted. The comparison below asks for 3 or more
        // in that case.
        b.exec(QStringLiteral("DELETE FROM `01_pad_master` WHERE pad_id = ?"), {second});
        const int third = b.addPad(QStringLiteral("c"));
        QVERIFY(third > second && second > first);
    }

    // A name in use gets an underscore and a free number behind the whole name. A number that is
    // already part of the name is left as text: with abc_5 and abc_6 present, abc_5 becomes
    // abc_5_1 and not abc_7. An underscore at the end is not reused either, so abc_ becomes
    // abc__1.
    void createNewProjectPicksFreeName_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("used");
        QTest::newRow("free") << QStringList() << "abc"
                              << "abc";
        QTest::newRow("plain counts on") << QStringList{"abc", "abc_1", "abc_2"} << "abc"
                                         << "abc_3";
        QTest::newRow("numbered name keeps its number") << QStringList{"abc_5", "abc_6"} << "abc_5"
                                                        << "abc_5_1";
        QTest::newRow("numbered name counts on") << QStringList{"abc_5", "abc_5_1"} << "abc_5"
                                                 << "abc_5_2";
        QTest::newRow("trailing digit") << QStringList{"x9"} << "x9"
                                        << "x9_1";
        QTest::newRow("bare underscore") << QStringList{"abc_"} << "abc_"
                                         << "abc__1";
        QTest::newRow("digits only") << QStringList{"123"} << "123"
                                     << "123_1";
        QTest::newRow("spaces and quotes") << QStringList{"My 'Board'"} << "My 'Board'"
                                           << "My 'Board'_1";
        QTest::newRow("non-ascii") << QStringList() << QStringLiteral("Schaltplan-Ü")
                                   << QStringLiteral("Schaltplan-Ü");
    }

    void createNewProjectPicksFreeName()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, name);
        QFETCH(QString, used);
        TempAppDir app;
        for (const QString &e : existing)
            app.newProjectFile(e + QStringLiteral(".zem"));

        ZemraLocalDB db;
        QSignalSpy created(&db, &ZemraLocalDB::sendNewProject);
        db.createNewProject(name);
        // Listeners get the name that was really used, without folder or .zem, which can differ
        // from the requested one. The full path is in g_localDBFilePath.
        QCOMPARE(TestSupport::spyStrings(created), QStringList{used});
        const QString path = app.filePath(used + QStringLiteral(".zem"));
        QCOMPARE(g_localDBFilePath, path);
        QCOMPARE(db.getLocalDBFilePath(), path);
        QVERIFY(QFile::exists(path));
        // A damaged copy would also pass the check for existence, while connecting shows that the
        // file is accepted as a project.
        QVERIFY(db.connectDB());
    }

    void createNewProjectRefusesUnsafeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("slash") << "../escape";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("dot dot") << "..";
        // Joined from parts because a plain char literal passed as text would end at the zero
        // character.
        QTest::newRow("nul") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
        QTest::newRow("colon") << "c:x";
        QTest::newRow("star") << "a*";
        QTest::newRow("empty") << "";
        QTest::newRow("blank") << "   ";
    }

    void createNewProjectRefusesUnsafeNames()
    {
        QFETCH(QString, name);
        TempAppDir app;
        ZemraLocalDB db;
        QSignalSpy created(&db, &ZemraLocalDB::sendNewProject);
        QSignalSpy log(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        const QStringList before = QDir(app.path()).entryList(QDir::Files);
        // For ../escape this is escape.zem in the parent folder. For .. it is ...zem inside the
        // application folder: that name starts with a dot, so on Unix it counts as hidden and the
        // entryList() calls leave it out. Only the check of this path covers it.
        const QString target = QDir::cleanPath(app.path() + QLatin1Char('/') + name + QStringLiteral(".zem"));
        // A file that was there before says nothing about this call, so the path check at the end
        // counts only if the path was free.
        const bool targetBefore = QFileInfo(target).isFile();

        db.createNewProject(name);

        QCOMPARE(created.count(), 0);
        // One refusal gives exactly one message, so the user is neither left without a reason nor
        // told twice.
        QCOMPARE(log.count(), 1);
        QVERIFY(TestSupport::spyStrings(log).first().contains(QStringLiteral("Project not created")));
        QCOMPARE(QDir(app.path()).entryList(QDir::Files), before);
        // Nothing was written where the name points outside the application folder (other tests
        // write into the shared parent folder at the same time, so look only at that one path).
        QVERIFY2(targetBefore || !QFileInfo(target).isFile(), qPrintable(target));
        QVERIFY(g_localDBFilePath.isEmpty());
    }

    void missingTemplateIsReportedAndNothingChanges()
    {
        // Without a template, creation fails while another project is open. That project has to
        // stay open, so the global path may change only after the copy has worked. The message
        // names the template path to show which file is lacking.
        TempAppDir app(false);
        const QString open = app.newProjectFile(QStringLiteral("open.zem"));
        g_localDBFilePath = open;
        ZemraLocalDB db;
        QSignalSpy created(&db, &ZemraLocalDB::sendNewProject);
        QSignalSpy log(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        db.createNewProject(QStringLiteral("fresh"));
        QCOMPARE(created.count(), 0);
        QCOMPARE(log.count(), 1);
        QVERIFY(TestSupport::spyStrings(log).first().contains(app.templatePath()));
        QCOMPARE(g_localDBFilePath, open);
        QVERIFY(!QFile::exists(app.filePath(QStringLiteral("fresh.zem"))));
    }

    void failedTemplateCopyIsReportedAndNothingChanges()
    {
        TempAppDir app(false);
        // Something that is there but cannot be copied as a file (root reads any file).
        QVERIFY(QDir().mkpath(app.templatePath()));
        ZemraLocalDB db;
        QSignalSpy created(&db, &ZemraLocalDB::sendNewProject);
        QSignalSpy log(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        db.createNewProject(QStringLiteral("fresh"));
        QCOMPARE(created.count(), 0);
        QCOMPARE(log.count(), 1);
        QVERIFY(TestSupport::spyStrings(log).first().contains(QStringLiteral("fresh - Project not created")));
        // Nothing was open before, so the path has to stay empty and must not name a project that
        // was never written.
        QVERIFY(g_localDBFilePath.isEmpty());
        QVERIFY(!QFile::exists(app.filePath(QStringLiteral("fresh.zem"))));
    }

    void newProjectIsWritableEvenFromReadOnlyTemplate()
    {
        TempAppDir app;
        // QFile::copy() takes over the permissions of its source, so a project made from this
        // template would be read-only too unless write permission is added after the copy.
        QFile::setPermissions(app.templatePath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        ZemraLocalDB db;
        db.createNewProject(QStringLiteral("rw"));
        QVERIFY(QFile::permissions(g_localDBFilePath) & QFileDevice::WriteOwner);
    }

    // Saving writes a copy and leaves work.zem as the open project, so later changes go to the
    // working file and not to copy.zem. An existing target is refused and not replaced.
    void saveProjectCopiesWithoutOverwriting()
    {
        TempAppDir app;
        ZemraLocalDB db;
        QVERIFY(!db.saveProject(app.filePath(QStringLiteral("copy.zem")))); // nothing open
        QVERIFY(!QFile::exists(app.filePath(QStringLiteral("copy.zem"))));

        db.createNewProject(QStringLiteral("work"));
        {
            // The block ends the builder before the file is copied. The count of 1 in the copy
            // then shows that the footprint had reached the file.
            ProjectBuilder b = ProjectBuilder::open(g_localDBFilePath);
            b.addFootprint(QStringLiteral("SOIC8"));
        }
        QVERIFY(db.saveProject(app.filePath(QStringLiteral("copy.zem"))));
        QCOMPARE(ProjectBuilder::open(app.filePath(QStringLiteral("copy.zem")))
                     .count(QStringLiteral("14_fp_master")),
                 1);
        QVERIFY(!db.saveProject(app.filePath(QStringLiteral("copy.zem")))); // exists already
        QCOMPARE(g_localDBFilePath, app.filePath(QStringLiteral("work.zem")));
    }

    // Closing takes two steps. removeProject() moves the path from g_localDBFilePath to
    // g_tempZemPath, and deleteProject() deletes the file at that path and empties the second
    // global. Each returns false when it has nothing to work on, so a repeated call does no harm.
    void removeAndDeleteWorkingCopy()
    {
        TempAppDir app;
        ZemraLocalDB db;
        QVERIFY(!db.deleteProject()); // nothing set aside
        QVERIFY(!db.removeProject()); // nothing open
        db.createNewProject(QStringLiteral("work"));
        const QString path = g_localDBFilePath;
        // Connecting first means that the deletion is tried on a project that has been opened, not
        // only on an untouched copy.
        QVERIFY(db.connectDB());
        QVERIFY(db.removeProject());
        QVERIFY(g_localDBFilePath.isEmpty());
        QVERIFY(!db.removeProject()); // second call: nothing open any more
        QCOMPARE(g_tempZemPath, path);
        QVERIFY(db.deleteProject());
        QVERIFY(!QFile::exists(path));
        QVERIFY(g_tempZemPath.isEmpty());
    }

    // A working copy that cannot be deleted is the open project again, and the user is told.
    void undeletableWorkingCopyIsOpenAgain()
    {
        TempAppDir app;
        ZemraLocalDB db;
        db.createNewProject(QStringLiteral("work"));
        const QString path = g_localDBFilePath;
        // Root may delete any file; a folder in the file's place cannot be removed as a file.
        QVERIFY(QFile::remove(path));
        // mkpath() creates work.zem as a folder with another folder inside. As it is not empty,
        // removing it as an empty folder would fail as well.
        QVERIFY(QDir().mkpath(path + QStringLiteral("/held")));
        QVERIFY(db.removeProject());
        // The capture starts after removeProject(), which succeeds even with a folder at the path,
        // so the message found below comes from deleteProject().
        TestSupport::LogCapture log;
        QVERIFY(!db.deleteProject());
        QVERIFY(log.contains(QStringLiteral("Failed to File delete: ")));
        QCOMPARE(g_localDBFilePath, path);
        QVERIFY(g_tempZemPath.isEmpty());
        QVERIFY(QFileInfo(path).isDir());
    }

    // The path is set through setZemraPath() and not by createNewProject(), so the file is no
    // working copy. removeProject() still returns true, but deleteProject() refuses and the file
    // becomes the open project again.
    void deleteNeverTouchesAFileTheUserOpened()
    {
        TempAppDir app;
        const QString own = app.newProjectFile(QStringLiteral("mine.zem"));
        ZemraLocalDB db;
        PadstackWrapper wrapper;
        wrapper.setZemraPath(own);
        QVERIFY(db.removeProject());
        QVERIFY(!db.deleteProject());
        QVERIFY(QFile::exists(own));
        QCOMPARE(g_localDBFilePath, own);
    }

    // The two columns choose the case together. With create false there is no file at the path.
    // Empty content with create true stands for a cut-off template, and empty-db is only a marker
    // for a genuine database without project tables; it is never written as text.
    void connectRefusesFilesThatAreNoProject_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("create");
        QTest::newRow("missing") << QByteArray() << false;
        // 200 copies of the 36-character line make 7200 bytes, far more than the 100-byte header
        // of an SQLite file, so the refusal rests on the content and not on a short file.
        QTest::newRow("not sqlite") << QByteArray("this is a text file, not a database\n").repeated(200)
                                    << true;
        QTest::newRow("truncated") << QByteArray() << true;
        QTest::newRow("empty database") << QByteArray("empty-db") << true;
    }

    void connectRefusesFilesThatAreNoProject()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, create);
        TempAppDir app;
        const QString path = app.filePath(QStringLiteral("bad.zem"));
        QByteArray before;
        if (create) {
            if (content == "empty-db") {
                QSqlDatabase raw =
                    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
                raw.setDatabaseName(path);
                QVERIFY(raw.open());
                raw.exec(QStringLiteral("CREATE TABLE other (x INTEGER)"));
                raw.close();
                // removeDatabase() needs the handles of the connection to be gone, so raw is
                // overwritten first. Otherwise Qt warns that the connection is still in use.
                raw = QSqlDatabase();
                QSqlDatabase::removeDatabase(QStringLiteral("raw"));
            } else if (content.isEmpty()) {
                QFile t(app.templatePath());
                QVERIFY(t.open(QIODevice::ReadOnly));
                const QByteArray whole = t.readAll();
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly));
                // The first third keeps the SQLite header, so the file begins like a genuine
                // database and only the later pages are lacking.
                f.write(whole.left(whole.size() / 3));
            } else {
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(content);
            }
            // The files written above were closed at the end of their blocks, so their bytes are
            // on disk before this read. They are the reference for the comparison at the end.
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            before = f.readAll();
        }

        g_localDBFilePath = path;
        ZemraLocalDB db;
        TestSupport::LogCapture log;
        QVERIFY(!db.connectDB());
        QVERIFY(log.contains(QStringLiteral("Local DB Connection Error")));
        QVERIFY(log.contains(path));
        // SQLite by default creates a missing file when it opens one, so the missing case fails
        // here if the attempt left a new file behind.
        QCOMPARE(QFile::exists(path), create);
        if (create) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // A refused file may belong to another program, so it has to be the same byte for byte
            // after the attempt.
            QCOMPARE(f.readAll(), before);
        }
    }

    void emptyPathCreatesNothing()
    {
        TempAppDir app;
        ZemraLocalDB db;
        // The path is still empty from init(). SQLite accepts an empty file name and opens a
        // temporary database for it, so a successful open alone would not show that no project is
        // there.
        QVERIFY(!db.connectDB());
        QCOMPARE(QDir(app.path()).entryList(QDir::Files), QStringList{QStringLiteral("ZemraDefault.zem")});
    }

    void loginAndRequestSetters()
    {
        ZemraLocalDB db;
        // Without a group name the result is false, yet both values are stored. A caller cannot
        // take false to mean that the earlier login is still in place.
        QVERIFY(!db.setLoginUserDetail(QString(), QStringLiteral("Lib View Access")));
        QCOMPARE(g_LoginGrpName, QString());
        QCOMPARE(g_LoginPermissionName, QStringLiteral("Lib View Access"));
        QVERIFY(db.setLoginUserDetail(QStringLiteral("master_librarian"), QStringLiteral("Lib Full Access")));

        QVERIFY(db.setDownloadDetail(true, false));
        QVERIFY(g_is_footprint && !g_is_padstack);
        // A request with both flags off is valid and returns true. It also clears the footprint
        // flag set by the call before it.
        QVERIFY(db.setDownloadDetail(false, false));
        QVERIFY(!g_is_footprint && !g_is_padstack);
    }

    // setUploadDetail() has to overwrite the master flag itself: here it is still true and a user
    // id is set, and the flag must be false afterwards all the same.
    void uploadDetailWithoutMasterIsNeverMaster()
    {
        ZemraLocalDB db;
        g_is_master = true; // left over from an earlier login
        g_userId = 1;
        QVERIFY(db.setUploadDetail(false, true));
        QVERIFY(!g_is_master);
        QVERIFY(!g_is_footprint && g_is_padstack);
    }

    void uploadBatchFlagEmptiesSentPads()
    {
        ZemraLocalDB db;
        QVERIFY(db.setIsUploadMultiplePds(true));
        // The list is filled after the batch is switched on, so it is the switch to false that
        // empties it. Otherwise pads 4 and 9 would still be listed when the next batch starts. The
        // false returned there is the new state and not a failure.
        globalPadRegIdList = {4, 9};
        QVERIFY(!db.setIsUploadMultiplePds(false));
        QVERIFY(!isUploadMultiplePds);
        QVERIFY(globalPadRegIdList.isEmpty());
    }
};

// Supplies main() and runs the test functions in the order of their declaration, without a GUI.
QTEST_GUILESS_MAIN(TestProjectLifecycle)
#include "tst_projectlifecycle.moc"
