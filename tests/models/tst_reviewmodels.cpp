#include "masterdb/zemramasterdb.h"
#include "masterrows.h"
#include "mastertestcase.h"
#include "mastertestdb.h"
#include "models/reviewtablemodels.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QtTest>

using namespace MasterRows;

static const QList<const char *> kReviewColumns = {"ActiveVersion", "PendingApproval", "UploadedBy",
                                                   "DateAndTime",   "Status",          "Comments"};

class TestReviewModels : public TestSupport::MasterTestCase
{
    Q_OBJECT

    // engineer (3) and librarian (1) upload; padstack PS_USED is used by a footprint; a reviewer
    // rejected DIP14 and PS_OLD.
    void arrange()
    {
        addFootprint(*m_master, QStringLiteral("SOIC8"), 1, Approved, 0, 3);
        addFootprint(*m_master, QStringLiteral("SOIC8"), 2, Approved, 1, 3);
        addFootprint(*m_master, QStringLiteral("SOIC8"), 3, Pending, 0, 3,
                     QStringLiteral("2026-03-04 05:06:07 PM"));
        addFootprint(*m_master, QStringLiteral("QFN32"), 1, Pending, 0, 1);
        addFate(*m_master, "footprint", addFootprint(*m_master, QStringLiteral("DIP14"), 1, Rejected, 0, 3),
                "rejected");
        const int fp = addFootprint(*m_master, QStringLiteral("USES"), 1, Pending, 0, 3);
        addPadstack(*m_master, QStringLiteral("PS_FREE"), 1, Approved, 1, 3);
        addPadstack(*m_master, QStringLiteral("PS_FREE"), 2, Pending, 0, 3);
        addPadstack(*m_master, QStringLiteral("PS_NEW"), 1, Pending, 0, 1);
        addFate(*m_master, "padstack", addPadstack(*m_master, QStringLiteral("PS_OLD"), 1, Rejected, 0, 3),
                "rejected");
        const int used = addPadstack(*m_master, QStringLiteral("PS_USED"), 1, Pending, 0, 3);
        addPin(*m_master, fp, used);
    }

protected:
    void beforeEach() override
    {
        arrange();
        g_userId = 3;
    }

private slots:
    void footprintReviewListsPendingRevisions()
    {
        FPReviewTableModel m;
        m.initData();
        QCOMPARE(sorted(rows(m, QList<const char *>{"Footprint"} + kReviewColumns)),
                 sorted({"SOIC8/2/3/engineer/2026-03-04 05:06:07 PM/Pending Approval/No Comments",
                         "QFN32/0/1/librarian/2026-01-02 03:04:05 PM/Pending Approval/No Comments",
                         "USES/0/1/engineer/2026-01-02 03:04:05 PM/Pending Approval/No Comments"}));
        QVERIFY(!DefaultConnection::isOpenOnMySql()); // the load closes the master
        m.initData();
        QCOMPARE(m.rowCount(), 6);
    }

    void padstackReviewLeavesOutUsedPadstacks()
    {
        PSReviewTableModel m;
        m.initData();
        QCOMPARE(sorted(rows(m, {"Padstack", "ActiveVersion", "PendingApproval", "UploadedBy"})),
                 sorted({"PS_FREE/1/2/engineer", "PS_NEW/0/1/librarian"}));
    }

    // A name with several active revisions (a padstack approved with several footprints): each
    // revision is listed once, with the newest active revision.
    void revisionListedOnceWhateverTheActiveRevisions()
    {
        addPadstack(*m_master, QStringLiteral("PS_FREE"), 3, Approved, 1, 3);
        addPadstack(*m_master, QStringLiteral("PS_FREE"), 4, Pending, 0, 3);
        addFootprint(*m_master, QStringLiteral("QFN32"), 2, Approved, 1, 1);
        addFootprint(*m_master, QStringLiteral("QFN32"), 3, Approved, 1, 1);
        PSReviewTableModel review;
        review.initData();
        QCOMPARE(sorted(rows(review, {"Padstack", "ActiveVersion", "PendingApproval"})),
                 sorted({"PS_FREE/3/2", "PS_FREE/3/4", "PS_NEW/0/1"}));
        PSUploadStatusTableModel status;
        status.initData();
        QCOMPARE(sorted(rows(status, {"Padstack", "ActiveVersion", "PendingApproval"})),
                 sorted({"PS_FREE/3/1", "PS_FREE/3/2", "PS_FREE/3/3", "PS_FREE/3/4", "PS_OLD/0/1"}));
        FPReviewTableModel fpReview;
        fpReview.initData();
        QCOMPARE(sorted(rows(fpReview, {"Footprint", "ActiveVersion", "PendingApproval"})),
                 sorted({"SOIC8/2/3", "QFN32/3/1", "USES/0/1"}));
        g_userId = 1;
        FPUploadStatusTableModel fpStatus;
        fpStatus.initData();
        QCOMPARE(sorted(rows(fpStatus, {"Footprint", "ActiveVersion", "PendingApproval"})),
                 sorted({"QFN32/3/1", "QFN32/3/2", "QFN32/3/3"}));
    }

