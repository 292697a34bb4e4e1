#include "masterdb/zemramasterdb.h"
#include "masteritems.h"
#include "mastertestcase.h"
#include "mastertestdb.h"
#include "rowrecorder.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QMap>
#include <QtTest>

// A recording stand-in for the project side of the row signals. Every slot notes whether the
// master connection was still open, then points the default connection at a project file as
// the local database does, and returns the configured local id.
class RecordingProject : public TestSupport::RowRecorder
{
    Q_OBJECT
public:
    QString projectFile;
    int masterOpenDuringCall = 0;

protected:
    void beforeCall() override
    {
        if (DefaultConnection::isOpenOnMySql())
            ++masterOpenDuringCall;
        if (!projectFile.isEmpty())
            DefaultConnection::openSqlite(projectFile);
    }
};

// A recording project that hands the download its end, as the local database does with what it
// keeps for one download, and notes each end with whether the download completed.
class EndRecordingProject : public RecordingProject
{
public:
    QList<bool> ends;

protected:
    void beforeCall() override
    {
        RecordingProject::beforeCall();
        if (!m_handed)
            m_handed = ZemraMasterDB::atDownloadEnd([this](bool completed) {
                ends << completed;
                m_handed = false;
            });
    }

private:
    bool m_handed = false;
};

// Downloads from the master server through the row signals: the order of the rows, the local
// ids noted in the _local columns and carried by pins and layer rows, pads sent once a
// download, and the ends of the chain.
class TestMasterDownload : public TestSupport::MasterTestCase
{
    Q_OBJECT

    TestSupport::TempAppDir m_appDir;
    const QString m_project = m_appDir.newProjectFile(QStringLiteral("target.zem"));

    // Master ids of the seeded rows.
    int m_fp = 0, m_fpSingle = 0, m_pa = 0, m_pb = 0, m_shared = 0, m_padA = 0, m_padB = 0;

    static void connectAll(ZemraMasterDB *mdb, RecordingProject *db)
    {
        QVERIFY(TestSupport::connectRowSignals(mdb, db));
    }

    TestSupport::MasterItems rows() const { return TestSupport::MasterItems(m_master.get()); }
    // The seeded pads differ in cornerleftright, which a download carries as a whole number.
    int addPad(const QString &name, double cornerLeftRight, int revision = 1)
    {
        return rows().pad(name, 0.5, revision, cornerLeftRight);
    }

