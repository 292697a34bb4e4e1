#include "localdb/zemralocaldb.h"
#include "masterdb/zemramasterdb.h"
#include "masterseed.h"
#include "mastertestcase.h"
#include "mastertestdb.h"
#include "models/reviewtablemodels.h"
#include "models/synctablemodels.h"
#include "projectbuilder.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"
#include "uploadfixture.h"

#include <QtTest>
#include <memory>

using TestSupport::TempAppDir;

// Sync of downloaded footprints and padstacks to a chosen master revision, through the project
// database's own master client, against the private MariaDB server of the test run.
class TestMasterRoadSync : public TestSupport::MasterTestCase
{
    Q_OBJECT

    TempAppDir m_app;
    QString m_project;
    int m_shared = 0, m_pa = 0, m_pb = 0;

    // Master: FP revision 1 (pins A1, A2 on PA, B1 on PB) and SINGLE revision 1 (one pin on PA),
    // approved and active; PA and PB share the pad "shared". Waiting for review: FP revision 2
    // (pins on PA and PB3) and PB revision 3 (pads "shared" and "onlyB3").
    void seedMaster()
    {
        MasterSeed s(m_master.get());
        m_shared = s.pad(QStringLiteral("shared"));
        const int onlyA = s.pad(QStringLiteral("onlyA"));
        const int onlyB = s.pad(QStringLiteral("onlyB"));
        const int onlyB3 = s.pad(QStringLiteral("onlyB3"), 0.8);
        m_pa = s.padstack(QStringLiteral("PA"), 1);
        m_pb = s.padstack(QStringLiteral("PB"), 2);
        const int pb3 = s.padstack(QStringLiteral("PB"), 3, 1, 0);
        QVERIFY(s.layer(m_pa, 1, 1, m_shared) && s.layer(m_pa, 13, 1, onlyA));
        QVERIFY(s.layer(m_pb, 1, 1, m_shared) && s.layer(m_pb, 2, 2, onlyB));
        QVERIFY(s.layer(pb3, 1, 1, m_shared) && s.layer(pb3, 3, 1, onlyB3));
        const int fp = s.footprint(QStringLiteral("FP"), 1);
        QVERIFY(s.pin(fp, m_pa, QStringLiteral("A1"), 0.5) && s.pin(fp, m_pa, QStringLiteral("A2"), 1.5) &&
                s.pin(fp, m_pb, QStringLiteral("B1"), 2.5));
        const int single = s.footprint(QStringLiteral("SINGLE"), 1, 2, 1, 1);
        QVERIFY(s.pin(single, m_pa, QStringLiteral("S1"), 0.0));
        const int fp2 = s.footprint(QStringLiteral("FP"), 2, 1, 0, 2);
        QVERIFY(s.pin(fp2, m_pa, QStringLiteral("N1"), 0.0) && s.pin(fp2, pb3, QStringLiteral("N2"), 1.0));
    }

    static bool download(ZemraLocalDB &db, bool footprint, const QString &name, int revision)
    {
        return MasterSeed::download(db, footprint, name, revision) == 1;
    }
    // A snapshot of the whole project, to show that a refused sync changed nothing.
    static QStringList snapshot(ProjectBuilder &p)
    {
        return p.rows(
                   QStringLiteral("SELECT 'fp', fp_reg_id, fp_name, revision_number FROM `14_fp_master`")) +
               p.rows(QStringLiteral("SELECT 'pds', pds_reg_id, pds_name, revision_number FROM "
                                     "`05_padstack_master`")) +
               p.rows(QStringLiteral("SELECT 'pad', pad_id, pad_name FROM `01_pad_master`")) +
               p.rows(QStringLiteral("SELECT 'pin', fp_reg_id, pds_reg_id, pinname FROM `15_fp_detail`")) +
               p.rows(QStringLiteral("SELECT 'layer', pds_reg_id, zempds_layer_id, pad_id FROM "
                                     "`06_padstack_detail`"));
    }

    // The rows of a sync table as "name/master revision/status".
    template <typename Model> static QStringList syncRows(const char *nameRole)
    {
        Model model;
        model.initData();
        QStringList out;
        for (int i = 0; i < model.rowCount(); ++i) {
            const QObject *row = model.data(i).template value<QuickListItemBase *>();
            out << QStringLiteral("%1/%2/%3")
                       .arg(row->property(nameRole).toString(), row->property("MasterDBVersion").toString(),
                            row->property("Status").toString());
        }
        return out;
    }
    // The logged-in user's Upload Status rows as "name/revision/active revision/status/comment".
    template <typename Model> static QStringList statusRows(const char *nameRole)
    {
        Model model;
        model.initData();
        QStringList out;
        for (int i = 0; i < model.rowCount(); ++i) {
            const QObject *row = model.data(i).template value<QuickListItemBase *>();
            out << QStringLiteral("%1/%2/%3/%4/%5")
                       .arg(row->property(nameRole).toString(), row->property("PendingApproval").toString(),
                            row->property("ActiveVersion").toString(), row->property("Status").toString(),
                            row->property("Comments").toString());
        }
        return out;
    }
    // The pins of a footprint's master revision as "pin|x|padstack|padstack revision|padstack
    // id", sorted.
    QStringList masterPins(const QString &fp, int revision)
    {
        QStringList out;
        for (const QVariantList &r : m_master->rows(
                 QStringLiteral(
                     "SELECT d.pinname, d.point_x, s.pds_name, s.revision_number, s.pds_reg_id FROM "
                     "`15_fp_detail` d JOIN `14_fp_master` f ON f.fp_reg_id = d.fp_reg_id JOIN "
                     "`05_padstack_master` s ON s.pds_reg_id = d.pds_reg_id WHERE f.fp_name = ? AND "
                     "f.revision_number = ?"),
                 {fp, revision})) {
            QStringList cells;
            for (const QVariant &v : r)
                cells << v.toString();
            out << cells.join(QLatin1Char('|'));
        }
        out.sort();
        return out;
    }
    // The same in a project, its padstack as the master row it notes: "pin|x|revision|id".
    static QStringList projectPins(ProjectBuilder &p, const QString &fp)
    {
        return p.rows(
            QStringLiteral("SELECT d.pinname, d.point_x, s.rev_no_cloud, s.pds_reg_id_cloud FROM "
                           "`15_fp_detail` d JOIN `14_fp_master` f ON f.fp_reg_id = d.fp_reg_id JOIN "
                           "`05_padstack_master` s ON s.pds_reg_id = d.pds_reg_id WHERE f.fp_name = ?"),
            {fp});
    }

protected:
    void beforeEach() override
    {
        seedMaster();
        m_project = m_app.newProjectFile(QStringLiteral("sync.zem"));
        g_localDBFilePath = m_project;
    }

private slots:
    // Master: FA, FB and FC on padstack TH1 revision 1 (pad C1 on layers 1 and 3, C2 on layer 2).
    // The engineer downloads all three, clones FA (its copy of C2 is C2_1, of the same values)
    // and changes C2 in place; the master then holds revision 2 of each footprint, still on TH1
    // revision 1. He syncs the three one after the other: the first brings TH1 revision 1 beside
    // his edited TH1, the others land on it, and the last, once his TH1 is gone, gives it the
    // master's name back. The padstack keeps one pad a layer all along, and no sync adds a pad
    // that no padstack uses.
    void syncsKeepOnePadALayer()
    {
        MasterSeed s(m_master.get());
        const int c1 = s.pad(QStringLiteral("C1"), 0.5);
        const int c2 = s.pad(QStringLiteral("C2"), 0.6);
        const int th = s.padstack(QStringLiteral("TH1"), 1);
        QVERIFY(s.layer(th, 1, 0, c1) && s.layer(th, 2, 0, c2) && s.layer(th, 3, 0, c1));
        const QStringList fps{"FA", "FB", "FC"};
        for (const QString &fp : fps) {
            const int id = s.footprint(fp, 1, 2, 1, 2);
            QVERIFY(s.pin(id, th, QStringLiteral("1"), 0.0) && s.pin(id, th, QStringLiteral("2"), 2.54));
        }
        ZemraLocalDB db;
        for (const QString &fp : fps)
            QVERIFY(download(db, true, fp, 1));
        ProjectBuilder p = ProjectBuilder::open(m_project);
        const int fa =
            p.scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'FA'")).toInt();
        const int ownC2 =
            p.scalar(QStringLiteral("SELECT pad_id FROM `01_pad_master` WHERE pad_name = 'C2'")).toInt();
        QCOMPARE(db.cloneFootprint(QStringLiteral("FA"), fa), 9);
        p.exec(QStringLiteral("UPDATE `01_pad_master` SET diameter = 0.9 WHERE pad_id = ?"), {ownC2});
        db.update_padRevisionNo(ownC2);
        for (const QString &fp : fps) {
            QVERIFY(s.setFootprintState(fp, 1, 2, 0));
            const int id = s.footprint(fp, 2, 2, 1, 2);
            QVERIFY(s.pin(id, th, QStringLiteral("1"), 0.0) && s.pin(id, th, QStringLiteral("2"), 5.08));
        }
        const QStringList library = s.libraryState();

        const auto padstacks = [&p] {
            return p.rows(QStringLiteral("SELECT pds_name, revision_number, rev_no_cloud, "
                                         "COALESCE(pds_reg_id_cloud, 0) FROM `05_padstack_master`"));
        };
        const auto layers = [&p] {
            return p.rows(QStringLiteral(
                "SELECT s.pds_name, d.zempds_layer_id, a.pad_name, a.diameter FROM `06_padstack_detail` d "
                "JOIN "
                "`05_padstack_master` s ON s.pds_reg_id = d.pds_reg_id JOIN `01_pad_master` a ON a.pad_id = "
                "d.pad_id"));
        };
        const auto pinsOn = [&p] {
            return p.rows(
                QStringLiteral("SELECT DISTINCT f.fp_name, f.revision_number, s.pds_name FROM "
                               "`15_fp_detail` d JOIN `14_fp_master` f ON f.fp_reg_id = d.fp_reg_id JOIN "
                               "`05_padstack_master` s ON s.pds_reg_id = d.pds_reg_id"));
        };
        const auto unusedPads = [&p] {
            return p.count(QStringLiteral("01_pad_master"),
                           QStringLiteral("pad_id NOT IN (SELECT pad_id FROM `06_padstack_detail`)"));
        };
        const QString noted = QString::number(th);
        const QStringList copyLayers{"TH1_1|1|C1_1|0.5", "TH1_1|2|C2_1|0.6", "TH1_1|3|C1_1|0.5"};
        const QStringList ownLayers{"TH1|1|C1|0.5", "TH1|2|C2|0.9", "TH1|3|C1|0.5"};
        QCOMPARE(padstacks(), (QStringList{"TH1_1|1|0|0", "TH1|2|1|" + noted}));

        // FA: master TH1 revision 1 arrives beside the edited TH1; C2_1 holds the values of
        // master C2.
        QCOMPARE(db.syncDownloadedFpAsMasterFp(QStringLiteral("FA"), 2), -5);
        const QStringList arrival{"TH1_2|1|C1|0.5", "TH1_2|2|C2_1|0.6", "TH1_2|3|C1|0.5"};
        QCOMPARE(padstacks(), (QStringList{"TH1_1|1|0|0", "TH1_2|1|1|" + noted, "TH1|2|1|" + noted}));
        QCOMPARE(layers(), copyLayers + arrival + ownLayers);
        QCOMPARE(pinsOn(), (QStringList{"FA_copy|1|TH1_1", "FA|2|TH1_2", "FB|2|TH1", "FC|2|TH1"}));

        // FB lands on it.
        QCOMPARE(db.syncDownloadedFpAsMasterFp(QStringLiteral("FB"), 2), -5);
        QCOMPARE(padstacks(), (QStringList{"TH1_1|1|0|0", "TH1_2|1|1|" + noted, "TH1|2|1|" + noted}));
        QCOMPARE(layers(), copyLayers + arrival + ownLayers);
        QCOMPARE(pinsOn(), (QStringList{"FA_copy|1|TH1_1", "FA|2|TH1_2", "FB|2|TH1_2", "FC|2|TH1"}));
        QCOMPARE(unusedPads(), 0);

        // FC takes the edited TH1 and its own C2 away: the padstack takes the name back and keeps
        // its pads, C2_1 on layer 2 among them; master C2 is that pad, not a pad of its own.
        QCOMPARE(db.syncDownloadedFpAsMasterFp(QStringLiteral("FC"), 2), -5);
        QCOMPARE(padstacks(), (QStringList{"TH1_1|1|0|0", "TH1|1|1|" + noted}));
        QCOMPARE(layers(), copyLayers + (QStringList{"TH1|1|C1|0.5", "TH1|2|C2_1|0.6", "TH1|3|C1|0.5"}));
        QCOMPARE(pinsOn(), (QStringList{"FA_copy|1|TH1_1", "FA|2|TH1", "FB|2|TH1", "FC|2|TH1"}));
        QCOMPARE(unusedPads(), 0);
        QCOMPARE(MasterSeed::danglingRows(p), 0);
        QCOMPARE(s.libraryState(), library);
    }

