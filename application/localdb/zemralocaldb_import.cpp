// Import of footprints and padstacks, with everything under them, from another project file.
//
// The other file is opened read-only and is never written. Each walk first reads every row it
// will copy from the other file, then points the default connection at the project file and
// writes the copies, so one picked name costs one turn on each file. Copies keep the values
// of their source rows (cloud ids and revision columns included); only a name that is taken
// changes, to a free one. A picked item comes in whole or not at all (ImportItem).
//
// While a user is logged in, an imported item is matched with the master as an upload matches it:
// the master item it is, by its note (the master row it met, at its revision, under its name or one
// it took on arrival, whatever became of that row in review) or by its name and content, against
// every revision of the name a download can give (an approved, active one; for a pad, one such a
// padstack stands on, else the newest): a newer revision waiting for review hides none of them. A pad
// is that by its values, a padstack by its layers on such pads (a pad of the project that notes the
// master's pad of a layer is that pad, whatever its name here), a footprint by its header and its
// pins on such padstacks. Where the project holds that master item already (a row that notes it,
// unchanged since), that row is the imported item and nothing is copied; else the copy notes the
// master item, under its own name where the project leaves it free, or else under an arrival name
// of the master's name: never under a name the master gives another item. Only an item the master
// does not hold is renamed where the master holds its name. A
// footprint is matched once its padstacks are in, so logged in they go first; logged out the header
// goes first, as a footprint can be no master item then.

#include "localdb/zemralocaldb.h"

#include "localdb/zemralocaldb_p.h"
#include "localdb/zemralocaldb_rows_p.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "shell/names.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>

struct ZemraLocalDB::ImportPadstack
{
    struct Pad
    {
        int sourceId = 0;
        QVariantList
            values; // the 26 pad values, then pad_id_cloud, revision_number, is_downloaded, rev_no_cloud
    };
    struct Layer
    {
        int sourcePad = 0;
        int layerId = 0;
        int seqId = 0;
        int padRevision = 0;
    };

    int sourceId = 0;
    QString name;
    QVariantList header; // zempds_mnt_id, pds_reg_id_cloud, revision_number, is_downloaded, rev_no_cloud
    QVector<Pad> pads;
    QVector<Layer> layers;
};

namespace {

// Outcomes of reading one padstack from the other file.
enum ReadResult
{
    ReadLayersFailed = -1, // the layer rows could not be read
    ReadFailed = 0,        // the header or the pads could not be read
    ReadDone = 1,
    ReadNoRow = 2, // no padstack has that id
};

// The user's line of a picked item that the import took for the project's row noting the master
// item it is: nothing of it was imported.
QString heldLine(bool footprint, const QString &name, const QString &heldName, const QString &masterName,
                 int revision)
{
    const QString what = footprint ? QStringLiteral("footprint") : QStringLiteral("padstack");
    return QStringLiteral("%1 - %2 is in the project already: the project's %3 %4 is the master's %3 %5, "
                          "revision %6.")
        .arg(name, footprint ? QStringLiteral("Footprint") : QStringLiteral("Padstack"), what, heldName,
             masterName)
        .arg(revision);
}

// What a project row of an imported kind (ItemKind's order: footprint, padstack, pad) records of
// the master row it met.
struct RowNote
{
    int cloud = 0, revision = 0, revNoCloud = 0, downloaded = 0;
    QString name;
    // Uploaded or downloaded once: the row is the master item it notes, or was before it changed.
    bool metMaster() const { return cloud > 0 || revNoCloud > 0 || downloaded == 1; }
};

// Reads the note of row `id` of the project file the connection points at; false (logged) when
// the read failed. A row that is not there reads as one that never met the master.
bool readRowNote(int kind, int id, RowNote *out)
{
    const LocalDb::ItemTable &c = LocalDb::itemTable(kind);
    *out = RowNote();
    QSqlQuery query(DefaultConnection::handle());
    if (!DefaultConnection::exec(
            query,
            QStringLiteral("SELECT COALESCE(%1, 0), revision_number, COALESCE(rev_no_cloud, "
                           "0), COALESCE(is_downloaded, 0), %2 FROM `%3` WHERE %4 = ?")
                .arg(QLatin1String(c.cloud), QLatin1String(c.name), QLatin1String(c.table),
                     QLatin1String(c.key)),
            {id})) {
        qDebug() << "The project's row" << id << "of" << c.table
                 << "could not be read:" << query.lastError().text();
        return false;
    }
    if (query.next())
        *out = {query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(),
                query.value(3).toInt(), query.value(4).toString()};
    return true;
}

// A project row that notes a master row and has not changed since it met it.
struct NotedRow
{
    int cloud = 0; // 0: a footprint's download note, which names no id
    int revision = 0;
    QString name;
};

// The footprints or padstacks (ItemKind's order) of the project file the connection points at,
// of `name` or a name it takes on arrival, that note a master row and have not changed since they
// met it; false (logged) when the read failed.
bool readNotedRows(int kind, const QString &name, QList<NotedRow> *out)
{
    const LocalDb::ItemTable &c = LocalDb::itemTable(kind);
    out->clear();
    QSqlQuery query(DefaultConnection::handle());
    if (!DefaultConnection::exec(query,
                                 QStringLiteral("SELECT COALESCE(%1, 0), rev_no_cloud, %2 FROM `%3` WHERE "
                                                "rev_no_cloud > 0 AND revision_number = rev_no_cloud AND "
                                                "(COALESCE(%1, 0) > 0 OR is_downloaded = 1) ORDER BY %4")
                                     .arg(QLatin1String(c.cloud), QLatin1String(c.name),
                                          QLatin1String(c.table), QLatin1String(c.key)),
                                 {})) {
        qDebug() << "The project's noted rows of" << c.table
                 << "could not be read:" << query.lastError().text();
        return false;
    }
    while (query.next()) {
        if (Names::isRenameOf(query.value(2).toString(), name))
            out->append({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toString()});
    }
    return true;
}

bool isErrorMarker(const QString &name)
{
    return name == QLatin1String("ErrorLocal") || name == QLatin1String("ErrorCloud") ||
           name == QLatin1String("Error");
}

// Turns the pad-skip switch off when a footprint walk ends, however it ends.
class PadSkipReset
{
public:
    explicit PadSkipReset(ZemraLocalDB *db) : m_db(db) {}
    ~PadSkipReset() { m_db->setIsUploadMultiplePds(false); }
    PadSkipReset(const PadSkipReset &) = delete;
    PadSkipReset &operator=(const PadSkipReset &) = delete;

private:
    ZemraLocalDB *m_db;
};

} // namespace

// One picked item's import, from its first write to the project file on: what it writes stands or
// falls together (LocalDb::ProjectStep), and the lines it tells the user wait until it stands, so a
// footprint whose pins or header could not follow its pads and padstacks leaves none of them behind
// and claims none of them. The import only reads the master: nothing there is to take back.
class ZemraLocalDB::ImportItem
{
public:
    ImportItem(ZemraLocalDB *db, const char *operation) : m_db(db), m_operation(operation)
    {
        if (m_db->m_importItem || !m_db->openProjectFile(operation))
            return;
        m_step = std::make_unique<LocalDb::ProjectStep>();
        if (m_step->isActive())
            m_db->m_importItem = this;
        else
            m_step.reset();
    }
    ~ImportItem()
    {
        if (isActive())
            finish(-1);
    }
    ImportItem(const ImportItem &) = delete;
    ImportItem &operator=(const ImportItem &) = delete;

    // False when the item's writes could not be made to stand or fall together: write nothing.
    bool isActive() const { return m_step && m_db->m_importItem == this; }
    void hold(const QString &line, bool rename) { m_lines.append({line, rename}); }

