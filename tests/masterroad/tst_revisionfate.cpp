#include "localdb/zemralocaldb.h"
#include "masterdb/zemramasterdb.h"
#include "masterseed.h"
#include "mastertestcase.h"
#include "mastertestdb.h"
#include "models/reviewtablemodels.h"
#include "models/synctablemodels.h"
#include "previousprogram.h"
#include "projectbuilder.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"
#include "uploadfixture.h"

#include <QtTest>

using TestSupport::TempAppDir;

// What became of an upload, as reviewers, a librarian and engineers meet on one master: two
// reviewers decide from lists they loaded before the other's decisions, engineers upload from
// projects of their own and read their Upload Status. The master records each revision's fate
// (rejected by a reviewer, replaced by a newer revision, carried onto the current line) with the
// decision, and every rule reads that record; the `_local` columns keep what downloads wrote.
class TestRevisionFate : public TestSupport::MasterTestCase
{
    Q_OBJECT

    TempAppDir m_app;

    // A row of a reviewer's list as it was loaded: the decision sends what it shows.
    struct Listed
    {
        QString name;
        int active = 0;
        int pending = 0;
        QString comment;
    };

    // The Review list of the footprint or padstack page, read now (the reviewer is logged in).
    static QList<Listed> reviewList(bool footprint)
    {
        const int user = g_userId;
        g_userId = 1;
        QList<Listed> out;
        const auto read = [&out](auto &model, const char *nameRole) {
            model.initData();
            for (int i = 0; i < model.rowCount(); ++i) {
                const QObject *row = model.data(i).template value<QuickListItemBase *>();
                out << Listed{row->property(nameRole).toString(), row->property("ActiveVersion").toInt(),
                              row->property("PendingApproval").toInt(), row->property("Comments").toString()};
            }
        };
        if (footprint) {
            FPReviewTableModel model;
            read(model, "Footprint");
        } else {
            PSReviewTableModel model;
            read(model, "Padstack");
        }
        g_userId = user;
        return out;
    }
    static Listed listed(const QList<Listed> &list, const QString &name, int pending)
    {
        for (const Listed &row : list) {
            if (row.name == name && row.pending == pending)
                return row;
        }
        return Listed{};
    }
    // A reviewer's decision on a row of a list, as the Review dialog sends it; "done", or the
    // result code and the reason. The librarian decides, or `reviewer` (5, the second reviewer).
    static QString decide(bool footprint, const Listed &row, bool approve, int reviewerId = 1)
    {
        const int user = g_userId;
        g_userId = reviewerId;
        g_is_footprint = footprint;
        g_is_padstack = !footprint;
        ZemraMasterDB reviewer;
        const QString status = approve ? QStringLiteral("&APPROVE") : QStringLiteral("&REJECT");
        int r = footprint ? reviewer.update_Review_Status_Fp(row.name, row.active, row.pending,
                                                             QStringLiteral("engineer"), status)
                          : reviewer.update_Review_Status_Pds(row.name, row.active, row.pending,
                                                              QStringLiteral("engineer"), status);
        const QString reason = reviewer.lastFailure().value(QStringLiteral("reason")).toString();
        if (!footprint) {
            g_is_footprint = true;
            g_is_padstack = false;
            if (reviewer.approve_Updated_FootprintList() != 2)
                r = -2;
        }
        g_is_footprint = g_is_padstack = false;
        g_userId = user;
        const bool ok = r == (footprint ? -5 : -10);
        return ok ? QStringLiteral("done") : QStringLiteral("%1 %2").arg(r).arg(reason);
    }

