/*
 * Lets a view read SQL result columns by name: setQuery() runs the query in the base model first,
 * since generateRoleNames() reads the column names from the resulting record, and data() turns a
 * role back into a column.
 */
#include "shell/sqlquerymodel.h"

#include <QSqlRecord>

SqlQueryModel::SqlQueryModel(QObject *parent) : QSqlQueryModel(parent) {}

SqlQueryModel::~SqlQueryModel() = default;

void SqlQueryModel::setQuery(const QString &query, const QSqlDatabase &db)
{
    QSqlQueryModel::setQuery(query, db);
    generateRoleNames();
}

void SqlQueryModel::setQuery(const QSqlQuery &query)
{
    QSqlQueryModel::setQuery(query);
    generateRoleNames();
}

void SqlQueryModel::generateRoleNames()
{
    m_roleNames.clear();
    const QSqlRecord rec = record();
    for (int i = 0; i < rec.count(); ++i)
        m_roleNames.insert(Qt::UserRole + 1 + i, rec.fieldName(i).toUtf8());
}

QVariant SqlQueryModel::data(const QModelIndex &index, int role) const
{
    if (role < Qt::UserRole)
        return QSqlQueryModel::data(index, role);
    // Qt::UserRole is 256, so role 258 reads column 1, whatever column the index has.
    const int column = role - Qt::UserRole - 1;
    return QSqlQueryModel::data(this->index(index.row(), column), Qt::DisplayRole);
}

QHash<int, QByteArray> SqlQueryModel::roleNames() const
{
    return m_roleNames;
}
