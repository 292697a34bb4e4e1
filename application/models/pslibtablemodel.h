#pragma once

#include "masterdb/zemramasterdb.h"
#include "models/propertyhelper.h"
#include "models/quicklistmodel.h"

// One approved, active padstack revision of the master library.
class PSLibTableAddItem : public QuickListItemBase
{
    Q_OBJECT
    ZEMRA_ROW_PROPERTY(int, Id, 0)
    ZEMRA_ROW_PROPERTY(int, Version, 0)
    ZEMRA_ROW_PROPERTY(QString, Padstack, QString())
    ZEMRA_ROW_PROPERTY(QString, Description, QString())
    ZEMRA_ROW_PROPERTY(QString, Type, QString())
    ZEMRA_ROW_PROPERTY(bool, online, false)

public:
    explicit PSLibTableAddItem(QObject *parent = nullptr);
    ~PSLibTableAddItem() override;
    bool match(const QString &key) override;
};

// The padstacks the master database offers for download: first those used by approved,
// active footprints, then those no footprint uses.
class PSLibTableModel : public QuickListModel
{
    Q_OBJECT

public:
    explicit PSLibTableModel(QObject *parent = nullptr);
    ~PSLibTableModel() override;

    Q_INVOKABLE void sortByRole() override;

public slots:
    void initData();
    void clearAll();
    void doUpdatePadstackName(int row, QString name);
    void doUpdateDescription(int row, QString name);
    void doUpdateType(int row, QString name);

private:
    void loadValues();
    PSLibTableAddItem *editable(int row, const QString &text) const;

    ZemraMasterDB m_masterdb;
};