    // Logs in as `userId` in the project `path`.
    static void as(int userId, const QString &path)
    {
        g_userId = userId;
        g_localDBFilePath = path;
    }
    // The row id of a project item by name.
    static int idOf(const QString &path, bool footprint, const QString &name)
    {
        ProjectBuilder p = ProjectBuilder::open(path);
        return p
            .scalar(footprint
                        ? QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = ?")
                        : QStringLiteral("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = ?"),
                    {name})
            .toInt();
    }
    // An edit of the project's item, its revision raised as the editors raise it: for a
    // footprint "pin=x" moves the pin, for a padstack "layer:pad" gives the layer that pad (a layer
    // row of its own when it had none).
    static void edit(const QString &path, bool footprint, const QString &name, const QString &change)
    {
        g_localDBFilePath = path;
        const int id = idOf(path, footprint, name);
        {
            ProjectBuilder p = ProjectBuilder::open(path);
            if (footprint) {
                p.exec(QStringLiteral(
                           "UPDATE `15_fp_detail` SET point_x = ? WHERE fp_reg_id = ? AND pinname = ?"),
                       {change.section(QLatin1Char('='), 1).toDouble(), id,
                        change.section(QLatin1Char('='), 0, 0)});
            } else {
                const int layer = change.section(QLatin1Char(':'), 0, 0).toInt();
                const int pad =
                    p.scalar(QStringLiteral("SELECT pad_id FROM `01_pad_master` WHERE pad_name = ?"),
                             {change.section(QLatin1Char(':'), 1)})
                        .toInt();
                QVERIFY(pad > 0);
                if (p.count(QStringLiteral("06_padstack_detail"),
                            QStringLiteral("pds_reg_id = ? AND zempds_layer_id = ?"), {id, layer}) > 0)
                    p.exec(
                        QStringLiteral("UPDATE `06_padstack_detail` SET pad_id = ? WHERE pds_reg_id = ? AND "
                                       "zempds_layer_id = ?"),
                        {pad, id, layer});
                else
                    p.addPadstackLayer(id, layer, pad);
            }
        }
        ZemraLocalDB db;
        if (footprint)
            db.update_fpRevisionNo(id);
        else
            db.update_padstackRevisionNo(id);
    }
    // A download of revision `revision` of a master item into the user's project.
    static int download(const QString &path, bool footprint, const QString &name, int revision)
    {
        g_localDBFilePath = path;
        ZemraLocalDB db;
        return MasterSeed::download(db, footprint, name, revision);
    }
    // The upload of a project item from the user's project: 1 (footprint) or 2 (padstack) when up.
    static int upload(const QString &path, bool footprint, const QString &name)
    {
        g_localDBFilePath = path;
        ZemraLocalDB db;
        return db.insert_MasterDB(name, idOf(path, footprint, name), footprint ? 1111 : 2222);
    }

    // The logged-in user's Upload Status rows as "name/revision/active/status/comment".
    static QStringList uploadStatus(bool footprint)
    {
        QStringList out;
        const auto read = [&out](auto &model, const char *nameRole) {
            model.initData();
            for (int i = 0; i < model.rowCount(); ++i) {
                const QObject *row = model.data(i).template value<QuickListItemBase *>();
                out << QStringLiteral("%1/%2/%3/%4/%5")
                           .arg(row->property(nameRole).toString(),
                                row->property("PendingApproval").toString(),
                                row->property("ActiveVersion").toString(), row->property("Status").toString(),
                                row->property("Comments").toString());
            }
        };
        if (footprint) {
            FPUploadStatusTableModel model;
            read(model, "Footprint");
        } else {
            PSUploadStatusTableModel model;
            read(model, "Padstack");
        }
        out.sort();
        return out;
    }
    // The Sync list of the user's project as "name/master revision/status".
    static QStringList syncList(bool footprint)
    {
        QStringList out;
        const auto read = [&out](auto &model, const char *nameRole) {
            model.initData();
            for (int i = 0; i < model.rowCount(); ++i) {
                const QObject *row = model.data(i).template value<QuickListItemBase *>();
                out << QStringLiteral("%1/%2/%3")
                           .arg(row->property(nameRole).toString(),
                                row->property("MasterDBVersion").toString(),
                                row->property("Status").toString());
            }
        };
        if (footprint) {
            FPSyncTableModel model;
            read(model, "Footprint");
        } else {
            PSSyncTableModel model;
            read(model, "Padstack");
        }
        return out;
    }

