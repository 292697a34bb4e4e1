// Download from the master database: a footprint with its padstacks, pads, layer rows and pins,
// a padstack with its pads and layer rows, or a single pad. Each master row goes to the project
// through a row signal; the connected slot runs inside the emit and returns the new local id,
// which is noted in the master row's _local column. The pin and layer rows are read through
// those columns and so arrive with local ids.
//
// The master connection is closed before every emit (the project side takes the default
// connection) and opened again before the next master statement.

#include "masterdb/zemramasterdb.h"

#include "masterdb/zemramasterdb_p.h"
#include "shell/defaultconnection.h"
#include "shell/logline.h"

#include <QDebug>
#include <QHash>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringBuilder>

#include <utility>

using namespace MasterDb;

namespace {

// A padstack revision that the pins of a footprint use, as the footprint's download reads it
// together with the header of its approved, active row.
struct PadstackOfFootprint
{
    QString listedName;
    int listedRevision = 0;
    bool approved = false; // the header below was found
    int masterId = 0;
    QString name;
    int mountType = 0;
    int revision = 0;
};

// The padstack revisions that the pins of master footprint `fpRegId` use, in the order the
// padstack list gives them, each with the header of its approved, active row when there is one.
// One read serves the check before the footprint is sent, the padstack list and the headers.
// The number of listed revisions without such a row (their header fetch would find nothing), or
// -1 when the read fails.
int readPadstacksOfFootprint(int fpRegId, QList<PadstackOfFootprint> *padstacks)
{
    QSqlQuery query(DefaultConnection::handle());
    if (!run(query,
             QStringLiteral(
                 "SELECT `used`.`pds_name`, `used`.`revision_number`, `a`.`pds_reg_id`, `a`.`pds_name`, "
                 "`a`.`zempds_mnt_id`, `a`.`revision_number` FROM (SELECT DISTINCT `p`.`pds_name`, "
                 "`p`.`revision_number` FROM `05_padstack_master` `p` INNER JOIN `15_fp_detail` `d` ON "
                 "`p`.`pds_reg_id` = `d`.`pds_reg_id` WHERE `d`.`fp_reg_id` = ?) `used` LEFT JOIN "
                 "`05_padstack_master` `a` ON `a`.`pds_name` = `used`.`pds_name` AND `a`.`revision_number` = "
                 "`used`.`revision_number` AND `a`.`pds_review_status` = 2 AND `a`.`pds_active_status` = 1"),
             {fpRegId}, "fetch_Fp_Master_MDB padstack check not executed: "))
        return -1;
    int blocked = 0;
    while (query.next()) {
        PadstackOfFootprint row;
        row.listedName = query.value(0).toString();
        row.listedRevision = query.value(1).toInt();
        row.approved = !query.value(2).isNull();
        if (row.approved) {
            row.masterId = query.value(2).toInt();
            row.name = query.value(3).toString();
            row.mountType = query.value(4).toInt();
            row.revision = query.value(5).toInt();
        }
        // Two approved rows of one revision: the later one wins, as in the header fetch.
        if (!padstacks->isEmpty() && padstacks->last().listedName == row.listedName &&
            padstacks->last().listedRevision == row.listedRevision) {
            padstacks->last() = row;
            continue;
        }
        padstacks->append(row);
    }
    for (const PadstackOfFootprint &p : qAsConst(*padstacks))
        blocked += p.approved ? 0 : 1;
    return blocked;
}

// The local ids a download has to note in the master's _local columns. A header's id is
// written at once, as the chain must stop when it cannot be (an account that may only read, a
// session dropped); within a footprint download that is the footprint's, and its padstacks' ids
// wait with the pads'. The waiting ids are written together, one statement a table, before the
// pins of the footprint are read (before the layer rows of a padstack downloaded on its own,
// after a pad downloaded on its own), or when the call ends earlier. So a footprint of five
// padstacks and fifteen pads costs the master three notes, not twenty-one. Each write is one statement a
// table, in one short transaction when it spans tables: the master's row locks are held only while the ids
// are written, never across the project's work, and the rows of a table are written in the order of their
// ids, so concurrent downloads neither wait on each other for long nor deadlock. Until they are written, the
// layer rows take the ids of this call's pads from here rather than from the master.
struct PendingTable
{
    const char *table;
    const char *column;
    const char *idColumn;
    QMap<int, int> ids; // master id -> local id; a later note of the same row wins
};

// The layer rows of one master padstack, each its layer, sequence and master pad id, and its
// pads in the order the rows name them first.
struct RowsOfPadstack
{
    QList<QList<int>> layers;
    QList<int> padIds;
};

struct PendingNotes
{
    int depth = 0;          // download calls running, nested
    bool footprint = false; // a footprint download runs: its pins are read last
    // What the receiving side handed to the download running now (ZemraMasterDB::atDownloadEnd),
    // and whether the download completed (its outermost call answered 1).
    QList<std::function<void(bool)>> atEnd;
    bool completed = false;
    // The padstacks of the footprint being downloaded, read with its padstack check: its
    // padstack list and their headers are taken from here rather than read again. Their pads and
    // layer rows are read together once the list is known, by master padstack id; the pad rows by
    // master pad id.
    int listedFootprint = 0;
    QList<PadstackOfFootprint> padstacks;
    QHash<int, RowsOfPadstack> rowsOfPadstacks;
    QHash<int, QVariantList> padRows;
    PendingTable tables[3] = {{"14_fp_master", "fp_reg_id_local", "fp_reg_id", {}},
                              {"05_padstack_master", "pds_reg_id_local", "pds_reg_id", {}},
                              {"01_pad_master", "pad_id_local", "pad_id", {}}};

