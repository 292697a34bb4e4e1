/*
 * Runs the row inserts and the old table builder of ZemraLocalDB against real SQLite files in a
 * temporary directory. Each test puts a file path into g_localDBFilePath before it makes a
 * ZemraLocalDB, then calls it. Where rows are expected, they are read back through a
 * ProjectBuilder on the same file, so stored values count and not just return codes. Failures and
 * skipped steps show up as log text, so LogCapture has to be created before the calls it listens
 * to.
 */
#include "localdb/zemralocaldb.h"
#include "projectbuilder.h"
#include "readonlyfile.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QtTest>

using TestSupport::LogCapture;
using TestSupport::TempAppDir;

// Bare footprint, pin and outline-shape rows, and the builder of the older schema.
class TestRecordInserts : public QObject
{
    Q_OBJECT

private slots:
    // g_localDBFilePath outlives a test function, so the globals are reset on both sides of each
    // one.
    void init() { TestSupport::resetGlobals(); }
    void cleanup() { TestSupport::resetGlobals(); }

    void bareRows()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        // The quote in the name would end an SQL string literal early if the name were pasted into
        // the statement unescaped.
        const int first = db.insert_fpMaster(QStringLiteral("F'1"));
        QVERIFY(first > 0);
        // No check of its own: a second header of the same name.
        QCOMPARE(db.insert_fpMaster(QStringLiteral("F'1")), first + 1);
        // The three columns are joined in SQL because || gives NULL as soon as one part is NULL,
        // so a default left unset fails the comparison too.
        QCOMPARE(b.scalar(QStringLiteral(
                              "SELECT is_downloaded || '/' || rev_no_cloud || '/' || revision_number FROM "
                              "`14_fp_master` WHERE fp_reg_id = ?"),
                          {first})
                     .toString(),
                 QStringLiteral("0/0/1"));
        // Success is 0 here, not a row id as with insert_fpMaster. This test adds no padstack
        // 4711, so the pin must go in without one.
        QCOMPARE(db.insert_fpDetail(first, 4711, 10, -20), 0);
        // The whole numbers 10 and -20 come back as 10.0 and -20.0, so the coordinates are stored
        // as reals. With no WHERE, the query relies on this pin being the only row.
        QCOMPARE(b.scalar(QStringLiteral(
                              "SELECT fp_reg_id || '/' || pds_reg_id || '/' || point_x || '/' || point_y "
                              "FROM `15_fp_detail`"))
                     .toString(),
                 QStringLiteral("%1/4711/10.0/-20.0").arg(first));
        const int shape = db.insert_oshp_Master(6, first, 3);
        QCOMPARE(shape, 1);
        QCOMPARE(db.insert_oshpDetail(shape, 1, 2, 3), 0);
        // Unlike the pin coordinates, these values read back without a decimal point.
        QCOMPARE(
            b.scalar(QStringLiteral("SELECT oshp_id || '/' || pos_x || '/' || pos_y || '/' || diamater FROM "
                                    "`oshp_details`"))
                .toString(),
            QStringLiteral("%1/1/2/3").arg(shape));
    }

    void readOnlyOrMissingFile()
    {
        TempAppDir app;
        const QString path = app.filePath(QStringLiteral("p.zem"));
        {
            // The builder lives only in this block, so it is gone before the file is made
            // read-only.
            ProjectBuilder b(path);
        }
        QVERIFY(LocalDbTest::makeReadOnly(path));
        g_localDBFilePath = path;
        ZemraLocalDB db;
        LogCapture log;
        QCOMPARE(db.insert_fpMaster(QStringLiteral("F")), -1);
        QCOMPARE(db.insert_fpDetail(1, 1, 0, 0), -1);
        QCOMPARE(db.insert_oshp_Master(1, 1, 1), -1);
        QCOMPARE(db.insert_oshpDetail(1, 1, 1, 1), -1);
        // "readonly" is part of SQLite's own error text, which shows that the write was refused by
        // the database and that its message reached the log.
        QVERIFY(log.contains(QStringLiteral("readonly")));
        QVERIFY(!log.contains(QStringLiteral("Inserted!")));
        // The same db object goes on with a path that has no file behind it; the failure code must
        // stay -1.
        g_localDBFilePath = app.filePath(QStringLiteral("missing.zem"));
        QCOMPARE(db.insert_fpMaster(QStringLiteral("F")), -1);
        QCOMPARE(db.insert_oshpDetail(1, 1, 1, 1), -1);
    }

    void olderSchemaOnAnEmptyFile()
    {
        TempAppDir app;
        const QString path = app.filePath(QStringLiteral("old.db"));
        {
            // SQLite takes a zero-length file as a valid database without tables. The block closes
            // the file before the database code opens it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        g_localDBFilePath = path;
        ZemraLocalDB db;
        LogCapture log;
        db.createTables();
        db.insert_DefaultData();
        ProjectBuilder reader = ProjectBuilder::open(path);
        // Names starting with sqlite are left out because SQLite adds tables of its own, such as
        // sqlite_sequence, which would upset the count.
        QCOMPARE(
            reader
                .scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name NOT "
                                       "LIKE 'sqlite%'"))
                .toInt(),
            9);
        // The pad table exists, and its unique key is over the shape column.
        QCOMPARE(
            reader
                .scalar(QStringLiteral("SELECT group_concat(name) FROM pragma_index_info((SELECT name FROM "
                                       "pragma_index_list('01_pad_master') WHERE origin = 'u'))"))
                .toString(),
            QStringLiteral("width,height,zempad_shape_id"));
        QCOMPARE(reader.count(QStringLiteral("17_zem_unit")), 4);
        QCOMPARE(reader.count(QStringLiteral("mounttype")), 2);
        QCOMPARE(reader.count(QStringLiteral("layer")), 9);
        QCOMPARE(reader.count(QStringLiteral("03_zempad_shapes")), 24);
        // The row with id 24 is checked as well as the count of 24, which ties the last id to its
        // name.
        QCOMPARE(reader
                     .scalar(QStringLiteral("SELECT zempad_shape_name FROM `03_zempad_shapes` WHERE "
                                            "zempad_shape_id = 24"))
                     .toString(),
                 QStringLiteral("Next"));
        QVERIFY(log.contains(QStringLiteral(" Pad master Table created")));
        // One statement names a table that is not among those created. Its error must be logged,
        // and the counts above show that the other default rows are stored all the same.
        QVERIFY(log.contains(QStringLiteral("no such table: side")));

        // A second run adds nothing and says why the tables were not created.
        log.clear();
        db.createTables();
        db.insert_DefaultData();
        // The log was cleared before the second run, so this text can't be left over from the
        // first.
        QVERIFY(log.contains(QStringLiteral("already exists")));
        QCOMPARE(reader.count(QStringLiteral("17_zem_unit")), 4);
        QCOMPARE(reader.count(QStringLiteral("03_zempad_shapes")), 24);
    }

    void olderSchemaLeavesATemplateFileAlone()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        g_localDBFilePath = b.path();
        // The counts are taken from the new project file before any call, so the test doesn't
        // depend on how many rows a project starts with.
        const int units = b.count(QStringLiteral("17_zem_unit"));
        const int shapes = b.count(QStringLiteral("03_zempad_shapes"));
        ZemraLocalDB db;
        db.createTables();
        db.insert_DefaultData();
        db.update();
        db.deleteData();
        QCOMPARE(b.count(QStringLiteral("17_zem_unit")), units);
        QCOMPARE(b.count(QStringLiteral("03_zempad_shapes")), shapes);
        // A count alone would miss a row that was replaced or renamed, so the content of one unit
        // is checked too.
        QCOMPARE(b.scalar(QStringLiteral("SELECT zem_unit_name FROM `17_zem_unit` WHERE zem_unit_id = 4"))
                     .toString(),
                 QStringLiteral("cm"));
        // Two outcomes pass: mounttype was never created, or it exists and is empty. The existence
        // test has to come first, since || then skips a count on a table that isn't there.
        QVERIFY(!b.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'mounttype'"))
                     .toBool() ||
                b.count(QStringLiteral("mounttype")) == 0);
    }
};

// Runs under QCoreApplication, so no display is needed. The .moc include below is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestRecordInserts)
#include "tst_recordinserts.moc"
