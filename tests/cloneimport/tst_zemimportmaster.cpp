#include "localdb/zemralocaldb.h"
#include "masterdb/zemramasterdb.h"
#include "masteritems.h"
#include "mastertestcase.h"
#include "mastertestdb.h"
#include "projectbuilder.h"
#include "rowrecorder.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QtTest>

using TestSupport::TempAppDir;

namespace {

// Footprint `footprint` in `file`: pins 1 and 2 on padstack A, whose layers 1 and 10 hold pads P
// and R; pin 2 at x `pin2X`, turned `pin2Angle`. Its id.
int addFootprintOnA(ProjectBuilder &file, const ProjectBuilder::Footprint &footprint = {QStringLiteral("F")},
                    double pin2X = 0, double pin2Angle = 0)
{
    const int p = file.addPad(QStringLiteral("P"));
    const int r = file.addPad(QStringLiteral("R"));
    const int a = file.addPadstack(QStringLiteral("A"));
    file.addPadstackLayer(a, 1, p);
    file.addPadstackLayer(a, 10, r);
    const int f = file.addFootprint(footprint);
    file.addPin(f, a, QStringLiteral("1"));
    file.addPin(f, a, QStringLiteral("2"), pin2X, 0, pin2Angle);
    return f;
}

// Footprint `fp` in `file`: pins 1 and 2 (at x 1.27) on padstack `padstack`, whose layers 1 and 10
// hold the one pad `pad`. Its id.
int addFootprintOnOnePad(ProjectBuilder &file, const ProjectBuilder::Pad &pad,
                         const ProjectBuilder::Padstack &padstack, const ProjectBuilder::Footprint &fp)
{
    const int p = file.addPad(pad);
    const int s = file.addPadstack(padstack);
    file.addPadstackLayer(s, 1, p);
    file.addPadstackLayer(s, 10, p);
    const int f = file.addFootprint(fp);
    file.addPin(f, s, QStringLiteral("1"));
    file.addPin(f, s, QStringLiteral("2"), 1.27);
    return f;
}

// Every footprint, pad and padstack of `file` with its note: "kind|name|master id|revision|cloud
// revision", sorted.
QStringList notesOf(ProjectBuilder &file)
{
    return file.rows(QStringLiteral(
        "SELECT 'fp', fp_name, COALESCE(fp_reg_id_cloud, 0), revision_number, rev_no_cloud FROM "
        "`14_fp_master` UNION ALL SELECT 'pad', pad_name, COALESCE(pad_id_cloud, 0), revision_number, "
        "rev_no_cloud FROM `01_pad_master` UNION ALL SELECT 'pds', pds_name, COALESCE(pds_reg_id_cloud, 0), "
        "revision_number, rev_no_cloud FROM `05_padstack_master`"));
}

// Footprint `name` (row `fp`) of `file` uploaded by `user` (user 1's is approved at once).
bool uploadFootprint(ProjectBuilder &file, int user, const QString &name, int fp)
{
    g_userId = user;
    g_localDBFilePath = file.path();
    ZemraLocalDB db;
    return db.setUploadDetail(true, false) && db.insert_MasterDB(name, fp, 1111) == 1;
}

// The master's F revision 1 fetched into `file` (the project of `db`), its pad P then given another
// diameter: its padstack and F change with it. False when something of it failed.
bool fetchFAndChangeP(ProjectBuilder &file, ZemraLocalDB &db)
{
    g_localDBFilePath = file.path();
    ZemraMasterDB mdb;
    if (!TestSupport::connectRowSignals(&mdb, &db, Qt::DirectConnection))
        return false;
    db.setDownloadDetail(true, false);
    const int fetched = mdb.fetch_Fp_Master_MDB(QStringLiteral("F"), 1);
    db.setDownloadDetail(false, false);
    const int p =
        file.scalar(QStringLiteral("SELECT pad_id FROM `01_pad_master` WHERE pad_name = 'P'")).toInt();
    file.exec(QStringLiteral("UPDATE `01_pad_master` SET diameter = 0.8 WHERE pad_id = ?"), {p});
    db.update_padRevisionNo(p);
    return fetched == 1 && p > 0;
}

} // namespace

