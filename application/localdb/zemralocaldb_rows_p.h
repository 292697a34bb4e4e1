#pragma once

// Row helpers shared by the pad slots, the clone, the download and the project-to-project import.

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVector>

namespace LocalDb {

// The 26 columns of a pad row (pad_name to keepout_obstruct_type), in table order, separated by
// ", "; each prefixed with `qualifier`. (for example "`01_pad_master`") when one is given.
QString padRowColumns(const QString &qualifier = QString());

// "pad_name = ? AND COALESCE(zem_unit_id, 0) = ? AND ...": a pad row whose 26 values are the
// ones bound in order, each read as readPadRow reads it (an empty column is 0 or an empty text,
// as the master sends it back).
QString samePadValuesCondition();

// A pad row that has not changed since it met the master at its revision: uploaded (its
// revision is its cloud revision), or downloaded and not edited since (a download leaves the
// cloud revision at 0; an edit raises the revision). The SQL condition, and the same test on
// the three values.
QString padUneditedCondition();
bool padUnedited(int isDownloaded, int revNoCloud, int revision);

// What a padstack is made of, for telling whether two padstacks (in two project files, or in a
// project and the master) are one and the same item: its mount type and its layer rows, each with
// the 26 values of its pad (name included). The two files' own ids play no part.
struct PadstackContent
{
    struct Layer
    {
        int layerId = 0;
        int seqId = 0;
        int padId = 0; // the pad's id and revision_number in the file it was read from
        int padRevision = 0;
        QVariantList pad;
    };
    int mountTypeId = 0;
    QVector<Layer> layers; // in a fixed order (sortLayers): by layer, sequence and pad values

    void sortLayers();

    // The same name aside, the same item: the same mount type, and the same pads on the same layers.
    bool sameAs(const PadstackContent &other) const;
    // Of two padstacks that are the same, each pad id of this one's file to the other's layer row.
    QHash<int, const Layer *> padsIn(const PadstackContent &other) const;
};

// Reads padstack `pdsRegId` with its layer rows and pads from the file the default connection
// points at (a project file or the master: the tables are alike). False (logged) when a statement
// fails; a padstack without a row reads as mount type 0 without layers.
bool readPadstackContent(int pdsRegId, PadstackContent *out);

// Whether a project item that never met the master is the master's item of its name, told the
// same way wherever it is asked (the upload, the project import). The master is connected.
// The master's newest pad of the name of `pad` (the 26 values of a pad row, name first), when it
// holds the same values: its id, and its revision in *revision; 0 when the master holds none or
// another, -1 when the lookup fails.
int sameMasterPad(const QVariantList &pad, int *revision);
// The master's active padstack of `name`, when it is the same item as `local` (sameAs): its id,
// its revision in *revision and its content in *master; 0 when the master has no active
// padstack of the name or another one, -1 when a lookup fails.
int sameActiveMasterPadstack(const QString &name, const PadstackContent &local, int *revision,
                             PadstackContent *master);

// "INSERT INTO `01_pad_master`(<the 26 columns>[, extra columns]) VALUES(?, ...)".
QString padInsertStatement(const QStringList &extraColumns = QStringList());

// "UPDATE `01_pad_master` SET <each of the 26 columns> = ? WHERE pad_id = ?".
QString padUpdateStatement();

// Reads the 26 pad values from `query`, starting at column `first`, each with the type it
// travels with: names and texts as QString, ids and counts as int, measures as double, and
// cornerleftright as a whole number carried as a double.
QVariantList readPadRow(const QSqlQuery &query, int first);

// The pad values given as separate arguments of a slot, in the same order and types.
QVariantList padRow(const QString &padName, int unitId, int mountTypeId, int shapeId, double diameter,
                    double width, double height, double cornerRadiusChamfer, double cornerRadiusPercentage,
                    double cornerLeftRight, int sideCount, double thickness, int spokeCount,
                    double spokeWidth, int spokeAngle, double offsetX, double offsetY,
                    const QString &drillChar, double drillCharSize, double toleranceP, double toleranceN,
                    const QString &plated, double pasteExpansion, double maskExpansion, double innerDia,
                    int keepoutObstructType);

// Binds every value in order as the positional parameters from `first` on.
void bindAll(QSqlQuery &query, const QVariantList &values, int first = 0);

// The values joined by ", " for a trace line.
QString traceValues(const QVariantList &values);

// Statements prepared once for a run of inserts on the default connection (pins by the
// thousand). Keep one only for a loop that does not switch the connection: a statement of a
// replaced connection is prepared afresh, but one that outlives its connection draws Qt's
// "still in use" warning.
class StatementCache
{
public:
    QSqlQuery &prepared(const QString &sql);
    // Lets go of the statements (before anything else may switch the connection).
    void clear() { m_queries.clear(); }

private:
    quint64 m_connection = 0;
    QHash<QString, QSqlQuery> m_queries;
};

// True when a detail row points at real rows: a pin (`pin`) at its footprint and padstack, a
// layer row at its padstack and pad. Otherwise logs `failure` with the values.
bool detailReferencesValid(bool pin, const QVariantList &values, const QString &failure);

// Runs the insert `sql` of a detail row with `values` on a statement of `cache` (or one of its
// own when there is none). False, after logging `failure` with the error, when it fails.
bool insertDetailRow(const QString &sql, const QVariantList &values, StatementCache *cache,
                     const QString &failure);

// True when the two paths name the same file (also through links); false when either is missing.
bool isSameFile(const QString &a, const QString &b);

} // namespace LocalDb
