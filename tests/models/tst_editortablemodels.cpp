/*
 * Drives the layer table and pad list models directly, without a view, and checks what a user of
 * them would see. Layer tests fill a PSTableModel in memory, act on it by row number and compare
 * the layer names that remain in display order. Pad tests first write a temporary project file
 * through ProjectBuilder, then point the global g_localDBFilePath at it, because initData() takes
 * its source from there. That global is the one state shared between tests, so it is reset after
 * each of them.
 */
#include "models/padtablemodel.h"
#include "models/pstablemodel.h"
#include "projectbuilder.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QFile>
#include <QtTest>

// The variant holds a base class pointer, so the value must be taken out as QuickListItemBase and
// only then cast down. The static_cast checks nothing: pass only a row that exists in a model of
// layer rows.
static PSTableAddItem *layer(const PSTableModel &m, int row)
{
    return static_cast<PSTableAddItem *>(m.data(row).value<QuickListItemBase *>());
}

static QStringList layerNames(const PSTableModel &m)
{
    QStringList out;
    for (int i = 0; i < m.rowCount(); ++i)
        out << layer(m, i)->LayerName();
    return out;
}

// Joins name and type, e.g. "S60/Square", so one comparison covers both the pad's own name and the
// shape looked up for it.
static QStringList padNames(const PadTableModel &m)
{
    QStringList out;
    for (int i = 0; i < m.rowCount(); ++i) {
        auto *row = static_cast<PadTableAddItem *>(m.data(i).value<QuickListItemBase *>());
        out << row->PadName() + QLatin1Char('/') + row->Type();
    }
    return out;
}

// A count of zero or less gives an empty list.
static QStringList repeated(int n, const QString &text)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << text;
    return out;
}

// The rows initData() creates, in order. Tests address them by index, so moving an entry changes
// the meaning of the row numbers used below: 2 is "Top Layer", 4 is "Bottom Layer".
static const QStringList kDefaults = {"SolderMask Top",     "SolderPaste Top", "Top Layer",
                                      "Internal-1",         "Bottom Layer",    "SolderMask Bottom",
                                      "SolderPaste Bottom", "Adjacent Layer"};

