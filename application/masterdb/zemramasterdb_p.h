#pragma once

// State shared by every ZemraMasterDB of the process (one value each), and helpers of the
// class's source files.

#include "masterdb/zemramasterdb.h"
#include "shell/defaultconnection.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

class ZemraMasterDB;

namespace MasterDb {

extern const QString DRIVER; // "QMYSQL", the driver of the master connection

// Connection parameters, stored by setConnectionStrings.
extern QString hostname;
extern int port;
extern QString username;
extern QString password;

// The login's group and permission ids.
extern int userGrpId;
extern int userPermissionId;

// Moment of the last master insert that records a time.
extern QDateTime date_time;

// Multi-padstack flag of a download and the master pad ids handled while it is set (only while
// the padstacks of one footprint are walked, and never past the download); the footprint
// revisions made by a padstack approval, and the revision each was made of (new id -> source id).
extern bool isDownloadMultiplePds;
extern QList<int> globalMasterPadRegIdList;
extern QList<int> updatedFpRegIdList;
extern QHash<int, int> updatedFpMadeOf;

// The master id of the footprint, padstack or pad row being sent to the project (see
// ZemraMasterDB::sendingMasterId), set for the length of one send by SendingRow.
extern int sendingRowId;
class SendingRow
{
public:
    explicit SendingRow(int masterId) : m_previous(sendingRowId) { sendingRowId = masterId; }
    ~SendingRow() { sendingRowId = m_previous; }
    SendingRow(const SendingRow &) = delete;
    SendingRow &operator=(const SendingRow &) = delete;

private:
    int m_previous;
};

// The layer rows of the padstack header being sent (see ZemraMasterDB::sendingPadstackLayers),
// set for the length of one send by SendingLayers.
extern const QVector<ZemraMasterDB::SentLayer> *sendingLayers;
class SendingLayers
{
public:
    explicit SendingLayers(const QVector<ZemraMasterDB::SentLayer> *layers) : m_previous(sendingLayers)
    {
        sendingLayers = layers;
    }
    ~SendingLayers() { sendingLayers = m_previous; }
    SendingLayers(const SendingLayers &) = delete;
    SendingLayers &operator=(const SendingLayers &) = delete;

private:
    const QVector<ZemraMasterDB::SentLayer> *m_previous;
};

// Review state of a footprint or padstack revision whose rows are still arriving (the header is
// in, its pin or layer rows not yet all): never listed, approved or rejected. The review states
// proper are 1 pending, 2 approved, 3 out of the review's way (what became of it: Fate).
constexpr int kArrivingState = 0;

// The master writes of one review step (an approval with the new footprint revisions it makes, a
// rejection) go in together or not at all: one master transaction on the open master connection,
// begun by the outermost step and committed by it; a step that another calls joins that one's.
// Unless committed, what the transaction wrote is taken back when the object goes, and a lost
// connection takes it back with the session: the master is then as it was before the step.
class MasterWork
{
public:
    // Made right after the step made sure of the master connection. `operation` names the step in
    // the log lines.
    explicit MasterWork(const char *operation);
    ~MasterWork();
    MasterWork(const MasterWork &) = delete;
    MasterWork &operator=(const MasterWork &) = delete;

