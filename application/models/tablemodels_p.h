#pragma once

#include "shell/defaultconnection.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

// Helpers shared by the table models' sources.
namespace TableModels {

// The failure line of a table model's statement; the model keeps the rows it had. A busy master
// is noted, for the table to say so in place of its rows.
inline void logSelectFailed(const QSqlError &error)
{
    qWarning().noquote() << "Select Failed: " + error.text();
    const QString busy = DefaultConnection::busyReason(error);
    if (!busy.isEmpty())
        DefaultConnection::noteBusy(busy);
}

inline void logSelectFailed(const QSqlQuery &query)
{
    logSelectFailed(query.lastError());
}

// An edit slot acts on a shown row only, and never stores blank text.
inline bool isEditableText(const QString &text)
{
    return !text.simplified().isEmpty();
}

} // namespace TableModels