    // The `_local` column of every revision of a name, in revision order.
    QStringList locals(bool footprint, const QString &name)
    {
        QStringList out;
        for (const QVariantList &r : m_master->rows(
                 footprint ? QStringLiteral("SELECT fp_reg_id_local FROM `14_fp_master` WHERE fp_name = ? "
                                            "ORDER BY revision_number")
                           : QStringLiteral("SELECT pds_reg_id_local FROM `05_padstack_master` WHERE "
                                            "pds_name = ? ORDER BY revision_number"),
                 {name}))
            out << r.at(0).toString();
        return out;
    }

protected:
    void beforeEach() override
    {
        // A second engineer and a second reviewer of the team.
        QVERIFY(
            m_master->exec(QStringLiteral("INSERT INTO user_dtls (usr_id, login_key, password) VALUES (4, "
                                          "'engineer2', 'Eng2@2023'), (5, 'reviewer2', 'Rev2@2023')")));
        QVERIFY(m_master->exec(
            QStringLiteral("INSERT INTO usr_grp_mapping (usr_id, usr_grp_id) VALUES (4, 3), (5, 1)")));
    }

private slots:
    // The engineer's item F (U) is approved at revision 1. He uploads an edit (revision 2), and a
    // second engineer another edit of revision 1 (revision 3). Reviewer B loads the Review list:
    // both wait. Reviewer A (the librarian) approves 3, then 2 from a list that still shows 1 as
    // the active one: 2 is carried onto the current line as revision 4. Reviewer B (the second
    // reviewer) decides on 2 from the list she loaded before: refused with what happened, the
    // master as A left it. The engineer's Upload Status tells both of his uploads truthfully, as one
    // row each, and his Sync list follows the line to 4.
    void lateDecisionOnACarriedUpload_data()
    {
        QTest::addColumn<bool>("footprint");
        QTest::addColumn<bool>("lateApprove");
        QTest::newRow("footprint, late rejection") << true << false;
        QTest::newRow("footprint, late approval") << true << true;
        QTest::newRow("padstack, late rejection") << false << false;
        QTest::newRow("padstack, late approval") << false << true;
    }
    void lateDecisionOnACarriedUpload()
    {
        QFETCH(bool, footprint);
        QFETCH(bool, lateApprove);
        const QString name = footprint ? QStringLiteral("F") : QStringLiteral("U");
        MasterSeed items(m_master.get());
        const auto states = [&] {
            return footprint ? items.footprintStates(name) : items.padstackStates(name);
        };
        const auto fates = [&] { return footprint ? items.footprintFates(name) : items.padstackFates(name); };

        const QString first = m_app.newProjectFile(QStringLiteral("engineer.zem"));
        const QString second = m_app.newProjectFile(QStringLiteral("engineer2.zem"));
        {
            ProjectBuilder e(first);
            UploadFixture::build(e);
        }
        as(3, first);
        QCOMPARE(upload(first, footprint, name), footprint ? 1 : 2);
        QCOMPARE(decide(footprint, listed(reviewList(footprint), name, 1), true), QStringLiteral("done"));
        QCOMPARE(states(), QStringLiteral("2/1"));

        // Revision 2: the engineer's edit. Revision 3: the second engineer's edit of revision 1.
        edit(first, footprint, name, footprint ? QStringLiteral("3=3.5") : QStringLiteral("1:P2"));
        QCOMPARE(upload(first, footprint, name), footprint ? 1 : 2);
        as(4, second);
        QCOMPARE(download(second, footprint, name, 1), 1);
        edit(second, footprint, name, footprint ? QStringLiteral("1=0.25") : QStringLiteral("2:P3"));
        QCOMPARE(upload(second, footprint, name), footprint ? 1 : 2);
        QCOMPARE(states(), QStringLiteral("2/1,1/0,1/0"));
        const int downloaded = idOf(second, footprint, name);
        QCOMPARE(locals(footprint, name), (QStringList{QString::number(downloaded), "0", "0"}));

        // Reviewer B's list, loaded now.
        const QList<Listed> listB = reviewList(footprint);
        QCOMPARE(listed(listB, name, 2).active, 1);

        // Reviewer A approves 3, then 2 from her list of before.
        const QList<Listed> listA = reviewList(footprint);
        QCOMPARE(decide(footprint, listed(listA, name, 3), true), QStringLiteral("done"));
        QCOMPARE(states(), QStringLiteral("3/0,1/0,2/1"));
        QCOMPARE(decide(footprint, listed(listA, name, 2), true), QStringLiteral("done"));
        QCOMPARE(states(), QStringLiteral("3/0,3/0,3/0,2/1"));
        QStringList projectBefore;
        {
            ProjectBuilder e = ProjectBuilder::open(first);
            projectBefore = UploadFixture::snapshot(e);
        }

        // Reviewer B's late decision on revision 2: refused with what happened; nothing changes.
        const QStringList library = items.libraryState();
        QCOMPARE(decide(footprint, listed(listB, name, 2), lateApprove, 5),
                 QStringLiteral("-1 %1 revision 2 was approved by another reviewer meanwhile, as revision 4.")
                     .arg(name));
        QCOMPARE(items.libraryState(), library);
        // Her list, read again, holds neither.
        QCOMPARE(listed(reviewList(footprint), name, 2).name, QString());
        // What became of each revision, recorded with A's decisions. The review wrote no `_local`
        // column: revision 1 keeps the second engineer's project id.
        QCOMPARE(fates(), (QStringList{"1|replaced|3", "2|carried|4", "3|replaced|4"}));
        QCOMPARE(locals(footprint, name), (QStringList{QString::number(downloaded), "0", "0", "0"}));

        // The engineer: his project is as it was; his Upload Status says what became of each
        // upload; his Sync list follows the line to revision 4.
        as(3, first);
        {
            ProjectBuilder e = ProjectBuilder::open(first);
            QCOMPARE(UploadFixture::snapshot(e), projectBefore);
        }
        QCOMPARE(
            uploadStatus(footprint),
            (QStringList{QStringLiteral("%1/1/4/Approved/Approved; replaced since by revision 3.").arg(name),
                         QStringLiteral("%1/2/4/Approved/Approved as revision 4, carried onto the current "
                                        "line; it stands now.")
                             .arg(name)}));
        QCOMPARE(syncList(footprint), QStringList{QStringLiteral("%1/4/Out of Sync").arg(name)});
    }