    bool isEmpty() const
    {
        for (const PendingTable &t : tables) {
            if (!t.ids.isEmpty())
                return false;
        }
        return true;
    }
    void clear()
    {
        for (PendingTable &t : tables)
            t.ids.clear();
    }
};

PendingNotes &pending()
{
    static PendingNotes notes;
    return notes;
}

enum NoteTable
{
    FootprintNote,
    PadstackNote,
    PadNote
};

void deferLocalId(NoteTable table, int localId, int masterId)
{
    pending().tables[table].ids.insert(masterId, localId);
}

// The local id noted in this call for master row `masterId` of `table`, or `fallback`.
int pendingLocalId(NoteTable table, int masterId, int fallback)
{
    return pending().tables[table].ids.value(masterId, fallback);
}

// kLayerRowsSql with the master ids of the padstack and the pad after its four columns.
const QString kLayerRowsWithMasterIdsSql = QStringLiteral(
    "SELECT `05_padstack_master`.`pds_reg_id_local`, `06_padstack_detail`.`zempds_layer_id`, "
    "`06_padstack_detail`.`seq_id`, `01_pad_master`.`pad_id_local`, "
    "`06_padstack_detail`.`pds_reg_id`, `06_padstack_detail`.`pad_id` FROM `06_padstack_detail` "
    "INNER JOIN `05_padstack_master` ON `06_padstack_detail`.`pds_reg_id` = "
    "`05_padstack_master`.`pds_reg_id` INNER JOIN `01_pad_master` ON "
    "`06_padstack_detail`.`pad_id` = `01_pad_master`.`pad_id` WHERE "
    "`06_padstack_detail`.`pds_reg_id` = ?");

// The layer rows of master padstack `pdsRegId` as readLayerRows gives them, with the ids this
// call noted and has not written yet in place of what the master's _local columns hold.
DetailRows readLayerRowsOfCall(int pdsRegId, const char *errorPrefix, QList<QList<int>> *rows)
{
    if (pending().isEmpty())
        return readLayerRows(pdsRegId, errorPrefix, rows);
    QSqlQuery query(DefaultConnection::handle());
    if (!run(query, kLayerRowsWithMasterIdsSql, {pdsRegId}, errorPrefix))
        return DetailRows::Failed;
    while (query.next()) {
        const QList<int> row{pendingLocalId(PadstackNote, query.value(4).toInt(), query.value(0).toInt()),
                             query.value(1).toInt(), query.value(2).toInt(),
                             pendingLocalId(PadNote, query.value(5).toInt(), query.value(3).toInt())};
        if (row.at(0) < 1 || row.at(3) < 1)
            return DetailRows::Unmapped;
        rows->append(row);
    }
    return DetailRows::Read;
}

// Reads the layer rows of the master padstacks `ids`, with their pads, in one statement: their
// pads and layer rows are then sent from here, not read padstack by padstack. False (logged) when
// the read fails.
bool readRowsOfPadstacks(const QList<int> &ids, const char *errorPrefix)
{
    PendingNotes &notes = pending();
    if (ids.isEmpty())
        return true;
    QStringList marks;
    QVariantList binds;
    for (int id : ids) {
        marks << QStringLiteral("?");
        binds << id;
    }
    QSqlQuery query(DefaultConnection::handle());
    if (!run(query,
             QStringLiteral(
                 "SELECT `06_padstack_detail`.`pds_reg_id`, `06_padstack_detail`.`zempds_layer_id`, "
                 "`06_padstack_detail`.`seq_id`, `01_pad_master`.* FROM `06_padstack_detail` "
                 "INNER JOIN `01_pad_master` ON `06_padstack_detail`.`pad_id` = "
                 "`01_pad_master`.`pad_id` WHERE `06_padstack_detail`.`pds_reg_id` IN (%1)")
                 .arg(marks.join(QLatin1String(", "))),
             binds, errorPrefix))
        return false;
    for (int id : ids)
        notes.rowsOfPadstacks.insert(id, RowsOfPadstack());
    const int padIdColumn = query.record().indexOf(QStringLiteral("pad_id"));
    const PadRowReader padRow(query.record());
    while (query.next()) {
        RowsOfPadstack &rows = notes.rowsOfPadstacks[query.value(0).toInt()];
        const int padId = query.value(padIdColumn).toInt();
        rows.layers << QList<int>{query.value(1).toInt(), query.value(2).toInt(), padId};
        if (!rows.padIds.contains(padId))
            rows.padIds << padId;
        if (!notes.padRows.contains(padId))
            notes.padRows.insert(padId, padRow.read(query));
    }
    return true;
}

// Reads the layer rows of the approved padstacks of the footprint being downloaded, with their
// pads (readRowsOfPadstacks).
bool readRowsOfListedPadstacks(const char *errorPrefix)
{
    QList<int> ids;
    for (const PadstackOfFootprint &p : qAsConst(pending().padstacks)) {
        if (p.approved && !ids.contains(p.masterId))
            ids << p.masterId;
    }
    return readRowsOfPadstacks(ids, errorPrefix);
}

// The layer rows of master padstack `pdsRegId` as read before, each with its pad's values, as the
// receiving slot compares them (ZemraMasterDB::sendingPadstackLayers).
QVector<ZemraMasterDB::SentLayer> sentLayersOf(int pdsRegId)
{
    QVector<ZemraMasterDB::SentLayer> layers;
    const RowsOfPadstack rows = pending().rowsOfPadstacks.value(pdsRegId);
    for (const QList<int> &r : rows.layers)
        layers.append({r.at(0), r.at(1), r.at(2), pending().padRows.value(r.at(2)).mid(0, 26)});
    return layers;
}

// The layer rows of master padstack `pdsRegId` from those read with the footprint's padstacks,
// with the local ids this call noted; false when they were not read or an id is not noted here.
bool layerRowsReadBefore(int pdsRegId, QList<QList<int>> *rows)
{
    const auto read = pending().rowsOfPadstacks.constFind(pdsRegId);
    if (read == pending().rowsOfPadstacks.constEnd())
        return false;
    const int localPadstack = pendingLocalId(PadstackNote, pdsRegId, 0);
    QList<QList<int>> mapped;
    for (const QList<int> &r : read->layers) {
        const int localPad = pendingLocalId(PadNote, r.at(2), 0);
        if (localPadstack < 1 || localPad < 1)
            return false;
        mapped << QList<int>{localPadstack, r.at(0), r.at(1), localPad};
    }
    *rows = mapped;
    return true;
}

// Writes the pending notes of the tables `first` to `last` on the master connection, which the
// default connection points at. False (logged) when they could not all be written; none of
// them is then written, and they are dropped.
bool writePendingNotes(int first = FootprintNote, int last = PadNote)
{
    PendingNotes &notes = pending();
    QSqlDatabase db = DefaultConnection::handle();
    int tables = 0;
    for (int i = first; i <= last; ++i)
        tables += notes.tables[i].ids.isEmpty() ? 0 : 1;
    if (tables == 0)
        return true;
    auto drop = [&] {
        for (int i = first; i <= last; ++i)
            notes.tables[i].ids.clear();
    };
    // One statement is a transaction of its own.
    const bool transaction = tables > 1;
    if (transaction && !db.transaction()) {
        qDebug() << "the _local columns could not be written: " << db.lastError().text();
        // A dropped session is opened again for what follows; the notes stay the call's failure.
        DefaultConnection::recoverMySql(db.lastError());
        drop();
        return false;
    }
    for (int i = first; i <= last; ++i) {
        const PendingTable &t = notes.tables[i];
        if (t.ids.isEmpty())
            continue;
        QString cases;
        QString keys;
        QVariantList binds;
        for (auto it = t.ids.constBegin(); it != t.ids.constEnd(); ++it) {
            cases += QStringLiteral(" WHEN ? THEN ?");
            binds << it.key() << it.value();
        }
        for (auto it = t.ids.constBegin(); it != t.ids.constEnd(); ++it) {
            keys += keys.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            binds << it.key();
        }
        QSqlQuery query(db);
        const QByteArray error = QByteArray(t.column) + " updatequery not executed: ";
        if (!run(query,
                 QStringLiteral("UPDATE `%1` SET %2 = CASE %3%4 END WHERE %3 IN (%5)")
                     .arg(QLatin1String(t.table), QLatin1String(t.column), QLatin1String(t.idColumn), cases,
                          keys),
                 binds, error.constData())) {
            query.finish();
            if (transaction)
                db.rollback();
            drop();
            return false;
        }
    }
    if (transaction && !db.commit()) {
        qDebug() << "the _local columns could not be written: " << db.lastError().text();
        if (!DefaultConnection::recoverMySql(db.lastError()))
            db.rollback();
        drop();
        return false;
    }
    for (int i = first; i <= last; ++i) {
        const PendingTable &t = notes.tables[i];
        for (auto it = t.ids.constBegin(); it != t.ids.constEnd(); ++it)
            LogLine::debug(QLatin1String(t.column) %
                           QLatin1String(" update query executed successfully!... ") %
                           QString::number(it.key()) % QLatin1Char(' ') % QString::number(it.value()));
    }
    drop();
    return true;
}

// Forgets what one download read and handled: the pads a walk over several padstacks handled
// (MasterDb::forEachNewPad), the padstacks of the footprint being downloaded, and the rows read
// with them.
void forgetDownload()
{
    isDownloadMultiplePds = false;
    globalMasterPadRegIdList.clear();
    PendingNotes &notes = pending();
    notes.footprint = false;
    notes.listedFootprint = 0;
    notes.padstacks.clear();
    notes.rowsOfPadstacks.clear();
    notes.padRows.clear();
}

// One download call. A download is its outermost call with the calls it makes: what it keeps
// here begins with it and is gone when it ends, on every path. When it ends, it writes what is
// still pending (a call that stopped part-way), so the master notes what the project stored, as
// each note did at once, and then hands the receiving side its end (ZemraMasterDB::atDownloadEnd).
class NoteScope
{
public:
    NoteScope(ZemraMasterDB *mdb, std::function<bool()> connect) : m_mdb(mdb), m_connect(std::move(connect))
    {
        PendingNotes &notes = pending();
        if (notes.depth++ != 0)
            return;
        // A flag set by hand between downloads is no part of this one.
        forgetDownload();
        notes.completed = false;
        notes.atEnd.clear();
    }
    ~NoteScope()
    {
        PendingNotes &notes = pending();
        if (--notes.depth != 0)
            return;
        forgetDownload();
        if (!notes.isEmpty()) {
            const bool wasOff = !DefaultConnection::isOpenOnMySql();
            if (m_connect())
                writePendingNotes();
            notes.clear();
            if (wasOff)
                m_mdb->closeMDB();
        }
        const QList<std::function<void(bool)>> atEnd = std::move(notes.atEnd);
        notes.atEnd.clear();
        const bool completed = notes.completed;
        notes.completed = false;
        for (const auto &end : atEnd)
            end(completed);
    }
    NoteScope(const NoteScope &) = delete;
    NoteScope &operator=(const NoteScope &) = delete;

