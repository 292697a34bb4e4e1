// Download from the master database: the receiving end.
//
// The master client reads approved master rows and emits them one at a time (header, then for
// each padstack its header, its pads and its layer rows, then the pins); these slots run inside
// the emit, store the row in the open project file and answer the new local id, which the
// master notes in its _local columns and sends back with the layer and pin rows. A header slot
// also decides what happens to a project item of the same name: an older or edited downloaded
// copy is replaced, a revision already here unedited is refused, and beside any other item of the
// name (one made here among them, which keeps its name) the incoming item takes a free name.
//
// A padstack or pad is stored once however many footprints bring it: a padstack or pad revision
// the project already holds unedited is that item, and the rows that follow point at it. A
// padstack is that revision by its master note (under the master's name or one it took on
// arrival), or, without a note, by its name; a padstack noting another master row is never it.
// Either way it must hold the layer rows the master sends, one pad of the same values on each
// layer and sequence: its pads are the incoming ones, and it is never added to. A pad is that pad
// by its note, or by a name on the way with the same values. Any other item of the name is
// another one, and the incoming item takes a free name, so names stay unique. A name the download
// gives in place of the master's is recorded as the program's (LocalDb::ArrivalNames): only such a
// name is ever given back for the master's.
//
// What a download remembers here (the pads of a padstack it landed on, the items it brought)
// begins with its first row and is gone when it ends, on every path: the next download, into
// this project or another, starts from nothing. A download that completed gives the master's
// names back (giveMasterNamesBack, as every upload and sync does) and leaves the words its caller
// shows, which name the local names where they are not the master's.

#include "localdb/zemralocaldb.h"

#include "localdb/zemralocaldb_p.h"
#include "localdb/zemralocaldb_rows_p.h"
#include "masterdb/zemramasterdb_p.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "shell/logline.h"
#include "shell/names.h"

#include <QDebug>
#include <QPointer>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringBuilder>

#include <functional>