    // A footprint FQ waits with its pins on padstack A revision 1 (replaced since) or on A
    // revision 2, the engineer's edit, which a reviewer rejects from a list loaded before FQ came
    // (the padstack list leaves out padstacks a footprint uses). Another engineer's A revision 3
    // (other pads) is approved meanwhile. On a rejected revision FQ is refused, whatever came
    // after: the Review list says so first, and the master stays as it is. On a replaced one it is
    // carried onto the active revision.
    void footprintOnARejectedPadstackRevision_data()
    {
        QTest::addColumn<bool>("rejected");
        QTest::newRow("on a revision a reviewer rejected") << true;
        QTest::newRow("on a revision replaced since") << false;
    }
    void footprintOnARejectedPadstackRevision()
    {
        QFETCH(bool, rejected);
        MasterSeed items(m_master.get());
        const QString librarian = m_app.newProjectFile(QStringLiteral("librarian.zem"));
        const QString first = m_app.newProjectFile(QStringLiteral("engineer.zem"));
        const QString second = m_app.newProjectFile(QStringLiteral("engineer2.zem"));
        {
            ProjectBuilder l(librarian);
            UploadFixture::build(l);
        }
        // The librarian's F, on A and B: approved at once.
        as(1, librarian);
        QCOMPARE(upload(librarian, true, QStringLiteral("F")), 1);
        QCOMPARE(items.padstackStates(QStringLiteral("A")), QStringLiteral("2/1"));

        // The engineer takes F, and with it A revision 1.
        as(3, first);
        QCOMPARE(download(first, true, QStringLiteral("F"), 1), 1);
        QList<Listed> padstackList;
        if (rejected) {
            // He edits A and uploads it by itself: revision 2 waits, in the reviewer's padstack list.
            edit(first, false, QStringLiteral("A"), QStringLiteral("1:P3"));
            QCOMPARE(upload(first, false, QStringLiteral("A")), 2);
            padstackList = reviewList(false);
            QCOMPARE(listed(padstackList, QStringLiteral("A"), 2).active, 1);
        }
        // His new footprint FQ, on his A.
        {
            ProjectBuilder e = ProjectBuilder::open(first);
            ProjectBuilder::Footprint fq{QStringLiteral("FQ")};
            fq.totalPins = 2;
            const int id = e.addFootprint(fq);
            const int a = idOf(first, false, QStringLiteral("A"));
            e.addPin(id, a, QStringLiteral("1"), 0, 0);
            e.addPin(id, a, QStringLiteral("2"), 2.54, 0);
        }
        QCOMPARE(upload(first, true, QStringLiteral("FQ")), 1);
        const int standsOn = rejected ? 2 : 1;
        QCOMPARE(items.pinPadstacks(QStringLiteral("FQ"), 1),
                 QStringList{QStringLiteral("A %1").arg(standsOn)});
        if (rejected) {
            // The reviewer rejects A revision 2 from her list.
            QCOMPARE(decide(false, listed(padstackList, QStringLiteral("A"), 2), false),
                     QStringLiteral("done"));
        }

        // The second engineer's A, other pads, uploaded and approved: revision 3 is A's line now.
        as(4, second);
        const int active = rejected ? 3 : 2;
        QCOMPARE(download(second, false, QStringLiteral("A"), 1), 1);
        edit(second, false, QStringLiteral("A"), QStringLiteral("1:P2"));
        QCOMPARE(upload(second, false, QStringLiteral("A")), 2);
        QCOMPARE(decide(false, listed(reviewList(false), QStringLiteral("A"), active), true),
                 QStringLiteral("done"));
        QCOMPARE(items.padstackStates(QStringLiteral("A")),
                 rejected ? QStringLiteral("3/0,3/0,2/1") : QStringLiteral("3/0,2/1"));

        const QString rejectedWords =
            QStringLiteral("stands on A revision 2, which was rejected: it cannot be approved.");
        const Listed fq = listed(reviewList(true), QStringLiteral("FQ"), 1);
        QCOMPARE(fq.comment,
                 rejected ? QStringLiteral("S") + rejectedWords.mid(1) : QStringLiteral("No Comments"));
        const QStringList library = items.libraryState();
        const QString verdict = decide(true, fq, true);
        if (rejected) {
            QCOMPARE(verdict, QStringLiteral("-1 FQ revision 1 ") + rejectedWords);
            QCOMPARE(items.libraryState(), library);
            QCOMPARE(items.footprintStates(QStringLiteral("FQ")), QStringLiteral("1/0"));
        } else {
            // Carried onto A's line: FQ revision 2 stands on the active revision.
            QCOMPARE(verdict, QStringLiteral("done"));
            QCOMPARE(items.footprintStates(QStringLiteral("FQ")), QStringLiteral("3/0,2/1"));
            QCOMPARE(items.footprintFates(QStringLiteral("FQ")), QStringList{"1|carried|2"});
            QCOMPARE(items.pinPadstacks(QStringLiteral("FQ"), 2),
                     QStringList{QStringLiteral("A %1").arg(active)});
        }
        QCOMPARE(items.padstackStates(QStringLiteral("A")),
                 rejected ? QStringLiteral("3/0,3/0,2/1") : QStringLiteral("3/0,2/1"));
        // The rejection and the replacement, as the decisions recorded them.
        QCOMPARE(items.padstackFates(QStringLiteral("A")),
                 rejected ? (QStringList{"1|replaced|3", "2|rejected|0"}) : QStringList{"1|replaced|2"});
    }

