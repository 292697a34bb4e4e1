/*
 * Tests the import of footprints and padstacks from one project file into another, using real
 * SQLite files in a temporary directory. The helpers build a source project with known contents
 * and an empty target, and point the globals g_localDBFilePath and g_zemPath at them. Those
 * globals are how the import learns which files to use, so they must be set before it is called.
 * Tests then run ZemraLocalDB and judge it by its return code, its log signals, the rows in the
 * target and the hash of the source. Return codes seen here are 11 for a footprint, 22 for a
 * padstack, -1 for a failure and 0 for a type that is not handled.
 */
#include "localdb/zemralocaldb.h"
#include "localdb/zemralocaldb_p.h"
#include "projectbuilder.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QtTest>

using TestSupport::LogCapture;
using TestSupport::TempAppDir;

namespace {

// Holds both kinds of quote, so SQL that pastes the name between either kind of delimiter breaks.
// Only a bound or properly escaped name gets through.
const QString kQuoted = QStringLiteral("it's \"q\"");

// Hashes the whole content, so a rewrite that leaves the row counts alike still shows. A file that
// cannot be opened gives an empty array. Two hashes of a missing file therefore compare equal, and
// tests that care check for its existence separately.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The counts come in a fixed order: footprints, pins, padstacks, layer rows, pads. Comparisons
// with a literal list such as {0, 0, 0, 0, 0} depend on it.
QList<int> rowCounts(ProjectBuilder &b)
{
    QList<int> counts;
    for (const char *t :
         {"14_fp_master", "15_fp_detail", "05_padstack_master", "06_padstack_detail", "01_pad_master"})
        counts << b.count(QLatin1String(t));
    return counts;
}

// SQL cannot bind table or column names, so these are put into the text and must come from the
// test code itself. The searched name is bound, which lets names like kQuoted through unaltered.
int idOf(ProjectBuilder &b, const QString &table, const QString &key, const QString &nameColumn,
         const QString &name)
{
    return b.scalar(QStringLiteral("SELECT %1 FROM `%2` WHERE %3 = ?").arg(key, table, nameColumn), {name})
        .toInt();
}

int fpId(ProjectBuilder &b, const QString &name)
{
    return idOf(b, "14_fp_master", "fp_reg_id", "fp_name", name);
}
int pdsId(ProjectBuilder &b, const QString &name)
{
    return idOf(b, "05_padstack_master", "pds_reg_id", "pds_name", name);
}
int padId(ProjectBuilder &b, const QString &name)
{
    return idOf(b, "01_pad_master", "pad_id", "pad_name", name);
}

// Rows that point at nothing: pins without their footprint or padstack, layer rows without
// their padstack or pad.
int danglingRows(ProjectBuilder &b)
{
    // The two OR conditions count a row once even if both of its references are broken. The sum is
    // 0 just when neither table has such a row, which makes it a cheap check after any import.
    return b.count("15_fp_detail",
                   "fp_reg_id NOT IN (SELECT fp_reg_id FROM `14_fp_master`) OR pds_reg_id NOT IN "
                   "(SELECT pds_reg_id FROM `05_padstack_master`)") +
           b.count("06_padstack_detail", "pds_reg_id NOT IN (SELECT pds_reg_id FROM `05_padstack_master`) OR "
                                         "pad_id NOT IN (SELECT pad_id FROM `01_pad_master`)");
}

// Makes the project file itself refuse chosen rows; the condition is SQL that may look at the new
// row through NEW. RAISE(ABORT) undoes just the failing statement and leaves an open transaction
// with its earlier inserts in place, so taking those back is up to the import. The trigger is
// named after the table, so a second call for the same table and file would clash.
void refuseInserts(ProjectBuilder &b, const QString &table, const QString &condition)
{
    b.exec(QStringLiteral("CREATE TRIGGER `refuse_%1` BEFORE INSERT ON `%1` WHEN %2 "
                          "BEGIN SELECT RAISE(ABORT, 'insert refused'); END")
               .arg(table, condition));
}

// The other project file: footprint F with pins on padstacks A (three pins) and B (one pin); A and
// B share pad P, B also holds R. G has pins on A only, EMPTY none; LONE is a padstack no pin uses.
// The source rows carry master links and revisions of their own.
void buildSource(ProjectBuilder &s, int bigPins = 0)
{
    ProjectBuilder::Pad p{QStringLiteral("P")};
    p.shapeId = 4;
    p.diameter = 0.6;
    p.width = 1.5;
    p.height = 0.75;
    p.cloudId = 301;
    p.revision = 3;
    p.revNoCloud = 2;
    p.isDownloaded = 1;
    const int padP = s.addPad(p);
    // Sets further pad columns directly in SQL; importFootprintWithSharedPad reads three of them
    // back (3, 'A' and 0.125) to see that they are carried over.
    s.exec(
        QStringLiteral("UPDATE `01_pad_master` SET cornerleftright = 3, drillchar = 'A', plated = 'PLATED', "
                       "keepout_obstruct_type = 2, innerdia = 0.125, spokeangle = 45 WHERE pad_id = ?"),
        {padP});
    const int padR = s.addPad(QStringLiteral("R"));
    ProjectBuilder::Padstack a{QStringLiteral("A")};
    a.cloudId = 201;
    a.revision = 5;
    a.revNoCloud = 5;
    a.isDownloaded = 1;
    const int pdsA = s.addPadstack(a);
    const int pdsB = s.addPadstack(QStringLiteral("B"));
    const int lone = s.addPadstack(QStringLiteral("LONE"));
    s.addPadstackLayer(pdsA, 1, padP);
    s.addPadstackLayer(pdsA, 2, padP, 3);
    s.addPadstackLayer(pdsB, 1, padP);
    s.addPadstackLayer(pdsB, 10, padR);
    s.addPadstackLayer(lone, 1, padR);
    // The layer rows get a revision that no pad has. The import test expects the pad's revision on
    // the copied rows (3 for P, 1 for R), so a 9 there would show that the row's own value was
    // copied.
    s.exec(QStringLiteral("UPDATE `06_padstack_detail` SET revision_number = 9"));

    ProjectBuilder::Footprint f{QStringLiteral("F")};
    f.mountTypeId = 2;
    f.packageId = 42;
    f.compHeight = 1.25;
    f.unitId = 4;
    f.totalPins = 4;
    f.source = QStringLiteral("Altium");
    f.cloudId = 101;
    f.revision = 7;
    f.revNoCloud = 6;
    f.isDownloaded = 1;
    const int fpF = s.addFootprint(f);
    for (int i = 1; i <= 3; ++i)
        s.addPin(fpF, pdsA, QString::number(i), i * 1.27, -0.5, 90, 1);
    s.addPin(fpF, pdsB, QStringLiteral("4"), 9.5, 2.25, 45, 2);
    // Pin 4 differs from what its copy must hold in one column and agrees in the other: st_id 7
    // has to become 1, while revision 4 has to be kept.
    s.exec(QStringLiteral("UPDATE `15_fp_detail` SET st_id = 7, revision_number = 4 WHERE pinname = '4'"));
    const int fpG = s.addFootprint(QStringLiteral("G"));
    s.addPin(fpG, pdsA, QStringLiteral("1"));
    s.addFootprint(QStringLiteral("EMPTY"));
    s.addFootprint(QStringLiteral("ErrorLocal"));
    const int quoted = s.addFootprint(kQuoted);
    s.addPin(quoted, pdsB, QStringLiteral("1"));
    // The first pin stands on B and the rest on A, so a BIG of 2000 pins needs two padstacks. Pins
    // are laid out 50 to a row: pin 123 lies at x 23, y 2. One transaction spares SQLite a commit
    // for each insert.
    if (bigPins > 0) {
        const int big = s.addFootprint(QStringLiteral("BIG"));
        s.begin();
        for (int i = 0; i < bigPins; ++i)
            s.addPin(big, i == 0 ? pdsB : pdsA, QStringLiteral("P%1").arg(i), i % 50, i / 50);
        s.commit();
    }
}

// Sets up both files and the globals for one test. The source hash is taken once buildSource is
// done, so a test that wrote to the source afterwards would make sourceUnchanged() fail.
struct Projects
{
    explicit Projects(int bigPins = 0)
        : source(app.filePath(QStringLiteral("other.zem"))), project(app.filePath(QStringLiteral("p.zem")))
    {
        // The source must be filled before it is hashed. The project stays empty here; tests that
        // need clashing names or triggers add them to it before they import.
        buildSource(source, bigPins);
        g_localDBFilePath = project.path();
        g_zemPath = source.path();
        sourceHash = fileHash(source.path());
    }
    bool sourceUnchanged() const { return fileHash(source.path()) == sourceHash; }