// Import while a user is logged in: the copies take names that are free in the project and in the
// master database (the private MariaDB server of the test run).
class TestZemImportMaster : public TestSupport::MasterTestCase
{
    Q_OBJECT

protected:
    void beforeEach() override { g_userId = 1; }

private slots:
    void copiesAreFreeInProjectAndMaster()
    {
        TempAppDir app;
        ProjectBuilder source(app.filePath(QStringLiteral("other.zem")));
        addFootprintOnA(source);

        ProjectBuilder project(app.filePath(QStringLiteral("p.zem")));
        project.addPad(QStringLiteral("P"));
        const QList<QStringList> inMaster{{"14_fp_master", "fp_name", "F"},
                                          {"05_padstack_master", "pds_name", "A"},
                                          {"01_pad_master", "pad_name", "P_1"}};
        for (const QStringList &row : inMaster)
            QVERIFY2(m_master->exec(QStringLiteral("INSERT INTO `%1` (%2) VALUES (?)").arg(row[0], row[1]),
                                    {row[2]}),
                     qPrintable(m_master->lastError()));
        g_localDBFilePath = project.path();

        ZemraLocalDB db;
        QCOMPARE(db.fetch_Zem2Zem_fpName(source.path()), -1);
        QSignalSpy log(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        QCOMPARE(db.insert_ZemToZem_Import_Data(QStringLiteral("F"), QStringLiteral("#Footprint")), 11);
        QVERIFY(!DefaultConnection::isOpenOnMySql());
        QCOMPARE(TestSupport::spyStrings(log),
                 (QStringList{"A was imported as A_1: a padstack of the master has that name",
                              "F was imported as F_1: a footprint of the master has that name"}));
        // F and A are taken in the master; the project's P is the same pad as the other file's
        // (name and values), so it is taken, not copied; R is free.
        QCOMPARE(project.count("14_fp_master", "fp_name = 'F_1'"), 1);
        QCOMPARE(project.count("05_padstack_master", "pds_name = 'A_1'"), 1);
        QCOMPARE(project.count("01_pad_master", "pad_name IN ('P', 'R')"), 2);
        QCOMPARE(project.count("01_pad_master"), 2);
        const int copy =
            project.scalar("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = 'A_1'").toInt();
        QCOMPARE(project.count("15_fp_detail", "pds_reg_id = ?", {copy}), 2);
        QCOMPARE(project.count("06_padstack_detail",
                               "pds_reg_id = ? AND pad_id IN (SELECT pad_id FROM "
                               "`01_pad_master` WHERE pad_name IN ('P', 'R'))",
                               {copy}),
                 2);
        // The master itself is only read.
        QCOMPARE(m_master->scalar(QStringLiteral("SELECT COUNT(*) FROM `14_fp_master`")).toInt(), 1);
    }

    // A footprint, padstack or pad whose name the master holds keeps it where the master's item is
    // the same (name and content, as the upload tells it): the copy notes the master's row and
    // revision, and a later upload sends nothing of it. Only a different item is renamed, and told.
    void itemsEqualToTheMastersKeepTheirNames_data()
    {
        QTest::addColumn<bool>("padEdited");
        QTest::newRow("the master's items") << false;
        QTest::newRow("a pad edited in the other file") << true;
    }
    void itemsEqualToTheMastersKeepTheirNames()
    {
        QFETCH(bool, padEdited);
        TempAppDir app;
        // Two files of one library: the first goes up to the master (user 1 approves at once),
        // the second is imported by another user.
        const auto library = [&app](const QString &fileName, int *fpId) {
            ProjectBuilder file(app.filePath(fileName));
            *fpId = addFootprintOnA(file);
            return file.path();
        };
        int fp = 0;
        const QString first = library(QStringLiteral("first.zem"), &fp);
        const QString second = library(QStringLiteral("second.zem"), &fp);
        g_localDBFilePath = first;
        {
            ZemraLocalDB librarian;
            QVERIFY(librarian.setUploadDetail(true, false));
            QCOMPARE(librarian.insert_MasterDB(QStringLiteral("F"), fp, 1111), 1);
        }
        if (padEdited)
            ProjectBuilder::open(second).exec(
                QStringLiteral("UPDATE `01_pad_master` SET width = 2.5 WHERE pad_name = 'R'"));
        const auto masterId = [this](const char *sql) {
            return m_master->scalar(QLatin1String(sql)).toInt();
        };
        const int masterA = masterId("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = 'A'");
        const int masterP = masterId("SELECT pad_id FROM `01_pad_master` WHERE pad_name = 'P'");
        const int masterR = masterId("SELECT pad_id FROM `01_pad_master` WHERE pad_name = 'R'");
        QVERIFY(masterA > 0 && masterP > 0 && masterR > 0);

        g_userId = 3;
        ProjectBuilder project(app.filePath(QStringLiteral("p.zem")));
        g_localDBFilePath = project.path();
        ZemraLocalDB db;
        QCOMPARE(db.fetch_Zem2Zem_fpName(second), -1);
        QCOMPARE(db.insert_ZemToZem_Import_Data(QStringLiteral("F"), QStringLiteral("#Footprint")), 11);
        QStringList renames;
        if (padEdited)
            renames << QStringLiteral("R was imported as R_1: a pad of the master has that name")
                    << QStringLiteral("A was imported as A_1: a padstack of the master has that name")
                    << QStringLiteral("F was imported as F_1: a footprint of the master has that name");
        QCOMPARE(db.takeImportRenames(), renames);
        QVERIFY(db.takeImportRenames().isEmpty());

        // The same items note the master's rows and revisions; the different ones note nothing.
        const QString noted =
            QStringLiteral("%1 = ? AND %2 = ? AND revision_number = 1 AND rev_no_cloud = 1");
        QCOMPARE(project.count("01_pad_master", noted.arg("pad_name", "pad_id_cloud"), {"P", masterP}), 1);
        QCOMPARE(project.count("01_pad_master", noted.arg("pad_name", "pad_id_cloud"), {"R", masterR}),
                 padEdited ? 0 : 1);
        QCOMPARE(
            project.count("05_padstack_master", noted.arg("pds_name", "pds_reg_id_cloud"), {"A", masterA}),
            padEdited ? 0 : 1);
        QCOMPARE(project.count("01_pad_master", "pad_name = 'R_1' AND COALESCE(pad_id_cloud, 0) < 1"),
                 padEdited ? 1 : 0);
        QCOMPARE(
            project.count("05_padstack_master", "pds_name = 'A_1' AND COALESCE(pds_reg_id_cloud, 0) < 1"),
            padEdited ? 1 : 0);
        const int masterF = masterId("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F'");
        QCOMPARE(project.count("14_fp_master", noted.arg("fp_name", "fp_reg_id_cloud"), {"F", masterF}),
                 padEdited ? 0 : 1);
        QCOMPARE(project.count("14_fp_master", "fp_name = 'F_1' AND fp_reg_id_cloud < 1"), padEdited ? 1 : 0);
        QCOMPARE(project.count("01_pad_master"), 2);
        QCOMPARE(project.count("05_padstack_master"), 1);
        QCOMPARE(project.count("14_fp_master"), 1);

        // The upload sends only a footprint that differs from the master's; the master gains
        // copies only of the different items.
        QVERIFY(db.setUploadDetail(true, false));
        const QString fpName = padEdited ? QStringLiteral("F_1") : QStringLiteral("F");
        const int copy =
            project.scalar("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = ?", {fpName}).toInt();
        QCOMPARE(db.insert_MasterDB(fpName, copy, 1111), padEdited ? 1 : -5);
        QCOMPARE(db.takeUploadRenames(), QStringList());
        QStringList pads;
        for (const QVariantList &row :
             m_master->rows(QStringLiteral("SELECT pad_name FROM `01_pad_master` ORDER "
                                           "BY pad_name")))
            pads << row.value(0).toString();
        QCOMPARE(pads, padEdited ? QStringList({"P", "R", "R_1"}) : QStringList({"P", "R"}));
        QCOMPARE(m_master
                     ->scalar(QStringLiteral("SELECT GROUP_CONCAT(pds_name ORDER BY pds_name) FROM "
                                             "`05_padstack_master`"))
                     .toString(),
                 padEdited ? QStringLiteral("A,A_1") : QStringLiteral("A"));
        // The master's F alone stands on its A; F_1, another item, on its own A_1.
        QCOMPARE(
            m_master
                ->scalar(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT CONCAT(f.fp_name, ':', p.pds_name) "
                                        "ORDER BY f.fp_name) FROM `15_fp_detail` d JOIN `14_fp_master` f "
                                        "ON f.fp_reg_id = d.fp_reg_id JOIN `05_padstack_master` p ON "
                                        "p.pds_reg_id = d.pds_reg_id"))
                .toString(),
            padEdited ? QStringLiteral("F:A,F_1:A_1") : QStringLiteral("F:A"));
    }

