/*
 * Turns pad, padstack and footprint rows into plain values, and those values back into SQL, so
 * that items from a project file and from the master can be compared. One column table drives the
 * pad statements and the typed reading of a row, which ties placeholders, bound values and list
 * positions to a single order. The content readers fill a structure from whichever file the
 * default connection points at and bring its rows into a fixed order; the comparisons then walk
 * two structures side by side. A caller therefore has to point the connection at the right file
 * before each read.
 */
#include "localdb/zemralocaldb_rows_p.h"

#include "shell/defaultconnection.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QStringList>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace LocalDb {

namespace {

// Decides two things for a column: the type readPadRow converts it to, and what a NULL counts as
// in samePadValuesCondition, an empty text for Text and 0 for the other kinds.
enum class Kind
{
    Text,
    Int,
    Real,
    WholeAsReal
};

struct PadColumn
{
    const char *name;
    Kind kind;
};

// Position is the contract here. The insert, the update, the same-values condition and readPadRow
// follow this order by themselves, but padRow lists its values by hand and has to be changed
// together with it. The name must stay first, since comparisons that ignore it drop element 0.
const PadColumn kPadColumns[] = {
    {"pad_name", Kind::Text},
    {"zem_unit_id", Kind::Int},
    {"zempad_mnttype_id", Kind::Int},
    {"zempad_shape_id", Kind::Int},
    {"diameter", Kind::Real},
    {"width", Kind::Real},
    {"height", Kind::Real},
    {"cornerradiuschamfer", Kind::Real},
    {"corner_radius_percentage", Kind::Real},
    {"cornerleftright", Kind::WholeAsReal},
    {"sidecount", Kind::Int},
    {"thickness", Kind::Real},
    {"spokecount", Kind::Int},
    {"spokewidth", Kind::Real},
    {"spokeangle", Kind::Int},
    {"offsetx", Kind::Real},
    {"offsety", Kind::Real},
    {"drillchar", Kind::Text},
    {"drillcharsize", Kind::Real},
    {"tolerancep", Kind::Real},
    {"tolerancen", Kind::Real},
    {"plated", Kind::Text},
    {"pasteexpansion", Kind::Real},
    {"maskexpansion", Kind::Real},
    {"innerdia", Kind::Real},
    {"keepout_obstruct_type", Kind::Int},
};

constexpr int kPadColumnCount = int(sizeof(kPadColumns) / sizeof(kPadColumns[0]));
// Adding a column stops the build here on purpose: padRow and the fixed result column 30 in
// readPadstackContent depend on the count and would not adjust themselves.
static_assert(kPadColumnCount == 26, "a pad row has 26 columns");

} // namespace

QString padRowColumns(const QString &qualifier)
{
    QStringList names;
    for (const PadColumn &c : kPadColumns) {
        const QString name = QString::fromLatin1(c.name);
        // The qualifier goes in as given, so a caller that needs it quoted passes the backticks
        // along; only the column name is quoted here.
        names << (qualifier.isEmpty() ? name : qualifier + QLatin1String(".`") + name + QLatin1Char('`'));
    }
    return names.join(QLatin1String(", "));
}

QString samePadValuesCondition()
{
    // A text bound from a null QString is NULL too.
    QStringList terms{QStringLiteral("pad_name = ?")};
    for (const PadColumn &c : kPadColumns) {
        const QString name = QString::fromLatin1(c.name);
        // Its term already opens the list. Skipping it keeps the placeholders in table order only
        // because pad_name is the table's first entry.
        if (name == QLatin1String("pad_name"))
            continue;
        // Only a text parameter gets a COALESCE of its own. A number has to be bound as a real
        // value, as readPadRow delivers it, because comparing with a bound NULL matches no row.
        // The name term has no fallback on either side, so a row with a NULL name is not found.
        terms << (c.kind == Kind::Text ? QStringLiteral("COALESCE(%1, '') = COALESCE(?, '')")
                                       : QStringLiteral("COALESCE(%1, 0) = ?"))
                     .arg(name);
    }
    return terms.join(QLatin1String(" AND "));
}

