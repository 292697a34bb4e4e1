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

    // engineer (3) and librarian (1) upload; padstack PS_USED is used by a footprint.
    void arrange()
    {
        addFootprint(*m_master, QStringLiteral("SOIC8"), 1, Approved, 0, 3);
        addFootprint(*m_master, QStringLiteral("SOIC8"), 2, Approved, 1, 3);
        addFootprint(*m_master, QStringLiteral("SOIC8"), 3, Pending, 0, 3,
                     QStringLiteral("2026-03-04 05:06:07 PM"));
        addFootprint(*m_master, QStringLiteral("QFN32"), 1, Pending, 0, 1);
        addFootprint(*m_master, QStringLiteral("DIP14"), 1, Rejected, 0, 3);
        const int fp = addFootprint(*m_master, QStringLiteral("USES"), 1, Pending, 0, 3);
        addPadstack(*m_master, QStringLiteral("PS_FREE"), 1, Approved, 1, 3);
        addPadstack(*m_master, QStringLiteral("PS_FREE"), 2, Pending, 0, 3);
        addPadstack(*m_master, QStringLiteral("PS_NEW"), 1, Pending, 0, 1);
        addPadstack(*m_master, QStringLiteral("PS_OLD"), 1, Rejected, 0, 3);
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

    // An upload no longer approved (state 3) whose master row notes a newer revision of its name
    // with the same content was approved on as that revision (an approval carried it onto the
    // current line, or a padstack approval made a revision of it): the Upload Status says so, and
    // which revision stands now, following further such revisions. A note that is no such
    // revision (a download's local id left on a revision another upload retired, another name,
    // other pins, an older revision) leaves the row as stored.
    void uploadStatusTellsWhatStandsForAnUpload()
    {
        const auto note = [this](const char *table, const char *column, const char *idColumn, int on,
                                 int id) {
            QVERIFY(
                m_master->exec(QStringLiteral("UPDATE `%1` SET %2 = ? WHERE %3 = ?")
                                   .arg(QLatin1String(table), QLatin1String(column), QLatin1String(idColumn)),
                               {id, on}));
        };
        const auto noteFp = [&](int on, int id) {
            note("14_fp_master", "fp_reg_id_local", "fp_reg_id", on, id);
        };
        const int pds = addPadstack(*m_master, QStringLiteral("PS_PINS"), 1, Approved, 1, 1);
        const int otherPds = addPadstack(*m_master, QStringLiteral("PS_OTHER"), 1, Approved, 1, 1);
        // CARRIED 2 went on as 3 (the engineer's), which a padstack approval made 4 of.
        const int c2 = addFootprint(*m_master, QStringLiteral("CARRIED"), 2, Rejected, 0);
        const int c3 = addFootprint(*m_master, QStringLiteral("CARRIED"), 3, Rejected, 0);
        const int c4 = addFootprint(*m_master, QStringLiteral("CARRIED"), 4, Approved, 1, 1);
        // REPLACED 1 went on as 2, which another upload (3) replaced.
        const int r1 = addFootprint(*m_master, QStringLiteral("REPLACED"), 1, Rejected, 0);
        const int r2 = addFootprint(*m_master, QStringLiteral("REPLACED"), 2, Rejected, 0, 1);
        addFootprint(*m_master, QStringLiteral("REPLACED"), 3, Approved, 1, 1);
        // Notes that name no revision made of the row.
        const int o1 = addFootprint(*m_master, QStringLiteral("OTHERPINS"), 1, Rejected, 0);
        const int o2 = addFootprint(*m_master, QStringLiteral("OTHERPINS"), 2, Approved, 1, 1);
        const int n1 = addFootprint(*m_master, QStringLiteral("OTHERNAME"), 1, Rejected, 0);
        const int old1 = addFootprint(*m_master, QStringLiteral("OLDER"), 1, Approved, 0, 1);
        const int old2 = addFootprint(*m_master, QStringLiteral("OLDER"), 2, Rejected, 0);
        for (int fp : {c2, c3, c4, r1, r2, o1, n1, old1, old2})
            addPin(*m_master, fp, pds);
        addPin(*m_master, o2, otherPds);
        noteFp(c2, c3);
        noteFp(c3, c4);
        noteFp(r1, r2);
        noteFp(r2, 12345); // a download's local id
        noteFp(o1, o2);
        noteFp(n1, c4);
        noteFp(old2, old1);
        // PS_CARRIED 1 went on as 2, on the same pad; PS_ALONE 1 notes a revision on another pad.
        const int p1 = addPadstack(*m_master, QStringLiteral("PS_CARRIED"), 1, Rejected, 0);
        const int p2 = addPadstack(*m_master, QStringLiteral("PS_CARRIED"), 2, Approved, 1, 1);
        const int a1 = addPadstack(*m_master, QStringLiteral("PS_ALONE"), 1, Rejected, 0);
        const int a2 = addPadstack(*m_master, QStringLiteral("PS_ALONE"), 2, Approved, 1, 1);
        for (const auto &layer :
             {std::make_pair(p1, 7), std::make_pair(p2, 7), std::make_pair(a1, 7), std::make_pair(a2, 8)})
            QVERIFY(m_master->exec(QStringLiteral("INSERT INTO `06_padstack_detail` (pds_reg_id, "
                                                  "zempds_layer_id, seq_id, pad_id) VALUES (?, 1, 1, ?)"),
                                   {layer.first, layer.second}));
        note("05_padstack_master", "pds_reg_id_local", "pds_reg_id", p1, p2);
        note("05_padstack_master", "pds_reg_id_local", "pds_reg_id", a1, a2);

        const QStringList columns = {"PendingApproval", "ActiveVersion", "Status", "Comments"};
        const auto shown = [&](QuickListModel &m, const char *nameRole, const QStringList &names) {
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
        const QString stands = QStringLiteral("Approved: revision %1, made from this upload, stands now.");
        FPUploadStatusTableModel fp;
        fp.initData();
        QCOMPARE(shown(fp, "Footprint", {"CARRIED", "REPLACED", "OTHERPINS", "OTHERNAME", "OLDER", "DIP14"}),
                 sorted({"CARRIED/2/4/Approved/" + stands.arg(4), "CARRIED/3/4/Approved/" + stands.arg(4),
                         "REPLACED/1/3/Approved/Approved: revision 2 was made from this upload; a later "
                         "revision has replaced it since.",
                         "OTHERPINS/1/2/Rejected/No Comments", "OTHERNAME/1/0/Rejected/No Comments",
                         "OLDER/2/0/Rejected/No Comments", "DIP14/1/0/Rejected/No Comments"}));
        PSUploadStatusTableModel ps;
        ps.initData();
        QCOMPARE(shown(ps, "Padstack", {"PS_CARRIED", "PS_ALONE", "PS_OLD"}),
                 sorted({"PS_CARRIED/1/2/Approved/" + stands.arg(2), "PS_ALONE/1/2/Rejected/No Comments",
                         "PS_OLD/1/0/Rejected/No Comments"}));
        QVERIFY(!DefaultConnection::isOpenOnMySql());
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