namespace {

// What a footprint header does about a project footprint of the same name.
enum class Clash
{
    Refuse,         // the project already holds this revision, unedited
    Replace,        // an older, edited or uploaded copy: it goes, with what only it uses
    RenameIncoming, // anything else (a footprint made here among them, which keeps its name): the
                    // incoming footprint takes a free name
};

Clash decideClash(int downloaded, int cloud, int local, int incoming)
{
    const bool sameRevision = local == cloud && cloud == incoming;
    if (downloaded == 0) {
        if (cloud > 0)
            return sameRevision ? Clash::Refuse : Clash::Replace;
        return Clash::RenameIncoming;
    }
    if (downloaded == 1)
        return sameRevision ? Clash::Refuse : Clash::Replace;
    return Clash::RenameIncoming;
}

// The first id that `sql` finds with `binds`; 0 when it finds none, -1 (logged with
// `errorText`) when it fails.
int firstId(const QString &sql, const QVariantList &binds, const char *errorText)
{
    QSqlQuery query(DefaultConnection::handle());
    DefaultConnection::prepare(query, sql);
    LocalDb::bindAll(query, binds);
    if (!query.exec()) {
        qDebug() << errorText << query.lastError().text();
        return -1;
    }
    const int id = query.next() ? query.value(0).toInt() : 0;
    query.finish();
    return id;
}

// The project's pad on a layer of a padstack it holds, for a master pad sent on that layer.
struct HeldPadRow
{
    int id = 0;
    bool otherName = false; // under another name than the master's
};

// A padstack the project holds, as far as a download compares it with the one it sends.
struct HeldPadstack
{
    int id = 0;
    QString name;
};

// The project padstacks `sql` lists (id and name first) with `binds`, in its order. False (logged
// with `errorText`) when the read fails.
bool listPadstacks(const QString &sql, const QVariantList &binds, const char *errorText,
                   QList<HeldPadstack> *out)
{
    QSqlQuery query(DefaultConnection::handle());
    DefaultConnection::prepare(query, sql);
    LocalDb::bindAll(query, binds);
    if (!query.exec()) {
        qDebug() << errorText << query.lastError().text();
        return false;
    }
    while (query.next())
        out->append({query.value(0).toInt(), query.value(1).toString()});
    return true;
}

// Whether project padstack `pdsRegId` holds the layer rows the download sends (each layer and
// sequence with a pad of the same values; the pads' names play no part) on mount type
// `mountType`: then *pads takes the project's pad of each master pad on them. Any padstack holds
// them when they are not known (a header not sent by a download). False (logged) when the
// padstack cannot be read.
bool holdsSentLayers(int pdsRegId, int mountType, bool *same, QHash<int, HeldPadRow> *pads)
{
    *same = false;
    pads->clear();
    const QVector<ZemraMasterDB::SentLayer> *sent = ZemraMasterDB::sendingPadstackLayers();
    if (!sent) {
        *same = true;
        return true;
    }
    LocalDb::PadstackContent held;
    if (!LocalDb::readPadstackContent(pdsRegId, &held))
        return false;
    if (held.mountTypeId != mountType || held.layers.size() != sent->size())
        return true;
    const auto key = [](int layer, int seq, const QVariantList &pad) {
        return QString::number(layer) + QLatin1Char('|') + QString::number(seq) + QLatin1Char('|') +
               LocalDb::traceValues(pad.mid(1));
    };
    QHash<QString, const LocalDb::PadstackContent::Layer *> heldPads; // layer, sequence, pad values
    for (const LocalDb::PadstackContent::Layer &l : qAsConst(held.layers)) {
        const QString k = key(l.layerId, l.seqId, l.pad);
        if (heldPads.contains(k))
            return true; // two rows alike: the sent padstack has one pad a layer
        heldPads.insert(k, &l);
    }
    QHash<int, HeldPadRow> matched;
    QSet<QString> seen;
    for (const ZemraMasterDB::SentLayer &l : *sent) {
        const QString k = key(l.layerId, l.seqId, l.pad);
        const auto it = heldPads.constFind(k);
        if (it == heldPads.constEnd() || seen.contains(k))
            return true;
        seen.insert(k);
        matched.insert(l.padId, {it.value()->padId, it.value()->pad.value(0) != l.pad.value(0)});
    }
    *same = true;
    *pads = matched;
    return true;
}

// The first of `candidates` that `accept` takes and that holds the layer rows the download
// sends (holdsSentLayers): its id, 0 when none does, -1 when a read fails. *held takes it, *pads
// the project's pad of each master pad on its layers.
int firstHolding(const QList<HeldPadstack> &candidates, int mountType,
                 const std::function<bool(const HeldPadstack &)> &accept, HeldPadstack *held,
                 QHash<int, HeldPadRow> *pads)
{
    for (const HeldPadstack &c : candidates) {
        if (!accept(c))
            continue;
        bool same = false;
        if (!holdsSentLayers(c.id, mountType, &same, pads))
            return -1;
        if (same) {
            *held = c;
            return c.id;
        }
        qInfo() << "addPadstackMaster: padstack" << c.name << "holds other layer rows than the master's"
                << "; the incoming padstack does not land on it.";
    }
    return 0;
}

// The project padstack that is revision `revision` of `name` as the master holds it, made here or
// noted before notes were kept: it met the master at that revision (downloaded or uploaded), was
// not edited since, notes no other master row than `masterId`, and holds the layer rows the
// download sends. 0 when there is none, -1 when a read fails.
int padstackRevisionHere(const QString &name, int revision, int masterId, int mountType,
                         QHash<int, HeldPadRow> *pads)
{
    if (revision < 1)
        return 0;
    QList<HeldPadstack> candidates;
    if (!listPadstacks(
            QStringLiteral("SELECT pds_reg_id, pds_name FROM `05_padstack_master` WHERE pds_name = ? AND "
                           "rev_no_cloud = ? AND revision_number = rev_no_cloud AND "
                           "COALESCE(pds_reg_id_cloud, 0) IN (0, ?) ORDER BY pds_reg_id"),
            {name, revision, qMax(0, masterId)}, "addPadstackMaster SELECT Count Error: ", &candidates))
        return -1;
    HeldPadstack held;
    const int id = firstHolding(
        candidates, mountType, [](const HeldPadstack &) { return true; }, &held, pads);
    qInfo() << "addPadstackMaster select query result is: " << id;
    return id;
}

// The project padstack that came from master row `masterId` (padstack `masterName`) at revision
// `revision`, by download or upload, was not edited since and holds the layer rows the download
// sends: under the master's name or one it took on arrival. A row whose note names the master row
// under another name is another item (a footprint clone of an older version wrote its copies' ids
// into the notes). 0 when there is none, -1 when a read fails; *name takes the row's name.
int padstackFromMaster(int masterId, const QString &masterName, int revision, int mountType, QString *name,
                       QHash<int, HeldPadRow> *pads)
{
    if (masterId < 1 || revision < 1)
        return 0;
    QList<HeldPadstack> candidates;
    if (!listPadstacks(
            QStringLiteral("SELECT pds_reg_id, pds_name FROM `05_padstack_master` WHERE pds_reg_id_cloud = "
                           "? AND rev_no_cloud = ? AND revision_number = rev_no_cloud ORDER BY pds_reg_id"),
            {masterId, revision}, "addPadstackMaster SELECT Count Error: ", &candidates))
        return -1;
    HeldPadstack held;
    const int id = firstHolding(
        candidates, mountType,
        [&masterName](const HeldPadstack &c) { return Names::isRenameOf(c.name, masterName); }, &held, pads);
    if (id > 0)
        *name = held.name;
    return id;
}

// A project row that notes its master row under a name that may be an arrival name.
struct NotedRow
{
    int id = 0;
    QString name;
    int masterId = 0;
    QString masterName;
};

// Gives project item `id` of a kind (a footprint, padstack or pad: 0, 1 or 2, as
// ZemraLocalDB::ItemKind), under the name `name` the program gave it, the name `to`: the master's
// (`given` false: the name is no longer one the program gave) or a lower arrival name of it,
// recorded in its place. Both or neither; false (logged) when they failed.
bool renameGiven(int kind, int id, const QString &name, const QString &to, bool given)
{
    static const char *const sql[] = {
        "UPDATE `14_fp_master` SET fp_name = ? WHERE fp_reg_id = ?",
        "UPDATE `05_padstack_master` SET pds_name = ? WHERE pds_reg_id = ?",
        "UPDATE `01_pad_master` SET pad_name = ? WHERE pad_id = ?",
    };
    LocalDb::Savepoint savepoint("name_back");
    QSqlQuery rename(DefaultConnection::handle());
    if (!savepoint.isActive() || !LocalDb::execBound(rename, QString::fromLatin1(sql[kind]), {to, id})) {
        qDebug() << name << "could not be renamed" << to << ":" << rename.lastError().text();
        return false;
    }
    return (given ? LocalDb::ArrivalNames::record(kind, id, to) : LocalDb::ArrivalNames::end(kind, id)) &&
           savepoint.keep();
}

// The project's footprint that is master footprint `masterId` (`name` at `revision`) by its note
// and unedited since, under the master's name or one it took on arrival: its id, its name in
// *heldName; 0 for none, -1 when the project could not be read.
int heldFootprint(int masterId, const QString &name, int revision, QString *heldName)
{
    QSqlQuery query(DefaultConnection::handle());
    if (!LocalDb::execBound(
            query,
            QStringLiteral("SELECT fp_reg_id, fp_name FROM `14_fp_master` WHERE fp_reg_id_cloud = ? "
                           "AND rev_no_cloud = ? AND revision_number = rev_no_cloud ORDER BY "
                           "fp_reg_id"),
            {masterId, revision})) {
        qDebug() << "The project's footprints of master footprint" << masterId
                 << "could not be read:" << query.lastError().text();
        return -1;
    }
    while (query.next()) {
        const QString here = query.value(1).toString();
        if (here == name || Names::isRenameOf(here, name)) {
            *heldName = here;
            return query.value(0).toInt();
        }
    }
    return 0;
}

// The counter of arrival name `name` of `masterName` (Names::isRenameOf): masterName_N gives N,
// at most `cap`.
int arrivalCounter(const QString &name, const QString &masterName, int cap)
{
    bool ok = false;
    const int n = name.mid(masterName.size() + 1).toInt(&ok);
    return ok ? qMin(n, cap) : cap;
}

} // namespace

