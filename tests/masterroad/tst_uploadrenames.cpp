#include "localdb/zemralocaldb.h"
#include "masteritems.h"
#include "mastertestdb.h"
#include "projectbuilder.h"
#include "shell/globals.h"
#include "testsupport.h"
#include "tree/padstackwrapper.h"

#include <QtTest>

using TestSupport::TempAppDir;

// Two copies of the demo library meet in the master database of the test run. A librarian
// uploads CAP_0402, CAP_0603, CAP_0805 and CAP_1206 from one (approved at once); an engineer
// uploads the same footprints from the other. The engineer's footprints go up under the names
// the master has free, made of their whole names (CAP_0402_1, not CAP_403), and the upload says
// so with both names. A padstack or pad whose name and content equal the master's active item
// is that item: nothing of it is copied into the master or renamed in the project. One the
// engineer edited is another item and goes up renamed, told the same way.
class TestUploadRenames : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::MasterTestDb> m_master;
    std::unique_ptr<TempAppDir> m_app;
    const QStringList kFootprints{QStringLiteral("CAP_0402"), QStringLiteral("CAP_0603"),
                                  QStringLiteral("CAP_0805"), QStringLiteral("CAP_1206")};

    QString demoCopy(const QString &fileName)
    {
        const QString path = m_app->filePath(fileName);
        const QString demo = QCoreApplication::applicationDirPath() + QStringLiteral("/ZemraDemo.zem");
        if (!QFile::copy(demo, path))
            return QString();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    // Uploads the four footprints of `path` (or those of `names`) as user `userId`; every result 1.
    bool uploadFootprints(const QString &path, int userId, ZemraLocalDB &db, QStringList names = {})
    {
        if (names.isEmpty())
            names = kFootprints;
        g_userId = userId;
        g_localDBFilePath = path;
        {
            PadstackWrapper wrapper;
            wrapper.setCustomNode(QStringLiteral("Demo"));
        }
        ProjectBuilder project = ProjectBuilder::open(path);
        db.setUploadDetail(true, false);
        for (const QString &name : qAsConst(names)) {
            const int id =
                project
                    .scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = ?"), {name})
                    .toInt();
            const int r = db.insert_MasterDB(name, id, 1111);
            if (r != 1) {
                qWarning() << name << "gave" << r;
                return false;
            }
        }
        return true;
    }
    // Uploads the whole project file `path` as user `userId`, as the project node's upload does.
    bool uploadProject(const QString &path, int userId, ZemraLocalDB &db)
    {
        g_userId = userId;
        g_localDBFilePath = path;
        {
            PadstackWrapper wrapper;
            wrapper.setCustomNode(QStringLiteral("Demo"));
        }
        const int r = db.insert_MasterDB(QStringLiteral("Demo"), -1, -1111);
        if (r != 3)
            qWarning() << "the project upload gave" << r;
        return r == 3;
    }
    QStringList masterNames(const QString &sql)
    {
        QStringList out;
        for (const QVariantList &row : m_master->rows(sql))
            out << row.value(0).toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        m_master = std::make_unique<TestSupport::MasterTestDb>();
        QVERIFY2(m_master->isValid(), qPrintable(m_master->errorString()));
    }
    void init()
    {
        TestSupport::resetGlobals();
        QVERIFY2(m_master->reset(), qPrintable(m_master->errorString()));
        m_app = std::make_unique<TempAppDir>();
    }
    void cleanup()
    {
        TestSupport::resetGlobals();
        m_app.reset();
    }
    void cleanupTestCase() { m_master.reset(); }

    void secondCopyOfTheLibrary_data()
    {
        QTest::addColumn<bool>("editPad");
        QTest::newRow("identical padstacks") << false;
        QTest::newRow("one pad edited") << true;
    }
    void secondCopyOfTheLibrary()
    {
        QFETCH(bool, editPad);
        const QString first = demoCopy(QStringLiteral("first.zem"));
        const QString second = demoCopy(QStringLiteral("second.zem"));
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        {
            ZemraLocalDB librarian;
            QVERIFY(uploadFootprints(first, 1, librarian));
        }
        const QString pdsSql = QStringLiteral("SELECT pds_name FROM `05_padstack_master` ORDER BY pds_name");
        const QString padSql = QStringLiteral("SELECT pad_name FROM `01_pad_master` ORDER BY pad_name");
        const QStringList padstacksBefore = masterNames(pdsSql);
        const QStringList padsBefore = masterNames(padSql);
        QCOMPARE(padstacksBefore, (QStringList{"SMD_R060X070", "SMD_R090X095", "SMD_R115X145"}));

        if (editPad) {
            ProjectBuilder project = ProjectBuilder::open(second);
            project.exec(QStringLiteral("UPDATE `01_pad_master` SET width = 1.0, revision_number = 2 WHERE "
                                        "pad_name = 'R0.90x0.95'"));
            project.exec(
                QStringLiteral("UPDATE `05_padstack_master` SET revision_number = 2 WHERE pds_name = "
                               "'SMD_R090X095'"));
        }
        ZemraLocalDB engineer;
        QSignalSpy lines(&engineer, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        QVERIFY(uploadFootprints(second, 3, engineer));

        // The footprints: renamed by a counter on the whole name, and told with both names.
        QStringList renames;
        for (const QString &name : kFootprints)
            renames << name + QStringLiteral(" was uploaded as ") + name +
                           QStringLiteral("_1: another user's footprint has that name");
        QStringList padRenames;
        if (editPad)
            padRenames << QStringLiteral(
                              "R0.90x0.95 was uploaded as R0.90x0.95_1: another user's pad has that name")
                       << QStringLiteral(
                              "SMD_R090X095 was uploaded as SMD_R090X095_1: another user's padstack "
                              "has that name");
        const QStringList told = engineer.takeUploadRenames();
        for (const QString &line : renames + padRenames) {
            QVERIFY2(told.contains(line),
                     qPrintable(line + QStringLiteral(" / ") + told.join(QLatin1Char('|'))));
            QVERIFY2(TestSupport::spyStrings(lines).contains(line), qPrintable(line));
        }
        QCOMPARE(told.size(), renames.size() + padRenames.size());
        QVERIFY(engineer.takeUploadRenames().isEmpty());
        QCOMPARE(masterNames(QStringLiteral("SELECT fp_name FROM `14_fp_master` WHERE user_id = 3 ORDER BY "
                                            "fp_name")),
                 (QStringList{"CAP_0402_1", "CAP_0603_1", "CAP_0805_1", "CAP_1206_1"}));

        // The padstacks and pads: the master's items, not copies; the edited one goes up renamed.
        QStringList padstacksAfter = padstacksBefore;
        QStringList padsAfter = padsBefore;
        if (editPad) {
            padstacksAfter << QStringLiteral("SMD_R090X095_1");
            padsAfter << QStringLiteral("R0.90x0.95_1");
            padstacksAfter.sort();
            padsAfter.sort();
        }
        QCOMPARE(masterNames(pdsSql), padstacksAfter);
        QCOMPARE(masterNames(padSql), padsAfter);
        // CAP_0402_1 stands on the master's active SMD_R060X070.
        QCOMPARE(
            m_master
                ->scalar(QStringLiteral(
                    "SELECT COUNT(*) FROM `15_fp_detail` d JOIN `14_fp_master` f ON f.fp_reg_id = "
                    "d.fp_reg_id JOIN `05_padstack_master` p ON p.pds_reg_id = d.pds_reg_id WHERE "
                    "f.fp_name = 'CAP_0402_1' AND p.pds_name = 'SMD_R060X070' AND p.pds_active_status = 1"))
                .toInt(),
            2);

        // The project: footprints under the master's names; SMD_R060X070 keeps its name and notes
        // the master's row and revision, as do its pad.
        ProjectBuilder project = ProjectBuilder::open(second);
        for (const QString &name : kFootprints)
            QCOMPARE(project.count(QStringLiteral("14_fp_master"), QStringLiteral("fp_name = ?"),
                                   {name + QStringLiteral("_1")}),
                     1);
        const QVariant masterPds = m_master->scalar(
            QStringLiteral("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = 'SMD_R060X070'"));
        QCOMPARE(project.count(QStringLiteral("05_padstack_master"),
                               QStringLiteral("pds_name = 'SMD_R060X070' AND pds_reg_id_cloud = ? AND "
                                              "revision_number = 1 AND rev_no_cloud = 1"),
                               {masterPds}),
                 1);
        const QVariant masterPad = m_master->scalar(
            QStringLiteral("SELECT pad_id FROM `01_pad_master` WHERE pad_name = 'R0.60x0.70'"));
        QCOMPARE(
            project.count(QStringLiteral("01_pad_master"),
                          QStringLiteral("pad_name = 'R0.60x0.70' AND pad_id_cloud = ? AND rev_no_cloud = "
                                         "revision_number"),
                          {masterPad}),
            1);
        QCOMPARE(project.count(QStringLiteral("05_padstack_master"),
                               QStringLiteral("pds_name LIKE '%\\_1' ESCAPE '\\'")),
                 editPad ? 1 : 0);

        // A second upload of an unchanged footprint sends nothing.
        g_localDBFilePath = second;
        const int id = project
                           .scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = "
                                                  "'CAP_0402_1'"))
                           .toInt();
        QCOMPARE(engineer.insert_MasterDB(QStringLiteral("CAP_0402_1"), id, 1111), -5);
    }

    // The librarian uploads the whole demo library (approved at once). An engineer, logged in,
    // imports every footprint of another copy of it into a project of his own, then uploads that
    // project. Each footprint, padstack and pad equal to the master's item of its name keeps its
    // name and notes that item (its row and revision), so the upload sends none of them and the
    // master gains nothing. Only an item that differs from the master's (a pad edited in the
    // imported file, and with it its padstack and the footprints on that) is renamed, told in the
    // import's verdict, and goes up as a new item.
    void importedLibraryKeepsTheMastersItems_data()
    {
        QTest::addColumn<bool>("editPad");
        QTest::newRow("identical library") << false;
        QTest::newRow("one pad edited in the imported file") << true;
    }
    void importedLibraryKeepsTheMastersItems()
    {
        QFETCH(bool, editPad);
        const QString first = demoCopy(QStringLiteral("first.zem"));
        const QString source = demoCopy(QStringLiteral("source.zem"));
        QVERIFY(!first.isEmpty() && !source.isEmpty());
        {
            ZemraLocalDB librarian;
            QVERIFY(uploadProject(first, 1, librarian));
        }
        TestSupport::MasterItems items(m_master.get());
        const QStringList libraryBefore = items.libraryState();
        const QString pdsSql = QStringLiteral("SELECT pds_name FROM `05_padstack_master` ORDER BY pds_name");
        const QString padSql = QStringLiteral("SELECT pad_name FROM `01_pad_master` ORDER BY pad_name");
        const QStringList padstacksBefore = masterNames(pdsSql);
        const QStringList padsBefore = masterNames(padSql);
        QStringList footprints;
        QStringList onEditedPad; // the footprints that stand on the edited pad's padstack
        {
            ProjectBuilder file = ProjectBuilder::open(source);
            footprints = file.rows(QStringLiteral("SELECT fp_name FROM `14_fp_master`"));
            if (editPad) {
                file.exec(
                    QStringLiteral("UPDATE `01_pad_master` SET width = 1.0 WHERE pad_name = 'R0.90x0.95'"));
                onEditedPad = file.rows(QStringLiteral(
                    "SELECT DISTINCT f.fp_name FROM `15_fp_detail` d JOIN `14_fp_master` f ON f.fp_reg_id = "
                    "d.fp_reg_id JOIN `05_padstack_master` s ON s.pds_reg_id = d.pds_reg_id WHERE s.pds_name "
                    "= "
                    "'SMD_R090X095'"));
                QVERIFY(onEditedPad.contains(QStringLiteral("CAP_0603")));
            }
        }
        QCOMPARE(footprints.size(), 35);
        QCOMPARE(masterNames(QStringLiteral("SELECT fp_name FROM `14_fp_master` ORDER BY fp_name")),
                 footprints);

        g_userId = 3;
        const QString engineerPath = m_app->filePath(QStringLiteral("engineer.zem"));
        {
            ProjectBuilder created(engineerPath);
        }
        g_localDBFilePath = engineerPath;
        ZemraLocalDB engineer;
        QCOMPARE(engineer.fetch_Zem2Zem_fpName(source), -1);
        for (const QString &name : qAsConst(footprints))
            QCOMPARE(engineer.insert_ZemToZem_Import_Data(name, QStringLiteral("#Footprint")), 11);
        QCOMPARE(items.libraryState(), libraryBefore);

        // The verdict lists the real renames only: the edited pad, its padstack and the footprints
        // on that.
        QStringList renames;
        QStringList renamed;
        for (const QString &name : qAsConst(onEditedPad)) {
            renames << name + QStringLiteral(" was imported as ") + name +
                           QStringLiteral("_1: a footprint of the master has that name");
            renamed << name + QStringLiteral("_1");
        }
        if (editPad)
            renames << QStringLiteral(
                           "R0.90x0.95 was imported as R0.90x0.95_1: a pad of the master has that name")
                    << QStringLiteral("SMD_R090X095 was imported as SMD_R090X095_1: a padstack of the master "
                                      "has that name");
        QStringList told = engineer.takeImportRenames();
        told.sort();
        renames.sort();
        QCOMPARE(told, renames);

        // The project: the master's items under their names, noting the master's rows.
        ProjectBuilder project = ProjectBuilder::open(engineerPath);
        QStringList notedFootprints;
        for (const QVariantList &row :
             m_master->rows(QStringLiteral("SELECT fp_name, fp_reg_id FROM `14_fp_master`"))) {
            if (!onEditedPad.contains(row.value(0).toString()))
                notedFootprints << row.value(0).toString() + QStringLiteral("|") + row.value(1).toString();
        }
        notedFootprints.sort();
        QCOMPARE(
            project.rows(QStringLiteral("SELECT fp_name, fp_reg_id_cloud FROM `14_fp_master` WHERE "
                                        "revision_number = 1 AND rev_no_cloud = 1 AND fp_reg_id_cloud > 0")),
            notedFootprints);
        QCOMPARE(project.rows(QStringLiteral("SELECT fp_name FROM `14_fp_master` WHERE fp_reg_id_cloud < 1")),
                 renamed);
        const QVariant masterPds = m_master->scalar(
            QStringLiteral("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = 'SMD_R060X070'"));
        QCOMPARE(project.count(QStringLiteral("05_padstack_master"),
                               QStringLiteral("pds_name = 'SMD_R060X070' AND pds_reg_id_cloud = ? AND "
                                              "revision_number = 1 AND rev_no_cloud = 1"),
                               {masterPds}),
                 1);
        const QVariant masterPad = m_master->scalar(
            QStringLiteral("SELECT pad_id FROM `01_pad_master` WHERE pad_name = 'R0.60x0.70'"));
        QCOMPARE(project.count(QStringLiteral("01_pad_master"),
                               QStringLiteral("pad_name = 'R0.60x0.70' AND pad_id_cloud = ? AND "
                                              "revision_number = 1 AND rev_no_cloud = 1"),
                               {masterPad}),
                 1);
        QCOMPARE(project.rows(QStringLiteral("SELECT pds_name FROM `05_padstack_master` WHERE pds_name LIKE "
                                             "'%\\_1' ESCAPE '\\'")),
                 editPad ? QStringList{"SMD_R090X095_1"} : QStringList());
        QCOMPARE(project.rows(QStringLiteral("SELECT pad_name FROM `01_pad_master` WHERE pad_name LIKE "
                                             "'%\\_1' ESCAPE '\\'")),
                 editPad ? QStringList{"R0.90x0.95_1"} : QStringList());

        // The upload of the whole project: nothing of what the master holds goes up again; the
        // edited pad, its padstack and the footprints on it go up as new items.
        QVERIFY(uploadProject(engineerPath, 3, engineer));
        QCOMPARE(engineer.takeUploadRenames(), QStringList());
        if (!editPad)
            QCOMPARE(items.libraryState(), libraryBefore);
        QStringList padstacksAfter = padstacksBefore;
        QStringList padsAfter = padsBefore;
        if (editPad) {
            padstacksAfter << QStringLiteral("SMD_R090X095_1");
            padsAfter << QStringLiteral("R0.90x0.95_1");
            padstacksAfter.sort();
            padsAfter.sort();
        }
        QCOMPARE(masterNames(pdsSql), padstacksAfter);
        QCOMPARE(masterNames(padSql), padsAfter);
        QCOMPARE(masterNames(QStringLiteral("SELECT fp_name FROM `14_fp_master` WHERE user_id = 3 ORDER BY "
                                            "fp_name")),
                 renamed);
    }

    // An edited footprint whose note names a master row goes up as that row's next revision only
    // when the row is its master item: of its own name, or of the name it took on arrival. A
    // stale note to a sibling's row (CAP_0603 for CAP_0402, left by a clone of an older release)
    // is not taken: the edit goes up under its own name. The rename is told with its reason.
    void notedFootprintGoesUpUnderItsMasterItem_data()
    {
        QTest::addColumn<QString>("projectName");
        QTest::addColumn<QString>("notedName");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("arrival name of its master item")
            << "CAP_0402_1"
            << "CAP_0402"
            << QStringList{"CAP_0402_1 was uploaded as CAP_0402: it is the next revision of the master's "
                           "footprint of that name"};
        QTest::newRow("stale note to a sibling") << "CAP_0402"
                                                 << "CAP_0603" << QStringList();
    }
    void notedFootprintGoesUpUnderItsMasterItem()
    {
        QFETCH(QString, projectName);
        QFETCH(QString, notedName);
        QFETCH(QStringList, told);
        const QString first = demoCopy(QStringLiteral("first.zem"));
        const QString second = demoCopy(QStringLiteral("second.zem"));
        {
            ZemraLocalDB librarian;
            QVERIFY(uploadFootprints(first, 1, librarian));
        }
        const QVariant noted = m_master->scalar(
            QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = ?"), {notedName});
        QVERIFY(noted.toInt() > 0);
        // The engineer's CAP_0402: met the master at revision 1 (the noted row's), edited since.
        {
            ProjectBuilder project = ProjectBuilder::open(second);
            project.exec(QStringLiteral("UPDATE `14_fp_master` SET fp_name = ?, fp_reg_id_cloud = ?, "
                                        "is_downloaded = 1, rev_no_cloud = 1, revision_number = 2, "
                                        "comp_height = 0.7 WHERE fp_name = 'CAP_0402'"),
                         {projectName, noted});
        }
        ZemraLocalDB engineer;
        QVERIFY(uploadFootprints(second, 3, engineer, {projectName}));
        QCOMPARE(engineer.takeUploadRenames(), told);
        // CAP_0402 gains revision 2 (the engineer's); CAP_0603 keeps its one revision.
        QCOMPARE(masterNames(QStringLiteral("SELECT CONCAT(fp_name, ' ', revision_number, ' ', user_id) FROM "
                                            "`14_fp_master` WHERE fp_name IN ('CAP_0402', 'CAP_0603') ORDER "
                                            "BY fp_name, revision_number")),
                 (QStringList{"CAP_0402 1 1", "CAP_0402 2 3", "CAP_0603 1 1"}));
        ProjectBuilder project = ProjectBuilder::open(second);
        QCOMPARE(project.count(
                     QStringLiteral("14_fp_master"),
                     QStringLiteral("fp_name = 'CAP_0402' AND revision_number = 2 AND rev_no_cloud = 2")),
                 1);
    }

    // A padstack uploaded by itself that is the master's active padstack is not sent again.
    void padstackByItselfThatIsTheMasters()
    {
        const QString first = demoCopy(QStringLiteral("first.zem"));
        const QString second = demoCopy(QStringLiteral("second.zem"));
        {
            ZemraLocalDB librarian;
            QVERIFY(uploadFootprints(first, 1, librarian));
        }
        const int rows =
            m_master->scalar(QStringLiteral("SELECT COUNT(*) FROM `05_padstack_master`")).toInt();
        g_userId = 3;
        g_localDBFilePath = second;
        ProjectBuilder project = ProjectBuilder::open(second);
        // SMD_R115X145 without its footprints: a padstack of its own.
        project.exec(QStringLiteral("DELETE FROM `15_fp_detail`"));
        const int id =
            project
                .scalar(QStringLiteral("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = "
                                       "'SMD_R115X145'"))
                .toInt();
        ZemraLocalDB engineer;
        QSignalSpy lines(&engineer, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        QCOMPARE(engineer.insert_MasterDB(QStringLiteral("SMD_R115X145"), id, 2222), -4);
        QVERIFY(TestSupport::spyStrings(lines).contains(QStringLiteral(
            "SMD_R115X145 - Already in the master: the master's padstack of that name is the same.")));
        QCOMPARE(m_master->scalar(QStringLiteral("SELECT COUNT(*) FROM `05_padstack_master`")).toInt(), rows);
        QCOMPARE(project.count(QStringLiteral("05_padstack_master"),
                               QStringLiteral("pds_reg_id = ? AND pds_reg_id_cloud > 0 AND rev_no_cloud = 1"),
                               {id}),
                 1);
    }
};

QTEST_GUILESS_MAIN(TestUploadRenames)
#include "tst_uploadrenames.moc"
