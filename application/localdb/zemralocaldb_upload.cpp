// Upload to the master database: a footprint with its padstacks, pads and pins, a padstack by
// itself with its pads and layer rows, or the whole project, each as new master revisions that
// wait for review (a master user's are approved at once); and the upload dialog's candidates.
//
// The project file and the master take turns on the default connection: a step reads what it
// sends from the project file, the master takes the connection for the inserts, and the project
// file is opened again for the write-back.
//
// What the project file records of an upload, and when:
//  * an item's master name and id right after its master header row is in, because its pin or
//    layer rows are then read with them;
//  * its revision pair (revision_number = rev_no_cloud = the master revision) only once every
//    row of it reached the master and, for a master user, the revision was approved. An upload
//    that stops part-way leaves the pair as it was, so the next upload sends the item again in
//    full: equal revisions always stand for a complete master revision;
//  * nothing from a master insert that failed: no blank name, no id or revision below 1.
// A pad is a single row: its name, id and revisions are written together once it is in.
//
// A padstack of a footprint, or a pad, that has not changed since it met the master (its
// revision_number equals its rev_no_cloud) is not sent again while the master still holds that
// revision (a padstack's waiting for review or approved): the rows sent with it point at that
// master row, whose id the project records. Where the project noted the master row (a download
// or an earlier upload did), that row is the one, whatever name the item took here: an item a
// download renamed on arrival is its master item, not a new one.
//
// Each item (a footprint with its padstacks, pads and pins, or a padstack sent by itself) goes
// into the master in one transaction, committed before the item's result is decided: the master
// takes all of its rows, a master user's approval included, or none. What the project records of
// the item meanwhile stands on a savepoint of the project file's transaction, and is taken back
// with the master's rows when the item fails (see UploadItem).
//
// In the master, a footprint or padstack header goes in as a revision whose rows are still
// arriving: it is neither listed for review nor approvable. Once its last pin or layer row is in,
// the upload completes it and it waits for review. An upload that fails before that also removes
// the header and the rows it got, should its transaction not have taken them back.

#include "localdb/zemralocaldb.h"

#include "localdb/zemralocaldb_p.h"
#include "localdb/zemralocaldb_rows_p.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "shell/names.h"

#include <QDebug>
#include <QHash>
#include <QMap>
#include <QScopedValueRollback>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <functional>

namespace {

QString connectionError()
{
    return DefaultConnection::handle().lastError().text();
}

// A master row as the master made it: its id, revision and name. Complete only when all three
// were read back; anything less must not reach the project file.
struct MasterRow
{
    int id = 0;
    int revision = 0;
    QString name;
    bool masterTook = false; // renamed because the master held the name (ZemraMasterHeader)
    QString sentAs;          // the name it was sent under: its own, or its noted master item's
    bool complete() const { return id > 0 && revision > 0 && !name.isEmpty(); }
};

// One pad of a padstack as read for sending: the local id, the 26 fields of the pad row, and
// the two columns that decide the master's name and revision rule.
struct UploadPad
{
    int localId = 0;
    QVariantList fields;
    int isDownloaded = 0;
    int revNoCloud = 0;
    int revision = 0;
    int cloudId = 0;     // the master row the project noted for it
    QSet<QString> avoid; // names the master must not give it (see namesOfOtherRows)
};

} // namespace