    // The call's result `r`, returned: the outermost call's tells whether the download completed.
    int result(int r) const
    {
        if (pending().depth == 1)
            pending().completed = r == 1;
        return r;
    }

private:
    ZemraMasterDB *m_mdb;
    std::function<bool()> m_connect;
};

// The walk over the padstacks of one footprint: pads they share are sent once while it lasts.
class MultiplePadstacks
{
public:
    MultiplePadstacks(ZemraMasterDB *mdb, bool several) : m_mdb(mdb)
    {
        m_mdb->setIsDownloadMultiplePds(several);
    }
    ~MultiplePadstacks() { m_mdb->setIsDownloadMultiplePds(false); }
    MultiplePadstacks(const MultiplePadstacks &) = delete;
    MultiplePadstacks &operator=(const MultiplePadstacks &) = delete;

private:
    ZemraMasterDB *m_mdb;
};

} // namespace

const QString MasterDb::kPadByIdSql = QStringLiteral("SELECT *FROM `01_pad_master` WHERE pad_id = ?");
const QString MasterDb::kLayerRowsSql =
    QStringLiteral("SELECT `05_padstack_master`.`pds_reg_id_local`, `06_padstack_detail`.`zempds_layer_id`, "
                   "`06_padstack_detail`.`seq_id`, `01_pad_master`.`pad_id_local` FROM `06_padstack_detail` "
                   "INNER JOIN `05_padstack_master` ON `06_padstack_detail`.`pds_reg_id` = "
                   "`05_padstack_master`.`pds_reg_id` INNER JOIN `01_pad_master` ON "
                   "`06_padstack_detail`.`pad_id` = `01_pad_master`.`pad_id` WHERE "
                   "`06_padstack_detail`.`pds_reg_id` = ?");