    // Rows as sorted text, for comparisons where the order between padstacks is the server's.
    static QStringList asText(const QList<QVariantList> &rows)
    {
        QStringList out;
        for (const QVariantList &row : rows) {
            QStringList fields;
            for (const QVariant &v : row)
                fields << v.toString();
            out << fields.join(QLatin1Char('|'));
        }
        out.sort();
        return out;
    }
    static QList<int> sorted(QList<int> values)
    {
        std::sort(values.begin(), values.end());
        return values;
    }
    // FP (rev 1, approved, active): pins A1, A2 on PA and B1 on PB. PA and PB share one pad.
    // SINGLE: one pin on PA. Plus a pending revision 2 of FP.
    void seed()
    {
        m_shared = addPad(QStringLiteral("shared"), 2.5);
        m_padA = addPad(QStringLiteral("onlyA"), 1.0);
        m_padB = addPad(QStringLiteral("onlyB"), 0.0);
        m_pa = rows().padstack(QStringLiteral("PA"), 1, 2, 1);
        m_pb = rows().padstack(QStringLiteral("PB"), 2, 2, 1);
        QVERIFY(rows().layer(m_pa, 1, 1, m_shared) && rows().layer(m_pa, 13, 1, m_padA));
        QVERIFY(rows().layer(m_pb, 1, 1, m_shared) && rows().layer(m_pb, 2, 2, m_padB));
        m_fp = rows().footprint(QStringLiteral("FP"), 1, 2, 1);
        QVERIFY(rows().footprint(QStringLiteral("FP"), 2, 1, 0) > 0);
        QVERIFY(rows().pin(m_fp, m_pa, QStringLiteral("A1"), 0.5) &&
                rows().pin(m_fp, m_pa, QStringLiteral("A2"), 1.5) &&
                rows().pin(m_fp, m_pb, QStringLiteral("B1"), 2.5));
        m_fpSingle = rows().footprint(QStringLiteral("SINGLE"), 1, 2, 1);
        QVERIFY(rows().pin(m_fpSingle, m_pa, QStringLiteral("1"), 0.0));
    }

protected:
    void beforeEach() override { seed(); }
    void afterEach() override { ZemraMasterDB().setIsDownloadMultiplePds(false); }

private slots:
    void footprintWithItsPadstacksPadsAndPins()
    {
        ZemraMasterDB mdb;
        RecordingProject db;
        db.projectFile = m_project;
        connectAll(&mdb, &db);

        QCOMPARE(mdb.fetch_Fp_Master_MDB(QStringLiteral("FP"), 1), 1);
        QCOMPARE(db.masterOpenDuringCall, 0);
        QCOMPARE(db.of("fp"), (QList<QVariantList>{{"FP", 1, 7, 1.25, 3, 3, "Allegro", 1}}));

        // Header first, then each padstack with its pads and layer rows, then the pins.
        const QStringList kinds = db.kinds();
        QCOMPARE(kinds.first(), QStringLiteral("fp"));
        QCOMPARE(kinds.mid(kinds.size() - 3), (QStringList{"pin", "pin", "pin"}));
        QCOMPARE(kinds.count(QStringLiteral("pds")), 2);
        QCOMPARE(kinds.count(QStringLiteral("layer")), 4);

        // The shared pad is sent once; its cornerleftright arrives as a whole number.
        const QList<QVariantList> pads = db.of("pad");
        QStringList padNames;
        for (const QVariantList &p : pads)
            padNames << p.at(0).toString();
        padNames.sort();
        QCOMPARE(padNames, (QStringList{"onlyA", "onlyB", "shared"}));
        for (const QVariantList &p : pads) {
            QCOMPARE(p.size(), 27);
            if (p.at(0).toString() == QLatin1String("shared"))
                QCOMPARE(p.at(9).toDouble(), 2.0);
        }

        // The _local columns hold what the project returned, and the detail rows carry them.
        const int localFp = rows().localId("14_fp_master", "fp_reg_id_local", "fp_reg_id", m_fp);
        const int localPa = rows().localId("05_padstack_master", "pds_reg_id_local", "pds_reg_id", m_pa);
        const int localPb = rows().localId("05_padstack_master", "pds_reg_id_local", "pds_reg_id", m_pb);
        const int localShared = rows().localId("01_pad_master", "pad_id_local", "pad_id", m_shared);
        const int localA = rows().localId("01_pad_master", "pad_id_local", "pad_id", m_padA);
        const int localB = rows().localId("01_pad_master", "pad_id_local", "pad_id", m_padB);
        QCOMPARE(localFp, 500);
        QCOMPARE(sorted({localPa, localPb}), (QList<int>{600, 601}));
        QCOMPARE(sorted({localShared, localA, localB}), (QList<int>{700, 701, 702}));

        QCOMPARE(asText(db.of("layer")), asText({{localPa, 1, 1, localShared},
                                                 {localPa, 13, 1, localA},
                                                 {localPb, 1, 1, localShared},
                                                 {localPb, 2, 2, localB}}));

        QCOMPARE(db.of("pin"), (QList<QVariantList>{{500, localPa, 1, 0.5, -1.5, "A1", 90.0, 2},
                                                    {500, localPa, 1, 1.5, -1.5, "A2", 90.0, 2},
                                                    {500, localPb, 1, 2.5, -1.5, "B1", 90.0, 2}}));
        QVERIFY(!DefaultConnection::isOpenOnMySql());
    }