    // Master: F1 on TH1 (pad C1) and F1_copy on TH1_1 (pad C1_1, other values), and G on GP. The
    // engineer holds a TH1 and a C1 of his own under his footprint OWN, so F1's arrive as TH1_1
    // and C1_1, and F1_copy's then as TH1_1_1 and C1_1_1: the names cross. He deletes OWN. A
    // sync of G, which touches none of them, gives every one its master's name back, and the Logs
    // pane tells each rename.
    void syncGivesEveryCrossedNameBack()
    {
        MasterSeed s(m_master.get());
        const int c1 = s.pad(QStringLiteral("C1"), 0.5);
        const int c1Copy = s.pad(QStringLiteral("C1_1"), 0.7);
        const int gq = s.pad(QStringLiteral("GQ"), 0.4);
        const int th1 = s.padstack(QStringLiteral("TH1"), 1);
        const int th1Copy = s.padstack(QStringLiteral("TH1_1"), 1);
        const int gp = s.padstack(QStringLiteral("GP"), 1);
        QVERIFY(s.layer(th1, 1, 0, c1) && s.layer(th1Copy, 1, 0, c1Copy) && s.layer(gp, 1, 0, gq));
        const QList<QPair<QString, int>> fps{{"F1", th1}, {"F1_copy", th1Copy}, {"G", gp}};
        for (const auto &fp : fps) {
            const int id = s.footprint(fp.first, 1, 2, 1, 1);
            QVERIFY(s.pin(id, fp.second, QStringLiteral("1"), 0.0));
        }
        int own = 0;
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            ProjectBuilder::Pad pad{QStringLiteral("C1")};
            pad.diameter = 0.9;
            const int ownPad = p.addPad(pad);
            const int ownPadstack = p.addPadstack(QStringLiteral("TH1"));
            p.addPadstackLayer(ownPadstack, 1, ownPad);
            own = p.addFootprint(QStringLiteral("OWN"));
            p.addPin(own, ownPadstack, QStringLiteral("1"));
        }
        ZemraLocalDB db;
        for (const auto &fp : fps)
            QVERIFY(download(db, true, fp.first, 1));
        ProjectBuilder p = ProjectBuilder::open(m_project);
        const auto names = [&p] {
            return p.rows(QStringLiteral("SELECT 'pds', pds_name, COALESCE(pds_reg_id_cloud, 0) FROM "
                                         "`05_padstack_master`")) +
                   p.rows(QStringLiteral(
                       "SELECT 'pad', pad_name, COALESCE(pad_id_cloud, 0) FROM `01_pad_master`"));
        };
        const auto noted = [](const char *kind, const char *name, int id) {
            return QStringLiteral("%1|%2|%3").arg(QLatin1String(kind), QLatin1String(name)).arg(id);
        };
        QCOMPARE(names(), (QStringList{noted("pds", "GP", gp), noted("pds", "TH1_1_1", th1Copy),
                                       noted("pds", "TH1_1", th1), noted("pds", "TH1", 0),
                                       noted("pad", "C1_1_1", c1Copy), noted("pad", "C1_1", c1),
                                       noted("pad", "C1", 0), noted("pad", "GQ", gq)}));
        QCOMPARE(db.delete_FpAndUnderData(own), -2);

        QVERIFY(s.setFootprintState(QStringLiteral("G"), 1, 2, 0));
        const int g2 = s.footprint(QStringLiteral("G"), 2, 2, 1, 1);
        QVERIFY(s.pin(g2, gp, QStringLiteral("1"), 1.27));
        QSignalSpy told(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        QCOMPARE(db.syncDownloadedFpAsMasterFp(QStringLiteral("G"), 2), -5);
        QStringList lines;
        for (const QList<QVariant> &signal : qAsConst(told))
            lines << signal.at(0).toString();
        QCOMPARE(lines, (QStringList{"TH1_1 takes the master's name TH1 back.",
                                     "TH1_1_1 takes the master's name TH1_1 back.",
                                     "C1_1 takes the master's name C1 back.",
                                     "C1_1_1 takes the master's name C1_1 back."}));
        QCOMPARE(names(), (QStringList{noted("pds", "GP", gp), noted("pds", "TH1_1", th1Copy),
                                       noted("pds", "TH1", th1), noted("pad", "C1_1", c1Copy),
                                       noted("pad", "C1", c1), noted("pad", "GQ", gq)}));
        QCOMPARE(p.rows(QStringLiteral(
                     "SELECT DISTINCT f.fp_name, s.pds_name, a.pad_name FROM `15_fp_detail` d JOIN "
                     "`14_fp_master` f ON f.fp_reg_id = d.fp_reg_id JOIN `05_padstack_master` s ON "
                     "s.pds_reg_id = d.pds_reg_id JOIN `06_padstack_detail` l ON l.pds_reg_id = "
                     "s.pds_reg_id JOIN `01_pad_master` a ON a.pad_id = l.pad_id")),
                 (QStringList{"F1_copy|TH1_1|C1_1", "F1|TH1|C1", "G|GP|GQ"}));
        QCOMPARE(MasterSeed::danglingRows(p), 0);
    }

