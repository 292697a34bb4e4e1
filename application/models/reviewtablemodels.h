/*
 * Loads uploaded footprint and padstack revisions from the master database into four list models:
 * two for revisions awaiting review, two for the logged-in user's uploads. Each initData() runs
 * one statement, turns its records into rows and appends them, without clearing the model first,
 * so a reload needs clearAll() before it. The row classes share their setters and nameRef(), which
 * lets the same templates fill and sort all four.
 */
#pragma once

#include "masterdb/zemramasterdb.h"
#include "models/propertyhelper.h"
#include "models/quicklistmodel.h"

// Rows of the review and upload-status tables: one uploaded revision with its uploader, time,
// review state and the name's active revision.
#define ZEMRA_REVIEW_ROW_CLASS(ClassName, NameColumn)                                                        \
    class ClassName : public QuickListItemBase                                                               \
    {                                                                                                        \
        Q_OBJECT                                                                                             \
        ZEMRA_ROW_PROPERTY(int, Height, 0)                                                                   \
        ZEMRA_ROW_PROPERTY(QString, NameColumn, QString())                                                   \
        ZEMRA_ROW_PROPERTY(int, ActiveVersion, 0)                                                            \
        ZEMRA_ROW_PROPERTY(int, PendingApproval, 0)                                                          \
        ZEMRA_ROW_PROPERTY(QString, UploadedBy, QString())                                                   \
        ZEMRA_ROW_PROPERTY(QString, DateAndTime, QString())                                                  \
        ZEMRA_ROW_PROPERTY(QString, Status, QString())                                                       \
        ZEMRA_ROW_PROPERTY(QString, Comments, QString())                                                     \
        ZEMRA_ROW_PROPERTY(bool, online, false)                                                              \
                                                                                                             \
    public:                                                                                                  \
        explicit ClassName(QObject *parent = nullptr) : QuickListItemBase(parent) {}                         \
        bool match(const QString &key) override { return zemraRowTextsMatch(key, {&m_##NameColumn}); }       \
        void setName(const QString &name) { set_##NameColumn(name); }                                        \
        const QString &nameRef() const { return m_##NameColumn; }                                            \
    };

ZEMRA_REVIEW_ROW_CLASS(FPReviewTableAddItem, Footprint)
ZEMRA_REVIEW_ROW_CLASS(PSReviewTableAddItem, Padstack)
ZEMRA_REVIEW_ROW_CLASS(FPUploadStatusTableAddItem, Footprint)
ZEMRA_REVIEW_ROW_CLASS(PSUploadStatusTableAddItem, Padstack)

// The footprint revisions waiting for review.
class FPReviewTableModel : public QuickListModel
{
    Q_OBJECT

public:
    explicit FPReviewTableModel(QObject *parent = nullptr);
    ~FPReviewTableModel() override;
    // Sorts by name, uploader or status (header indexes 0, 3 and 5). Another role, such as
    // DateAndTime at index 4, keeps the order and only calls updateAlternate().
    Q_INVOKABLE void sortByRole() override;

public slots:
    // Adds no rows when g_userId is below 1 or the master cannot be reached. Pending revision 3
    // beside active revision 5 gets a comment that approval makes it a new revision after 5,
    // unless a rejected padstack blocks it, which is told instead.
    void initData();
    void clearAll();
    // Changes the shown row only; nothing is written to the master. A missing row or a text that
    // isEditableText() refuses is ignored.
    void doUpdateFPStatus(int row, QString name);

private:
    ZemraMasterDB m_masterdb;
};

// The padstack revisions waiting for review that no footprint uses.
class PSReviewTableModel : public QuickListModel
{
    Q_OBJECT

public:
    explicit PSReviewTableModel(QObject *parent = nullptr);
    ~PSReviewTableModel() override;
    Q_INVOKABLE void sortByRole() override;

public slots:
    // This statement has no rejected_padstack column, so makeRow() skips that comment.
    void initData();
    void clearAll();
    void doUpdatePSStatus(int row, QString name);

private:
    ZemraMasterDB m_masterdb;
};

// Every footprint revision the logged-in user uploaded, in any review state.
class FPUploadStatusTableModel : public QuickListModel
{
    Q_OBJECT

public:
    explicit FPUploadStatusTableModel(QObject *parent = nullptr);
    ~FPUploadStatusTableModel() override;
    Q_INVOKABLE void sortByRole() override;

public slots:
    // A revision in state 3 gets its status from its fate record: replaced by revision 4, it shows
    // as approved and names 4.
    void initData();
    void clearAll();

private:
    ZemraMasterDB m_masterdb;
};

// Every padstack revision the logged-in user uploaded that no footprint uses.
class PSUploadStatusTableModel : public QuickListModel
{
    Q_OBJECT

public:
    explicit PSUploadStatusTableModel(QObject *parent = nullptr);
    ~PSUploadStatusTableModel() override;
    Q_INVOKABLE void sortByRole() override;

public slots:
    // An upload drops out of this list once a footprint detail row on the master refers to its id.
    void initData();
    void clearAll();

private:
    ZemraMasterDB m_masterdb;
};