namespace LocalDb {

// The master's pad of the name of `pad` (the 26 values of a pad row), when it is the same item as
// a pad the master never met (no master row noted for it): a row of the name that a download can
// give the project, holding the same values. A footprint or padstack download brings the pads of
// approved, active padstack revisions, the newest of them first; a pad download by name the newest
// row of the name, whatever its padstacks' review. A newer revision that waits for review (another
// user's edit) hides none of them. Its id and revision; 0 when the master holds none, -1 when the
// lookup fails. The master is connected.
int sameMasterPad(const QVariantList &pad, int *revision)
{
    static const QString sql =
        QStringLiteral("SELECT p.pad_id, p.revision_number, EXISTS (SELECT 1 FROM `06_padstack_detail` d "
                       "INNER JOIN `05_padstack_master` s ON s.pds_reg_id = d.pds_reg_id WHERE d.pad_id = "
                       "p.pad_id AND s.pds_review_status = 2 AND s.pds_active_status = 1), %1 FROM "
                       "`01_pad_master` p WHERE p.pad_name = ? ORDER BY p.pad_id DESC")
            .arg(LocalDb::padRowColumns(QStringLiteral("p")));
    QSqlQuery query(DefaultConnection::handle());
    if (!DefaultConnection::exec(query, sql, {pad.at(0)})) {
        qInfo() << "The master's pad" << pad.at(0).toString()
                << "could not be looked up:" << query.lastError().text();
        return -1;
    }
    struct Row
    {
        int id, revision;
        bool same;
    };
    QList<Row> onActive;
    Row newest{0, 0, false};
    while (query.next()) {
        const Row row{query.value(0).toInt(), query.value(1).toInt(), LocalDb::readPadRow(query, 3) == pad};
        if (newest.id == 0)
            newest = row;
        if (query.value(2).toInt() != 0)
            onActive.append(row);
    }
    onActive.append(newest);
    for (const Row &row : qAsConst(onActive)) {
        if (row.id > 0 && row.same) {
            *revision = row.revision;
            return row.id;
        }
    }
    return 0;
}

// The master's approved, active padstack of `name` (the newest first), when it is the same item as
// the project's padstack `local` (LocalDb::PadstackContent): its id and revision, and its content.
// 0 when the master has no active padstack of the name or others, -1 when a lookup fails. The
// master is connected.
int sameActiveMasterPadstack(const QString &name, const LocalDb::PadstackContent &local, int *revision,
                             LocalDb::PadstackContent *master)
{
    QSqlQuery query(DefaultConnection::handle());
    if (!DefaultConnection::exec(
            query,
            QStringLiteral("SELECT pds_reg_id, revision_number FROM `05_padstack_master` "
                           "WHERE pds_name = ? AND pds_review_status = 2 AND "
                           "pds_active_status = 1 ORDER BY pds_reg_id DESC"),
            {name})) {
        qInfo() << "The master's active padstack" << name
                << "could not be looked up:" << query.lastError().text();
        return -1;
    }
    QString found; // the revision of the row found
    const int id = LocalDb::firstAlikeRow(
        query, [](const QString &) { return true; },
        [&](int row) {
            if (!LocalDb::readPadstackContent(row, master))
                return -1;
            return local.sameAsInMaster(*master) ? 1 : 0;
        },
        &found);
    if (id > 0)
        *revision = found.toInt();
    return id;
}

int masterPadstackOf(ZemraMasterDB &master, int cloudId, const QString &name, int revision,
                     QString *masterName, NotedRevision states)
{
    const QString reviewed = states == NotedRevision::AnyReviewed
                                 ? QStringLiteral("pds_review_status <> 0")
                                 : QStringLiteral("pds_review_status IN (1, 2)");
    bool failed = false;
    QString noted;
    if (cloudId > 0) {
        noted = master.notedMasterName(ZemraMasterDB::NotedItem::Padstack, cloudId, name, revision, &failed);
        if (noted.isEmpty())
            cloudId = 0;
    }
    if (failed)
        return -1;
    QSqlQuery query(DefaultConnection::handle());
    const bool ok =
        cloudId > 0
            ? DefaultConnection::exec(
                  query,
                  QStringLiteral("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_reg_id = ? AND "
                                 "revision_number = ? AND %1")
                      .arg(reviewed),
                  {cloudId, revision})
            : DefaultConnection::exec(
                  query,
                  QStringLiteral("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = ? "
                                 "AND revision_number = ? AND %1 ORDER BY pds_reg_id DESC LIMIT 1")
                      .arg(reviewed),
                  {name, revision});
    if (!ok) {
        qInfo() << "The master row of padstack" << name << "revision" << revision
                << "could not be looked up:" << query.lastError().text();
        return -1;
    }
    if (!query.next())
        return 0;
    if (masterName)
        *masterName = cloudId > 0 ? noted : name;
    return query.value(0).toInt();
}

int masterPadOf(const QVariantList &pad, int cloudId, int isDownloaded, int revNoCloud, int revision,
                QString *masterName)
{
    if (!LocalDb::padUnedited(isDownloaded, revNoCloud, revision))
        return 0;
    const QString name = pad.at(0).toString();
    const auto sameValues = [&pad](const QVariantList &master) { return master.mid(1) == pad.mid(1); };
    QSqlQuery query(DefaultConnection::handle());
    if (cloudId > 0) {
        static const QString sql =
            QStringLiteral("SELECT pad_id, %1 FROM `01_pad_master` WHERE pad_id = ? AND revision_number = ?")
                .arg(LocalDb::padRowColumns());
        if (!DefaultConnection::exec(query, sql, {cloudId, revision})) {
            qInfo() << "The master row of pad" << name << cloudId
                    << "could not be looked up:" << query.lastError().text();
            return -1;
        }
        if (query.next()) {
            const QVariantList master = LocalDb::readPadRow(query, 1);
            if (Names::isRenameOf(name, master.at(0).toString()) && sameValues(master)) {
                if (masterName)
                    *masterName = master.at(0).toString();
                return query.value(0).toInt();
            }
            qInfo() << "Master pad" << cloudId << master.at(0).toString() << "is not the item of" << name
                    << "; its note is not taken.";
        }
    }
    static const QString sql = QStringLiteral("SELECT pad_id, %1 FROM `01_pad_master` WHERE pad_name = ? AND "
                                              "revision_number = ? ORDER BY pad_id DESC LIMIT 1")
                                   .arg(LocalDb::padRowColumns());
    if (!DefaultConnection::exec(query, sql, {name, revision})) {
        qInfo() << "The master row of pad" << name << "revision" << revision
                << "could not be looked up:" << query.lastError().text();
        return -1;
    }
    if (!query.next() || !sameValues(LocalDb::readPadRow(query, 1)))
        return 0;
    if (masterName)
        *masterName = name;
    return query.value(0).toInt();
}

int sameActiveMasterFootprint(const QString &name, const LocalDb::FootprintContent &local, int *revision)
{
    if (!local.onMasterPadstacks)
        return 0;
    QSqlQuery query(DefaultConnection::handle());
    if (!DefaultConnection::exec(
            query,
            QStringLiteral("SELECT fp_reg_id, revision_number FROM `14_fp_master` WHERE "
                           "fp_name = ? AND review_status = 2 AND active_status = 1 ORDER "
                           "BY fp_reg_id DESC"),
            {name})) {
        qInfo() << "The master's active footprint" << name
                << "could not be looked up:" << query.lastError().text();
        return -1;
    }
    QString found; // the revision of the row found
    const int id = LocalDb::firstAlikeRow(
        query, [](const QString &) { return true; },
        [&](int row) {
            LocalDb::FootprintContent master;
            if (!LocalDb::readFootprintContent(row, &master, false))
                return -1;
            return local.sameAs(master) ? 1 : 0;
        },
        &found);
    if (id > 0)
        *revision = found.toInt();
    return id;
}

QStringList downloadNoteNames(const QString &name)
{
    const int cut = name.lastIndexOf(QLatin1Char('_'));
    if (cut > 0 && Names::isRenameOf(name, name.left(cut)))
        return {name, name.left(cut)};
    return {name};
}

int notedMasterFootprint(int fpRegId, const QString &name, int revision,
                         const LocalDb::FootprintContent &local, QString *masterName)
{
    if (revision < 1 || !local.onMasterPadstacks)
        return 0;
    QSqlQuery query(DefaultConnection::handle());
    bool ok = false;
    if (fpRegId > 0) {
        ok = DefaultConnection::exec(
            query,
            QStringLiteral("SELECT fp_reg_id, fp_name FROM `14_fp_master` WHERE fp_reg_id = "
                           "? AND revision_number = ? AND review_status <> 0"),
            {fpRegId, revision});
    } else {
        // A download notes no id: the master row of the name it came under, which is its name or
        // the one it took on arrival (its name without the counter).
        const QStringList names = downloadNoteNames(name);
        ok = DefaultConnection::exec(
            query,
            QStringLiteral(
                "SELECT fp_reg_id, fp_name FROM `14_fp_master` WHERE fp_name IN (?, ?) AND "
                "revision_number = ? AND review_status <> 0 ORDER BY fp_name = ? DESC, fp_reg_id DESC"),
            {name, names.last(), revision, name});
    }
    if (!ok) {
        qInfo() << "The master row of footprint" << name << fpRegId
                << "could not be looked up:" << query.lastError().text();
        return -1;
    }
    return LocalDb::firstAlikeRow(
        query,
        [&name](const QString &rowName) {
            if (Names::isRenameOf(name, rowName))
                return true;
            qInfo() << "Master footprint" << rowName << "is not the item of" << name
                    << "; its note is not taken.";
            return false;
        },
        [&local](int rowId) {
            LocalDb::FootprintContent master;
            if (!LocalDb::readFootprintContent(rowId, &master, false))
                return -1;
            return LocalDb::sameOnAlikePadstacks(local, master);
        },
        masterName);
}

} // namespace LocalDb

namespace {

// The name under which an item goes up as a new revision: its master item's, where the project
// noted the master row it last met (whatever name the item took here, a download may have
// renamed it on arrival), so that the master never gains a second name for one item; else its
// own. `revision` is the master revision the row met (0: any). False when the lookup failed.
// The master is connected.
bool uploadName(ZemraMasterDB &master, ZemraMasterDB::NotedItem kind, int cloudId, int revision,
                QString *name)
{
    bool failed = false;
    const QString noted = master.notedMasterName(kind, cloudId, *name, revision, &failed);
    if (failed)
        return false;
    if (!noted.isEmpty() && noted != *name) {
        qInfo() << *name << "goes up as the next revision of its master item" << noted;
        *name = noted;
    }
    return true;
}

// The write-back of the name the master gave an item: the project takes it, unless another of
// its rows holds that name (an older revision of the item still in use beside it), and then
// keeps its own. `table`, `nameColumn` and `key` name the project table.
QString nameWriteBack(const char *table, const char *nameColumn, const char *key)
{
    return QStringLiteral("%2 = CASE WHEN EXISTS (SELECT 1 FROM `%1` WHERE %2 = ? AND %3 <> ?) THEN %2 ELSE "
                          "? END")
        .arg(QLatin1String(table), QLatin1String(nameColumn), QLatin1String(key));
}

// The footprint or padstack revision an upload is sending to the master, while its rows are
// arriving. Unless complete() got it into review, it is discarded when the upload step ends.
class ArrivingRevision
{
public:
    ArrivingRevision(ZemraMasterDB &master, bool footprint) : m_master(master), m_footprint(footprint) {}
    ~ArrivingRevision()
    {
        if (m_id < 1)
            return;
        const int r = m_footprint ? m_master.discard_Fp_Upload(m_id) : m_master.discard_Pds_Upload(m_id);
        qInfo() << "The unfinished master revision" << m_id
                << (r == 1 ? "was removed." : "could not be removed.");
        m_master.closeMDB();
        if (m_forget)
            m_forget();
    }
    ArrivingRevision(const ArrivingRevision &) = delete;
    ArrivingRevision &operator=(const ArrivingRevision &) = delete;

