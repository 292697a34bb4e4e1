// The names the program gave items on arrival, kept in the project file's `18_arrival_names`
// (db/project_schema.sql says what a row means). The name-back gives the master's name back to
// these items alone: a name is never taken to be one the program gave from its shape (name_N is a
// name a user may type as well).

#include "localdb/zemralocaldb_p.h"
#include "shell/defaultconnection.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The table as the template holds it; a project file made before it gets it from here.
const char *const kCreateSql = "CREATE TABLE IF NOT EXISTS `18_arrival_names` (`item_kind` INTEGER NOT NULL, "
                               "`item_id` INTEGER NOT NULL, `arrival_name` TEXT NOT NULL, PRIMARY KEY "
                               "(`item_kind`, `item_id`))";

// Runs a statement on the table. A project file from before the table has no record: a
// statement that fails there reads as one that found none (*missing set). False (logged) when it
// failed otherwise.
bool onTable(QSqlQuery &query, const QString &sql, const QVariantList &binds, const char *what,
             bool *missing = nullptr)
{
    if (missing)
        *missing = false;
    if (LocalDb::execBound(query, sql, binds))
        return true;
    const QString error = query.lastError().text();
    QSqlQuery tables(DefaultConnection::handle());
    if (tables.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = "
                                   "'18_arrival_names'")) &&
        tables.next() && tables.value(0).toInt() == 0) {
        if (missing)
            *missing = true;
        return true;
    }
    qInfo() << "The names the program gave could not be" << what << ":" << error;
    return false;
}

bool run(const QString &sql, const QVariantList &binds, const char *what)
{
    QSqlQuery query(DefaultConnection::handle());
    return onTable(query, sql, binds, what);
}

} // namespace

namespace LocalDb {
namespace ArrivalNames {

bool record(int kind, int id, const QString &name)
{
    qInfo() << "The program gave" << LocalDb::itemTable(kind).table << "row" << id << "the name" << name;
    for (const auto &step : {qMakePair(QString::fromLatin1(kCreateSql), QVariantList()),
                             qMakePair(QStringLiteral("INSERT OR REPLACE INTO `18_arrival_names`(item_kind, "
                                                      "item_id, arrival_name) VALUES(?, ?, ?)"),
                                       QVariantList{kind, id, name})}) {
        QSqlQuery query(DefaultConnection::handle());
        if (!LocalDb::execBound(query, step.first, step.second)) {
            qInfo() << "The name the program gave could not be kept:" << query.lastError().text();
            return false;
        }
    }
    return true;
}

bool end(int kind, int id)
{
    return run(QStringLiteral("DELETE FROM `18_arrival_names` WHERE item_kind = ? AND item_id = ?"),
               {kind, id}, "ended");
}

int given(int kind, int id, const QString &name)
{
    QSqlQuery query(DefaultConnection::handle());
    bool missing = false;
    if (!onTable(
            query,
            QStringLiteral("SELECT COUNT(*) FROM `18_arrival_names` WHERE item_kind = ? AND item_id = ? AND "
                           "arrival_name = ?"),
            {kind, id, name}, "read", &missing))
        return -1;
    return !missing && query.next() && query.value(0).toInt() > 0 ? 1 : 0;
}

bool givenRows(int kind, QList<GivenRow> *rows)
{
    rows->clear();
    const ItemTable &c = itemTable(kind);
    QSqlQuery query(DefaultConnection::handle());
    bool missing = false;
    if (!onTable(
            query,
            QStringLiteral("SELECT r.item_id, r.arrival_name, t.%1, COALESCE(t.%2, 0) FROM "
                           "`18_arrival_names` r LEFT JOIN `%3` t ON t.%4 = r.item_id WHERE r.item_kind = ? "
                           "ORDER BY r.item_id")
                .arg(QLatin1String(c.name), QLatin1String(c.cloud), QLatin1String(c.table),
                     QLatin1String(c.key)),
            {kind}, "read", &missing))
        return false;
    if (missing)
        return true;
    // A record whose row is gone, or carries another name now (a program that keeps no record
    // renamed it), says nothing true any more: it goes.
    QVariantList stale;
    while (query.next()) {
        const QString name = query.value(1).toString();
        if (query.value(2).isNull() || query.value(2).toString() != name)
            stale << query.value(0);
        else
            rows->append({query.value(0).toInt(), name, query.value(3).toInt()});
    }
    query.finish();
    for (const QVariant &id : qAsConst(stale)) {
        if (!end(kind, id.toInt()))
            return false;
    }
    return true;
}

GivenName::GivenName(int kind, const QString &name, bool giving) : m_kind(kind), m_name(name)
{
    if (giving)
        m_savepoint.emplace("arrival_name");
}

int GivenName::keep(int id)
{
    if (!m_savepoint || id < 1)
        return id;
    if (record(m_kind, id, m_name) && m_savepoint->keep())
        return id;
    m_savepoint->undo();
    return 0;
}

} // namespace ArrivalNames
} // namespace LocalDb
