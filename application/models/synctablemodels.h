#pragma once

#include "localdb/zemralocaldb.h"
#include "masterdb/zemramasterdb.h"
#include "models/propertyhelper.h"
#include "models/quicklistmodel.h"

// A footprint of the project that came from or went to the master, with its sync state.
class FPSyncTableAddItem : public QuickListItemBase
{
    Q_OBJECT
    ZEMRA_ROW_PROPERTY(int, Height, 0)
    ZEMRA_ROW_PROPERTY(QString, Footprint, QString())
    ZEMRA_ROW_PROPERTY(int, MasterDBVersion, 0)
    ZEMRA_ROW_PROPERTY(QString, Status, QString())
    ZEMRA_ROW_PROPERTY(QString, WaiveSync, QString())
    ZEMRA_ROW_PROPERTY(QString, Comment, QString())
    ZEMRA_ROW_PROPERTY(bool, online, false)

public:
    explicit FPSyncTableAddItem(QObject *parent = nullptr);
    ~FPSyncTableAddItem() override;
    bool match(const QString &key) override;
};

// A padstack of the project, used by none of its footprints, with its sync state.
class PSSyncTableAddItem : public QuickListItemBase
{
    Q_OBJECT
    ZEMRA_ROW_PROPERTY(int, Height, 0)
    ZEMRA_ROW_PROPERTY(QString, Padstack, QString())
    ZEMRA_ROW_PROPERTY(int, MasterDBVersion, 0)
    ZEMRA_ROW_PROPERTY(QString, Status, QString())
    ZEMRA_ROW_PROPERTY(bool, WaiveSync, true)
    ZEMRA_ROW_PROPERTY(QString, Comment, QString())
    ZEMRA_ROW_PROPERTY(bool, online, false)

public:
    explicit PSSyncTableAddItem(QObject *parent = nullptr);
    ~PSSyncTableAddItem() override;
    bool match(const QString &key) override;
};

// Compares the project's downloaded and uploaded footprints with the master's active revisions.
class FPSyncTableModel : public QuickListModel
{
    Q_OBJECT

public:
    explicit FPSyncTableModel(QObject *parent = nullptr);
    ~FPSyncTableModel() override;
    Q_INVOKABLE void sortByRole() override;

public slots:
    void initData();
    void clearAll();
    void doUpdateFPStatus(int row, QString name);

private:
    void loadValues();

    ZemraMasterDB m_masterdb;
    ZemraLocalDB m_localdb;
};

// The same for the project's padstacks that no footprint of the project uses.
class PSSyncTableModel : public QuickListModel
{
    Q_OBJECT

public:
    explicit PSSyncTableModel(QObject *parent = nullptr);
    ~PSSyncTableModel() override;
    Q_INVOKABLE void sortByRole() override;

public slots:
    void initData();
    void clearAll();
    void doUpdatePSStatus(int row, QString name);

private:
    void loadValues();

    ZemraMasterDB m_masterdb;
    ZemraLocalDB m_localdb;
};