    void setId(int id) { m_id = id; }
    // What the project must forget of the revision when it is discarded (its master id and name).
    void setForget(std::function<void()> forget) { m_forget = std::move(forget); }
    // Its last row is in: it waits for review from now on. False when the master did not take it.
    bool complete()
    {
        const int r = m_footprint ? m_master.complete_Fp_Upload(m_id) : m_master.complete_Pds_Upload(m_id);
        if (r != 1)
            return false;
        m_id = 0;
        return true;
    }

private:
    ZemraMasterDB &m_master;
    bool m_footprint;
    int m_id = 0;
    std::function<void()> m_forget;
};

// One item of an upload: a footprint with everything it sends, or a padstack sent by itself.
// Its master writes go in one master transaction, which commit() commits before the item's
// result is decided. What the project records of them stands on a savepoint of the project
// file's transaction. Unless the master committed, both are taken back when the object goes: the
// master then holds no row of the item and the project records none, nor does the batch count
// the item's pads as sent. An item sent as part of another (the padstacks of a footprint) joins
// that one's transaction, and the other decides for both: the joined item's success line waits
// for the commit, and goes with the rows when there is none.
class UploadItem
{
public:
    // Made before the item writes to the project file or the master. `openProject` points the
    // default connection at the project file; `log` writes a line of the user's log.
    UploadItem(QString name, std::function<bool()> openProject,
               std::function<void(const QString &, bool)> log)
        : m_name(std::move(name)), m_openProject(std::move(openProject)), m_log(std::move(log)),
          m_joined(DefaultConnection::inMasterTransaction())
    {
        if (m_joined)
            return;
        m_outer = s_outermost;
        s_outermost = this;
        m_sentPads = globalPadRegIdList;
        m_savepoint = m_openProject() && onProject("SAVEPOINT");
    }
    ~UploadItem()
    {
        if (m_joined)
            return;
        s_outermost = m_outer;
        if (!m_committed) {
            if (m_begun)
                DefaultConnection::rollbackMasterTransaction();
            QList<int> sent;
            for (int id : qAsConst(globalPadRegIdList)) {
                if (m_sentPads.contains(id))
                    sent << id;
            }
            globalPadRegIdList = sent;
        }
        if (m_savepoint && m_openProject()) {
            if (!m_committed)
                onProject("ROLLBACK TO SAVEPOINT");
            onProject("RELEASE SAVEPOINT");
        }
    }
    UploadItem(const UploadItem &) = delete;
    UploadItem &operator=(const UploadItem &) = delete;

    // Begins the master transaction, on the master connection, before the item's first master
    // statement. False when it cannot: nothing may be sent then.
    bool begin()
    {
        if (m_joined)
            return true;
        QString why = QStringLiteral("the project file cannot take back a failed upload");
        m_begun = m_savepoint && DefaultConnection::beginMasterTransaction(&why);
        if (!m_begun)
            qInfo() << "The upload of" << m_name << "cannot begin:" << why;
        return m_begun;
    }
    // Commits the item's master rows. False when the master did not take them: none of them are
    // in the master then.
    bool commit()
    {
        if (m_joined)
            return true;
        qDebug() << "Committing the master rows of" << m_name;
        QString why;
        m_committed = m_begun && DefaultConnection::commitMasterTransaction(&why);
        if (!m_committed) {
            qInfo() << "The master rows of" << m_name << "were not committed:" << why;
            return false;
        }
        for (const auto &line : qAsConst(m_successLines))
            m_log(line.first, line.second);
        return true;
    }
    // A line of the item's success (`rename`: one that tells a rename): written now, or once the
    // item this one joined is committed.
    void reportSuccess(const QString &line, bool rename = false)
    {
        if (m_joined && s_outermost)
            s_outermost->m_successLines.append({line, rename});
        else
            m_log(line, rename);
    }

private:
    bool onProject(const char *verb) const
    {
        QSqlQuery query(DefaultConnection::handle());
        const QString sql = QString::fromLatin1(verb) + QStringLiteral(" upload_item");
        if (query.exec(sql))
            return true;
        qInfo() << sql << "failed:" << query.lastError().text();
        return false;
    }

    static UploadItem *s_outermost; // the item whose transaction is open
    // The item's waits for other sessions end within one bound, counted from here; an item sent
    // as part of another shares that one's.
    DefaultConnection::MasterWriteBound m_bound;
    QString m_name;
    std::function<bool()> m_openProject;
    std::function<void(const QString &, bool)> m_log;
    bool m_joined;
    UploadItem *m_outer = nullptr;
    QList<QPair<QString, bool>> m_successLines; // of the items that joined this one
    bool m_savepoint = false;
    bool m_begun = false;
    bool m_committed = false;
    QList<int> m_sentPads; // the batch's pads sent before this item
};
UploadItem *UploadItem::s_outermost = nullptr;

// Puts the name and master id that an item's row held before the upload back, unless another
// write replaced the ones the upload gave it.
void restoreCloudColumns(const char *table, const char *nameColumn, const char *cloudColumn, const char *key,
                         int localId, const QString &name, const QVariant &cloudId, int uploadedId)
{
    QSqlQuery query(DefaultConnection::handle());
    const QString sql = QStringLiteral("UPDATE `%1` SET %2 = ?, %3 = ? WHERE %4 = ? AND %3 = ?")
                            .arg(QLatin1String(table), QLatin1String(nameColumn), QLatin1String(cloudColumn),
                                 QLatin1String(key));
    if (!LocalDb::execBound(query, sql, {name, cloudId, localId, uploadedId}))
        qDebug() << table << ": the columns of" << localId
                 << "were not put back:" << query.lastError().text();
}

// The user's line of an item the master took under another name (`what`: "footprint", "padstack",
// "pad"): both names, and why: the name's holder is another user's item in the master, the item's
// own master item (it went up as that item's next revision), or another item of the project.
QString renameLine(const QString &name, const MasterRow &row, const char *what)
{
    const QString kind = QString::fromLatin1(what);
    QString why;
    if (row.masterTook)
        why = QStringLiteral("another user's %1 has that name").arg(kind);
    else if (!row.sentAs.isEmpty() && row.sentAs != name && row.name == row.sentAs)
        why = QStringLiteral("it is the next revision of the master's %1 of that name").arg(kind);
    else
        why = QStringLiteral("another %1 of the project has that name").arg(kind);
    return QStringLiteral("%1 was uploaded as %2: %3").arg(name, row.name, why);
}

// The master header of an item, sent by `add` once the item's master transaction is begun and
// noted as the revision arriving: its id, and the revision and name the master gave it.
MasterRow sendHeader(UploadItem &item, ArrivingRevision &arriving, const QSet<QString> &avoid,
                     const std::function<int(ZemraMasterHeader *)> &add)
{
    MasterRow master;
    ZemraMasterHeader stored;
    stored.avoid = avoid;
    master.id = item.begin() ? add(&stored) : -2;
    if (master.id > 0) {
        arriving.setId(master.id);
        master.revision = stored.revision;
        master.name = stored.name;
        master.masterTook = stored.masterTook;
    }
    return master;
}

const char *const kPinRowsSql =
    "SELECT `14_fp_master`.`fp_reg_id_cloud`, `05_padstack_master`.`pds_reg_id_cloud`, "
    "`15_fp_detail`.`point_x`, `15_fp_detail`.`point_y`, `15_fp_detail`.`pinname`, "
    "`15_fp_detail`.`orientation`, `15_fp_detail`.`zemfp_mntside_id` FROM `15_fp_detail` INNER JOIN "
    "`14_fp_master` ON `15_fp_detail`.`fp_reg_id` = `14_fp_master`.`fp_reg_id` INNER JOIN "
    "`05_padstack_master` ON `15_fp_detail`.`pds_reg_id` = `05_padstack_master`.`pds_reg_id` WHERE "
    "`15_fp_detail`.`fp_reg_id` = ?";

const char *const kLayerRowsSql =
    "SELECT `05_padstack_master`.`pds_reg_id_cloud`, `06_padstack_detail`.`zempds_layer_id`, "
    "`06_padstack_detail`.`seq_id`, `01_pad_master`.`pad_id_cloud` FROM `06_padstack_detail` INNER JOIN "
    "`05_padstack_master` ON `06_padstack_detail`.`pds_reg_id` = `05_padstack_master`.`pds_reg_id` INNER "
    "JOIN `01_pad_master` ON `06_padstack_detail`.`pad_id` = `01_pad_master`.`pad_id` WHERE "
    "`06_padstack_detail`.`pds_reg_id` = ?";

QString padReadSql()
{
    return QStringLiteral("SELECT DISTINCT `01_pad_master`.`pad_id`, %1, `01_pad_master`.`is_downloaded`, "
                          "`01_pad_master`.`rev_no_cloud`, `01_pad_master`.`revision_number`, "
                          "`01_pad_master`.`pad_id_cloud`  FROM "
                          "`01_pad_master` INNER JOIN "
                          "`06_padstack_detail` ON `06_padstack_detail`.`pad_id` = `01_pad_master`.`pad_id` "
                          "WHERE `06_padstack_detail`.`pds_reg_id` = ?")
        .arg(LocalDb::padRowColumns(QStringLiteral("`01_pad_master`")));
}

// Runs one statement on the default connection with `binds` in order; logs `errorText` and the
// error when it fails.
bool runLocal(QSqlQuery &query, const QString &sql, const QVariantList &binds, const char *errorText)
{
    bool ok = DefaultConnection::prepare(query, sql);
    if (ok) {
        LocalDb::bindAll(query, binds);
        ok = query.exec();
    }
    if (!ok)
        qDebug() << errorText << query.lastError().text();
    return ok;
}

// The names of the project's other rows of `table` (all but row `id`) that the master could give
// `name` when it goes up as a new item under a free name: the name itself and its candidates
// (Names::candidate: the name, an underscore and a counter). The project writes the master's name
// back, so the master must not pick one of these. The connection points at the project file.
// False (logged, the reason noted) when the lookup fails: without the names the master could pick
// one the project holds.
bool namesOfOtherRows(const char *table, const char *nameColumn, const char *key, int id, const QString &name,
                      QSet<QString> *names)
{
    const QString prefix = name + QLatin1Char('_');
    names->clear();
    QSqlQuery query(DefaultConnection::handle());
    if (!runLocal(query,
                  QStringLiteral("SELECT %1 FROM `%2` WHERE (%1 = ? OR substr(%1, 1, ?) = ?) AND %3 <> ?")
                      .arg(QLatin1String(nameColumn), QLatin1String(table), QLatin1String(key)),
                  {name, prefix.size(), prefix, id}, "The project's names could not be read:")) {
        DefaultConnection::noteFailure(QStringLiteral("The project's names could not be read: %1.")
                                           .arg(query.lastError().text().trimmed()));
        return false;
    }
    while (query.next())
        names->insert(query.value(0).toString());
    return true;
}

// The number of the project's rows of `table` other than row `id` that note master row
// `masterId` in `cloudColumn`: a master item the project holds already. -1 (logged) when the
// count fails. The connection points at the project file.
int otherRowsOfMasterItem(const char *table, const char *cloudColumn, const char *key, int id, int masterId)
{
    QSqlQuery query(DefaultConnection::handle());
    if (!runLocal(query,
                  QStringLiteral("SELECT COUNT(*) FROM `%1` WHERE %2 = ? AND %3 <> ?")
                      .arg(QLatin1String(table), QLatin1String(cloudColumn), QLatin1String(key)),
                  {masterId, id}, "The project's rows of a master item could not be counted:"))
        return -1;
    return query.next() ? query.value(0).toInt() : 0;
}

} // namespace

