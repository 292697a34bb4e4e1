/*
 * Checks what ZemraLocalDB sends to the padstack editor when it reads a stored padstack or pad.
 * Each test builds a project with ProjectBuilder, sets g_localDBFilePath to it and calls a reader.
 * Padstack readers answer through signals, which record() turns into lines of text; the pad record
 * is caught with a QSignalSpy, and a pad name comes back as a return value. Where nothing fits the
 * request, the tests expect no signal or an empty name.
 */
#include "localdb/zemralocaldb.h"
#include "projectbuilder.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QtTest>

using TestSupport::LogCapture;
using TestSupport::TempAppDir;

// What the padstack editor receives of a stored padstack and of a pad.
class TestEditorReaders : public QObject
{
    Q_OBJECT

    // Every emission of the open and layer-row signals, in order, as text.
    static QStringList record(ZemraLocalDB &db, const std::function<void()> &call)
    {
        // The lambdas write into this local list, so they must not outlive the call. They are tied
        // to context, whose destruction disconnects them, and record() can therefore run several
        // times on one db without doubled lines. Everything lives in one thread, so the signals
        // arrive directly and the list is complete when call() returns.
        QStringList events;
        QObject context;
        QObject::connect(
            &db, &ZemraLocalDB::sigSendOpenPadstackEditorData, &context,
            [&](int id, int unit, int mnt, const QString &name, const QString &mntName) {
                // The two texts go into one arg() call, which fills both places in one pass; a
                // "%5" inside the name would not be taken for a place marker.
                events << QStringLiteral("open %1 %2 %3 %4 %5").arg(id).arg(unit).arg(mnt).arg(name, mntName);
            });
        // Layer, sequence and pad name are kept, so sequence 2 on layer 2 with pad L2 reads "row
        // 2/2=L2".
        QObject::connect(&db, &ZemraLocalDB::sigSendPadAssignTableDetail, &context,
                         [&](int id, int layer, int seq, int pad, const QString &padName) {
                             Q_UNUSED(id)
                             Q_UNUSED(pad)
                             events << QStringLiteral("row %1/%2=%3").arg(layer).arg(seq).arg(padName);
                         });
        call();
        return events;
    }

private slots:
    void init() { TestSupport::resetGlobals(); }
    void cleanup() { TestSupport::resetGlobals(); }

    void openPadstack()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        // The quote, the space and the brackets must pass through the lookup by name unchanged.
        ProjectBuilder::Padstack def{QStringLiteral("V'1 [x]")};
        def.mountTypeId = 6;
        const int ps = b.addPadstack(def);
        const int top = b.addPad(QStringLiteral("top"));
        b.addPadstackLayer(ps, 1, top);
        // Three pads on the same layer, told apart by their sequence number; the call above gives
        // none, and its row is expected with 0.
        for (int seq = 1; seq <= 3; ++seq)
            b.addPadstackLayer(ps, 2, b.addPad(QStringLiteral("L%1").arg(seq)), seq);
        b.addPadstackLayer(ps, 3, 999); // its pad row is missing
        g_localDBFilePath = b.path();

