// The Logs pane's line model: lines kept whole and in order, read back one by one, as ranges
// and as the whole text, replaced through the text, and copied to the clipboard.
#include "models/loglinesmodel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>

// Small lists with hand-written results cover most cases; one test appends fifty thousand lines to
// show that content, count and signals still agree at that size.
class TestLogLinesModel : public QObject
{
    Q_OBJECT

private slots:
    void linesReadBackWhole()
    {
        LogLinesModel model;
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QStringList written;
        for (int i = 0; i < 50000; ++i) {
            // The seconds are padded to two digits, so i = 65 gives "9:05:05: item 65 - Imported
            // Successfully."; the item number makes each line different, so a lost or swapped line
            // shows in the comparison.
            written << QStringLiteral("9:05:%1: item %2 - Imported Successfully.")
                           .arg(i % 60, 2, 10, QLatin1Char('0'))
                           .arg(i);
            model.append(written.last());
        }
        QCOMPARE(model.count(), written.size());
        QCOMPARE(model.rowCount(), written.size());
        // Each append has to announce its own row; gathering several lines into one insertion
        // would make this count too small.
        QCOMPARE(inserted.count(), written.size());
        QCOMPARE(model.text(), written.join(QLatin1Char('\n')));
        const QModelIndex last = model.index(written.size() - 1);
        QCOMPARE(model.data(last, LogLinesModel::LineRole).toString(), written.last());
        QCOMPARE(model.roleNames().value(LogLinesModel::LineRole), QByteArray("line"));
        QCOMPARE(model.line(0), written.first());
        // Rows just outside either end give an empty string instead of failing.
        QCOMPARE(model.line(-1), QString());
        QCOMPARE(model.line(written.size()), QString());
    }

    // A message with a line break of its own stays one line; empty lines stay lines.
    void linesKeepTheirOwnBreaksAndEmptyLines()
    {
        LogLinesModel model;
        model.append(QStringLiteral("first"));
        model.append(QStringLiteral("two\nparts"));
        model.append(QString());
        model.append(QStringLiteral("last"));
        QCOMPARE(model.count(), 4);
        QCOMPARE(model.line(1), QStringLiteral("two\nparts"));
        QCOMPARE(model.line(2), QString());
        QCOMPARE(model.line(3), QStringLiteral("last"));
        // Splitting this text at the line breaks would give five pieces, while the model holds
        // four rows, so the row count cannot be worked out from the text.
        QCOMPARE(model.text(), QStringLiteral("first\ntwo\nparts\n\nlast"));
    }

    void ranges_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one line") << 1 << 1 << "b";
        QTest::newRow("middle") << 1 << 3 << "b\nc\nd";
        // The ends may come in either order and both are included, so 3 to 1 reads the same rows
        // as 1 to 3.
        QTest::newRow("reversed") << 3 << 1 << "b\nc\nd";
        QTest::newRow("all") << 0 << 4 << "a\nb\nc\nd\ne";
        QTest::newRow("bounded") << -5 << 99 << "a\nb\nc\nd\ne";
        // A range wholly outside the rows stays empty. Pulling each end into 0..4 on its own would
        // turn 5..9 into 4..4 and wrongly return "e".
        QTest::newRow("past the end") << 5 << 9 << "";
        QTest::newRow("before the start") << -3 << -1 << "";
    }
    void ranges()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, expected);
        LogLinesModel model;
        for (const char *line : {"a", "b", "c", "d", "e"})
            model.append(QString::fromLatin1(line));
        QCOMPARE(model.lines(first, last), expected);
    }

    void textReplacesTheLines()
    {
        LogLinesModel model;
        model.append(QStringLiteral("old"));
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy count(&model, &LogLinesModel::countChanged);
        model.setText(QStringLiteral("x\ny\nz"));
        // Going from one row to three is announced as one reset and one count change, not row by
        // row.
        QCOMPARE(reset.count(), 1);
        QCOMPARE(count.count(), 1);
        QCOMPARE(model.count(), 3);
        QCOMPARE(model.line(2), QStringLiteral("z"));
        model.append(QStringLiteral("w"));
        QCOMPARE(model.text(), QStringLiteral("x\ny\nz\nw"));
        // An empty text means no rows at all, whereas appending an empty string adds an empty
        // line. The next append must therefore start the text without a leading line break.
        model.setText(QString());
        QCOMPARE(model.count(), 0);
        QCOMPARE(model.text(), QString());
        model.append(QStringLiteral("again"));
        QCOMPARE(model.text(), QStringLiteral("again"));
        QCOMPARE(model.line(0), QStringLiteral("again"));
    }

    void copyPutsTheLinesOnTheClipboard()
    {
        LogLinesModel model;
        for (const char *line : {"a", "b", "c"})
            model.append(QString::fromLatin1(line));
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("before"));
        // The reversed range 2 to 1 copies rows 1 and 2.
        QVERIFY(model.copyLines(2, 1));
        QCOMPARE(clipboard->text(), QStringLiteral("b\nc"));
        // With three rows, 3 is the first row past the end. Nothing is left to copy, so the call
        // returns false and the clipboard keeps what the last good copy put there.
        QVERIFY(!model.copyLines(3, 5));
        QVERIFY(!model.copyLines(-2, -1));
        QCOMPARE(clipboard->text(), QStringLiteral("b\nc"));
    }
};

QTEST_MAIN(TestLogLinesModel)
#include "tst_loglinesmodel.moc"