// Dispatcher ------------------------------------------------------------------------------------

int ZemraLocalDB::insert_MasterDB(QString data, int id, int dataTypeId)
{
    DefaultConnection::CallScope scope;
    qInfo() << "insert_MasterDB " << data << id << dataTypeId;
    const QString openProject = m_pdswrapper.setCurrentOpendProject();
    qInfo() << "Current Opened Project: " << openProject;

    if (!DefaultConnection::isDriverAvailable(DRIVER)) {
        closeDB();
        return -1;
    }
    if (!openProjectFile("insert_MasterDB")) {
        qDebug() << connectionError();
        qDebug() << "Failed to connect.";
        return -1;
    }
    qDebug() << "DB connected!....";

    // The kind of item is this request's alone: the flags are as the caller had them once it ends.
    const QScopedValueRollback<bool> footprintKind(g_is_footprint);
    const QScopedValueRollback<bool> padstackKind(g_is_padstack);
    int result = 0;
    if (data == openProject && id == -1 && dataTypeId == -1111) {
        result = insert_All_MDB();
    } else if (id < 1) {
        result = -2;
    } else if (dataTypeId == 1111) {
        qInfo() << "fpRegId value is: " << id;
        setUploadDetail(true, false);
        result = insert_fp_master_MDB(id);
    } else if (dataTypeId == 2222) {
        qInfo() << "pdsRegId value is: " << id;
        setUploadDetail(false, true);
        result = insert_padstack_data_MDB(id);
    }

    closeDB();
    // A name the upload freed (the item went up, and its row here, under another) goes back to
    // the row that notes the master's item of that name.
    if (result == 1 || result == 2 || result == 3)
        giveMasterNamesBack();
    return result;
}

// Whole project ---------------------------------------------------------------------------------