QString padUneditedCondition(const QString &qualifier)
{
    // The dot is added here, so the qualifier comes without one. The OR part is bracketed in the
    // result, which lets the text stand inside a CASE WHEN or next to further AND terms.
    const QString q = qualifier.isEmpty() ? QString() : qualifier + QLatin1Char('.');
    return QStringLiteral(
               "%1revision_number > 0 AND ((%1rev_no_cloud > 0 AND %1rev_no_cloud = %1revision_number) "
               "OR (%1is_downloaded = 1 AND %1rev_no_cloud = 0))")
        .arg(q);
}

// Revision 3 with cloud revision 3 passes, and revision 4 with cloud revision 3 does not. With
// isDownloaded 1 and cloud revision 0, a revision above 0 passes; revision 0 fails in either case.
bool padUnedited(int isDownloaded, int revNoCloud, int revision)
{
    return revision > 0 &&
           ((revNoCloud > 0 && revNoCloud == revision) || (isDownloaded == 1 && revNoCloud == 0));
}

// Extra columns follow the pad's own, so their values are bound from position 26 on; two extras
// make 28 placeholders. Their names are put into the statement unquoted.
QString padInsertStatement(const QStringList &extraColumns)
{
    QString columns = padRowColumns();
    for (const QString &extra : extraColumns)
        columns += QLatin1String(", ") + extra;
    QStringList marks;
    for (int i = 0; i < kPadColumnCount + extraColumns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO `01_pad_master`(%1) VALUES(%2)")
        .arg(columns, marks.join(QLatin1String(", ")));
}

// The pad id is the last placeholder: the row's values take positions 0 to 25 and pad_id takes 26.
QString padUpdateStatement()
{
    QStringList sets;
    for (const PadColumn &c : kPadColumns)
        sets << QString::fromLatin1(c.name) + QLatin1String(" = ?");
    return QStringLiteral("UPDATE `01_pad_master` SET %1 WHERE pad_id = ?")
        .arg(sets.join(QLatin1String(", ")));
}

// A NULL comes out as an empty text or a zero, never as a null number. The fixed type for each
// position matters because the resulting lists are compared element by element and are also turned
// into text as sort keys.
QVariantList readPadRow(const QSqlQuery &query, int first)
{
    QVariantList values;
    values.reserve(kPadColumnCount);
    for (int i = 0; i < kPadColumnCount; ++i) {
        const QVariant v = query.value(first + i);
        switch (kPadColumns[i].kind) {
        case Kind::Text:
            values << v.toString();
            break;
        case Kind::Int:
            values << v.toInt();
            break;
        case Kind::Real:
            values << v.toDouble();
            break;
        case Kind::WholeAsReal:
            // The detour through int keeps a fraction from surviving, while the double gives the
            // value the same type that padRow carries for this column.
            values << double(v.toInt());
            break;
        }
    }
    return values;
}

// Many neighbouring arguments share a type, so the compiler accepts two swapped measures without
// complaint; the order has to be checked against kPadColumns by eye.
QVariantList padRow(const QString &padName, int unitId, int mountTypeId, int shapeId, double diameter,
                    double width, double height, double cornerRadiusChamfer, double cornerRadiusPercentage,
                    double cornerLeftRight, int sideCount, double thickness, int spokeCount,
                    double spokeWidth, int spokeAngle, double offsetX, double offsetY,
                    const QString &drillChar, double drillCharSize, double toleranceP, double toleranceN,
                    const QString &plated, double pasteExpansion, double maskExpansion, double innerDia,
                    int keepoutObstructType)
{
    return {padName,
            unitId,
            mountTypeId,
            shapeId,
            diameter,
            width,
            height,
            cornerRadiusChamfer,
            cornerRadiusPercentage,
            cornerLeftRight,
            sideCount,
            thickness,
            spokeCount,
            spokeWidth,
            spokeAngle,
            offsetX,
            offsetY,
            drillChar,
            drillCharSize,
            toleranceP,
            toleranceN,
            plated,
            pasteExpansion,
            maskExpansion,
            innerDia,
            keepoutObstructType};
}

void bindAll(QSqlQuery &query, const QVariantList &values, int first)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(first + i, values.at(i));
}