    // A librarian uploads F (padstack A on pads P and R, approved at once). An engineer, whose own
    // R is in his project, fetches F (or only its padstack A) from the master: master R arrives as
    // R_1. He deletes his own footprint, which takes his R with it, and imports F from a copy of
    // the librarian's file, made before or after the upload. What his project holds of the master
    // (by its notes) is what the import brings: nothing goes in beside it, and a master item the
    // project does not hold keeps its name and is noted. The upload that follows sends nothing.
    void importTakesTheMasterItemsTheProjectHolds_data()
    {
        QTest::addColumn<bool>("footprintFetched");
        QTest::addColumn<bool>("copiedAfterUpload");
        QTest::newRow("footprint fetched, copy before the upload") << true << false;
        QTest::newRow("footprint fetched, copy after the upload") << true << true;
        QTest::newRow("padstack fetched, copy before the upload") << false << false;
        QTest::newRow("padstack fetched, copy after the upload") << false << true;
    }
    void importTakesTheMasterItemsTheProjectHolds()
    {
        QFETCH(bool, footprintFetched);
        QFETCH(bool, copiedAfterUpload);
        TempAppDir app;
        TestSupport::MasterItems items(m_master.get());

        ProjectBuilder library(app.filePath(QStringLiteral("librarian.zem")));
        ProjectBuilder::Footprint libF{QStringLiteral("F")};
        libF.totalPins = 2;
        const int libFp = addFootprintOnA(library, libF, 1.27, 90);
        const QString copy = app.filePath(QStringLiteral("copy.zem"));
        if (!copiedAfterUpload)
            QVERIFY(QFile::copy(library.path(), copy));

        // 1. The librarian uploads F.
        g_userId = 1;
        g_localDBFilePath = library.path();
        {
            ZemraLocalDB librarian;
            QVERIFY(librarian.setUploadDetail(true, false));
            QCOMPARE(librarian.insert_MasterDB(QStringLiteral("F"), libFp, 1111), 1);
        }
        if (copiedAfterUpload)
            QVERIFY(QFile::copy(library.path(), copy));
        QCOMPARE(items.footprintStates(QStringLiteral("F")), QStringLiteral("2/1"));
        QCOMPARE(items.padstackStates(QStringLiteral("A")), QStringLiteral("2/1"));
        const auto masterId = [this](const char *sql) {
            return m_master->scalar(QLatin1String(sql)).toString();
        };
        const QString masterF = masterId("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F'");
        const QString masterA = masterId("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = 'A'");
        const QString masterP = masterId("SELECT pad_id FROM `01_pad_master` WHERE pad_name = 'P'");
        const QString masterR = masterId("SELECT pad_id FROM `01_pad_master` WHERE pad_name = 'R'");
        const QStringList master = items.libraryState();

        // The project's items with their notes, and the master items two of its rows note.
        ProjectBuilder project(app.filePath(QStringLiteral("engineer.zem")));
        const auto notes = [&project]() {
            return project.rows(QStringLiteral(
                "SELECT 'pad', pad_name, pad_id_cloud FROM `01_pad_master` UNION ALL SELECT 'pds', pds_name, "
                "pds_reg_id_cloud || '|' || revision_number || '|' || rev_no_cloud FROM `05_padstack_master` "
                "UNION ALL SELECT 'fp', fp_name, revision_number || '|' || rev_no_cloud FROM "
                "`14_fp_master`"));
        };
        const auto notedTwice = [&project]() {
            return project.rows(QStringLiteral(
                "SELECT 'pad', pad_id_cloud FROM `01_pad_master` WHERE pad_id_cloud > 0 "
                "GROUP BY pad_id_cloud HAVING COUNT(*) > 1 UNION ALL "
                "SELECT 'pds', pds_reg_id_cloud FROM `05_padstack_master` WHERE pds_reg_id_cloud > 0 "
                "GROUP BY pds_reg_id_cloud HAVING COUNT(*) > 1 UNION ALL "
                "SELECT 'fp', fp_reg_id_cloud FROM `14_fp_master` WHERE fp_reg_id_cloud > 0 "
                "GROUP BY fp_reg_id_cloud HAVING COUNT(*) > 1"));
        };
        const auto sorted = [](QStringList rows) {
            rows.sort();
            return rows;
        };
        const auto everyRow = [&project]() {
            QStringList rows;
            for (const char *table : {"01_pad_master", "05_padstack_master", "06_padstack_detail",
                                      "14_fp_master", "15_fp_detail"})
                rows += project.rows(QStringLiteral("SELECT '%1', * FROM `%1`").arg(QLatin1String(table)));
            return rows;
        };

        // 2. The engineer's own footprint G stands on his own R; he fetches F or A from the master.
        g_userId = 3;
        ProjectBuilder::Pad ownPad{QStringLiteral("R")};
        ownPad.diameter = 2.0;
        const int ownR = project.addPad(ownPad);
        const int ownB = project.addPadstack(QStringLiteral("B"));
        project.addPadstackLayer(ownB, 1, ownR);
        const int ownG = project.addFootprint(QStringLiteral("G"));
        project.addPin(ownG, ownB, QStringLiteral("1"));
        g_localDBFilePath = project.path();
        ZemraLocalDB engineer;
        {
            ZemraMasterDB mdb;
            QVERIFY(TestSupport::connectRowSignals(&mdb, &engineer, Qt::DirectConnection));
            engineer.setDownloadDetail(footprintFetched, !footprintFetched);
            QCOMPARE(footprintFetched ? mdb.fetch_Fp_Master_MDB(QStringLiteral("F"), 1)
                                      : mdb.fetch_Padstack_Master_MDB(QStringLiteral("A"), 1),
                     1);
            engineer.setDownloadDetail(false, false);
        }
        QStringList held{"pad|P|" + masterP, "pad|R_1|" + masterR, "pds|A|" + masterA + "|1|1"};
        if (footprintFetched)
            held << QStringLiteral("fp|F|1|1");
        QCOMPARE(notes(), sorted(held + QStringList{"pad|R|0", "pds|B|0|1|0", "fp|G|1|0"}));
        QCOMPARE(items.libraryState(), master);

        // 3. He deletes G, and his R and B go with it.
        QCOMPARE(engineer.delete_FpAndUnderData(ownG), -2);
        QCOMPARE(notes(), sorted(held));
        const QStringList beforeImport = everyRow();

        // 4. He imports F from the copy of the librarian's file.
        QCOMPARE(engineer.fetch_Zem2Zem_fpName(copy), -1);
        QCOMPARE(engineer.insert_ZemToZem_Import_Data(QStringLiteral("F"), QStringLiteral("#Footprint")), 11);
        QCOMPARE(items.libraryState(), master);
        QCOMPARE(notedTwice(), QStringList());
        if (footprintFetched) {
            // His F is the librarian's: nothing was added.
            QCOMPARE(everyRow(), beforeImport);
            QCOMPARE(engineer.takeImportRenames(),
                     QStringList{"F - Footprint is in the project already: the project's footprint F is the "
                                 "master's footprint F, revision 1."});
        } else {
            // F keeps its name and notes the master's F; it stands on the project's A.
            QCOMPARE(notes(), sorted(held + QStringList{"fp|F|1|1"}));
            QCOMPARE(project.count(QStringLiteral("14_fp_master"),
                                   QStringLiteral("fp_name = 'F' AND fp_reg_id_cloud = ?"), {masterF}),
                     1);
            QCOMPARE(project.rows(QStringLiteral(
                         "SELECT s.pds_name, d.pinname FROM `15_fp_detail` d JOIN `05_padstack_master` s ON "
                         "s.pds_reg_id = d.pds_reg_id")),
                     (QStringList{"A|1", "A|2"}));
            QCOMPARE(engineer.takeImportRenames(), QStringList());
        }
        const QStringList afterImport = everyRow();
        // A by itself is the project's A as well.
        QCOMPARE(engineer.fetch_Zem2Zem_pdsName(copy), -1);
        QCOMPARE(engineer.insert_ZemToZem_Import_Data(QStringLiteral("A"), QStringLiteral("#Padstack")), 22);
        QCOMPARE(everyRow(), afterImport);
        QCOMPARE(
            engineer.takeImportRenames(),
            QStringList{"A - Padstack is in the project already: the project's padstack A is the master's "
                        "padstack A, revision 1."});

        // 5. His upload of F sends nothing: the master holds it already.
        QVERIFY(engineer.setUploadDetail(true, false));
        const int fp =
            project.scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F'"))
                .toInt();
        QCOMPARE(engineer.insert_MasterDB(QStringLiteral("F"), fp, 1111), -5);
        QCOMPARE(items.libraryState(), master);
        QCOMPARE(everyRow(), afterImport);
    }

