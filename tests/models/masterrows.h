#pragma once

#include "mastertestdb.h"
#include "models/quicklistmodel.h"

#include <QVariant>
#include <QtTest>

// Arranges master rows for the table model tests and reads a model's rows back.
namespace MasterRows {

// Review states and active flags of the master tables.
enum
{
    Pending = 1,
    Approved = 2,
    Rejected = 3
};

inline int addFootprint(TestSupport::MasterTestDb &db, const QString &name, int revision, int review,
                        int active, int userId = 3,
                        const QString &time = QStringLiteral("2026-01-02 03:04:05 PM"))
{
    const bool ok =
        db.exec(QStringLiteral("INSERT INTO `14_fp_master` (fp_name, revision_number, user_id, "
                               "date_time, review_status, active_status) VALUES (?, ?, ?, ?, ?, ?)"),
                {name, revision, userId, time, review, active});
    if (!ok)
        qWarning() << db.lastError();
    return db.scalar(QStringLiteral("SELECT MAX(fp_reg_id) FROM `14_fp_master`")).toInt();
}

inline int addPadstack(TestSupport::MasterTestDb &db, const QString &name, int revision, int review,
                       int active, int userId = 3,
                       const QString &time = QStringLiteral("2026-01-02 03:04:05 PM"))
{
    const bool ok =
        db.exec(QStringLiteral("INSERT INTO `05_padstack_master` (pds_name, revision_number, user_id, "
                               "date_time, pds_review_status, pds_active_status) VALUES (?, ?, ?, ?, "
                               "?, ?)"),
                {name, revision, userId, time, review, active});
    if (!ok)
        qWarning() << db.lastError();
    return db.scalar(QStringLiteral("SELECT MAX(pds_reg_id) FROM `05_padstack_master`")).toInt();
}

inline void addPin(TestSupport::MasterTestDb &db, int fpRegId, int pdsRegId)
{
    if (!db.exec(
            QStringLiteral("INSERT INTO `15_fp_detail` (fp_reg_id, pds_reg_id, pinname) VALUES (?, ?, '1')"),
            {fpRegId, pdsRegId}))
        qWarning() << db.lastError();
}

// What the review recorded of a revision it took out of its way: `fate` ("rejected", "replaced",
// "carried") with the revision that replaced or carries it, and whether it made that one of it.
inline void addFate(TestSupport::MasterTestDb &db, const char *kind, int revisionId, const char *fate,
                    int successorId = 0, int made = 0)
{
    if (!db.exec(QStringLiteral("INSERT INTO `16_revision_fate` (item_kind, revision_id, fate, successor_id, "
                                "successor_made, usr_id) VALUES (?, ?, ?, ?, ?, 1)"),
                 {kind, revisionId, fate, successorId, made}))
        qWarning() << db.lastError();
}

// One property of every shown row, as text, in display order.
inline QStringList column(const QuickListModel &model, const char *property)
{
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i)
        out << model.data(i).value<QuickListItemBase *>()->property(property).toString();
    return out;
}

// Several properties of every shown row joined by "/", e.g. "FP1/2/Approved".
inline QStringList rows(const QuickListModel &model, const QList<const char *> &properties)
{
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i) {
        QStringList cells;
        for (const char *p : properties)
            cells << model.data(i).value<QuickListItemBase *>()->property(p).toString();
        out << cells.join(QLatin1Char('/'));
    }
    return out;
}

inline QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace MasterRows