    // Master: FA, FB and FC on padstack TH (pad C1), which a revision brings to new values twice,
    // with new revisions of the footprints on it. The engineer's own TH and C1 hold the master's
    // names, so his copies arrive as TH_1 and C1_1. He syncs FA and FB each time, never FC: each
    // revision arrives beside the copy FB still uses, under the next free name, and the sync of
    // FB then takes that copy away. The item FA and FB stand on keeps the lowest name free to
    // it, TH_2 (C1_2) beside FC's TH_1, rather than climbing to TH_3 (C1_3); the Logs pane tells
    // the rename.
    void syncedRevisionKeepsTheFreeArrivalName()
    {
        MasterSeed s(m_master.get());
        int th = 0;
        const QStringList fps{"FA", "FB", "FC"};
        const auto revision = [&](int r) {
            const int c1 = s.pad(QStringLiteral("C1"), 0.5 + 0.1 * r, r);
            if (r > 1)
                QVERIFY(s.setPadstackState(QStringLiteral("TH"), r - 1, 2, 0));
            th = s.padstack(QStringLiteral("TH"), r);
            QVERIFY(s.layer(th, 1, 0, c1));
            for (const QString &fp : fps) {
                if (r > 1)
                    QVERIFY(s.setFootprintState(fp, r - 1, 2, 0));
                const int id = s.footprint(fp, r, 2, 1, 1);
                QVERIFY(s.pin(id, th, QStringLiteral("1"), 0.0));
            }
        };
        revision(1);
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            ProjectBuilder::Pad pad{QStringLiteral("C1")};
            pad.diameter = 0.9;
            const int ownPad = p.addPad(pad);
            const int ownPadstack = p.addPadstack(QStringLiteral("TH"));
            p.addPadstackLayer(ownPadstack, 1, ownPad);
            p.addPin(p.addFootprint(QStringLiteral("OWN")), ownPadstack, QStringLiteral("1"));
        }
        ZemraLocalDB db;
        for (const QString &fp : fps)
            QVERIFY(download(db, true, fp, 1));
        const auto standsOn = [this](const QString &fp) {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            return p.rows(
                QStringLiteral(
                    "SELECT s.pds_name, s.rev_no_cloud, a.pad_name FROM `15_fp_detail` d JOIN "
                    "`14_fp_master` f ON f.fp_reg_id = d.fp_reg_id JOIN `05_padstack_master` s ON "
                    "s.pds_reg_id = d.pds_reg_id JOIN `06_padstack_detail` l ON l.pds_reg_id = "
                    "s.pds_reg_id JOIN `01_pad_master` a ON a.pad_id = l.pad_id WHERE f.fp_name = ?"),
                {fp});
        };
        QCOMPARE(standsOn(QStringLiteral("FA")), QStringList{"TH_1|1|C1_1"});

        revision(2);
        QCOMPARE(db.syncDownloadedFpAsMasterFp(QStringLiteral("FA"), 2), -5);
        QCOMPARE(db.syncDownloadedFpAsMasterFp(QStringLiteral("FB"), 2), -5);
        QCOMPARE(standsOn(QStringLiteral("FA")), QStringList{"TH_2|2|C1_2"});
        QCOMPARE(standsOn(QStringLiteral("FB")), QStringList{"TH_2|2|C1_2"});

        revision(3);
        QSignalSpy told(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        QCOMPARE(db.syncDownloadedFpAsMasterFp(QStringLiteral("FA"), 3), -5);
        QCOMPARE(db.syncDownloadedFpAsMasterFp(QStringLiteral("FB"), 3), -5);
        QCOMPARE(standsOn(QStringLiteral("FA")), QStringList{"TH_2|3|C1_2"});
        QCOMPARE(standsOn(QStringLiteral("FB")), QStringList{"TH_2|3|C1_2"});
        QCOMPARE(standsOn(QStringLiteral("FC")), QStringList{"TH_1|1|C1_1"});
        QStringList lines;
        for (const QList<QVariant> &signal : qAsConst(told))
            lines << signal.at(0).toString();
        QCOMPARE(lines, (QStringList{"TH_3 takes the name TH_2: the project holds another TH.",
                                     "C1_3 takes the name C1_2: the project holds another C1."}));
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(MasterSeed::danglingRows(p), 0);
    }

    // The project holds G_1 noting master G (as an older program's import named such a copy, or
    // as a download named it beside the project's G before the master gave G_1 to another
    // footprint), while the master gives the name G_1 to another footprint; and, in some rows, G,
    // noting master G, edited since. A sync of G_1 brings a revision of master G, the item its
    // note names and the Sync list compares it with, never master G_1; it replaces G_1 alone, and
    // the revision comes in under a name that names no other item of the master, whoever gave the
    // name G_1: G where the project leaves it free, else the next arrival name the master gives no
    // other item. The Logs pane tells the rename, and a name the program chose is recorded.
    void syncFollowsTheNoteNotTheName_data()
    {
        QTest::addColumn<bool>("holdsG");
        QTest::addColumn<bool>("given"); // the program gave G_1 its name
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QStringList>("recorded");
        QTest::newRow("beside G, a name of the project's")
            << true << false << QStringList{"G_2|1|1|1|PA_1", "G|2|1|0|PA"}
            << "G_1 takes the name G_2: the master's G_1 is another footprint." << QStringList{"0|G_2"};
        QTest::newRow("beside G, a name the program gave")
            << true << true << QStringList{"G_2|1|1|1|PA_1", "G|2|1|0|PA"}
            << "G_1 takes the name G_2: the master's G_1 is another footprint." << QStringList{"0|G_2"};
        QTest::newRow("G free") << false << false << QStringList{"G|1|1|1|PA"}
                                << "G_1 takes the master's name G back." << QStringList();
    }
    void syncFollowsTheNoteNotTheName()
    {
        QFETCH(bool, holdsG);
        QFETCH(bool, given);
        QFETCH(QStringList, after);
        QFETCH(QString, told);
        QFETCH(QStringList, recorded);
        MasterSeed s(m_master.get());
        const int g = s.footprint(QStringLiteral("G"), 1, 2, 1, 1);
        const int other = s.footprint(QStringLiteral("G_1"), 1, 2, 1, 1);
        QVERIFY(s.pin(g, m_pa, QStringLiteral("1"), 0.0) && s.pin(other, m_pb, QStringLiteral("1"), 0.0));
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            // PA notes master PA, on other pads: the download brings the master's beside it.
            ProjectBuilder::Padstack pa{QStringLiteral("PA")};
            pa.cloudId = m_pa;
            pa.revNoCloud = 1;
            const int pds = p.addPadstack(pa);
            p.addPadstackLayer(pds, 1, p.addPad(QStringLiteral("shared")));
            if (holdsG) {
                ProjectBuilder::Footprint edited{QStringLiteral("G")};
                edited.revision = 2;
                edited.revNoCloud = 1;
                edited.cloudId = g;
                p.addPin(p.addFootprint(edited), pds, QStringLiteral("1"));
            }
            ProjectBuilder::Footprint copy{QStringLiteral("G_1")};
            copy.revNoCloud = 1;
            copy.cloudId = g;
            const int copyId = p.addFootprint(copy);
            p.addPin(copyId, pds, QStringLiteral("1"));
            if (given)
                p.exec(QStringLiteral("INSERT INTO `18_arrival_names` VALUES (0, ?, 'G_1')"), {copyId});
        }
        QCOMPARE(syncRows<FPSyncTableModel>("Footprint"),
                 holdsG ? (QStringList{"G/1/Out of Sync", "G_1/1/In-Sync"}) : QStringList{"G_1/1/In-Sync"});

        ZemraLocalDB db;
        QSignalSpy log(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        QCOMPARE(db.syncDownloadedFpAsMasterFp(QStringLiteral("G_1"), 1), -5);
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(
            p.rows(QStringLiteral("SELECT f.fp_name, f.revision_number, f.rev_no_cloud, f.is_downloaded, "
                                  "s.pds_name FROM `14_fp_master` f JOIN `15_fp_detail` d ON d.fp_reg_id = "
                                  "f.fp_reg_id JOIN `05_padstack_master` s ON s.pds_reg_id = d.pds_reg_id")),
            after);
        QCOMPARE(TestSupport::spyStrings(log).filter(QStringLiteral("takes")), QStringList{told});
        QCOMPARE(p.rows(QStringLiteral(
                     "SELECT item_kind, arrival_name FROM `18_arrival_names` WHERE item_kind = 0")),
                 recorded);
        QCOMPARE(p.count(QStringLiteral("05_padstack_master"), QStringLiteral("pds_name LIKE 'PB%'")), 0);
        QCOMPARE(MasterSeed::danglingRows(p), 0);
    }