bool ZemraLocalDB::replacementName(ItemKind kind, const ReplacedRow &replaced, const QString &masterName,
                                   QString *name)
{
    *name = masterName;
    if (replaced.name.isEmpty() || replaced.name == masterName)
        return true;
    if (replaced.given) {
        const int taken = takenCount(kind, masterName);
        if (taken < 0)
            return false;
        if (taken == 0)
            return true;
    }
    *name = replaced.name;
    return true;
}

bool ZemraLocalDB::takeMasterNameBack(ItemKind kind, int id, const QString &name, const QString &masterName)
{
    if (name == masterName)
        return true;
    const int given = LocalDb::ArrivalNames::given(int(kind), id, name);
    if (given < 0)
        return false;
    if (given == 0) {
        qInfo() << name << "keeps its name: the program did not give it";
        return true;
    }
    const int taken = takenCount(kind, masterName);
    if (taken < 0)
        return false;
    if (taken > 0) {
        qInfo() << name << "keeps its name: the project holds another" << masterName;
        return true;
    }
    if (!renameGiven(int(kind), id, name, masterName, false))
        return false;
    tellRename(name, masterName);
    return true;
}

void ZemraLocalDB::tellRename(const QString &name, const QString &to, const QString &why)
{
    const QString line =
        why.isEmpty()
            ? QString(name % QLatin1String(" takes the master's name ") % to % QLatin1String(" back."))
            : QString(name % QLatin1String(" takes the name ") % to % QLatin1String(": ") % why %
                      QLatin1Char('.'));
    LogLine::info(LogLine::quoted(line));
    emit sendLogMessage_sgnl_LDB(line);
}

bool ZemraLocalDB::giveMasterNamesBack()
{
    struct Kind
    {
        ItemKind kind;
        const char *masterSql;
        const char *heldSql; // which of some names the master's items hold
    };
    static const Kind kinds[] = {
        {ItemKind::Footprint, "SELECT fp_reg_id, fp_name FROM `14_fp_master` WHERE fp_reg_id IN (%1)",
         "SELECT DISTINCT fp_name FROM `14_fp_master` WHERE fp_name IN (%1)"},
        {ItemKind::Padstack, "SELECT pds_reg_id, pds_name FROM `05_padstack_master` WHERE pds_reg_id IN (%1)",
         "SELECT DISTINCT pds_name FROM `05_padstack_master` WHERE pds_name IN (%1)"},
        {ItemKind::Pad, "SELECT pad_id, pad_name FROM `01_pad_master` WHERE pad_id IN (%1)",
         "SELECT DISTINCT pad_name FROM `01_pad_master` WHERE pad_name IN (%1)"},
    };
    constexpr int kKinds = int(sizeof(kinds) / sizeof(kinds[0]));
    // The arrival names below its own that a row is given at most: the lowest ones.
    constexpr int kLowerNames = 64;

    // The rows under a name the program gave them that note their master row: most projects
    // hold none.
    QList<NotedRow> rows[kKinds];
    if (!connectDB())
        return false;
    bool any = false;
    for (int k = 0; k < kKinds; ++k) {
        QList<LocalDb::ArrivalNames::GivenRow> given;
        if (!LocalDb::ArrivalNames::givenRows(int(kinds[k].kind), &given)) {
            qInfo() << "giveMasterNamesBack: the project could not be read.";
            return false;
        }
        for (const LocalDb::ArrivalNames::GivenRow &r : qAsConst(given)) {
            if (r.masterId > 0)
                rows[k].append({r.id, r.name, r.masterId, QString()});
        }
        any = any || !rows[k].isEmpty();
    }
    closeDB();
    if (!any)
        return true;

    // The names of the master rows they note, and which of the arrival names below a row's own
    // are names of the master's items: a row never takes another item's name.
    QSet<QString> masterHolds[kKinds];
    const auto readMaster = [this](const char *sql, const QVariantList &binds,
                                   const std::function<void(const QSqlQuery &)> &take) {
        QStringList marks;
        for (int i = 0; i < binds.size(); ++i)
            marks << QStringLiteral("?");
        QSqlQuery query(DefaultConnection::handle());
        if (!DefaultConnection::isOpenOnMySql() ||
            !MasterDb::run(query, QString::fromLatin1(sql).arg(marks.join(QLatin1String(", "))), binds,
                           "giveMasterNamesBack: the master could not be read:"))
            return false;
        while (query.next())
            take(query);
        return true;
    };
    m_masterdb.connectMDB();
    for (int k = 0; k < kKinds; ++k) {
        if (rows[k].isEmpty())
            continue;
        QVariantList ids;
        for (const NotedRow &r : qAsConst(rows[k]))
            ids << r.masterId;
        QHash<int, QString> names;
        if (!readMaster(kinds[k].masterSql, ids, [&names](const QSqlQuery &q) {
                names.insert(q.value(0).toInt(), q.value(1).toString());
            })) {
            m_masterdb.closeMDB();
            return false;
        }
        QVariantList lower;
        for (NotedRow &r : rows[k]) {
            r.masterName = names.value(r.masterId);
            if (r.masterName.isEmpty() || r.name == r.masterName || !Names::isRenameOf(r.name, r.masterName))
                continue;
            for (int n = 1; n < arrivalCounter(r.name, r.masterName, kLowerNames); ++n)
                lower << MasterDb::nameValue(Names::candidate(r.masterName, n));
        }
        if (!lower.isEmpty() && !readMaster(kinds[k].heldSql, lower, [&](const QSqlQuery &q) {
                masterHolds[k].insert(q.value(0).toString());
            })) {
            m_masterdb.closeMDB();
            return false;
        }
    }
    m_masterdb.closeMDB();

    // Each row takes the master's name where it is free, else the lowest arrival name of it that
    // is free below its own (a copy of the item it replaced had it). A name given back may free
    // the one another row waits for: again until none moves.
    if (!connectDB())
        return false;
    for (int k = 0; k < kKinds; ++k) {
        for (bool moved = true; moved;) {
            moved = false;
            for (NotedRow &r : rows[k]) {
                if (r.masterName.isEmpty() || r.name == r.masterName ||
                    !Names::isRenameOf(r.name, r.masterName))
                    continue;
                const int own = arrivalCounter(r.name, r.masterName, kLowerNames);
                for (int n = 0; n < own; ++n) {
                    const QString to = Names::candidate(r.masterName, n);
                    if (n > 0 && masterHolds[k].contains(to))
                        continue;
                    const int taken = takenCount(kinds[k].kind, to);
                    if (taken < 0)
                        return false;
                    if (taken > 0)
                        continue;
                    if (n == 0) {
                        if (!takeMasterNameBack(kinds[k].kind, r.id, r.name, to))
                            return false;
                    } else {
                        if (!renameGiven(int(kinds[k].kind), r.id, r.name, to, true))
                            return false;
                        tellRename(r.name, to, QLatin1String("the project holds another ") % r.masterName);
                    }
                    r.name = to;
                    moved = true;
                    break;
                }
            }
        }
    }
    closeDB();
    return true;
}

