/*
 * Declares the row and list types for library footprints; initData is the entry point for loading,
 * and the doUpdate slots edit a loaded row by its index.
 */
#pragma once

#include "masterdb/zemramasterdb.h"
#include "models/propertyhelper.h"
#include "models/quicklistmodel.h"

// One approved, active footprint revision of the master library.
class FPLibTableAddItem : public QuickListItemBase
{
    Q_OBJECT
    ZEMRA_ROW_PROPERTY(int, Id, 0)
    ZEMRA_ROW_PROPERTY(int, Version, 0)
    ZEMRA_ROW_PROPERTY(QString, Footprint, QString())
    ZEMRA_ROW_PROPERTY(QString, Description, QString())
    ZEMRA_ROW_PROPERTY(int, Height, 0)
    ZEMRA_ROW_PROPERTY(bool, online, false)

public:
    explicit FPLibTableAddItem(QObject *parent = nullptr);
    ~FPLibTableAddItem() override;
    // Tests the key against the Footprint and Description texts; Id, Version and Height take no
    // part.
    bool match(const QString &key) override;
};

// The footprints the master database offers for download.
class FPLibTableModel : public QuickListModel
{
    Q_OBJECT

public:
    explicit FPLibTableModel(QObject *parent = nullptr);
    ~FPLibTableModel() override;

    Q_INVOKABLE void sortByRole() override;

public slots:
    void initData();
    void clearAll();
    void doUpdateFPName(int row, QString name);
    void doUpdateDescription(int row, QString name);
    void doUpdateHeight(int row, int height);

private:
    void loadValues();
    FPLibTableAddItem *item(int row) const;

    // Connected by initData before each loadValues call; lives as long as the model.
    ZemraMasterDB m_masterdb;
};
