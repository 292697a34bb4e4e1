#include "localdb/zemralocaldb.h"
#include "localdb/zemralocaldb_p.h"
#include "masterdb/zemramasterdb.h"
#include "mastertestdb.h"
#include "projectbuilder.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"
#include "tree/padstackwrapper.h"
#include "uploadfixture.h"

#include <QtTest>

using TestSupport::TempAppDir;

namespace {

// Runs an action when the first log line holding a text goes by: the work that wrote the line
// meets the fault at that very step. The log goes on to the handler before.
class AtLogLine
{
public:
    AtLogLine(const QString &text, std::function<void()> action) : m_text(text), m_action(std::move(action))
    {
        s_active = this;
        m_previous = qInstallMessageHandler(&AtLogLine::handler);
    }
    ~AtLogLine()
    {
        qInstallMessageHandler(m_previous);
        s_active = nullptr;
    }
    AtLogLine(const AtLogLine &) = delete;
    AtLogLine &operator=(const AtLogLine &) = delete;
    bool done() const { return m_done; }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        AtLogLine *a = s_active;
        if (a && !a->m_done && message.contains(a->m_text)) {
            a->m_done = true;
            a->m_action();
        }
        if (a && a->m_previous)
            a->m_previous(type, context, message);
    }
    static AtLogLine *s_active;
    QString m_text;
    std::function<void()> m_action;
    QtMessageHandler m_previous = nullptr;
    bool m_done = false;
};
AtLogLine *AtLogLine::s_active = nullptr;

} // namespace

