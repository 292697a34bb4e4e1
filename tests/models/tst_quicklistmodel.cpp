/*
 * Tests the list model that the tables build on: who owns the rows, which signals views receive,
 * and how checking, mouse selection, search, stripes and sorting behave. TestRow supplies a
 * searchable text, and TestModel opens the protected list of shown rows and counts how often the
 * updateCalcInfo hook runs. The model may own more rows than it shows, because a search takes rows
 * out of the shown list without destroying them. Rows that leave for good are destroyed later
 * through a posted event, so tests on lifetime call flushReleases before they look. The last test
 * runs the same sorting calls on a real library table.
 */
#include "models/fplibtablemodel.h"
#include "models/propertyhelper.h"
#include "models/quicklistmodel.h"
#include "testsupport.h"

#include <QJSEngine>
#include <QMetaProperty>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QtTest>

// A row of the in-memory model: one text column, searched without regard to case.
class TestRow : public QuickListItemBase
{
    Q_OBJECT
    ZEMRA_ROW_PROPERTY(QString, name, QString())

public:
    explicit TestRow(const QString &text = QString()) { set_name(text); }
    // The property macro supplies m_name along with name(), set_name() and nameChanged, which the
    // tests below use.
    bool match(const QString &key) override { return zemraRowTextsMatch(key, {&m_name}); }
};

// The in-memory model: counts the hook and sorts by "name" through the comparator maps.
class TestModel : public QuickListModel
{
    Q_OBJECT

public:
    TestModel()
    {
        // The descending comparator swaps its arguments instead of negating the ascending one. A
        // negated "less than" would be true for two equal texts in both directions, which a sort
        // does not allow.
        setSortCallbacks(
            QStringLiteral("name"), [](Row a, Row b) { return text(a) < text(b); },
            [](Row a, Row b) { return text(b) < text(a); });
    }
    // The cast is unchecked; it holds because the tests put nothing but TestRow objects into a
    // TestModel.
    static QString text(Row r) { return static_cast<TestRow *>(r)->name(); }
    void updateCalcInfo() override
    {
        // Counting is added to the base version and does not replace it, so the model still does
        // its own work in the hook.
        ++hookRuns;
        QuickListModel::updateCalcInfo();
    }
    // Gives the shown rows, not all owned ones. The list is a copy, but the pointers in it stay
    // the model's and may dangle once a row is released.
    QList<Row> shown() const { return mDatas; }
    QStringList names() const
    {
        QStringList out;
        for (Row r : mDatas)
            out << text(r);
        return out;
    }
    TestRow *at(int i) const { return static_cast<TestRow *>(mDatas.at(i)); }
    int hookRuns = 0;
};

static QList<QuickListItemBase *> makeRows(const QStringList &names)
{
    // The rows have no parent, so they belong to the caller until a model accepts them.
    QList<QuickListItemBase *> rows;
    for (const QString &n : names)
        rows << new TestRow(n);
    return rows;
}

static QStringList letters(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QString(QChar('a' + i));
    return out;
}

// "1,3" -> {1, 3}
static QList<int> ints(const QString &text)
{
    QList<int> out;
    // Skipping empty parts matters for the empty string: it must give an empty list, while a
    // single empty part would convert to row 0.
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << part.trimmed().toInt();
    return out;
}

static QList<int> selectedRows(const TestModel &m)
{
    QList<int> out;
    // Goes through the rows upwards, so the expected lists in the data tables have to be written
    // in ascending order.
    for (int i = 0; i < m.rowCount(); ++i)
        if (m.isSelected(i))
            out << i;
    return out;
}

static void flushReleases()
{
    // Delivers posted events at once, as no event loop runs inside a test function. Releases of
    // removed rows wait among them.
    QCoreApplication::sendPostedEvents(nullptr, 0);
}

class TestQuickListModel : public QObject
{
    Q_OBJECT

private slots:
    void emptyModel()
    {
        TestModel m;
        QCOMPARE(m.rowCount(), 0);
        QVERIFY(!m.data(0).isValid());
        // index(0, 0) of an empty model is itself invalid, so this covers reading through an
        // invalid index.
        QVERIFY(!m.data(m.index(0, 0), Qt::DisplayRole).isValid());
        m.append(makeRows({QStringLiteral("a")}));
        // The row is reachable through the edit role as well, but a role the model does not serve
        // must give an invalid value, or a view would try to draw it.
        QVERIFY(m.data(m.index(0, 0), Qt::EditRole).isValid());
        QVERIFY(!m.data(m.index(0, 0), Qt::DecorationRole).isValid());
        // The integer overload hands out the row object itself, not a text made from it.
        QCOMPARE(m.data(0).value<QuickListItemBase *>(), m.shown().at(0));
    }