    // An engineer uploads F (padstack A on pads P and R); a colleague imports F from a copy of his
    // file made after the upload, whose rows note the master's. Each item is the master row it
    // notes, whatever became of that row in review, also where the master holds a newer revision
    // of the name: it keeps its name, notes that row, and the colleague's upload sends nothing.
    void notedItemsKeepTheirNamesWhateverTheirReview_data()
    {
        QTest::addColumn<QString>("review");
        QTest::addColumn<bool>("padRevised");
        QTest::newRow("waiting for review") << QStringLiteral("1/0") << false;
        QTest::newRow("rejected") << QStringLiteral("3/0") << false;
        QTest::newRow("approved, a newer revision of pad P since") << QStringLiteral("2/1") << true;
    }
    void notedItemsKeepTheirNamesWhateverTheirReview()
    {
        QFETCH(QString, review);
        QFETCH(bool, padRevised);
        TempAppDir app;
        TestSupport::MasterItems items(m_master.get());

        ProjectBuilder engineerFile(app.filePath(QStringLiteral("engineer.zem")));
        const int f = addFootprintOnA(engineerFile, {QStringLiteral("F")}, 1.27);
        g_userId = 3;
        g_localDBFilePath = engineerFile.path();
        {
            ZemraLocalDB engineer;
            QVERIFY(engineer.setUploadDetail(true, false));
            QCOMPARE(engineer.insert_MasterDB(QStringLiteral("F"), f, 1111), 1);
        }
        const QString copy = app.filePath(QStringLiteral("copy.zem"));
        QVERIFY(QFile::copy(engineerFile.path(), copy));
        QCOMPARE(items.footprintStates(QStringLiteral("F")), QStringLiteral("1/0"));
        const int reviewState = review.section(QLatin1Char('/'), 0, 0).toInt();
        const int active = review.section(QLatin1Char('/'), 1).toInt();
        QVERIFY(items.setFootprintState(QStringLiteral("F"), 1, reviewState, active));
        QVERIFY(items.setPadstackState(QStringLiteral("A"), 1, reviewState, active));
        if (padRevised)
            QVERIFY(items.pad(QStringLiteral("P"), 0.8, 2) > 0);
        const QStringList master = items.libraryState();
        const auto masterId = [this](const char *sql) {
            return m_master->scalar(QLatin1String(sql)).toString();
        };
        const QStringList noted{
            "fp|F|" + masterId("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F'") + "|1|1",
            "pad|P|" +
                masterId("SELECT pad_id FROM `01_pad_master` WHERE pad_name = 'P' AND revision_number = 1") +
                "|1|1",
            "pad|R|" + masterId("SELECT pad_id FROM `01_pad_master` WHERE pad_name = 'R'") + "|1|1",
            "pds|A|" + masterId("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = 'A'") + "|1|1"};

        g_userId = 1;
        ProjectBuilder project(app.filePath(QStringLiteral("reviewer.zem")));
        g_localDBFilePath = project.path();
        ZemraLocalDB reviewer;
        QCOMPARE(reviewer.fetch_Zem2Zem_fpName(copy), -1);
        QCOMPARE(reviewer.insert_ZemToZem_Import_Data(QStringLiteral("F"), QStringLiteral("#Footprint")), 11);
        QCOMPARE(reviewer.takeImportRenames(), QStringList());
        QCOMPARE(
            project.rows(QStringLiteral(
                "SELECT 'fp', fp_name, fp_reg_id_cloud, revision_number, rev_no_cloud FROM `14_fp_master` "
                "UNION ALL SELECT 'pad', pad_name, pad_id_cloud, revision_number, rev_no_cloud FROM "
                "`01_pad_master` UNION ALL SELECT 'pds', pds_name, pds_reg_id_cloud, revision_number, "
                "rev_no_cloud FROM `05_padstack_master` ORDER BY 1, 2")),
            noted);

        QVERIFY(reviewer.setUploadDetail(true, false));
        const int fp = project.scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master`")).toInt();
        QCOMPARE(reviewer.insert_MasterDB(QStringLiteral("F"), fp, 1111), -5);
        QCOMPARE(items.libraryState(), master);
    }

    // The librarian's F (padstack S on pad P, approved at once) is imported into a project that
    // holds a row of the same content as the imported S or P under a name its search comes to (the
    // next candidate, S_1 or P_1). That row is the master item it notes where it notes one; a row
    // that never met the master is taken for the imported item and notes its master row, as an
    // upload that found it so would; a row that notes another master item (of the same content) is
    // another item, so the imported one comes in beside it. Either way F is the master's F: the
    // project's, or a copy under its own name noting it, and the upload of F sends nothing.
    void projectRowsTakenByAnImportAreTheMasterItemsTheyNote_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("expected"); // kind|name|note|revision|cloud revision, %S etc.
        QTest::newRow("S_1 notes the master's S_1")
            << QStringLiteral("notes") << QStringList{"fp|F|%F|1|1", "pad|P|%P|1|1", "pds|S_1|%S|1|1"};
        QTest::newRow("S_1 and P_1 never met the master")
            << QStringLiteral("never met")
            << QStringList{"fp|F|%F|1|1", "pad|P|0|1|0", "pad|P_1|%P|1|1", "pds|S|0|1|0", "pds|S_1|%S|1|1"};
        QTest::newRow("P_1 notes another master pad")
            << QStringLiteral("notes another")
            << QStringList{"fp|F|%F|1|1",    "fp|G|%G|1|1",  "pad|P|0|1|0", "pad|P_1|%P1|1|1",
                           "pad|P_2|%P|1|1", "pds|S|%S|1|1", "pds|T|%T|1|1"};
    }
    void projectRowsTakenByAnImportAreTheMasterItemsTheyNote()
    {
        QFETCH(QString, row);
        QFETCH(QStringList, expected);
        TempAppDir app;
        TestSupport::MasterItems items(m_master.get());
        // F on S on P, or G on T on P_1 (the same pad under another name); a pad P of other values.
        const auto footprint = [](ProjectBuilder &file, const QString &fp, const QString &pds,
                                  const ProjectBuilder::Pad &pad) {
            return addFootprintOnOnePad(file, pad, {pds}, {fp});
        };
        const auto upload = [](const QString &path, int user, const QString &fp, int id) {
            g_userId = user;
            g_localDBFilePath = path;
            ZemraLocalDB db;
            return db.setUploadDetail(true, false) && db.insert_MasterDB(fp, id, 1111) == 1;
        };
        ProjectBuilder::Pad other{QStringLiteral("P")};
        other.diameter = 2.0;

        ProjectBuilder library(app.filePath(QStringLiteral("librarian.zem")));
        const int f = footprint(library, QStringLiteral("F"), QStringLiteral("S"), {QStringLiteral("P")});
        const QString source = app.filePath(QStringLiteral("copy.zem"));
        const QString projectPath = app.filePath(QStringLiteral("project.zem"));
        const bool notes = row == QLatin1String("notes");
        if (notes) {
            // The engineer's other S waits for review: the librarian's S goes up as S_1. The
            // librarian imports his F, as it was before the upload, into his project.
            ProjectBuilder engineer(app.filePath(QStringLiteral("engineer.zem")));
            ProjectBuilder::Pad q{QStringLiteral("Q")};
            q.diameter = 3.0;
            QVERIFY(upload(engineer.path(), 3, QStringLiteral("G"),
                           footprint(engineer, QStringLiteral("G"), QStringLiteral("S"), q)));
            QVERIFY(QFile::copy(library.path(), source));
            QVERIFY(upload(library.path(), 1, QStringLiteral("F"), f));
            QVERIFY(QFile::copy(library.path(), projectPath));
        } else {
            QVERIFY(upload(library.path(), 1, QStringLiteral("F"), f));
            QVERIFY(QFile::copy(library.path(), source));
        }
        ProjectBuilder project = notes ? ProjectBuilder::open(projectPath) : ProjectBuilder(projectPath);
        if (!notes) {
            // The project's own P and S, of other values.
            const int p = project.addPad(other);
            const int s = project.addPadstack(QStringLiteral("S"));
            project.addPadstackLayer(s, 1, p);
            if (row == QLatin1String("never met")) {
                // The librarian's S and P, brought before the upload: S_1 on P_1, noting nothing.
                const int p1 = project.addPad(QStringLiteral("P_1"));
                const int s1 = project.addPadstack(QStringLiteral("S_1"));
                project.addPadstackLayer(s1, 1, p1);
                project.addPadstackLayer(s1, 10, p1);
            } else {
                // The engineer's own P_1, of the librarian's values, went up as a master pad of its
                // own (with G on T).
                project.exec(QStringLiteral("DELETE FROM `06_padstack_detail`"));
                project.exec(QStringLiteral("DELETE FROM `05_padstack_master`"));
                QVERIFY(upload(
                    project.path(), 3, QStringLiteral("G"),
                    footprint(project, QStringLiteral("G"), QStringLiteral("T"), {QStringLiteral("P_1")})));
            }
        }
        const auto masterId = [this](const QString &sql) { return m_master->scalar(sql).toString(); };
        const QHash<QString, QString> ids{
            {"%F", masterId("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F'")},
            {"%G", masterId("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'G'")},
            {"%S", masterId("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = "
                            "(SELECT MAX(pds_name) FROM `05_padstack_master` WHERE user_id = 1)")},
            {"%T", masterId("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = 'T'")},
            {"%P1", masterId("SELECT pad_id FROM `01_pad_master` WHERE pad_name = 'P_1'")},
            {"%P", masterId("SELECT pad_id FROM `01_pad_master` WHERE pad_name = 'P'")}};
        for (QString &line : expected)
            for (auto it = ids.cbegin(); it != ids.cend(); ++it)
                line.replace(it.key() + QLatin1Char('|'), it.value() + QLatin1Char('|'));
        expected.sort();
        const QStringList master = items.libraryState();

        g_userId = notes ? 1 : 3;
        g_localDBFilePath = project.path();
        ZemraLocalDB db;
        QCOMPARE(db.fetch_Zem2Zem_fpName(source), -1);
        QCOMPARE(db.insert_ZemToZem_Import_Data(QStringLiteral("F"), QStringLiteral("#Footprint")), 11);
        QCOMPARE(notesOf(project), expected);

        QVERIFY(db.setUploadDetail(true, false));
        const int fp =
            project.scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F'"))
                .toInt();
        QCOMPARE(db.insert_MasterDB(QStringLiteral("F"), fp, 1111), -5);
        QCOMPARE(items.libraryState(), master);
    }

    // The librarian's F (padstack S on pad P) went up, approved at once. An import takes an item
    // of the other file for the master item its note names, as an upload does: a footprint's
    // download note of the previous version names no id, only its name and revision (here a
    // revision a newer one replaced since); a padstack's note holds while it has the master's pad values,
    // whatever names its pads took. And an item that is no master item by its note or name is still the row
    // of the project of its name or a candidate's that notes a master item and is the same (F, or S_1,
    // waiting for review).
    void importTakesTheItemsTheNotesName_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("expected"); // kind|name|note|revision|cloud revision
        QTest::addColumn<QStringList>("renames");
        QTest::newRow("a download's note of a replaced revision")
            << QStringLiteral("download") << QStringList{"fp|F|%F|1|1", "pad|P|%P|1|1", "pds|S|%S|1|1"}
            << QStringList();
        QTest::newRow("a padstack noted on a pad of another name")
            << QStringLiteral("pad name") << QStringList{"fp|F|%F|1|1", "pad|P_1|0|1|0", "pds|S|%S|1|1"}
            << QStringList();
        QTest::newRow("the project's F waiting for review")
            << QStringLiteral("pending") << QStringList{"fp|F|%F|1|1", "pad|P|%P|1|1", "pds|S|%S|1|1"}
            << QStringList{
                   "F - Footprint is in the project already: the project's footprint F is the master's "
                   "footprint F, revision 1."};
        QTest::newRow("the project's S_1 waiting for review")
            << QStringLiteral("pending padstack")
            << QStringList{"fp|G|%G|1|1", "pad|P|%P|1|1", "pds|S_1|%S1|1|1"}
            << QStringList{
                   "S - Padstack is in the project already: the project's padstack S_1 is the master's "
                   "padstack S_1, revision 1."};
    }
    void importTakesTheItemsTheNotesName()
    {
        QFETCH(QString, row);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, renames);
        TempAppDir app;
        TestSupport::MasterItems items(m_master.get());
        ProjectBuilder first(app.filePath(QStringLiteral("first.zem")));
        const int f =
            addFootprintOnOnePad(first, {QStringLiteral("P")}, {QStringLiteral("S")}, {QStringLiteral("F")});
        const bool pending = row == QLatin1String("pending");
        const bool pendingPadstack = row == QLatin1String("pending padstack");
        g_userId = pending ? 3 : pendingPadstack ? 2 : 1;
        g_localDBFilePath = first.path();
        {
            ZemraLocalDB uploader;
            QVERIFY(uploader.setUploadDetail(true, false));
            QCOMPARE(uploader.insert_MasterDB(QStringLiteral("F"), f, 1111), 1);
        }
        const auto masterId = [this](const char *sql) {
            return m_master->scalar(QLatin1String(sql)).toInt();
        };
        const int masterF = masterId("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F'");
        const int masterS = masterId("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = 'S'");
        const int masterP = masterId("SELECT pad_id FROM `01_pad_master` WHERE pad_name = 'P'");
        QCOMPARE(items.padstackStates(QStringLiteral("S")),
                 g_userId == 1 ? QStringLiteral("2/1") : QStringLiteral("1/0"));

        ProjectBuilder other(app.filePath(QStringLiteral("other.zem")));
        const QString projectPath = app.filePath(QStringLiteral("project.zem"));
        if (row == QLatin1String("download")) {
            // Another project fetched F revision 1; revision 2 stands now.
            g_localDBFilePath = other.path();
            ZemraLocalDB engineer;
            ZemraMasterDB mdb;
            QVERIFY(TestSupport::connectRowSignals(&mdb, &engineer, Qt::DirectConnection));
            engineer.setDownloadDetail(true, false);
            QCOMPARE(mdb.fetch_Fp_Master_MDB(QStringLiteral("F"), 1), 1);
            engineer.setDownloadDetail(false, false);
            QCOMPARE(other
                         .scalar(QStringLiteral("SELECT COALESCE(fp_reg_id_cloud, 0) || '|' || is_downloaded "
                                                "FROM `14_fp_master`"))
                         .toString(),
                     QStringLiteral("%1|1").arg(masterF));
            // A download of the previous version noted no id: the file's row stands for one.
            other.exec(QStringLiteral("UPDATE `14_fp_master` SET fp_reg_id_cloud = 0"));
            QVERIFY(items.setFootprintState(QStringLiteral("F"), 1, 3, 0));
            QVERIFY(items.footprint(QStringLiteral("F"), 2) > 0);
        } else if (row == QLatin1String("pad name")) {
            // A file whose S and F note the master's, on a pad P_1 of P's values that notes nothing.
            ProjectBuilder::Padstack s{QStringLiteral("S")};
            s.cloudId = masterS;
            s.revNoCloud = 1;
            s.isDownloaded = 1;
            ProjectBuilder::Footprint fp{QStringLiteral("F")};
            fp.revNoCloud = 1;
            fp.isDownloaded = 1;
            addFootprintOnOnePad(other, {QStringLiteral("P_1")}, s, fp);
        } else if (pending) {
            // The engineer's own file, his F waiting for review; an equal F that never met the
            // master is imported into it.
            addFootprintOnOnePad(other, {QStringLiteral("P")}, {QStringLiteral("S")}, {QStringLiteral("F")});
            QVERIFY(QFile::copy(first.path(), projectPath));
        } else {
            // Another engineer's S waits for review; the engineer's equal S, with G on it, went up
            // after it as S_1, as his project names it now. An equal S that never met the master is
            // imported into it.
            addFootprintOnOnePad(other, {QStringLiteral("P")}, {QStringLiteral("S")}, {QStringLiteral("F")});
            ProjectBuilder engineer(projectPath);
            const int g = addFootprintOnOnePad(engineer, {QStringLiteral("P")}, {QStringLiteral("S")},
                                               {QStringLiteral("G")});
            g_userId = 3;
            g_localDBFilePath = engineer.path();
            ZemraLocalDB uploader;
            QVERIFY(uploader.setUploadDetail(true, false));
            QCOMPARE(uploader.insert_MasterDB(QStringLiteral("G"), g, 1111), 1);
            QCOMPARE(items.padstackStates(QStringLiteral("S_1")), QStringLiteral("1/0"));
        }
        const int masterG = masterId("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'G'");
        const int masterS1 = masterId("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = 'S_1'");
        for (QString &line : expected)
            line.replace(QLatin1String("%F"), QString::number(masterF))
                .replace(QLatin1String("%G"), QString::number(masterG))
                .replace(QLatin1String("%S1"), QString::number(masterS1))
                .replace(QLatin1String("%S"), QString::number(masterS))
                .replace(QLatin1String("%P"), QString::number(masterP));
        expected.sort();
        const QStringList master = items.libraryState();

        g_userId = 4;
        ProjectBuilder target =
            pending || pendingPadstack ? ProjectBuilder::open(projectPath) : ProjectBuilder(projectPath);
        g_localDBFilePath = target.path();
        ZemraLocalDB db;
        QCOMPARE(db.fetch_Zem2Zem_fpName(other.path()), -1);
        if (pendingPadstack)
            QCOMPARE(db.insert_ZemToZem_Import_Data(QStringLiteral("S"), QStringLiteral("#Padstack")), 22);
        else
            QCOMPARE(db.insert_ZemToZem_Import_Data(QStringLiteral("F"), QStringLiteral("#Footprint")), 11);
        QCOMPARE(db.takeImportRenames(), renames);
        QCOMPARE(notesOf(target), expected);
        QCOMPARE(items.libraryState(), master);
    }

    // The librarian uploads F (padstack A on pads P and R). The engineer's project holds a pad P
    // of its own: a copy of F imported from the librarian's file, or from a file that fetched F and
    // changed P since (a later edit of master P), brings that P as P_1, a name the import chose.
    // Once his own P is gone, a download that finds or brings the master's P or R gives P_1 the
    // master's name back, and the Logs pane says so.
    void importedUnderANameItChoseTakesTheMastersNameBack_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QString>("fetched"); // the master pad the download fetches
        QTest::newRow("the master's P") << false << "P";
        QTest::newRow("an edit of the master's P") << true << "R";
    }
    void importedUnderANameItChoseTakesTheMastersNameBack()
    {
        QFETCH(bool, edited);
        QFETCH(QString, fetched);
        TempAppDir app;
        ProjectBuilder library(app.filePath(QStringLiteral("librarian.zem")));
        QVERIFY(uploadFootprint(library, 1, QStringLiteral("F"), addFootprintOnA(library)));
        ProjectBuilder other(app.filePath(QStringLiteral("other.zem")));
        if (edited) {
            g_userId = 3;
            ZemraLocalDB engineer;
            QVERIFY(fetchFAndChangeP(other, engineer));
        }
        const auto masterPad = [this](const QString &name) {
            return m_master
                ->scalar(QStringLiteral("SELECT pad_id FROM `01_pad_master` WHERE pad_name = ?"), {name})
                .toString();
        };
        // The project's pads as "name|the master pad its note names".
        const auto padsNoting = [&](ProjectBuilder &file, int except) {
            QStringList out;
            for (const QString &row : file.rows(
                     QStringLiteral("SELECT pad_name, pad_id_cloud FROM `01_pad_master` WHERE pad_id <> "
                                    "? ORDER BY pad_name"),
                     {except})) {
                const QStringList cells = row.split(QLatin1Char('|'));
                out << cells.at(0) + QLatin1Char('|') +
                           (cells.at(1) == masterPad(QStringLiteral("P"))   ? QStringLiteral("P")
                            : cells.at(1) == masterPad(QStringLiteral("R")) ? QStringLiteral("R")
                                                                            : cells.at(1));
            }
            return out;
        };

        ProjectBuilder project(app.filePath(QStringLiteral("engineer.zem")));
        ProjectBuilder::Pad own{QStringLiteral("P")};
        own.diameter = 2.0;
        const int ownP = project.addPad(own);
        g_userId = 3;
        g_localDBFilePath = project.path();
        ZemraLocalDB db;
        QCOMPARE(db.fetch_Zem2Zem_fpName(edited ? other.path() : library.path()), -1);
        QCOMPARE(db.insert_ZemToZem_Import_Data(QStringLiteral("F"), QStringLiteral("#Footprint")), 11);
        QCOMPARE(padsNoting(project, ownP), (QStringList{"P_1|P", "R|R"}));
        QCOMPARE(project.rows(QStringLiteral("SELECT item_kind, arrival_name FROM `18_arrival_names`")),
                 QStringList{"2|P_1"});
        QCOMPARE(db.delete_PadMaster(ownP), ownP);

        QSignalSpy told(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        ZemraMasterDB mdb;
        QVERIFY(TestSupport::connectRowSignals(&mdb, &db, Qt::DirectConnection));
        QCOMPARE(mdb.fetch_Pad_Master_MDB(fetched), 1);
        QCOMPARE(TestSupport::spyStrings(told), QStringList{"P_1 takes the master's name P back."});
        QCOMPARE(padsNoting(project, ownP), (QStringList{"P|P", "R|R"}));
        QCOMPARE(project.count(QStringLiteral("18_arrival_names")), 0);
    }

    // The librarian's F (padstack A on pads P and R) went up, approved at once; an edit of it waits
    // for review since: P revision 2 of another diameter, with A and F revision 2 on it. A copy of
    // F as it was before the upload, which never met the master, equals revision 1, which the
    // master holds approved and a download gives: imported, F, A, P and R keep their names and
    // note their revision 1 rows, whatever waits for review, and their upload sends nothing. So
    // does the upload of a new padstack U on such a P that never met the master: its layer row
    // points at P revision 1, and no pad is sent.
    void importMatchesTheRevisionItEquals_data()
    {
        QTest::addColumn<int>("importer");
        QTest::addColumn<bool>("footprint"); // F, or its padstack A by itself
        QTest::newRow("another user's edit waits, footprint") << 1 << true;
        QTest::newRow("another user's edit waits, padstack") << 1 << false;
        QTest::newRow("the importer's own edit waits") << 3 << true;
    }
    void importMatchesTheRevisionItEquals()
    {
        QFETCH(int, importer);
        QFETCH(bool, footprint);
        TempAppDir app;
        TestSupport::MasterItems items(m_master.get());
        ProjectBuilder library(app.filePath(QStringLiteral("librarian.zem")));
        const int f = addFootprintOnA(library);
        const QString copy = app.filePath(QStringLiteral("copy.zem"));
        QVERIFY(QFile::copy(library.path(), copy));
        QVERIFY(uploadFootprint(library, 1, QStringLiteral("F"), f));
        const auto masterId = [this](const char *sql) {
            return m_master->scalar(QLatin1String(sql)).toString();
        };
        const QString f1 = masterId("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F'");
        const QString a1 = masterId("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = 'A'");
        const QString p1 = masterId("SELECT pad_id FROM `01_pad_master` WHERE pad_name = 'P'");
        const QString r1 = masterId("SELECT pad_id FROM `01_pad_master` WHERE pad_name = 'R'");

        // The engineer downloads F, gives P another diameter and uploads F again.
        ProjectBuilder editor(app.filePath(QStringLiteral("editor.zem")));
        g_userId = 3;
        {
            ZemraLocalDB engineer;
            QVERIFY(fetchFAndChangeP(editor, engineer));
            QVERIFY(engineer.setUploadDetail(true, false));
            const int fp = editor.scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master`")).toInt();
            QCOMPARE(engineer.insert_MasterDB(QStringLiteral("F"), fp, 1111), 1);
        }
        QCOMPARE(items.footprintStates(QStringLiteral("F")), QStringLiteral("2/1,1/0"));
        QCOMPARE(items.padstackStates(QStringLiteral("A")), QStringLiteral("2/1,1/0"));
        QCOMPARE(m_master
                     ->scalar(QStringLiteral("SELECT GROUP_CONCAT(diameter ORDER BY revision_number) FROM "
                                             "`01_pad_master` WHERE pad_name = 'P'"))
                     .toString(),
                 QStringLiteral("1,0.8"));
        // U on P, of the copy's values, in a file that never met the master.
        ProjectBuilder fresh(app.filePath(QStringLiteral("fresh.zem")));
        const int u = fresh.addPadstack(QStringLiteral("U"));
        fresh.addPadstackLayer(u, 1, fresh.addPad(QStringLiteral("P")));
        g_userId = importer;
        g_localDBFilePath = fresh.path();
        {
            ZemraLocalDB uploader;
            QVERIFY(uploader.setUploadDetail(false, true));
            QCOMPARE(uploader.insert_MasterDB(QStringLiteral("U"), u, 2222), 2);
        }
        QCOMPARE(m_master
                     ->scalar(QStringLiteral("SELECT GROUP_CONCAT(d.pad_id) FROM `06_padstack_detail` d JOIN "
                                             "`05_padstack_master` s ON s.pds_reg_id = d.pds_reg_id WHERE "
                                             "s.pds_name = 'U'"))
                     .toString(),
                 p1);
        QCOMPARE(m_master->scalar(QStringLiteral("SELECT COUNT(*) FROM `01_pad_master`")).toInt(), 3);
        const QStringList master = items.libraryState();