const QString MasterDb::kPinRowsSql =
    QStringLiteral("SELECT `14_fp_master`.`fp_reg_id_local`, `05_padstack_master`.`pds_reg_id_local`, "
                   "`15_fp_detail`.`point_x`, `15_fp_detail`.`point_y`, `15_fp_detail`.`pinname`, "
                   "`15_fp_detail`.`orientation`, `15_fp_detail`.`zemfp_mntside_id` FROM "
                   "`15_fp_detail` INNER JOIN `14_fp_master` ON `15_fp_detail`.`fp_reg_id` = "
                   "`14_fp_master`.`fp_reg_id` INNER JOIN `05_padstack_master` ON "
                   "`15_fp_detail`.`pds_reg_id` = `05_padstack_master`.`pds_reg_id` WHERE "
                   "`15_fp_detail`.`fp_reg_id` = ?");

namespace {

enum class PadField
{
    Text,
    Whole,
    Real,
    WholeAsReal // cornerleftright: a whole number, handed on as a double
};

// The 26 pad fields and the revision, in the order of the pad row signal.
const struct
{
    const char *column;
    PadField kind;
} kPadFields[] = {
    {"pad_name", PadField::Text},
    {"zem_unit_id", PadField::Whole},
    {"zempad_mnttype_id", PadField::Whole},
    {"zempad_shape_id", PadField::Whole},
    {"diameter", PadField::Real},
    {"width", PadField::Real},
    {"height", PadField::Real},
    {"cornerradiuschamfer", PadField::Real},
    {"corner_radius_percentage", PadField::Real},
    {"cornerleftright", PadField::WholeAsReal},
    {"sidecount", PadField::Whole},
    {"thickness", PadField::Real},
    {"spokecount", PadField::Whole},
    {"spokewidth", PadField::Real},
    {"spokeangle", PadField::Whole},
    {"offsetx", PadField::Real},
    {"offsety", PadField::Real},
    {"drillchar", PadField::Text},
    {"drillcharsize", PadField::Real},
    {"tolerancep", PadField::Real},
    {"tolerancen", PadField::Real},
    {"plated", PadField::Text},
    {"pasteexpansion", PadField::Real},
    {"maskexpansion", PadField::Real},
    {"innerdia", PadField::Real},
    {"keepout_obstruct_type", PadField::Whole},
    {"revision_number", PadField::Whole},
};

} // namespace

MasterDb::PadRowReader::PadRowReader(const QSqlRecord &record)
{
    // The columns looked up once for all the rows of a result.
    for (const auto &f : kPadFields)
        m_columns << record.indexOf(QLatin1String(f.column));
}

QVariantList MasterDb::PadRowReader::read(const QSqlQuery &query) const
{
    QVariantList fields;
    fields.reserve(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i) {
        const QVariant value = query.value(m_columns.at(i));
        switch (kPadFields[i].kind) {
        case PadField::Text:
            fields << value.toString();
            break;
        case PadField::Whole:
            fields << value.toInt();
            break;
        case PadField::Real:
            fields << value.toDouble();
            break;
        case PadField::WholeAsReal:
            fields << double(static_cast<int>(value.toDouble()));
            break;
        }
    }
    return fields;
}

QVariantList MasterDb::padRowFields(const QSqlQuery &query)
{
    return PadRowReader(query.record()).read(query);
}

DetailRows MasterDb::readPinRows(int fpRegId, const char *errorPrefix, QList<QVariantList> *pins)
{
    QSqlQuery query(DefaultConnection::handle());
    if (!run(query, kPinRowsSql, {fpRegId}, errorPrefix))
        return DetailRows::Failed;
    while (query.next()) {
        const QVariantList pin{
            query.value(0).toInt(),    query.value(1).toInt(),    1,
            query.value(2).toDouble(), query.value(3).toDouble(), query.value(4).toString(),
            query.value(5).toDouble(), query.value(6).toInt()};
        if (pin.at(0).toInt() < 1 || pin.at(1).toInt() < 1)
            return DetailRows::Unmapped;
        pins->append(pin);
    }
    return DetailRows::Read;
}

DetailRows MasterDb::readLayerRows(int pdsRegId, const char *errorPrefix, QList<QList<int>> *rows)
{
    QSqlQuery query(DefaultConnection::handle());
    if (!run(query, kLayerRowsSql, {pdsRegId}, errorPrefix))
        return DetailRows::Failed;
    while (query.next()) {
        const QList<int> row{query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(),
                             query.value(3).toInt()};
        if (row.at(0) < 1 || row.at(3) < 1)
            return DetailRows::Unmapped;
        rows->append(row);
    }
    return DetailRows::Read;
}

