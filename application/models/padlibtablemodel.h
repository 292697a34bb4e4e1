#pragma once

#include "masterdb/zemramasterdb.h"
#include "models/propertyhelper.h"
#include "models/quicklistmodel.h"

// One pad row of the master library.
class PadLibTableAddItem : public QuickListItemBase
{
    Q_OBJECT
    ZEMRA_ROW_PROPERTY(QString, PadName, QString())
    ZEMRA_ROW_PROPERTY(QString, Description, QString())
    ZEMRA_ROW_PROPERTY(QString, Type, QString())
    ZEMRA_ROW_PROPERTY(bool, online, false)

public:
    explicit PadLibTableAddItem(QObject *parent = nullptr);
    ~PadLibTableAddItem() override;
    bool match(const QString &key) override;
};

// Every pad row of the master database, whatever its review state.
class PadLibTableModel : public QuickListModel
{
    Q_OBJECT

public:
    explicit PadLibTableModel(QObject *parent = nullptr);
    ~PadLibTableModel() override;

    Q_INVOKABLE void sortByRole() override;

public slots:
    void initData();
    void clearAll();
    void doUpdatePadName(int row, QString name);
    void doUpdateDescription(int row, QString name);
    void doUpdateType(int row, QString name);

private:
    void loadValues();
    PadLibTableAddItem *editable(int row, const QString &text) const;

    ZemraMasterDB m_masterdb;
};