// More than trace output depends on this text: sortLayers orders pads by it and
// sameOnAlikePadstacks compares padstack contents through it, so a change of format or a shortened
// value would change those results too.
QString traceValues(const QVariantList &values)
{
    QString out;
    out.reserve(12 * values.size());
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += QLatin1String(", ");
        out += values.at(i).toString();
    }
    return out;
}

// The returned reference points into the cache. It must not be used after clear(), nor after a
// later call that finds another connection and empties the cache.
QSqlQuery &StatementCache::prepared(const QString &sql)
{
    if (m_connection != DefaultConnection::connectionId()) {
        // A statement belongs to the connection it was prepared on, so none of the held ones can
        // serve the new connection.
        m_queries.clear();
        m_connection = DefaultConnection::connectionId();
    }
    auto it = m_queries.find(sql);
    if (it == m_queries.end()) {
        QSqlQuery query(DefaultConnection::handle());
        query.prepare(sql);
        // Copies of a QSqlQuery share one underlying statement, so the entry in the hash is the
        // prepared one.
        it = m_queries.insert(sql, query);
    }
    return it.value();
}

bool detailReferencesValid(bool pin, const QVariantList &values, const QString &failure)
{
    const int first = values.value(0).toInt();
    // A pin's values start with footprint and padstack, at positions 0 and 1; a layer row has its
    // padstack at 0 and its pad at 3. A list that is too short yields 0 for the absent value and
    // is refused.
    const int second = values.value(pin ? 1 : 3).toInt();
    if (first >= 1 && second >= 1)
        return true;
    qDebug() << failure << "a referenced id is below 1:" << traceValues(values);
    return false;
}

bool insertDetailRow(const QString &sql, const QVariantList &values, StatementCache *cache,
                     const QString &failure)
{
    // Has to live as long as `query`, which refers into it when no cache was passed; its statement
    // then serves this one insert.
    StatementCache single;
    QSqlQuery &query = (cache ? cache : &single)->prepared(sql);
    bindAll(query, values);
    if (query.exec())
        return true;
    qDebug() << failure << query.lastError().text();
    return false;
}

// Compares layer by layer at equal positions, so both sides must have been through sortLayers. Ids
// and revisions are left out because they differ between files for the same pad.
bool PadstackContent::sameAs(const PadstackContent &other) const
{
    if (mountTypeId != other.mountTypeId || layers.size() != other.layers.size())
        return false;
    for (int i = 0; i < layers.size(); ++i) {
        const Layer &a = layers.at(i);
        const Layer &b = other.layers.at(i);
        if (a.layerId != b.layerId || a.seqId != b.seqId || a.pad != b.pad)
            return false;
    }
    return true;
}

bool PadstackContent::sameAsInMaster(const PadstackContent &master) const
{
    if (mountTypeId != master.mountTypeId || layers.size() != master.layers.size())
        return false;
    for (int i = 0; i < layers.size(); ++i) {
        const Layer &a = layers.at(i);
        const Layer &b = master.layers.at(i);
        if (a.layerId != b.layerId || a.seqId != b.seqId)
            return false;
        if (a.pad == b.pad)
            continue;
        // A differing pad still passes when its note names exactly the master's pad and all values
        // after the name agree. For example, a pad named R10_2 that notes pad 57 matches master
        // pad 57 named R10 with the same measures. The check for 1 keeps an absent note, 0, from
        // matching anything.
        if (a.padCloudId < 1 || a.padCloudId != b.padId || a.pad.mid(1) != b.pad.mid(1))
            return false;
    }
    return true;
}