    // A footprint pin without a padstack id must not empty the padstack tables.
    void footprintPinWithoutPadstackHidesNothing()
    {
        QVERIFY(m_master->exec(QStringLiteral("ALTER TABLE `15_fp_detail` MODIFY `pds_reg_id` INT NULL")));
        QVERIFY(m_master->exec(
            QStringLiteral("INSERT INTO `15_fp_detail` (fp_reg_id, pds_reg_id) VALUES (1, NULL)")));
        PSReviewTableModel review;
        review.initData();
        QCOMPARE(review.rowCount(), 2);
        PSUploadStatusTableModel status;
        status.initData();
        QCOMPARE(status.rowCount(), 3);
    }

    void uploadStatusOfTheLoggedInUserOnly()
    {
        FPUploadStatusTableModel fp;
        fp.initData();
        QCOMPARE(sorted(rows(fp, {"Footprint", "ActiveVersion", "PendingApproval", "Status"})),
                 sorted({"SOIC8/2/1/Approved", "SOIC8/2/2/Approved", "SOIC8/2/3/Pending Approval",
                         "DIP14/0/1/Rejected", "USES/0/1/Pending Approval"}));
        PSUploadStatusTableModel ps;
        ps.initData();
        QCOMPARE(sorted(rows(ps, {"Padstack", "PendingApproval", "Status"})),
                 sorted({"PS_FREE/1/Approved", "PS_FREE/2/Pending Approval", "PS_OLD/1/Rejected"}));

        g_userId = 1;
        fp.clearAll();
        fp.initData();
        QCOMPARE(column(fp, "Footprint"), QStringList{"QFN32"});
    }

