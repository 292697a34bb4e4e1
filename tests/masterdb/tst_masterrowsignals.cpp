/*
 * Emits the row signals of ZemraMasterDB with known values, then checks what the recorder received
 * and what came back to the emitter. Three of the signals are used like function calls: the slot's
 * int becomes the value of the emit expression, and it is 0 when nothing is connected. The
 * declaration order of the signals is pinned too.
 */
#include "masterdb/zemramasterdb.h"
#include "rowrecorder.h"

#include <QMetaMethod>
#include <QtTest>

class TestMasterRowSignals : public QObject
{
    Q_OBJECT

private slots:
    void signalsAreDeclaredInRecordOrder()
    {
        const QMetaObject &mo = ZemraMasterDB::staticMetaObject;
        QStringList signalNames;
        // Starting at methodOffset() leaves out what QObject itself declares, such as destroyed().
        // moc lists signals in declaration order, so moving one in the header fails the comparison
        // below.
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
        TestSupport::RowRecorder db;
        db.fpResult = 41;
        db.pdsResults = {-6};
        db.padResults = {77};
        QVERIFY(TestSupport::connectRowSignals(&mdb, &db));

        // emit expands to nothing, so this is a plain int expression. The slot's result comes back
        // only over a direct connection; a queued call would give 0 and leave no row to compare
        // yet.
        QCOMPARE(
            emit mdb.sigSend_Fp_Master_Data(QStringLiteral("fp"), 1, 2, 1.5, 3, 8, QStringLiteral("src"), 4),
            41);
        QCOMPARE(db.calls.last().values, (QVariantList{"fp", 1, 2, 1.5, 3, 8, "src", 4}));
        QCOMPARE(emit mdb.sigSend_Padstack_Master_Data(QStringLiteral("pds"), 2, 3), -6);
        QCOMPARE(db.calls.last().values, (QVariantList{"pds", 2, 3}));
        emit mdb.sigSend_Fp_Detail_Data(5, 6, 1, 0.5, -0.5, QStringLiteral("A1"), 90.0, 2);
        QCOMPARE(db.calls.last().values, (QVariantList{5, 6, 1, 0.5, -0.5, "A1", 90.0, 2}));
        // Apart from the strings and the 2.0 at index 9, each argument equals its index, so a last
        // value of 26 goes with 27 values.
        QCOMPARE(emit mdb.sigSend_Pad_Master_Data(QStringLiteral("r"), 1, 2, 3, 4.0, 5.0, 6.0, 7.0, 8.0, 2.0,
                                                  10, 11.0, 12, 13.0, 14, 15.0, 16.0, QStringLiteral("D"),
                                                  18.0, 19.0, 20.0, QStringLiteral("P"), 22.0, 23.0, 24.0, 25,
                                                  26),
                 77);
        QCOMPARE(db.calls.last().values.size(), 27);
        QCOMPARE(db.calls.last().values.first().toString(), QStringLiteral("r"));
        QCOMPARE(db.calls.last().values.last().toInt(), 26);
        emit mdb.sigSend_Padstack_Detail_Data(1, 13, 2, 9);
        QCOMPARE(db.calls.last().values, (QVariantList{1, 13, 2, 9}));
        QCOMPARE(db.calls.size(), 5);
    }

    // The signal body moc generates starts its result at zero and a slot overwrites it, so an
    // emitter can't tell "no slot" from a slot that returned 0.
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