ZemraLocalDB::DownloadMemory *ZemraLocalDB::downloadMemory()
{
    if (m_download)
        return m_download.get();
    QPointer<ZemraLocalDB> self(this);
    if (!ZemraMasterDB::atDownloadEnd([self](bool completed) {
            if (self)
                self->endDownload(completed);
        }))
        return nullptr;
    m_download = std::make_unique<DownloadMemory>();
    m_downloadedItem.clear();
    m_downloadedWords.clear();
    return m_download.get();
}

void ZemraLocalDB::noteArrival(ItemKind kind, const QString &masterName, int localId)
{
    DownloadMemory *download = downloadMemory();
    if (!download)
        return;
    for (const Arrival &a : qAsConst(download->arrivals)) {
        if (a.kind == kind && a.localId == localId)
            return;
    }
    download->arrivals.append({kind, masterName, localId});
}

void ZemraLocalDB::endDownload(bool completed)
{
    const std::unique_ptr<DownloadMemory> download = std::move(m_download);
    if (!completed || !download || download->arrivals.isEmpty())
        return;
    DefaultConnection::CallScope scope;
    if (!giveMasterNamesBack())
        qInfo() << "endDownload: the master's names were not given back.";

    // The names the project holds them under now, the name-back done.
    static const char *const sql[] = {
        "SELECT fp_name FROM `14_fp_master` WHERE fp_reg_id = ?",
        "SELECT pds_name FROM `05_padstack_master` WHERE pds_reg_id = ?",
        "SELECT pad_name FROM `01_pad_master` WHERE pad_id = ?",
    };
    static const char *const kindWords[] = {"footprint", "padstack", "pad"};
    if (!connectDB())
        return;
    const Arrival &item = download->arrivals.first();
    QString itemAs;
    QStringList others;
    for (const Arrival &a : qAsConst(download->arrivals)) {
        QSqlQuery query(DefaultConnection::handle());
        if (!LocalDb::execBound(query, QString::fromLatin1(sql[int(a.kind)]), {a.localId}) || !query.next())
            continue;
        const QString here = query.value(0).toString();
        query.finish();
        if (&a == &item)
            itemAs = here;
        else if (here != a.masterName)
            others << QLatin1String(kindWords[int(a.kind)]) % QLatin1Char(' ') % a.masterName %
                          QLatin1String(" as ") % here;
    }
    closeDB();
    QString words = item.masterName % QLatin1String(" Downloaded");
    if (!itemAs.isEmpty() && itemAs != item.masterName)
        words += QLatin1String(" as ") % itemAs;
    if (!others.isEmpty())
        words += QLatin1String(": ") % others.join(QLatin1String(", "));
    m_downloadedItem = item.masterName;
    m_downloadedWords = words + QLatin1Char('.');
}

QString ZemraLocalDB::lastDownloadWords(QString name)
{
    return name == m_downloadedItem && !m_downloadedWords.isEmpty() ? m_downloadedWords
                                                                    : name + QStringLiteral(" Downloaded.");
}

