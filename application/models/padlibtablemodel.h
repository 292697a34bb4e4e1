#pragma once

#include "masterdb/zemramasterdb.h"
#include "models/padtablemodel.h"
#include "models/quicklistmodel.h"

// One pad row of the master library: the columns of a pad of the project.
class PadLibTableAddItem : public PadTableAddItem
{
    Q_OBJECT

public:
    using PadTableAddItem::PadTableAddItem;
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
