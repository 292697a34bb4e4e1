#pragma once

#include <QHash>
#include <QSqlQueryModel>

// Read-only query model that exposes every result column as a role named after the column:
// column n has the role Qt::UserRole + 1 + n.
class SqlQueryModel : public QSqlQueryModel
{
public:
    explicit SqlQueryModel(QObject *parent = nullptr);
    ~SqlQueryModel() override;

    void setQuery(const QString &query, const QSqlDatabase &db = QSqlDatabase());
    void setQuery(const QSqlQuery &query);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void generateRoleNames();

    QHash<int, QByteArray> m_roleNames;
};