    // Ends the item with the walk's `result`: its writes are kept, and its lines told, when the
    // result is `whole`'s (11 or 22); else they are taken back and the result stands. The result.
    int finish(int result)
    {
        if (!isActive())
            return result;
        m_db->m_importItem = nullptr;
        const bool whole = result == 11 || result == 22;
        const bool open = m_db->openProjectFile(m_operation);
        if (whole && open && m_step->keep()) {
            m_db->closeDB();
            for (const auto &line : qAsConst(m_lines))
                m_db->tellImport(line.first, line.second);
            return result;
        }
        m_step->undo();
        if (open)
            m_db->closeDB();
        qInfo() << m_operation << ": the item's writes are taken back:" << m_lines.size() << "lines untold";
        return whole ? -1 : result;
    }

private:
    ZemraLocalDB *m_db;
    const char *m_operation;
    std::unique_ptr<LocalDb::ProjectStep> m_step;
    QList<QPair<QString, bool>> m_lines;
};

bool ZemraLocalDB::importSourceIsOpenProject(const char *operation)
{
    if (!LocalDb::isSameFile(g_zemPath, g_localDBFilePath))
        return false;
    qInfo() << operation << ": the file to import from is the open project itself:" << g_zemPath;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Record inserts

int ZemraLocalDB::insertImportHeader(ItemKind kind, QString name, QVariantList values,
                                     const ImportMatch &match, ImportName *outcome)
{
    const QString asNamed = name;
    int sameId = 0;
    bool masterTook = false;
    MasterItem inMaster;
    // A padstack reports every failure as -1; a footprint or a pad reports a failed insert as 0.
    const int failed = kind == ItemKind::Padstack ? -1 : 0;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;

    const char *operation = kind == ItemKind::Footprint  ? "add_Zem_FpMaster"
                            : kind == ItemKind::Padstack ? "add_Zem_PadstackMaster"
                                                         : "add_Zem_PadMaster";
    // The project's row that notes `item` and is it: taken. 1 taken, 0 none, -1 failed.
    const auto takeHeld = [&](const MasterItem &item) {
        if (item.id < 1 || !match.heldRow)
            return 0;
        if (!openProjectFile(operation))
            return -1;
        QString heldName;
        const int held = match.heldRow(item, &heldName);
        closeDB();
        if (held < 1)
            return held;
        qInfo() << operation << ":" << asNamed << "is the project's" << heldName << held << ", the master's"
                << item.name << item.id << "revision" << item.revision << "; nothing inserted";
        if (outcome) {
            outcome->name = heldName;
            outcome->same = true;
            outcome->held = true;
            outcome->master = item;
        }
        sameId = held;
        return 1;
    };

    // The master item the imported item is, by its note or its own name.
    MasterItem own;
    if (g_userId >= 1 && match.masterItem) {
        if (!m_masterdb.connectMDB() || !DefaultConnection::isOpenOnMySql()) {
            qInfo() << operation << ": the master database is not connected; nothing inserted";
            m_masterdb.closeMDB();
            return failed;
        }
        own = match.masterItem();
        m_masterdb.closeMDB();
        if (own.id < 0) {
            qInfo() << operation << ": the master's items could not be compared; nothing inserted";
            return failed;
        }
        const int held = takeHeld(own);
        if (held < 0)
            return failed;
        if (held > 0)
            return sameId;
    }

    // A row that met the master and changed since is a later edit of the master item it began as:
    // the master's holding that item's name is no reason to rename it, and a name of another master
    // item would give its note to that one.
    // (The walks ask, with an outcome to fill; the record insert slots keep their plain search.)
    MasterItem began;
    if (g_userId >= 1 && own.id == 0 && outcome) {
        began = importedRowBegan(kind, name, values);
        if (began.id < 0) {
            qInfo() << operation << ": the master item of" << name << "could not be read; nothing inserted";
            return failed;
        }
    }

    if (g_userId < 1 || own.id > 0 || began.id > 0) {
        // Nobody is logged in, and the name has to be free in the project only; or the item is the
        // master item `own`, which its copy notes, as a download's arrival does: under the
        // master's name or an arrival name of it, free here and naming no other master item
        // (importArrivalName); its upload goes by that note. The pad search would answer the name
        // as given, yet the project must never hold two pads of one name.
        // A master item takes a project row of the same content only where that row never met the
        // master: one that notes another master row, or changed since it met one, is another item.
        std::function<int(const QString &)> sameInProject = match.sameInProject;
        if (own.id > 0 && sameInProject)
            sameInProject = [&](const QString &candidate) {
                const int same = match.sameInProject(candidate);
                RowNote note;
                if (same > 0 && !readRowNote(static_cast<int>(kind), same, &note))
                    return -1;
                return same > 0 && note.metMaster() ? 0 : same;
            };
        const bool named = own.id > 0 ? importArrivalName(kind, own, &name, operation, sameInProject, &sameId)
                           : began.id > 0
                               ? importArrivalName(kind, began, &name, operation, sameInProject, &sameId)
                               : makeNameFreeInProject(kind, &name, operation, sameInProject, &sameId);
        if (!named) {
            qInfo() << operation << ": no free name could be established; nothing inserted";
            return failed;
        }
    } else {
        qInfo().noquote().nospace() << (kind == ItemKind::Footprint  ? "footprintName_Exists: "
                                        : kind == ItemKind::Padstack ? "padstackName_Exists: "
                                                                     : "padName_Exists: ")
                                    << name;
        name = freeName(kind, name, match.sameInProject, &sameId, &masterTook, match.sameInMaster, &inMaster);
    }
    switch (kind) {
    case ItemKind::Footprint:
        qInfo() << "add_Zem_FpMaster Final Non-Exists Footprint Name is: " << name;
        break;
    case ItemKind::Padstack:
        qInfo() << "add_Zem_PadstackMaster Final Non-Exists Padstack Name is: " << name;
        break;
    case ItemKind::Pad:
        qInfo() << "add_Zem_PadMaster Final Non-Exists Pad Name is: " << name;
        break;
    }
    // Only the searches answer with a marker; a name made free here is the item's own.
    if (g_userId >= 1 && isErrorMarker(name)) {
        qInfo() << "The free-name search failed with" << name << "; nothing inserted";
        return failed;
    }
    // A master item found under another candidate name may be one the project holds too.
    if (sameId < 1 && inMaster.id > 0 && inMaster.id != own.id) {
        const int held = takeHeld(inMaster);
        if (held < 0)
            return failed;
        if (held > 0)
            return sameId;
    }
    MasterItem master = sameId < 1 && inMaster.id > 0 ? inMaster : own;
    if (sameId > 0 && g_userId >= 1) {
        // The project's row the import takes is the master item it notes, whatever the imported
        // item noted: a padstack or footprint on it is told by that row.
        if (!openProjectFile(operation))
            return failed;
        master = takenRowMaster(kind, sameId, master);
        closeDB();
        if (master.id < 0)
            return failed;
    }
    if (sameId < 1 && master.id > 0) {
        // The copy is this master item: it notes its master row and revision, as an upload that
        // found it so would (cloud id, revision, cloud revision).
        const int cloudAt = kind == ItemKind::Footprint ? 6 : kind == ItemKind::Padstack ? 1 : 25;
        values[cloudAt] = master.id;
        values[cloudAt + 1] = master.revision;
        values[cloudAt + 3] = master.revision;
        qInfo() << operation << ":" << name << "is the master's" << master.name << master.id << "revision"
                << master.revision;
    }
    if (outcome) {
        outcome->name = name;
        outcome->same = sameId > 0;
        outcome->master = master;
        if (name != asNamed) {
            const QString what = QString::fromLatin1(kind == ItemKind::Footprint  ? "footprint"
                                                     : kind == ItemKind::Padstack ? "padstack"
                                                                                  : "pad");
            outcome->renameLine =
                QStringLiteral("%1 was imported as %2: %3")
                    .arg(asNamed, name,
                         masterTook ? QStringLiteral("a %1 of the master has that name").arg(what)
                                    : QStringLiteral("another %1 of the project has that name").arg(what));
        }
    }
    if (sameId > 0) {
        qInfo() << operation << ":" << asNamed << "is the project's" << name << sameId << ", the master's"
                << master.name << master.id << "revision" << master.revision << "; nothing inserted";
        return sameId;
    }

    QString error;
    if (!DefaultConnection::openSqlite(g_localDBFilePath, DefaultConnection::Mode::ReadWrite, &error) ||
        !LocalDb::hasProjectTables()) {
        if (kind == ItemKind::Pad)
            qDebug() << error;
        else
            qDebug() << "Failed to connect DB: " << error;
        return -1;
    }
    qDebug() << (kind == ItemKind::Pad ? "DB connected for add_Zem_PadMaster!...." : "DB connected.");
    // A copy of a master item, or a later edit of one, under a name the import chose in place of
    // its own and its master item's carries a name the program gave: only such a name is given
    // back for the master's (LocalDb::ArrivalNames). It is recorded with the row.
    const MasterItem &namedFor = master.id > 0 ? master : began;
    LocalDb::ArrivalNames::GivenName given(int(kind), name,
                                           namedFor.id > 0 && name != asNamed && name != namedFor.name);
    if (!given.ready())
        return failed;

    QSqlQuery query(DefaultConnection::handle());
    switch (kind) {
    case ItemKind::Footprint:
        query.prepare(
            QStringLiteral("INSERT INTO `14_fp_master`(fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height, "
                           "zem_unit_id, total_pins, source, fp_reg_id_cloud, revision_number, "
                           "is_downloaded, rev_no_cloud) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        break;
    case ItemKind::Padstack:
        query.prepare(
            QStringLiteral("INSERT INTO `05_padstack_master`(pds_name, zempds_mnt_id, pds_reg_id_cloud, "
                           "revision_number, is_downloaded, rev_no_cloud) VALUES(?, ?, ?, ?, ?, ?)"));
        break;
    case ItemKind::Pad:
        query.prepare(
            LocalDb::padInsertStatement({QStringLiteral("pad_id_cloud"), QStringLiteral("revision_number"),
                                         QStringLiteral("is_downloaded"), QStringLiteral("rev_no_cloud")}));
        break;
    }
    query.bindValue(0, name);
    LocalDb::bindAll(query, values, 1);
    if (!query.exec()) {
        switch (kind) {
        case ItemKind::Footprint:
            qDebug() << "fp insert query error: " << query.lastError().text();
            break;
        case ItemKind::Padstack:
            qDebug() << "addPadstackMaster query not executed: " << query.lastError().text();
            break;
        case ItemKind::Pad:
            qDebug() << "Pad insert query error: " << query.lastError().text();
            break;
        }
        return failed;
    }
    const int id = given.keep(query.lastInsertId().toInt());
    if (id < 1)
        return failed;
    switch (kind) {
    case ItemKind::Footprint:
        qDebug() << "14_fp_master ZemToZem localDB Inserted!";
        qInfo() << "Last Inserted Fp id is: " << id;
        break;
    case ItemKind::Padstack:
        qDebug() << "05_padstack_master ZemToZem localDB Inserted!";
        qInfo() << "Last Inserted Padstack id is: " << id;
        break;
    case ItemKind::Pad:
        qDebug() << "01_pad_master ZemToZem localDB Inserted!";
        qInfo() << "Last inserted Pad id is: " << id;
        break;
    }
    return id;
}

bool ZemraLocalDB::importArrivalName(ItemKind kind, const MasterItem &own, QString *name,
                                     const char *operation,
                                     const std::function<int(const QString &)> &sameInProject, int *sameId)
{
    // A name the master holds is the name of its item: a copy that notes `own` under the name of
    // another master item would be two items at once (a sync of it would fetch the other).
    const auto namesAnother = [&](const QString &candidate) {
        if (candidate == own.name)
            return 0;
        const int count = masterNameCount(kind, candidate);
        return count < 0 ? -1 : count > 0 ? 1 : 0;
    };
    // Under an arrival name of the master's name (R_1 noting master R) that is taken here by
    // another item, or is the name of another master item, the copy walks on from the master's
    // name: it comes in as R_2, never as R_1_1, which would no longer tell the master item its note
    // names.
    if (*name != own.name) {
        bool fromMaster = !Names::isRenameOf(*name, own.name);
        if (!fromMaster) {
            const int taken = takenCount(kind, *name);
            const int same = taken > 0 && sameInProject ? sameInProject(*name) : 0;
            const int another = namesAnother(*name);
            if (taken < 0 || same < 0 || another < 0) {
                qInfo() << operation << ": the rows of" << *name << "could not be read";
                return false;
            }
            fromMaster = (taken > 0 && same == 0) || another > 0;
        }
        if (fromMaster) {
            qInfo() << operation << ":" << *name << "comes in under a name of the master's" << own.name;
            *name = own.name;
        }
    }
    return makeNameFreeInProject(kind, name, operation, sameInProject, sameId, namesAnother);
}

ZemraLocalDB::MasterItem ZemraLocalDB::importedRowBegan(ItemKind kind, const QString &name,
                                                        const QVariantList &values)
{
    MasterItem began;
    const int cloudAt = kind == ItemKind::Footprint ? 6 : kind == ItemKind::Padstack ? 1 : 25;
    const int cloud = values.value(cloudAt).toInt();
    const int revNoCloud = values.value(cloudAt + 3).toInt();
    const bool downloadNote =
        kind == ItemKind::Footprint && cloud < 1 && values.value(cloudAt + 2).toInt() == 1 && revNoCloud > 0;
    if (cloud < 1 && !downloadNote)
        return began;
    if (!m_masterdb.connectMDB() || !DefaultConnection::isOpenOnMySql()) {
        m_masterdb.closeMDB();
        began.id = -1;
        return began;
    }
    if (cloud > 0) {
        bool failed = false;
        began.name =
            m_masterdb.notedMasterName(static_cast<ZemraMasterDB::NotedItem>(kind), cloud, name, 0, &failed);
        began.id = failed ? -1 : began.name.isEmpty() ? 0 : cloud;
    } else {
        QSqlQuery query(DefaultConnection::handle());
        for (const QString &candidate : LocalDb::downloadNoteNames(name)) {
            if (!DefaultConnection::exec(
                    query,
                    QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = ? "
                                   "AND revision_number = ? AND review_status <> 0 ORDER "
                                   "BY fp_reg_id DESC LIMIT 1"),
                    {candidate, revNoCloud})) {
                qDebug() << "The master footprint of" << name
                         << "could not be read:" << query.lastError().text();
                began.id = -1;
                break;
            }
            if (query.next()) {
                began.id = query.value(0).toInt();
                began.name = candidate;
                break;
            }
        }
    }
    m_masterdb.closeMDB();
    return began;
}

ZemraLocalDB::MasterItem ZemraLocalDB::takenRowMaster(ItemKind kind, int id, const MasterItem &imported)
{
    const LocalDb::ItemTable &c = LocalDb::itemTable(static_cast<int>(kind));
    MasterItem failed;
    failed.id = -1;
    RowNote note;
    if (!readRowNote(static_cast<int>(kind), id, &note))
        return failed;
    // A downloaded pad notes the master's revision as its own (its rev_no_cloud stays 0).
    const bool unedited = kind == ItemKind::Pad
                              ? LocalDb::padUnedited(note.downloaded, note.revNoCloud, note.revision)
                              : note.revNoCloud > 0 && note.revision == note.revNoCloud;
    if (note.cloud > 0 && unedited) {
        if (note.cloud == imported.id)
            return imported;
        MasterItem noted;
        noted.id = note.cloud;
        noted.revision = note.revision;
        noted.name = note.name;
        return noted;
    }
    if (note.metMaster() || imported.id < 1)
        return MasterItem(); // changed since it met the master, or the master does not hold it
    // Only a row that still is that master row stands in the way: one edited since it met it is
    // another item, which only began as that row.
    QSqlQuery query(DefaultConnection::handle());
    const QString stillIt = kind == ItemKind::Pad
                                ? LocalDb::padUneditedCondition()
                                : QStringLiteral("rev_no_cloud > 0 AND revision_number = rev_no_cloud");
    if (!DefaultConnection::exec(
            query,
            QStringLiteral("SELECT COUNT(*) FROM `%1` WHERE %2 = ? AND %3 <> ? AND %4")
                .arg(QLatin1String(c.table), QLatin1String(c.cloud), QLatin1String(c.key), stillIt),
            {imported.id, id}) ||
        !query.next()) {
        qDebug() << "The project's rows of master row" << imported.id << "of" << c.table
                 << "could not be counted:" << query.lastError().text();
        return failed;
    }
    if (query.value(0).toInt() > 0) {
        qInfo() << note.name << "is not taken for master row" << imported.id << "of" << c.table
                << ": another row of the project is that row.";
        return MasterItem();
    }
    // It never met the master: it notes the master row, as an upload that found it so would.
    if (!DefaultConnection::exec(
            query,
            QStringLiteral("UPDATE `%1` SET %2 = ?, revision_number = ?, rev_no_cloud = ? WHERE %3 = ?")
                .arg(QLatin1String(c.table), QLatin1String(c.cloud), QLatin1String(c.key)),
            {imported.id, imported.revision, imported.revision, id})) {
        qDebug() << "The project's row" << id << "of" << c.table
                 << "could not note its master row:" << query.lastError().text();
        return failed;
    }
    qInfo() << note.name << "notes master row" << imported.id << "of" << c.table << "revision"
            << imported.revision;
    return imported;
}

bool ZemraLocalDB::insertImportDetail(bool pin, const QVariantList &values, LocalDb::StatementCache *cache)
{
    const QString failure = pin ? QStringLiteral("add_fp_detail query not executed: ")
                                : QStringLiteral("add_padstack_detail query not executed: ");
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return false;
    // The caller has pointed the connection at the project file; anywhere else (the other
    // project file, the master, nothing) the row must not be written.
    if (!DefaultConnection::isOpenOnSqlite(g_localDBFilePath)) {
        qDebug() << failure << "the project file is not open";
        return false;
    }
    if (!LocalDb::detailReferencesValid(pin, values, failure))
        return false;
    const QString sql =
        pin ? QStringLiteral(
                  "INSERT INTO `15_fp_detail`(fp_reg_id, pds_reg_id, st_id, point_x, point_y, pinname, "
                  "orientation, zemfp_mntside_id, revision_number) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)")
            : QStringLiteral("INSERT INTO `06_padstack_detail`(pds_reg_id, zempds_layer_id, seq_id, pad_id, "
                             "revision_number) VALUES(?, ?, ?, ?, ?)");
    if (!LocalDb::insertDetailRow(sql, values, cache, failure))
        return false;
    qDebug() << (pin ? "15_fp_detail localDB Inserted!" : "06_padstack_detail zem localDB Inserted!");
    return true;
}

int ZemraLocalDB::add_Zem_FpMaster(QString fpName, int fpMountTypeId, int fp_pkg_id, double compHeight,
                                   int unitId, int totalPins, QString source, int fpRegIdCloud,
                                   int revisionNumber, int isDownloaded, int revNoCloud)
{
    DefaultConnection::CallScope scope;
    const QVariantList values{fpMountTypeId, fp_pkg_id,    compHeight,     unitId,       totalPins,
                              source,        fpRegIdCloud, revisionNumber, isDownloaded, revNoCloud};
    qInfo() << "add_Zem_FpMaster: " << fpName << LocalDb::traceValues(values);
    return insertImportHeader(ItemKind::Footprint, fpName, values);
}

int ZemraLocalDB::add_Zem_PadstackMaster(QString pdsName, int pdsMountTypeId, int pdsRegIdCloud,
                                         int revisionNumber, int isDownloaded, int revNoCloud)
{
    DefaultConnection::CallScope scope;
    const QVariantList values{pdsMountTypeId, pdsRegIdCloud, revisionNumber, isDownloaded, revNoCloud};
    qInfo() << "add_Zem_PadstackMaster: " << pdsName << LocalDb::traceValues(values);
    return insertImportHeader(ItemKind::Padstack, pdsName, values);
}

int ZemraLocalDB::add_Zem_PadMaster(QString padName, int unitId, int pdsMountTypeId, int shapeId,
                                    double diameter, double width, double height, double cornerRadiusChamfer,
                                    double cornerRadiusPercentage, double cornerLeftRight, int sideCount,
                                    double thickNess, int spokeCount, double spokeWidth, int spokeAngle,
                                    double offsetX, double offsetY, QString drillChar, double drillCharSize,
                                    double toleranCep, double toleranCen, QString plated,
                                    double pasteExpansion, double maskeExpansion, double innerdia,
                                    int keepout_obstruct_type, int padIdCloud, int revisionNumber,
                                    int isDownloaded, int revNoCloud)
{
    DefaultConnection::CallScope scope;
    QVariantList values = LocalDb::padRow(padName, unitId, pdsMountTypeId, shapeId, diameter, width, height,
                                          cornerRadiusChamfer, cornerRadiusPercentage, cornerLeftRight,
                                          sideCount, thickNess, spokeCount, spokeWidth, spokeAngle, offsetX,
                                          offsetY, drillChar, drillCharSize, toleranCep, toleranCen, plated,
                                          pasteExpansion, maskeExpansion, innerdia, keepout_obstruct_type);
    values << padIdCloud << revisionNumber << isDownloaded << revNoCloud;
    qInfo() << "addPadMaster: " << LocalDb::traceValues(values);
    values.removeFirst();
    return insertImportHeader(ItemKind::Pad, padName, values);
}

void ZemraLocalDB::add_Zem_FpDetail(int fpregid, int pdsregid, int st_id, double point_x, double point_y,
                                    QString pinname, double orientation, int zemfp_mntside_id,
                                    int revisionNumber)
{
    DefaultConnection::CallScope scope;
    const QVariantList values{fpregid,     pdsregid,         st_id,         point_x, point_y, pinname,
                              orientation, zemfp_mntside_id, revisionNumber};
    qInfo() << "add_Zem_FpDetail: " << LocalDb::traceValues(values);
    insertImportDetail(true, values);
}

void ZemraLocalDB::add_Zem_PadstackDetail(int pdsRegId, int layerId, int seqId, int padId, int revisionNumber)
{
    DefaultConnection::CallScope scope;
    const QVariantList values{pdsRegId, layerId, seqId, padId, revisionNumber};
    qInfo() << "add_Padstack_Detail: " << LocalDb::traceValues(values);
    insertImportDetail(false, values);
}

// ---------------------------------------------------------------------------------------------
// Name lists for the import dialog

int ZemraLocalDB::fetchZemNames(const QString &zemPath, bool footprints)
{
    const char *operation = footprints ? "fetch_Zem2Zem_fpName" : "fetch_Zem2Zem_pdsName";
    qInfo() << (footprints ? "fetch_Zem2Zem_fpName: " : "fetch_Zem2Zem_pdsName: ") << zemPath;
    g_zemPath = zemPath;
    if (g_zemPath.isEmpty())
        return 0;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;

    auto send = [&](const QString &name) {
        if (footprints)
            emit sigSendZemFpName(name);
        else
            emit sigSendZemPdsName(name);
    };

    // Every name is read before the first is sent: a receiver may use the connection.
    QStringList names;
    if (!importSourceIsOpenProject(operation) && openImportFile(operation)) {
        QSqlQuery query(DefaultConnection::handle());
        if (query.exec(footprints ? QStringLiteral("SELECT fp_name FROM `14_fp_master`")
                                  : QStringLiteral("SELECT pds_name FROM `05_padstack_master`"))) {
            while (query.next())
                names << query.value(0).toString();
        } else {
            qDebug() << (footprints ? "fetch_Zem2Zem_fpName select query error: "
                                    : "fetch_Zem2Zem_pdsName select query error: ")
                     << query.lastError().text();
        }
        query.finish();
        closeZemDB();
    }
    for (const QString &name : qAsConst(names))
        send(name);
    send(QStringLiteral("Completed"));
    qInfo() << (footprints ? "fetch_Zem2Zem_fpName completed." : "fetch_Zem2Zem_pdsName completed.");
    return -1;
}

int ZemraLocalDB::fetch_Zem2Zem_fpName(QString zemPath)
{
    DefaultConnection::CallScope scope;
    return fetchZemNames(zemPath, true);
}

int ZemraLocalDB::fetch_Zem2Zem_pdsName(QString zemPath)
{
    DefaultConnection::CallScope scope;
    return fetchZemNames(zemPath, false);
}

// ---------------------------------------------------------------------------------------------
// Dispatcher

int ZemraLocalDB::insert_ZemToZem_Import_Data(QString itemName, QString type)
{
    DefaultConnection::CallScope scope;
    qInfo() << "insert_ZemToZem_Import_Data: " << itemName << type;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;
    m_zemPdsIdMap.clear();
    m_zemPadIdMap.clear();
    m_zemPdsMasterMap.clear();

    if (importSourceIsOpenProject("insert_ZemToZem_Import_Data"))
        return -1;
    if (!openImportFile("insert_ZemToZem_Import_Data")) {
        qDebug() << "Failed to connectZemDB : " << g_zemPath;
        return -1;
    }
    qDebug() << "zemDB connected.";

    const bool footprint = type == QLatin1String("#Footprint");
    if (!footprint && type != QLatin1String("#Padstack"))
        return 0;

    int id = 0;
    {
        QSqlQuery query(DefaultConnection::handle());
        query.prepare(footprint
                          ? QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = ?")
                          : QStringLiteral("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = ?"));
        query.addBindValue(itemName);
        if (!query.exec()) {
            qDebug() << "Error" << query.lastError().text();
            return -1;
        }
        while (query.next())
            id = query.value(0).toInt();
    }
    if (id < 1) {
        qInfo() << "insert_ZemToZem_Import_Data: " << itemName << "is not in" << g_zemPath;
        return -1;
    }
    return footprint ? insert_ZemToZem_Fp_Data(id) : insert_ZemToZem_Pds_Data(id);
}

// ---------------------------------------------------------------------------------------------
// Padstack walk

int ZemraLocalDB::readImportPadstack(int pdsRegId, ImportPadstack *out)
{
    out->sourceId = pdsRegId;
    {
        QSqlQuery query(DefaultConnection::handle());
        query.prepare(
            QStringLiteral("SELECT pds_name, zempds_mnt_id, pds_reg_id_cloud, revision_number, "
                           "is_downloaded, rev_no_cloud FROM `05_padstack_master` WHERE pds_reg_id = ?"));
        query.addBindValue(pdsRegId);
        if (!query.exec()) {
            qDebug() << "Error for 05_padstack_master" << query.lastError().text();
            return ReadFailed;
        }
        if (!query.next()) {
            qDebug() << "Error for 05_padstack_master"
                     << "no padstack has the id" << pdsRegId;
            return ReadNoRow;
        }
        out->name = query.value(0).toString();
        out->header = {query.value(1).toInt(), query.value(2).toInt(), query.value(3).toInt(),
                       query.value(4).toInt(), query.value(5).toInt()};
    }
    {
        QSqlQuery query(DefaultConnection::handle());
        query.prepare(
            QStringLiteral("SELECT DISTINCT `01_pad_master`.`pad_id`, %1, `01_pad_master`.`pad_id_cloud`, "
                           "`01_pad_master`.`revision_number`, `01_pad_master`.`is_downloaded`, "
                           "`01_pad_master`.`rev_no_cloud` FROM `01_pad_master` INNER JOIN "
                           "`06_padstack_detail` ON `06_padstack_detail`.`pad_id` = "
                           "`01_pad_master`.`pad_id` WHERE `06_padstack_detail`.`pds_reg_id` = ?")
                .arg(LocalDb::padRowColumns(QStringLiteral("`01_pad_master`"))));
        query.addBindValue(pdsRegId);
        if (!query.exec()) {
            qDebug() << "Error for 06_padstack_detail" << query.lastError().text();
            return ReadFailed;
        }
        while (query.next()) {
            ImportPadstack::Pad pad;
            pad.sourceId = query.value(0).toInt();
            pad.values = LocalDb::readPadRow(query, 1);
            pad.values << query.value(27).toInt() << query.value(28).toInt() << query.value(29).toInt()
                       << query.value(30).toInt();
            out->pads.append(pad);
        }
    }
    {
        QSqlQuery query(DefaultConnection::handle());
        query.prepare(QStringLiteral(
            "SELECT `06_padstack_detail`.`pad_id`, `06_padstack_detail`.`zempds_layer_id`, "
            "`06_padstack_detail`.`seq_id`, `01_pad_master`.`revision_number` FROM `06_padstack_detail` "
            "INNER JOIN "
            "`05_padstack_master` ON `06_padstack_detail`.`pds_reg_id` = `05_padstack_master`.`pds_reg_id` "
            "INNER "
            "JOIN `01_pad_master` ON `06_padstack_detail`.`pad_id` = `01_pad_master`.`pad_id` WHERE "
            "`06_padstack_detail`.`pds_reg_id` = ?"));
        query.addBindValue(pdsRegId);
        if (!query.exec()) {
            qDebug() << "Error for 06_padstack_detail" << query.lastError().text();
            return ReadLayersFailed;
        }
        while (query.next())
            out->layers.append({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(),
                                query.value(3).toInt()});
    }
    return ReadDone;
}

int ZemraLocalDB::writeImportPadstack(const ImportPadstack &padstack, bool *complete, ImportName *used)
{
    *complete = false;
    *used = ImportName();
    m_zemPdsMasterMap.remove(padstack.sourceId);
    // The pads first: a pad the project holds already is taken, not copied again, so a run brings
    // each pad once: logged in, first the pad noting the master pad the imported one is; then one
    // of the same name and values, under its name or one of its candidates.
    bool allWritten = true;
    for (const ImportPadstack::Pad &pad : padstack.pads) {
        if (isUploadMultiplePds && globalPadRegIdList.contains(pad.sourceId)) {
            qInfo() << pad.sourceId << " this pad uploaded already!...";
            continue;
        }
        if (isUploadMultiplePds) {
            qInfo() << pad.sourceId << " this pad not inserted(zem) already.";
            globalPadRegIdList.append(pad.sourceId);
            qInfo() << "globalPadRegIdList.size(): " << globalPadRegIdList.size();
        }
        QVariantList values = pad.values;
        const QString padName = values.takeFirst().toString();
        qInfo() << "addPadMaster: " << LocalDb::traceValues(pad.values);
        const QVariantList fields = pad.values.mid(0, 26);
        ImportMatch match;
        match.sameInProject = [&fields](const QString &candidate) {
            static const QString sql =
                QStringLiteral("SELECT pad_id FROM `01_pad_master` WHERE %1 ORDER BY pad_id LIMIT 1")
                    .arg(LocalDb::samePadValuesCondition());
            QVariantList row = fields;
            row[0] = candidate;
            QSqlQuery query(DefaultConnection::handle());
            if (!DefaultConnection::exec(query, sql, row)) {
                qDebug() << "The project's pad" << candidate
                         << "could not be compared:" << query.lastError().text();
                return -1;
            }
            return query.next() ? query.value(0).toInt() : 0;
        };
        // The master's pad of the name is the very item when it holds the same values.
        match.sameInMaster = [&fields](const QString &candidate) {
            QVariantList row = fields;
            row[0] = candidate;
            MasterItem same;
            same.id = LocalDb::sameMasterPad(row, &same.revision);
            same.name = candidate;
            return same;
        };
        // The master pad the imported one is: the one it notes, as the upload takes a note, or the
        // master's pad of its name with the same values.
        match.masterItem = [&fields, &pad, &match]() {
            MasterItem item;
            item.revision = pad.values.value(27).toInt();
            item.id = LocalDb::masterPadOf(fields, pad.values.value(26).toInt(), pad.values.value(28).toInt(),
                                           pad.values.value(29).toInt(), item.revision, &item.name);
            return item.id != 0 ? item : match.sameInMaster(fields.at(0).toString());
        };
        // The project's pad that came from that master row at its revision, unchanged since: of
        // the master's name or one it took on arrival, with the same values.
        match.heldRow = [&fields](const MasterItem &item, QString *name) {
            static const QString sql =
                QStringLiteral("SELECT pad_id, %1 FROM `01_pad_master` WHERE pad_id_cloud = ? AND "
                               "revision_number = ? AND %2 ORDER BY pad_id")
                    .arg(LocalDb::padRowColumns(), LocalDb::padUneditedCondition());
            QSqlQuery query(DefaultConnection::handle());
            if (!DefaultConnection::exec(query, sql, {item.id, item.revision})) {
                qDebug() << "The project's pads of master pad" << item.id
                         << "could not be read:" << query.lastError().text();
                return -1;
            }
            while (query.next()) {
                const QVariantList here = LocalDb::readPadRow(query, 1);
                if (Names::isRenameOf(here.at(0).toString(), item.name) && here.mid(1) == fields.mid(1)) {
                    *name = here.at(0).toString();
                    return query.value(0).toInt();
                }
            }
            return 0;
        };
        ImportName padUsed;
        const int padId = insertImportHeader(ItemKind::Pad, padName, values, match, &padUsed);
        if (padId > 0) {
            m_zemPadIdMap.insert(pad.sourceId, padId);
            if (!padUsed.renameLine.isEmpty() && !padUsed.same)
                tellImport(padUsed.renameLine, true);
        } else {
            allWritten = false;
        }
    }
    qDebug() << "01_pad_master table data inserted!...";
    if (!allWritten) {
        qInfo() << "insert_ZemToZem_Pds_Data: " << padstack.name
                << "was not imported: some of its pads were not";
        return 0;
    }

    // The padstack as it stands on the project's pads, with their notes. The project's padstack
    // that notes the master padstack it is, is taken; then the project's padstack of its name (or
    // of one of its candidates) that is made alike; the master's active padstack of a name that
    // is made alike is the very item too, and keeps its name. Read from the project file once,
    // when first asked; before the master is asked.
    LocalDb::PadstackContent source;
    int sourceRead = 0; // 1 read, -1 failed
    const auto readSource = [this, &padstack, &source, &sourceRead]() {
        if (sourceRead != 0)
            return sourceRead > 0;
        sourceRead = -1;
        source.mountTypeId = padstack.header.value(0).toInt();
        QSqlQuery pad(DefaultConnection::handle());
        for (const ImportPadstack::Layer &layer : padstack.layers) {
            const int padId = m_zemPadIdMap.value(layer.sourcePad);
            if (!DefaultConnection::exec(
                    pad,
                    QStringLiteral("SELECT %1, CASE WHEN %2 THEN COALESCE(pad_id_cloud, 0) ELSE 0 END FROM "
                                   "`01_pad_master` WHERE pad_id = ?")
                        .arg(LocalDb::padRowColumns(), LocalDb::padUneditedCondition()),
                    {padId}) ||
                !pad.next()) {
                qDebug() << "insert_ZemToZem_Pds_Data: the pads of" << padstack.name
                         << "could not be read back:" << pad.lastError().text();
                return false;
            }
            source.layers.append(
                {layer.layerId, layer.seqId, padId, 0, LocalDb::readPadRow(pad, 0), pad.value(26).toInt()});
        }
        source.sortLayers();
        sourceRead = 1;
        return true;
    };
    // The project's padstacks of its name or a candidate's that note a master row, unchanged
    // since: one of them may be the same item.
    QList<NotedRow> notedHere;
    if (g_userId >= 1) {
        if (!openProjectFile("insert_ZemToZem_Pds_Data"))
            return -1;
        if (!readSource())
            return 0;
        if (!readNotedRows(static_cast<int>(ItemKind::Padstack), padstack.name, &notedHere))
            return 0;
    }
    // The content of each master padstack found to be the very item, for the held row's test.
    QHash<int, LocalDb::PadstackContent> inMaster;
    ImportMatch match;
    match.sameInProject = [&source, &readSource](const QString &candidate) {
        if (!readSource())
            return -1;
        QSqlQuery ids(DefaultConnection::handle());
        if (!DefaultConnection::exec(ids,
                                     QStringLiteral("SELECT pds_reg_id FROM `05_padstack_master` WHERE "
                                                    "pds_name = ? ORDER BY pds_reg_id"),
                                     {candidate}))
            return -1;
        QList<int> found;
        while (ids.next())
            found << ids.value(0).toInt();
        for (const int id : qAsConst(found)) {
            LocalDb::PadstackContent inProject;
            if (!LocalDb::readPadstackContent(id, &inProject))
                return -1;
            if (source.sameAs(inProject))
                return id;
        }
        return 0;
    };
    match.sameInMaster = [&source, &sourceRead, &inMaster](const QString &candidate) {
        MasterItem same;
        if (sourceRead < 1) {
            same.id = -1;
            return same;
        }
        LocalDb::PadstackContent content;
        same.id = LocalDb::sameActiveMasterPadstack(candidate, source, &same.revision, &content);
        same.name = candidate;
        if (same.id > 0)
            inMaster.insert(same.id, content);
        return same;
    };
    // The master padstack the imported one is: the one it notes, as the upload takes a note, when
    // it holds that row's content (whatever names its pads took, as a download may give them); or
    // the master's active padstack of its name; or the one a padstack of the project of its name or
    // a candidate's notes, when the imported one is made alike (its pads the master's by their
    // names or notes): the project holds that master item, and this is it.
    match.masterItem = [this, &padstack, &source, &sourceRead, &inMaster, &match, &notedHere]() {
        // The master row a note names, when the imported padstack holds its content.
        const auto notedRow = [&](int cloudId, const QString &name, int revision, bool padNamesAside) {
            MasterItem item;
            item.id = LocalDb::masterPadstackOf(m_masterdb, cloudId, name, revision, &item.name,
                                                LocalDb::NotedRevision::AnyReviewed);
            LocalDb::PadstackContent content;
            if (item.id > 0 && !LocalDb::readPadstackContent(item.id, &content))
                item.id = -1;
            if (item.id > 0 &&
                (padNamesAside ? source.sameValuesAs(content) : source.sameAsInMaster(content))) {
                item.revision = revision;
                inMaster.insert(item.id, content);
            } else if (item.id > 0) {
                item = MasterItem();
            }
            return item;
        };
        MasterItem item;
        if (sourceRead < 1) {
            item.id = -1;
            return item;
        }
        const int cloudId = padstack.header.value(1).toInt();
        const int revision = padstack.header.value(2).toInt();
        if (cloudId > 0 && revision > 0 && revision == padstack.header.value(4).toInt())
            item = notedRow(cloudId, padstack.name, revision, true);
        if (item.id == 0)
            item = match.sameInMaster(padstack.name);
        for (const NotedRow &here : qAsConst(notedHere)) {
            if (item.id != 0)
                break;
            item = notedRow(here.cloud, here.name, here.revision, false);
        }
        return item;
    };
    // The project's padstack that came from that master row at its revision, unchanged since: of
    // the master's name or one it took on arrival, with the master's layers and pad values.
    match.heldRow = [&inMaster](const MasterItem &item, QString *name) {
        QSqlQuery query(DefaultConnection::handle());
        if (!DefaultConnection::exec(
                query,
                QStringLiteral(
                    "SELECT pds_reg_id, pds_name FROM `05_padstack_master` WHERE pds_reg_id_cloud = "
                    "? AND rev_no_cloud = ? AND revision_number = rev_no_cloud ORDER BY pds_reg_id"),
                {item.id, item.revision})) {
            qDebug() << "The project's padstacks of master padstack" << item.id
                     << "could not be read:" << query.lastError().text();
            return -1;
        }
        return LocalDb::firstAlikeRow(
            query, [&item](const QString &rowName) { return Names::isRenameOf(rowName, item.name); },
            [&](int pdsRegId) {
                LocalDb::PadstackContent here;
                if (!LocalDb::readPadstackContent(pdsRegId, &here, true))
                    return -1;
                return here.sameValuesAs(inMaster.value(item.id)) ? 1 : 0;
            },
            name);
    };
    qInfo() << "add_Zem_PadstackMaster: " << padstack.name << LocalDb::traceValues(padstack.header);
    const int newId = insertImportHeader(ItemKind::Padstack, padstack.name, padstack.header, match, used);
    qInfo() << "add_Zem_PadstackMaster return pds_zem_reg_id is: " << newId;
    if (newId < 1)
        return 0;
    if (used->same) {
        m_zemPdsIdMap.insert(padstack.sourceId, newId);
        m_zemPdsMasterMap.insert(padstack.sourceId, used->master.id);
        *complete = true;
        return newId;
    }

    if (!openProjectFile("insert_ZemToZem_Pds_Data"))
        return -1;
    LocalDb::StatementCache statements;
    for (const ImportPadstack::Layer &layer : padstack.layers) {
        const int padId = m_zemPadIdMap.value(layer.sourcePad);
        if (padId < 1) {
            qDebug() << "add_padstack_detail query not executed: "
                     << "pad" << layer.sourcePad << "was not copied; layer row skipped";
            allWritten = false;
            continue;
        }
        const QVariantList row{newId, layer.layerId, layer.seqId, padId, layer.padRevision};
        qInfo() << "add_Padstack_Detail: " << LocalDb::traceValues(row);
        if (!insertImportDetail(false, row, &statements))
            allWritten = false;
    }
    statements.clear();
    qDebug() << "06_padstack_detail table data inserted!.";
    if (allWritten) {
        // Only a complete copy takes pins: a padstack that lacks some of its pads is no copy.
        m_zemPdsIdMap.insert(padstack.sourceId, newId);
        m_zemPdsMasterMap.insert(padstack.sourceId, used->master.id);
        if (used->renameLine.isEmpty())
            tellImport(padstack.name + QStringLiteral(" - Padstack Imported Successfully."));
        else
            tellImport(used->renameLine, true);
    } else {
        qInfo() << "insert_ZemToZem_Pds_Data: " << padstack.name << "was imported without some of its pads";
    }
    *complete = allWritten;
    return newId;
}

int ZemraLocalDB::insert_ZemToZem_Pds_Data(int pdsRegId)
{
    DefaultConnection::CallScope scope;
    qInfo() << "insert_ZemToZem_Pds_Data: " << pdsRegId;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;
    if (importSourceIsOpenProject("insert_ZemToZem_Pds_Data"))
        return -1;
    if (!openImportFile("insert_ZemToZem_Pds_Data")) {
        qDebug() << "Failed to connectZemDB: " << g_zemPath;
        return -1;
    }
    ImportPadstack padstack;
    const int read = readImportPadstack(pdsRegId, &padstack);
    closeZemDB();
    if (read == ReadLayersFailed)
        return -1;
    if (read != ReadDone)
        return 0;

    // A padstack of its own brings every pad it uses.
    m_zemPadIdMap.clear();
    ImportItem item(this, "insert_ZemToZem_Pds_Data");
    if (!item.isActive())
        return -1;
    bool complete = false;
    ImportName used;
    const int newId = writeImportPadstack(padstack, &complete, &used);
    if (newId < 0)
        return item.finish(-1);
    if (used.held)
        tellImport(heldLine(false, padstack.name, used.name, used.master.name, used.master.revision), true);
    else if (used.same)
        tellImport(padstack.name + QStringLiteral(" - Padstack is in the project already: the project's "
                                                  "padstack of that name is the same."));
    return item.finish(newId > 0 && complete ? 22 : 0);
}

// ---------------------------------------------------------------------------------------------
// Footprint walk

int ZemraLocalDB::insert_ZemToZem_Fp_Data(int fpRegId)
{
    DefaultConnection::CallScope scope;
    qInfo() << "insert_ZemToZem_Fp_Data: " << fpRegId;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;
    if (importSourceIsOpenProject("insert_ZemToZem_Fp_Data"))
        return -1;
    if (!openImportFile("insert_ZemToZem_Fp_Data")) {
        qDebug() << "Failed to connectZemDB: " << g_zemPath;
        return -1;
    }

    // Everything the copy needs, read from the other file in one turn.
    QString name;
    QVariantList header;
    {
        QSqlQuery query(DefaultConnection::handle());
        query.prepare(QStringLiteral("SELECT fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height, zem_unit_id, "
                                     "total_pins, source, fp_reg_id_cloud, revision_number, is_downloaded, "
                                     "rev_no_cloud FROM `14_fp_master` WHERE fp_reg_id = ?"));
        query.addBindValue(fpRegId);
        if (!query.exec()) {
            qDebug() << "insert_ZemToZem_Fp_Data query error: " << query.lastError().text();
            return -1;
        }
        if (!query.next()) {
            qDebug() << "insert_ZemToZem_Fp_Data query error: "
                     << "no footprint has the id" << fpRegId;
            return -1;
        }
        name = query.value(0).toString();
        header = {query.value(1).toInt(), query.value(2).toInt(), query.value(3).toDouble(),
                  query.value(4).toInt(), query.value(5).toInt(), query.value(6).toString(),
                  query.value(7).toInt(), query.value(8).toInt(), query.value(9).toInt(),
                  query.value(10).toInt()};
    }
    QList<int> padstackIds;
    {
        QSqlQuery query(DefaultConnection::handle());
        query.prepare(QStringLiteral("SELECT DISTINCT pds_reg_id FROM `15_fp_detail` WHERE fp_reg_id = ?"));
        query.addBindValue(fpRegId);
        if (!query.exec()) {
            qDebug() << "Error padstack_name from 15_fp_detail: " << query.lastError().text();
            return -1;
        }
        while (query.next())
            padstackIds << query.value(0).toInt();
    }
    bool complete = true;
    QVector<ImportPadstack> padstacks;
    for (const int pdsRegId : qAsConst(padstackIds)) {
        qDebug() << "List Pds Reg Id: " << pdsRegId;
        ImportPadstack padstack;
        const int read = readImportPadstack(pdsRegId, &padstack);
        if (read == ReadLayersFailed)
            return -1;
        if (read == ReadDone)
            padstacks.append(padstack);
        else if (read == ReadFailed)
            complete = false;
        // ReadNoRow: the pins that name a missing padstack are not read below either.
    }
    struct Pin
    {
        int sourcePds;
        QVariantList values; // point_x, point_y, pinname, orientation, zemfp_mntside_id, revision_number
    };
    QVector<Pin> pins;
    {
        QSqlQuery query(DefaultConnection::handle());
        query.prepare(QStringLiteral(
            "SELECT `15_fp_detail`.`pds_reg_id`, `15_fp_detail`.`point_x`, `15_fp_detail`.`point_y`, "
            "`15_fp_detail`.`pinname`, `15_fp_detail`.`orientation`, `15_fp_detail`.`zemfp_mntside_id`, "
            "`15_fp_detail`.`revision_number` FROM `15_fp_detail` INNER JOIN `14_fp_master` ON "
            "`15_fp_detail`.`fp_reg_id` = `14_fp_master`.`fp_reg_id` INNER JOIN `05_padstack_master` ON "
            "`15_fp_detail`.`pds_reg_id` = `05_padstack_master`.`pds_reg_id` WHERE "
            "`15_fp_detail`.`fp_reg_id` = ?"));
        query.addBindValue(fpRegId);
        if (!query.exec()) {
            qDebug() << "Error 15_fp_detail_mdb: " << query.lastError().text();
            return -1;
        }
        while (query.next())
            pins.append({query.value(0).toInt(),
                         {query.value(1).toDouble(), query.value(2).toDouble(), query.value(3).toString(),
                          query.value(4).toDouble(), query.value(5).toInt(), query.value(6).toInt()}});
    }
    closeZemDB();

    // The footprint comes in whole or not at all: what its walk wrote is taken back when any of
    // it fails (a pin that cannot follow, a master lookup that fails after the padstacks are in),
    // as the item ends without finish().
    ImportItem item(this, "insert_ZemToZem_Fp_Data");
    if (!item.isActive())
        return -1;
    // The copies, written on the project file. While a user is logged in the padstacks go first,
    // for the footprint is the master's only when it stands on the master's padstacks; else the
    // header goes first, so that a header the project refuses leaves nothing behind.
    const bool headerFirst = g_userId < 1;
    ImportName used;
    int newFpId = 0;
    if (headerFirst) {
        qInfo() << "add_Zem_FpMaster: " << name << LocalDb::traceValues(header);
        newFpId = insertImportHeader(ItemKind::Footprint, name, header, {}, &used);
        if (newFpId < 1) {
            qInfo() << "insert_ZemToZem_Fp_Data: the footprint header of" << name << "could not be written";
            return -1;
        }
    }
    {
        PadSkipReset padSkipReset(this);
        // A pad shared by two padstacks of the footprint is copied once.
        setIsUploadMultiplePds(padstackIds.size() >= 2);
        m_zemPdsIdMap.clear();
        m_zemPadIdMap.clear();
        m_zemPdsMasterMap.clear();
        for (const ImportPadstack &padstack : qAsConst(padstacks)) {
            bool padstackComplete = false;
            ImportName padstackUsed;
            const int newId = writeImportPadstack(padstack, &padstackComplete, &padstackUsed);
            if (newId < 0)
                return -1;
            if (!padstackComplete)
                complete = false;
        }
        qDebug() << "05_padstack_master list inserted!..." << padstacks.size();
    }

    if (!headerFirst) {
        // The footprint as the master would hold it: its pins on the master padstacks the
        // imported ones are.
        LocalDb::FootprintContent content;
        content.header = LocalDb::FootprintContent::headerOf(
            header.value(0).toInt(), header.value(1).toInt(), header.value(2).toDouble(),
            header.value(3).toInt(), header.value(4).toInt(), header.value(5).toString());
        for (const Pin &pin : qAsConst(pins))
            content.addPin(m_zemPdsMasterMap.value(pin.sourcePds), pin.values.value(0).toDouble(),
                           pin.values.value(1).toDouble(), pin.values.value(2).toString(),
                           pin.values.value(3).toDouble(), pin.values.value(4).toInt());
        qInfo() << "add_Zem_FpMaster: " << name << LocalDb::traceValues(header);
        newFpId = insertImportHeader(ItemKind::Footprint, name, header,
                                     importFootprintMatch(name, header, content), &used);
        if (newFpId < 1) {
            qInfo() << "insert_ZemToZem_Fp_Data: the footprint header of" << name << "could not be written";
            return -1;
        }
    }
    if (used.held) {
        if (!complete) {
            qInfo() << "insert_ZemToZem_Fp_Data: " << name << "was imported without some of its pads";
            return -1;
        }
        tellImport(heldLine(true, name, used.name, used.master.name, used.master.revision), true);
        return item.finish(11);
    }

    if (!openProjectFile("insert_ZemToZem_Fp_Data")) {
        qDebug() << "Failed to connect for store zem 15_fp_detail.";
        return -1;
    }
    LocalDb::StatementCache statements;
    for (const Pin &pin : qAsConst(pins)) {
        const int pdsId = m_zemPdsIdMap.value(pin.sourcePds);
        if (pdsId < 1) {
            qDebug() << "add_fp_detail query not executed: "
                     << "padstack" << pin.sourcePds << "was not copied; pin" << pin.values.value(2).toString()
                     << "skipped";
            complete = false;
            continue;
        }
        QVariantList row{newFpId, pdsId, 1};
        row += pin.values;
        qInfo() << "add_Zem_FpDetail: " << LocalDb::traceValues(row);
        if (!insertImportDetail(true, row, &statements))
            complete = false;
    }
    statements.clear();
    closeDB();
    if (!complete) {
        qInfo() << "insert_ZemToZem_Fp_Data: " << name << "was imported without some of its pins or pads";
        return -1;
    }
    if (used.renameLine.isEmpty())
        tellImport(name + QStringLiteral(" - Footprint Imported Successfully."));
    else
        tellImport(used.renameLine, true);
    return item.finish(11);
}

ZemraLocalDB::ImportMatch ZemraLocalDB::importFootprintMatch(const QString &name, const QVariantList &header,
                                                             const LocalDb::FootprintContent &content)
{
    // Only a footprint on the master's padstacks may be the master's, or one the project holds by
    // its note; it is never taken for a project footprint by its name.
    ImportMatch match;
    if (!content.onMasterPadstacks)
        return match;
    match.sameInMaster = [content](const QString &candidate) {
        MasterItem same;
        same.id = LocalDb::sameActiveMasterFootprint(candidate, content, &same.revision);
        same.name = candidate;
        return same;
    };
    // The project's footprints of its name or a candidate's that note a master row, unchanged
    // since: one of them may be the same item.
    QList<NotedRow> notedHere;
    bool notedRead = false;
    if (openProjectFile("insert_ZemToZem_Fp_Data")) {
        notedRead = readNotedRows(static_cast<int>(ItemKind::Footprint), name, &notedHere);
        closeDB();
    }
    // The master footprint the imported one is: the one it notes (by id, or a download's by its
    // name and revision), as the upload takes a note, when it is made alike; or the master's active
    // footprint of its name; or the one a footprint of the project of its name or a candidate's
    // notes, made alike: the project holds that master item, and the imported one is it.
    match.masterItem = [name, header, content, notedHere, notedRead, sameInMaster = match.sameInMaster]() {
        MasterItem item;
        const int revision = header.value(7).toInt();
        if (revision == header.value(9).toInt() &&
            (header.value(6).toInt() > 0 || header.value(8).toInt() == 1)) {
            item.id =
                LocalDb::notedMasterFootprint(header.value(6).toInt(), name, revision, content, &item.name);
            item.revision = revision;
        }
        if (item.id == 0)
            item = sameInMaster(name);
        if (item.id == 0 && !notedRead)
            item.id = -1;
        for (const NotedRow &here : notedHere) {
            if (item.id != 0)
                break;
            item.id =
                LocalDb::notedMasterFootprint(here.cloud, here.name, here.revision, content, &item.name);
            item.revision = here.revision;
        }
        return item;
    };
    // The project's footprint that came from that master row at its revision, unchanged since (by
    // its note; a download notes no id, only that it was downloaded): of the master's name or one
    // it took on arrival, made alike.
    match.heldRow = [content](const MasterItem &item, QString *heldName) {
        QSqlQuery query(DefaultConnection::handle());
        if (!DefaultConnection::exec(
                query,
                QStringLiteral(
                    "SELECT fp_reg_id, fp_name FROM `14_fp_master` WHERE rev_no_cloud = ? AND "
                    "revision_number = rev_no_cloud AND (COALESCE(fp_reg_id_cloud, 0) = ? OR "
                    "(COALESCE(fp_reg_id_cloud, 0) < 1 AND is_downloaded = 1)) ORDER BY fp_reg_id"),
                {item.revision, item.id})) {
            qDebug() << "The project's footprints of master footprint" << item.id
                     << "could not be read:" << query.lastError().text();
            return -1;
        }
        return LocalDb::firstAlikeRow(
            query, [&item](const QString &rowName) { return Names::isRenameOf(rowName, item.name); },
            [&content](int fpRegId) {
                LocalDb::FootprintContent here;
                if (!LocalDb::readFootprintContent(fpRegId, &here, true))
                    return -1;
                return here.sameAs(content) ? 1 : 0;
            },
            heldName);
    };
    return match;
}

void ZemraLocalDB::tellImport(const QString &line, bool rename)
{
    if (m_importItem) {
        m_importItem->hold(line, rename);
        return;
    }
    if (rename)
        m_importRenames << line;
    emit sendLogMessage_sgnl_LDB(line);
}

QStringList ZemraLocalDB::takeImportRenames()
{
    QStringList lines;
    lines.swap(m_importRenames);
    return lines;
}