int ZemraLocalDB::insert_All_MDB()
{
    DefaultConnection::CallScope scope;
    qDebug() << "Insert All MDB:";
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;
    if (!openProjectFile("insert_All_MDB")) {
        qDebug() << connectionError();
        qDebug() << "Failed to connect for Insert All 14_fp_master MDB.";
        return -1;
    }
    qDebug() << "DB connected for Insert All 14_fp_master MDB!....;";

    QList<int> fpRegIdList;
    QList<int> pdsRegIdList;
    {
        QSqlQuery query(DefaultConnection::handle());
        if (!query.exec(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master`"))) {
            qInfo() << "FpRegId List query error: " << query.lastError().text();
            return 0;
        }
        while (query.next())
            fpRegIdList << query.value(0).toInt();
        qInfo() << "fpRegIdList.size(): " << fpRegIdList.size();

        if (!query.exec(QStringLiteral(
                "SELECT `05_padstack_master`.`pds_reg_id` FROM `05_padstack_master` WHERE "
                "`05_padstack_master`.`pds_reg_id` NOT IN ( SELECT `15_fp_detail`.`pds_reg_id` FROM "
                "`15_fp_detail` WHERE `15_fp_detail`.`pds_reg_id` IS NOT NULL )"))) {
            qInfo() << "PdsRegId List query error: " << query.lastError().text();
            return 0;
        }
        while (query.next())
            pdsRegIdList << query.value(0).toInt();
        qInfo() << "pdsRegIdList.size(): " << pdsRegIdList.size();
    }
    closeDB();

    // Every item is tried, whatever happened to the one before, unless the master was busy: each
    // item after it would wait as long, so the upload ends there and leaves them untried. The
    // project counts as uploaded only when each item was sent or had nothing new to send.
    const int items = fpRegIdList.size() + pdsRegIdList.size();
    int tried = 0;
    const auto stopsHere = [&](bool failed) {
        ++tried;
        if (!failed || !DefaultConnection::lastFailureBusy() || tried == items)
            return false;
        emit sendLogMessage_sgnl_LDB(
            QStringLiteral("Project Upload stopped: %1 %2 not tried. %3")
                .arg(items - tried)
                .arg(items - tried == 1 ? QStringLiteral("item was") : QStringLiteral("items were"),
                     DefaultConnection::lastFailure()));
        return true;
    };
    bool allDone = true;
    setUploadDetail(true, false);
    for (int i = 0; i < fpRegIdList.size(); ++i) {
        qInfo() << "fpRegIdList - " << i << fpRegIdList.at(i);
        const int r = insert_fp_master_MDB(fpRegIdList.at(i));
        const bool failed = r != 1 && r != -5;
        if (failed) {
            qInfo() << "insert_All_MDB: footprint" << fpRegIdList.at(i) << "not uploaded:" << r;
            allDone = false;
        }
        if (stopsHere(failed))
            return 0;
    }
    setUploadDetail(false, true);
    for (int i = 0; i < pdsRegIdList.size(); ++i) {
        qInfo() << "pdsRegIdList - " << i << pdsRegIdList.at(i);
        const int r = insert_padstack_data_MDB(pdsRegIdList.at(i));
        const bool failed = r != 2 && r != -4;
        if (failed) {
            qInfo() << "insert_All_MDB: padstack" << pdsRegIdList.at(i) << "not uploaded:" << r;
            allDone = false;
        }
        if (stopsHere(failed))
            return 0;
    }
    return allDone ? 3 : 0;
}

// Footprint ---------------------------------------------------------------------------------------

int ZemraLocalDB::insert_fp_master_MDB(int fpRegId)
{
    DefaultConnection::CallScope scope;
    qInfo() << "insert_fp_master_MDB: " << fpRegId;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;
    if (!openProjectFile("insert_fp_master_MDB")) {
        qDebug() << "Failed to connect DB: " << connectionError();
        return -1;
    }
    qInfo() << "DB Connected.";

    QString name;
    QString source;
    int mountTypeId = 0, packageId = 0, unitId = 0, totalPins = 0;
    int revision = 0, revNoCloud = 0, isDownloaded = 0;
    double compHeight = 0;
    QVariant cloudId;
    bool found = false;
    {
        QSqlQuery query(DefaultConnection::handle());
        if (!runLocal(query,
                      QStringLiteral("SELECT fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height, zem_unit_id, "
                                     "total_pins, source, revision_number, rev_no_cloud, is_downloaded, "
                                     "fp_reg_id_cloud FROM `14_fp_master` WHERE fp_reg_id = ?"),
                      {fpRegId}, "Error fp_master_mdb: "))
            return 0;
        while (query.next()) {
            found = true;
            name = query.value(0).toString();
            mountTypeId = query.value(1).toInt();
            packageId = query.value(2).toInt();
            compHeight = query.value(3).toDouble();
            unitId = query.value(4).toInt();
            totalPins = query.value(5).toInt();
            source = query.value(6).toString();
            revision = query.value(7).toInt();
            revNoCloud = query.value(8).toInt();
            isDownloaded = query.value(9).toInt();
            cloudId = query.value(10);
        }
    }
    qInfo() << "rev_no: " << revision << ", rev_no_cloud: " << revNoCloud;
    QSet<QString> avoid;
    const bool namesRead = namesOfOtherRows("14_fp_master", "fp_name", "fp_reg_id", fpRegId, name, &avoid);
    closeDB();

    // An id without a row (a tree left behind by a delete) has nothing to send; it is no
    // footprint that was already uploaded.
    if (!found) {
        qInfo() << "insert_fp_master_MDB: no footprint" << fpRegId << "in the project";
        emit sendLogMessage_sgnl_LDB(
            QStringLiteral("Footprint %1 - Footprint Upload Failed: the project holds "
                           "no such footprint.")
                .arg(fpRegId));
        return 0;
    }

    if (revision == revNoCloud) {
        qInfo().noquote() << name + QStringLiteral(" - Already uploaded this Footprint.");
        emit sendLogMessage_sgnl_LDB(name + QStringLiteral(" - Already uploaded this Footprint."));
        return -5;
    }

    if (!namesRead) {
        emit sendLogMessage_sgnl_LDB(name + QStringLiteral(" - Footprint Upload Failed: the project's names "
                                                           "could not be read."));
        return 0;
    }

    // The master would store a row without a name, which no later lookup can find again.
    if (name.isEmpty()) {
        qInfo() << "insert_fp_master_MDB: footprint" << fpRegId << "has no name; nothing is sent.";
        emit sendLogMessage_sgnl_LDB(
            QStringLiteral("Footprint %1 - Footprint Upload Failed: the footprint has no name.")
                .arg(fpRegId));
        return 0;
    }

    UploadItem item(
        name, [this] { return openProjectFile("insert_fp_master_MDB"); },
        [this](const QString &line, bool rename) { tellUpload(line, rename); });
    m_masterdb.connectMDB();
    QString sendName = name;
    if (revNoCloud > 0 && !uploadName(m_masterdb, ZemraMasterDB::NotedItem::Footprint, cloudId.toInt(),
                                      revNoCloud, &sendName)) {
        m_masterdb.closeMDB();
        emit sendLogMessage_sgnl_LDB(name + QStringLiteral(" - Footprint Upload Failed: the master "
                                                           "database could not be read."));
        return 0;
    }
    ArrivingRevision arriving(m_masterdb, true);
    MasterRow master = sendHeader(item, arriving, avoid, [&](ZemraMasterHeader *stored) {
        return m_masterdb.add_Fp_Master_MDB(sendName, mountTypeId, packageId, compHeight, unitId, totalPins,
                                            source, g_userId, isDownloaded, revNoCloud, stored);
    });
    master.sentAs = sendName;
    m_masterdb.closeMDB();
    if (!master.complete()) {
        qInfo() << "insert_fp_master_MDB: the master header of" << name << "was not stored:" << master.id
                << master.revision << master.name;
        emit sendLogMessage_sgnl_LDB(name + QStringLiteral(" - Footprint Upload Failed: the master "
                                                           "database did not take the footprint."));
        return 0;
    }

    if (!openProjectFile("insert_fp_master_MDB")) {
        qDebug() << connectionError();
        qDebug() << "Failed to connect for update fp_reg_id_cloud.";
        return -1;
    }
    qDebug() << "DB connected for update fp_reg_id_cloud.";
    {
        // The pins are read with this id: without it they would join an older master row.
        QSqlQuery query(DefaultConnection::handle());
        if (!runLocal(query,
                      QStringLiteral("UPDATE `14_fp_master` SET %1, fp_reg_id_cloud = ? WHERE fp_reg_id = ?")
                          .arg(nameWriteBack("14_fp_master", "fp_name", "fp_reg_id")),
                      {master.name, fpRegId, master.name, master.id, fpRegId},
                      "fp_reg_id_cloud update query not executed: "))
            return 0;
        qInfo() << "fp_reg_id_cloud updated successfully!..." << fpRegId << " : " << master.id;
    }
    arriving.setForget([this, fpRegId, name, cloudId, id = master.id] {
        if (openProjectFile("insert_fp_master_MDB")) {
            restoreCloudColumns("14_fp_master", "fp_name", "fp_reg_id_cloud", "fp_reg_id", fpRegId, name,
                                cloudId, id);
            closeDB();
        }
    });

    const int detail = insert_fp_detail_MDB(fpRegId);
    if (detail != 1) {
        emit sendLogMessage_sgnl_LDB(name + QStringLiteral(" - Footprint Upload Failed: its padstacks or "
                                                           "pins did not reach the master database."));
        return detail == -1 ? -1 : 0;
    }

    // Every pin is in: the revision waits for review now.
    if (!arriving.complete()) {
        m_masterdb.closeMDB();
        emit sendLogMessage_sgnl_LDB(name +
                                     QStringLiteral(" - Footprint Upload Failed: the master database did "
                                                    "not take the footprint."));
        return 0;
    }
    m_masterdb.closeMDB();

    if (g_is_master && g_is_footprint && !g_is_padstack) {
        // Approved by the name the master gave the row: a renamed row's old name belongs to
        // another user's footprint.
        const int approved = m_masterdb.do_Appove_Master_Uploaded_Fp(master.id, master.name, master.revision);
        m_masterdb.closeMDB();
        if (approved != 1) {
            emit sendLogMessage_sgnl_LDB(name +
                                         QStringLiteral(" - Footprint Upload Failed: the master database did "
                                                        "not approve it."));
            return 0;
        }
    }
    if (!item.commit()) {
        emit sendLogMessage_sgnl_LDB(name +
                                     QStringLiteral(" - Footprint Upload Failed: the master database did "
                                                    "not take the footprint."));
        return 0;
    }

    if (!openProjectFile("insert_fp_master_MDB")) {
        qDebug() << connectionError();
        qDebug() << "Failed to connect for update fp_reg_id_cloud.";
        return -1;
    }
    {
        QSqlQuery query(DefaultConnection::handle());
        if (!runLocal(
                query,
                QStringLiteral(
                    "UPDATE `14_fp_master` SET revision_number = ?, rev_no_cloud = ? WHERE fp_reg_id = ?"),
                {master.revision, master.revision, fpRegId},
                "revision_number and rev_no_cloud update query not executed: "))
            return 0;
    }
    closeDB();

    if (master.name != name)
        tellUpload(renameLine(name, master, "footprint"), true);
    else
        emit sendLogMessage_sgnl_LDB(name + QStringLiteral(" - Footprint Uploaded Successfully."));
    return 1;
}

int ZemraLocalDB::insert_fp_detail_MDB(int fpRegId)
{
    DefaultConnection::CallScope scope;
    qInfo() << "insert_fp_detail_MDB: " << fpRegId;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;
    if (!openProjectFile("insert_fp_detail_MDB")) {
        qDebug() << connectionError();
        qDebug() << "Failed to connect for insert_fp_detail_MDB.";
        return -1;
    }
    qDebug() << "DB connected for insert_fp_detail_MDB!....;";

    QList<int> padstacks;
    {
        QSqlQuery query(DefaultConnection::handle());
        if (!runLocal(query,
                      QStringLiteral("SELECT DISTINCT pds_reg_id FROM `15_fp_detail` WHERE fp_reg_id = ?"),
                      {fpRegId}, "Error padstack_name from 15_fp_detail: "))
            return 0;
        while (query.next())
            padstacks << query.value(0).toInt();
    }
    qInfo() << "padstack id's list stored successfully!..." << padstacks.size();
    closeDB();

    // One batch: a pad that two padstacks of this footprint share is sent once.
    setIsUploadMultiplePds(padstacks.size() >= 2);
    int padstackResult = 2;
    for (int pdsRegId : qAsConst(padstacks)) {
        qDebug() << "List Pds Reg Id: " << pdsRegId;
        const int r = insert_padstack_data_MDB(pdsRegId);
        if (r != 2 && r != -4) {
            qInfo() << "insert_fp_detail_MDB: padstack" << pdsRegId << "not uploaded:" << r;
            padstackResult = r;
            break;
        }
    }
    qDebug() << "05_padstack_master list inserted!..." << padstacks.size();
    setIsUploadMultiplePds(false);
    if (padstackResult != 2 && padstackResult != -4)
        return padstackResult == -1 ? -1 : 0;

    if (!openProjectFile("insert_fp_detail_MDB")) {
        qDebug() << connectionError();
        qDebug() << "Failed to connect for store 15_fp_detail.";
        return -1;
    }
    qDebug() << "DB connected for store 15_fp_detail_data!....";

    QList<QVariantList> pins; // FpDetailRow with master ids, in the order read
    {
        QSqlQuery query(DefaultConnection::handle());
        if (!runLocal(query, QString::fromLatin1(kPinRowsSql), {fpRegId}, "Error 15_fp_detail_mdb: "))
            return 0;
        while (query.next()) {
            const QVariantList pin{
                query.value(0).toInt(),    query.value(1).toInt(),    1,
                query.value(2).toDouble(), query.value(3).toDouble(), query.value(4).toString(),
                query.value(5).toDouble(), query.value(6).toInt()};
            if (pin.at(0).toInt() < 1 || pin.at(1).toInt() < 1) {
                qDebug() << "insert_fp_detail_MDB: a pin of" << fpRegId
                         << "has no master footprint or padstack id:" << LocalDb::traceValues(pin);
                return 0;
            }
            pins.append(pin);
        }
    }
    qInfo() << "15_fp_detail datas stored successfully!..." << pins.size();
    closeDB();

    m_masterdb.connectMDB();
    int failedPin = -1;
    if (m_masterdb.add_Fp_details_MDB(pins, &failedPin) != 1) {
        qDebug() << "insert_fp_detail_MDB: pin" << failedPin << "of" << fpRegId << "was not stored.";
        m_masterdb.closeMDB();
        return 0;
    }
    qDebug() << "15_fp_detail table data inserted!..." << pins.size();
    m_masterdb.closeMDB();
    return 1;
}

// Padstack ----------------------------------------------------------------------------------------

int ZemraLocalDB::insert_padstack_data_MDB(int pdsRegId)
{
    DefaultConnection::CallScope scope;
    qInfo() << "insert_padstack_data_MDB: " << pdsRegId;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;
    // Only the project file may answer the reads below: the connection may still be on the master.
    if (!openProjectFile("insert_padstack_data_MDB")) {
        qDebug() << "Failed to connect DB: " << connectionError();
        return -1;
    }
    qDebug() << "DB connected for insert_padstack_data_MDB!....;";

    QString name;
    int mountTypeId = 0, revision = 0, revNoCloud = 0, isDownloaded = -1;
    QVariant cloudId;
    bool found = false;
    {
        QSqlQuery query(DefaultConnection::handle());
        if (!runLocal(query,
                      QStringLiteral("SELECT pds_name, zempds_mnt_id, revision_number, rev_no_cloud, "
                                     "is_downloaded, pds_reg_id_cloud FROM `05_padstack_master` WHERE "
                                     "pds_reg_id = ?"),
                      {pdsRegId}, "Error for 05_padstack_master"))
            return 0;
        while (query.next()) {
            found = true;
            name = query.value(0).toString();
            mountTypeId = query.value(1).toInt();
            revision = query.value(2).toInt();
            revNoCloud = query.value(3).toInt();
            isDownloaded = query.value(4).toInt();
            cloudId = query.value(5);
        }
    }
    QSet<QString> avoid;
    const bool namesRead =
        namesOfOtherRows("05_padstack_master", "pds_name", "pds_reg_id", pdsRegId, name, &avoid);
    // A padstack that never met the master is read whole: the master's active padstack of its
    // name may be the very item.
    LocalDb::PadstackContent content;
    const bool mayBeMasters = found && cloudId.toInt() < 1 && !name.isEmpty();
    if (mayBeMasters && !LocalDb::readPadstackContent(pdsRegId, &content))
        return 0;
    closeDB();

    const auto fail = [this, &name](const QString &why) {
        emit sendLogMessage_sgnl_LDB(name + QStringLiteral(" - Padstack Upload Failed: ") + why);
        return 0;
    };
    // A pin that points at a padstack the project does not hold, or an id without a row, has
    // nothing to send; it is no padstack that was already uploaded.
    if (!found) {
        qInfo() << "insert_padstack_data_MDB: no padstack" << pdsRegId << "in the project";
        name = QStringLiteral("Padstack %1").arg(pdsRegId);
        return fail(QStringLiteral("the project holds no such padstack."));
    }

    // The project notes the master padstack it is (and the master pads its pads are): the pins
    // and layer rows sent later point at them. 1, or the result the upload ends with.
    const auto noteMasterPadstack =
        [&](int masterId, int masterRevision,
            const QHash<int, const LocalDb::PadstackContent::Layer *> &padsInMaster) {
            if (!openProjectFile("insert_padstack_data_MDB")) {
                qDebug() << connectionError();
                return -1;
            }
            QSqlQuery query(DefaultConnection::handle());
            if (!runLocal(query,
                          QStringLiteral(
                              "UPDATE `05_padstack_master` SET pds_reg_id_cloud = ?, revision_number = ?, "
                              "rev_no_cloud = ? WHERE pds_reg_id = ?"),
                          {masterId, masterRevision, masterRevision, pdsRegId},
                          "05_padstack_master pds_reg_id_cloud UPDATED query not executed!..."))
                return 0;
            for (auto it = padsInMaster.cbegin(); it != padsInMaster.cend(); ++it) {
                if (!runLocal(
                        query,
                        QStringLiteral("UPDATE `01_pad_master` SET pad_id_cloud = ?, revision_number = ?, "
                                       "rev_no_cloud = ? WHERE pad_id = ?"),
                        {it.value()->padId, it.value()->padRevision, it.value()->padRevision, it.key()},
                        "pad_id_cloud, name, rev_no_cloud update query not executed!..."))
                    return 0;
                if (isUploadMultiplePds && !globalPadRegIdList.contains(it.key()))
                    globalPadRegIdList.append(it.key());
            }
            closeDB();
            return 1;
        };

    if (revision == revNoCloud && revNoCloud > 0 && g_is_footprint && !g_is_padstack && !name.isEmpty()) {
        // A padstack of the footprint that has not changed: the pins point at its master row.
        m_masterdb.connectMDB();
        const int masterId = LocalDb::masterPadstackOf(m_masterdb, cloudId.toInt(), name, revision);
        m_masterdb.closeMDB();
        if (masterId < 0)
            return fail(QStringLiteral("the master database could not be read."));
        if (masterId > 0) {
            const int noted = noteMasterPadstack(masterId, revision, {});
            if (noted != 1)
                return noted;
            qInfo() << name << "is revision" << revision << "of the master already:" << masterId;
            return -4;
        }
    }

    if (mayBeMasters) {
        m_masterdb.connectMDB();
        int masterRevision = 0;
        LocalDb::PadstackContent inMaster;
        const int masterId = LocalDb::sameActiveMasterPadstack(name, content, &masterRevision, &inMaster);
        m_masterdb.closeMDB();
        if (masterId < 0)
            return fail(QStringLiteral("the master database could not be read."));
        int held = 0;
        if (masterId > 0) {
            // A master item is taken only where the project holds no other row of it (a download
            // brought it beside this padstack): one master padstack is never two of the project.
            if (!openProjectFile("insert_padstack_data_MDB"))
                return -1;
            held = otherRowsOfMasterItem("05_padstack_master", "pds_reg_id_cloud", "pds_reg_id", pdsRegId,
                                         masterId);
            closeDB();
            if (held < 0)
                return fail(QStringLiteral("the project file could not be read."));
            if (held > 0)
                qInfo() << name << "is not taken for the master's padstack" << masterId
                        << ": another padstack of the project is that one.";
        }
        if (masterId > 0 && held == 0) {
            // The same item: the project notes the master's padstack and pads, nothing is sent.
            const int noted = noteMasterPadstack(masterId, masterRevision, content.padsIn(inMaster));
            if (noted != 1)
                return noted;
            qInfo() << name << "is the master's active padstack" << masterId << "revision" << masterRevision;
            if (g_is_padstack && !g_is_footprint)
                emit sendLogMessage_sgnl_LDB(name + QStringLiteral(" - Already in the master: the master's "
                                                                   "padstack of that name is the same."));
            return -4;
        }
    }

    if (revision == revNoCloud && g_is_padstack && !g_is_footprint) {
        qInfo().noquote() << name + QStringLiteral(" - Already Uploaded this Padstack!.");
        emit sendLogMessage_sgnl_LDB(name + QStringLiteral(" - Already Uploaded this Padstack."));
        return -4;
    }

    if (!namesRead)
        return fail(QStringLiteral("the project's names could not be read."));

    // The master would store a row without a name, which no later lookup can find again.
    if (name.isEmpty()) {
        qInfo() << "insert_padstack_data_MDB: padstack" << pdsRegId << "has no name; nothing is sent.";
        return fail(QStringLiteral("the padstack has no name."));
    }

    UploadItem item(
        name, [this] { return openProjectFile("insert_padstack_data_MDB"); },
        [this](const QString &line, bool rename) { tellUpload(line, rename); });
    m_masterdb.connectMDB();
    QString sendName = name;
    if (revNoCloud > 0 &&
        !uploadName(m_masterdb, ZemraMasterDB::NotedItem::Padstack, cloudId.toInt(), revNoCloud, &sendName)) {
        m_masterdb.closeMDB();
        return fail(QStringLiteral("the master database could not be read."));
    }
    ArrivingRevision arriving(m_masterdb, false);
    MasterRow master = sendHeader(item, arriving, avoid, [&](ZemraMasterHeader *stored) {
        return m_masterdb.add_Padstack_Master_MDB(sendName, mountTypeId, g_userId, isDownloaded, revNoCloud,
                                                  stored);
    });
    master.sentAs = sendName;
    qInfo() << "m_masterdb.addPadstackMaster_MDB return pds_reg_id_cloud is: " << master.id;
    m_masterdb.closeMDB();
    if (!master.complete()) {
        qInfo() << "insert_padstack_data_MDB: the master header of" << name << "was not stored:" << master.id
                << master.revision << master.name;
        return fail(QStringLiteral("the master database did not take the padstack."));
    }

    if (!openProjectFile("insert_padstack_data_MDB")) {
        qDebug() << connectionError();
        qDebug() << "Failed to connect for 01_pad_master!.";
        return -1;
    }
    qDebug() << "DB connected for 01_pad_master!....";

    QMap<int, UploadPad> pads;
    QHash<int, int> padIndex; // local pad id -> key of `pads`
    {
        // The layer rows are read with this id: without it they would join an older master row.
        QSqlQuery query(DefaultConnection::handle());
        if (!runLocal(
                query,
                QStringLiteral(
                    "UPDATE `05_padstack_master` SET %1, pds_reg_id_cloud = ? WHERE pds_reg_id = ?")
                    .arg(nameWriteBack("05_padstack_master", "pds_name", "pds_reg_id")),
                {master.name, pdsRegId, master.name, master.id, pdsRegId},
                "05_padstack_master pds_reg_id_cloud, revision_number and rev_no_cloud UPDATED query not "
                "executed!..."))
            return 0;
        qInfo() << "05_padstack_master pds_reg_id_cloud, revision_number and rev_no_cloud UPDATED "
                   "successfully!...";
        arriving.setForget([this, pdsRegId, name, cloudId, id = master.id] {
            if (openProjectFile("insert_padstack_data_MDB")) {
                restoreCloudColumns("05_padstack_master", "pds_name", "pds_reg_id_cloud", "pds_reg_id",
                                    pdsRegId, name, cloudId, id);
                closeDB();
            }
        });

        if (!runLocal(query, padReadSql(), {pdsRegId}, "Error for 06_padstack_detail"))
            return 0;
        int index = 0;
        while (query.next()) {
            UploadPad pad;
            pad.localId = query.value(0).toInt();
            pad.fields = LocalDb::readPadRow(query, 1);
            pad.isDownloaded = query.value(27).toInt();
            pad.revNoCloud = query.value(28).toInt();
            pad.revision = query.value(29).toInt();
            pad.cloudId = query.value(30).toInt();
            if (!namesOfOtherRows("01_pad_master", "pad_name", "pad_id", pad.localId,
                                  pad.fields.at(0).toString(), &pad.avoid))
                return fail(QStringLiteral("the project's names could not be read."));
            padIndex.insert(pad.localId, index);
            pads.insert(index++, pad);
        }
    }
    closeDB();

    // The pads actually sent, each with the master row it became.
    QList<QPair<int, MasterRow>> sent;
    bool padFailed = false;
    m_masterdb.connectMDB();
    for (auto it = pads.cbegin(); it != pads.cend(); ++it) {
        const UploadPad &pad = it.value();
        if (isUploadMultiplePds && globalPadRegIdList.contains(pad.localId)) {
            qInfo() << pad.localId << " this pad uploaded already!...";
            continue;
        }
        if (isUploadMultiplePds) {
            qInfo() << pad.localId << " this pad not uploaded already.";
            qInfo() << "globalPadRegIdList.size(): " << globalPadRegIdList.size();
        }
        const QVariantList &f = pad.fields;
        if (f[0].toString().isEmpty()) {
            qInfo() << "insert_padstack_data_MDB: pad" << pad.localId << "has no name; it is not sent.";
            padFailed = true;
            break;
        }
        MasterRow row;
        // Unchanged since it met the master: the layer rows point at its master row.
        row.id =
            LocalDb::masterPadOf(pad.fields, pad.cloudId, pad.isDownloaded, pad.revNoCloud, pad.revision);
        if (row.id < 0) {
            padFailed = true;
            break;
        }
        if (row.id > 0) {
            row.revision = pad.revision;
            row.name = f[0].toString();
            qInfo() << pad.localId << "is revision" << row.revision << "of the master already:" << row.id;
            sent.append({pad.localId, row});
            continue;
        }
        QString padName = f[0].toString();
        if ((pad.isDownloaded == 1 || pad.revNoCloud > 0) &&
            !uploadName(m_masterdb, ZemraMasterDB::NotedItem::Pad, pad.cloudId, 0, &padName)) {
            padFailed = true;
            break;
        }
        // Never met the master: the master's pad of its name, when it holds the same values, is it,
        // unless another pad of the project is that one already.
        if (pad.cloudId < 1) {
            row.id = LocalDb::sameMasterPad(pad.fields, &row.revision);
            if (row.id > 0) {
                int held = -1;
                if (openProjectFile("insert_padstack_data_MDB")) {
                    held =
                        otherRowsOfMasterItem("01_pad_master", "pad_id_cloud", "pad_id", pad.localId, row.id);
                    closeDB();
                }
                m_masterdb.connectMDB();
                if (held != 0) {
                    qInfo() << pad.localId << "is not taken for the master's pad" << row.id
                            << ": another pad of the project is that one.";
                    row = MasterRow();
                    if (held < 0)
                        row.id = -1;
                }
            }
            if (row.id < 0) {
                padFailed = true;
                break;
            }
            if (row.id > 0) {
                row.name = f[0].toString();
                qInfo() << pad.localId << "is the master's pad" << row.id << "revision" << row.revision;
                sent.append({pad.localId, row});
                continue;
            }
        }
        ZemraMasterHeader padStored;
        padStored.avoid = pad.avoid;
        row.id = m_masterdb.add_Pad_Master_MDB(
            padName, f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toDouble(), f[5].toDouble(),
            f[6].toDouble(), f[7].toDouble(), f[8].toDouble(), f[9].toDouble(), f[10].toInt(),
            f[11].toDouble(), f[12].toInt(), f[13].toDouble(), f[14].toInt(), f[15].toDouble(),
            f[16].toDouble(), f[17].toString(), f[18].toDouble(), f[19].toDouble(), f[20].toDouble(),
            f[21].toString(), f[22].toDouble(), f[23].toDouble(), f[24].toDouble(), f[25].toInt(), g_userId,
            pad.isDownloaded, pad.revNoCloud, &padStored);
        if (row.id > 0) {
            row.revision = padStored.revision;
            row.name = padStored.name;
            row.masterTook = padStored.masterTook;
            row.sentAs = padName;
        }
        if (!row.complete()) {
            qInfo() << "insert_padstack_data_MDB: pad" << pad.localId << f[0].toString()
                    << "was not stored:" << row.id << row.revision << row.name;
            padFailed = true;
            break;
        }
        sent.append({pad.localId, row});
    }
    qDebug() << "01_pad_master table data inserted!...";
    qInfo() << "padLocalIdList.size(): " << sent.size();
    m_masterdb.closeMDB();

    if (!openProjectFile("insert_padstack_data_MDB")) {
        qDebug() << connectionError();
        qDebug() << "Failed to connect for 06_padstack_detail!.";
        return -1;
    }
    qDebug() << "DB connected for 06_padstack_detail!....;";
    {
        // The pads that are in the master are recorded even when a later one failed: the next
        // upload numbers their revisions on from these.
        QSqlQuery query(DefaultConnection::handle());
        for (const auto &entry : qAsConst(sent)) {
            const MasterRow &row = entry.second;
            qInfo().noquote() << QStringLiteral(
                                     "padLocalId: %1 - padmasterId: %2 - revNoCloud: %3 - newName: %4")
                                     .arg(entry.first)
                                     .arg(row.id)
                                     .arg(row.revision)
                                     .arg(row.name);
            if (!runLocal(
                    query,
                    QStringLiteral("UPDATE `01_pad_master` SET %1, pad_id_cloud = ?, revision_number = ?, "
                                   "rev_no_cloud = ? WHERE pad_id = ?")
                        .arg(nameWriteBack("01_pad_master", "pad_name", "pad_id")),
                    {row.name, entry.first, row.name, row.id, row.revision, row.revision, entry.first},
                    "pad_id_cloud, name, rev_no_cloud update query not executed!..."))
                return 0;
            qInfo() << "01_pad_master -> pad_id_cloud, name, rev_no_cloud UPDATED successfully";
            // A pad counts as sent for the rest of the batch only once the project records its
            // master id: the later padstacks read their layer rows with it.
            if (isUploadMultiplePds) {
                globalPadRegIdList.append(entry.first);
                qInfo() << "globalPadRegIdList.size(): " << globalPadRegIdList.size();
            }
        }
    }
    if (padFailed)
        return fail(QStringLiteral("a pad did not reach the master database."));

    QList<QVariantList> layerRows; // PadstackDetailRow with master ids, in the order read
    {
        QSqlQuery query(DefaultConnection::handle());
        if (!runLocal(query, QString::fromLatin1(kLayerRowsSql), {pdsRegId}, "Error for 06_padstack_detail"))
            return 0;
        while (query.next()) {
            const QList<int> row{query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(),
                                 query.value(3).toInt()};
            if (row.at(0) < 1 || row.at(3) < 1) {
                qDebug() << "insert_padstack_data_MDB: a layer row of" << pdsRegId
                         << "has no master padstack or pad id:" << row;
                return 0;
            }
            layerRows.append({row.at(0), row.at(1), row.at(2), row.at(3)});
        }
    }
    qInfo() << "06_padstack_detail datas stored successfully!..." << layerRows.size();
    closeDB();

    m_masterdb.connectMDB();
    if (m_masterdb.add_Padstack_Details_MDB(layerRows) != 1) {
        m_masterdb.closeMDB();
        return fail(QStringLiteral("its layer rows did not reach the master database."));
    }
    qDebug() << "06_padstack_detail table data inserted!...";
    // Every layer row is in: the revision waits for review now.
    const bool completed = arriving.complete();
    m_masterdb.closeMDB();
    if (!completed)
        return fail(QStringLiteral("the master database did not take the padstack."));

    if (g_is_master && g_is_padstack && !g_is_footprint) {
        // Approved by the name the master gave the row: a renamed row's old name belongs to
        // another user's padstack. The approval moves the footprints on the name onto this
        // revision in the same master transaction: it is all done or nothing is.
        const int approved =
            m_masterdb.do_Appove_Master_Uploaded_Pds(master.id, master.name, master.revision);
        m_masterdb.closeMDB();
        if (approved != 1)
            return fail(QStringLiteral("the master database did not approve it."));
    }
    if (!item.commit())
        return fail(QStringLiteral("the master database did not take the padstack."));

    if (!openProjectFile("insert_padstack_data_MDB")) {
        qDebug() << connectionError();
        qDebug() << "Failed to connect for 06_padstack_detail!.";
        return -1;
    }
    {
        QSqlQuery query(DefaultConnection::handle());
        if (!runLocal(query,
                      QStringLiteral("UPDATE `05_padstack_master` SET revision_number = ?, rev_no_cloud = ? "
                                     "WHERE pds_reg_id = ?"),
                      {master.revision, master.revision, pdsRegId},
                      "05_padstack_master revision_number and rev_no_cloud UPDATED query not executed!..."))
            return 0;
    }
    closeDB();

    for (const auto &entry : qAsConst(sent)) {
        const QString padName = pads.value(padIndex.value(entry.first)).fields.at(0).toString();
        if (entry.second.name != padName)
            item.reportSuccess(renameLine(padName, entry.second, "pad"), true);
    }
    if (master.name != name)
        item.reportSuccess(renameLine(name, master, "padstack"), true);
    else
        item.reportSuccess(name + QStringLiteral(" - Uploaded Successfully."));
    return 2;
}

void ZemraLocalDB::tellUpload(const QString &line, bool rename)
{
    if (rename)
        m_uploadRenames << line;
    emit sendLogMessage_sgnl_LDB(line);
}

QStringList ZemraLocalDB::takeUploadRenames()
{
    QStringList lines;
    lines.swap(m_uploadRenames);
    return lines;
}

// Candidates of the upload dialog ------------------------------------------------------------------

void ZemraLocalDB::fetchUploadNames(bool footprints)
{
    const char *slot = footprints ? "fetch_Upload_fp_name" : "fetch_Upload_pds_name";
    qInfo() << slot;
    if (DefaultConnection::isDriverAvailable(DRIVER)) {
        const auto send = [this, footprints](const QString &name, int id) {
            if (footprints)
                emit sigSendFpName_LDB(name, id);
            else
                emit sigSendPdsName_LDB(name, id);
        };
        // A connection left on the master would list the master's items as the project's.
        if (!openProjectFile(slot)) {
            qInfo() << slot << " query Error: " << connectionError();
        } else {
            QSqlQuery query(DefaultConnection::handle());
            const QString sql = footprints
                                    ? QStringLiteral("SELECT fp_name, fp_reg_id FROM `14_fp_master`")
                                    : QStringLiteral("SELECT pds_name, pds_reg_id FROM `05_padstack_master` "
                                                     "WHERE pds_reg_id NOT IN(SELECT pds_reg_id FROM "
                                                     "`15_fp_detail` WHERE pds_reg_id IS NOT NULL)");
            if (!query.exec(sql)) {
                qInfo() << slot << " query Error: " << query.lastError().text();
            } else {
                while (query.next())
                    send(query.value(0).toString(), query.value(1).toInt());
            }
        }
        send(QStringLiteral("Completed"), 0);
    }
    qInfo() << slot << " has completed.";
}

void ZemraLocalDB::fetch_Upload_fp_name()
{
    DefaultConnection::CallScope scope;
    fetchUploadNames(true);
}

void ZemraLocalDB::fetch_Upload_pds_name()
{
    DefaultConnection::CallScope scope;
    fetchUploadNames(false);
}