bool MasterDb::forEachNewPad(const QList<int> &padIds, const char *verb, const std::function<bool(int)> &copy)
{
    const QString handled =
        QLatin1String("  this pad already ") % QLatin1String(verb) % QLatin1String("!...");
    const QString notHandled =
        QLatin1String("  this pad not ") % QLatin1String(verb) % QLatin1String(" already.");
    const QLatin1String size("globalMasterPadRegIdList.size():  ");
    for (int padId : padIds) {
        if (isDownloadMultiplePds && globalMasterPadRegIdList.contains(padId)) {
            LogLine::debug(QString::number(padId) % handled);
            continue;
        }
        if (isDownloadMultiplePds) {
            LogLine::debug(QString::number(padId) % notHandled);
            LogLine::debug(size % QString::number(globalMasterPadRegIdList.size()));
        }
        if (!copy(padId))
            return false;
        if (isDownloadMultiplePds) {
            globalMasterPadRegIdList.append(padId);
            LogLine::debug(size % QString::number(globalMasterPadRegIdList.size()));
        }
    }
    return true;
}

bool ZemraMasterDB::atDownloadEnd(const std::function<void(bool)> &onEnd)
{
    if (pending().depth == 0)
        return false;
    pending().atEnd.append(onEnd);
    return true;
}

bool ZemraMasterDB::setIsDownloadMultiplePds(bool key)
{
    qInfo() << "setIsDownloadMultiplePds: " << key << isDownloadMultiplePds;
    isDownloadMultiplePds = key;
    globalMasterPadRegIdList.clear();
    return isDownloadMultiplePds;
}

void ZemraMasterDB::noteRevisionNotActive(bool footprint, const QString &name, int revision)
{
    const QString sql =
        footprint ? QStringLiteral("SELECT MAX(revision_number) FROM `14_fp_master` WHERE fp_name = ? AND "
                                   "review_status = 2 AND active_status = 1")
                  : QStringLiteral("SELECT MAX(revision_number) FROM `05_padstack_master` WHERE pds_name = ? "
                                   "AND pds_review_status = 2 AND pds_active_status = 1");
    QSqlQuery query(DefaultConnection::handle());
    if (!run(query, sql, {nameValue(name)}, "noteRevisionNotActive:"))
        return;
    const int active = query.next() ? query.value(0).toInt() : 0;
    if (active > 0 && active != revision)
        DefaultConnection::noteFailure(
            QStringLiteral("Revision %1 of %2 is %3 the active one: the master's active revision is %4.")
                .arg(revision)
                .arg(name, revision < active ? QStringLiteral("no longer") : QStringLiteral("not"))
                .arg(active));
    else
        DefaultConnection::noteFailure(
            QStringLiteral("The master holds no approved, active revision %1 of %2.")
                .arg(revision)
                .arg(name));
}

int ZemraMasterDB::fetch_Fp_Master_MDB(QString fpName, int revNo)
{
    DefaultConnection::CallScope scope;
    NoteScope notes(this, [this] { return ensureMasterConnection("fetch_Fp_Master_MDB:"); });
    qInfo() << "fetch_Fp_Master_MDB: " << fpName << revNo;
    if (!driverAvailable() || !ensureMasterConnection("fetch_Fp_Master_MDB:"))
        return 0;

    bool found = false;
    int masterId = 0;
    QString name, source;
    int mountType = 0, packageId = 0, unitId = 0, totalPins = 0, revision = 0;
    double height = 0;
    {
        QSqlQuery query(DefaultConnection::handle());
        if (!run(query,
                 QStringLiteral("SELECT *FROM `14_fp_master` WHERE fp_name = ? AND review_status = 2 AND "
                                "active_status = 1 AND revision_number = ?"),
                 {nameValue(fpName), revNo}, "fetch_fp_master_query not exec()"))
            return 0;
        while (query.next()) {
            found = true;
            masterId = query.value(QStringLiteral("fp_reg_id")).toInt();
            name = query.value(QStringLiteral("fp_name")).toString();
            mountType = query.value(QStringLiteral("zemfp_mnt_id")).toInt();
            packageId = query.value(QStringLiteral("zemfp_pkg_id")).toInt();
            height = query.value(QStringLiteral("comp_height")).toDouble();
            unitId = query.value(QStringLiteral("zem_unit_id")).toInt();
            totalPins = query.value(QStringLiteral("total_pins")).toInt();
            source = query.value(QStringLiteral("source")).toString();
            revision = query.value(QStringLiteral("revision_number")).toInt();
        }
    }
    if (!found) {
        qDebug() << "fetch_Fp_Master_MDB: no approved, active revision" << revNo << "of" << fpName;
        noteRevisionNotActive(true, fpName, revNo);
        closeMDB();
        return 0;
    }
    // The project replaces its copy as soon as the header arrives: a padstack that cannot follow
    // would leave it with a header and no pins in place of the copy it had.
    // The padstacks read here serve the footprint's padstack list and their headers below.
    struct ListedPadstacks
    {
        ~ListedPadstacks()
        {
            pending().listedFootprint = 0;
            pending().padstacks.clear();
            pending().rowsOfPadstacks.clear();
            pending().padRows.clear();
        }
    } listed;
    QList<PadstackOfFootprint> padstacks;
    const int blocked = readPadstacksOfFootprint(masterId, &padstacks);
    if (blocked != 0) {
        qDebug() << "fetch_Fp_Master_MDB:" << blocked << "padstack revision(s) of" << fpName << "revision"
                 << revNo << "are not approved and active; nothing is sent.";
        closeMDB();
        return 0;
    }

    closeMDB();
    qDebug() << "sigSend_Fp_master_Data: " << name << mountType << packageId << height << unitId << totalPins
             << source << revision;
    int localId = 0;
    {
        SendingRow sending(masterId);
        localId = emit sigSend_Fp_Master_Data(name, mountType, packageId, height, unitId, totalPins, source,
                                              revision);
    }
    if (localId == -5 || localId == -4)
        return localId;
    if (localId < 1) {
        qDebug() << "fetch_Fp_Master_MDB: the project did not store" << name << "; result" << localId;
        return 0;
    }

    if (!ensureMasterConnection("fetch_Fp_Master_MDB:"))
        return 0;
    pending().listedFootprint = masterId;
    pending().padstacks = padstacks;
    deferLocalId(FootprintNote, localId, masterId);
    if (!writePendingNotes(FootprintNote, PadstackNote))
        return 0;
    pending().footprint = true;
    if (fetch_Padstack_Master_List_MDB(masterId) != 1 || fetch_Fp_Detail_MDB(masterId) != 1) {
        qDebug() << "fetch_Fp_Master_MDB: the download of" << name << "stopped part-way.";
        return 0;
    }
    return notes.result(1);
}

