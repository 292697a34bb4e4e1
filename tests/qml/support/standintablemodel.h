#pragma once

#include "models/propertyhelper.h"
#include "models/quicklistmodel.h"

#include <QVariantList>

// A row of the stand-in table: every column the master library, review, upload-status and
// sync tables show, so one model stands in for any of them. The search matches the text of any
// shown column.
class StandInTableRow : public QuickListItemBase
{
    Q_OBJECT
    ZEMRA_ROW_PROPERTY(int, Id, 0)
    ZEMRA_ROW_PROPERTY(int, Version, 0)
    ZEMRA_ROW_PROPERTY(QString, Footprint, QString())
    ZEMRA_ROW_PROPERTY(QString, Padstack, QString())
    ZEMRA_ROW_PROPERTY(QString, PadName, QString())
    ZEMRA_ROW_PROPERTY(int, ActiveVersion, 0)
    ZEMRA_ROW_PROPERTY(int, PendingApproval, 0)
    ZEMRA_ROW_PROPERTY(QString, UploadedBy, QString())
    ZEMRA_ROW_PROPERTY(QString, DateAndTime, QString())
    ZEMRA_ROW_PROPERTY(QString, Status, QString())
    ZEMRA_ROW_PROPERTY(QString, Comments, QString())
    ZEMRA_ROW_PROPERTY(int, MasterDBVersion, 0)
    ZEMRA_ROW_PROPERTY(QString, WaiveSync, QString())
    ZEMRA_ROW_PROPERTY(QString, Comment, QString())

public:
    QStringList searchRoles;
    bool match(const QString &key) override;
};

// A table model for the pages' tests: the header roles a test names, and rows it sets as
// maps of role to value. initData() adds the rows set (as the real models load the master's),
// clearAll() drops them, the status edits change the shown Status in memory; the calls are
// counted.
class StandInTableModel : public QuickListModel
{
    Q_OBJECT
    Q_PROPERTY(QVariantList rows MEMBER m_rows NOTIFY rowsChanged)
    Q_PROPERTY(int initCalls MEMBER m_initCalls NOTIFY callsChanged)
    Q_PROPERTY(int clearCalls MEMBER m_clearCalls NOTIFY callsChanged)

public:
    using QuickListModel::QuickListModel;

    // A shown row's value of a role (an invalid value outside the rows).
    Q_INVOKABLE QVariant value(int row, const QString &role) const;

public slots:
    void initData();
    void clearAll();
    void doUpdateFPStatus(int row, const QString &text) { setStatus(row, text); }
    void doUpdatePSStatus(int row, const QString &text) { setStatus(row, text); }

signals:
    void rowsChanged();
    void callsChanged();

private:
    void setStatus(int row, const QString &text);

    QVariantList m_rows;
    int m_initCalls = 0;
    int m_clearCalls = 0;
};

// Registers the model as ZemraTest 1.0 StandInTableModel.
void registerStandInTableModel();