    // False (logged, the reason noted) when no transaction could be begun: nothing may be written.
    bool begun() const { return m_joined || m_begun; }
    // Commits, unless joined (the outer step commits). False (logged, the reason noted) when the
    // master did not take the writes: none of them are in then.
    bool commit();

private:
    DefaultConnection::MasterWriteBound m_bound; // shared with the step that runs it, if any
    const char *m_operation;
    bool m_joined;
    bool m_begun = false;
    bool m_committed = false;
};

// Runs `attempt`, the whole of one master step from its start, again while the server ended its
// transaction on a conflict with another session (DefaultConnection::conflictNoted: a deadlock, a
// lock wait that timed out, the writer lock not coming in time), kAttempts times at most and only
// while the step's bound (DefaultConnection::MasterWriteBound) leaves room for a lock wait; each run
// reads the master afresh. A step that joins another's transaction runs once: the outer step
// decides. The result of the last run; `failed` is the step's failure code.
constexpr int kAttempts = 4;
int retryOnConflict(const char *operation, int failed, const std::function<int()> &attempt);

// A new revision of master footprint `fpRegId` after the newest of its name, made inside the master
// in the step's transaction: its header, and its pins, those whose padstack's name is a key of
// `moves` on the padstack revision that key gives. `uploader` is the new row's user (0: the
// source revision's). Waits for review once made. The new id, or -1 (logged) on failure.
int newFootprintRevision(ZemraMasterDB &master, int fpRegId, const QHash<QString, int> &moves, int uploader);

// What became of a footprint or padstack revision that the review took out of its way (review
// state 3), as the step that did it records it in `16_revision_fate` (kFateTable), in the step's
// own transaction: one row a revision, by item kind ('footprint', 'padstack') and master id.
// Downloads never write there, and nothing reads a revision's fate from the `_local` columns,
// which are the downloads' own. A revision in state 3 without a row left review without a record
// of how (a program of an earlier version, which does not know the record, took it out of the way
// on a master upgraded since): nothing is read into that, it is neither rejected nor replaced.
// Where the step made the successor out of the revision (a carry; a footprint's new revision for
// a padstack approval), the row says so (`successor_made`): that successor is the revision's
// upload gone on, not an upload of its own.
extern const char *const kFateTable;
enum class Fate
{
    Rejected, // a reviewer rejected it
    Replaced, // it was approved, and a newer revision (the successor) became active in its place
    Carried,  // it waited on an older line; its approval made the successor of it, on the current line
};
// The text the table holds for a fate: "rejected", "replaced", "carried".
const char *fateText(Fate fate);
// For an error of a statement on a master that has no `16_revision_fate` (made before it, and
// not upgraded since): what the user is told ("The master database has no record of what
// became of revisions …: its administrator must run db/master_upgrade.sql on it."). Empty for
// any other error.
QString missingFateRecord(const QSqlError &error);

// The padstack revision that keeps a pending footprint revision from being approved: one its
// pins stand on that a reviewer is recorded to have rejected (whatever came after), the first by
// name and revision. A revision replaced by a newer active one, carried onto the current line, or
// out of the way without a record, is not such: the approval carries the footprint onto the
// active one (a revision made on an older line), or approves it with the footprint. The FROM
// and WHERE of a select on `rejected` (`05_padstack_master`), with %1 the footprint's master id (a
// "?" or a column).
extern const QString kRejectedPadstackOfFootprint;
// What the Review list and a refused approval say of it: "Stands on PA revision 2, which was
// rejected: it cannot be approved." (`footprint` empty) or "FQ revision 1 stands on …".
QString rejectedPadstackWords(const QString &footprint, int footprintRevision, const QString &padstack,
                              int padstackRevision);

// True when the QMYSQL driver is there; otherwise logs "MDB Driver is not available!".
bool driverAvailable();

// The current local time, or the clock override of the tests.
QDateTime now();

// Prepares `sql` on the default connection, binds `binds` in order and runs it. On failure
// logs `errorPrefix` and the error and returns false.
bool run(QSqlQuery &query, const QString &sql, const QVariantList &binds, const char *errorPrefix);

// A name bound as text: a null string is stored as the empty text, never as NULL.
QVariant nameValue(const QString &name);

// Reads shared by the download and the in-master copies, one "?" each: a pad row by id
// (`SELECT *`), a padstack's layer rows and a footprint's pin rows with the ids of their _local
// columns (master padstack or footprint id).
extern const QString kPadByIdSql;
extern const QString kLayerRowsSql;
extern const QString kPinRowsSql;

// The 26 pad fields of the current row of a `SELECT *` on `01_pad_master`, then its
// revision_number; cornerleftright travels as a whole number.
QVariantList padRowFields(const QSqlQuery &query);

// padRowFields for every row of one result, its columns found once.
class PadRowReader
{
public:
    explicit PadRowReader(const QSqlRecord &record);
    QVariantList read(const QSqlQuery &query) const;

private:
    QList<int> m_columns;
};

// Outcome of reading the detail rows of one master item through the _local columns.
enum class DetailRows
{
    Read,
    Failed,   // the statement failed (logged with the given prefix)
    Unmapped, // a row's footprint, padstack or pad has no local id; reading stopped there
};

// The pin rows of master footprint `fpRegId` (kPinRowsSql), each the eight values of a pin
// row with st_id 1.
DetailRows readPinRows(int fpRegId, const char *errorPrefix, QList<QVariantList> *pins);

// The layer rows of master padstack `pdsRegId` (kLayerRowsSql): padstack, layer, sequence, pad.
DetailRows readLayerRows(int pdsRegId, const char *errorPrefix, QList<QList<int>> *rows);

// Runs `copy` for each pad of `padIds` in turn, in a multi-padstack walk only for those not
// yet handled in it, which are then noted as handled. The log lines say the pad is `verb`
// ("downloaded", "inserted") or not. False as soon as a `copy` fails.
bool forEachNewPad(const QList<int> &padIds, const char *verb, const std::function<bool(int)> &copy);

} // namespace MasterDb