        ProjectBuilder project(app.filePath(QStringLiteral("project.zem")));
        g_localDBFilePath = project.path();
        ZemraLocalDB db;
        QCOMPARE(db.fetch_Zem2Zem_fpName(copy), -1);
        if (footprint)
            QCOMPARE(db.insert_ZemToZem_Import_Data(QStringLiteral("F"), QStringLiteral("#Footprint")), 11);
        else
            QCOMPARE(db.insert_ZemToZem_Import_Data(QStringLiteral("A"), QStringLiteral("#Padstack")), 22);
        QCOMPARE(db.takeImportRenames(), QStringList());
        QStringList noted{"pad|P|" + p1 + "|1|1", "pad|R|" + r1 + "|1|1", "pds|A|" + a1 + "|1|1"};
        if (footprint)
            noted << "fp|F|" + f1 + "|1|1";
        noted.sort();
        QCOMPARE(notesOf(project), noted);
        if (footprint) {
            QVERIFY(db.setUploadDetail(true, false));
            const int fp = project.scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master`")).toInt();
            QCOMPARE(db.insert_MasterDB(QStringLiteral("F"), fp, 1111), -5);
        } else {
            QVERIFY(db.setUploadDetail(false, true));
            const int pds =
                project.scalar(QStringLiteral("SELECT pds_reg_id FROM `05_padstack_master`")).toInt();
            QCOMPARE(db.insert_MasterDB(QStringLiteral("A"), pds, 2222), -4);
        }
        QCOMPARE(items.libraryState(), master);
    }

    // The engineer's G waits for review; the librarian's G, another footprint, went up after it and
    // the master named it G_1. The engineer, whose project holds his G edited since, imports G from
    // a copy of his file made after the upload: the copy is master G and notes it, under an
    // arrival name that names no other master item: G_2, as G_1 is the librarian's. Its upload
    // sends nothing.
    void aCopyNeverTakesTheNameOfAnotherMasterItem()
    {
        TempAppDir app;
        TestSupport::MasterItems items(m_master.get());
        ProjectBuilder engineer(app.filePath(QStringLiteral("engineer.zem")));
        QVERIFY(uploadFootprint(engineer, 3, QStringLiteral("G"),
                                addFootprintOnA(engineer, {QStringLiteral("G")})));
        const QString copy = app.filePath(QStringLiteral("copy.zem"));
        QVERIFY(QFile::copy(engineer.path(), copy));
        ProjectBuilder library(app.filePath(QStringLiteral("librarian.zem")));
        QVERIFY(uploadFootprint(library, 1, QStringLiteral("G"),
                                addFootprintOnA(library, {QStringLiteral("G")}, 2.54)));
        QCOMPARE(items.footprintStates(QStringLiteral("G")), QStringLiteral("1/0"));
        QCOMPARE(items.footprintStates(QStringLiteral("G_1")), QStringLiteral("2/1"));
        const QString g =
            m_master->scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'G'"))
                .toString();
        engineer.exec(QStringLiteral("UPDATE `14_fp_master` SET revision_number = 2 WHERE fp_name = 'G'"));
        const QStringList master = items.libraryState();

        g_userId = 3;
        g_localDBFilePath = engineer.path();
        ZemraLocalDB db;
        QCOMPARE(db.fetch_Zem2Zem_fpName(copy), -1);
        QCOMPARE(db.insert_ZemToZem_Import_Data(QStringLiteral("G"), QStringLiteral("#Footprint")), 11);
        QCOMPARE(db.takeImportRenames(),
                 QStringList{"G was imported as G_2: another footprint of the project has that name"});
        QCOMPARE(
            engineer.rows(QStringLiteral("SELECT fp_name, fp_reg_id_cloud, revision_number, rev_no_cloud "
                                         "FROM `14_fp_master`")),
            (QStringList{"G_2|" + g + "|1|1", "G|" + g + "|2|1"}));
        QVERIFY(db.setUploadDetail(true, false));
        const int copied =
            engineer.scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'G_2'"))
                .toInt();
        QCOMPARE(db.insert_MasterDB(QStringLiteral("G_2"), copied, 1111), -5);
        QCOMPARE(items.libraryState(), master);
    }

    // The librarian's F (padstack A on pads P and R) went up, approved at once. Another project
    // fetched F and changed P since, which changed A and F with it: each is a later edit of the
    // master item it began as (A and P by their notes, F by its download's name and revision).
    // Imported, they keep their names, the names of those master items, and their notes: they are
    // not renamed as though the master held another item of the name.
    void editedMasterItemsKeepTheirNames()
    {
        TempAppDir app;
        ProjectBuilder library(app.filePath(QStringLiteral("librarian.zem")));
        QVERIFY(uploadFootprint(library, 1, QStringLiteral("F"), addFootprintOnA(library)));
        ProjectBuilder other(app.filePath(QStringLiteral("other.zem")));
        g_userId = 3;
        {
            ZemraLocalDB engineer;
            QVERIFY(fetchFAndChangeP(other, engineer));
        }
        // R, unchanged, is master R: its copy notes it as an upload would.
        QStringList noted = notesOf(other);
        for (QString &line : noted) {
            if (line.startsWith(QLatin1String("pad|R|")) && line.endsWith(QLatin1String("|1|0")))
                line.replace(line.size() - 1, 1, QLatin1Char('1'));
        }

        ProjectBuilder project(app.filePath(QStringLiteral("project.zem")));
        g_localDBFilePath = project.path();
        ZemraLocalDB db;
        QCOMPARE(db.fetch_Zem2Zem_fpName(other.path()), -1);
        QCOMPARE(db.insert_ZemToZem_Import_Data(QStringLiteral("F"), QStringLiteral("#Footprint")), 11);
        QCOMPARE(db.takeImportRenames(), QStringList());
        QCOMPARE(notesOf(project), noted);
    }

    // A logged-in import that fails half-way (the master's footprint or padstack lookup fails once
    // pads, or pads and padstacks, are in) leaves the project file as it was, byte for byte, and
    // tells no line of what it had done; the master is only read. Where F is the master's and the
    // project holds a P of its own, the master's P came in as P_1 before the failure: no record of
    // that name stays either.
    void aFailedImportLeavesTheProjectAsItWas_data()
    {
        QTest::addColumn<QString>("table"); // the master table whose lookup fails
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("masterItem"); // F went up before
        QTest::newRow("footprint lookup")
            << QStringLiteral("14_fp_master") << QStringLiteral("#Footprint") << -1 << false;
        QTest::newRow("padstack lookup")
            << QStringLiteral("05_padstack_master") << QStringLiteral("#Footprint") << -1 << false;
        QTest::newRow("padstack by itself")
            << QStringLiteral("05_padstack_master") << QStringLiteral("#Padstack") << 0 << false;
        QTest::newRow("footprint lookup, the master's P named P_1")
            << QStringLiteral("14_fp_master") << QStringLiteral("#Footprint") << -1 << true;
    }
    void aFailedImportLeavesTheProjectAsItWas()
    {
        QFETCH(QString, table);
        QFETCH(QString, type);
        QFETCH(int, result);
        QFETCH(bool, masterItem);
        TempAppDir app;
        TestSupport::MasterItems items(m_master.get());
        ProjectBuilder source(app.filePath(QStringLiteral("other.zem")));
        const int f = addFootprintOnA(source);
        if (masterItem)
            QVERIFY(uploadFootprint(source, 1, QStringLiteral("F"), f));
        ProjectBuilder project(app.filePath(QStringLiteral("p.zem")));
        ProjectBuilder::Pad own{masterItem ? QStringLiteral("P") : QStringLiteral("Q")};
        own.diameter = 2.0;
        project.addPad(own);
        g_localDBFilePath = project.path();
        const QStringList master = items.libraryState();
        const QByteArray before = TestSupport::fileBytes(project.path());

        ZemraLocalDB db;
        QCOMPARE(db.fetch_Zem2Zem_fpName(source.path()), -1);
        QSignalSpy log(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        const QString moved = QStringLiteral("%1_away").arg(table);
        QVERIFY(m_master->exec(QStringLiteral("RENAME TABLE `%1` TO `%2`").arg(table, moved)));
        const int imported = db.insert_ZemToZem_Import_Data(
            type == QLatin1String("#Footprint") ? QStringLiteral("F") : QStringLiteral("A"), type);
        QVERIFY(m_master->exec(QStringLiteral("RENAME TABLE `%1` TO `%2`").arg(moved, table)));
        QCOMPARE(imported, result);
        QCOMPARE(TestSupport::fileBytes(project.path()), before);
        QCOMPARE(project.count(QStringLiteral("01_pad_master")), 1);
        QCOMPARE(TestSupport::spyStrings(log), QStringList());
        QCOMPARE(db.takeImportRenames(), QStringList());
        QCOMPARE(items.libraryState(), master);
        // Once the master answers again, the same import goes through.
        QCOMPARE(db.insert_ZemToZem_Import_Data(
                     type == QLatin1String("#Footprint") ? QStringLiteral("F") : QStringLiteral("A"), type),
                 type == QLatin1String("#Footprint") ? 11 : 22);
        QCOMPARE(project.count(QStringLiteral("01_pad_master")), 3);
        QCOMPARE(project.rows(QStringLiteral("SELECT arrival_name FROM `18_arrival_names`")),
                 masterItem ? QStringList{"P_1"} : QStringList());
    }
};

QTEST_GUILESS_MAIN(TestZemImportMaster)
#include "tst_zemimportmaster.moc"