        ZemraLocalDB db;
        LogCapture log;
        QStringList events = record(db, [&] { db.getPadstackEditorData(ps, QStringLiteral("V'1 [x]")); });
        // value(0) gives an empty text if nothing was sent, so the test fails here instead of
        // reading past the list.
        QCOMPARE(events.value(0), QStringLiteral("open %1 2 6 V'1 [x] Through Hole Via").arg(ps));
        events.removeFirst();
        // The opening signal has to come first, but the order of the layer rows is left open, so
        // they are sorted before comparing. No line for layer 3 is expected, as its pad does not
        // exist.
        events.sort();
        QCOMPARE(events, (QStringList{"row 1/0=top", "row 2/1=L1", "row 2/2=L2", "row 2/3=L3"}));
        QVERIFY(log.contains(QStringLiteral("Pad data has been successfully retrieved.")));
    }

    void nothingOpens_data()
    {
        QTest::addColumn<int>("idShift"); // added to the padstack's id
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mountTypeId");
        QTest::newRow("name of another padstack") << 0 << "other" << 1;
        QTest::newRow("unknown id") << 100 << "PS" << 1;
        // -1000 is no shift but a marker that the test turns into id 0.
        QTest::newRow("id 0") << -1000 << "PS" << 1;
        QTest::newRow("mount type missing") << 0 << "PS" << 77;
    }
    void nothingOpens()
    {
        QFETCH(int, idShift);
        QFETCH(QString, name);
        QFETCH(int, mountTypeId);
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        // Makes the name "other" a real one under another id, so the first data row fails only
        // because id and name do not belong together.
        b.addPadstack(QStringLiteral("other"));
        ProjectBuilder::Padstack def{QStringLiteral("PS")};
        def.mountTypeId = mountTypeId;
        const int ps = b.addPadstack(def);
        // With a layer row stored, silence cannot come from the padstack merely being empty.
        b.addPadstackLayer(ps, 1, b.addPad(QStringLiteral("top")));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        // PS is the second padstack and gets id 2, so the shifts 0, 100 and -1000 ask for 2, 102
        // and 0.
        const int id = idShift == -1000 ? 0 : ps + idShift;
        QCOMPARE(record(db, [&] { db.getPadstackEditorData(id, name); }), QStringList());
        // The row reader gets only ids below 1 here: 2 becomes -2, 102 becomes -102 and 0 stays 0.
        QCOMPARE(record(db, [&] { db.retrievePadAssignTableData(id < 1 ? id : -id, name); }), QStringList());
    }

    void padstackWithoutRowsOpensEmpty()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        const int ps = b.addPadstack(QStringLiteral("PS"));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        LogCapture log;
        // The opening signal is sent even without layer rows, and the log reports the same success
        // as for a filled padstack.
        QCOMPARE(record(db, [&] { db.getPadstackEditorData(ps, QStringLiteral("PS")); }),
                 QStringList{QStringLiteral("open %1 2 1 PS Surface Mount").arg(ps)});
        QVERIFY(log.contains(QStringLiteral("Pad data has been successfully retrieved.")));
    }

    // The record holds the first 25 columns with their types; insert (real values) and update
    // (whole values) read back the same whole numbers.
    void padRecord()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        // In a new file this pad gets id 1. Its first texts after the name are read back as the
        // numbers 5.0, 19 and 7, and the last two arguments, 0.7 and 2, are not part of the
        // record.
        QCOMPARE(db.insert_PadData(QStringLiteral("P'1"), QStringLiteral("Micron"), QStringLiteral("SMD"),
                                   QStringLiteral("Octagon"), 1.5, 2.5, 3.5, 0.25, 12.5, 3, 8, 0.1, 4, 0.2,
                                   45, 0.5, -0.5, QStringLiteral("D"), 0.75, 0.01, 0.02,
                                   QStringLiteral("Plated"), 0.05, 0.1, 0.7, 2),
                 0);
        b.addPad(QStringLiteral("P'1")); // a second row of the same name is never sent

        QSignalSpy spy(&db, &ZemraLocalDB::sigSendPadRetrievedData);
        db.retrievePadData(QStringLiteral("P'1"));
        QCOMPARE(spy.count(), 1);
        const QList<QVariant> r = spy.takeFirst();
        QCOMPARE(r.size(), 25);
        const QList<QVariant> expected{1,
                                       QStringLiteral("P'1"),
                                       5.0,
                                       19,
                                       7,
                                       1.5,
                                       2.5,
                                       3.5,
                                       0.25,
                                       12.5,
                                       3,
                                       8,
                                       0.1,
                                       4,
                                       0.2,
                                       45,
                                       0.5,
                                       -0.5,
                                       QStringLiteral("D"),
                                       0.75,
                                       0.01,
                                       0.02,
                                       QStringLiteral("Plated"),
                                       0.05,
                                       0.1};
        for (int i = 0; i < 25; ++i) {
            // The type is compared on its own because QVariant can call an int and a double equal,
            // and a whole number sent as a double would then go unnoticed.
            QCOMPARE(r.at(i).userType(), expected.at(i).userType());
            QCOMPARE(r.at(i), expected.at(i));
        }

        // Takes the number 7 where insert took "Octagon", and answers -5 on success where insert
        // answers 0.
        QCOMPARE(db.update_PadData(1, QStringLiteral("P'1x"), QStringLiteral("Micron"), QStringLiteral("SMD"),
                                   7, 1.5, 2.5, 3.5, 0.25, 12.5, 3, 8, 0.1, 4, 0.2, 45, 0.5, -0.5,
                                   QStringLiteral("D"), 0.75, 0.01, 0.02, QStringLiteral("Plated"), 0.05, 0.1,
                                   0.7, 2),
                 -5);
        db.retrievePadData(QStringLiteral("P'1x"));
        // takeFirst() above emptied the spy, so this counts only the signal of the second read.
        QCOMPARE(spy.count(), 1);
        const QList<QVariant> u = spy.takeFirst();
        // These places hold the whole numbers 3, 8, 4 and 45.
        for (int i : {10, 11, 13, 15})
            QCOMPARE(u.at(i), r.at(i));

        // As a LIKE pattern this would match both pads; as an exact name it matches none.
        db.retrievePadData(QStringLiteral("P%"));
        QCOMPARE(spy.count(), 0);
    }

    void padNameReadsTheProject()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        const int p = b.addPad(QString::fromUtf8("Ωmega"));
        ProjectBuilder other(app.filePath(QStringLiteral("other.zem")));
        other.addPad(QStringLiteral("elsewhere"));
        g_localDBFilePath = b.path();
        // Leaves the default connection on the wrong file on purpose. Both pads have id 1 in their
        // files, so a reader that stayed on the open connection would answer "elsewhere".
        QVERIFY(DefaultConnection::openSqlite(other.path(), DefaultConnection::Mode::ReadOnly));
        ZemraLocalDB db;
        QCOMPARE(db.getPadName(p), QString::fromUtf8("Ωmega"));
        QCOMPARE(db.getPadName(p + 1), QString());
        QCOMPARE(db.getPadName(0), QString());
        // With no project path the name is empty, although the same id was found a moment ago.
        g_localDBFilePath.clear();
        QCOMPARE(db.getPadName(p), QString());
    }
};

QTEST_GUILESS_MAIN(TestEditorReaders)
#include "tst_editorreaders.moc"
