#pragma once

#include "models/propertyhelper.h"
#include "models/quicklistmodel.h"

// A row of the in-memory table: three text columns, searched without regard to case.
class TestTableRow : public QuickListItemBase
{
    Q_OBJECT
    ZEMRA_ROW_PROPERTY(QString, Name, QString())
    ZEMRA_ROW_PROPERTY(QString, Kind, QString())
    ZEMRA_ROW_PROPERTY(QString, Size, QString())

public:
    bool match(const QString &key) override { return zemraRowTextsMatch(key, {&m_Name, &m_Kind, &m_Size}); }
};

// An in-memory table model for the QML tests, the gallery and the table benchmark: the
// header roles "Name", "Kind" and "Size", sorted by any of them, filled by the test itself.
class TestTableModel : public QuickListModel
{
    Q_OBJECT
    Q_PROPERTY(int sortCalls READ sortCalls NOTIFY sortCallsChanged)

public:
    explicit TestTableModel(QObject *parent = nullptr);

    // Replaces the rows by count generated ones: "Name" is "PAD" and the number in five digits,
    // "Kind" one of a few padstack kinds, "Size" a width in mils.
    Q_INVOKABLE void fill(int count);
    // Replaces the rows by the given ones: each entry a list of up to three texts.
    Q_INVOKABLE void setRows(const QVariantList &rows);
    Q_INVOKABLE void removeRowAt(int row) { removeAt(row); }
    Q_INVOKABLE void clearRows() { clear(); }
    // A shown row's column by role name ("" outside the rows), for the tests to read back.
    Q_INVOKABLE QString text(int row, const QString &role) const;
    Q_INVOKABLE void setRowVisible(int row, bool visible);

    void sortByRole() override;
    int sortCalls() const { return mSortCalls; }

signals:
    void sortCallsChanged();

private:
    int mSortCalls = 0;
};

// Registers the test model as ZemraTest 1.0 TestTableModel.
void registerTestTableModel();
