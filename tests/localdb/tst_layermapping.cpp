/*
 * Tests which pairs of library layer name and own layer name are sent for a list of footprints and
 * a tool number. A test builds a project with footprints and their layers, sets g_localDBFilePath,
 * and collects what getFpLayerInformation emits through sigSendFpLayerName in a QSignalSpy, which
 * keeps the order of emission. The footprint list may come as a string list or as a JavaScript
 * array. updatetZemraLayerInfo must leave the layer tables as they are.
 */
#include "localdb/zemralocaldb.h"
#include "projectbuilder.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QJSEngine>
#include <QtTest>

using TestSupport::LogCapture;
using TestSupport::TempAppDir;

// The pairs of layer names the EDA import's layer-mapping page shows.
class TestLayerMapping : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestSupport::resetGlobals(); }
    void cleanup() { TestSupport::resetGlobals(); }

    void pairs_data()
    {
        QTest::addColumn<QStringList>("footprints");
        QTest::addColumn<int>("tool");
        QTest::addColumn<QStringList>("pairs"); // "library name=own name" in order
        // X'1 has layers 1 and 3, Y has 3 and 5. Layer 3 is shared and comes once, at its first
        // place, so the order is 1, 3, 5.
        QTest::newRow("shared layer once, first-appearance order")
            << QStringList{"X'1", "Y"} << 2
            << QStringList{"Mechanical 13 (second)=Assembly Top", "Top Overlay=Silkscreen Top",
                           "Mechanical 15=Placement Outline Top"};
        // With Y first the layers come as 3, 5, 1, and tool 3 supplies other library names for the
        // same own names.
        QTest::newRow("other order") << QStringList{"Y", "X'1"} << 3
                                     << QStringList{"PACKAGE GEOMETRY/SILKSCREEN_TOP=Silkscreen Top",
                                                    "PACKAGE GEOMETRY/PLACE_BOUND_TOP=Placement Outline Top",
                                                    "PACKAGE GEOMETRY/ASSEMBLY_TOP=Assembly Top"};
        // Z has only layer 19, which is mapped for tool 1 but not for tool 2, so no pair is sent.
        QTest::newRow("layer mapped for another tool only") << QStringList{"Z"} << 2 << QStringList();
        // Tool 1 does have a row for layer 19, but its library name is empty, and such a pair is
        // left out.
        QTest::newRow("empty name on one side") << QStringList{"Z"} << 1 << QStringList();
        // As a pattern X% would match X'1; as an exact name it matches nothing.
        QTest::newRow("unknown footprint") << QStringList{"X%"} << 2 << QStringList();
        QTest::newRow("unknown tool") << QStringList{"X'1"} << 9 << QStringList();
        QTest::newRow("empty list") << QStringList() << 2 << QStringList();
    }
    void pairs()
    {
        QFETCH(QStringList, footprints);
        QFETCH(int, tool);
        QFETCH(QStringList, pairs);
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        const int x = b.addFootprint(QStringLiteral("X'1"));
        const int y = b.addFootprint(QStringLiteral("Y"));
        const int z = b.addFootprint(QStringLiteral("Z"));
        // The order of these inserts is the order of layers within a footprint that the expected
        // pairs rely on.
        for (const auto &[fp, layer] : {std::pair{x, 1}, {x, 3}, {y, 3}, {y, 5}, {z, 19}})
            b.exec(QStringLiteral("INSERT INTO `09_fp_layer_master`(fp_reg_id, zemfp_layer_id) VALUES(?, ?)"),
                   {fp, layer});
        // A second mapping row of the same layer and tool: the last one read wins.
        b.exec(QStringLiteral(
            "INSERT INTO `11_zemfp_layers_ex_libs_mapping` VALUES(1, 'Mechanical 13 (second)', 2)"));
        // An own layer mapped for Mentor only, and with an empty name there.
        b.exec(QStringLiteral(
            "INSERT INTO `11_zemfp_layers`(zemfp_layer_id, zemfp_layer_name) VALUES(19, 'Extra')"));
        b.exec(QStringLiteral("INSERT INTO `11_zemfp_layers_ex_libs_mapping` VALUES(19, '', 1)"));
        g_localDBFilePath = b.path();

        ZemraLocalDB db;
        // A spy records only what is emitted after it is created, so it has to exist before the
        // call.
        QSignalSpy spy(&db, &ZemraLocalDB::sigSendFpLayerName);
        db.getFpLayerInformation(QVariant(footprints), tool);
        QStringList got;
        // The first signal argument is the library name, the second the own name.
        for (const QList<QVariant> &args : spy)
            got << args.at(0).toString() + QLatin1Char('=') + args.at(1).toString();
        QCOMPARE(got, pairs);
    }

    void listFromQmlAndBadList()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        const int x = b.addFootprint(QStringLiteral("X"));
        b.exec(QStringLiteral("INSERT INTO `09_fp_layer_master`(fp_reg_id, zemfp_layer_id) VALUES(?, 3)"),
               {x});
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        QSignalSpy spy(&db, &ZemraLocalDB::sigSendFpLayerName);

        QJSEngine engine;
        // A QVariant can hold the array as a QJSValue instead of a list, and that form must be
        // unpacked too.
        db.getFpLayerInformation(QVariant::fromValue(engine.evaluate(QStringLiteral("['X']"))), 2);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("Silkscreen Top"));

        LogCapture log;
        // A number is no list: nothing more is sent, so the count stays at 1, and the refusal is
        // logged.
        db.getFpLayerInformation(QVariant(42), 2);
        QCOMPARE(spy.count(), 1);
        QVERIFY(log.contains(QStringLiteral("Invalid QVariant type for the list.")));
    }

    void finishChangesNothing()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        g_localDBFilePath = b.path();
        const int before = b.count(QStringLiteral("11_zemfp_layers_ex_libs_mapping"));
        // All layer names joined into one text, so that a renamed, added or lost layer shows in a
        // single comparison.
        const QString layers =
            b.scalar(QStringLiteral("SELECT group_concat(zemfp_layer_name) FROM `11_zemfp_layers`"))
                .toString();
        ZemraLocalDB db;
        // The quote would end a text literal if the name were pasted into a statement. The layers
        // table must still be there, with the same names.
        db.updatetZemraLayerInfo(QStringLiteral("Top Overlay'; DROP TABLE `11_zemfp_layers`; --"),
                                 QStringLiteral("User_Layer_1"), 2);
        QCOMPARE(b.count(QStringLiteral("11_zemfp_layers_ex_libs_mapping")), before);
        QCOMPARE(b.scalar(QStringLiteral("SELECT group_concat(zemfp_layer_name) FROM `11_zemfp_layers`"))
                     .toString(),
                 layers);
    }
};

QTEST_GUILESS_MAIN(TestLayerMapping)
#include "tst_layermapping.moc"
