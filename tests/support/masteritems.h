#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace TestSupport {

class MasterTestDb;

// Rows of the master library arranged with plain SQL on the test database's own connection.
// The inserts return the new row's id, or -1 (with a warning) when the insert fails.
class MasterItems
{
public:
    explicit MasterItems(MasterTestDb *master) : m_master(master) {}

    int pad(const QString &name, double diameter = 0.5, int revision = 1, double cornerLeftRight = 2.0);
    // review 2 = approved, active 1 = the name's active revision
    int padstack(const QString &name, int revision, int review = 2, int active = 1);
    int footprint(const QString &name, int revision, int review = 2, int active = 1, int totalPins = 3);
    bool layer(int pds, int layerId, int seq, int pad);
    // The master row's st_id is 5: a download always writes 1.
    bool pin(int fp, int pds, const QString &name, double x);

    // The review outcome of one master revision, as the review leaves it.
    bool setFootprintState(const QString &name, int revision, int review, int active);
    bool setPadstackState(const QString &name, int revision, int review, int active);

    // "review/active" of every revision of a name, in revision order, joined by ",".
    QString footprintStates(const QString &name);
    QString padstackStates(const QString &name);

    // The padstack revisions the pins of footprint revision `revision` of a name stand on, each
    // "name revision", sorted.
    QStringList pinPadstacks(const QString &footprint, int revision);

    // What the master records of the revisions of a name that the review took out of its way:
    // "revision|fate|the successor's revision" (0 for none), in revision order.
    QStringList footprintFates(const QString &name);
    QStringList padstackFates(const QString &name);

    // Every footprint and padstack revision as "kind:id:name:revision:review:active", then
    // the number of rows of the pad and detail tables, then every fate row (none on a master
    // without the table): what a review step may change.
    QStringList libraryState();

    // `column` (a _local column) of the row of `table` whose `idColumn` is `id`.
    int localId(const char *table, const char *column, const char *idColumn, int id);

    // Runs the insert `sql` and returns the id `idSql` reads after it, or -1 (with a warning).
    int insert(const QString &sql, const QVariantList &binds, const QString &idSql);

private:
    QString states(const QString &sql, const QString &name);
    QStringList fates(const char *kind, const char *table, const char *idColumn, const char *nameColumn,
                      const QString &name);

    MasterTestDb *m_master;
};

} // namespace TestSupport
