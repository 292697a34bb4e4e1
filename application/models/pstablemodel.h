/*
 * Declares a row with five text columns and an online flag, and the table model that edits such
 * rows through slots taking row numbers, counts and texts. The rows are stored by the
 * QuickListModel base, whose search calls the row's match to pick the shown rows and then the
 * overridden sortByRole to order them.
 */
#pragma once

#include "models/propertyhelper.h"
#include "models/quicklistmodel.h"

// One layer of a padstack with the pads assigned to it.
class PSTableAddItem : public QuickListItemBase
{
    Q_OBJECT
    ZEMRA_ROW_PROPERTY(QString, LayerName, QString())
    ZEMRA_ROW_PROPERTY(QString, RegularPad, QString())
    ZEMRA_ROW_PROPERTY(QString, ThermalPad, QString())
    ZEMRA_ROW_PROPERTY(QString, AntiPad, QString())
    ZEMRA_ROW_PROPERTY(QString, Keepout, QString())
    ZEMRA_ROW_PROPERTY(bool, online, false)

public:
    explicit PSTableAddItem(QObject *parent = nullptr);
    ~PSTableAddItem() override;
    bool match(const QString &key) override;
};

// The layer table of a padstack, held in memory only.
class PSTableModel : public QuickListModel
{
    Q_OBJECT

public:
    explicit PSTableModel(QObject *parent = nullptr);
    ~PSTableModel() override;

    // A search also calls this inside its model reset, after the shown list is replaced and before
    // the reset ends, so it may reorder mDatas but must not add or remove rows.
    Q_INVOKABLE void sortByRole() override;

public slots:
    void initData();
    void addOne();
    void addMulti(int count);
    void insertBeforeSelected();
    void insertAfterSelected();
    void insertBeforeRow(int row);
    void clearAll();
    void removeSelected();
    void removeChecked();
    void removeRow(int row);
    void doUpdateLayerName(int row, QString name);
    void doUpdateRegPad(int row, QString name);
    void doUpdateThermalPad(int row, QString name);
    void doUpdateAntiPad(int row, QString name);
    void doUpdateKeepPad(int row, QString name);

private:
    QuickListItemBase *genOne(int index) const;
    QuickListItemBase *insertInternal(int row) const;
    int firstSelectedRow(bool logNames) const;
    PSTableAddItem *editable(int row, const QString &text) const;
    void sortByPadNumber(const QString &(PSTableAddItem::*pad)() const);
};