// Drops element 0, the name, from both pads before comparing and needs no note, unlike
// sameAsInMaster.
bool PadstackContent::sameValuesAs(const PadstackContent &other) const
{
    if (mountTypeId != other.mountTypeId || layers.size() != other.layers.size())
        return false;
    for (int i = 0; i < layers.size(); ++i) {
        const Layer &a = layers.at(i);
        const Layer &b = other.layers.at(i);
        if (a.layerId != b.layerId || a.seqId != b.seqId || a.pad.mid(1) != b.pad.mid(1))
            return false;
    }
    return true;
}

// Pairs rows by position, which is meaningful only once the two are known to be the same. A pad
// used on several layers keeps the row of its last one. The pointers refer into `other.layers`, so
// `other` has to outlive the result and stay unchanged.
QHash<int, const PadstackContent::Layer *> PadstackContent::padsIn(const PadstackContent &other) const
{
    QHash<int, const Layer *> pads;
    for (int i = 0; i < layers.size() && i < other.layers.size(); ++i)
        pads.insert(layers.at(i).padId, &other.layers.at(i));
    return pads;
}

bool readPadstackContent(int pdsRegId, PadstackContent *out, bool withNotes)
{
    *out = PadstackContent();
    QSqlQuery header(DefaultConnection::handle());
    if (!DefaultConnection::exec(
            header, QStringLiteral("SELECT zempds_mnt_id FROM `05_padstack_master` WHERE pds_reg_id = ?"),
            {pdsRegId})) {
        qDebug() << "readPadstackContent: the padstack" << pdsRegId
                 << "could not be read:" << header.lastError().text();
        return false;
    }
    while (header.next())
        out->mountTypeId = header.value(0).toInt();
    QSqlQuery rows(DefaultConnection::handle());
    // The inner join means a layer row without a pad row does not appear among the layers. Result
    // columns 0 to 3 are layer, sequence, pad id and revision, 4 to 29 hold the pad values, and 30
    // is the note, present only with `withNotes`.
    if (!DefaultConnection::exec(
            rows,
            QStringLiteral("SELECT `06_padstack_detail`.`zempds_layer_id`, `06_padstack_detail`.`seq_id`, "
                           "`01_pad_master`.`pad_id`, `01_pad_master`.`revision_number`, %1%2 FROM "
                           "`06_padstack_detail` INNER JOIN `01_pad_master` "
                           "ON `01_pad_master`.`pad_id` = `06_padstack_detail`.`pad_id` WHERE "
                           "`06_padstack_detail`.`pds_reg_id` = ?")
                .arg(padRowColumns(QStringLiteral("`01_pad_master`")),
                     withNotes
                         ? QStringLiteral(", CASE WHEN %1 THEN COALESCE(`01_pad_master`.`pad_id_cloud`, 0) "
                                          "ELSE 0 END")
                               .arg(padUneditedCondition(QStringLiteral("`01_pad_master`")))
                         : QString()),
            {pdsRegId})) {
        qDebug() << "readPadstackContent: the layer rows of" << pdsRegId
                 << "could not be read:" << rows.lastError().text();
        return false;
    }
    while (rows.next())
        out->layers.append({rows.value(0).toInt(), rows.value(1).toInt(), rows.value(2).toInt(),
                            rows.value(3).toInt(), readPadRow(rows, 4),
                            withNotes ? rows.value(30).toInt() : 0});
    // The query sets no order, so without this step two equal padstacks could differ merely by how
    // their rows came back.
    out->sortLayers();
    return true;
}

QVariantList FootprintContent::headerOf(int mountTypeId, int packageId, double compHeight, int unitId,
                                        int totalPins, const QString &source)
{
    // A null text and an empty one compare equal: a NULL column reads back as either.
    return {mountTypeId, packageId, compHeight, unitId, totalPins, source};
}