    void footprintSyncedToANewerRevision()
    {
        ZemraLocalDB db;
        QVERIFY(download(db, true, QStringLiteral("FP"), 1));
        QVERIFY(download(db, true, QStringLiteral("SINGLE"), 1));
        MasterSeed s(m_master.get());
        QVERIFY(s.setFootprintState(QStringLiteral("FP"), 1, 2, 0));
        QVERIFY(s.setFootprintState(QStringLiteral("FP"), 2, 2, 1));
        QVERIFY(s.setPadstackState(QStringLiteral("PB"), 3, 2, 1));

        // SINGLE keeps PA, which the new revision also uses: the new revision's pins go onto it
        // (never onto padstack id 0), and PA is not stored twice.
        QCOMPARE(db.syncDownloadedFpAsMasterFp(QStringLiteral("FP"), 2), -5);
        QVERIFY(!g_is_footprint && !g_is_padstack);
        QVERIFY(!DefaultConnection::isOpenOnMySql());

        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(p.rows(QStringLiteral("SELECT fp_name, revision_number, rev_no_cloud, is_downloaded FROM "
                                       "`14_fp_master`")),
                 (QStringList{"FP|2|2|1", "SINGLE|1|1|1"}));
        QCOMPARE(
            p.rows(QStringLiteral("SELECT f.fp_name, d.pinname, s.pds_name, s.revision_number FROM "
                                  "`15_fp_detail` d JOIN `14_fp_master` f ON f.fp_reg_id = d.fp_reg_id JOIN "
                                  "`05_padstack_master` s ON s.pds_reg_id = d.pds_reg_id")),
            (QStringList{"FP|N1|PA|1", "FP|N2|PB|3", "SINGLE|S1|PA|1"}));
        QCOMPARE(p.count(QStringLiteral("15_fp_detail"), QStringLiteral("pds_reg_id < 1")), 0);
        // The old copy's PB went with it, and its own pad onlyB; PA and its pads stay, once.
        QCOMPARE(p.rows(QStringLiteral("SELECT pds_name, revision_number FROM `05_padstack_master`")),
                 (QStringList{"PA|1", "PB|3"}));
        QCOMPARE(p.rows(QStringLiteral("SELECT pad_name FROM `01_pad_master`")),
                 (QStringList{"onlyA", "onlyB3", "shared"}));
        QCOMPARE(p.count(QStringLiteral("06_padstack_detail")), 4);
        QCOMPARE(MasterSeed::danglingRows(p), 0);
    }

    void padstackSyncedToANewerRevision()
    {
        ZemraLocalDB db;
        QVERIFY(download(db, false, QStringLiteral("PB"), 2));
        MasterSeed s(m_master.get());
        QVERIFY(s.setPadstackState(QStringLiteral("PB"), 2, 2, 0));
        QVERIFY(s.setPadstackState(QStringLiteral("PB"), 3, 2, 1));
        {
            // A pin that names no padstack must not make every padstack look used.
            ProjectBuilder p = ProjectBuilder::open(m_project);
            const int loose = p.addFootprint(QStringLiteral("LOOSE"));
            p.exec(QStringLiteral(
                       "INSERT INTO `15_fp_detail` (fp_reg_id, pds_reg_id, pinname) VALUES (?, NULL, '1')"),
                   {loose});
        }

        QCOMPARE(db.syncDownloadedPdsAsMasterPds(QStringLiteral("PB"), 3), -10);
        QVERIFY(!g_is_footprint && !g_is_padstack);
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(p.rows(QStringLiteral("SELECT pds_name, revision_number, rev_no_cloud, is_downloaded FROM "
                                       "`05_padstack_master`")),
                 QStringList{"PB|3|3|1"});
        QCOMPARE(
            p.rows(QStringLiteral("SELECT d.zempds_layer_id, a.pad_name FROM `06_padstack_detail` d JOIN "
                                  "`01_pad_master` a ON a.pad_id = d.pad_id")),
            (QStringList{"1|shared", "3|onlyB3"}));
        QCOMPARE(p.rows(QStringLiteral("SELECT pad_name FROM `01_pad_master`")),
                 (QStringList{"onlyB3", "shared"}));
        QCOMPARE(MasterSeed::danglingRows(p), 0);
    }

