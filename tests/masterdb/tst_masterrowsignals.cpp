#include "masterdb/zemramasterdb.h"

#include <QMetaMethod>
#include <QtTest>

// A recording stand-in for the project side of the five row connections; its slots have the
// parameter lists of ZemraLocalDB's row slots.
class RowReceiver : public QObject
{
    Q_OBJECT
public:
    QList<QVariantList> calls;

public slots:
    int addFpMaster(QString fpName, int fpMountTypeId, int fp_pkg_id, double compHeight, int unitId,
                    int totalPins, QString source, int revisionNumber)
    {
        calls.append(
            {fpName, fpMountTypeId, fp_pkg_id, compHeight, unitId, totalPins, source, revisionNumber});
        return 41;
    }
    int addPadstackMaster(QString pdsName, int pdsMountTypeId, int revisionNumber)
    {
        calls.append({pdsName, pdsMountTypeId, revisionNumber});
        return -6;
    }
    void add_Fp_Detail(int fpregid, int pdsregid, int st_id, double point_x, double point_y, QString pinname,
                       double orientation, int zemfp_mntside_id)
    {
        calls.append({fpregid, pdsregid, st_id, point_x, point_y, pinname, orientation, zemfp_mntside_id});
    }
    int addPadMaster(QString padName, int unitId, int pdsMountTypeId, int shapeId, double diameter,
                     double width, double height, double cornerRadiusChamfer, double cornerRadiusPercentage,
                     double cornerLeftRight, int sideCount, double thickNess, int spokeCount,
                     double spokeWidth, int spokeAngle, double offsetX, double offsetY, QString drillChar,
                     double drillCharSize, double toleranCep, double toleranCen, QString plated,
                     double pasteExpansion, double maskeExpansion, double innerdia, int keepout_obstruct_type,
                     int revisionNumber)
    {
        calls.append({padName,
                      unitId,
                      pdsMountTypeId,
                      shapeId,
                      diameter,
                      width,
                      height,
                      cornerRadiusChamfer,
                      cornerRadiusPercentage,
                      cornerLeftRight,
                      sideCount,
                      thickNess,
                      spokeCount,
                      spokeWidth,
                      spokeAngle,
                      offsetX,
                      offsetY,
                      drillChar,
                      drillCharSize,
                      toleranCep,
                      toleranCen,
                      plated,
                      pasteExpansion,
                      maskeExpansion,
                      innerdia,
                      keepout_obstruct_type,
                      revisionNumber});
        return 77;
    }
    void add_Padstack_Detail(int pdsRegId, int layerId, int seqId, int padId)
    {
        calls.append({pdsRegId, layerId, seqId, padId});
    }
};

class TestMasterRowSignals : public QObject
{
    Q_OBJECT

    static void connectAll(ZemraMasterDB *mdb, RowReceiver *db)
    {
        // The start-up's string-based connections, with the exact parameter type lists.
        QVERIFY(QObject::connect(
            mdb, SIGNAL(sigSend_Fp_Master_Data(QString, int, int, double, int, int, QString, int)), db,
            SLOT(addFpMaster(QString, int, int, double, int, int, QString, int))));
        QVERIFY(QObject::connect(mdb, SIGNAL(sigSend_Padstack_Master_Data(QString, int, int)), db,
                                 SLOT(addPadstackMaster(QString, int, int))));
        QVERIFY(QObject::connect(
            mdb, SIGNAL(sigSend_Fp_Detail_Data(int, int, int, double, double, QString, double, int)), db,
            SLOT(add_Fp_Detail(int, int, int, double, double, QString, double, int))));
        QVERIFY(QObject::connect(
            mdb,
            SIGNAL(sigSend_Pad_Master_Data(QString, int, int, int, double, double, double, double, double,
                                           double, int, double, int, double, int, double, double, QString,
                                           double, double, double, QString, double, double, double, int,
                                           int)),
            db,
            SLOT(addPadMaster(QString, int, int, int, double, double, double, double, double, double, int,
                              double, int, double, int, double, double, QString, double, double, double,
                              QString, double, double, double, int, int))));
        QVERIFY(QObject::connect(mdb, SIGNAL(sigSend_Padstack_Detail_Data(int, int, int, int)), db,
                                 SLOT(add_Padstack_Detail(int, int, int, int))));
    }

private slots:
    void signalsAreDeclaredInRecordOrder()
    {
        const QMetaObject &mo = ZemraMasterDB::staticMetaObject;
        QStringList signalNames;
        for (int i = mo.methodOffset(); i < mo.methodCount(); ++i) {
            if (mo.method(i).methodType() == QMetaMethod::Signal)
                signalNames << QString::fromLatin1(mo.method(i).name());
        }
        QCOMPARE(signalNames, (QStringList{"sigSend_Fp_Master_Data", "sigSend_Padstack_Master_Data",
                                           "sigSend_Fp_Detail_Data", "sigSend_Pad_Master_Data",
                                           "sigSend_Padstack_Detail_Data", "sendLogMessage_sgnl_MDB"}));
    }

    void emitsRunTheSlotAndReturnItsResult()
    {
        ZemraMasterDB mdb;
        RowReceiver db;
        connectAll(&mdb, &db);
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(
            emit mdb.sigSend_Fp_Master_Data(QStringLiteral("fp"), 1, 2, 1.5, 3, 8, QStringLiteral("src"), 4),
            41);
        QCOMPARE(db.calls.last(), (QVariantList{"fp", 1, 2, 1.5, 3, 8, "src", 4}));
        QCOMPARE(emit mdb.sigSend_Padstack_Master_Data(QStringLiteral("pds"), 2, 3), -6);
        QCOMPARE(db.calls.last(), (QVariantList{"pds", 2, 3}));
        emit mdb.sigSend_Fp_Detail_Data(5, 6, 1, 0.5, -0.5, QStringLiteral("A1"), 90.0, 2);
        QCOMPARE(db.calls.last(), (QVariantList{5, 6, 1, 0.5, -0.5, "A1", 90.0, 2}));
        QCOMPARE(emit mdb.sigSend_Pad_Master_Data(QStringLiteral("r"), 1, 2, 3, 4.0, 5.0, 6.0, 7.0, 8.0, 2.0,
                                                  10, 11.0, 12, 13.0, 14, 15.0, 16.0, QStringLiteral("D"),
                                                  18.0, 19.0, 20.0, QStringLiteral("P"), 22.0, 23.0, 24.0, 25,
                                                  26),
                 77);
        QCOMPARE(db.calls.last().size(), 27);
        QCOMPARE(db.calls.last().first().toString(), QStringLiteral("r"));
        QCOMPARE(db.calls.last().last().toInt(), 26);
        emit mdb.sigSend_Padstack_Detail_Data(1, 13, 2, 9);
        QCOMPARE(db.calls.last(), (QVariantList{1, 13, 2, 9}));
        QCOMPARE(db.calls.size(), 5);
    }

    void unconnectedHeaderSignalsGiveZero()
    {
        ZemraMasterDB mdb;
        QCOMPARE(emit mdb.sigSend_Fp_Master_Data(QStringLiteral("fp"), 1, 2, 1.5, 3, 8, QString(), 4), 0);
        QCOMPARE(emit mdb.sigSend_Padstack_Master_Data(QStringLiteral("pds"), 2, 3), 0);
        QCOMPARE(emit mdb.sigSend_Pad_Master_Data(QString(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                  QString(), 0, 0, 0, QString(), 0, 0, 0, 0, 0),
                 0);
    }
};

QTEST_GUILESS_MAIN(TestMasterRowSignals)
#include "tst_masterrowsignals.moc"