// Upload of a real project file into the master database of the test run: the dispatcher, a
// footprint with its padstacks, pads and pins, a padstack by itself, the whole project, the
// approval of a master user's upload, the upload dialog's candidates, and what an upload that
// fails part-way leaves behind.
class TestUpload : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::MasterTestDb> m_master;
    std::unique_ptr<TempAppDir> m_app;
    std::unique_ptr<ProjectBuilder> m_project;
    const QString kProjectName = QStringLiteral("UploadProject");

    int masterCount(const QString &table, const QString &where = QString(), const QVariantList &binds = {})
    {
        QString sql = QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(table);
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where;
        return m_master->scalar(sql, binds).toInt();
    }
    int masterRows()
    {
        return masterCount(QStringLiteral("01_pad_master")) +
               masterCount(QStringLiteral("05_padstack_master")) +
               masterCount(QStringLiteral("06_padstack_detail")) +
               masterCount(QStringLiteral("14_fp_master")) + masterCount(QStringLiteral("15_fp_detail"));
    }
    // "review/active" of every master revision of a name, in revision order.
    QString fpStates(const QString &name)
    {
        return states(
            QStringLiteral("SELECT review_status, active_status FROM `14_fp_master` WHERE fp_name = ? "
                           "ORDER BY revision_number"),
            name);
    }
    QString pdsStates(const QString &name)
    {
        return states(QStringLiteral("SELECT pds_review_status, pds_active_status FROM `05_padstack_master` "
                                     "WHERE pds_name = ? ORDER BY revision_number"),
                      name);
    }
    QString states(const QString &sql, const QString &name)
    {
        QStringList out;
        for (const QVariantList &row : m_master->rows(sql, {name}))
            out << QStringLiteral("%1/%2").arg(row.at(0).toInt()).arg(row.at(1).toInt());
        return out.join(QLatin1Char(','));
    }
    // (name, cloud id, revision_number, rev_no_cloud) of a local row.
    QVariantList local(const QString &table, const QString &key, int id)
    {
        const QString prefix =
            table == QLatin1String("14_fp_master")         ? QStringLiteral("fp_name, fp_reg_id_cloud")
            : table == QLatin1String("05_padstack_master") ? QStringLiteral("pds_name, pds_reg_id_cloud")
                                                           : QStringLiteral("pad_name, pad_id_cloud");
        QSqlQuery q =
            m_project->exec(QStringLiteral("SELECT %1, revision_number, rev_no_cloud FROM `%2` WHERE %3 = ?")
                                .arg(prefix, table, key),
                            {id});
        if (!q.next())
            return {};
        return {q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()};
    }
    QVariantList localFp(int id)
    {
        return local(QStringLiteral("14_fp_master"), QStringLiteral("fp_reg_id"), id);
    }
    QVariantList localPds(int id)
    {
        return local(QStringLiteral("05_padstack_master"), QStringLiteral("pds_reg_id"), id);
    }
    QVariantList localPad(int id)
    {
        return local(QStringLiteral("01_pad_master"), QStringLiteral("pad_id"), id);
    }
    // The master refuses every insert into `table` of a row named `name`.
    void refuseMasterInserts(const QString &table, const QString &nameColumn, const QString &name)
    {
        QVERIFY2(
            m_master->exec(QStringLiteral("CREATE TRIGGER `refuse_insert` BEFORE INSERT ON `%1` FOR EACH ROW "
                                          "BEGIN IF NEW.%2 = '%3' THEN SIGNAL SQLSTATE '45000' SET "
                                          "MESSAGE_TEXT = 'insert refused'; END IF; END")
                               .arg(table, nameColumn, name)),
            qPrintable(m_master->lastError()));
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
        m_project = std::make_unique<ProjectBuilder>(m_app->filePath(QStringLiteral("p.zem")));
        g_localDBFilePath = m_project->path();
        PadstackWrapper wrapper;
        wrapper.setCustomNode(kProjectName);
        g_userId = 3; // engineer: an ordinary uploader
        setIsUploadMultiplePdsOff();
    }
    void cleanup()
    {
        m_master->exec(QStringLiteral("DROP TRIGGER IF EXISTS `refuse_insert`"));
        m_master->exec(QStringLiteral("DROP TRIGGER IF EXISTS `refuse_step`"));
        setIsUploadMultiplePdsOff();
        TestSupport::resetGlobals();
        m_project.reset();
        m_app.reset();
    }
    void cleanupTestCase() { m_master.reset(); }

    void dispatcherCodes_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("item"); // whose local id is sent: F, G, A, U, V, or a number
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("sends");
        QTest::addColumn<QString>("userLine");

        QTest::newRow("whole project")
            << kProjectName << "-1" << -1111 << 3 << true << "U - Uploaded Successfully.";
        QTest::newRow("node of another project") << "Other"
                                                 << "-1" << -1111 << -2 << false << "";
        QTest::newRow("project name in another case")
            << kProjectName.toLower() << "-1" << -1111 << -2 << false << "";
        QTest::newRow("project node with an id") << kProjectName << "7" << -1111 << 0 << false << "";
        QTest::newRow("folder") << "Footprints"
                                << "0" << 0 << -2 << false << "";
        QTest::newRow("folder with an id") << "Footprints"
                                           << "3" << 0 << 0 << false << "";
        QTest::newRow("padstack under a footprint") << "A"
                                                    << "A" << 1122 << 0 << false << "";
        QTest::newRow("footprint") << "F"
                                   << "F" << 1111 << 1 << true << "F - Footprint Uploaded Successfully.";
        QTest::newRow("unchanged footprint")
            << "G"
            << "G" << 1111 << -5 << false << "G - Already uploaded this Footprint.";
        // A stale node: nothing was uploaded, so it is a failure, not "already uploaded".
        QTest::newRow("footprint without a row")
            << "gone"
            << "999" << 1111 << 0 << false
            << "Footprint 999 - Footprint Upload Failed: the project holds no such footprint.";
        QTest::newRow("padstack without a row")
            << "gone"
            << "999" << 2222 << 0 << false
            << "Padstack 999 - Padstack Upload Failed: the project holds no such padstack.";
        QTest::newRow("padstack of its own") << "U"
                                             << "U" << 2222 << 2 << true << "U - Uploaded Successfully.";
        QTest::newRow("unchanged padstack of its own")
            << "V"
            << "V" << 2222 << -4 << false << "V - Already Uploaded this Padstack.";
    }
    void dispatcherCodes()
    {
        QFETCH(QString, data);
        QFETCH(QString, item);
        QFETCH(int, kind);
        QFETCH(int, expected);
        QFETCH(bool, sends);
        QFETCH(QString, userLine);

        const UploadFixture::Project p = UploadFixture::build(*m_project);
        ProjectBuilder::Footprint unchanged{QStringLiteral("G")};
        unchanged.revision = 1;
        unchanged.revNoCloud = 1;
        const int g = m_project->addFootprint(unchanged);
        ProjectBuilder::Padstack unchangedPds{QStringLiteral("V")};
        unchangedPds.revision = 2;
        unchangedPds.revNoCloud = 2;
        const int v = m_project->addPadstack(unchangedPds);
        const QHash<QString, int> ids{{"F", p.f}, {"G", g}, {"A", p.a}, {"U", p.u}, {"V", v}};
        const int id = ids.contains(item) ? ids.value(item) : item.toInt();

        ZemraLocalDB db;
        QSignalSpy lines(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        QCOMPARE(db.insert_MasterDB(data, id, kind), expected);
        QCOMPARE(masterRows() > 0, sends);
        if (!userLine.isEmpty())
            QVERIFY2(TestSupport::spyStrings(lines).contains(userLine),
                     qPrintable(TestSupport::spyStrings(lines).join(QLatin1Char('\n'))));
        else
            QCOMPARE(lines.count(), 0);
        // The call leaves no master connection behind and nothing pending on the project file,
        // nor the kind of item it uploaded for the next request to read.
        QVERIFY(!DefaultConnection::isOpenOnMySql());
        QVERIFY(!g_is_footprint);
        QVERIFY(!g_is_padstack);
    }

    void footprintUploadWaitsForReview()
    {
        const UploadFixture::Project p = UploadFixture::build(*m_project);
        ZemraLocalDB db;
        QSignalSpy lines(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        QCOMPARE(db.insert_MasterDB(QStringLiteral("F"), p.f, 1111), 1);
        // Each padstack reports itself, then the footprint.
        QCOMPARE(TestSupport::spyStrings(lines),
                 (QStringList{"A - Uploaded Successfully.", "B - Uploaded Successfully.",
                              "F - Footprint Uploaded Successfully."}));

        // The header, pending review, with the uploader.
        const QList<QVariantList> fp = m_master->rows(QStringLiteral(
            "SELECT fp_reg_id, fp_name, revision_number, review_status, active_status, user_id, "
            "total_pins, source FROM `14_fp_master`"));
        QCOMPARE(fp.size(), 1);
        const int masterF = fp[0][0].toInt();
        QCOMPARE(fp[0].mid(1), (QVariantList{"F", 1, 1, 0, 3, 3, "test"}));

        // Both padstacks once, pending; each pad once although P1 sits on two layers of A and P2 in
        // A and B.
        QCOMPARE(pdsStates(QStringLiteral("A")), QStringLiteral("1/0"));
        QCOMPARE(pdsStates(QStringLiteral("B")), QStringLiteral("1/0"));
        QCOMPARE(pdsStates(QStringLiteral("U")), QString());
        QCOMPARE(masterCount(QStringLiteral("01_pad_master")), 3);
        for (const char *pad : {"P1", "P2", "P3"})
            QCOMPARE(masterCount(QStringLiteral("01_pad_master"),
                                 QStringLiteral("pad_name = ? AND usr_id = 3 AND "
                                                "revision_number = 1"),
                                 {QString::fromLatin1(pad)}),
                     1);

        // The layer rows and pins carry master ids.
        const auto layers = [&](const QString &pds) {
            QStringList out;
            for (const QVariantList &r : m_master->rows(
                     QStringLiteral(
                         "SELECT d.zempds_layer_id, pad.pad_name FROM `06_padstack_detail` d JOIN "
                         "`05_padstack_master` s ON s.pds_reg_id = d.pds_reg_id JOIN `01_pad_master` pad "
                         "ON pad.pad_id = d.pad_id WHERE s.pds_name = ? ORDER BY d.zempds_layer_id"),
                     {pds}))
                out << QStringLiteral("%1:%2").arg(r[0].toInt()).arg(r[1].toString());
            return out.join(QLatin1Char(' '));
        };
        QCOMPARE(layers(QStringLiteral("A")), QStringLiteral("1:P1 2:P2 10:P1"));
        QCOMPARE(layers(QStringLiteral("B")), QStringLiteral("1:P2 3:P3"));
        QCOMPARE(masterCount(QStringLiteral("06_padstack_detail")), 5);
        const QList<QVariantList> pins = m_master->rows(QStringLiteral(
            "SELECT d.fp_reg_id, s.pds_name, d.st_id, d.point_x, d.point_y, d.pinname, d.orientation, "
            "d.zemfp_mntside_id FROM `15_fp_detail` d JOIN `05_padstack_master` s ON s.pds_reg_id = "
            "d.pds_reg_id ORDER BY d.pinname"));
        QCOMPARE(pins.size(), 3);
        QCOMPARE(pins[0], (QVariantList{masterF, "A", 1, 0.0, 0.0, "1", 0.0, 1}));
        QCOMPARE(pins[1], (QVariantList{masterF, "A", 1, 1.27, 0.0, "2", 90.0, 1}));
        QCOMPARE(pins[2], (QVariantList{masterF, "B", 1, 2.54, 0.5, "3", 180.0, 2}));

        // Master ids and revisions are written back; the unlinked padstack is untouched.
        const auto masterId = [&](const QString &table, const QString &key, const QString &nameColumn,
                                  const QString &name) {
            return m_master
                ->scalar(QStringLiteral("SELECT %1 FROM `%2` WHERE %3 = ?").arg(key, table, nameColumn),
                         {name})
                .toInt();
        };
        QCOMPARE(localFp(p.f), (QVariantList{"F", masterF, 1, 1}));
        QCOMPARE(localPds(p.a),
                 (QVariantList{"A", masterId("05_padstack_master", "pds_reg_id", "pds_name", "A"), 1, 1}));
        QCOMPARE(localPds(p.b),
                 (QVariantList{"B", masterId("05_padstack_master", "pds_reg_id", "pds_name", "B"), 1, 1}));
        QCOMPARE(localPds(p.u), (QVariantList{"U", 0, 1, 0}));
        QCOMPARE(localPad(p.p1),
                 (QVariantList{"P1", masterId("01_pad_master", "pad_id", "pad_name", "P1"), 1, 1}));
        QCOMPARE(localPad(p.p2),
                 (QVariantList{"P2", masterId("01_pad_master", "pad_id", "pad_name", "P2"), 1, 1}));
        QCOMPARE(localPad(p.p3),
                 (QVariantList{"P3", masterId("01_pad_master", "pad_id", "pad_name", "P3"), 1, 1}));

        // Unchanged: nothing more is sent.
        const int before = masterRows();
        lines.clear();
        QCOMPARE(db.insert_MasterDB(QStringLiteral("F"), p.f, 1111), -5);
        QCOMPARE(masterRows(), before);
        QCOMPARE(TestSupport::spyStrings(lines),
                 QStringList{QStringLiteral("F - Already uploaded this Footprint.")});

        // An edit of the footprint alone makes the next upload its revision 2, still pending; its
        // padstacks and pads did not change and are not sent again: the new pins point at the
        // revisions that wait for review.
        db.update_fpRevisionNo(p.f);
        QCOMPARE(localFp(p.f).at(2).toInt(), 2);
        lines.clear();
        QCOMPARE(db.insert_MasterDB(QStringLiteral("F"), p.f, 1111), 1);
        QCOMPARE(TestSupport::spyStrings(lines), QStringList{"F - Footprint Uploaded Successfully."});
        QCOMPARE(fpStates(QStringLiteral("F")), QStringLiteral("1/0,1/0"));
        QCOMPARE(pdsStates(QStringLiteral("A")), QStringLiteral("1/0"));
        QCOMPARE(pdsStates(QStringLiteral("B")), QStringLiteral("1/0"));
        QCOMPARE(masterCount(QStringLiteral("01_pad_master")), 3);
        QCOMPARE(masterCount(QStringLiteral("06_padstack_detail")), 5);
        const int masterF2 =
            m_master
                ->scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F' "
                                        "AND revision_number = 2"))
                .toInt();
        QCOMPARE(localFp(p.f), (QVariantList{"F", masterF2, 2, 2}));
        const auto pinsOf = [&](int masterFp) {
            QStringList out;
            for (const QVariantList &r : m_master->rows(
                     QStringLiteral("SELECT d.pinname, s.pds_name, s.revision_number FROM `15_fp_detail` d "
                                    "JOIN `05_padstack_master` s ON s.pds_reg_id = d.pds_reg_id WHERE "
                                    "d.fp_reg_id = ? ORDER BY d.pinname"),
                     {masterFp}))
                out << QStringLiteral("%1:%2/%3").arg(r[0].toString(), r[1].toString()).arg(r[2].toInt());
            return out.join(QLatin1Char(' '));
        };
        QCOMPARE(pinsOf(masterF2), QStringLiteral("1:A/1 2:A/1 3:B/1"));
        QCOMPARE(localPds(p.a).mid(1),
                 (QVariantList{masterId("05_padstack_master", "pds_reg_id", "pds_name", "A"), 1, 1}));

        // An edit of padstack A sends A (revision 2) with the footprint; its pads did not change,
        // and A's new layer rows point at their master rows.
        db.update_padstackRevisionNo(p.a);
        db.update_fpRevisionNo(p.f);
        QCOMPARE(db.insert_MasterDB(QStringLiteral("F"), p.f, 1111), 1);
        QCOMPARE(pdsStates(QStringLiteral("A")), QStringLiteral("1/0,1/0"));
        QCOMPARE(pdsStates(QStringLiteral("B")), QStringLiteral("1/0"));
        QCOMPARE(masterCount(QStringLiteral("01_pad_master")), 3);
        const int masterF3 =
            m_master
                ->scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F' "
                                        "AND revision_number = 3"))
                .toInt();
        QCOMPARE(pinsOf(masterF3), QStringLiteral("1:A/2 2:A/2 3:B/1"));
        QCOMPARE(m_master->rows(QStringLiteral("SELECT d.zempds_layer_id, pad.pad_name, pad.revision_number "
                                               "FROM `06_padstack_detail` d JOIN `05_padstack_master` s ON "
                                               "s.pds_reg_id = d.pds_reg_id JOIN `01_pad_master` pad ON "
                                               "pad.pad_id = d.pad_id WHERE s.pds_name = 'A' AND "
                                               "s.revision_number = 2 ORDER BY d.zempds_layer_id")),
                 (QList<QVariantList>{{1, "P1", 1}, {2, "P2", 1}, {10, "P1", 1}}));
        QCOMPARE(localPds(p.a).mid(2), (QVariantList{2, 2}));
        QCOMPARE(localPad(p.p2).mid(2), (QVariantList{1, 1}));
    }

    void masterUserUploadIsApprovedAtOnce()
    {
        g_userId = 1; // librarian, group 1
        const UploadFixture::Project p = UploadFixture::build(*m_project);
        ZemraLocalDB db;

        QCOMPARE(db.insert_MasterDB(QStringLiteral("F"), p.f, 1111), 1);
        QCOMPARE(fpStates(QStringLiteral("F")), QStringLiteral("2/1"));
        QCOMPARE(pdsStates(QStringLiteral("A")), QStringLiteral("2/1"));
        QCOMPARE(pdsStates(QStringLiteral("B")), QStringLiteral("2/1"));

        QCOMPARE(db.insert_MasterDB(QStringLiteral("U"), p.u, 2222), 2);
        QCOMPARE(pdsStates(QStringLiteral("U")), QStringLiteral("2/1"));
        // The request's padstack mode ends with it: the approval's own switch to footprints
        // (for the revisions it makes) does not outlive it either.
        QVERIFY(!g_is_padstack);
        QVERIFY(!g_is_footprint);
        QVERIFY(g_is_master);

        // A new revision replaces the active one.
        db.update_fpRevisionNo(p.f);
        QCOMPARE(db.insert_MasterDB(QStringLiteral("F"), p.f, 1111), 1);
        QCOMPARE(fpStates(QStringLiteral("F")), QStringLiteral("3/0,2/1"));
        m_project->exec(
            QStringLiteral("UPDATE `05_padstack_master` SET revision_number = 2 WHERE pds_reg_id = ?"),
            {p.u});
        QCOMPARE(db.insert_MasterDB(QStringLiteral("U"), p.u, 2222), 2);
        QCOMPARE(pdsStates(QStringLiteral("U")), QStringLiteral("3/0,2/1"));
    }

    void renamedRowIsApprovedByItsNewName()
    {
        // Another user's pending footprint and padstack carry the names of the project's items.
        QVERIFY(m_master->exec(QStringLiteral("INSERT INTO `14_fp_master`(fp_name, revision_number, user_id) "
                                              "VALUES('F', 1, 3)")));
        QVERIFY(m_master->exec(
            QStringLiteral("INSERT INTO `05_padstack_master`(pds_name, revision_number, user_id) "
                           "VALUES('U', 1, 3)")));
        g_userId = 1;
        const UploadFixture::Project p = UploadFixture::build(*m_project);
        ZemraLocalDB db;
        QSignalSpy lines(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);

        QCOMPARE(db.insert_MasterDB(QStringLiteral("F"), p.f, 1111), 1);
        QCOMPARE(localFp(p.f).mid(0, 1), QVariantList{"F_1"});
        QCOMPARE(fpStates(QStringLiteral("F_1")), QStringLiteral("2/1"));
        QCOMPARE(fpStates(QStringLiteral("F")), QStringLiteral("1/0"));
        // The user's line names the item as the project knew it and as the master took it.
        QVERIFY(TestSupport::spyStrings(lines).contains(
            QStringLiteral("F was uploaded as F_1: another user's footprint has that name")));
        QCOMPARE(db.takeUploadRenames(),
                 QStringList{"F was uploaded as F_1: another user's footprint has that name"});

        QCOMPARE(db.insert_MasterDB(QStringLiteral("U"), p.u, 2222), 2);
        QCOMPARE(localPds(p.u).mid(0, 1), QVariantList{"U_1"});
        QCOMPARE(pdsStates(QStringLiteral("U_1")), QStringLiteral("2/1"));
        QCOMPARE(pdsStates(QStringLiteral("U")), QStringLiteral("1/0"));
    }

    void wholeProjectByMasterUserSkipsUnchangedPadstacks()
    {
        g_userId = 1;
        const UploadFixture::Project p = UploadFixture::build(*m_project);
        const int u2 = m_project->addPadstack(QStringLiteral("U2"));
        m_project->addPadstackLayer(u2, 1, p.p1);
        const int u3 = m_project->addPadstack(QStringLiteral("U3"));
        m_project->addPadstackLayer(u3, 1, p.p2);
        ZemraLocalDB db;

        QCOMPARE(db.insert_MasterDB(kProjectName, -1, -1111), 3);
        QCOMPARE(fpStates(QStringLiteral("F")), QStringLiteral("2/1"));
        for (const char *name : {"A", "B", "U", "U2", "U3"})
            QCOMPARE(pdsStates(QString::fromLatin1(name)), QStringLiteral("2/1"));

        // U and U3 change; U2 does not.
        m_project->exec(
            QStringLiteral("UPDATE `05_padstack_master` SET revision_number = 2 WHERE pds_reg_id IN (?, ?)"),
            {p.u, u3});
        QSignalSpy lines(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        QCOMPARE(db.insert_MasterDB(kProjectName, -1, -1111), 3);
        QCOMPARE(TestSupport::spyStrings(lines),
                 (QStringList{"F - Already uploaded this Footprint.", "U - Uploaded Successfully.",
                              "U2 - Already Uploaded this Padstack.", "U3 - Uploaded Successfully."}));
        QCOMPARE(fpStates(QStringLiteral("F")), QStringLiteral("2/1"));
        QCOMPARE(pdsStates(QStringLiteral("U")), QStringLiteral("3/0,2/1"));
        QCOMPARE(pdsStates(QStringLiteral("U2")), QStringLiteral("2/1"));
        QCOMPARE(pdsStates(QStringLiteral("U3")), QStringLiteral("3/0,2/1"));
        QCOMPARE(localPds(u3).mid(2), (QVariantList{2, 2}));
    }

    void candidateLists()
    {
        const UploadFixture::Project p = UploadFixture::build(*m_project);
        const int completed = m_project->addFootprint(QStringLiteral("Completed"));
        ZemraLocalDB db;
        QSignalSpy fps(&db, &ZemraLocalDB::sigSendFpName_LDB);
        QSignalSpy pds(&db, &ZemraLocalDB::sigSendPdsName_LDB);

        // Every candidate in the order the file gives them, then the end mark.
        const auto pairs = [](const QSignalSpy &spy) {
            QStringList out;
            for (const QList<QVariant> &args : spy)
                out << QStringLiteral("%1:%2").arg(args.at(0).toString()).arg(args.at(1).toInt());
            return out;
        };
        db.fetch_Upload_fp_name();
        QStringList got = pairs(fps);
        QCOMPARE(got.takeLast(), QStringLiteral("Completed:0"));
        got.sort();
        QCOMPARE(got, (QStringList{QStringLiteral("Completed:%1").arg(completed),
                                   QStringLiteral("F:%1").arg(p.f)}));
        db.fetch_Upload_pds_name();
        QCOMPARE(pairs(pds), (QStringList{QStringLiteral("U:%1").arg(p.u), "Completed:0"}));
    }

    // A pin that names no padstack must not hide the padstacks no footprint uses: NOT IN over a
    // list holding NULL is never true.
    void pinWithoutPadstackHidesNoUnlinkedPadstack()
    {
        const UploadFixture::Project p = UploadFixture::build(*m_project);
        const int g = m_project->addFootprint(QStringLiteral("G"));
        m_project->exec(
            QStringLiteral(
                "INSERT INTO `15_fp_detail` (fp_reg_id, pds_reg_id, pinname) VALUES (?, NULL, '1')"),
            {g});
        ZemraLocalDB db;
        QSignalSpy pds(&db, &ZemraLocalDB::sigSendPdsName_LDB);
        db.fetch_Upload_pds_name();
        QCOMPARE(pds.count(), 2);
        QCOMPARE(pds.at(0).at(0).toString(), QStringLiteral("U"));
        QCOMPARE(pds.at(0).at(1).toInt(), p.u);

        // G cannot be sent (its pin has no padstack), so the whole project reports a failure,
        // but U still reaches the master.
        QCOMPARE(db.insert_MasterDB(kProjectName, -1, -1111), 0);
        QCOMPARE(pdsStates(QStringLiteral("U")), QStringLiteral("1/0"));
        QCOMPARE(localPds(p.u).mid(2), (QVariantList{1, 1}));
    }

    void emptyOrMissingProject()
    {
        ZemraLocalDB db;
        QSignalSpy fps(&db, &ZemraLocalDB::sigSendFpName_LDB);
        QSignalSpy pds(&db, &ZemraLocalDB::sigSendPdsName_LDB);
        db.fetch_Upload_fp_name();
        db.fetch_Upload_pds_name();
        QCOMPARE(fps.count(), 1);
        QCOMPARE(fps.at(0), (QList<QVariant>{"Completed", 0}));
        QCOMPARE(pds.count(), 1);
        QCOMPARE(pds.at(0), (QList<QVariant>{"Completed", 0}));
        // Nothing to send is a complete upload.
        QCOMPARE(db.insert_MasterDB(kProjectName, -1, -1111), 3);
        QCOMPARE(masterRows(), 0);

        // With the connection on the master and no project file to open, the master's items are
        // never offered as the project's.
        QVERIFY(m_master->exec(QStringLiteral("INSERT INTO `14_fp_master`(fp_name) VALUES('M')")));
        ZemraMasterDB master;
        QVERIFY(master.connectMDB());
        g_localDBFilePath = m_app->filePath(QStringLiteral("missing.zem"));
        fps.clear();
        db.fetch_Upload_fp_name();
        QCOMPARE(fps.count(), 1);
        QCOMPARE(fps.at(0), (QList<QVariant>{"Completed", 0}));
        QVERIFY(!QFile::exists(g_localDBFilePath));
    }

    // A master insert that is refused (a trigger of the server, as a full disk or a constraint
    // would refuse it) fails the upload. The item's project row stays as it was: no blank name, no
    // id below 1, no revision marked as uploaded. The master keeps no footprint or padstack
    // revision of the failed item: the review can neither list nor approve one without all its
    // rows. Once the master takes the rows again, the same request sends the item whole.
    void refusedMasterInsertLeavesNoRevisionToReview_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("refused"); // the value whose insert the master refuses
        QTest::addColumn<int>("kind");
        QTest::newRow("footprint header") << "14_fp_master"
                                          << "fp_name"
                                          << "F" << 1111;
        QTest::newRow("padstack of the footprint") << "05_padstack_master"
                                                   << "pds_name"
                                                   << "B" << 1111;
        QTest::newRow("pad of the footprint") << "01_pad_master"
                                              << "pad_name"
                                              << "P3" << 1111;
        QTest::newRow("second layer row of a padstack") << "06_padstack_detail"
                                                        << "zempds_layer_id"
                                                        << "10" << 1111;
        QTest::newRow("last pin") << "15_fp_detail"
                                  << "pinname"
                                  << "3" << 1111;
        QTest::newRow("padstack header") << "05_padstack_master"
                                         << "pds_name"
                                         << "U" << 2222;
        QTest::newRow("pad of the padstack") << "01_pad_master"
                                             << "pad_name"
                                             << "P3" << 2222;
    }
    void refusedMasterInsertLeavesNoRevisionToReview()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, refused);
        QFETCH(int, kind);
        const UploadFixture::Project p = UploadFixture::build(*m_project);
        const QString nameColumn = column;
        refuseMasterInserts(table, nameColumn, refused);
        const QStringList before = UploadFixture::snapshot(*m_project);
        const QString itemName = kind == 1111 ? QStringLiteral("F") : QStringLiteral("U");

        ZemraLocalDB db;
        QSignalSpy lines(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        const int id = kind == 1111 ? p.f : p.u;
        for (int attempt = 0; attempt < 2; ++attempt)
            QCOMPARE(db.insert_MasterDB(itemName, id, kind), 0);
        QVERIFY(TestSupport::spyStrings(lines).filter(QStringLiteral("Upload Failed")).size() >= 2);

        const QStringList after = UploadFixture::snapshot(*m_project);
        if (refused == QLatin1String("F") || refused == QLatin1String("U")) {
            QCOMPARE(after, before);
            QCOMPARE(masterRows(), 0);
        }
        // The item that was asked for is not marked as uploaded, and keeps its name and cloud id.
        const QVariantList item = kind == 1111 ? localFp(p.f) : localPds(p.u);
        QCOMPARE(item, (QVariantList{itemName, 0, 1, 0}));
        // No row of the project holds a cloud id below 0 or a blank name, and every cloud id that
        // is set names a master row of that name.
        for (const auto &t :
             {std::make_tuple("14_fp_master", "fp_name", "fp_reg_id_cloud", "fp_reg_id"),
              std::make_tuple("05_padstack_master", "pds_name", "pds_reg_id_cloud", "pds_reg_id"),
              std::make_tuple("01_pad_master", "pad_name", "pad_id_cloud", "pad_id")}) {
            QSqlQuery q = m_project->exec(QStringLiteral("SELECT %1, %2 FROM `%3`")
                                              .arg(QString::fromLatin1(std::get<1>(t)),
                                                   QString::fromLatin1(std::get<2>(t)),
                                                   QString::fromLatin1(std::get<0>(t))));
            while (q.next()) {
                QVERIFY(!q.value(0).toString().isEmpty());
                QVERIFY(q.value(1).toInt() >= 0);
                if (q.value(1).toInt() > 0)
                    QCOMPARE(m_master
                                 ->scalar(QStringLiteral("SELECT %1 FROM `%2` WHERE %3 = ?")
                                              .arg(QString::fromLatin1(std::get<1>(t)),
                                                   QString::fromLatin1(std::get<0>(t)),
                                                   QString::fromLatin1(std::get<3>(t))),
                                          {q.value(1)})
                                 .toString(),
                             q.value(0).toString());
            }
        }
        // No revision of the failed item is left, in any state: nothing of it to list or approve.
        QCOMPARE(
            masterCount(kind == 1111 ? QStringLiteral("14_fp_master") : QStringLiteral("05_padstack_master"),
                        kind == 1111 ? QStringLiteral("fp_name = 'F'") : QStringLiteral("pds_name = 'U'")),
            0);
        QCOMPARE(masterCount(QStringLiteral("15_fp_detail")), 0);
        QCOMPARE(
            masterCount(QStringLiteral("06_padstack_detail"),
                        QStringLiteral("pds_reg_id NOT IN (SELECT pds_reg_id FROM `05_padstack_master`)")),
            0);
        if (refused == QLatin1String("B"))
            QCOMPARE(masterCount(QStringLiteral("05_padstack_master"), QStringLiteral("pds_name = 'B'")), 0);
        // What is left waiting for review is whole: each padstack has its layer rows.
        QCOMPARE(
            masterCount(QStringLiteral("05_padstack_master"),
                        QStringLiteral("pds_reg_id NOT IN (SELECT pds_reg_id FROM `06_padstack_detail`)")),
            0);
        QCOMPARE(masterCount(QStringLiteral("14_fp_master")), 0);
        ZemraMasterDB librarian;
        if (kind == 1111)
            QCOMPARE(librarian.update_Review_Status_Fp(QStringLiteral("F"), 0, 1, QStringLiteral("engineer"),
                                                       QStringLiteral("&APPROVE")),
                     -1);

        // Once the master takes the rows again, the same request sends the item whole.
        QVERIFY2(m_master->exec(QStringLiteral("DROP TRIGGER `refuse_insert`")),
                 qPrintable(m_master->lastError()));
        QCOMPARE(db.insert_MasterDB(itemName, id, kind), kind == 1111 ? 1 : 2);
        const QVariantList done = kind == 1111 ? localFp(p.f) : localPds(p.u);
        QCOMPARE(done.at(2), done.at(3));
        QVERIFY(done.at(1).toInt() > 0);
        QCOMPARE(localPad(p.p3).at(2), localPad(p.p3).at(3));
        if (kind == 1111) {
            QCOMPARE(fpStates(QStringLiteral("F")), QStringLiteral("1/0"));
            QCOMPARE(
                masterCount(QStringLiteral("15_fp_detail"), QStringLiteral("fp_reg_id = ?"), {done.at(1)}),
                3);
        } else {
            QCOMPARE(pdsStates(QStringLiteral("U")), QStringLiteral("1/0"));
        }
        QCOMPARE(masterCount(QStringLiteral("06_padstack_detail"), QStringLiteral("pds_reg_id = ?"),
                             {kind == 1111 ? localPds(p.b).at(1) : done.at(1)}),
                 kind == 1111 ? 2 : 1);
    }

    // A statement the master refuses in the middle of an item, after some of the item's rows went
    // in (earlier padstacks and pads, layer rows, pins) or at the approval of a master user's
    // upload: the item's rows go in together or not at all, so the master holds none of them and
    // the project records none. The next upload sends the item whole.
    void refusedStepLeavesNothingOfTheItem_data()
    {
        QTest::addColumn<QString>("trigger"); // "event table: condition" of the refused statement
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("user");
        QTest::newRow("pad of the footprint's second padstack")
            << "INSERT 01_pad_master: NEW.pad_name = 'P3'" << 1111 << 3;
        QTest::newRow("second layer row of a padstack")
            << "INSERT 06_padstack_detail: NEW.zempds_layer_id = 10" << 1111 << 3;
        QTest::newRow("last pin") << "INSERT 15_fp_detail: NEW.pinname = '3'" << 1111 << 3;
        QTest::newRow("approval of a master user's footprint")
            << "UPDATE 14_fp_master: NEW.review_status = 2" << 1111 << 1;
        QTest::newRow("layer row of a padstack by itself")
            << "INSERT 06_padstack_detail: NEW.zempds_layer_id = 1" << 2222 << 3;
        QTest::newRow("approval of a master user's padstack")
            << "UPDATE 05_padstack_master: NEW.pds_review_status = 2" << 2222 << 1;
    }
    void refusedStepLeavesNothingOfTheItem()
    {
        QFETCH(QString, trigger);
        QFETCH(int, kind);
        QFETCH(int, user);
        g_userId = user;
        const UploadFixture::Project p = UploadFixture::build(*m_project);
        const QStringList before = UploadFixture::snapshot(*m_project);
        const QStringList parts = trigger.split(QRegularExpression(QStringLiteral("[ :]+")));
        QVERIFY2(m_master->exec(QStringLiteral("CREATE TRIGGER `refuse_step` BEFORE %1 ON `%2` FOR EACH ROW "
                                               "BEGIN IF %3 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                                               "'refused'; END IF; END")
                                    .arg(parts.at(0), parts.at(1), trigger.section(QLatin1String(": "), 1))),
                 qPrintable(m_master->lastError()));

        ZemraLocalDB db;
        QSignalSpy lines(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        const int id = kind == 1111 ? p.f : p.u;
        const QString itemName = kind == 1111 ? QStringLiteral("F") : QStringLiteral("U");
        QCOMPARE(db.insert_MasterDB(itemName, id, kind), 0);
        QCOMPARE(TestSupport::spyStrings(lines)
                     .filter(QRegularExpression(QLatin1Char('^') + itemName +
                                                QStringLiteral(" - .* Upload Failed")))
                     .size(),
                 1);
        QCOMPARE(masterRows(), 0);
        QCOMPARE(UploadFixture::snapshot(*m_project), before);
        QVERIFY(!DefaultConnection::inMasterTransaction());

        QVERIFY(m_master->exec(QStringLiteral("DROP TRIGGER `refuse_step`")));
        QCOMPARE(db.insert_MasterDB(itemName, id, kind), kind == 1111 ? 1 : 2);
        const QString state = user == 1 ? QStringLiteral("2/1") : QStringLiteral("1/0");
        QCOMPARE(kind == 1111 ? fpStates(itemName) : pdsStates(itemName), state);
        const QVariantList done = kind == 1111 ? localFp(id) : localPds(id);
        QCOMPARE(done.mid(2), (QVariantList{1, 1}));
        QCOMPARE(
            masterCount(kind == 1111 ? QStringLiteral("15_fp_detail") : QStringLiteral("06_padstack_detail"),
                        kind == 1111 ? QStringLiteral("fp_reg_id = ?") : QStringLiteral("pds_reg_id = ?"),
                        {done.at(1)}),
            kind == 1111 ? 3 : 1);
    }

    // The project's other names cannot be read as the footprint is about to go up (the project
    // file's connection fails under the read): without them the master could give the footprint
    // a name the project holds, so the upload fails there and sends nothing. The next one goes.
    void failedNameLookupSendsNothing()
    {
        const UploadFixture::Project p = UploadFixture::build(*m_project);
        const QStringList before = UploadFixture::snapshot(*m_project);
        ZemraLocalDB db;
        QSignalSpy lines(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        int result = -100;
        {
            AtLogLine fault(QStringLiteral("rev_no: "), [] { DefaultConnection::handle().close(); });
            result = db.insert_MasterDB(QStringLiteral("F"), p.f, 1111);
            QVERIFY(fault.done());
        }
        QCOMPARE(result, 0);
        QVERIFY(TestSupport::spyStrings(lines).contains(
            QStringLiteral("F - Footprint Upload Failed: the project's names could not be read.")));
        QVERIFY2(DefaultConnection::lastFailure().startsWith(
                     QStringLiteral("The project's names could not be read:")),
                 qPrintable(DefaultConnection::lastFailure()));
        QCOMPARE(masterRows(), 0);
        QCOMPARE(UploadFixture::snapshot(*m_project), before);

        QCOMPARE(db.insert_MasterDB(QStringLiteral("F"), p.f, 1111), 1);
        QCOMPARE(fpStates(QStringLiteral("F")), QStringLiteral("1/0"));
    }

    void padThatFailedIsSentByTheNextPadstackOfTheBatch()
    {
        const int q = m_project->addPad(ProjectBuilder::Pad{QStringLiteral("Q"), 3, 1, 16, 1, 1, 1, 2, 1});
        const int x = m_project->addPadstack(QStringLiteral("X"));
        m_project->addPadstackLayer(x, 1, q);
        const int y = m_project->addPadstack(QStringLiteral("Y"));
        m_project->addPadstackLayer(y, 1, q);
        ZemraLocalDB db;

        // The upload dialog's batch of two padstacks; the master refuses Q at first.
        refuseMasterInserts(QStringLiteral("01_pad_master"), QStringLiteral("pad_name"), QStringLiteral("Q"));
        db.setUploadDetail(false, true);
        db.setIsUploadMultiplePds(true);
        QCOMPARE(db.insert_MasterDB(QStringLiteral("X"), x, 2222), 0);
        QVERIFY(!globalPadRegIdList.contains(q));
        QCOMPARE(masterCount(QStringLiteral("05_padstack_master")), 0);
        QVERIFY(m_master->exec(QStringLiteral("DROP TRIGGER `refuse_insert`")));
        QVERIFY(
            m_master->exec(QStringLiteral("INSERT INTO `01_pad_master`(pad_name, usr_id) VALUES('Q', 3)")));
        QCOMPARE(db.insert_MasterDB(QStringLiteral("Y"), y, 2222), 2);
        QVERIFY(globalPadRegIdList.contains(q));
        db.setIsUploadMultiplePds(false);

        const int masterQ =
            m_master
                ->scalar(QStringLiteral(
                    "SELECT pad_id FROM `01_pad_master` WHERE pad_name = 'Q' AND revision_number = 2"))
                .toInt();
        QVERIFY(masterQ > 0);
        QCOMPARE(localPad(q), (QVariantList{"Q", masterQ, 2, 2}));
        QCOMPARE(m_master->rows(QStringLiteral("SELECT s.pds_name, d.pad_id FROM `06_padstack_detail` d JOIN "
                                               "`05_padstack_master` s ON s.pds_reg_id = d.pds_reg_id")),
                 (QList<QVariantList>{{"Y", masterQ}}));
        // X is not marked as uploaded: the next upload sends it again.
        QCOMPARE(localPds(x).mid(2), (QVariantList{1, 0}));
    }

    // A pad that went up with one padstack of the batch but whose master id the project could not
    // record is not skipped by the next padstack: that one would otherwise read the pad's older
    // master id and point its layer rows at the pad as it was before the edit.
    void padNotRecordedIsSentByTheNextPadstackOfTheBatch()
    {
        QVERIFY(
            m_master->exec(QStringLiteral("INSERT INTO `01_pad_master`(pad_name, usr_id) VALUES('Q', 3)")));
        const int oldQ = m_master->scalar(QStringLiteral("SELECT pad_id FROM `01_pad_master`")).toInt();
        ProjectBuilder::Pad edited{QStringLiteral("Q")};
        edited.revision = 2;
        edited.revNoCloud = 1;
        edited.cloudId = oldQ;
        const int q = m_project->addPad(edited);
        const int x = m_project->addPadstack(QStringLiteral("X"));
        m_project->addPadstackLayer(x, 1, q);
        const int y = m_project->addPadstack(QStringLiteral("Y"));
        m_project->addPadstackLayer(y, 1, q);
        // The project file refuses the pad's write-back once.
        m_project->exec(
            QStringLiteral("CREATE TRIGGER refuse_q BEFORE UPDATE OF pad_id_cloud ON `01_pad_master` "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        ZemraLocalDB db;

        db.setUploadDetail(false, true);
        db.setIsUploadMultiplePds(true);
        QCOMPARE(db.insert_MasterDB(QStringLiteral("X"), x, 2222), 0);
        QVERIFY(!globalPadRegIdList.contains(q));
        m_project->exec(QStringLiteral("DROP TRIGGER refuse_q"));
        QCOMPARE(db.insert_MasterDB(QStringLiteral("Y"), y, 2222), 2);
        db.setIsUploadMultiplePds(false);

        // Y's layer row names the pad revision that the project records, and that is the newest.
        const QVariantList pad = localPad(q);
        QVERIFY(pad.at(1).toInt() != oldQ);
        QCOMPARE(pad.at(2), pad.at(3));
        QCOMPARE(m_master->scalar(QStringLiteral("SELECT MAX(revision_number) FROM `01_pad_master`")).toInt(),
                 pad.at(2).toInt());
        QCOMPARE(m_master->rows(QStringLiteral("SELECT s.pds_name, d.pad_id FROM `06_padstack_detail` d JOIN "
                                               "`05_padstack_master` s ON s.pds_reg_id = d.pds_reg_id")),
                 (QList<QVariantList>{{"Y", pad.at(1).toInt()}}));
    }

    // An item without a name is refused before the master stores a row that no lookup finds
    // again, and that a retry would only pile up.
    void itemWithoutANameSendsNoNamelessRow_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("nameColumn");
        QTest::addColumn<QString>("item"); // whose name is cleared
        QTest::addColumn<int>("kind");
        QTest::newRow("footprint") << "14_fp_master"
                                   << "fp_name"
                                   << "F" << 1111;
        QTest::newRow("padstack") << "05_padstack_master"
                                  << "pds_name"
                                  << "U" << 2222;
        QTest::newRow("pad") << "01_pad_master"
                             << "pad_name"
                             << "P3" << 2222;
    }
    void itemWithoutANameSendsNoNamelessRow()
    {
        QFETCH(QString, table);
        QFETCH(QString, nameColumn);
        QFETCH(QString, item);
        QFETCH(int, kind);
        const UploadFixture::Project p = UploadFixture::build(*m_project);
        m_project->exec(QStringLiteral("UPDATE `%1` SET %2 = NULL WHERE %2 = ?").arg(table, nameColumn),
                        {item});
        ZemraLocalDB db;
        QSignalSpy lines(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        const int id = kind == 1111 ? p.f : p.u;
        for (int attempt = 0; attempt < 2; ++attempt)
            QCOMPARE(db.insert_MasterDB(QStringLiteral("x"), id, kind), 0);
        for (const auto &t :
             {std::make_pair("01_pad_master", "pad_name"), std::make_pair("05_padstack_master", "pds_name"),
              std::make_pair("14_fp_master", "fp_name")})
            QCOMPARE(masterCount(QString::fromLatin1(t.first),
                                 QString::fromLatin1(t.second) + QStringLiteral(" = ''")),
                     0);
        if (item != QLatin1String("P3"))
            QCOMPARE(masterRows(), 0);
        const QVariantList row = kind == 1111 ? localFp(p.f) : localPds(p.u);
        QVERIFY(row.at(2).toInt() != row.at(3).toInt());
        QCOMPARE(TestSupport::spyStrings(lines).filter(QStringLiteral("Upload Failed")).size(), 2);
    }

    void pinOnAMissingPadstackSendsNoEmptyPadstack()
    {
        const int f = m_project->addFootprint(QStringLiteral("F"));
        m_project->addPin(f, 999, QStringLiteral("1"));
        ZemraLocalDB db;
        QCOMPARE(db.insert_MasterDB(QStringLiteral("F"), f, 1111), 0);
        QCOMPARE(masterCount(QStringLiteral("05_padstack_master")), 0);
        QCOMPARE(masterCount(QStringLiteral("15_fp_detail")), 0);
        QCOMPARE(localFp(f).mid(2), (QVariantList{1, 0}));
    }

    void wholeProjectFailsWhenAnItemFails()
    {
        const UploadFixture::Project p = UploadFixture::build(*m_project);
        ProjectBuilder::Footprint lost{QStringLiteral("G")};
        lost.revision = 2;
        lost.revNoCloud = 1;
        const int g = m_project->addFootprint(lost);
        m_project->addPin(g, p.a, QStringLiteral("1"));
        refuseMasterInserts(QStringLiteral("14_fp_master"), QStringLiteral("fp_name"), QStringLiteral("G"));
        ZemraLocalDB db;

        QCOMPARE(db.insert_MasterDB(kProjectName, -1, -1111), 0);
        // The other items went up in full.
        QCOMPARE(localFp(p.f).mid(2), (QVariantList{1, 1}));
        QCOMPARE(localPds(p.u).mid(2), (QVariantList{1, 1}));
        QCOMPARE(localFp(g), (QVariantList{"G", 0, 2, 1}));
        QCOMPARE(masterCount(QStringLiteral("14_fp_master")), 1);

        // So does a footprint whose padstack fails (the master gives its pins no home): its header
        // goes again with it, and the project keeps no id of it.
        QVERIFY(m_master->exec(QStringLiteral("DROP TRIGGER `refuse_insert`")));
        refuseMasterInserts(QStringLiteral("05_padstack_master"), QStringLiteral("pds_name"),
                            QStringLiteral("A"));
        // An unchanged A would not be sent at all.
        m_project->exec(
            QStringLiteral("UPDATE `05_padstack_master` SET revision_number = 2 WHERE pds_reg_id = ?"),
            {p.a});
        m_project->exec(
            QStringLiteral(
                "UPDATE `14_fp_master` SET revision_number = 1, rev_no_cloud = 0 WHERE fp_reg_id = ?"),
            {g});
        db.setUploadDetail(true, false);
        QCOMPARE(db.insert_fp_master_MDB(g), 0);
        QCOMPARE(localFp(g), (QVariantList{"G", 0, 1, 0}));
        QCOMPARE(masterCount(QStringLiteral("14_fp_master"), QStringLiteral("fp_name = 'G'")), 0);
        QCOMPARE(masterCount(QStringLiteral("15_fp_detail")), 3);
    }

private:
    void setIsUploadMultiplePdsOff()
    {
        isUploadMultiplePds = false;
        globalPadRegIdList.clear();
    }
};

QTEST_GUILESS_MAIN(TestUpload)
#include "tst_upload.moc"