int ZemraMasterDB::fetch_Padstack_Master_List_MDB(int fpregid)
{
    DefaultConnection::CallScope scope;
    NoteScope notes(this, [this] { return ensureMasterConnection("fetch_Padstack_Master_List_MDB:"); });
    qInfo() << "fetch_Padstack_Master_List_MDB: " << fpregid;
    if (!driverAvailable())
        return -1;
    if (!ensureMasterConnection("fetch_Padstack_Master_List_MDB:"))
        return 0;

    QStringList names;
    QList<int> revisions;
    if (pending().listedFootprint == fpregid && fpregid != 0) {
        for (const PadstackOfFootprint &p : qAsConst(pending().padstacks)) {
            names << p.listedName;
            revisions << p.listedRevision;
        }
        if (!readRowsOfListedPadstacks("fetch_Padstack_Master_List_MDB query not executed: "))
            return 0;
    } else {
        QSqlQuery query(DefaultConnection::handle());
        // Without the list the pins would carry whatever padstack ids an earlier download left.
        if (!run(query,
                 QStringLiteral(
                     "SELECT DISTINCT `05_padstack_master`.`pds_name`, "
                     "`05_padstack_master`.`revision_number` FROM `05_padstack_master` INNER JOIN "
                     "`15_fp_detail` ON `05_padstack_master`.`pds_reg_id` = `15_fp_detail`.`pds_reg_id` "
                     "WHERE `15_fp_detail`.`fp_reg_id` = ?"),
                 {fpregid}, "fetch_Padstack_Master_List_MDB query not executed: "))
            return 0;
        while (query.next()) {
            names << query.value(QStringLiteral("pds_name")).toString();
            revisions << query.value(QStringLiteral("revision_number")).toInt();
        }
    }
    qDebug() << "05_padstack_master name list stored successfully: " << names.size() << revisions.size();

    {
        const MultiplePadstacks walk(this, names.size() >= 2);
        for (int i = 0; i < names.size(); ++i) {
            if (fetch_Padstack_Master_MDB(names.at(i), revisions.at(i)) != 1) {
                qDebug() << "fetch_Padstack_Master_List_MDB: padstack" << names.at(i) << revisions.at(i)
                         << "was not downloaded.";
                return 0;
            }
        }
        qDebug() << "padstackMasterNameList padstack's are inserted successfully!...";
    }
    return notes.result(1);
}

int ZemraMasterDB::fetch_Padstack_Master_MDB(QString pdsName, int revNo)
{
    DefaultConnection::CallScope scope;
    NoteScope notes(this, [this] { return ensureMasterConnection("fetch_Padstack_Master_MDB:"); });
    LogLine::info(QLatin1String("fetch_Padstack_Master_MDB:  ") % LogLine::quoted(pdsName) %
                  QLatin1Char(' ') % QString::number(revNo));
    if (!driverAvailable()) {
        closeMDB();
        return 0;
    }
    if (!ensureMasterConnection("fetch_Padstack_Master_MDB:"))
        return 0;

    bool found = false;
    int masterId = 0, mountType = 0, revision = 0;
    QString name;
    // The footprint being downloaded read the headers of its padstacks already.
    for (const PadstackOfFootprint &p : qAsConst(pending().padstacks)) {
        if (p.approved && p.listedRevision == revNo && p.listedName == pdsName) {
            found = true;
            masterId = p.masterId;
            name = p.name;
            mountType = p.mountType;
            revision = p.revision;
        }
    }
    if (!found) {
        QSqlQuery query(DefaultConnection::handle());
        if (!run(query,
                 QStringLiteral(
                     "SELECT *FROM `05_padstack_master` WHERE pds_name = ? AND pds_review_status = 2 "
                     "AND pds_active_status = 1 AND revision_number = ?"),
                 {nameValue(pdsName), revNo}, "fetch_padstack_master_query not exec()"))
            return 0;
        while (query.next()) {
            found = true;
            masterId = query.value(QStringLiteral("pds_reg_id")).toInt();
            name = query.value(QStringLiteral("pds_name")).toString();
            mountType = query.value(QStringLiteral("zempds_mnt_id")).toInt();
            revision = query.value(QStringLiteral("revision_number")).toInt();
        }
    }
    if (!found) {
        qDebug() << "fetch_Padstack_Master_MDB: no approved, active revision" << revNo << "of" << pdsName;
        noteRevisionNotActive(false, pdsName, revNo);
        closeMDB();
        return 0;
    }

    // The project compares the layer rows with a padstack it holds before it takes that one for
    // this revision: they are read before the header goes (within a footprint download, with the
    // footprint's padstacks), and the pads and layer rows are then sent from what was read.
    struct RowsReadHere
    {
        int id = 0;
        ~RowsReadHere()
        {
            if (id == 0)
                return;
            for (int padId : pending().rowsOfPadstacks.value(id).padIds)
                pending().padRows.remove(padId);
            pending().rowsOfPadstacks.remove(id);
        }
    } readHere;
    if (!pending().rowsOfPadstacks.contains(masterId)) {
        if (!readRowsOfPadstacks({masterId}, "fetch_Pad_Masterr_List_MDB query not executed: "))
            return 0;
        readHere.id = masterId;
    }
    const QVector<SentLayer> layers = sentLayersOf(masterId);

    closeMDB();
    LogLine::debug(QLatin1String("sigSend_Padstack_Master_Data:  ") % LogLine::quoted(name) %
                   QLatin1Char(' ') % QString::number(mountType) % QLatin1Char(' ') %
                   QString::number(revision));
    int localId = 0;
    {
        SendingRow sending(masterId);
        SendingLayers sendingLayers(&layers);
        localId = emit sigSend_Padstack_Master_Data(name, mountType, revision);
    }
    if (localId == -6 || localId == -4)
        return localId;
    if (localId < 1) {
        qDebug() << "fetch_Padstack_Master_MDB: the project did not store" << name << "; result" << localId;
        return 0;
    }

    if (!ensureMasterConnection("fetch_Padstack_Master_MDB:"))
        return 0;
    deferLocalId(PadstackNote, localId, masterId);
    // Within a footprint download the footprint's own note showed the master takes them; the
    // padstack's waits for the pads' notes, before the pins are read.
    if (!pending().footprint && !writePendingNotes(FootprintNote, PadstackNote))
        return 0;
    if (fetch_Pad_Master_List_MDB(masterId) != 1 || fetch_Padstack_Detail_MDB(masterId) != 1) {
        qDebug() << "fetch_Padstack_Master_MDB: the download of" << name << "stopped part-way.";
        return 0;
    }
    closeMDB();
    return notes.result(1);
}