    void padsAreRememberedOnlyWithinOneFootprint()
    {
        ZemraMasterDB mdb;
        RecordingProject db;
        connectAll(&mdb, &db);
        QCOMPARE(mdb.fetch_Fp_Master_MDB(QStringLiteral("FP"), 1), 1);
        QCOMPARE(db.of("pad").size(), 3);

        // A footprint with one padstack and a padstack on its own send every pad of it, also
        // those an earlier download sent.
        db.calls.clear();
        QCOMPARE(mdb.fetch_Fp_Master_MDB(QStringLiteral("SINGLE"), 1), 1);
        QCOMPARE(db.kinds(), (QStringList{"fp", "pds", "pad", "pad", "layer", "layer", "pin"}));
        db.calls.clear();
        QCOMPARE(mdb.fetch_Padstack_Master_MDB(QStringLiteral("PB"), 2), 1);
        QCOMPARE(db.kinds(), (QStringList{"pds", "pad", "pad", "layer", "layer"}));
        QCOMPARE(db.of("pds"), (QList<QVariantList>{{"PB", 2, 2}}));
        const int localPb = rows().localId("05_padstack_master", "pds_reg_id_local", "pds_reg_id", m_pb);
        for (const QVariantList &l : db.of("layer"))
            QCOMPARE(l.at(0).toInt(), localPb);
    }

    // Pins on two revisions of one padstack: each revision arrives with its own header, and
    // the pins carry the local id of the revision they use.
    void pinsOnTwoRevisionsOfOnePadstack()
    {
        const int pa2 = rows().padstack(QStringLiteral("PA"), 2);
        const int fp = rows().footprint(QStringLiteral("TWOREVS"), 1);
        QVERIFY(pa2 > 0 && fp > 0 && rows().layer(pa2, 1, 1, m_padB));
        QVERIFY(rows().pin(fp, m_pa, QStringLiteral("1"), 0.0) &&
                rows().pin(fp, pa2, QStringLiteral("2"), 1.0));

        ZemraMasterDB mdb;
        RecordingProject db;
        connectAll(&mdb, &db);
        QCOMPARE(mdb.fetch_Fp_Master_MDB(QStringLiteral("TWOREVS"), 1), 1);
        QCOMPARE(db.kinds().count(QStringLiteral("pds")), 2);
        QStringList revisions;
        for (const QVariantList &p : db.of("pds"))
            revisions << p.at(0).toString() + QLatin1Char('/') + p.at(2).toString();
        revisions.sort();
        QCOMPARE(revisions, (QStringList{"PA/1", "PA/2"}));

        const int local1 = rows().localId("05_padstack_master", "pds_reg_id_local", "pds_reg_id", m_pa);
        const int local2 = rows().localId("05_padstack_master", "pds_reg_id_local", "pds_reg_id", pa2);
        QVERIFY(local1 > 0 && local2 > 0 && local1 != local2);
        QMap<QString, int> padstackOfPin;
        for (const QVariantList &pin : db.of("pin"))
            padstackOfPin.insert(pin.at(5).toString(), pin.at(1).toInt());
        QCOMPARE(padstackOfPin.value(QStringLiteral("1")), local1);
        QCOMPARE(padstackOfPin.value(QStringLiteral("2")), local2);
        QCOMPARE(asText(db.of("layer")),
                 asText({{local1, 1, 1, rows().localId("01_pad_master", "pad_id_local", "pad_id", m_shared)},
                         {local1, 13, 1, rows().localId("01_pad_master", "pad_id_local", "pad_id", m_padA)},
                         {local2, 1, 1, rows().localId("01_pad_master", "pad_id_local", "pad_id", m_padB)}}));
    }

    void padstackDownloadConnectsAgainOnlyAfterTheProjectTookTheConnection()
    {
        ZemraMasterDB mdb;
        RecordingProject db;
        db.projectFile = m_project;
        connectAll(&mdb, &db);
        QVERIFY(mdb.connectMDB());
        TestSupport::LogCapture log;
        QCOMPARE(mdb.fetch_Padstack_Master_MDB(QStringLiteral("PB"), 2), 1);
        QCOMPARE(db.kinds(), (QStringList{"pds", "pad", "pad", "layer", "layer"}));
        QCOMPARE(db.masterOpenDuringCall, 0);
        // Each header or pad handed over takes the connection to the project file; the note of
        // its local id connects again, and the reads after it use that connection.
        QCOMPARE(log.lines().filter(QStringLiteral("connectMasterDB Success!")).size(), 3);
        QVERIFY(!DefaultConnection::isOpenOnMySql());
    }

