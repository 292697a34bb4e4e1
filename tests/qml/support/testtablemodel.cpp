/*
 * Test rows are made either by formula or from given texts, and both ways replace the whole table
 * at once through resetData(). The generated values depend on the row number alone, so a test can
 * work out what to expect. Sorting counts each request, then picks the row's text by the place of
 * the sort role in one shared list.
 */
#include "testtablemodel.h"

#include <QQmlEngine>

namespace {
// sortByRole() switches on the index in this list, so a change of order here must be made there
// too.
const QStringList sRoles{QStringLiteral("Name"), QStringLiteral("Kind"), QStringLiteral("Size")};
}

TestTableModel::TestTableModel(QObject *parent) : QuickListModel(parent)
{
    setHeaderRoles(sRoles);
}

void TestTableModel::fill(int count)
{
    static const char *const kinds[] = {"SMD", "Through", "Via", "Mechanical", "Fiducial"};
    QList<QuickListItemBase *> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto *row = new TestTableRow;
        row->set_Name(QStringLiteral("PAD%1").arg(i, 5, 10, QLatin1Char('0')));
        row->set_Kind(QLatin1String(kinds[(i * 7) % 5]));
        // Sizes run from 10 to 99 out of order: rows 0 to 3 give 10, 47, 84 and 31 mil.
        row->set_Size(QStringLiteral("%1 mil").arg(10 + (i * 37) % 90));
        rows << row;
    }
    resetData(rows);
}

void TestTableModel::setRows(const QVariantList &rows)
{
    QList<QuickListItemBase *> made;
    for (const QVariant &entry : rows) {
        const QStringList texts = entry.toStringList();
        auto *row = new TestTableRow;
        row->set_Name(texts.value(0));
        // A list shorter than three texts leaves the remaining columns empty.
        row->set_Kind(texts.value(1));
        row->set_Size(texts.value(2));
        made << row;
    }
    resetData(made);
}

QString TestTableModel::text(int row, const QString &role) const
{
    const auto *item = static_cast<const TestTableRow *>(rowAt(row));
    if (!item)
        return QString();
    return item->property(role.toUtf8().constData()).toString();
}

void TestTableModel::setRowVisible(int row, bool visible)
{
    if (QuickListItemBase *item = rowAt(row)) {
        item->setIsVisible(visible);
        updateCalcInfo();
    }
}

void TestTableModel::sortByRole()
{
    ++mSortCalls;
    emit sortCallsChanged();
    switch (sRoles.indexOf(sortRole())) {
    case 0:
        sortShownByText(&TestTableRow::NameRef);
        break;
    case 1:
        sortShownByText(&TestTableRow::KindRef);
        break;
    case 2:
        sortShownByText(&TestTableRow::SizeRef);
        break;
    // A role outside the list has index -1 and ends here, with no sort made.
    default:
        updateAlternate();
        break;
    }
}

void registerTestTableModel()
{
    qmlRegisterType<TestTableModel>("ZemraTest", 1, 0, "TestTableModel");
}