void FootprintContent::addPin(int masterPadstack, double x, double y, const QString &name, double orientation,
                              int side)
{
    if (masterPadstack < 1)
        onMasterPadstacks = false;
    // Seventeen significant digits are enough to tell any two different doubles apart, so
    // comparing the texts is as strict as comparing the numbers. The padstack id stays in front,
    // where sameOnAlikePadstacks looks for it.
    const QStringList fields{QString::number(masterPadstack),       QString::number(x, 'g', 17),
                             QString::number(y, 'g', 17),           name,
                             QString::number(orientation, 'g', 17), QString::number(side)};
    // One order for any file: the pins' own order plays no part.
    const QString pin = fields.join(QChar(0x1f));
    // Inserting at the sorted place keeps duplicates, so two identical pins count as two when
    // lists are compared.
    pins.insert(std::lower_bound(pins.begin(), pins.end(), pin), pin);
}

bool FootprintContent::sameAs(const FootprintContent &other) const
{
    // The header test keeps two footprints that were not found from passing as equal, and the
    // flags do the same for pins whose padstack was recorded as 0.
    return onMasterPadstacks && other.onMasterPadstacks && !header.isEmpty() && header == other.header &&
           pins == other.pins;
}

// Tries the exact comparison first, which needs no reading. Otherwise each pin's padstack id is
// replaced by a text of that padstack's name, mount type and layers, and the pins are compared
// again. Pins on padstack 12 in one and 19 in the other thus match when both padstacks read alike.
int sameOnAlikePadstacks(const FootprintContent &a, const FootprintContent &b)
{
    if (a.sameAs(b))
        return 1;
    if (!a.onMasterPadstacks || !b.onMasterPadstacks || a.header != b.header ||
        a.pins.size() != b.pins.size())
        return 0;
    const QChar separator(0x1f);
    // Shared by both footprints, so a padstack is read from the master once however many pins
    // stand on it.
    QHash<QString, QString> contents; // master padstack id -> its content
    const auto keyed = [&](const QStringList &pins, QStringList *out) {
        for (const QString &pin : pins) {
            QStringList fields = pin.split(separator);
            const QString id = fields.value(0);
            if (!contents.contains(id)) {
                PadstackContent content;
                QSqlQuery name(DefaultConnection::handle());
                if (!DefaultConnection::exec(
                        name,
                        QStringLiteral("SELECT pds_name FROM `05_padstack_master` WHERE pds_reg_id = ?"),
                        {id.toInt()}) ||
                    !readPadstackContent(id.toInt(), &content))
                    return false;
                QStringList layers{name.next() ? name.value(0).toString() : QString(),
                                   QString::number(content.mountTypeId)};
                for (const PadstackContent::Layer &l : qAsConst(content.layers))
                    layers << QStringLiteral("%1/%2/%3").arg(l.layerId).arg(l.seqId).arg(traceValues(l.pad));
                contents.insert(id, layers.join(separator));
            }
            fields[0] = contents.value(id);
            // The padstack text already contains the first separator, so the pin's fields are
            // joined with a different one to keep the two levels apart.
            out->append(fields.join(QChar(0x1e)));
        }
        // The pins were ordered with the id in front; with the content in its place that order no
        // longer holds, and the two lists could differ in sequence alone.
        out->sort();
        return true;
    };
    QStringList pinsA, pinsB;
    if (!keyed(a.pins, &pinsA) || !keyed(b.pins, &pinsB))
        return -1;
    return pinsA == pinsB ? 1 : 0;
}