// Qt Test runs each private slot as a test. Where a slot has a partner ending in _data, it runs
// once per row of that table, and QFETCH finds the columns by name, so variable names and types
// must match the addColumn calls.
class TestEditorTableModels : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and every data row, also after a failed one, so
    // a project path set by one test can't reach the next.
    void cleanup() { TestSupport::resetGlobals(); }

    void defaultLayerRows()
    {
        PSTableModel m;
        QCOMPARE(m.rowCount(), 0);
        QCOMPARE(m.headerRoles(),
                 (QStringList{"LayerName", "RegularPad", "ThermalPad", "AntiPad", "Keepout"}));
        QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
        m.initData();
        // The second call must replace the rows, not append to them: still eight names, and
        // exactly one model reset per call.
        m.initData();
        QCOMPARE(reset.count(), 2);
        QCOMPARE(layerNames(m), kDefaults);
        for (int i = 0; i < 8; ++i) {
            PSTableAddItem *r = layer(m, i);
            // Even rows start online and odd rows offline.
            QCOMPARE(r->online(), i % 2 == 0);
            QCOMPARE(QStringList({r->RegularPad(), r->ThermalPad(), r->AntiPad(), r->Keepout()}),
                     repeated(4, QStringLiteral("NONE")));
        }
    }

    // Inserts and removals on the eight default rows; `selected` rows are selected first.
    void editLayers_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("argument");
        QTest::addColumn<int>("changedAt"); // -1: nothing changed
        QTest::addColumn<QString>("name");
        // A new layer is named after the index it lands on: after row 2 means index 3, hence
        // "Internal-3". The name need not be unique; inserting at 1 gives a second "Internal-1"
        // beside the default one.
        QTest::newRow("after selected top layer") << "after" << QList<int>{2} << 0 << 3 << "Internal-3";
        QTest::newRow("before selected fourth row") << "before" << QList<int>{3} << 0 << 3 << "Internal-3";
        // The topmost selected row decides, not the one selected first: 5 is selected before 1,
        // yet the insert happens at 1.
        QTest::newRow("first selected row counts") << "before" << QList<int>{5, 1} << 0 << 1 << "Internal-1";
        QTest::newRow("after nothing selected") << "after" << QList<int>{} << 0 << -1 << "";
        QTest::newRow("before nothing selected") << "before" << QList<int>{} << 0 << -1 << "";
        // With eight rows, 8 is the end position and still valid, while 9 and -1 leave the table
        // alone.
        QTest::newRow("before row count appends") << "row" << QList<int>{} << 8 << 8 << "Internal-8";
        QTest::newRow("before row beyond") << "row" << QList<int>{} << 9 << -1 << "";
        QTest::newRow("before row negative") << "row" << QList<int>{} << -1 << -1 << "";
    }
    void editLayers()
    {
        QFETCH(QString, operation);
        QFETCH(QList<int>, selected);
        QFETCH(int, argument);
        QFETCH(int, changedAt);
        QFETCH(QString, name);
        PSTableModel m;
        m.initData();
        for (int i : selected)
            m.select(i);
        if (operation == QLatin1String("after"))
            m.insertAfterSelected();
        else if (operation == QLatin1String("before"))
            m.insertBeforeSelected();
        else
            m.insertBeforeRow(argument);
        // Must return here, since -1 is no position for the insert and the row lookups below.
        if (changedAt < 0) {
            QCOMPARE(layerNames(m), kDefaults);
            return;
        }
        QStringList expected = kDefaults;
        expected.insert(changedAt, name);
        QCOMPARE(layerNames(m), expected);
        // An inserted row is offline whatever its index. At 8 the even/odd pattern of the default
        // rows would have made it online.
        QCOMPARE(layer(m, changedAt)->online(), false);
        QCOMPARE(layer(m, changedAt)->Keepout(), QStringLiteral("NONE"));
        QCOMPARE(m.visibledCount(), 9);
    }

    // Without a selection an insert normally does nothing, but an empty table has no row to
    // select, so both inserts then create a first "SolderMask Top" row.
    void insertIntoEmptyTable()
    {
        PSTableModel m;
        m.insertAfterSelected();
        QCOMPARE(layerNames(m), QStringList{"SolderMask Top"});
        m.insertBeforeSelected(); // no longer empty, nothing selected
        QCOMPARE(m.rowCount(), 1);
        m.clearAll();
        m.insertBeforeSelected();
        QCOMPARE(layerNames(m), QStringList{"SolderMask Top"});
    }

    void addAndRemove()
    {
        PSTableModel m;
        // Zero and negative counts add nothing.
        m.addMulti(0);
        m.addMulti(-2);
        QCOMPARE(m.rowCount(), 0);
        m.addMulti(3);
        m.addOne();
        QCOMPARE(layerNames(m), repeated(4, QStringLiteral("SolderMask Top")));

        // Replaces the four added rows with the defaults, so the indexes below refer to those.
        m.initData();
        m.select(2);
        m.select(3);
        m.removeSelected();
        QCOMPARE(layerNames(m), (QStringList{"SolderMask Top", "SolderPaste Top", "Bottom Layer",
                                             "SolderMask Bottom", "SolderPaste Bottom", "Adjacent Layer"}));
        // Indexes now count the six rows left: 0 and 1 are the top solder layers, 5 is "Adjacent
        // Layer".
        m.check(0, true);
        m.check(1, true);
        m.check(5, true);
        m.removeChecked();
        QCOMPARE(layerNames(m), (QStringList{"Bottom Layer", "SolderMask Bottom", "SolderPaste Bottom"}));
        // Only three rows are left, so row 7 is ignored and just the removal of row 0 counts.
        m.removeRow(7);
        m.removeRow(0);
        QCOMPARE(m.rowCount(), 2);
        m.clearAll();
        QCOMPARE(m.rowCount(), 0);
        QCOMPARE(m.visibledCount(), 0);
    }

    void editSlots_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("stored");
        QTest::newRow("plain") << 1 << "PAD10" << true;
        // Blanks matter only for deciding whether the text is empty; accepted text is stored
        // untrimmed.
        QTest::newRow("blanks around kept") << 1 << " P 1 " << true;
        QTest::newRow("blanks only") << 1 << " \t " << false;
        QTest::newRow("empty") << 1 << "" << false;
        QTest::newRow("row count") << 8 << "PAD10" << false;
        QTest::newRow("negative row") << -1 << "PAD10" << false;
    }
    void editSlots()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(bool, stored);
        PSTableModel m;
        m.initData();
        // Writes the same text through all five setters, so one list comparison shows whether they
        // share the same rules.
        m.doUpdateLayerName(row, text);
        m.doUpdateRegPad(row, text);
        m.doUpdateThermalPad(row, text);
        m.doUpdateAntiPad(row, text);
        m.doUpdateKeepPad(row, text);
        // No item exists at such a row, so the test can only check that the names are unchanged
        // and must not call layer().
        if (row < 0 || row >= 8) {
            QCOMPARE(layerNames(m), kDefaults);
            return;
        }
        PSTableAddItem *r = layer(m, row);
        const QStringList got{r->LayerName(), r->RegularPad(), r->ThermalPad(), r->AntiPad(), r->Keepout()};
        QCOMPARE(got, stored ? repeated(5, text)
                             : QStringList({kDefaults.at(row), "NONE", "NONE", "NONE", "NONE"}));
    }

    void sortLayers_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("expected"); // layer names after the sort
        // Pads (regular, thermal): a 10/2, b 9/NONE, c NONE/30, d 100/1
        QTest::newRow("layer name") << "LayerName" << 1 << "d,c,b,a";
        // As text, "100" would come before "9". As numbers the order is 9, 10, 100, with "NONE"
        // below them all, giving c,b,a,d; descending is the exact reverse.
        QTest::newRow("regular pad as number") << "RegularPad" << 0 << "c,b,a,d";
        QTest::newRow("regular pad descending") << "RegularPad" << 1 << "d,a,b,c";
        QTest::newRow("thermal pad as number") << "ThermalPad" << 0 << "b,d,a,c";
        QTest::newRow("anti pad keeps order") << "AntiPad" << 0 << "a,b,c,d";
        QTest::newRow("keepout keeps order") << "Keepout" << 1 << "a,b,c,d";
        QTest::newRow("unknown role keeps order") << "Height" << 0 << "a,b,c,d";
    }
    void sortLayers()
    {
        QFETCH(QString, role);
        QFETCH(int, order);
        QFETCH(QString, expected);
        PSTableModel m;
        m.addMulti(4);
        const QStringList names{"a", "b", "c", "d"};
        const QStringList regular{"10", "9", "NONE", "100"};
        const QStringList thermal{"2", "NONE", "30", "1"};
        for (int i = 0; i < 4; ++i) {
            m.doUpdateLayerName(i, names.at(i));
            m.doUpdateRegPad(i, regular.at(i));
            m.doUpdateThermalPad(i, thermal.at(i));
        }
        m.setSortRole(role);
        // The data table holds plain ints: 0 is Qt::AscendingOrder and 1 is Qt::DescendingOrder.
        m.setSortOrder(Qt::SortOrder(order));
        m.sortByRole();
        QCOMPARE(layerNames(m).join(','), expected);
        // The alternate flag belongs to the display position, so row 1 carries it whichever layer
        // the sort put there.
        QCOMPARE(layer(m, 1)->isAlternate(), true);
    }

    void searchLayers()
    {
        PSTableModel m;
        m.initData();
        m.doUpdateAntiPad(4, QStringLiteral("ANTI_50"));
        // Lower case finds "ANTI_50", so the search ignores case and looks at pad columns as well
        // as the layer name.
        m.search(QStringLiteral("anti_"));
        QCOMPARE(layerNames(m), QStringList{"Bottom Layer"});
        // A new search starts from all rows, not from the previous result: four of the eight
        // defaults contain "solder", though only "Bottom Layer" was showing.
        m.search(QStringLiteral("solder"));
        QCOMPARE(m.rowCount(), 4);
    }

    void padListReadsTheProjectFile()
    {
        TestSupport::TempAppDir app;
        const QString path = app.newProjectFile(QStringLiteral("pads.zem"));
        {
            ProjectBuilder b = ProjectBuilder::open(path);
            ProjectBuilder::Pad round{QStringLiteral("R50")};
            round.shapeId = 16;
            b.addPad(round);
            ProjectBuilder::Pad square{QStringLiteral("S60")};
            square.shapeId = 2;
            b.addPad(square);
            ProjectBuilder::Pad orphan{QStringLiteral("X1")};
            orphan.shapeId = 999; // no such shape: not listed
            b.addPad(orphan);
        }
        PadTableModel m;
        QCOMPARE(m.headerRoles(), QStringList{"PadName"});
        m.initData(); // no project open: nothing
        QCOMPARE(m.rowCount(), 0);

        // The model was created before the path was set, which shows that initData() reads the
        // global at each call.
        g_localDBFilePath = path;
        m.initData();
        QStringList got = padNames(m);
        // Sorts a copy, so the test doesn't depend on the order in which the pads are read.
        got.sort();
        QCOMPARE(got, (QStringList{"R50/Round", "S60/Square"}));
        auto *first = static_cast<PadTableAddItem *>(m.data(0).value<QuickListItemBase *>());
        QVERIFY(first->Description().isEmpty());
        QVERIFY(!first->online());

        // Unlike the layer table, sorting by this role leaves the rows where they were.
        m.setSortRole(QStringLiteral("PadName"));
        m.setSortOrder(Qt::DescendingOrder);
        const QStringList before = padNames(m);
        m.sortByRole();
        QCOMPARE(padNames(m), before);

        // "squ" occurs only in the type "Square", not in a pad name, so the type is searched too.
        m.search(QStringLiteral("squ"));
        QCOMPARE(padNames(m), QStringList{"S60/Square"});

        // The earlier search must not survive the reload, or only the square pad would show
        // instead of both.
        m.clearAll();
        m.initData();
        QCOMPARE(m.rowCount(), 2);
    }

    void padListFailures()
    {
        TestSupport::TempAppDir app;
        PadTableModel m;
        TestSupport::LogCapture log;

        g_localDBFilePath = app.filePath(QStringLiteral("missing.zem"));
        m.initData();
        QVERIFY(log.contains(QStringLiteral("Failed to connect.")));
        // Opening a missing project must fail without creating an empty file at that path.
        QVERIFY(!QFile::exists(g_localDBFilePath));

        // This file exists and can be read but isn't a database, so an existence check alone would
        // not catch it. The inner block closes the file, which flushes the bytes to disk before
        // the model reads them.
        const QString notADatabase = app.filePath(QStringLiteral("text.zem"));
        {
            QFile f(notADatabase);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        }
        // Both connection failures log the same text, so without clearing, the first message would
        // satisfy the second check.
        log.clear();
        g_localDBFilePath = notADatabase;
        m.initData();
        QVERIFY(log.contains(QStringLiteral("Failed to connect.")));

        // Here connecting works, but the dropped shapes table makes the pad query itself fail,
        // which is logged differently and leaves the list empty.
        const QString path = app.newProjectFile(QStringLiteral("broken.zem"));
        {
            ProjectBuilder b = ProjectBuilder::open(path);
            b.addPad(QStringLiteral("P1"));
            b.exec(QStringLiteral("DROP TABLE `03_zempad_shapes`"));
        }
        log.clear();
        g_localDBFilePath = path;
        m.initData();
        QVERIFY(log.contains(QStringLiteral("Select Failed: ")));
        QCOMPARE(m.rowCount(), 0);
    }
};

QTEST_MAIN(TestEditorTableModels)
#include "tst_editortablemodels.moc"