int ZemraLocalDB::addFpMaster(QString fpName, int fpMountTypeId, int fp_pkg_id, double compHeight, int unitId,
                              int totalPins, QString source, int revisionNumber)
{
    DefaultConnection::CallScope scope;
    qInfo() << "addFpMaster: " << fpName << fpMountTypeId << fp_pkg_id << compHeight << unitId << totalPins
            << source << revisionNumber;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;
    if (!connectDB()) {
        qDebug() << "Failed to connect for addFpMaster!.";
        return -1;
    }
    qDebug() << "DB connected for addFpMaster!....";
    if (DownloadMemory *download = downloadMemory())
        download->heldPads.clear();
    // A master fetch that found no row sends an empty header: a nameless footprint is no item.
    if (fpName.isEmpty()) {
        qInfo() << "addFpMaster: a footprint header without a name is not stored.";
        closeDB();
        return 0;
    }

    // The slot changes the project only when it stores the header: a project footprint it
    // replaced comes back when it ends with a code instead.
    LocalDb::Savepoint savepoint("download_header");
    if (!savepoint.isActive())
        return -1;
    // The project may hold this very revision, unedited, under a name it took on arrival (an
    // import or an upload noted it): that row is the footprint, and no second copy comes in. A
    // download is refused as one of a revision already here, and changes nothing; in a sync, which
    // has just removed the project's copy of the name, the row takes the master's name back.
    const int masterId = ZemraMasterDB::sendingMasterId();
    if (masterId > 0) {
        QString heldName;
        const int held = heldFootprint(masterId, fpName, revisionNumber, &heldName);
        if (held < 0)
            return -1;
        if (held > 0) {
            qInfo() << "addFpMaster:" << fpName << "revision" << revisionNumber << "is in the project as"
                    << heldName;
            if (heldName != fpName && fpName == m_syncedFootprint.masterName &&
                (!takeMasterNameBack(ItemKind::Footprint, held, heldName, fpName) || !savepoint.keep()))
                return -1;
            return -5;
        }
    }

    // A sync's replacement may keep the name of the row it replaces, but never one the master
    // gives another of its items: then it comes in as any download does, under the master's name
    // or, where another row holds that, an arrival name of it.
    const bool synced = fpName == m_syncedFootprint.masterName;
    const ReplacedRow replaced = synced ? m_replacedFootprint : ReplacedRow();
    QString name;
    if (!replacementName(ItemKind::Footprint, replaced, fpName, &name))
        return -1;
    if (synced && m_syncedFootprint.othersNames.contains(name))
        name = fpName;
    int countBeforeReplace = -1; // set while a replaced copy has to be gone at the next count
    for (;;) {
        const int count = takenCount(ItemKind::Footprint, name);
        qInfo() << "fp_exists_ldb return key value is: " << count;
        if (count < 0)
            return -1;
        if (countBeforeReplace >= 0 && count >= countBeforeReplace) {
            // The delete reported success but the copy is still there: trying again would
            // never end.
            qInfo() << "addFpMaster: the replaced footprint" << name << "is still in the project.";
            return -4;
        }
        countBeforeReplace = -1;
        if (count == 0)
            break;

        qInfo() << (QStringLiteral("fp name ") + name + QStringLiteral(" already exists."));
        const int local = getFpRevisionNo(name);
        const int downloaded = getFpDownloadedValue(name);
        const int cloud = getFpRevNoCloud(name);

        Clash clash = decideClash(downloaded, cloud, local, revisionNumber);
        // A sync has removed the copy it replaces: another row of the name is not its to replace.
        if (synced && clash == Clash::Replace)
            clash = Clash::RenameIncoming;
        switch (clash) {
        case Clash::Refuse:
            return -5;

        case Clash::Replace: {
            const int fpRegId = getFpRegId(name);
            qInfo() << "getFpRegId return value is: " << fpRegId;
            if (fpRegId < 1)
                return -4;
            if (delete_FpAndUnderData(fpRegId) != -2)
                return -4;
            countBeforeReplace = count;
            continue;
        }

        case Clash::RenameIncoming: {
            // The incoming footprint takes a free name: the project's footprint keeps its own, and
            // one under the next name is another item, to be neither replaced nor taken for this
            // revision.
            int taken = count;
            const QString own = name;
            for (int counter = 1; taken > 0; ++counter) {
                qInfo() << (QStringLiteral("fp name ") + name + QStringLiteral("already exists."));
                name = Names::candidate(own, counter);
                qInfo() << "new fp name is: " << name;
                // A downloaded footprint is told by its name: never another master item's.
                if (synced && m_syncedFootprint.othersNames.contains(name))
                    continue;
                taken = takenCount(ItemKind::Footprint, name);
                if (taken < 0)
                    return -1;
            }
            break;
        }
        }
        break; // only the renamed incoming footprint gets here, under a free name
    }

    qInfo() << (QStringLiteral("fp name ") + name + QStringLiteral(" not exists already."));
    int result = 0;
    {
        QSqlQuery query(DefaultConnection::handle());
        DefaultConnection::prepare(
            query,
            QStringLiteral(
                "INSERT INTO `14_fp_master`(fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height, zem_unit_id, "
                "total_pins, source, revision_number, is_downloaded, rev_no_cloud, fp_reg_id_cloud)VALUES(?, "
                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // The master row it came from is noted, as for a padstack or a pad: under a name of the
        // program's choosing it is still known as that master item.
        LocalDb::bindAll(query, {name, fpMountTypeId, fp_pkg_id, compHeight, unitId, totalPins, source,
                                 revisionNumber, 1, revisionNumber, qMax(0, masterId)});
        if (query.exec()) {
            result = query.lastInsertId().toInt();
            qDebug() << "14_fp_master localDB Inserted!";
            qInfo() << "Last Inserted Fp id is: " << result;
        } else {
            qDebug() << query.lastError().text();
        }
    }
    // A name of the program's choosing is recorded with the row; one the user gave the row the sync
    // replaced is not.
    const bool giving = name != fpName && (name != replaced.name || replaced.given);
    if (result < 1 || (giving && !LocalDb::ArrivalNames::record(int(ItemKind::Footprint), result, name)) ||
        !savepoint.keep()) {
        savepoint.undo();
        result = 0;
    }
    if (result > 0 && !replaced.name.isEmpty() && name != replaced.name) {
        if (name == fpName)
            tellRename(replaced.name, name);
        else
            tellRename(replaced.name, name,
                       m_syncedFootprint.othersNames.contains(replaced.name)
                           ? QString(QLatin1String("the master's ") % replaced.name %
                                     QLatin1String(" is another footprint"))
                           : QString(QLatin1String("the project holds another ") % fpName));
    }
    if (result > 0)
        noteArrival(ItemKind::Footprint, fpName, result);
    closeDB();
    return result;
}

int ZemraLocalDB::addPadstackMaster(QString pdsName, int pdsMountTypeId, int revisionNumber)
{
    DefaultConnection::CallScope scope;
    LogLine::info(QLatin1String("addPadstackMaster:  ") % LogLine::quoted(pdsName) % QLatin1Char(' ') %
                  QString::number(pdsMountTypeId) % QLatin1Char(' ') % QString::number(revisionNumber));
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;
    if (!connectDB()) {
        qDebug() << "Failed to connect for addPadstackMaster!.";
        return -1;
    }
    if (pdsName.isEmpty()) {
        qInfo() << "addPadstackMaster: a padstack header without a name is not stored.";
        closeDB();
        return 0;
    }

    // The revision may be here already under a name it took on arrival: then it is the padstack
    // the rows that follow belong to, as below for one under its own name.
    const int masterId = ZemraMasterDB::sendingMasterId();
    DownloadMemory *download = downloadMemory();
    if (download)
        download->heldPads.clear();
    // The pads of the padstack the project holds are the incoming ones, for as long as the
    // download sends this padstack's pads.
    const auto holdPads = [download](const QHash<int, HeldPadRow> &pads) {
        if (!download)
            return;
        for (auto it = pads.cbegin(); it != pads.cend(); ++it)
            download->heldPads.insert(it.key(), {it.value().id, it.value().otherName});
    };
    QString heldAs;
    QHash<int, HeldPadRow> heldPads;
    const int fromMaster =
        padstackFromMaster(masterId, pdsName, revisionNumber, pdsMountTypeId, &heldAs, &heldPads);
    if (fromMaster < 0)
        return -1;
    if (fromMaster > 0) {
        if (g_is_padstack && !g_is_footprint)
            return -6;
        holdPads(heldPads);
        LogLine::info(QLatin1String("addPadstackMaster: master padstack ") % QString::number(masterId) %
                      QLatin1String(" is padstack ") % QString::number(fromMaster));
        if (!takeMasterNameBack(ItemKind::Padstack, fromMaster, heldAs, pdsName))
            return -1;
        noteArrival(ItemKind::Padstack, pdsName, fromMaster);
        closeDB();
        return fromMaster;
    }

    // A sync's replacement may keep the name of the row it replaces.
    QString name;
    if (!replacementName(ItemKind::Padstack, m_replacedPadstack, pdsName, &name))
        return -1;
    const int count = takenCount(ItemKind::Padstack, name);
    LogLine::info(QLatin1String("padstack_exists_ldb return key value is:   ") % QString::number(count));
    if (count < 0)
        return -1;
    if (count == 0) {
        qInfo() << (QStringLiteral("padstack name ") + name + QStringLiteral(" not exists already."));
    } else {
        LogLine::info(LogLine::quoted(QLatin1String("pds name") % name % QLatin1String(" already exists ") %
                                      QString::number(count) % QLatin1String(" times.")));
        LogLine::info(LogLine::quoted(
            QLatin1String("g_is_footprint: ") % QLatin1String(g_is_footprint ? "true" : "false") %
            QLatin1String(", g_is_padstack: ") % QLatin1String(g_is_padstack ? "true" : "false")));
        if (g_is_footprint && g_is_padstack) {
            closeDB();
            return 0;
        }
        // This revision may be here already, unedited: then it is the padstack the rows that
        // follow belong to. A padstack downloaded by itself has nothing to add to it.
        const int here = padstackRevisionHere(name, revisionNumber, masterId, pdsMountTypeId, &heldPads);
        if (here < 0)
            return -1;
        if (here > 0) {
            if (g_is_padstack)
                return -6;
            holdPads(heldPads);
            LogLine::info(QLatin1String("addPadstackMaster: revision ") % QString::number(revisionNumber) %
                          QLatin1String(" of ") % name % QLatin1String(" is padstack ") %
                          QString::number(here));
            noteArrival(ItemKind::Padstack, pdsName, here);
            closeDB();
            return here;
        }
        if (!g_is_footprint && !g_is_padstack) {
            // Neither kind of download was announced: a name already here is left alone.
            closeDB();
            return 0;
        }
        // Another padstack holds the name (made here, edited, or another revision): the incoming
        // one takes a free name, as a pad does. A sync's replacement keeps the name of the row it
        // replaces.
        if (!m_replacedPadstack.name.isEmpty() && name == m_replacedPadstack.name)
            LogLine::info(QLatin1String("addPadstackMaster: ") % name %
                          QLatin1String(" replaces the synced padstack under its name."));
        else if (!makeNameFreeInProject(ItemKind::Padstack, &name, "addPadstackMaster"))
            return -1;
    }

    LogLine::info(QStringLiteral("addPadstackMaster key value is:  0"));
    // A sync's replacement under the name of the row it replaces has that name as that row had it.
    LocalDb::ArrivalNames::GivenName given(int(ItemKind::Padstack), name,
                                           name != pdsName &&
                                               (name != m_replacedPadstack.name || m_replacedPadstack.given));
    if (!given.ready())
        return -1;
    int result = 0;
    {
        QSqlQuery query(DefaultConnection::handle());
        DefaultConnection::prepare(
            query,
            QStringLiteral("INSERT INTO '05_padstack_master'(pds_name, zempds_mnt_id, revision_number, "
                           "is_downloaded, rev_no_cloud, pds_reg_id_cloud)VALUES (?, ?, ?, ?, ?, ?)"));
        LocalDb::bindAll(query, {name, pdsMountTypeId, revisionNumber, 1, revisionNumber, qMax(0, masterId)});
        if (query.exec()) {
            result = query.lastInsertId().toInt();
            LogLine::debug(QStringLiteral("05_padstack_master localDB Inserted!"));
            LogLine::info(QLatin1String("Last Inserted Padstack id is:  ") % QString::number(result));
        } else {
            qDebug() << "addPadstackMaster query not executed: " << query.lastError().text();
        }
    }
    result = given.keep(result);
    if (result > 0 && !m_replacedPadstack.name.isEmpty() && name != m_replacedPadstack.name)
        tellRename(m_replacedPadstack.name, name);
    if (result > 0)
        noteArrival(ItemKind::Padstack, pdsName, result);
    closeDB();
    return result;
}

int ZemraLocalDB::addPadMaster(QString padName, int unitId, int pdsMountTypeId, int shapeId, double diameter,
                               double width, double height, double cornerRadiusChamfer,
                               double cornerRadiusPercentage, double cornerLeftRight, int sideCount,
                               double thickNess, int spokeCount, double spokeWidth, int spokeAngle,
                               double offsetX, double offsetY, QString drillChar, double drillCharSize,
                               double toleranCep, double toleranCen, QString plated, double pasteExpansion,
                               double maskeExpansion, double innerdia, int keepout_obstruct_type,
                               int revisionNumber)
{
    DefaultConnection::CallScope scope;
    QVariantList row = LocalDb::padRow(padName, unitId, pdsMountTypeId, shapeId, diameter, width, height,
                                       cornerRadiusChamfer, cornerRadiusPercentage, cornerLeftRight,
                                       sideCount, thickNess, spokeCount, spokeWidth, spokeAngle, offsetX,
                                       offsetY, drillChar, drillCharSize, toleranCep, toleranCen, plated,
                                       pasteExpansion, maskeExpansion, innerdia, keepout_obstruct_type);
    LogLine::info(QLatin1String("addPadMaster:  ") % LogLine::quoted(LocalDb::traceValues(row)) %
                  QLatin1Char(' ') % QString::number(revisionNumber));
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;
    if (!connectDB()) {
        qDebug() << "Failed to connect for addPadMaster!.";
        return -1;
    }
    LogLine::debug(QStringLiteral("DB connected for addPadMaster!...."));
    if (padName.isEmpty()) {
        qInfo() << "addPadMaster: a pad without a name is not stored.";
        closeDB();
        return 0;
    }

    // Pads are never replaced: an incoming pad whose name is taken takes a free one, unless a
    // pad of a name on the way holds the very same values: that pad is the incoming one.
    // A pad that is this master row (a download or an upload noted its id) at this revision and
    // was not edited since is this pad, whatever its name.
    // Only a pad of the master's name, or one it took on arrival, with the same values is that
    // pad: a note under another item (a footprint clone of an older version wrote its copies'
    // ids into the notes) is not taken.
    const int masterId = ZemraMasterDB::sendingMasterId();
    // A pad of a padstack the project already holds is the pad that padstack has on its layer,
    // while this download sends that padstack's pads.
    const DownloadMemory *download = downloadMemory();
    if (masterId > 0 && download && download->heldPads.contains(masterId)) {
        const HeldPad heldPad = download->heldPads.value(masterId);
        const int held = heldPad.id;
        LogLine::info(QLatin1String("addPadMaster: master pad ") % QString::number(masterId) %
                      QLatin1String(" is pad ") % QString::number(held) %
                      QLatin1String(" of the padstack the project holds"));
        // One that came from this master row takes its name back, as below.
        if (heldPad.otherName) {
            QSqlQuery query(DefaultConnection::handle());
            if (!LocalDb::execBound(
                    query,
                    QStringLiteral("SELECT pad_name FROM `01_pad_master` WHERE pad_id = ? AND "
                                   "pad_id_cloud = ?"),
                    {held, masterId})) {
                qDebug() << "addPadMaster: the pad lookup failed:" << query.lastError().text();
                return -1;
            }
            const QString heldAs = query.next() ? query.value(0).toString() : QString();
            query.finish();
            if (Names::isRenameOf(heldAs, padName) &&
                !takeMasterNameBack(ItemKind::Pad, held, heldAs, padName))
                return -1;
        }
        noteArrival(ItemKind::Pad, padName, held);
        closeDB();
        return held;
    }
    if (masterId > 0) {
        static const QString sql =
            QStringLiteral("SELECT pad_id, %1 FROM `01_pad_master` WHERE pad_id_cloud = ? AND "
                           "revision_number = ? AND %2 ORDER BY pad_id")
                .arg(LocalDb::padRowColumns(), LocalDb::padUneditedCondition());
        QSqlQuery query(DefaultConnection::handle());
        DefaultConnection::prepare(query, sql);
        LocalDb::bindAll(query, {masterId, revisionNumber});
        if (!query.exec()) {
            qDebug() << "addPadMaster: the pad lookup failed:" << query.lastError().text();
            return -1;
        }
        int fromMaster = 0;
        QString heldAs;
        while (fromMaster == 0 && query.next()) {
            const QVariantList here = LocalDb::readPadRow(query, 1);
            if (Names::isRenameOf(here.at(0).toString(), padName) && here.mid(1) == row.mid(1)) {
                fromMaster = query.value(0).toInt();
                heldAs = here.at(0).toString();
            }
        }
        query.finish();
        if (fromMaster > 0) {
            LogLine::info(QLatin1String("addPadMaster: master pad ") % QString::number(masterId) %
                          QLatin1String(" is pad ") % QString::number(fromMaster));
            if (!takeMasterNameBack(ItemKind::Pad, fromMaster, heldAs, padName))
                return -1;
            noteArrival(ItemKind::Pad, padName, fromMaster);
            closeDB();
            return fromMaster;
        }
    }

    QString name = padName;
    int samePad = 0;
    const auto same = [&row](const QString &candidate) {
        static const QString sql =
            QStringLiteral("SELECT pad_id FROM `01_pad_master` WHERE %1 ORDER BY pad_id LIMIT 1")
                .arg(LocalDb::samePadValuesCondition());
        QVariantList values = row;
        values[0] = candidate;
        return firstId(sql, values, "addPadMaster: the pad lookup failed:");
    };
    if (!makeNameFreeInProject(ItemKind::Pad, &name, "addPadMaster", same, &samePad))
        return -1;
    if (samePad > 0) {
        LogLine::info(LogLine::quoted(QLatin1String("pad name ") % name % QLatin1String(" is pad ") %
                                      QString::number(samePad)));
        noteArrival(ItemKind::Pad, padName, samePad);
        closeDB();
        return samePad;
    }
    LogLine::info(LogLine::quoted(QLatin1String("pad name ") % name % QLatin1String(" not exists already.")));

    row[0] = name;
    row << revisionNumber << 1 << qMax(0, masterId);
    LocalDb::ArrivalNames::GivenName given(int(ItemKind::Pad), name, name != padName);
    if (!given.ready())
        return -1;
    int result = 0;
    {
        QSqlQuery query(DefaultConnection::handle());
        static const QString insert =
            LocalDb::padInsertStatement({QStringLiteral("revision_number"), QStringLiteral("is_downloaded"),
                                         QStringLiteral("pad_id_cloud")});
        DefaultConnection::prepare(query, insert);
        LocalDb::bindAll(query, row);
        if (query.exec()) {
            result = query.lastInsertId().toInt();
            LogLine::debug(QStringLiteral("01_pad_master localDB Inserted!"));
            LogLine::info(QLatin1String("Last pad inserted id is:  ") % QString::number(result));
        } else {
            qDebug() << query.lastError().text();
        }
    }
    result = given.keep(result);
    if (result > 0)
        noteArrival(ItemKind::Pad, padName, result);
    closeDB();
    return result;
}

void ZemraLocalDB::add_Padstack_Detail(int pdsRegId, int layerId, int seqId, int padId)
{
    DefaultConnection::CallScope scope;
    // A line a layer row: written the short way.
    LogLine::info(QLatin1String("add_Padstack_Detail:  ") % QString::number(pdsRegId) % QLatin1Char(' ') %
                  QString::number(layerId) % QLatin1Char(' ') % QString::number(seqId) % QLatin1Char(' ') %
                  QString::number(padId));
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return;
    if (!connectDB())
        return;
    LogLine::debug(QStringLiteral("DB connected for add_Padstack_Detail!...."));
    // A layer row points at its padstack and its pad; without both it would point at nothing.
    if (pdsRegId < 1 || padId < 1) {
        qDebug() << "add_padstack_detail query not executed: "
                 << "a referenced id is below 1";
        return;
    }
    // A padstack holds one pad a layer and sequence: one that was already here (a download
    // brought it before) keeps the rows it holds, and is never added to.
    const int held =
        firstId(QStringLiteral("SELECT pad_id FROM `06_padstack_detail` WHERE pds_reg_id = ? AND "
                               "zempds_layer_id = ? AND seq_id = ? ORDER BY pad_id = ? DESC LIMIT 1"),
                {pdsRegId, layerId, seqId, padId}, "add_padstack_detail query not executed: ");
    if (held != 0) {
        if (held == padId)
            LogLine::debug(QStringLiteral("06_padstack_detail row is there already."));
        else if (held > 0)
            LogLine::info(QLatin1String("add_Padstack_Detail: padstack ") % QString::number(pdsRegId) %
                          QLatin1String(" keeps pad ") % QString::number(held) % QLatin1String(" on layer ") %
                          QString::number(layerId) % QLatin1Char(' ') % QString::number(seqId));
        closeDB();
        return;
    }
    QSqlQuery query(DefaultConnection::handle());
    DefaultConnection::prepare(query, QStringLiteral("INSERT INTO `06_padstack_detail`(pds_reg_id, "
                                                     "zempds_layer_id, seq_id, pad_id) VALUES(?, ?, ?, ?)"));
    LocalDb::bindAll(query, {pdsRegId, layerId, seqId, padId});
    if (!query.exec()) {
        qDebug() << "add_padstack_detail query not executed: " << query.lastError().text();
        return;
    }
    LogLine::debug(QStringLiteral("06_padstack_detail localDB Inserted!"));
    query.finish();
    closeDB();
}

void ZemraLocalDB::add_Fp_Detail(int fpregid, int pdsregid, int st_id, double point_x, double point_y,
                                 QString pinname, double orientation, int zemfp_mntside_id)
{
    DefaultConnection::CallScope scope;
    // A line a pin: written the short way.
    LogLine::info(QLatin1String("add_Fp_Detail:  ") % QString::number(fpregid) % QLatin1Char(' ') %
                  QString::number(pdsregid) % QLatin1Char(' ') % QString::number(st_id) % QLatin1Char(' ') %
                  LogLine::real(point_x) % QLatin1Char(' ') % LogLine::real(point_y) % QLatin1Char(' ') %
                  LogLine::quoted(pinname) % QLatin1Char(' ') % LogLine::real(orientation) %
                  QLatin1Char(' ') % QString::number(zemfp_mntside_id));
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return;
    if (!connectDB()) {
        qDebug() << "Failed to connect for add_Fp_Detail!.";
        return;
    }
    LogLine::debug(QStringLiteral("DB connected for add_Fp_Detail!...."));
    if (fpregid < 1 || pdsregid < 1) {
        qDebug() << "add_fp_detail query not executed: "
                 << "a referenced id is below 1";
        return;
    }
    QSqlQuery query(DefaultConnection::handle());
    DefaultConnection::prepare(
        query, QStringLiteral("INSERT INTO `15_fp_detail`(fp_reg_id, pds_reg_id, st_id, point_x, point_y, "
                              "pinname, orientation, zemfp_mntside_id) VALUES(?, ? ,? , ?, ?, ?, ?, ?) "));
    LocalDb::bindAll(query,
                     {fpregid, pdsregid, st_id, point_x, point_y, pinname, orientation, zemfp_mntside_id});
    if (!query.exec()) {
        qDebug() << "add_fp_detail query not executed: " << query.lastError().text();
        return;
    }
    LogLine::debug(QStringLiteral("15_fp_detail localDB Inserted!"));
    query.finish();
    closeDB();
}
