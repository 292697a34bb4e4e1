#pragma once

// Row helpers shared by the pad slots, the clone, the download and the project-to-project import.

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

class ZemraMasterDB;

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
// the three values. The condition's columns are prefixed with `qualifier` and a dot when one is
// given.
QString padUneditedCondition(const QString &qualifier = QString());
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
        // Read from a project file with its notes: the master pad the pad notes, where it has not
        // changed since it met the master (0: none, or not read).
        int padCloudId = 0;
    };
    int mountTypeId = 0;
    QVector<Layer> layers; // in a fixed order (sortLayers): by layer, sequence and pad values

    void sortLayers();

    // The same name aside, the same item: the same mount type, and the same pads on the same layers.
    bool sameAs(const PadstackContent &other) const;
    // The same item as the master's padstack `master`: as sameAs, but a pad of this one that notes
    // the master's pad of its layer (padCloudId) is that pad under whatever name it took here.
    bool sameAsInMaster(const PadstackContent &master) const;
    // The same content as `other`, pad names aside: the same mount type, and on each layer a pad
    // of the same values. What a row that notes `other` holds while it is as it met it, whatever
    // names its pads took here (a download's arrival names, a held pad of the same values).
    bool sameValuesAs(const PadstackContent &other) const;
    // Of two padstacks that are the same, each pad id of this one's file to the other's layer row.
    QHash<int, const Layer *> padsIn(const PadstackContent &other) const;
};

// Reads padstack `pdsRegId` with its layer rows and pads from the file the default connection
// points at (a project file or the master: the tables are alike); `withNotes` (a project file only)
// reads each pad's note too. False (logged) when a statement fails; a padstack without a row reads
// as mount type 0 without layers.
bool readPadstackContent(int pdsRegId, PadstackContent *out, bool withNotes = false);

// What a footprint is made of, for telling whether a project's footprint is the master's: its
// header values and its pins, each with the master padstack it stands on. A project's pin counts
// only on a padstack that notes its master row and has not changed since it met it.
struct FootprintContent
{
    QVariantList header; // zemfp_mnt_id, zemfp_pkg_id, comp_height, zem_unit_id, total_pins, source
    QStringList pins;    // each pin's master padstack, place, name, orientation and side, in one order
    bool onMasterPadstacks = true; // false: a pin stands on a padstack that is no master item

    static QVariantList headerOf(int mountTypeId, int packageId, double compHeight, int unitId, int totalPins,
                                 const QString &source);
    void addPin(int masterPadstack, double x, double y, const QString &name, double orientation, int side);
    // The same item: the same header values and the same pins on the same master padstacks.
    bool sameAs(const FootprintContent &other) const;
};

// As a.sameAs(b), but a pin's master padstack counts by its item and content (its name, its mount
// type, and its layers with their pads' values, names included) rather than by its revision's row:
// an upload of an unchanged padstack gives it a new master revision, which the project's padstack
// notes from then on, while the footprint on it stays as it met the master. A padstack of another
// name is another item, whatever it holds. Reads the padstacks from the master, which is
// connected. 1 the same, 0 not, -1 when a read failed.
int sameOnAlikePadstacks(const FootprintContent &a, const FootprintContent &b);

// Reads footprint `fpRegId` from the master (`inProject` false: its pins' padstack ids are master
// ids) or from the project file (its pins' padstacks by their notes), whichever the default
// connection points at. False (logged) when a statement fails; no row reads as an empty header.
bool readFootprintContent(int fpRegId, FootprintContent *out, bool inProject);

// Whether a project item that never met the master is the master's item of its name, told the
// same way wherever it is asked (the upload, the project import). The master is connected.
// The master's pad of the name of `pad` (the 26 values of a pad row, name first) that a download
// can give the project (one an approved, active padstack revision uses, the newest first; else the
// newest row of the name, as a pad download takes it), when it holds the same values: its id, and
// its revision in *revision; 0 when the master holds none, -1 when the lookup fails.
int sameMasterPad(const QVariantList &pad, int *revision);
// The master's approved, active padstack of `name` (the newest first, where a review left two), when
// it is the same item as `local` (sameAsInMaster): its id, its revision in *revision and its
// content in *master; 0 when the master has no active padstack of the name or others, -1 when a
// lookup fails. A revision waiting for review is none a download gives: it hides nothing.
int sameActiveMasterPadstack(const QString &name, const PadstackContent &local, int *revision,
                             PadstackContent *master);
// The master's approved, active footprint of `name` (the newest first, where a review left two),
// when it is the same item as `local` (FootprintContent::sameAs): its id, and its revision in
// *revision; 0 when the master has none of the name or others, or `local` stands on a padstack that
// is no master item; -1 when a lookup fails.
int sameActiveMasterFootprint(const QString &name, const FootprintContent &local, int *revision);

// Which revisions a padstack's or footprint's note may name: one waiting for review or approved
// (what an upload points its rows at), or any the review has met, rejected and replaced ones too
// (what an import takes an item for: the item is the row it notes, as its upload would go up as
// the next revision of that row's name).
enum class NotedRevision
{
    PendingOrApproved,
    AnyReviewed,
};

// The master item that a project item unchanged since it met the master is, as the upload tells
// it. The master is connected.
// A pad (the 26 values of `pad`, name first; its note `cloudId`, `isDownloaded`, `revNoCloud` and
// `revision`): the master row it notes, under its name or one it took on arrival; where the note
// names no row of this item, the newest master row of its name and revision. Either only when it
// holds the same values. Its id and, in *masterName, its name; 0 when the master holds none or the
// pad has changed since, -1 when the lookup fails.
int masterPadOf(const QVariantList &pad, int cloudId, int isDownloaded, int revNoCloud, int revision,
                QString *masterName = nullptr);
// A padstack `name` at `revision` (its note `cloudId`): the master row it notes, under its name
// or one it took on arrival; where the note names no row of this item, the newest master row of
// its name; at its revision, in the review states `states` names. Its id and, in *masterName, its
// name; 0 when the master holds none, -1 when the lookup fails.
int masterPadstackOf(ZemraMasterDB &master, int cloudId, const QString &name, int revision,
                     QString *masterName = nullptr, NotedRevision states = NotedRevision::PendingOrApproved);
// A footprint `name` at `revision` that notes master row `fpRegId` (0: a download's note, which
// names no row: the master's row of its name, or of the name it took on arrival, at `revision`):
// that row, when it is of its name or the one it took on arrival, at that revision, in any review
// state but arriving (rejected and replaced revisions too, as NotedRevision::AnyReviewed), and the
// same item as `local` (sameOnAlikePadstacks). Its id and, in *masterName, its name; 0 otherwise,
// -1 when a lookup fails.
int notedMasterFootprint(int fpRegId, const QString &name, int revision, const FootprintContent &local,
                         QString *masterName);

// The master footprints a footprint download's note may name (it notes no id, only that the row was
// downloaded at a revision): the master's name the row's `name` is, and the one it took on arrival
// (its name without the counter: CAP_0402_2 -> CAP_0402), the first for a name that is no arrival
// name.
QStringList downloadNoteNames(const QString &name);

// Of the rows (id, name) `query` was run for, the first whose name `nameFits` and whose content
// `alike` finds the same item (1; 0: another item; -1: could not be read): its id, and its name
// in *rowName (the second column as text, whatever it holds). 0 where no row is, -1 where one
// could not be read. The rows are all read before any content is, as reading one runs statements
// of its own on the connection.
int firstAlikeRow(QSqlQuery &query, const std::function<bool(const QString &)> &nameFits,
                  const std::function<int(int)> &alike, QString *rowName);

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