    // What the Upload Status says of an upload the review took out of its way is what the master
    // recorded of it: approved and replaced since by revision N (or by a newer revision, where
    // the master does not show which); approved as revision N, carried onto the current line, or
    // made anew as revision N for a padstack approval, and what became of N (it stands, or was
    // replaced since); rejected. One out of the way without a record says so, and never that it
    // was rejected, also when its `_local` column holds a download's project id that is a newer
    // revision's master id. A revision the review made of an upload (carried; made anew, written
    // with the reviewer as uploader) is no upload of its own: one row an upload.
    void uploadStatusTellsWhatBecameOfAnUpload()
    {
        // CARRIED 2 went on as 3 (recorded before the record named what the review made), which a
        // newer revision, 4, replaced since.
        const int c3 = addFootprint(*m_master, QStringLiteral("CARRIED"), 3, Rejected, 0);
        addFate(*m_master, "footprint", addFootprint(*m_master, QStringLiteral("CARRIED"), 2, Rejected, 0),
                "carried", c3);
        addFate(*m_master, "footprint", c3, "replaced",
                addFootprint(*m_master, QStringLiteral("CARRIED"), 4, Approved, 1, 1));
        // STANDS 1 went on as 2, which stands.
        addFate(*m_master, "footprint", addFootprint(*m_master, QStringLiteral("STANDS"), 1, Rejected, 0),
                "carried", addFootprint(*m_master, QStringLiteral("STANDS"), 2, Approved, 1), 1);
        // REPLACED 1 was approved; another upload, 2, replaced it. LOST 1 was approved and replaced
        // by a newer revision the master does not name.
        addFate(*m_master, "footprint", addFootprint(*m_master, QStringLiteral("REPLACED"), 1, Rejected, 0),
                "replaced", addFootprint(*m_master, QStringLiteral("REPLACED"), 2, Approved, 1, 1));
        addFate(*m_master, "footprint", addFootprint(*m_master, QStringLiteral("LOST"), 1, Rejected, 0),
                "replaced");
        addFootprint(*m_master, QStringLiteral("LOST"), 2, Approved, 1);
        // MADE 1 was approved; the librarian's padstack approval made revision 2 of it, which stands.
        addFate(*m_master, "footprint", addFootprint(*m_master, QStringLiteral("MADE"), 1, Rejected, 0),
                "replaced", addFootprint(*m_master, QStringLiteral("MADE"), 2, Approved, 1, 1), 1);
        // REJECTED 1: a reviewer rejected it.
        addFate(*m_master, "footprint", addFootprint(*m_master, QStringLiteral("REJECTED"), 1, Rejected, 0),
                "rejected");
        // NOTED 1, without a record, notes NOTED 2's master id in its `_local` column.
        const int n1 = addFootprint(*m_master, QStringLiteral("NOTED"), 1, Rejected, 0);
        const int n2 = addFootprint(*m_master, QStringLiteral("NOTED"), 2, Approved, 1, 1);
        QVERIFY(m_master->exec(
            QStringLiteral("UPDATE `14_fp_master` SET fp_reg_id_local = ? WHERE fp_reg_id = ?"), {n2, n1}));
        // PS_CARRIED 1 went on as 2; PS_REPLACED 1 was replaced by 2; PS_GONE 1 has no record.
        addFate(*m_master, "padstack", addPadstack(*m_master, QStringLiteral("PS_CARRIED"), 1, Rejected, 0),
                "carried", addPadstack(*m_master, QStringLiteral("PS_CARRIED"), 2, Approved, 1), 1);
        addFate(*m_master, "padstack", addPadstack(*m_master, QStringLiteral("PS_REPLACED"), 1, Rejected, 0),
                "replaced", addPadstack(*m_master, QStringLiteral("PS_REPLACED"), 2, Approved, 1, 1));
        addPadstack(*m_master, QStringLiteral("PS_GONE"), 1, Rejected, 0);

        const QStringList columns = {"PendingApproval", "ActiveVersion", "Status", "Comments"};
        const QStringList names = {"CARRIED", "STANDS", "REPLACED",   "LOST",        "MADE",   "REJECTED",
                                   "NOTED",   "DIP14",  "PS_CARRIED", "PS_REPLACED", "PS_OLD", "PS_GONE"};
        const auto shown = [&](QuickListModel &m, const char *nameRole) {
            QStringList out;
            for (int i = 0; i < m.rowCount(); ++i) {
                const QObject *row = m.data(i).value<QuickListItemBase *>();
                if (!names.contains(row->property(nameRole).toString()))
                    continue;
                QStringList cells{row->property(nameRole).toString()};
                for (const QString &c : columns)
                    cells << row->property(c.toLatin1().constData()).toString();
                out << cells.join(QLatin1Char('/'));
            }
            return sorted(out);
        };
        const QString carried = QStringLiteral("Approved as revision %1, carried onto the current line; ");
        const QString noRecord =
            QStringLiteral("Left review/The master holds no record of how it left review.");
        FPUploadStatusTableModel fp;
        fp.initData();
        QCOMPARE(shown(fp, "Footprint"),
                 sorted({"CARRIED/2/4/Approved/" + carried.arg(3) + "replaced since by revision 4.",
                         "STANDS/1/2/Approved/" + carried.arg(2) + "it stands now.",
                         "REPLACED/1/2/Approved/Approved; replaced since by revision 2.",
                         "LOST/1/2/Approved/Approved; replaced since by a newer revision.",
                         "LOST/2/2/Approved/No Comments",
                         "MADE/1/2/Approved/Approved; made anew as revision 2 for a padstack approval; it "
                         "stands now.",
                         "REJECTED/1/0/Rejected/No Comments", "NOTED/1/2/" + noRecord,
                         "DIP14/1/0/Rejected/No Comments"}));
        PSUploadStatusTableModel ps;
        ps.initData();
        QCOMPARE(shown(ps, "Padstack"),
                 sorted({"PS_CARRIED/1/2/Approved/" + carried.arg(2) + "it stands now.",
                         "PS_REPLACED/1/2/Approved/Approved; replaced since by revision 2.",
                         "PS_OLD/1/0/Rejected/No Comments", "PS_GONE/1/0/" + noRecord}));
        QVERIFY(!DefaultConnection::isOpenOnMySql());

        // The librarian's uploads: her own, not the revision her padstack approval made of MADE 1.
        g_userId = 1;
        fp.clearAll();
        fp.initData();
        QCOMPARE(shown(fp, "Footprint"),
                 sorted({"CARRIED/4/4/Approved/No Comments", "REPLACED/2/2/Approved/No Comments",
                         "NOTED/2/2/Approved/No Comments"}));
    }