    // The engineer's F is approved and his G rejected. The librarian, whose project holds two
    // footprints of her own, downloads F (its master row notes her project's id, 3) and uploads it
    // again unchanged at a raised revision: her revision 2, master id 3, approved at once, replaces
    // his. The engineer's Upload Status says his F was approved and replaced since by revision 2
    // (not that revision 2 was made of it, nor that it was rejected), and G rejected.
    void uploadStatusTellsWhatBecameOfEachUpload()
    {
        MasterSeed items(m_master.get());
        const QString engineer = m_app.newProjectFile(QStringLiteral("engineer.zem"));
        const QString librarian = m_app.newProjectFile(QStringLiteral("librarian.zem"));
        {
            ProjectBuilder e(engineer);
            const UploadFixture::Project p = UploadFixture::build(e);
            ProjectBuilder::Footprint g{QStringLiteral("G")};
            g.totalPins = 1;
            e.addPin(e.addFootprint(g), p.a, QStringLiteral("1"));
            ProjectBuilder l(librarian);
            l.addFootprint(QStringLiteral("OWN1"));
            l.addFootprint(QStringLiteral("OWN2"));
        }
        as(3, engineer);
        QCOMPARE(upload(engineer, true, QStringLiteral("F")), 1);
        QCOMPARE(upload(engineer, true, QStringLiteral("G")), 1);
        QCOMPARE(decide(true, listed(reviewList(true), QStringLiteral("F"), 1), true),
                 QStringLiteral("done"));
        QCOMPARE(decide(true, listed(reviewList(true), QStringLiteral("G"), 1), false),
                 QStringLiteral("done"));

        as(1, librarian);
        QCOMPARE(download(librarian, true, QStringLiteral("F"), 1), 1);
        const int localF = idOf(librarian, true, QStringLiteral("F"));
        QCOMPARE(localF, 3);
        ZemraLocalDB db;
        db.update_fpRevisionNo(localF);
        QCOMPARE(upload(librarian, true, QStringLiteral("F")), 1);
        QCOMPARE(items.footprintStates(QStringLiteral("F")), QStringLiteral("3/0,2/1"));
        const int revision2 =
            m_master
                ->scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F' AND "
                                        "revision_number = 2"))
                .toInt();
        // Revision 1's `_local` column holds the librarian's project id, which is also revision
        // 2's master id: the review never reads it.
        QCOMPARE(locals(true, QStringLiteral("F")), (QStringList{QString::number(localF), "0"}));
        QCOMPARE(revision2, localF);

        as(3, engineer);
        QCOMPARE(uploadStatus(true), (QStringList{"F/1/2/Approved/Approved; replaced since by revision 2.",
                                                  "G/1/0/Rejected/No Comments"}));
        QCOMPARE(items.footprintFates(QStringLiteral("F")), QStringList{"1|replaced|2"});
        QCOMPARE(items.footprintFates(QStringLiteral("G")), QStringList{"1|rejected|0"});
    }

    // F, uploaded by the engineer or by the librarian, is approved; the second engineer's edit of
    // its padstack A is approved by the librarian: F goes on as revision 2, which the approval makes
    // with the librarian as its uploader. The record says revision 1 was replaced by the revision
    // made of it (whoever uploaded it: no carry); the owner's Upload Status tells so in F 1's row,
    // and no one's shows F 2 as an upload.
    void footprintMadeAnewForAPadstackApproval_data()
    {
        QTest::addColumn<int>("owner");
        QTest::newRow("the engineer's") << 3;
        QTest::newRow("the librarian's") << 1;
    }
    void footprintMadeAnewForAPadstackApproval()
    {
        QFETCH(int, owner);
        MasterSeed items(m_master.get());
        const QString mine = m_app.newProjectFile(QStringLiteral("owner.zem"));
        const QString other = m_app.newProjectFile(QStringLiteral("engineer2.zem"));
        {
            ProjectBuilder p(mine);
            UploadFixture::build(p);
        }
        as(owner, mine);
        QCOMPARE(upload(mine, true, QStringLiteral("F")), 1);
        if (owner != 1)
            QCOMPARE(decide(true, listed(reviewList(true), QStringLiteral("F"), 1), true),
                     QStringLiteral("done"));
        as(4, other);
        QCOMPARE(download(other, true, QStringLiteral("F"), 1), 1);
        edit(other, false, QStringLiteral("A"), QStringLiteral("1:P3"));
        QCOMPARE(upload(other, false, QStringLiteral("A")), 2);
        QCOMPARE(decide(false, listed(reviewList(false), QStringLiteral("A"), 2), true),
                 QStringLiteral("done"));

        QCOMPARE(items.footprintStates(QStringLiteral("F")), QStringLiteral("3/0,2/1"));
        QCOMPARE(items.footprintFates(QStringLiteral("F")), QStringList{"1|replaced|2"});
        QCOMPARE(m_master->rows(
                     QStringLiteral("SELECT f.successor_made, n.user_id FROM `16_revision_fate` f JOIN "
                                    "`14_fp_master` n ON n.fp_reg_id = f.successor_id WHERE f.item_kind = "
                                    "'footprint'")),
                 (QList<QVariantList>{{1, 1}}));
        g_userId = owner;
        QCOMPARE(uploadStatus(true),
                 QStringList{"F/1/2/Approved/Approved; made anew as revision 2 for a padstack "
                             "approval; it stands now."});
        g_userId = 1;
        QVERIFY(!uploadStatus(true).join(QLatin1Char(' ')).contains(QLatin1String("F/2/")));
    }

    // A decision the same as one recorded already: sent by another reviewer from a list loaded
    // before the first, it is refused, naming the other reviewer; sent again by the reviewer the
    // record names (a retry whose answer was lost), it is done. Where the master records nobody
    // (the approval of a name's first revision), it claims nothing: done. Nothing changes.
    void lateDecisionTheSameAsTheFirst_data()
    {
        QTest::addColumn<bool>("footprint");
        QTest::addColumn<bool>("approve");
        QTest::addColumn<int>("late"); // the reviewer of the late decision
        QTest::addColumn<int>("pending");
        QTest::addColumn<QString>("verdict");
        const QString refused = QStringLiteral("-1 %1 revision %2 was %3 by another reviewer already.");
        QTest::newRow("a rejection after another reviewer's")
            << true << false << 5 << 2 << refused.arg("F").arg(2).arg("rejected");
        QTest::newRow("a rejection sent again") << true << false << 1 << 2 << "done";
        QTest::newRow("an approval after another reviewer's")
            << true << true << 5 << 2 << refused.arg("F").arg(2).arg("approved");
        QTest::newRow("an approval sent again") << true << true << 1 << 2 << "done";
        QTest::newRow("an approval nobody is recorded for") << true << true << 5 << 1 << "done";
        QTest::newRow("a padstack rejection after another reviewer's")
            << false << false << 5 << 2 << refused.arg("U").arg(2).arg("rejected");
        QTest::newRow("a padstack approval after another reviewer's")
            << false << true << 5 << 2 << refused.arg("U").arg(2).arg("approved");
        QTest::newRow("a padstack approval sent again") << false << true << 1 << 2 << "done";
    }
    void lateDecisionTheSameAsTheFirst()
    {
        QFETCH(bool, footprint);
        QFETCH(bool, approve);
        QFETCH(int, late);
        QFETCH(int, pending);
        QFETCH(QString, verdict);
        MasterSeed items(m_master.get());
        // F and U: revision 1 approved and active (or, deciding on 1, waiting), 2 waiting.
        const int pad = items.pad(QStringLiteral("P"));
        const int u1 = items.padstack(QStringLiteral("U"), 1, pending == 1 ? 1 : 2, pending == 1 ? 0 : 1);
        QVERIFY(items.layer(u1, 1, 1, pad));
        QVERIFY(
            items.layer(items.padstack(QStringLiteral("U"), 2, 1, 0), 1, 1, items.pad(QStringLiteral("P2"))));
        const int pa = items.padstack(QStringLiteral("PA"), 1);
        QVERIFY(items.layer(pa, 1, 1, pad));
        QVERIFY(
            items.pin(items.footprint(QStringLiteral("F"), 1, pending == 1 ? 1 : 2, pending == 1 ? 0 : 1, 1),
                      pa, QStringLiteral("1"), 0.0));
        QVERIFY(items.pin(items.footprint(QStringLiteral("F"), 2, 1, 0, 1), pa, QStringLiteral("1"), 1.0));
        const QString name = footprint ? QStringLiteral("F") : QStringLiteral("U");
        const Listed row{name, pending == 1 ? 0 : 1, pending, QString()};

        QCOMPARE(decide(footprint, row, approve), QStringLiteral("done"));
        const QStringList library = items.libraryState();
        QCOMPARE(decide(footprint, row, approve, late), verdict);
        QCOMPARE(items.libraryState(), library);
    }

    // The previous version of the program decides on the same master (the team updates over days):
    // its steps leave revisions out of review without a record. This version reads nothing into
    // that: a footprint waiting on a padstack revision the previous version retired is approved
    // onto the padstack's active revision; a late decision on a revision the previous version
    // decided meanwhile is refused with what the master records, which is nothing; the Upload
    // Status tells an upload out of review without a record as just that, never as rejected.
    void decisionsOfThePreviousVersionLeaveNoRecord()
    {
        MasterSeed items(m_master.get());
        TestSupport::PreviousProgram previous(m_master.get());
        using Pin = TestSupport::PreviousProgram::Pin;
        const int p1 = items.pad(QStringLiteral("P1")), p2 = items.pad(QStringLiteral("P2"));
        // The engineer's W 1 and V 1, approved; his footprint Q waits on W 1; the second engineer's W 2
        // and V 2, approved: W 1 and V 1 are retired.
        const int w1 = previous.uploadPadstack(QStringLiteral("W"), 3, p1);
        previous.approvePadstack(w1, 1);
        previous.approvePadstack(previous.uploadPadstack(QStringLiteral("V"), 3, p1), 1);
        previous.uploadFootprint(QStringLiteral("Q"), 3, {Pin{"1", 0, w1}});
        const int w2 = previous.uploadPadstack(QStringLiteral("W"), 4, p2);
        previous.approvePadstack(w2, 1);
        previous.approvePadstack(previous.uploadPadstack(QStringLiteral("V"), 4, p2), 1);
        // S: the engineer's 1, approved; his edit 2 and the second engineer's 3 wait, in this
        // version's Review list; the previous version approves 3, then 2 (carried onto the line as 4).
        previous.approveFootprint(previous.uploadFootprint(QStringLiteral("S"), 3, {Pin{"1", 0, w2}}));
        const int s2 = previous.uploadFootprint(QStringLiteral("S"), 3, {Pin{"1", 1.0, w2}});
        previous.uploadFootprint(QStringLiteral("S"), 4, {Pin{"1", 2.0, w2}});
        const QList<Listed> list = reviewList(true);
        previous.approveFootprint(previous.footprintId(QStringLiteral("S"), 3));
        previous.approveFootprint(s2);
        QCOMPARE(items.footprintStates(QStringLiteral("S")), QStringLiteral("3/0,3/0,3/0,2/1"));
        QCOMPARE(items.padstackStates(QStringLiteral("W")), QStringLiteral("3/0,2/1"));
        QCOMPARE(m_master->scalar(QStringLiteral("SELECT COUNT(*) FROM `16_revision_fate`")).toInt(), 0);

        // Late decisions on S 2 and S 3: refused, claiming nothing; the master as it was.
        const QStringList library = items.libraryState();
        for (const auto &late : {std::make_pair(2, false), std::make_pair(2, true), std::make_pair(3, true)})
            QCOMPARE(decide(true, listed(list, QStringLiteral("S"), late.first), late.second),
                     QStringLiteral(
                         "-1 S revision %1 has left review meanwhile; the master holds no record of how.")
                         .arg(late.first));
        QCOMPARE(items.libraryState(), library);

        // Q, on W 1: approved onto W's line, as revision 2 on W 2.
        QCOMPARE(decide(true, listed(reviewList(true), QStringLiteral("Q"), 1), true),
                 QStringLiteral("done"));
        QCOMPARE(items.footprintStates(QStringLiteral("Q")), QStringLiteral("3/0,2/1"));
        QCOMPARE(items.footprintFates(QStringLiteral("Q")), QStringList{"1|carried|2"});
        QCOMPARE(items.pinPadstacks(QStringLiteral("Q"), 2), QStringList{"W 2"});

        // The engineer's Upload Status.
        g_userId = 3;
        const QString noRecord =
            QStringLiteral("Left review/The master holds no record of how it left review.");
        QCOMPARE(uploadStatus(true),
                 (QStringList{
                     "Q/1/2/Approved/Approved as revision 2, carried onto the current line; it stands now.",
                     "S/1/4/" + noRecord, "S/2/4/" + noRecord, "S/4/4/Approved/No Comments"}));
        QCOMPARE(uploadStatus(false), QStringList{"V/1/2/" + noRecord});
    }
};

QTEST_MAIN(TestRevisionFate)
#include "tst_revisionfate.moc"