    void headerResultsEndTheChain_data()
    {
        QTest::addColumn<bool>("padstack");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("expected");
        QTest::newRow("fp already downloaded") << false << -5 << -5;
        QTest::newRow("fp replace failed") << false << -4 << -4;
        QTest::newRow("fp not stored") << false << 0 << 0;
        QTest::newRow("fp error") << false << -1 << 0;
        QTest::newRow("pds already present") << true << -6 << -6;
        QTest::newRow("pds replace failed") << true << -4 << -4;
        QTest::newRow("pds not stored") << true << 0 << 0;
        QTest::newRow("pds error") << true << -2 << 0;
    }
    void headerResultsEndTheChain()
    {
        QFETCH(bool, padstack);
        QFETCH(int, answer);
        QFETCH(int, expected);
        ZemraMasterDB mdb;
        RecordingProject db;
        connectAll(&mdb, &db);
        db.fpResult = answer;
        db.pdsResults = {answer};
        const int result = padstack ? mdb.fetch_Padstack_Master_MDB(QStringLiteral("PB"), 2)
                                    : mdb.fetch_Fp_Master_MDB(QStringLiteral("FP"), 1);
        QCOMPARE(result, expected);
        QCOMPARE(db.calls.size(), 1);
        QCOMPARE(rows().localId("14_fp_master", "fp_reg_id_local", "fp_reg_id", m_fp), 0);
        QCOMPARE(rows().localId("05_padstack_master", "pds_reg_id_local", "pds_reg_id", m_pb), 0);
    }