    void appendAndInsert_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("position"); // -2: append
        QTest::addColumn<int>("added");
        QTest::addColumn<int>("first"); // announced first row, -1: nothing announced
        QTest::addColumn<QString>("expected");
        // Three rows after two are announced as rows 2 to 4, since the last one is first + added -
        // 1 = 2 + 3 - 1.
        QTest::newRow("append three to two") << 2 << -2 << 3 << 2 << "a,b,x0,x1,x2";
        // An empty append must stay silent: its range would run from 2 to 1, which is not a valid
        // insertion.
        QTest::newRow("append nothing") << 2 << -2 << 0 << -1 << "a,b";
        QTest::newRow("insert at front") << 2 << 0 << 1 << 0 << "x0,a,b";
        QTest::newRow("insert in the middle keeps order") << 3 << 1 << 2 << 1 << "a,x0,x1,b,c";
        // Positions from 0 up to and including the row count are accepted. With two rows, 2
        // appends, while 3 and -1 are refused.
        QTest::newRow("insert at row count appends") << 2 << 2 << 1 << 2 << "a,b,x0";
        QTest::newRow("insert one beyond") << 2 << 3 << 1 << -1 << "a,b";
        QTest::newRow("insert below zero") << 2 << -1 << 1 << -1 << "a,b";
    }
    void appendAndInsert()
    {
        QFETCH(int, shown);
        QFETCH(int, position);
        QFETCH(int, added);
        QFETCH(int, first);
        QFETCH(QString, expected);
        TestModel m;
        m.append(makeRows(letters(shown)));
        // The append that sets the model up runs the hook as well, so the checks below compare
        // with this starting value.
        const int hooks = m.hookRuns;
        QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
        QStringList names;
        for (int i = 0; i < added; ++i)
            names << QStringLiteral("x%1").arg(i);
        const QList<QuickListItemBase *> rows = makeRows(names);
        if (position == -2)
            m.append(rows);
        else
            m.insert(position, rows);
        QCOMPARE(m.names().join(QLatin1Char(',')), expected);
        if (first < 0) {
            QCOMPARE(inserted.count(), 0);
            QCOMPARE(m.hookRuns, hooks);
            // Refused rows were not taken over by the model, so they are still the test's to
            // delete. Once accepted, they must not be deleted here.
            qDeleteAll(rows);
        } else {
            QCOMPARE(inserted.count(), 1);
            // The arguments of rowsInserted are parent, first and last, hence positions 1 and 2.
            QCOMPARE(inserted.at(0).at(1).toInt(), first);
            QCOMPARE(inserted.at(0).at(2).toInt(), first + added - 1);
            QCOMPARE(m.hookRuns, hooks + 1);
            QCOMPARE(m.visibledCount(), shown + added);
        }
    }

    void aRowIsOwnedOnce()
    {
        TestModel m;
        const QList<QuickListItemBase *> rows = makeRows({QStringLiteral("a")});
        m.append(rows);
        // The same pointers come in again, first by append and then by insert. Taking them a
        // second time would put one row under two indexes and lead to its being destroyed twice.
        m.append(rows);
        m.insert(0, rows);
        QCOMPARE(m.rowCount(), 1);
    }

    void removeOutsideChangesNothing()
    {
        TestModel m;
        m.append(makeRows(letters(2)));
        const int hooks = m.hookRuns;
        // With two rows, -1 and 2 are the nearest indexes outside. Neither the rows nor the hook
        // count may change.
        m.removeAt(-1);
        m.removeAt(2);
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.hookRuns, hooks);
        m.removeAt(0);
        QCOMPARE(m.names(), QStringList{QStringLiteral("b")});
    }

    void clearOnEmptyStillRunsTheHook()
    {
        TestModel m;
        QSignalSpy removed(&m, &QAbstractItemModel::rowsAboutToBeRemoved);
        m.clear();
        // Without rows there is no range to announce, but the hook still runs once, so whatever is
        // derived from the rows is brought up to date.
        QCOMPARE(removed.count(), 0);
        QCOMPARE(m.hookRuns, 1);
    }

    // Rows leave the model only after the view was told, and are destroyed afterwards.
    void removedRowsOutliveTheNotification_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("clear") << "clear";
        QTest::newRow("removeAt") << "removeAt";
        QTest::newRow("resetData") << "resetData";
    }
    void removedRowsOutliveTheNotification()
    {
        QFETCH(QString, operation);
        TestModel m;
        m.append(makeRows(letters(3)));
        QPointer<QuickListItemBase> first = m.shown().at(0);
        // The last row survives removeAt(0), and survives the reset because it is passed in again;
        // a clear takes it too, which the final check tells apart.
        QPointer<QuickListItemBase> kept = m.shown().at(2);
        bool aliveAtEnd = false;
        // A view reads the rows it still has when the removal or reset ends.
        auto probe = [&]() { aliveAtEnd = !first.isNull() && !first->isSelected(); };
        // The end is either rowsRemoved or modelReset, depending on the operation, so the probe
        // listens to both.
        connect(&m, &QAbstractItemModel::rowsRemoved, this, probe);
        connect(&m, &QAbstractItemModel::modelReset, this, probe);
        if (operation == QLatin1String("clear"))
            m.clear();
        else if (operation == QLatin1String("removeAt"))
            m.removeAt(0);
        else
            m.resetData({kept.data(), new TestRow(QStringLiteral("z"))});
        QVERIFY(aliveAtEnd);
        // The row is still alive after the call has returned; it is destroyed when the posted
        // events are delivered.
        QVERIFY(first);
        flushReleases();
        QVERIFY(first.isNull());
        QCOMPARE(kept.isNull(), operation == QLatin1String("clear"));
    }

    void resetDataReplacesAndKeepsCommonRows()
    {
        TestModel m;
        m.resetData(makeRows(letters(8)));
        // The second reset brings eight new rows, and the count stays at eight because it replaces
        // and does not add.
        m.resetData(makeRows(letters(8)));
        QCOMPARE(m.rowCount(), 8);
        QPointer<QuickListItemBase> b = m.shown().at(1);
        // Row b is in both the old and the new list. It must not be released with the other seven,
        // which is why the check comes after the flush.
        m.resetData({m.shown().at(1)});
        flushReleases();
        QVERIFY(b);
        QCOMPARE(m.names(), QStringList{QStringLiteral("b")});
    }

    void destroyingTheModelDestroysItsRows()
    {
        auto *m = new TestModel;
        m->append(makeRows(letters(3)));
        QPointer<QuickListItemBase> shown = m->shown().at(0);
        QPointer<QuickListItemBase> hidden = m->shown().at(1);
        QPointer<QuickListItemBase> released = m->shown().at(2);
        m->search(QStringLiteral("a")); // b and c are owned but not shown
        // The reset names b too, so it is shown again, while c is left out and waits for its
        // release.
        m->resetData({shown.data(), hidden.data()});
        QCOMPARE(m->rowCount(), 2);
        // The destructor has to destroy c itself as well, although its release is still waiting.
        // The flush at the end shows that no leftover event touches the rows after that.
        delete m; // before the event loop ran the release of c
        QVERIFY(shown.isNull());
        QVERIFY(hidden.isNull());
        QVERIFY(released.isNull());
        flushReleases();
    }

    void rowHandedToQmlStaysTheModels()
    {
        QQmlEngine engine;
        TestModel m;
        m.append(makeRows(letters(1)));
        QPointer<QuickListItemBase> row = m.shown().at(0);
        engine.rootContext()->setContextProperty(QStringLiteral("tableModel"), &m);
        {
            // A parentless object that a method returns to QML is normally taken over by the
            // JavaScript engine and destroyed with its garbage. The expression reads the row that
            // way, and the inner block ends it so that nothing there still refers to the row.
            QQmlExpression expr(engine.rootContext(), nullptr,
                                QStringLiteral("(function() { return tableModel.data(0).name; })()"));
            QCOMPARE(expr.evaluate().toString(), QStringLiteral("a"));
        }
        engine.collectGarbage();
        // The collector destroys objects through deferred deletes. Those are asked for by type
        // because no event loop is there to run them, and without this step the check would pass
        // too early.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        flushReleases();
        QVERIFY(row);
    }

    void compareDataChanged_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("changed");
        // The two lists are compared as sets of rows: 0,1 and 1,0,0 hold the same two rows and
        // count as unchanged.
        QTest::newRow("order and repetition ignored") << "0,1"
                                                      << "1,0,0" << false;
        QTest::newRow("one more row") << "0"
                                      << "0,1" << true;
        QTest::newRow("one row less") << "0,1"
                                      << "1" << true;
        QTest::newRow("both empty") << ""
                                    << "" << false;
    }
    void compareDataChanged()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, changed);
        TestModel m;
        m.append(makeRows(letters(2)));
        // Turns indexes into the model's own row pointers, so the same index in both lists means
        // the very same object.
        auto pick = [&](const QString &which) {
            QList<QuickListItemBase *> out;
            for (int i : ints(which))
                out << m.shown().at(i);
            return out;
        };
        QCOMPARE(m.compareDataChanged(pick(a), pick(b)), changed);
    }

    void settersEmitOnlyOnChange()
    {
        TestRow row;
        QSignalSpy checked(&row, &QuickListItemBase::isCheckedChanged);
        QSignalSpy visible(&row, &QuickListItemBase::isVisibleChanged);
        QSignalSpy name(&row, &TestRow::nameChanged);
        // False is the starting value and gives no signal; of the two calls with true, the first
        // one does, which makes one in all.
        row.setIsChecked(false);
        row.setIsChecked(true);
        row.setIsChecked(true);
        // The name starts out empty, so setting it to empty is no change either.
        row.set_name(QString());
        row.set_name(QStringLiteral("x"));
        row.set_name(QStringLiteral("x"));
        row.setIsVisible(true); // notifies on every call
        row.setIsVisible(true);
        QCOMPARE(checked.count(), 1);
        QCOMPARE(name.count(), 1);
        QCOMPARE(visible.count(), 2);
        // Goes through the meta-object, as QML does, to show that the macro makes a full property
        // that can be written by name.
        const QMetaProperty p = row.metaObject()->property(row.metaObject()->indexOfProperty("name"));
        QVERIFY(p.isValid() && p.hasNotifySignal() && p.isWritable());
        QVERIFY(p.write(&row, QStringLiteral("y")));
        QCOMPARE(row.name(), QStringLiteral("y"));
    }

    void check_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("calls"); // row:0/1 separated by ';'
        QTest::addColumn<QString>("checked");
        QTest::addColumn<bool>("allChecked");
        QTest::addColumn<int>("allCheckedSignals");
        // The second call repeats the first, so the signal comes once.
        QTest::newRow("one row") << 1 << ""
                                 << "0:1;0:1"
                                 << "0" << true << 1;
        // Checking a selected row acts on the whole selection: a call for row 1 also checks row 3.
        // The next case calls an unselected row, which is then changed alone.
        QTest::newRow("selected rows checked together") << 5 << "1,3"
                                                        << "1:1"
                                                        << "1,3" << false << 0;
        QTest::newRow("unselected row alone") << 5 << "1,3"
                                              << "0:1"
                                              << "0" << false << 0;
        // The second call completes the set and the third breaks it again, so allChecked changes
        // twice and ends false.
        QTest::newRow("all rows then one off") << 2 << ""
                                               << "0:1;1:1;1:0"
                                               << "0" << false << 2;
        QTest::newRow("outside the rows") << 2 << ""
                                          << "-1:1;2:1"
                                          << "" << false << 0;
    }
    void check()
    {
        QFETCH(int, rows);
        QFETCH(QString, selected);
        QFETCH(QString, calls);
        QFETCH(QString, checked);
        QFETCH(bool, allChecked);
        QFETCH(int, allCheckedSignals);
        TestModel m;
        m.append(makeRows(letters(rows)));
        // The rows are selected through select(), which leaves their check state alone, so what is
        // checked at the end comes from the calls.
        for (int i : ints(selected))
            m.select(i);
        QSignalSpy spy(&m, &QuickListModel::allCheckedChanged);
        for (const QString &call : calls.split(QLatin1Char(';'))) {
            const QStringList parts = call.split(QLatin1Char(':'));
            m.check(parts.at(0).toInt(), parts.at(1) == QLatin1String("1"));
        }
        QList<int> got;
        for (int i = 0; i < rows; ++i)
            if (m.at(i)->isChecked())
                got << i;
        // Both lists are ascending, and for the call outside the rows both are empty.
        QCOMPARE(got, ints(checked));
        QCOMPARE(m.allChecked(), allChecked);
        QCOMPARE(spy.count(), allCheckedSignals);
        QCOMPARE(m.checkedCount(), got.size());
    }

    void setAllCheckedSkipsInvisibleRows()
    {
        TestModel m;
        m.append(makeRows(letters(3)));
        // Changing the row directly is enough: setAllChecked passes over it, and its missing check
        // does not keep allChecked from becoming true, as the single signal shows.
        m.at(1)->setIsVisible(false);
        QSignalSpy spy(&m, &QuickListModel::allCheckedChanged);
        m.setAllChecked(true);
        m.setAllChecked(true);
        QVERIFY(m.at(0)->isChecked() && !m.at(1)->isChecked() && m.at(2)->isChecked());
        QCOMPARE(m.checkedCount(), 2);
        QCOMPARE(spy.count(), 1);
    }

    // Mouse selection: a script of presses (p<row>[s|c|o]), moves (m<row>[o]) and releases (r).
    void mouseSelection_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("selected");
        QTest::newRow("press and drag") << "p2 m4"
                                        << "2,3,4";
        // The press sets the anchor at row 2. A drag selects from the anchor to the pointer in
        // either direction, so moving up to 0 gives 0 to 2.
        QTest::newRow("drag back over the anchor") << "p2 m0"
                                                   << "0,1,2";
        QTest::newRow("move after release") << "p2 m4 r m0"
                                            << "2,3,4";
        // Without an earlier press the range starts at row 0.
        QTest::newRow("shift before any press") << "p3s"
                                                << "0,1,2,3";
        QTest::newRow("shift extends from anchor") << "p1 r p3s"
                                                   << "1,2,3";
        QTest::newRow("ctrl adds") << "p1 r p3c"
                                   << "1,3";
        // The drag selects 1 to 3, and the ctrl press on 2 then takes just that row out.
        QTest::newRow("ctrl on selected deselects it") << "p1 m3 r p2c"
                                                       << "1,3";
        // The ctrl press moves the anchor to 2, so the shift press selects 2 to 4. It replaces the
        // selection, which is why row 0 is gone.
        QTest::newRow("ctrl anchor for shift") << "p0 r p2c r p4s"
                                               << "2,3,4";
        // With the o flag the pointer is below the last row, and the row number given with it does
        // not count. A plain press there clears the selection; with shift or while dragging, the
        // range runs to the last row.
        QTest::newRow("press below rows deselects") << "p1 r p0o"
                                                    << "";
        QTest::newRow("shift press below rows") << "p2 r p0so"
                                                << "2,3,4";
        QTest::newRow("drag below rows") << "p3 m9o"
                                         << "3,4";
        // A row number outside 0 to 4 without that flag is ignored and leaves the selection as it
        // was.
        QTest::newRow("press outside ignored") << "p1 r p7 p-1"
                                               << "1";
        QTest::newRow("move outside ignored") << "p1 m7 m-3"
                                              << "1";
        QTest::newRow("move without press") << "m3"
                                            << "";
    }
    void mouseSelection()
    {
        QFETCH(QString, script);
        QFETCH(QString, selected);
        TestModel m;
        m.append(makeRows(letters(5)));
        QSignalSpy actions(&m, &QuickListModel::selectedAction);
        // A step is a letter, a row and flags: "p0so" is a press on row 0 with shift held and the
        // pointer below the rows. The flags are read first and then stripped, so that toInt sees
        // just the number, minus sign included.
        for (const QString &step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QString rest = step.mid(1);
            const bool shift = rest.contains(QLatin1Char('s'));
            const bool ctrl = rest.contains(QLatin1Char('c'));
            const bool out = rest.contains(QLatin1Char('o'));
            rest.remove(QRegularExpression(QStringLiteral("[sco]")));
            if (step.at(0) == QLatin1Char('p'))
                m.doPress(rest.toInt(), shift, ctrl, out);
            else if (step.at(0) == QLatin1Char('m'))
                m.doMove(rest.toInt(), out);
            else
                m.doRelease();
        }
        QCOMPARE(selectedRows(m), ints(selected));
        QCOMPARE(m.selectedCount(), ints(selected).size());
        // A move with no button pressed must not emit the signal at all; the other scripts do not
        // check how often it comes.
        if (script == QLatin1String("move without press"))
            QCOMPARE(actions.count(), 0);
    }

    void selectionSkipsInvisibleRows()
    {
        TestModel m;
        m.append(makeRows(letters(4)));
        m.at(2)->setIsVisible(false);
        // The range is given from high to low and must still cover rows 0 to 3, apart from the
        // invisible row 2.
        m.selectRange(3, 0);
        QCOMPARE(selectedRows(m), (QList<int>{0, 1, 3}));
        m.deselectAll();
        m.selectAll();
        QCOMPARE(selectedRows(m), (QList<int>{0, 1, 3}));
        m.selectSingle(2); // a single selection ignores visibility
        QCOMPARE(selectedRows(m), QList<int>{2});
        QSignalSpy actions(&m, &QuickListModel::selectedAction);
        // Indexes outside the four rows change nothing and send no signal, and asking about one
        // answers false.
        m.select(9);
        m.deselect(-1);
        QCOMPARE(actions.count(), 0);
        QVERIFY(!m.isSelected(9));
    }

    void search_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("storedKey");
        QTest::newRow("empty shows all") << ""
                                         << "SOIC 8|soic-14|QFN.32|R_0402|Ünit Ω|a b|100%|x_y"
                                         << "";
        QTest::newRow("case ignored") << "soic"
                                      << "SOIC 8|soic-14"
                                      << "soic";
        QTest::newRow("regex characters are text") << "."
                                                   << "QFN.32"
                                                   << ".";
        // Read as a regular expression this key would match "SOIC 8". No row contains the
        // characters literally, so the result is empty.
        QTest::newRow("regex pattern matches nothing") << "S.*8"
                                                       << ""
                                                       << "S.*8";
        QTest::newRow("sql wildcard percent") << "%"
                                              << "100%"
                                              << "%";
        QTest::newRow("sql wildcard underscore") << "_"
                                                 << "R_0402|x_y"
                                                 << "_";
        QTest::newRow("quote") << "'"
                               << ""
                               << "'";
        // The key is cleaned before it is stored: outer blanks go and inner runs become one, so "
        // soic   8 " becomes "soic 8". Letter case is kept in the stored key.
        QTest::newRow("blank runs made one") << "  soic   8 "
                                             << "SOIC 8"
                                             << "soic 8";
        QTest::newRow("tab and newline") << "a\t\n b"
                                         << "a b"
                                         << "a b";
        // After that cleaning nothing is left of the key, so it acts like an empty one.
        QTest::newRow("only blanks shows all") << "   "
                                               << "SOIC 8|soic-14|QFN.32|R_0402|Ünit Ω|a b|100%|x_y"
                                               << "";
        QTest::newRow("non-ascii case") << "üNIT"
                                        << "Ünit Ω"
                                        << "üNIT";
        QTest::newRow("greek case") << "ω"
                                    << "Ünit Ω"
                                    << "ω";
    }
    void search()
    {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QFETCH(QString, storedKey);
        TestModel m;
        const QStringList all = QStringLiteral("SOIC 8|soic-14|QFN.32|R_0402|Ünit Ω|a b|100%|x_y").split('|');
        m.append(makeRows(all));
        m.search(key);
        QCOMPARE(m.searchKey(), storedKey);
        // Splitting an empty string would give a list with one empty name, so the case without
        // matches needs its own empty list.
        QCOMPARE(m.names(), expected.isEmpty() ? QStringList() : expected.split('|'));
        QCOMPARE(m.visibledCount(), m.rowCount());
        m.searchImmediate(QString());
        QCOMPARE(m.names(), all);
    }

    // The shown rows change only between the reset's begin and end, and come back in their
    // own order (not hash order), sorted when a sort role is set.
    void searchSwapsInsideTheReset()
    {
        TestModel m;
        // The names run from row299 down to row000, so their own order is the reverse of the
        // sorted one and the two cannot be confused. The key row1 fits row100 to row199, which is
        // 100 rows.
        QStringList names;
        for (int i = 0; i < 300; ++i)
            names << QStringLiteral("row%1").arg(299 - i, 3, 10, QLatin1Char('0'));
        m.append(makeRows(names));
        QStringList events;
        connect(&m, &QAbstractItemModel::modelAboutToBeReset, this,
                [&]() { events << QStringLiteral("begin:%1").arg(m.rowCount()); });
        connect(&m, &QAbstractItemModel::modelReset, this,
                [&]() { events << QStringLiteral("end:%1").arg(m.rowCount()); });
        connect(&m, &QAbstractItemModel::dataChanged, this, [&]() { events << QStringLiteral("changed"); });
        connect(&m, &QuickListModel::beginSearch, this, [&]() { events << QStringLiteral("beginSearch"); });
        connect(&m, &QuickListModel::endSearch, this, [&]() { events << QStringLiteral("endSearch"); });
        m.search(QStringLiteral("row1"));
        // The count read at the begin must still be the old 300 and at the end already 100; a list
        // swapped outside the reset would show the wrong number at one of them.
        QCOMPARE(events, (QStringList{"beginSearch", "begin:300", "end:100", "endSearch"}));
        QCOMPARE(m.names(), names.filter(QStringLiteral("row1")));

        events.clear();
        m.setSortRole(QStringLiteral("name"));
        // The blanks are dropped from the key, so the same 100 rows match again. The new sort role
        // still has to be applied, which is the one change announced.
        m.search(QStringLiteral("  row1 "));
        QCOMPARE(events, (QStringList{"beginSearch", "changed", "endSearch"})); // same rows: no reset
        QStringList sorted = names.filter(QStringLiteral("row1"));
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(m.names(), sorted);

        events.clear();
        m.search(QString());
        // The set of rows differs again, so the reset covers the new order as well and no separate
        // change is sent.
        QCOMPARE(events, (QStringList{"beginSearch", "begin:100", "end:300", "endSearch"}));
        std::sort(names.begin(), names.end());
        QCOMPARE(m.names(), names);
    }

    // No row signal reaches a view between the reset's begin and end: its old delegates would
    // re-read rows past the shortened list. The stripes are right once the reset has ended.
    void searchSendsNoRowSignalInsideTheReset_data()
    {
        QTest::addColumn<QString>("sortRole");
        QTest::newRow("unsorted") << QString();
        QTest::newRow("sorted") << QStringLiteral("name");
    }
    void searchSendsNoRowSignalInsideTheReset()
    {
        QFETCH(QString, sortRole);
        TestModel m;
        m.setSortRole(sortRole);
        // The b rows stand at the odd places, where the stripes are. Hiding them moves a2 from row
        // 2 to 1 and a4 from row 6 to 3, so the flags of both have to change.
        m.append(makeRows({"a1", "b1", "a2", "b2", "a3", "b3", "a4"}));
        bool inReset = false;
        int insideReset = 0;
        int outside = 0;
        connect(&m, &QAbstractItemModel::modelAboutToBeReset, this, [&]() { inReset = true; });
        connect(&m, &QAbstractItemModel::modelReset, this, [&]() { inReset = false; });
        for (int i = 0; i < m.rowCount(); ++i) {
            // Connected after the append, so the flags set while the rows came in are not counted.
            connect(m.at(i), &QuickListItemBase::isAlternateChanged, this,
                    [&]() { ++(inReset ? insideReset : outside); });
        }
        m.search(QStringLiteral("a"));
        QCOMPARE(m.rowCount(), 4);
        QCOMPARE(insideReset, 0);
        QVERIFY(outside > 0); // a2 and a4 lost their stripe, a3 got one
        QList<bool> flags;
        // Read after the search has returned, when the four rows left must alternate anew from the
        // first.
        for (int i = 0; i < m.rowCount(); ++i)
            flags << m.at(i)->isAlternate();
        QCOMPARE(flags, (QList<bool>{false, true, false, true}));
        m.search(QString());
        QCOMPARE(insideReset, 0);
        QCOMPARE(m.at(1)->isAlternate(), true);
    }

    void searchKeepsCheckAndBringsHiddenRowsBack()
    {
        TestModel m;
        m.append(makeRows({QStringLiteral("ab"), QStringLiteral("b"), QStringLiteral("a")}));
        // Row b is checked and then hidden by the search. The checked count covers shown rows, so
        // it drops to 0, but the row keeps its check.
        m.check(1, true);
        m.search(QStringLiteral("a"));
        QCOMPARE(m.checkedCount(), 0);
        QVERIFY(!m.allChecked());
        // Reaches just the shown rows ab and a. With b still checked from before, all three are
        // checked once the search ends.
        m.setAllChecked(true);
        m.clearSearchKey();
        QCOMPARE(m.rowCount(), 2); // clearing the key alone does not filter again
        m.search(QString());
        QCOMPARE(m.names(), (QStringList{"ab", "b", "a"}));
        QCOMPARE(m.checkedCount(), 3);
        QVERIFY(m.allChecked());
        // A row inserted while a search is active keeps its place in the own order.
        m.search(QStringLiteral("a"));
        // Position 1 refers to the shown rows ab and a. In the full order the new row goes
        // directly before a, which puts it after the hidden b and not right behind ab.
        m.insert(1, makeRows({QStringLiteral("ax")}));
        m.search(QString());
        QCOMPARE(m.names(), (QStringList{"ab", "b", "ax", "a"}));
    }

    void alternateFlagsSkipInvisibleRows()
    {
        TestModel m;
        m.append(makeRows(letters(4)));
        QList<bool> flags;
        for (int i = 0; i < 4; ++i)
            flags << m.at(i)->isAlternate();
        QCOMPARE(flags, (QList<bool>{false, true, false, true}));
        m.at(1)->setIsVisible(false);
        // Hiding a row does not recompute the stripes by itself; the append does.
        m.append(makeRows(letters(1)));
        flags.clear();
        for (int i = 0; i < 5; ++i)
            flags << m.at(i)->isAlternate();
        // The hidden row 1 keeps its old flag and is left out of the counting, so row 2 takes the
        // stripe, row 3 has none and the new row 4 has one.
        QCOMPARE(flags, (QList<bool>{false, true, true, false, true}));
    }

    void baseSortUsesTheComparatorMaps_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("expected");
        // The order is passed as the number behind Qt::SortOrder, 0 for ascending and 1 for
        // descending.
        QTest::newRow("ascending") << "name" << 0 << "a,b,c";
        QTest::newRow("descending") << "name" << 1 << "c,b,a";
        // A role without a comparator leaves the rows as they were and must send no change either.
        QTest::newRow("no comparator") << "other" << 0 << "b,c,a";
    }
    void baseSortUsesTheComparatorMaps()
    {
        QFETCH(QString, role);
        QFETCH(int, order);
        QFETCH(QString, expected);
        TestModel m;
        m.append(makeRows({QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")}));
        m.setSortRole(role);
        m.setSortOrder(Qt::SortOrder(order));
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
        m.sortByRole();
        QCOMPARE(m.names().join(','), expected);
        QCOMPARE(changed.count(), role == QLatin1String("name") ? 1 : 0);
        if (changed.count()) {
            // The change is announced for the whole list, rows 0 to 2, since a sort may move any
            // of them.
            QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
            QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 2);
        }
    }

    void sortOfOneRowEmitsNothing()
    {
        TestModel m;
        m.append(makeRows(letters(1)));
        m.setSortRole(QStringLiteral("name"));
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
        // One row cannot change its place, so there is nothing to announce even though a
        // comparator is set.
        m.sortByRole();
        QCOMPARE(changed.count(), 0);
    }

    // The library table sorts by its name column only; other headers keep the order but
    // recompute the stripes.
    void tableModelSortsByItsNameColumn_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("expected");
        // The comparison respects case, and capital letters come before small ones: B, a, b.
        QTest::newRow("name ascending") << "Footprint" << 0 << "B,a,b";
        QTest::newRow("name descending") << "Footprint" << 1 << "b,a,B";
        QTest::newRow("id keeps order") << "Id" << 0 << "b,B,a";
        QTest::newRow("unknown keeps order") << "Nope" << 1 << "b,B,a";
    }
    void tableModelSortsByItsNameColumn()
    {
        QFETCH(QString, role);
        QFETCH(int, order);
        QFETCH(QString, expected);
        FPLibTableModel m;
        QCOMPARE(m.headerRoles(), (QStringList{"Id", "Version", "Footprint"}));
        QList<QuickListItemBase *> rows;
        for (const QString &n : {QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("a")}) {
            auto *r = new FPLibTableAddItem;
            r->set_Footprint(n);
            rows << r;
        }
        m.append(rows);
        // The rows belong to the model now, but the pointers stay valid. Row 0 should have no
        // stripe, so the wrong flag shows whether sortByRole recomputes it even where the order
        // stays.
        static_cast<FPLibTableAddItem *>(rows.at(0))->setIsAlternate(true); // a stale stripe
        m.setSortRole(role);
        m.setSortOrder(Qt::SortOrder(order));
        m.sortByRole();
        QStringList got;
        QList<bool> stripes;
        for (int i = 0; i < m.rowCount(); ++i) {
            auto *r = m.data(i).value<QuickListItemBase *>();
            got << static_cast<FPLibTableAddItem *>(r)->Footprint();
            stripes << r->isAlternate();
        }
        QCOMPARE(got.join(','), expected);
        // The stripes follow the position and not the row, so the same pattern is expected for all
        // four roles.
        QCOMPARE(stripes, (QList<bool>{false, true, false}));
    }
};

QTEST_MAIN(TestQuickListModel)
#include "tst_quicklistmodel.moc"