int ZemraMasterDB::fetch_Pad_Master_List_MDB(int pdsregid)
{
    DefaultConnection::CallScope scope;
    NoteScope notes(this, [this] { return ensureMasterConnection("fetch_Pad_Master_List_MDB:"); });
    LogLine::info(QLatin1String("fetch_Pad_Master_List_MDB:  ") % QString::number(pdsregid));
    if (!driverAvailable())
        return -1;
    if (!ensureMasterConnection("fetch_Pad_Master_List_MDB:"))
        return 0;

    // The list and the rows of its pads in one read, in the list's order; they are sent one by
    // one in that order.
    QList<int> padIds;
    QHash<int, QVariantList> padRows;
    const auto readBefore = pending().rowsOfPadstacks.constFind(pdsregid);
    if (readBefore != pending().rowsOfPadstacks.constEnd()) {
        padIds = readBefore->padIds;
        for (int padId : qAsConst(padIds))
            padRows.insert(padId, pending().padRows.value(padId));
    } else {
        QSqlQuery query(DefaultConnection::handle());
        if (!run(query,
                 QStringLiteral("SELECT DISTINCT `01_pad_master`.* FROM `01_pad_master` INNER JOIN "
                                "`06_padstack_detail` ON `01_pad_master`.`pad_id` = "
                                "`06_padstack_detail`.`pad_id` WHERE `06_padstack_detail`.`pds_reg_id` = ?"),
                 {pdsregid}, "fetch_Pad_Masterr_List_MDB query not executed: "))
            return 0;
        const int idColumn = query.record().indexOf(QStringLiteral("pad_id"));
        const PadRowReader padRow(query.record());
        while (query.next()) {
            const int padId = query.value(idColumn).toInt();
            padIds << padId;
            padRows.insert(padId, padRow.read(query));
        }
    }
    LogLine::debug(QLatin1String("01_pad_master Id list stored successfully:  ") %
                   QString::number(padIds.size()));

    // A pad counts as sent only once the project stored it and its id is noted. The connection
    // stays open after each note: the next pad and the layer rows read the master straight on.
    if (!forEachNewPad(padIds, "downloaded", [this, &padRows](int padId) {
            LogLine::info(QLatin1String("fetch_Pad_Master_MDB:  ") % QString::number(padId));
            const auto row = padRows.constFind(padId);
            if (row == padRows.constEnd()) {
                qDebug() << "fetch_Pad_Master_MDB:"
                         << "no pad" << padId;
                closeMDB();
                return false;
            }
            return sendPad("fetch_Pad_Master_MDB:", padId, row.value(), false) == 1;
        }))
        return 0;
    LogLine::debug(QStringLiteral("padMasterIdList pad's are inserted successfully!..."));
    if (pending().depth == 1 && !writePendingNotes())
        return 0;
    return notes.result(1);
}

int ZemraMasterDB::fetch_Pad_Master_MDB(QString padName)
{
    DefaultConnection::CallScope scope;
    NoteScope notes(this, [this] { return ensureMasterConnection("fetch_Pad_Master_MDB:"); });
    qInfo() << "fetch_Pad_Master_MDB: " << padName;
    return notes.result(
        fetchPad("fetch_Pad_Master_MDB:", QStringLiteral("SELECT *FROM `01_pad_master` WHERE pad_name = ?"),
                 nameValue(padName), true));
}

int ZemraMasterDB::fetch_Pad_Master_MDB(int padId)
{
    DefaultConnection::CallScope scope;
    NoteScope notes(this, [this] { return ensureMasterConnection("fetch_Pad_Master_MDB:"); });
    qInfo() << "fetch_Pad_Master_MDB: " << padId;
    return notes.result(fetchPad("fetch_Pad_Master_MDB:", kPadByIdSql, padId, true));
}