    // The project's own SINGLE (edited, never uploaded) or PB stands in the way of a download:
    // the master's arrives as SINGLE_1 (PB_1), noting its master row. A sync of it replaces it
    // under the name it had while the project still holds its own item; once that went, the
    // replacement takes the master's name and the Logs pane says so, but only where the program
    // gave the name: in a project file from before the program kept that record (the previous
    // version's rows), the name stays.
    void syncReplacesACopyUnderItsName_data()
    {
        QTest::addColumn<bool>("footprint");
        QTest::addColumn<bool>("ownStays");
        QTest::addColumn<bool>("olderFile");
        QTest::addColumn<QString>("after");
        QTest::newRow("footprint beside the project's own") << true << true << false << "SINGLE_1";
        QTest::newRow("footprint, the project's own gone") << true << false << false << "SINGLE";
        QTest::newRow("footprint in an older file") << true << false << true << "SINGLE_1";
        QTest::newRow("padstack beside the project's own") << false << true << false << "PB_1";
        QTest::newRow("padstack, the project's own gone") << false << false << false << "PB";
        QTest::newRow("padstack in an older file") << false << false << true << "PB_1";
    }
    void syncReplacesACopyUnderItsName()
    {
        QFETCH(bool, footprint);
        QFETCH(bool, ownStays);
        QFETCH(bool, olderFile);
        QFETCH(QString, after);
        const QString name = footprint ? QStringLiteral("SINGLE") : QStringLiteral("PB");
        const QString table =
            footprint ? QStringLiteral("`14_fp_master`") : QStringLiteral("`05_padstack_master`");
        const QString columns = footprint ? QStringLiteral("fp_name, fp_reg_id, fp_reg_id_cloud")
                                          : QStringLiteral("pds_name, pds_reg_id, pds_reg_id_cloud");
        const QString rows =
            QStringLiteral("SELECT %1, revision_number, rev_no_cloud FROM %2 ORDER BY 1").arg(columns, table);
        int own = 0;
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            if (footprint) {
                ProjectBuilder::Footprint f{name};
                f.revision = 2;
                own = p.addFootprint(f);
            } else {
                own = p.addPadstack(name);
            }
        }
        ZemraLocalDB db;
        QVERIFY(download(db, footprint, name, footprint ? 1 : 2));
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            QCOMPARE(
                p.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND revision_number = ?")
                             .arg(table, footprint ? QStringLiteral("fp_name") : QStringLiteral("pds_name")),
                         {name, footprint ? 2 : 1})
                    .toInt(),
                1);
            if (olderFile)
                p.exec(QStringLiteral("DROP TABLE IF EXISTS `18_arrival_names`"));
        }
        if (!ownStays)
            QCOMPARE(footprint ? db.delete_FpAndUnderData(own) : db.delete_PdsAndUnderData(own),
                     footprint ? -2 : 2);

        MasterSeed s(m_master.get());
        int revision = 0, masterId = 0;
        if (footprint) {
            QVERIFY(s.setFootprintState(name, 1, 2, 0));
            revision = 2;
            masterId = s.footprint(name, revision, 2, 1, 1);
            QVERIFY(s.pin(masterId, m_pa, QStringLiteral("S1"), 2.54));
        } else {
            QVERIFY(s.setPadstackState(name, 2, 2, 0));
            QVERIFY(s.setPadstackState(name, 3, 2, 1));
            revision = 3;
            masterId = m_master
                           ->scalar(QStringLiteral(
                               "SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = 'PB' AND "
                               "revision_number = 3"))
                           .toInt();
        }
        ProjectBuilder p = ProjectBuilder::open(m_project);
        const QStringList before = p.rows(rows);
        QSignalSpy told(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        const QString copy = name + QStringLiteral("_1");
        QCOMPARE(footprint ? db.syncDownloadedFpAsMasterFp(copy, revision)
                           : db.syncDownloadedPdsAsMasterPds(copy, revision),
                 footprint ? -5 : -10);

        QStringList expected{QStringLiteral("%1|%2|%3|%3").arg(after).arg(masterId).arg(revision)};
        if (ownStays)
            expected << before.filter(QRegularExpression(QStringLiteral("^%1\\|%2\\|").arg(name).arg(own)));
        QStringList now;
        for (const QString &r : p.rows(rows)) {
            // name|id|note|revision|cloud revision: the copy by its note, the own item by its id.
            const QStringList cells = r.split(QLatin1Char('|'));
            now << (cells.at(2).toInt() == masterId
                        ? QStringList{cells.at(0), cells.at(2), cells.at(3), cells.at(4)}.join(
                              QLatin1Char('|'))
                        : r);
        }
        now.sort();
        expected.sort();
        QCOMPARE(now, expected);
        QStringList lines;
        for (const QList<QVariant> &signal : qAsConst(told))
            lines << signal.at(0).toString();
        QCOMPARE(lines, after == name ? QStringList{copy + QStringLiteral(" takes the master's name ") +
                                                    name + QStringLiteral(" back.")}
                                      : QStringList());
        QCOMPARE(MasterSeed::danglingRows(p), 0);
    }

    // A file from before downloads reused rows holds two downloaded rows of PB: the one read last
    // is replaced, and the replacement keeps the name.
    void padstackHeldTwiceKeepsItsName()
    {
        ZemraLocalDB db;
        QVERIFY(download(db, false, QStringLiteral("PB"), 2));
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            p.exec(
                QStringLiteral("INSERT INTO `05_padstack_master` (pds_name, zempds_mnt_id, revision_number, "
                               "is_downloaded, rev_no_cloud) VALUES ('PB', 1, 1, 1, 1)"));
        }
        MasterSeed s(m_master.get());
        QVERIFY(s.setPadstackState(QStringLiteral("PB"), 3, 2, 1));

        QCOMPARE(db.syncDownloadedPdsAsMasterPds(QStringLiteral("PB"), 3), -10);
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(
            p.rows(QStringLiteral("SELECT pds_name, revision_number, rev_no_cloud FROM `05_padstack_master` "
                                  "ORDER BY revision_number")),
            (QStringList{"PB|2|2", "PB|3|3"}));
        QCOMPARE(MasterSeed::danglingRows(p), 0);
    }

    // PB downloaded from the padstack pane at revisions 2 and 3, both active in the master: the
    // second arrives as PB_1. The sync table lists each row once under its own name, against the
    // master's newest active revision of PB; PB cannot be brought to revision 3, which PB_1 is
    // already, and the reason says so. Once the master holds revision 4, PB_1 syncs to it under
    // its own name, and PB then cannot, for the same reason.
    void padstackDownloadedTwiceSyncsRowByRow()
    {
        MasterSeed s(m_master.get());
        QVERIFY(s.setPadstackState(QStringLiteral("PB"), 3, 2, 1));
        ZemraLocalDB db;
        QVERIFY(download(db, false, QStringLiteral("PB"), 2));
        QVERIFY(download(db, false, QStringLiteral("PB"), 3));
        const auto padstacks = [this] {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            return p.rows(
                QStringLiteral("SELECT pds_name, revision_number, rev_no_cloud FROM `05_padstack_master`"));
        };
        QCOMPARE(padstacks(), (QStringList{"PB_1|3|3", "PB|2|2"}));
        const auto table = [] {
            PSSyncTableModel model;
            model.initData();
            QStringList out;
            for (int i = 0; i < model.rowCount(); ++i) {
                const QObject *row = model.data(i).value<QuickListItemBase *>();
                out << QStringLiteral("%1/%2/%3")
                           .arg(row->property("Padstack").toString(),
                                row->property("MasterDBVersion").toString(),
                                row->property("Status").toString());
            }
            return out;
        };
        QCOMPARE(table(), (QStringList{"PB/3/Out of Sync", "PB_1/3/In-Sync"}));

        QStringList before;
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            before = snapshot(p);
        }
        QCOMPARE(db.syncDownloadedPdsAsMasterPds(QStringLiteral("PB"), 3), -1);
        QCOMPARE(DefaultConnection::lastFailure(),
                 QStringLiteral("Revision 3 of PB is in the project already, as PB_1."));
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            QCOMPARE(snapshot(p), before);
        }

        const int pb4 = s.padstack(QStringLiteral("PB"), 4);
        QVERIFY(s.layer(pb4, 1, 1, m_shared));
        QCOMPARE(table(), (QStringList{"PB/4/Out of Sync", "PB_1/4/Out of Sync"}));
        QCOMPARE(db.syncDownloadedPdsAsMasterPds(QStringLiteral("PB_1"), 4), -10);
        QCOMPARE(padstacks(), (QStringList{"PB_1|4|4", "PB|2|2"}));
        QCOMPARE(db.syncDownloadedPdsAsMasterPds(QStringLiteral("PB"), 4), -1);
        QCOMPARE(DefaultConnection::lastFailure(),
                 QStringLiteral("Revision 4 of PB is in the project already, as PB_1."));
        QCOMPARE(padstacks(), (QStringList{"PB_1|4|4", "PB|2|2"}));
        QCOMPARE(table(), (QStringList{"PB/4/Out of Sync", "PB_1/4/In-Sync"}));
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(p.rows(QStringLiteral(
                     "SELECT a.pad_name FROM `06_padstack_detail` d JOIN `05_padstack_master` s ON "
                     "s.pds_reg_id = d.pds_reg_id JOIN `01_pad_master` a ON a.pad_id = d.pad_id "
                     "WHERE s.pds_name = 'PB_1'")),
                 QStringList{"shared"});
        QCOMPARE(MasterSeed::danglingRows(p), 0);
    }

    // DIP_14 and SOIC stand on padstack TH revision 1 (pad C1); approvals move TH to revision 2
    // (C1 revision 2) and both footprints onto it. Synced one after the other, the first brings
    // TH revision 2 beside revision 1, which SOIC still uses: it arrives as TH_1 (C1 as C1_1).
    // Once the second sync took revision 1 away, the project holds TH once, under the master's
    // name. An edit of the padstack goes up as TH's next revision, under that name, whatever the
    // padstack's name in the project: also when it is edited between the two syncs.
    void syncKeepsTheMasterNames_data()
    {
        QTest::addColumn<bool>("editBetween");
        QTest::newRow("edited after the syncs") << false;
        QTest::newRow("edited between the syncs") << true;
    }
    void syncKeepsTheMasterNames()
    {
        QFETCH(bool, editBetween);
        MasterSeed s(m_master.get());
        const int c1 = s.pad(QStringLiteral("C1"), 0.5, 1);
        const int th1 = s.padstack(QStringLiteral("TH"), 1);
        QVERIFY(s.layer(th1, 1, 1, c1) && s.layer(th1, 2, 1, c1));
        for (const QString &fp : {QStringLiteral("DIP_14"), QStringLiteral("SOIC")}) {
            const int id = s.footprint(fp, 1, 2, 1, 2);
            QVERIFY(s.pin(id, th1, QStringLiteral("1"), 0.0) && s.pin(id, th1, QStringLiteral("2"), 2.54));
        }
        ZemraLocalDB db;
        QVERIFY(download(db, true, QStringLiteral("DIP_14"), 1));
        QVERIFY(download(db, true, QStringLiteral("SOIC"), 1));

        const int c2 = s.pad(QStringLiteral("C1"), 0.8, 2);
        const int th2 = s.padstack(QStringLiteral("TH"), 2);
        QVERIFY(s.layer(th2, 1, 1, c2) && s.layer(th2, 2, 1, c2));
        QVERIFY(s.setPadstackState(QStringLiteral("TH"), 1, 2, 0));
        for (const QString &fp : {QStringLiteral("DIP_14"), QStringLiteral("SOIC")}) {
            QVERIFY(s.setFootprintState(fp, 1, 2, 0));
            const int id = s.footprint(fp, 2, 2, 1, 2);
            QVERIFY(s.pin(id, th2, QStringLiteral("1"), 0.0) && s.pin(id, th2, QStringLiteral("2"), 2.54));
        }

        const auto padstacks = [this] {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            QStringList rows = p.rows(QStringLiteral("SELECT pds_name, revision_number, rev_no_cloud FROM "
                                                     "`05_padstack_master` WHERE pds_name LIKE 'TH%'"));
            rows.sort();
            return rows;
        };
        const auto pads = [this] {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            QStringList rows = p.rows(QStringLiteral("SELECT pad_name, diameter FROM `01_pad_master`"));
            rows.sort();
            return rows;
        };
        const auto thOf = [this](const QString &fp) {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            return p.rows(
                QStringLiteral("SELECT DISTINCT s.pds_name FROM `15_fp_detail` d JOIN `14_fp_master` f "
                               "ON f.fp_reg_id = d.fp_reg_id JOIN `05_padstack_master` s ON "
                               "s.pds_reg_id = d.pds_reg_id WHERE f.fp_name = ?"),
                {fp});
        };
        // The engineer edits the padstack DIP_14 stands on, and DIP_14, and uploads DIP_14.
        const auto editAndUpload = [&] {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            const int dip = p.scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = "
                                                    "'DIP_14'"))
                                .toInt();
            const int th = p.scalar(QStringLiteral("SELECT DISTINCT pds_reg_id FROM `15_fp_detail` WHERE "
                                                   "fp_reg_id = ?"),
                                    {dip})
                               .toInt();
            db.update_padstackRevisionNo(th);
            db.update_fpRevisionNo(dip);
            g_userId = 3;
            return db.insert_MasterDB(QStringLiteral("DIP_14"), dip, 1111);
        };

        QCOMPARE(db.syncDownloadedFpAsMasterFp(QStringLiteral("DIP_14"), 2), -5);
        QCOMPARE(padstacks(), (QStringList{"TH_1|2|2", "TH|1|1"}));
        QCOMPARE(pads(), (QStringList{"C1_1|0.8", "C1|0.5"}));
        if (editBetween)
            QCOMPARE(editAndUpload(), 1);
        QCOMPARE(db.syncDownloadedFpAsMasterFp(QStringLiteral("SOIC"), 2), -5);
        if (editBetween) {
            // DIP_14 stands on its own edit, revision 3 of TH; SOIC on revision 2, under the name.
            QCOMPARE(padstacks(), (QStringList{"TH_1|3|3", "TH|2|2"}));
            QCOMPARE(thOf(QStringLiteral("DIP_14")), QStringList{"TH_1"});
        } else {
            QCOMPARE(padstacks(), QStringList{"TH|2|2"});
            QCOMPARE(pads(), QStringList{"C1|0.8"});
            QCOMPARE(thOf(QStringLiteral("DIP_14")), QStringList{"TH"});
            QCOMPARE(thOf(QStringLiteral("SOIC")), QStringList{"TH"});
            QCOMPARE(editAndUpload(), 1);
            QCOMPARE(padstacks(), QStringList{"TH|3|3"});
        }
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            QCOMPARE(MasterSeed::danglingRows(p), 0);
        }

        // The master holds one name for the item: TH revision 3, on C1 revision 2, under DIP_14's
        // new revision.
        QCOMPARE(m_master->rows(QStringLiteral("SELECT pds_name, revision_number FROM `05_padstack_master` "
                                               "WHERE pds_name LIKE 'TH%' ORDER BY revision_number")),
                 (QList<QVariantList>{{"TH", 1}, {"TH", 2}, {"TH", 3}}));
        QCOMPARE(m_master->rows(QStringLiteral("SELECT pad_name, revision_number FROM `01_pad_master` WHERE "
                                               "pad_name LIKE 'C1%' ORDER BY revision_number")),
                 (QList<QVariantList>{{"C1", 1}, {"C1", 2}}));
        QCOMPARE(m_master->rows(QStringLiteral(
                     "SELECT f.revision_number, s.pds_name, s.revision_number, a.pad_name, a.revision_number "
                     "FROM `14_fp_master` f JOIN `15_fp_detail` d ON d.fp_reg_id = f.fp_reg_id JOIN "
                     "`05_padstack_master` s ON s.pds_reg_id = d.pds_reg_id JOIN `06_padstack_detail` l ON "
                     "l.pds_reg_id = s.pds_reg_id JOIN `01_pad_master` a ON a.pad_id = l.pad_id WHERE "
                     "f.fp_name = 'DIP_14' AND f.revision_number = 3 GROUP BY f.revision_number, s.pds_name, "
                     "s.revision_number, a.pad_name, a.revision_number")),
                 (QList<QVariantList>{{3, "TH", 3, "C1", 2}}));
    }

    // The engineer's own footprint F (on padstacks A and B), uploaded and approved at revision 1,
    // then, by the row:
    // - carried: the engineer uploads revision 2 (pin 3 moved) while the librarian's revision 3,
    //   made from a download of revision 1, becomes active; the review's approval of revision 2
    //   carries it onto the current line as revision 4;
    // - made anew: a padstack approval (the librarian's revision 2 of A) moves the active F onto
    //   A revision 2 as a new revision the reviewer made; without the carry, the engineer's
    //   revision 2 was rejected before.
    // The engineer's Sync list follows F's line from the upload's row ("Not Approved" while the
    // upload waits), Update brings the revision that stands, and the Upload Status says what
    // became of each upload: approved and replaced since, or approved as the revision it was
    // carried onto, and what became of that one. The engineer's G, rejected, stays "Rejected" and
    // "Not Approved".
    void uploaderFollowsTheirOwnLine_data()
    {
        QTest::addColumn<bool>("carried");
        QTest::addColumn<bool>("madeAnew");
        QTest::addColumn<int>("current");       // F's active revision at the end
        QTest::addColumn<QString>("states");    // F's revisions at the end
        QTest::addColumn<QString>("pin3");      // x of pin 3 in the revision that stands
        QTest::addColumn<QStringList>("shown"); // the engineer's Upload Status rows of F and G
        const QString carried = QStringLiteral("Approved as revision %1, carried onto the current line; ");
        const QString replaced = QStringLiteral("Approved; replaced since by revision %1.");
        const QString rejectedG = QStringLiteral("G/1/0/Rejected/No Comments");
        // Revision 4, carried, is F 2 gone on, told in F 2's row; no upload of its own.
        QTest::newRow("carried onto the current line")
            << true << false << 4 << "3/0,3/0,3/0,2/1"
            << "3.5"
            << QStringList{"F/1/4/Approved/" + replaced.arg(3),
                           "F/2/4/Approved/" + carried.arg(4) + "it stands now.", rejectedG};
        QTest::newRow("carried, then made anew by a padstack approval")
            << true << true << 5 << "3/0,3/0,3/0,3/0,2/1"
            << "3.5"
            << QStringList{"F/1/5/Approved/" + replaced.arg(3),
                           "F/2/5/Approved/" + carried.arg(4) + "replaced since by revision 5.", rejectedG};
        QTest::newRow("made anew by a padstack approval")
            << false << true << 3 << "3/0,3/0,2/1"
            << "2.54"
            << QStringList{
                   "F/1/3/Approved/Approved; made anew as revision 3 for a padstack approval; it stands "
                   "now.",
                   "F/2/3/Rejected/No Comments", rejectedG};
    }
    void uploaderFollowsTheirOwnLine()
    {
        QFETCH(bool, carried);
        QFETCH(bool, madeAnew);
        QFETCH(int, current);
        QFETCH(QString, states);
        QFETCH(QString, pin3);
        QFETCH(QStringList, shown);
        MasterSeed items(m_master.get());
        const QString colleague = m_app.newProjectFile(QStringLiteral("colleague.zem"));
        UploadFixture::Project p;
        int g = 0;
        {
            ProjectBuilder e(m_project);
            p = UploadFixture::build(e);
            ProjectBuilder::Footprint fp{QStringLiteral("G")};
            fp.totalPins = 1;
            g = e.addFootprint(fp);
            e.addPin(g, p.a, QStringLiteral("1"));
        }
        const auto asEngineer = [this] {
            g_userId = 3;
            g_localDBFilePath = m_project;
        };
        const auto fpRows = [this] {
            ProjectBuilder e = ProjectBuilder::open(m_project);
            return e.rows(QStringLiteral(
                "SELECT fp_name, revision_number, rev_no_cloud, is_downloaded FROM `14_fp_master`"));
        };
        // The engineer moves pin 3 of F and uploads it.
        const auto editAndUpload = [&](ZemraLocalDB &db) {
            {
                ProjectBuilder e = ProjectBuilder::open(m_project);
                e.exec(QStringLiteral("UPDATE `15_fp_detail` SET point_x = 3.5 WHERE fp_reg_id = ? AND "
                                      "pinname = '3'"),
                       {p.f});
            }
            db.update_fpRevisionNo(p.f);
            return db.insert_MasterDB(QStringLiteral("F"), p.f, 1111);
        };
        ZemraMasterDB librarian;
        const auto review = [&](const QString &name, int active, int pending, bool approve) {
            return librarian.update_Review_Status_Fp(name, active, pending, QStringLiteral("engineer"),
                                                     approve ? QStringLiteral("&APPROVE")
                                                             : QStringLiteral("&REJECT"));
        };

        asEngineer();
        ZemraLocalDB engineer;
        QCOMPARE(engineer.insert_MasterDB(QStringLiteral("F"), p.f, 1111), 1);
        QCOMPARE(engineer.insert_MasterDB(QStringLiteral("G"), g, 1111), 1);
        QCOMPARE(review(QStringLiteral("F"), 0, 1, true), -5);
        QCOMPARE(review(QStringLiteral("G"), 0, 1, false), -5);
        QCOMPARE(syncRows<FPSyncTableModel>("Footprint"), (QStringList{"F/1/In-Sync", "G/0/Not Approved"}));

        if (carried) {
            QCOMPARE(editAndUpload(engineer), 1);
            QCOMPARE(items.footprintStates(QStringLiteral("F")), QStringLiteral("2/1,1/0"));
            // While it waits, the revision that stands would only take the upload's place.
            QCOMPARE(syncRows<FPSyncTableModel>("Footprint"),
                     (QStringList{"F/1/Not Approved", "G/0/Not Approved"}));

            // The librarian downloads revision 1, moves pin 1 and uploads: approved at once.
            g_userId = 1;
            g_localDBFilePath = colleague;
            ZemraLocalDB db;
            QCOMPARE(MasterSeed::download(db, true, QStringLiteral("F"), 1), 1);
            ProjectBuilder c = ProjectBuilder::open(colleague);
            const int f =
                c.scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F'")).toInt();
            c.exec(QStringLiteral("UPDATE `15_fp_detail` SET point_x = 0.25 WHERE pinname = '1'"));
            db.update_fpRevisionNo(f);
            QCOMPARE(db.insert_MasterDB(QStringLiteral("F"), f, 1111), 1);
            QCOMPARE(items.footprintStates(QStringLiteral("F")), QStringLiteral("3/0,1/0,2/1"));
            asEngineer();
            QCOMPARE(syncRows<FPSyncTableModel>("Footprint"),
                     (QStringList{"F/3/Not Approved", "G/0/Not Approved"}));

            QCOMPARE(review(QStringLiteral("F"), 3, 2, true), -5);
            QCOMPARE(items.footprintStates(QStringLiteral("F")), QStringLiteral("3/0,3/0,3/0,2/1"));
        } else {
            QCOMPARE(editAndUpload(engineer), 1);
            QCOMPARE(review(QStringLiteral("F"), 1, 2, false), -5);
            QCOMPARE(items.footprintStates(QStringLiteral("F")), QStringLiteral("2/1,3/0"));
        }

        if (madeAnew) {
            // The librarian downloads padstack A into a project of the librarian's own, edits it
            // and uploads it: approved at once, and the active F moves onto it.
            g_userId = 1;
            g_localDBFilePath = m_app.newProjectFile(QStringLiteral("padstacks.zem"));
            ZemraLocalDB db;
            QCOMPARE(MasterSeed::download(db, false, QStringLiteral("A"), 1), 1);
            const int a = ProjectBuilder::open(g_localDBFilePath)
                              .scalar(QStringLiteral(
                                  "SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = 'A'"))
                              .toInt();
            db.update_padstackRevisionNo(a);
            QCOMPARE(db.insert_MasterDB(QStringLiteral("A"), a, 2222), 2);
            QCOMPARE(items.padstackStates(QStringLiteral("A")), QStringLiteral("3/0,2/1"));
            asEngineer();
        }
        QCOMPARE(items.footprintStates(QStringLiteral("F")), states);
        const QStringList standing = masterPins(QStringLiteral("F"), current);
        QCOMPARE(standing.size(), 3);
        QVERIFY2(standing.at(0).startsWith(QStringLiteral("1|0|A|%1|").arg(madeAnew ? 2 : 1)) &&
                     standing.at(2).startsWith(QStringLiteral("3|%1|B|1|").arg(pin3)),
                 qPrintable(standing.join(' ')));
        QStringList standingIds;
        for (const QString &pin : standing) {
            const QStringList cells = pin.split(QLatin1Char('|'));
            standingIds << QStringList{cells.at(0), cells.at(1), cells.at(3), cells.at(4)}.join(
                QLatin1Char('|'));
        }

        // The engineer's Sync list follows F's line; Update brings the revision that stands.
        QCOMPARE(syncRows<FPSyncTableModel>("Footprint"),
                 (QStringList{QStringLiteral("F/%1/Out of Sync").arg(current), "G/0/Not Approved"}));
        QCOMPARE(engineer.syncDownloadedFpAsMasterFp(QStringLiteral("F"), current), -5);
        QCOMPARE(fpRows(), (QStringList{QStringLiteral("F|%1|%1|1").arg(current), "G|1|1|0"}));
        {
            ProjectBuilder e = ProjectBuilder::open(m_project);
            QCOMPARE(projectPins(e, QStringLiteral("F")), standingIds);
            // G keeps its padstack A, revision 1; F's A is the revision F stands on.
            QCOMPARE(e.rows(QStringLiteral("SELECT rev_no_cloud FROM `05_padstack_master` WHERE pds_name "
                                           "LIKE 'A%'")),
                     (madeAnew ? QStringList{"1", "2"} : QStringList{"1"}));
            QCOMPARE(MasterSeed::danglingRows(e), 0);
        }
        QCOMPARE(syncRows<FPSyncTableModel>("Footprint"),
                 (QStringList{QStringLiteral("F/%1/In-Sync").arg(current), "G/0/Not Approved"}));
        // G's upload was rejected: there is no revision to bring, and G stays as it is.
        QCOMPARE(engineer.syncDownloadedFpAsMasterFp(QStringLiteral("G"), 1), -1);
        QCOMPARE(DefaultConnection::lastFailure(),
                 QStringLiteral("The master holds no approved, active revision 1 of G."));
        QCOMPARE(fpRows(), (QStringList{QStringLiteral("F|%1|%1|1").arg(current), "G|1|1|0"}));

        // The engineer's Upload Status: what became of each of his uploads.
        QStringList status = statusRows<FPUploadStatusTableModel>("Footprint");
        status.erase(std::remove_if(status.begin(), status.end(),
                                    [](const QString &row) {
                                        return !row.startsWith(QLatin1String("F/")) &&
                                               !row.startsWith(QLatin1String("G/"));
                                    }),
                     status.end());
        status.sort();
        QCOMPARE(status, shown);
        QVERIFY(!DefaultConnection::isOpenOnMySql());
    }

    // The padstack twin: the engineer's unlinked padstack U, approved at revision 1; the engineer
    // uploads revision 2 while the librarian's revision 3 becomes active; the approval carries
    // revision 2 onto the current line as revision 4. The engineer's padstack Sync list follows
    // U's line, Update brings revision 4, and the Upload Status says revision 2 was approved.
    void uploadedPadstackFollowsItsLine()
    {
        MasterSeed items(m_master.get());
        UploadFixture::Project p;
        {
            ProjectBuilder e(m_project);
            p = UploadFixture::build(e);
        }
        g_userId = 3;
        ZemraLocalDB engineer;
        ZemraMasterDB librarian;
        const auto review = [&](int active, int pending) {
            return librarian.update_Review_Status_Pds(QStringLiteral("U"), active, pending,
                                                      QStringLiteral("engineer"), QStringLiteral("&APPROVE"));
        };
        QCOMPARE(engineer.insert_MasterDB(QStringLiteral("U"), p.u, 2222), 2);
        QCOMPARE(review(0, 1), -10);
        engineer.update_padstackRevisionNo(p.u);
        QCOMPARE(engineer.insert_MasterDB(QStringLiteral("U"), p.u, 2222), 2);
        QCOMPARE(items.padstackStates(QStringLiteral("U")), QStringLiteral("2/1,1/0"));
        QCOMPARE(syncRows<PSSyncTableModel>("Padstack"), QStringList{"U/1/Not Approved"});

        g_userId = 1;
        g_localDBFilePath = m_app.newProjectFile(QStringLiteral("colleague.zem"));
        {
            ZemraLocalDB db;
            QCOMPARE(MasterSeed::download(db, false, QStringLiteral("U"), 1), 1);
            const int u = ProjectBuilder::open(g_localDBFilePath)
                              .scalar(QStringLiteral(
                                  "SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = 'U'"))
                              .toInt();
            db.update_padstackRevisionNo(u);
            QCOMPARE(db.insert_MasterDB(QStringLiteral("U"), u, 2222), 2);
        }
        QCOMPARE(items.padstackStates(QStringLiteral("U")), QStringLiteral("3/0,1/0,2/1"));
        g_userId = 3;
        g_localDBFilePath = m_project;
        QCOMPARE(review(3, 2), -10);
        QCOMPARE(items.padstackStates(QStringLiteral("U")), QStringLiteral("3/0,3/0,3/0,2/1"));

        QCOMPARE(syncRows<PSSyncTableModel>("Padstack"), QStringList{"U/4/Out of Sync"});
        QCOMPARE(engineer.syncDownloadedPdsAsMasterPds(QStringLiteral("U"), 4), -10);
        {
            ProjectBuilder e = ProjectBuilder::open(m_project);
            QCOMPARE(
                e.rows(QStringLiteral("SELECT pds_name, revision_number, rev_no_cloud, is_downloaded FROM "
                                      "`05_padstack_master` WHERE pds_name LIKE 'U%'")),
                QStringList{"U|4|4|1"});
            QCOMPARE(
                e.rows(QStringLiteral("SELECT d.zempds_layer_id, a.pad_name FROM `06_padstack_detail` d JOIN "
                                      "`05_padstack_master` s ON s.pds_reg_id = d.pds_reg_id JOIN "
                                      "`01_pad_master` a ON a.pad_id = d.pad_id WHERE s.pds_name = 'U'")),
                QStringList{"1|P3"});
            QCOMPARE(MasterSeed::danglingRows(e), 0);
        }
        QCOMPARE(syncRows<PSSyncTableModel>("Padstack"), QStringList{"U/4/In-Sync"});
        const QStringList status = statusRows<PSUploadStatusTableModel>("Padstack");
        for (const QString &row :
             {QStringLiteral("U/1/4/Approved/Approved; replaced since by revision 3."),
              QStringLiteral(
                  "U/2/4/Approved/Approved as revision 4, carried onto the current line; it stands now.")})
            QVERIFY2(status.contains(row), qPrintable(status.join(QLatin1Char('\n'))));
    }

    // The chosen revision cannot be downloaded: the copy stays as it is.
    void refusedRevisionKeepsTheCopy_data()
    {
        QTest::addColumn<bool>("footprint");
        QTest::addColumn<int>("revision");
        QTest::addColumn<int>("review"); // state given to that revision first; 0: left as seeded
        QTest::addColumn<int>("active");
        QTest::addColumn<QString>("reason"); // the reason the sync notes
        const QString fpNotActive =
            QStringLiteral("Revision %1 of FP is not the active one: the master's active revision is 1.");
        const QString pbNotActive =
            QStringLiteral("Revision %1 of PB is not the active one: the master's active revision is 2.");
        QTest::newRow("footprint revision pending") << true << 2 << 0 << 0 << fpNotActive.arg(2);
        QTest::newRow("footprint revision rejected") << true << 2 << 3 << 0 << fpNotActive.arg(2);
        QTest::newRow("footprint revision approved, not active") << true << 2 << 2 << 0 << fpNotActive.arg(2);
        QTest::newRow("footprint revision missing") << true << 9 << 0 << 0 << fpNotActive.arg(9);
        // Approved and active itself, but its padstack PB 3 still waits for review.
        QTest::newRow("footprint uses a padstack not approved")
            << true << 2 << 2 << 1
            << QStringLiteral("Revision 2 of FP uses padstacks the master has not approved.");
        QTest::newRow("padstack revision pending") << false << 3 << 0 << 0 << pbNotActive.arg(3);
        QTest::newRow("padstack revision rejected") << false << 3 << 3 << 0 << pbNotActive.arg(3);
        QTest::newRow("padstack revision missing") << false << 7 << 0 << 0 << pbNotActive.arg(7);
    }
    void refusedRevisionKeepsTheCopy()
    {
        QFETCH(bool, footprint);
        QFETCH(int, revision);
        QFETCH(int, review);
        QFETCH(int, active);
        QFETCH(QString, reason);
        ZemraLocalDB db;
        QVERIFY(download(db, footprint, footprint ? QStringLiteral("FP") : QStringLiteral("PB"),
                         footprint ? 1 : 2));
        MasterSeed s(m_master.get());
        if (review > 0) {
            QVERIFY(footprint ? s.setFootprintState(QStringLiteral("FP"), revision, review, active)
                              : s.setPadstackState(QStringLiteral("PB"), revision, review, active));
        }
        QStringList before;
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            before = snapshot(p);
        }
        const int result = footprint ? db.syncDownloadedFpAsMasterFp(QStringLiteral("FP"), revision)
                                     : db.syncDownloadedPdsAsMasterPds(QStringLiteral("PB"), revision);
        QCOMPARE(result, -1);
        QCOMPARE(DefaultConnection::lastFailure(), reason);
        QVERIFY(!g_is_footprint && !g_is_padstack);
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(snapshot(p), before);
    }

    // The project's padstacks cannot be read where the sync looks for the revision elsewhere in
    // the project (here a file whose table lacks the column): the sync fails there, saying so,
    // before it deletes anything.
    void failedProjectReadStopsTheSync()
    {
        ZemraLocalDB db;
        QVERIFY(download(db, false, QStringLiteral("PB"), 2));
        MasterSeed s(m_master.get());
        QVERIFY(s.setPadstackState(QStringLiteral("PB"), 2, 2, 0));
        QVERIFY(s.setPadstackState(QStringLiteral("PB"), 3, 2, 1));
        QStringList before;
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            p.exec(
                QStringLiteral("ALTER TABLE `05_padstack_master` RENAME COLUMN rev_no_cloud TO rev_cloud"));
            before = snapshot(p);
        }
        QCOMPARE(db.syncDownloadedPdsAsMasterPds(QStringLiteral("PB"), 3), -1);
        QVERIFY2(DefaultConnection::lastFailure().startsWith(
                     QStringLiteral("The project file could not be read: no such column: rev_no_cloud")),
                 qPrintable(DefaultConnection::lastFailure()));
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(snapshot(p), before);
    }

    // The new revision cannot be stored in full (here its pads are refused) after the copy was
    // deleted: the result says so, and the project file is as it was, byte for byte.
    void failedDownloadAfterTheDeleteKeepsTheCopy_data()
    {
        QTest::addColumn<bool>("footprint");
        QTest::newRow("footprint") << true;
        QTest::newRow("padstack") << false;
    }
    void failedDownloadAfterTheDeleteKeepsTheCopy()
    {
        QFETCH(bool, footprint);
        ZemraLocalDB db;
        QVERIFY(download(db, footprint, footprint ? QStringLiteral("FP") : QStringLiteral("PB"),
                         footprint ? 1 : 2));
        MasterSeed s(m_master.get());
        QVERIFY(s.setFootprintState(QStringLiteral("FP"), 1, 2, 0));
        QVERIFY(s.setFootprintState(QStringLiteral("FP"), 2, 2, 1));
        QVERIFY(s.setPadstackState(QStringLiteral("PB"), 2, 2, 0));
        QVERIFY(s.setPadstackState(QStringLiteral("PB"), 3, 2, 1));
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            p.exec(QStringLiteral("CREATE TRIGGER no_pads BEFORE INSERT ON `01_pad_master` BEGIN SELECT "
                                  "RAISE(ABORT, 'full'); END"));
        }
        const QByteArray before = TestSupport::fileBytes(m_project);

        const int result = footprint ? db.syncDownloadedFpAsMasterFp(QStringLiteral("FP"), 2)
                                     : db.syncDownloadedPdsAsMasterPds(QStringLiteral("PB"), 3);
        QCOMPARE(result, -1);
        QVERIFY(!DefaultConnection::isOpenOnMySql());
        QVERIFY(TestSupport::fileBytes(m_project) == before);
    }

    void onlyDownloadedUnlinkedCopiesAreSynced()
    {
        MasterSeed s(m_master.get());
        QVERIFY(s.setFootprintState(QStringLiteral("FP"), 2, 2, 1));
        QVERIFY(s.setPadstackState(QStringLiteral("PB"), 3, 2, 1));
        ZemraLocalDB db;
        // PA and PB came with the footprint: its pins need them, they are no padstacks of their own.
        QVERIFY(download(db, true, QStringLiteral("SINGLE"), 1));
        QVERIFY(download(db, true, QStringLiteral("FP"), 1));
        {
            // A footprint made in the project under a name of the master.
            ProjectBuilder p = ProjectBuilder::open(m_project);
            p.exec(QStringLiteral("UPDATE `14_fp_master` SET fp_name = 'SINGLE_OWN', is_downloaded = 0 WHERE "
                                  "fp_name = 'SINGLE'"));
            p.addFootprint(QStringLiteral("SINGLE"));
        }
        QStringList before;
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            before = snapshot(p);
        }
        QCOMPARE(db.syncDownloadedPdsAsMasterPds(QStringLiteral("PB"), 3), -1);
        QCOMPARE(db.syncDownloadedFpAsMasterFp(QStringLiteral("SINGLE"), 1), -1);
        QCOMPARE(db.syncDownloadedFpAsMasterFp(QStringLiteral("NOWHERE"), 1), -1);
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(snapshot(p), before);
    }

    void unreachableMasterKeepsTheCopy()
    {
        ZemraLocalDB db;
        QVERIFY(download(db, true, QStringLiteral("FP"), 1));
        QStringList before;
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            before = snapshot(p);
        }
        ZemraMasterDB mdb;
        QCOMPARE(mdb.setConnectionStrings(m_master->host(), 1, m_master->userName(), m_master->password()),
                 0);
        QCOMPARE(db.syncDownloadedFpAsMasterFp(QStringLiteral("FP"), 1), -1);
        QVERIFY(m_master->applyToClient());
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(snapshot(p), before);
    }
};

QTEST_GUILESS_MAIN(TestMasterRoadSync)
#include "tst_masterroadsync.moc"
