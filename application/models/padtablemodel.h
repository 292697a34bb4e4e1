#pragma once

#include "models/propertyhelper.h"
#include "models/quicklistmodel.h"

// One pad of the open project file with its shape name.
class PadTableAddItem : public QuickListItemBase
{
    Q_OBJECT
    ZEMRA_ROW_PROPERTY(QString, PadName, QString())
    ZEMRA_ROW_PROPERTY(QString, Description, QString())
    ZEMRA_ROW_PROPERTY(QString, Type, QString())
    ZEMRA_ROW_PROPERTY(bool, online, false)

public:
    explicit PadTableAddItem(QObject *parent = nullptr);
    ~PadTableAddItem() override;
    bool match(const QString &key) override;
};

// The pad list of the padstack editor: the pads of the open project file.
class PadTableModel : public QuickListModel
{
    Q_OBJECT

public:
    explicit PadTableModel(QObject *parent = nullptr);
    ~PadTableModel() override;

    // The pad list keeps the order the project file gives.
    Q_INVOKABLE void sortByRole() override;

public slots:
    void initData();
    void clearAll();

private:
    void loadValues();
};