    // A download ends once, when its outermost call returns, on every path: what the project
    // kept for it never reaches the next one. Outside a download nothing is taken.
    void aDownloadEndsOnEveryPath_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("fpResult");
        QTest::addColumn<QList<int>>("padResults");
        QTest::addColumn<bool>("completed");
        QTest::newRow("footprint stored whole") << "fp" << 500 << QList<int>() << true;
        QTest::newRow("footprint refused") << "fp" << -5 << QList<int>() << false;
        QTest::newRow("pad not stored") << "fp" << 500 << QList<int>{700, -1} << false;
        QTest::newRow("padstack") << "pds" << 500 << QList<int>() << true;
        QTest::newRow("pad by name") << "pad" << 500 << QList<int>() << true;
    }
    void aDownloadEndsOnEveryPath()
    {
        QFETCH(QString, kind);
        QFETCH(int, fpResult);
        QFETCH(QList<int>, padResults);
        QFETCH(bool, completed);
        QVERIFY(!ZemraMasterDB::atDownloadEnd([](bool) { QFAIL("ran outside a download"); }));
        ZemraMasterDB mdb;
        EndRecordingProject db;
        connectAll(&mdb, &db);
        db.fpResult = fpResult;
        db.padResults = padResults;
        const int result = kind == QLatin1String("fp") ? mdb.fetch_Fp_Master_MDB(QStringLiteral("FP"), 1)
                           : kind == QLatin1String("pds")
                               ? mdb.fetch_Padstack_Master_MDB(QStringLiteral("PB"), 2)
                               : mdb.fetch_Pad_Master_MDB(QStringLiteral("shared"));
        QCOMPARE(result == 1, completed);
        QCOMPARE(db.ends, QList<bool>{completed});
        QVERIFY(!ZemraMasterDB::atDownloadEnd([](bool) { QFAIL("ran outside a download"); }));
    }

    void noApprovedActiveRowSendsNothing_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("revision");
        QTest::newRow("pending fp revision") << "fp"
                                             << "FP" << 2;
        QTest::newRow("unknown fp") << "fp"
                                    << "nope" << 1;
        QTest::newRow("rejected padstack") << "pds"
                                           << "PA" << 1;
        QTest::newRow("unknown pad") << "pad"
                                     << "nope" << 0;
    }
    void noApprovedActiveRowSendsNothing()
    {
        QFETCH(QString, what);
        QFETCH(QString, name);
        QFETCH(int, revision);
        QVERIFY(m_master->exec(QStringLiteral("UPDATE `05_padstack_master` SET pds_review_status = 3, "
                                              "pds_active_status = 0 WHERE pds_name = 'PA'")));
        ZemraMasterDB mdb;
        RecordingProject db;
        connectAll(&mdb, &db);
        const int result = what == QLatin1String("fp")    ? mdb.fetch_Fp_Master_MDB(name, revision)
                           : what == QLatin1String("pds") ? mdb.fetch_Padstack_Master_MDB(name, revision)
                                                          : mdb.fetch_Pad_Master_MDB(name);
        QCOMPARE(result, 0);
        QCOMPARE(db.calls.size(), 0);
        QVERIFY(!DefaultConnection::isOpenOnMySql());
    }

    void failedPadstackOrPadStopsBeforeTheRowsUnderIt_data()
    {
        QTest::addColumn<QList<int>>("pdsResults");
        QTest::addColumn<QList<int>>("padResults");
        QTest::addColumn<int>("calls");
        QTest::addColumn<QString>("lastKind");
        QTest::newRow("second padstack not stored") << QList<int>{600, 0} << QList<int>() << 7 << "pds";
        QTest::newRow("padstack present") << QList<int>{-6} << QList<int>() << 2 << "pds";
        QTest::newRow("pad not stored") << QList<int>() << QList<int>{700, -1} << 4 << "pad";
    }
    void failedPadstackOrPadStopsBeforeTheRowsUnderIt()
    {
        QFETCH(QList<int>, pdsResults);
        QFETCH(QList<int>, padResults);
        QFETCH(int, calls);
        QFETCH(QString, lastKind);
        ZemraMasterDB mdb;
        RecordingProject db;
        connectAll(&mdb, &db);
        db.pdsResults = pdsResults;
        db.padResults = padResults;
        QCOMPARE(mdb.fetch_Fp_Master_MDB(QStringLiteral("FP"), 1), 0);
        // Nothing follows the failed row: no layer rows under it, no pins.
        QCOMPARE(db.calls.size(), calls);
        QCOMPARE(db.calls.last().kind, lastKind);
        QCOMPARE(m_master
                     ->scalar(QStringLiteral(
                         "SELECT COUNT(*) FROM `05_padstack_master` WHERE pds_reg_id_local < 0"))
                     .toInt(),
                 0);
        QCOMPARE(
            m_master->scalar(QStringLiteral("SELECT COUNT(*) FROM `01_pad_master` WHERE pad_id_local < 0"))
                .toInt(),
            0);

        // The next download starts afresh: every pad is sent again, once.
        db.calls.clear();
        QCOMPARE(mdb.fetch_Fp_Master_MDB(QStringLiteral("FP"), 1), 1);
        QCOMPARE(db.of("pad").size(), 3);
        QCOMPARE(db.of("pin").size(), 3);
    }

    // The ids of the pads wait to be written with later ids: a download that stops at the second
    // padstack still leaves the ids of the pads the project stored before it in the master.
    void idsStoredBeforeAStopAreNoted()
    {
        ZemraMasterDB mdb;
        RecordingProject db;
        connectAll(&mdb, &db);
        db.pdsResults = {600, 0};
        QCOMPARE(mdb.fetch_Fp_Master_MDB(QStringLiteral("FP"), 1), 0);
        const int padsStored = db.of("pad").size();
        QVERIFY(padsStored > 0);
        QCOMPARE(
            m_master->scalar(QStringLiteral("SELECT COUNT(*) FROM `01_pad_master` WHERE pad_id_local >= 700"))
                .toInt(),
            padsStored);
        QCOMPARE(m_master
                     ->scalar(QStringLiteral(
                         "SELECT COUNT(*) FROM `05_padstack_master` WHERE pds_reg_id_local = 600"))
                     .toInt(),
                 1);
        QCOMPARE(rows().localId("14_fp_master", "fp_reg_id_local", "fp_reg_id", m_fp), 500);
        QVERIFY(!DefaultConnection::isOpenOnMySql());
    }

    void padByNameTakesTheLastRow()
    {
        const int second = addPad(QStringLiteral("shared"), 3.0, 2);
        ZemraMasterDB mdb;
        RecordingProject db;
        connectAll(&mdb, &db);
        QCOMPARE(mdb.fetch_Pad_Master_MDB(QStringLiteral("shared")), 1);
        QCOMPARE(db.of("pad").size(), 1);
        QCOMPARE(db.of("pad").first().at(9).toDouble(), 3.0);
        QCOMPARE(db.of("pad").first().at(26).toInt(), 2);
        QCOMPARE(rows().localId("01_pad_master", "pad_id_local", "pad_id", second), 700);
        QCOMPARE(rows().localId("01_pad_master", "pad_id_local", "pad_id", m_shared), 0);
    }

    void detailRowsWithoutLocalIdsAreNotSent()
    {
        // Called on their own before any download noted ids, the detail slots send nothing.
        ZemraMasterDB mdb;
        RecordingProject db;
        connectAll(&mdb, &db);
        QCOMPARE(mdb.fetch_Padstack_Detail_MDB(m_pa), 0);
        QCOMPARE(mdb.fetch_Fp_Detail_MDB(m_fp), 0);
        QCOMPARE(db.calls.size(), 0);
    }

    void failedIdNoteEndsTheChain()
    {
        // An account that may read but not write: the header reaches the project, its local id
        // cannot be noted, so nothing that would need it is sent.
        const QString account = QStringLiteral("ro_") + m_master->databaseName();
        QVERIFY(m_master->exec(QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY 'ro'").arg(account)));
        QVERIFY(m_master->exec(
            QStringLiteral("GRANT SELECT ON `%1`.* TO '%2'@'%'").arg(m_master->databaseName(), account)));
        DefaultConnection::close();
        ZemraMasterDB mdb;
        RecordingProject db;
        connectAll(&mdb, &db);
        const int connected =
            mdb.setConnectionStrings(m_master->host(), m_master->port(), account, QStringLiteral("ro"));
        const int footprint = mdb.fetch_Fp_Master_MDB(QStringLiteral("FP"), 1);
        const QStringList footprintCalls = db.kinds();
        db.calls.clear();
        const int padstack = mdb.fetch_Padstack_Master_MDB(QStringLiteral("PB"), 2);
        DefaultConnection::close();
        m_master->exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(account));
        QVERIFY(m_master->applyToClient());

        QCOMPARE(connected, 1);
        QCOMPARE(footprint, 0);
        QCOMPARE(footprintCalls, QStringList{QStringLiteral("fp")});
        QCOMPARE(padstack, 0);
        QCOMPARE(db.kinds(), QStringList{QStringLiteral("pds")});
    }

    void unreachableServer()
    {
        DefaultConnection::close();
        ZemraMasterDB mdb;
        RecordingProject db;
        connectAll(&mdb, &db);
        QCOMPARE(mdb.setConnectionStrings(m_master->host(), 1, m_master->userName(), m_master->password()),
                 0);
        QCOMPARE(mdb.fetch_Fp_Master_MDB(QStringLiteral("FP"), 1), 0);
        QCOMPARE(mdb.fetch_Padstack_Master_MDB(QStringLiteral("PB"), 2), 0);
        QCOMPARE(mdb.fetch_Pad_Master_MDB(QStringLiteral("shared")), 0);
        QCOMPARE(mdb.fetch_Padstack_Master_List_MDB(m_fp), 0);
        QCOMPARE(db.calls.size(), 0);
        QVERIFY(m_master->applyToClient());
    }
};

QTEST_GUILESS_MAIN(TestMasterDownload)
#include "tst_masterdownload.moc"
