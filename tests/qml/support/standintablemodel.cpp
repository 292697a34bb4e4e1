/*
 * Rows are built from the maps a test sets, and both filling and reading go by property name. The
 * maps stay in place when the model is cleared, so a later initData() adds the same rows again.
 * Both calls are counted before they touch the rows.
 */
#include "standintablemodel.h"

#include <QQmlEngine>

bool StandInTableRow::match(const QString &key)
{
    if (key.isEmpty())
        return true;
    for (const QString &role : qAsConst(searchRoles))
        if (property(role.toUtf8().constData()).toString().contains(key, Qt::CaseInsensitive))
            return true;
    return false;
}

QVariant StandInTableModel::value(int row, const QString &role) const
{
    const QuickListItemBase *item = rowAt(row);
    return item ? item->property(role.toUtf8().constData()) : QVariant();
}

void StandInTableModel::initData()
{
    ++m_initCalls;
    emit callsChanged();
    QList<QuickListItemBase *> made;
    for (const QVariant &entry : qAsConst(m_rows)) {
        auto *row = new StandInTableRow;
        row->searchRoles = headerRoles();
        const QVariantMap values = entry.toMap();
        // A key that is no declared column becomes a dynamic property, which value() and match()
        // can still read.
        for (auto it = values.begin(); it != values.end(); ++it)
            row->setProperty(it.key().toUtf8().constData(), it.value());
        made << row;
    }
    append(made);
}

void StandInTableModel::clearAll()
{
    ++m_clearCalls;
    emit callsChanged();
    clear();
}

void StandInTableModel::setStatus(int row, const QString &text)
{
    // Text of nothing but whitespace leaves the Status as it was; other text is stored untrimmed.
    if (auto *item = static_cast<StandInTableRow *>(rowAt(row)); item && !text.simplified().isEmpty())
        item->set_Status(text);
}

void registerStandInTableModel()
{
    qmlRegisterType<StandInTableModel>("ZemraTest", 1, 0, "StandInTableModel");
}