    void notLoggedInIssuesNoSql()
    {
        g_userId = 0;
        TestSupport::LogCapture log;
        FPReviewTableModel review;
        PSUploadStatusTableModel status;
        review.initData();
        status.initData();
        QCOMPARE(review.rowCount() + status.rowCount(), 0);
        QVERIFY(log.contains(QStringLiteral("FPReviewTableModel.initData() is not possible.")));
        QVERIFY(log.contains(QStringLiteral("PSUploadStatusTableModel.initData() is not possible.")));
        QVERIFY(!log.contains(QStringLiteral("loadValues()")));
    }

    void failuresKeepTheRows()
    {
        FPReviewTableModel m;
        m.initData();
        QCOMPARE(m.rowCount(), 3);
        TestSupport::LogCapture log;
        QVERIFY(m_master->exec(QStringLiteral("RENAME TABLE `review_status` TO `review_gone`")));
        m.initData();
        QCOMPARE(m.rowCount(), 3);
        QVERIFY(log.contains(QStringLiteral("Select Failed: ")));
        QVERIFY(!DefaultConnection::isOpenOnMySql());
        QVERIFY(m_master->exec(QStringLiteral("RENAME TABLE `review_gone` TO `review_status`")));

        ZemraMasterDB client;
        client.setConnectionStrings(QStringLiteral("127.0.0.1"), 1, m_master->userName(),
                                    m_master->password());
        log.clear();
        m.initData();
        QCOMPARE(m.rowCount(), 3);
        QVERIFY(log.contains(QStringLiteral("Failed to FPReviewTableModel loadValues: ")));
    }

    void statusEditsStayInMemory()
    {
        FPReviewTableModel m;
        m.initData();
        m.setSortRole(QStringLiteral("Footprint"));
        m.sortByRole();
        QCOMPARE(column(m, "Footprint"), (QStringList{"QFN32", "SOIC8", "USES"}));
        m.doUpdateFPStatus(1, QStringLiteral("Approved"));
        m.doUpdateFPStatus(2, QStringLiteral("  "));
        m.doUpdateFPStatus(3, QStringLiteral("Rejected"));
        QCOMPARE(column(m, "Status"), (QStringList{"Pending Approval", "Approved", "Pending Approval"}));
        m.clearAll();
        m.initData();
        QCOMPARE(column(m, "Status"),
                 (QStringList{"Pending Approval", "Pending Approval", "Pending Approval"}));
    }

    void searchAndSort_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("expected"); // names after the sort
        QTest::newRow("name descending") << "Footprint" << 1 << "USES,SOIC8,QFN32";
        QTest::newRow("uploader") << "UploadedBy" << 0 << "engineer,engineer,librarian";
        QTest::newRow("active version keeps order") << "ActiveVersion" << 0 << "";
        QTest::newRow("date keeps order") << "DateAndTime" << 1 << "";
        QTest::newRow("comments keep order") << "Comments" << 0 << "";
    }
    void searchAndSort()
    {
        QFETCH(QString, role);
        QFETCH(int, order);
        QFETCH(QString, expected);
        FPReviewTableModel m;
        m.initData();
        const QStringList before = column(m, "Footprint");
        m.setSortRole(role);
        m.setSortOrder(Qt::SortOrder(order));
        m.sortByRole();
        const char *shown = role == QLatin1String("UploadedBy") ? "UploadedBy" : "Footprint";
        QCOMPARE(column(m, shown).join(','), expected.isEmpty() ? before.join(',') : expected);
        QCOMPARE(m.data(1).value<QuickListItemBase *>()->isAlternate(), true);
        // The search looks at the name only, without regard to case.
        m.search(QStringLiteral("engineer"));
        QCOMPARE(m.rowCount(), 0);
        m.search(QStringLiteral("soic"));
        QCOMPARE(column(m, "Footprint"), QStringList{"SOIC8"});
    }
};

QTEST_MAIN(TestReviewModels)
#include "tst_reviewmodels.moc"