int ZemraMasterDB::fetchPad(const char *operation, const QString &sql, const QVariant &key,
                            bool closeWhenDone)
{
    if (!driverAvailable()) {
        closeMDB();
        return 0;
    }
    if (!ensureMasterConnection(operation))
        return 0;

    bool found = false;
    int masterId = 0;
    QVariantList f; // the 26 fields of the pad row, then its revision
    {
        QSqlQuery query(DefaultConnection::handle());
        if (!run(query, sql, {key}, "fetch_pad_master_query not exec()"))
            return 0;
        while (query.next()) {
            found = true;
            masterId = query.value(QStringLiteral("pad_id")).toInt();
            f = padRowFields(query);
        }
    }
    if (!found) {
        qDebug() << operation << "no pad" << key;
        closeMDB();
        return 0;
    }
    return sendPad(operation, masterId, f, closeWhenDone);
}

int ZemraMasterDB::sendPad(const char *operation, int masterId, const QVariantList &f, bool closeWhenDone)
{
    closeMDB();
    LogLine::debug(QStringLiteral("sigSend_Pad_Master_Data:  ") + LogLine::variants(f));
    int localId = 0;
    {
        SendingRow sending(masterId);
        localId = emit sigSend_Pad_Master_Data(
            f[0].toString(), f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toDouble(), f[5].toDouble(),
            f[6].toDouble(), f[7].toDouble(), f[8].toDouble(), f[9].toDouble(), f[10].toInt(),
            f[11].toDouble(), f[12].toInt(), f[13].toDouble(), f[14].toInt(), f[15].toDouble(),
            f[16].toDouble(), f[17].toString(), f[18].toDouble(), f[19].toDouble(), f[20].toDouble(),
            f[21].toString(), f[22].toDouble(), f[23].toDouble(), f[24].toDouble(), f[25].toInt(),
            f[26].toInt());
    }
    // Layer rows read the noted id: an id below 1 would point them at no pad.
    if (localId < 1) {
        qDebug() << operation << "the project did not store pad" << f[0].toString() << "; result" << localId;
        return 0;
    }
    if (!ensureMasterConnection(operation))
        return 0;
    deferLocalId(PadNote, localId, masterId);
    if (closeWhenDone) {
        // A pad downloaded on its own: its note is the call's last master statement.
        if (pending().depth == 1 && !writePendingNotes())
            return 0;
        closeMDB();
    }
    return 1;
}

int ZemraMasterDB::fetch_Padstack_Detail_MDB(int pdsregid)
{
    DefaultConnection::CallScope scope;
    NoteScope notes(this, [this] { return ensureMasterConnection("fetch_Padstack_Detail_MDB:"); });
    LogLine::info(QLatin1String("fetch_Padstack_Detail_MDB:  ") % QString::number(pdsregid));
    if (!driverAvailable() || !ensureMasterConnection("fetch_Padstack_Detail_MDB:"))
        return 0;

    // Without a footprint around it the layer rows are the call's last master read: the notes
    // go first and the rows carry them. Within a footprint download they wait for its pins.
    if (!pending().footprint && !writePendingNotes())
        return 0;
    QList<QList<int>> rows;
    const DetailRows read =
        layerRowsReadBefore(pdsregid, &rows)
            ? DetailRows::Read
            : readLayerRowsOfCall(pdsregid, "fetch_padstack_detail_query not exec()", &rows);
    switch (read) {
    case DetailRows::Read:
        break;
    case DetailRows::Failed:
        return 0;
    case DetailRows::Unmapped:
        // A row whose padstack or pad has no local id would point at nothing in the project.
        qDebug() << "fetch_Padstack_Detail_MDB: padstack" << pdsregid
                 << "has a layer row without local ids; nothing is sent.";
        return 0;
    }
    LogLine::debug(QLatin1String("padstackDetail data stored successfully:  ") %
                   QString::number(rows.size()));

    closeMDB();
    for (const QList<int> &r : qAsConst(rows)) {
        LogLine::debug(QStringLiteral("sigSend_Padstack_Detail_Data:  ") + LogLine::numbers(r));
        emit sigSend_Padstack_Detail_Data(r.at(0), r.at(1), r.at(2), r.at(3));
    }
    LogLine::debug(QStringLiteral("06_padstack_detail data inserted successfully!..."));
    return notes.result(1);
}

int ZemraMasterDB::fetch_Fp_Detail_MDB(int fp_reg_id)
{
    DefaultConnection::CallScope scope;
    NoteScope notes(this, [this] { return ensureMasterConnection("fetch_Fp_Detail_MDB:"); });
    qInfo() << "fetch_Fp_Detail_MDB: " << fp_reg_id;
    if (!driverAvailable() || !ensureMasterConnection("fetch_Fp_Detail_MDB:"))
        return 0;

    // The pins are the last master read of a footprint download: the notes go first and the
    // pins carry them.
    if (!writePendingNotes())
        return 0;
    QList<QVariantList> pins;
    switch (readPinRows(fp_reg_id, "fetch_fp_detail_query not exec()", &pins)) {
    case DetailRows::Read:
        break;
    case DetailRows::Failed:
        return 0;
    case DetailRows::Unmapped:
        qDebug() << "fetch_Fp_Detail_MDB: footprint" << fp_reg_id
                 << "has a pin without local ids; nothing is sent.";
        return 0;
    }
    qDebug() << "fpDetail data stored successfully: " << pins.size();

    closeMDB();
    for (const QVariantList &p : qAsConst(pins)) {
        LogLine::debug(QStringLiteral("sigSend_Fp_Detail_data:  ") + LogLine::variants(p));
        emit sigSend_Fp_Detail_Data(p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toDouble(),
                                    p[4].toDouble(), p[5].toString(), p[6].toDouble(), p[7].toInt());
    }
    qDebug() << "15_fp_detail data inserted successfully!...";
    return notes.result(1);
}