bool readFootprintContent(int fpRegId, FootprintContent *out, bool inProject)
{
    *out = FootprintContent();
    QSqlQuery query(DefaultConnection::handle());
    if (!DefaultConnection::exec(
            query,
            QStringLiteral("SELECT zemfp_mnt_id, zemfp_pkg_id, comp_height, zem_unit_id, "
                           "total_pins, source FROM `14_fp_master` WHERE fp_reg_id = ?"),
            {fpRegId})) {
        qDebug() << "readFootprintContent: the footprint" << fpRegId
                 << "could not be read:" << query.lastError().text();
        return false;
    }
    while (query.next())
        out->header = FootprintContent::headerOf(query.value(0).toInt(), query.value(1).toInt(),
                                                 query.value(2).toDouble(), query.value(3).toInt(),
                                                 query.value(4).toInt(), query.value(5).toString());
    // A project's padstack stands for its master row only while it is as it met the master.
    const QString padstack =
        inProject
            ? QStringLiteral("CASE WHEN s.revision_number > 0 AND s.revision_number = s.rev_no_cloud THEN "
                             "COALESCE(s.pds_reg_id_cloud, 0) ELSE 0 END")
            : QStringLiteral("d.pds_reg_id");
    // The left join keeps a pin whose padstack row is absent. In a project its CASE then gives 0,
    // and addPin marks the footprint as not standing on master padstacks instead of the pin
    // silently dropping out. A padstack at revision 4 and cloud revision 4 yields its noted id; at
    // revision 5 it yields 0.
    if (!DefaultConnection::exec(
            query,
            QStringLiteral(
                "SELECT %1, d.point_x, d.point_y, d.pinname, d.orientation, d.zemfp_mntside_id FROM "
                "`15_fp_detail` d LEFT JOIN `05_padstack_master` s ON s.pds_reg_id = d.pds_reg_id "
                "WHERE d.fp_reg_id = ?")
                .arg(padstack),
            {fpRegId})) {
        qDebug() << "readFootprintContent: the pins of" << fpRegId
                 << "could not be read:" << query.lastError().text();
        return false;
    }
    while (query.next())
        out->addPin(query.value(0).toInt(), query.value(1).toDouble(), query.value(2).toDouble(),
                    query.value(3).toString(), query.value(4).toDouble(), query.value(5).toInt());
    return true;
}

void PadstackContent::sortLayers()
{
    // One order for any file: the pad values decide between rows of one layer and sequence.
    std::sort(layers.begin(), layers.end(), [](const Layer &a, const Layer &b) {
        if (a.layerId != b.layerId)
            return a.layerId < b.layerId;
        if (a.seqId != b.seqId)
            return a.seqId < b.seqId;
        // This is a text comparison, so 10 sorts before 9; it only has to come out the same for
        // both sides.
        return traceValues(a.pad) < traceValues(b.pad);
    });
}

bool isSameFile(const QString &a, const QString &b)
{
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    // Qt returns an empty canonical path for a file that does not exist, so without this test two
    // absent files would count as the same one.
    if (a.isEmpty() || b.isEmpty() || !fa.exists() || !fb.exists())
        return false;
    if (fa.canonicalFilePath() == fb.canonicalFilePath())
        return true;
#ifdef Q_OS_UNIX
    // Hard links share the inode under different paths.
    struct stat sa;
    struct stat sb;
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
        ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
#endif
    return false;
}

// Expects the id in column 0 and the name in column 1. The order of the query decides which of
// several matches wins, and `rowName` is written only on a match.
int firstAlikeRow(QSqlQuery &query, const std::function<bool(const QString &)> &nameFits,
                  const std::function<int(int)> &alike, QString *rowName)
{
    QList<QPair<int, QString>> rows;
    while (query.next()) {
        const QString name = query.value(1).toString();
        if (nameFits(name))
            rows.append({query.value(0).toInt(), name});
    }
    for (const auto &row : qAsConst(rows)) {
        const int same = alike(row.first);
        // Stops instead of trying the next row: the unreadable one might have been the first
        // match, and a later id would hide that.
        if (same < 0)
            return -1;
        if (same > 0) {
            if (rowName)
                *rowName = row.second;
            return row.first;
        }
    }
    return 0;
}

} // namespace LocalDb