    // Members are constructed in the order of declaration, and both builders take their paths from
    // app, so app must stay first. Destruction runs the other way round, so the builders are gone
    // before the object that supplied their directory.
    TempAppDir app;
    ProjectBuilder source;
    ProjectBuilder project;
    QByteArray sourceHash;
};

} // namespace

// Qt Test runs each private slot as a test, apart from init and cleanup, which it calls around
// them, and the slots ending in _data, which supply rows to the test of the same name.
class TestZemImport : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and again before each data row, so no row sees the paths,
    // login or import switches that another one set.
    void init()
    {
        TestSupport::resetGlobals();
        g_zemPath.clear();
    }
    // Qt Test calls this after a failed test too, so an early return from a QCOMPARE does not
    // leave globals pointing into a temporary directory.
    void cleanup()
    {
        TestSupport::resetGlobals();
        g_zemPath.clear();
    }

    // The result alone cannot tell success from failure: a good file and an unusable one both give
    // -1, and 0 stands for the empty path. What sets the rows apart is the names sent before the
    // marker, and the marker is expected on failure as well.
    void nameLists_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("footprints");
        QTest::addColumn<QStringList>("padstacks");
        const QStringList completed{"Completed"};
        QTest::newRow("names") << "other" << -1
                               << QStringList{"F", "G", "EMPTY", "ErrorLocal", kQuoted, "Completed"}
                               << QStringList{"A", "B", "LONE", "Completed"};
        QTest::newRow("empty path") << "" << 0 << QStringList() << QStringList();
        QTest::newRow("missing") << "missing" << -1 << completed << completed;
        QTest::newRow("not SQLite") << "text" << -1 << completed << completed;
        QTest::newRow("no project tables") << "bare" << -1 << completed << completed;
        QTest::newRow("the open project") << "project" << -1 << completed << completed;
    }
    void nameLists()
    {
        QFETCH(QString, file);
        QFETCH(int, result);
        QFETCH(QStringList, footprints);
        QFETCH(QStringList, padstacks);
        Projects p;
        // Stays empty for the "empty path" row, which matches none of the branches below.
        QString path;
        if (file == QLatin1String("other")) {
            path = p.source.path();
        } else if (file == QLatin1String("missing")) {
            path = p.app.filePath(QStringLiteral("missing.zem"));
        } else if (file == QLatin1String("text")) {
            path = p.app.filePath(QStringLiteral("text.zem"));
            // The file object closes at the end of this branch, which flushes the text to disk
            // before the hash further down is taken.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a database at all");
        } else if (file == QLatin1String("bare")) {
            path = p.app.filePath(QStringLiteral("bare.zem"));
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            // Gives a valid SQLite file without the project tables. The table is needed because
            // SQLite writes nothing to a new database file until something is stored in it.
            QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t (x)"));
            db.close();
            // The handle has to let go of the connection before removeDatabase, or Qt warns that
            // the connection is still in use.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("bare"));
        } else if (file == QLatin1String("project")) {
            path = p.project.path();
        }
        const QByteArray before = fileHash(path);

        LogCapture capture;
        ZemraLocalDB db;
        // The spies must be connected before the fetches, since the names arrive as signals during
        // the calls.
        QSignalSpy fpSpy(&db, &ZemraLocalDB::sigSendZemFpName);
        QSignalSpy pdsSpy(&db, &ZemraLocalDB::sigSendZemPdsName);
        QCOMPARE(db.fetch_Zem2Zem_fpName(path), result);
        QCOMPARE(db.fetch_Zem2Zem_pdsName(path), result);
        // Names in the order the file returns them (the dialog sorts them), then the end marker.
        for (QStringList *expected : {&footprints, &padstacks})
            std::sort(expected->begin(), expected->end() - (expected->isEmpty() ? 0 : 1));
        // The last entry is kept out of both sorts, so the comparison still proves that the marker
        // came last. The footprints compare as EMPTY, ErrorLocal, F, G, the quoted name, then
        // Completed. An empty list has no last entry to leave out, hence the 0.
        QStringList sentFp = TestSupport::spyStrings(fpSpy);
        QStringList sentPds = TestSupport::spyStrings(pdsSpy);
        for (QStringList *sent : {&sentFp, &sentPds})
            std::sort(sent->begin(), sent->end() - (sent->isEmpty() ? 0 : 1));
        QCOMPARE(sentFp, footprints);
        QCOMPARE(sentPds, padstacks);
        // Projects set g_zemPath to the source, so in the other rows the fetch itself must have
        // stored the path, even an empty or unusable one. The import takes no path argument and
        // relies on this global.
        QCOMPARE(g_zemPath, path);
        QCOMPARE(fileHash(path), before);
        // SQLite creates a missing file when it opens one for writing, and the hash comparison
        // would not tell if that happened to a file it could not read, so the path is checked
        // directly.
        if (file == QLatin1String("missing"))
            QVERIFY(!QFile::exists(path));
        if (result == -1 && file != QLatin1String("other"))
            QVERIFY(capture.contains(QStringLiteral("fetch_Zem2Zem_fpName")) &&
                    (capture.contains(QStringLiteral("Local DB Connection Error")) ||
                     capture.contains(QStringLiteral("the open project itself"))));
    }

    void importFootprintWithSharedPad()
    {
        Projects p;
        ZemraLocalDB db;
        QSignalSpy log(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        // The padstacks are reported before the footprint that needs them, in the order A, B. Pads
        // get no line of their own unless they were renamed.
        QCOMPARE(db.insert_ZemToZem_Import_Data(QStringLiteral("F"), QStringLiteral("#Footprint")), 11);
        QCOMPARE(TestSupport::spyStrings(log),
                 (QStringList{"A - Padstack Imported Successfully.", "B - Padstack Imported Successfully.",
                              "F - Footprint Imported Successfully."}));
        QVERIFY(p.sourceUnchanged());
        QVERIFY(!isUploadMultiplePds);

        ProjectBuilder &b = p.project;
        // Header, cloud and revision columns as in the other file.
        QSqlQuery q =
            b.exec(QStringLiteral("SELECT zemfp_mnt_id, zemfp_pkg_id, comp_height, zem_unit_id, total_pins, "
                                  "source, fp_reg_id_cloud, revision_number, is_downloaded, rev_no_cloud "
                                  "FROM `14_fp_master` WHERE fp_name = 'F'"));
        QVERIFY(q.next());
        const QVariantList fpExpected{2, 42, 1.25, 4, 4, "Altium", 101, 7, 1, 6};
        // Both sides are compared as text, so a column that comes back as another numeric type
        // than the literal still matches.
        for (int i = 0; i < fpExpected.size(); ++i)
            QCOMPARE(q.value(i).toString(), fpExpected.at(i).toString());
        // Ends the read, so this statement no longer holds a lock on the project file.
        q.finish();
        // In SQL a NULL operand makes the whole || chain NULL, so one column left unset fails the
        // check just as a wrong value does.
        QCOMPARE(
            b.scalar("SELECT pds_reg_id_cloud || ',' || revision_number || ',' || is_downloaded || ',' || "
                     "rev_no_cloud FROM `05_padstack_master` WHERE pds_name = 'A'")
                .toString(),
            QStringLiteral("201,5,1,5"));
        QCOMPARE(
            b.scalar("SELECT pad_id_cloud || ',' || revision_number || ',' || is_downloaded || ',' || "
                     "rev_no_cloud || ',' || cornerleftright || ',' || drillchar || ',' || innerdia FROM "
                     "`01_pad_master` WHERE pad_name = 'P'")
                .toString(),
            QStringLiteral("301,3,1,2,3,A,0.125"));

        // One copy of the shared pad; the layer rows of both padstacks point at it and carry the
        // pad's revision.
        QCOMPARE(b.count("01_pad_master"), 2);
        QCOMPARE(b.count("05_padstack_master"), 2);
        const int a = pdsId(b, "A"), bb = pdsId(b, "B"), padP = padId(b, "P"), padR = padId(b, "R");
        // Sorting by padstack id puts A first because A is imported before B and gets the lower
        // id. The expected rows below rest on that order.
        QSqlQuery layers =
            b.exec(QStringLiteral("SELECT pds_reg_id, zempds_layer_id, seq_id, pad_id, revision_number "
                                  "FROM `06_padstack_detail` ORDER BY pds_reg_id, zempds_layer_id"));
        QList<QVariantList> rows;
        while (layers.next())
            rows << QVariantList{layers.value(0).toInt(), layers.value(1).toInt(), layers.value(2).toInt(),
                                 layers.value(3).toInt(), layers.value(4).toInt()};
        layers.finish();
        // Traced from the source: A has layer 1 with sequence 0 and layer 2 with sequence 3, both
        // on P. B has layer 1 on P and layer 10 on R. The last number is the pad's revision, not
        // the 9 of the source rows.
        QCOMPARE(rows,
                 (QList<QVariantList>{
                     {a, 1, 0, padP, 3}, {a, 2, 3, padP, 3}, {bb, 1, 0, padP, 3}, {bb, 10, 0, padR, 1}}));

        // Pins on the copies, st_id 1, their own revision kept.
        const int f = fpId(b, "F");
        QCOMPARE(b.count("15_fp_detail", "fp_reg_id = ? AND pds_reg_id = ? AND st_id = 1", {f, a}), 3);
        QCOMPARE(
            b.count("15_fp_detail",
                    "fp_reg_id = ? AND pds_reg_id = ? AND st_id = 1 AND pinname = '4' AND point_x = 9.5 AND "
                    "point_y = 2.25 AND orientation = 45 AND zemfp_mntside_id = 2 AND revision_number = 4",
                    {f, bb}),
            1);
        QCOMPARE(danglingRows(b), 0);
    }

    // Names taken in the project by other items give free names (the whole name and a counter),
    // pads included while nobody is logged in; the Logs pane names both.
    void clashesGetFreeNames()
    {
        Projects p;
        ProjectBuilder &b = p.project;
        // These items share a name with the source's items but not their contents, so the import
        // may not take them for the same thing. P_1 is taken as well, which pushes the counter for
        // P on to 2.
        b.addFootprint(QStringLiteral("F"));
        b.addPadstack(QStringLiteral("A"));
        b.addPad(QStringLiteral("P"));
        b.addPad(QStringLiteral("P_1"));
        ZemraLocalDB db;
        QSignalSpy log(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        QCOMPARE(db.insert_ZemToZem_Import_Data(QStringLiteral("F"), QStringLiteral("#Footprint")), 11);
        // Lines follow the order of dependence: pad, padstack, footprint. For a renamed item the
        // line replaces the usual success line. P is named once although both A and B use it.
        QCOMPARE(TestSupport::spyStrings(log),
                 (QStringList{"P was imported as P_2: another pad of the project has that name",
                              "A was imported as A_1: another padstack of the project has that name",
                              "B - Padstack Imported Successfully.",
                              "F was imported as F_1: another footprint of the project has that name"}));
        for (const char *name : {"F", "F_1"})
            QCOMPARE(b.count("14_fp_master", "fp_name = ?", {name}), 1);
        QCOMPARE(b.count("05_padstack_master", "pds_name IN ('A', 'A_1', 'B')"), 3);
        QCOMPARE(b.count("01_pad_master", "pad_name IN ('P', 'P_1', 'P_2', 'R')"), 4);
        // The difference is 0 just when no name occurs twice and none is NULL.
        QCOMPARE(b.scalar("SELECT COUNT(*) - COUNT(DISTINCT pad_name) FROM `01_pad_master`").toInt(), 0);
        const int copy = fpId(b, "F_1");
        QCOMPARE(b.count("15_fp_detail", "fp_reg_id = ? AND pds_reg_id = ?", {copy, pdsId(b, "A_1")}), 3);
        // Both layers of A used P in the source, so both rows of the renamed padstack must point
        // at the renamed pad and not at the project's own P.
        QCOMPARE(b.count("06_padstack_detail", "pds_reg_id = ? AND pad_id = ?",
                         {pdsId(b, "A_1"), padId(b, "P_2")}),
                 2);
        QVERIFY(p.sourceUnchanged());
    }

    // Footprints on one padstack bring it once: the second finds the project's padstack of the
    // name made alike, and its pads, and stands on them.
    void footprintsSharingAPadstackBringItOnce()
    {
        Projects p;
        ZemraLocalDB db;
        QCOMPARE(db.insert_ZemToZem_Import_Data(QStringLiteral("F"), QStringLiteral("#Footprint")), 11);
        // Created after the first import, so it holds the lines of the second one alone. The
        // missing line for A shows that the padstack was reused and not copied again.
        QSignalSpy log(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        QCOMPARE(db.insert_ZemToZem_Import_Data(QStringLiteral("G"), QStringLiteral("#Footprint")), 11);
        QCOMPARE(TestSupport::spyStrings(log), QStringList{"G - Footprint Imported Successfully."});
        ProjectBuilder &b = p.project;
        QCOMPARE(b.count("05_padstack_master"), 2);
        QCOMPARE(b.count("15_fp_detail", "fp_reg_id = ? AND pds_reg_id = ?", {fpId(b, "G"), pdsId(b, "A")}),
                 1);
        QCOMPARE(b.count("01_pad_master"), 2);
        QCOMPARE(danglingRows(b), 0);
    }

    // A padstack whose pads the project holds under other names (the project's own P is another
    // pad): its copy stands on the renamed pad, and a second footprint on it takes that copy.
    void renamedCopyIsBroughtOnce()
    {
        Projects p;
        ProjectBuilder &b = p.project;
        b.addPad(QStringLiteral("P"));
        b.addPadstack(QStringLiteral("A"));
        ZemraLocalDB db;
        QSignalSpy log(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        // G goes first and brings A as A_1 on P_1. F then needs A again and must recognise A_1 as
        // its copy, although the project's padstack named A is a different one. Otherwise an A_2
        // would appear.
        QCOMPARE(db.insert_ZemToZem_Import_Data(QStringLiteral("G"), QStringLiteral("#Footprint")), 11);
        QCOMPARE(db.insert_ZemToZem_Import_Data(QStringLiteral("F"), QStringLiteral("#Footprint")), 11);
        QCOMPARE(b.count("05_padstack_master", "pds_name LIKE 'A%'"), 2);
        QCOMPARE(b.count("01_pad_master", "pad_name LIKE 'P%'"), 2);
        const int a1 = pdsId(b, "A_1");
        // One pin from G and three from F.
        QCOMPARE(b.count("15_fp_detail", "pds_reg_id = ?", {a1}), 4);
        QCOMPARE(b.count("06_padstack_detail", "pds_reg_id = ? AND pad_id = ?", {a1, padId(b, "P_1")}), 2);
        const QStringList lines = TestSupport::spyStrings(log);
        // QStringList::count compares whole lines, so this proves that the rename was reported
        // once over both imports.
        QCOMPARE(lines.count(
                     QStringLiteral("A was imported as A_1: another padstack of the project has that name")),
                 1);
        QCOMPARE(
            lines.count(QStringLiteral("P was imported as P_1: another pad of the project has that name")),
            1);
        QCOMPARE(danglingRows(b), 0);
    }

    // A padstack by itself copies every pad it uses, also after a footprint import that failed
    // with the pad-skip switch on (and left nothing behind).
    void padstackAloneAfterAFailedFootprint()
    {
        Projects p;
        // Pin 4 is the one on padstack B. The padstacks and pads that F needs are not refused
        // themselves, so the zero counts below show that the import took back whatever it had
        // already written.
        refuseInserts(p.project, "15_fp_detail", "NEW.pinname = '4'");
        ZemraLocalDB db;
        QCOMPARE(db.insert_ZemToZem_Import_Data(QStringLiteral("F"), QStringLiteral("#Footprint")), -1);
        // Both globals are shared with later imports. Left over from the failed run, they could
        // make the next padstack import leave out pads that the project does not have.
        QVERIFY(!isUploadMultiplePds);
        QVERIFY(globalPadRegIdList.isEmpty());
        ProjectBuilder &b = p.project;
        QCOMPARE(rowCounts(b), (QList<int>{0, 0, 0, 0, 0}));

        QSignalSpy log(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        // The trigger is still there but does not matter now, since a padstack import writes no
        // pins. The same ZemraLocalDB object is used again to show that the failure left no state
        // in it.
        QCOMPARE(db.insert_ZemToZem_Import_Data(QStringLiteral("B"), QStringLiteral("#Padstack")), 22);
        QCOMPARE(TestSupport::spyStrings(log), QStringList{"B - Padstack Imported Successfully."});
        const int b1 = pdsId(b, "B");
        QCOMPARE(b.count("06_padstack_detail", "pds_reg_id = ?", {b1}), 2);
        QCOMPARE(b.count("06_padstack_detail", "pds_reg_id = ? AND pad_id IN (?, ?)",
                         {b1, padId(b, "P"), padId(b, "R")}),
                 2);
        // Importing the same padstack again gives 22 as well; only the log line tells that nothing
        // was copied.
        QCOMPARE(db.insert_ZemToZem_Import_Data(QStringLiteral("B"), QStringLiteral("#Padstack")), 22);
        QCOMPARE(
            TestSupport::spyStrings(log).last(),
            QStringLiteral("B - Padstack is in the project already: the project's padstack of that name is "
                           "the same."));
        QCOMPARE(b.count("05_padstack_master", "pds_name LIKE 'B%'"), 1);
        QCOMPARE(db.insert_ZemToZem_Import_Data(QStringLiteral("LONE"), QStringLiteral("#Padstack")), 22);
        QCOMPARE(b.count("05_padstack_master", "pds_name = 'LONE'"), 1);
        // LONE stands on R, which came in with B, so the number of pads stays at P and R.
        QCOMPARE(b.count("01_pad_master"), 2);
        QCOMPARE(danglingRows(b), 0);
        QVERIFY(p.sourceUnchanged());
    }

    // The padstack column counts what the footprint's pins need: the quoted one has a single pin
    // on B, while BIG uses both A and B.
    void footprintShapes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pins");
        QTest::addColumn<int>("padstacks");
        QTest::newRow("quotes in the name") << kQuoted << 1 << 1;
        QTest::newRow("no pins") << "EMPTY" << 0 << 0;
        QTest::newRow("named like an error marker") << "ErrorLocal" << 0 << 0;
        QTest::newRow("2000 pins") << "BIG" << 2000 << 2;
    }
    void footprintShapes()
    {
        QFETCH(QString, name);
        QFETCH(int, pins);
        QFETCH(int, padstacks);
        // The big footprint is built for each row, although just the last one imports it, so the
        // source is the same throughout.
        Projects p(2000);
        ZemraLocalDB db;
        QSignalSpy log(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        QCOMPARE(db.insert_ZemToZem_Import_Data(name, QStringLiteral("#Footprint")), 11);
        // Lines for the padstacks come first, so the footprint's own line is the last one.
        QCOMPARE(TestSupport::spyStrings(log).last(),
                 name + QStringLiteral(" - Footprint Imported Successfully."));
        ProjectBuilder &b = p.project;
        QCOMPARE(b.count("15_fp_detail", "fp_reg_id = ?", {fpId(b, name)}), pins);
        QCOMPARE(b.count("05_padstack_master"), padstacks);
        QCOMPARE(danglingRows(b), 0);
        QVERIFY(p.sourceUnchanged());
    }

    // A type that is not matched exactly gives 0, and a refused file or name gives -1. An empty
    // "logged" means that the log is not checked for that row.
    void refusedImports_data()
    {
        QTest::addColumn<QString>("source"); // which file is the other project
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("logged");
        QTest::newRow("type in other case") << "other"
                                            << "F"
                                            << "#footprint" << 0 << "";
        QTest::newRow("unknown type") << "other"
                                      << "F"
                                      << "#Pad" << 0 << "";
        QTest::newRow("name not in the file") << "other"
                                              << "NOPE"
                                              << "#Footprint" << -1 << "is not in";
        QTest::newRow("padstack not in the file") << "other"
                                                  << "F"
                                                  << "#Padstack" << -1 << "is not in";
        QTest::newRow("missing file") << "missing"
                                      << "F"
                                      << "#Footprint" << -1 << "Local DB Connection Error";
        QTest::newRow("not SQLite") << "text"
                                    << "F"
                                    << "#Footprint" << -1 << "Local DB Connection Error";
        QTest::newRow("no project tables") << "bare"
                                           << "F"
                                           << "#Footprint" << -1 << "lacks the project tables";
        QTest::newRow("no project open") << "noproject"
                                         << "F"
                                         << "#Footprint" << -1 << "Local DB Connection Error";
        QTest::newRow("the open project") << "project"
                                          << "F"
                                          << "#Footprint" << -1 << "the open project itself";
        QTest::newRow("the open project by a link") << "link"
                                                    << "F"
                                                    << "#Padstack" << -1 << "the open project itself";
    }
    void refusedImports()
    {
        QFETCH(QString, source);
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(int, result);
        QFETCH(QString, logged);
        Projects p;
        // Gives the project a footprint and a padstack named F. In the "project" and "link" rows
        // the name could thus be found, so the refusal must come from noticing that both paths
        // lead to one file.
        p.project.addFootprint(QStringLiteral("F"));
        p.project.addPadstack(QStringLiteral("F"));
        if (source == QLatin1String("missing")) {
            g_zemPath = p.app.filePath(QStringLiteral("missing.zem"));
        } else if (source == QLatin1String("text")) {
            g_zemPath = p.app.filePath(QStringLiteral("text.zem"));
            QFile f(g_zemPath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(2048, 'z'));
        } else if (source == QLatin1String("bare")) {
            g_zemPath = p.app.filePath(QStringLiteral("bare.zem"));
            ProjectBuilder::open(g_zemPath).exec(QStringLiteral("CREATE TABLE t (x)"));
        } else if (source == QLatin1String("noproject")) {
            g_localDBFilePath.clear();
        } else if (source == QLatin1String("project")) {
            g_zemPath = p.project.path();
        } else if (source == QLatin1String("link")) {
            g_zemPath = p.app.filePath(QStringLiteral("link.zem"));
            // The link has another path than the project but leads to the same file, so comparing
            // the two paths as strings would not notice it.
            QVERIFY(QFile::link(p.project.path(), g_zemPath));
        }
        // The state is recorded after the setup above, which itself writes to the files. For a
        // missing file both hashes are empty, which is why its existence is checked at the end.
        const QList<int> before = rowCounts(p.project);
        const QByteArray projectBefore = fileHash(p.project.path());
        const QByteArray otherBefore = fileHash(g_zemPath);

        LogCapture capture;
        ZemraLocalDB db;
        QCOMPARE(db.insert_ZemToZem_Import_Data(name, type), result);
        QCOMPARE(rowCounts(p.project), before);
        QCOMPARE(fileHash(p.project.path()), projectBefore);
        QCOMPARE(fileHash(g_zemPath), otherBefore);
        QVERIFY(p.sourceUnchanged());
        // On failure the captured log is printed, which shows the reason that was given instead of
        // the expected one.
        if (!logged.isEmpty())
            QVERIFY2(capture.contains(logged), qPrintable(capture.lines().join('\n')));
        if (source == QLatin1String("missing"))
            QVERIFY(!QFile::exists(g_zemPath));
    }

    // A copy the project file refuses fails the footprint, which comes in whole or not at all: the
    // project file is left as it was, byte for byte, and no line claims a part of it came in.
    void failedCopiesAreSkipped_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("condition");
        // The condition 1 is true for any row, so no footprint header gets in. The other rows
        // refuse one named item, so parts of the import may already have been written when the
        // refusal comes.
        QTest::newRow("footprint header") << "14_fp_master"
                                          << "1";
        QTest::newRow("padstack B") << "05_padstack_master"
                                    << "NEW.pds_name = 'B'";
        QTest::newRow("pad R") << "01_pad_master"
                               << "NEW.pad_name = 'R'";
        QTest::newRow("a pin") << "15_fp_detail"
                               << "NEW.pinname = '4'";
    }
    void failedCopiesAreSkipped()
    {
        QFETCH(QString, table);
        QFETCH(QString, condition);
        Projects p;
        refuseInserts(p.project, table, condition);
        // Taken after the trigger was created, because the trigger is stored in the project file
        // and changes its bytes.
        const QByteArray before = fileHash(p.project.path());
        ZemraLocalDB db;
        QSignalSpy log(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        QCOMPARE(db.insert_ZemToZem_Import_Data(QStringLiteral("F"), QStringLiteral("#Footprint")), -1);
        QCOMPARE(rowCounts(p.project), (QList<int>{0, 0, 0, 0, 0}));
        QCOMPARE(fileHash(p.project.path()), before);
        // In a successful import A is reported before B and F. An empty log here means that such
        // lines may not go out before the whole footprint is known to be in.
        QCOMPARE(TestSupport::spyStrings(log), QStringList());
        QVERIFY(!isUploadMultiplePds);
        QVERIFY(p.sourceUnchanged());
    }

    // When the free-name search answers an error marker, the marker is never stored as a name.
    void errorMarkersAreNeverStored()
    {
        Projects p;
        g_userId = 5; // logged in, but the master cannot be reached: the search answers an error
        LogCapture capture;
        ZemraLocalDB db;
        // The failure values differ: the footprint and pad inserts answer 0, the padstack insert
        // -1. A caller that tests for just one of them would take the other for a valid id.
        QCOMPARE(db.add_Zem_FpMaster("F", 1, 0, 1.0, 3, 0, "s", 0, 1, 0, 0), 0);
        QCOMPARE(db.add_Zem_PadstackMaster("A", 1, 0, 1, 0, 0), -1);
        QCOMPARE(db.add_Zem_PadMaster("P", 3, 1, 16, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "-1", -1, -1, -1,
                                      "-1", 0, 0, 0, 0, 0, 1, 0, 0),
                 0);
        QCOMPARE(db.insert_ZemToZem_Import_Data(QStringLiteral("F"), QStringLiteral("#Footprint")), -1);
        QCOMPARE(rowCounts(p.project), (QList<int>{0, 0, 0, 0, 0}));
        QVERIFY(capture.contains(QStringLiteral("The free-name search failed")));
    }

    // Calls the single-record inserts directly, so one project file is enough and g_zemPath stays
    // empty.
    void recordInserts()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        const int pad = db.add_Zem_PadMaster("P", 3, 1, 16, 1, 1, 1, 0, 0, 2.0, 0, 0, 0, 0, 0, 0, 0, "-1", -1,
                                             -1, -1, "-1", 0, 0, 0, 0, 88, 6, 1, 5);
        QVERIFY(pad > 0);
        // The last four arguments of the call, 88, 6, 1 and 5, must land in the cloud id,
        // revision, downloaded and cloud revision columns in that order. The 2.0 reads back as 2
        // from cornerleftright.
        QCOMPARE(b.scalar("SELECT cornerleftright || ',' || pad_id_cloud || ',' || revision_number || ',' || "
                          "is_downloaded || ',' || rev_no_cloud FROM `01_pad_master` WHERE pad_id = ?",
                          {pad})
                     .toString(),
                 QStringLiteral("2,88,6,1,5"));
        const int pds = db.add_Zem_PadstackMaster("PS", 2, 77, 4, 1, 3);
        QVERIFY(pds > 0);

        // The detail inserts write on the project file the caller opened, and nowhere else.
        LogCapture capture;
        // With the connection closed, the detail inserts must fail and log it instead of opening
        // the file themselves. Their results are not looked at here, so the log and the row counts
        // are the evidence.
        DefaultConnection::close();
        db.add_Zem_FpDetail(1, pds, 1, 0, 0, "1", 0, 1, 2);
        db.add_Zem_PadstackDetail(pds, 1, 0, pad, 6);
        QCOMPARE(b.count("15_fp_detail"), 0);
        QCOMPARE(b.count("06_padstack_detail"), 0);
        QVERIFY(capture.contains(QStringLiteral("add_fp_detail query not executed: ")));
        QVERIFY(capture.contains(QStringLiteral("add_padstack_detail query not executed: ")));
        QVERIFY(db.connectDB());
        // The apostrophe in the pin name must reach the table unaltered; the count below finds the
        // row by exactly that name.
        db.add_Zem_FpDetail(1, pds, 3, 1.5, 2.5, "A'1", 90, 2, 2);
        db.add_Zem_PadstackDetail(pds, 2, 4, pad, 6);
        db.add_Zem_PadstackDetail(pds, 2, 5, 0, 6); // no pad: refused
        db.closeDB();
        QCOMPARE(b.count("15_fp_detail", "st_id = 3 AND pinname = ? AND revision_number = 2", {"A'1"}), 1);
        QCOMPARE(b.count("06_padstack_detail", "seq_id = 4 AND pad_id = ? AND revision_number = 6", {pad}),
                 1);
        // The total of one shows that neither the attempt on the closed connection nor the row
        // without a pad was stored.
        QCOMPARE(b.count("06_padstack_detail"), 1);
    }
};

// Runs the tests with a QCoreApplication, so they need no display. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestZemImport)
#include "tst_zemimport.moc"
