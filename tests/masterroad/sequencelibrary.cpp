/*
 * Reads the header and detail rows of the master or of one project into a Library, and turns items
 * into text that can be compared across the two. One routine serves both schemas: the caller hands
 * it a function that runs a SELECT, and constant zeros stand in for columns a side does not have.
 * Headers are read before their details, which are hung on the header found by id. The content
 * texts need no further query: a footprint's is built from its padstacks' texts, and a padstack's
 * from its pads' texts.
 */
#include "sequencelibrary.h"

#include "mastertestdb.h"
#include "projectbuilder.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace Sequences {

namespace {

// The 25 value columns of a pad after its name, text ones marked: both schemas share them.
struct ValueColumn
{
    const char *name;
    bool text;
};
// The SELECT, the text mask and the count of values all follow this table, so position i means the
// same column in each of them. A column added or moved here is followed by the reading code
// without another change.
const ValueColumn kPadValues[] = {{"zem_unit_id", false},
                                  {"zempad_mnttype_id", false},
                                  {"zempad_shape_id", false},
                                  {"diameter", false},
                                  {"width", false},
                                  {"height", false},
                                  {"cornerradiuschamfer", false},
                                  {"corner_radius_percentage", false},
                                  {"cornerleftright", false},
                                  {"sidecount", false},
                                  {"thickness", false},
                                  {"spokecount", false},
                                  {"spokewidth", false},
                                  {"spokeangle", false},
                                  {"offsetx", false},
                                  {"offsety", false},
                                  {"drillchar", true},
                                  {"drillcharsize", false},
                                  {"tolerancep", false},
                                  {"tolerancen", false},
                                  {"plated", true},
                                  {"pasteexpansion", false},
                                  {"maskexpansion", false},
                                  {"innerdia", false},
                                  {"keepout_obstruct_type", false}};

QString padValueColumns()
{
    QStringList names;
    for (const ValueColumn &c : kPadValues)
        names << QString::fromLatin1(c.name);
    return names.join(QLatin1String(", "));
}

// A number as the checks compare it: NULL as 0, six decimals.
QString number(const QVariant &v)
{
    // The fixed format hides differences of column type: an integer 1 and a real 1.0 both come out
    // as "1.000000".
    return QString::number(v.isNull() ? 0.0 : v.toDouble(), 'f', 6);
}

// The values of columns [from, from + count) of a row, numbers normalised, joined by "|".
QString joinValues(const QVariantList &row, int from, int count, const QList<bool> &text = {})
{
    QStringList out;
    for (int i = 0; i < count; ++i) {
        const QVariant &v = row.at(from + i);
        // A mask that is shorter than the row, or empty, is allowed: value() gives false past its
        // end, so those columns are compared as numbers. A width of 0.3 followed by the text "Y"
        // gives "0.300000|Y".
        out << (text.value(i) ? (v.isNull() ? QString() : v.toString()) : number(v));
    }
    return out.join(QLatin1Char('|'));
}

QList<bool> padTextMask()
{
    QList<bool> mask;
    for (const ValueColumn &c : kPadValues)
        mask << c.text;
    return mask;
}

Library read(const RowReader &rows, bool master)
{
    Library lib;
    lib.master = master;
    const int values = int(sizeof(kPadValues) / sizeof(kPadValues[0]));
    const QList<bool> mask = padTextMask();
    // revision, revision cloud, cloud, downloaded, local, user of a table whose key is `key`.
    const auto tail = [master](const char *key, const char *user) {
        // Both forms yield six columns in the order readTail() takes them, which lets one reader
        // serve both schemas. A project row without a note of a master row reads as cloud 0, so
        // NULL and 0 mean the same to the checks.
        return master ? QStringLiteral("revision_number, 0, 0, 0, %1_local, %2")
                            .arg(QLatin1String(key), QLatin1String(user))
                      : QStringLiteral("revision_number, rev_no_cloud, COALESCE(%1_cloud, 0), "
                                       "COALESCE(is_downloaded, 0), 0, 0")
                            .arg(QLatin1String(key));
    };

    // The six columns `tail` names, from column `c` of a row on.
    const auto readTail = [](const QVariantList &r, int c, ItemRow *row) {
        row->revision = r.at(c++).toInt();
        row->revisionCloud = r.at(c++).toInt();
        row->cloud = r.at(c++).toInt();
        row->downloaded = r.at(c++).toInt();
        row->local = r.at(c++).toInt();
        row->user = r.at(c).toInt();
    };

    // Pads: id, name, values, revision, revision cloud, cloud, downloaded, local, user.
    for (const QVariantList &r : rows(QStringLiteral("SELECT pad_id, pad_name, %1, %2 FROM `01_pad_master`")
                                          .arg(padValueColumns(), tail("pad_id", "usr_id")))) {
        ItemRow row;
        row.id = r.at(0).toInt();
        row.name = r.at(1).toString();
        row.values = joinValues(r, 2, values, mask);
        // The values start after id and name, so with 25 of them the tail begins at column 27.
        readTail(r, 2 + values, &row);
        lib.pads.insert(row.id, row);
    }

    // A project gets two zeros in place of the review columns, which keeps the tail at column 5 on
    // both sides.
    const QString states =
        master ? QStringLiteral("pds_review_status, pds_active_status") : QStringLiteral("0, 0");
    for (const QVariantList &r :
         rows(QStringLiteral("SELECT pds_reg_id, pds_name, zempds_mnt_id, %1, %2 FROM `05_padstack_master`")
                  .arg(states, tail("pds_reg_id", "user_id")))) {
        ItemRow row;
        row.id = r.at(0).toInt();
        row.name = r.at(1).toString();
        row.values = number(r.at(2));
        row.state = r.at(3).toInt();
        row.active = r.at(4).toInt();
        readTail(r, 5, &row);
        lib.padstacks.insert(row.id, row);
    }
    for (const QVariantList &r : rows(QStringLiteral(
             "SELECT pds_reg_id, zempds_layer_id, seq_id, pad_id FROM `06_padstack_detail`"))) {
        auto it = lib.padstacks.find(r.at(0).toInt());
        // A layer row whose padstack header was not read is dropped here, so it appears neither in
        // the content texts nor in the counts of reviewState().
        if (it != lib.padstacks.end())
            it->layers.append({r.at(1).toInt(), r.at(2).toInt(), r.at(3).toInt()});
    }

    const QString fpStates = master ? QStringLiteral("review_status, active_status") : QStringLiteral("0, 0");
    for (const QVariantList &r :
         rows(QStringLiteral(
                  "SELECT fp_reg_id, fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height, zem_unit_id, "
                  "total_pins, %1, %2 FROM `14_fp_master`")
                  .arg(fpStates, tail("fp_reg_id", "user_id")))) {
        ItemRow row;
        row.id = r.at(0).toInt();
        row.name = r.at(1).toString();
        // No mask is passed, so the five header values are all compared as numbers: columns 2 to
        // 6, with the states at 7 and 8 and the tail from 9.
        row.values = joinValues(r, 2, 5);
        row.state = r.at(7).toInt();
        row.active = r.at(8).toInt();
        readTail(r, 9, &row);
        lib.footprints.insert(row.id, row);
    }
    for (const QVariantList &r :
         rows(QStringLiteral("SELECT fp_reg_id, pinname, point_x, point_y, orientation, zemfp_mntside_id, "
                             "COALESCE(pds_reg_id, 0) FROM `15_fp_detail`"))) {
        auto it = lib.footprints.find(r.at(0).toInt());
        // The place takes columns 2 to 5 as one text. A pin without a padstack keeps 0, and its
        // padstack content is then empty unless a padstack has the id 0.
        if (it != lib.footprints.end())
            it->pins.append({r.at(1).toString(), joinValues(r, 2, 4), r.at(6).toInt()});
    }
    return lib;
}

} // namespace

Library Library::readMaster(TestSupport::MasterTestDb &master)
{
    return read([&master](const QString &sql) { return master.rows(sql); }, true);
}

Library Library::readProject(const QString &path)
{
    ProjectBuilder project = ProjectBuilder::open(path);
    const RowReader rows = [&project](const QString &sql) { return project.values(sql); };
    Library lib = read(rows, false);
    // A project file may lack this table, and a SELECT on it would then fail; the record of given
    // names simply stays empty.
    if (project.count(QStringLiteral("sqlite_master"),
                      QStringLiteral("type = 'table' AND name = '18_arrival_names'")) > 0) {
        // The stored kind is an index into these letters: kind 1 with item 12 is kept under
        // "p:12", the key form the ledgers use.
        static const char kinds[] = {'f', 'p', 'a'};
        for (const QVariantList &r :
             rows(QStringLiteral("SELECT item_kind, item_id, arrival_name FROM `18_arrival_names`")))
            lib.givenNames.insert(
                QStringLiteral("%1:%2").arg(QLatin1Char(kinds[r.at(0).toInt() % 3])).arg(r.at(1).toInt()),
                r.at(2).toString());
    }
    return lib;
}

QString Library::padContent(int id) const
{
    const auto it = pads.constFind(id);
    return it == pads.constEnd() ? QString() : it->values;
}

QString Library::padstackContent(int id) const
{
    const auto it = padstacks.constFind(id);
    if (it == padstacks.constEnd())
        return QString();
    QStringList layers;
    // The pad goes in by its values and not by its id, because the same pad has different ids in a
    // project and in the master. A pad that is not there leaves the part after the last slash
    // empty.
    for (const LayerRow &l : it->layers)
        layers << QStringLiteral("%1/%2/%3").arg(l.layer).arg(l.seq).arg(padContent(l.pad));
    // The rows were read without an ORDER BY, so they are sorted here; otherwise two equal
    // padstacks could differ by the order of their rows alone.
    layers.sort();
    return it->values + QLatin1Char('[') + layers.join(QLatin1Char(';')) + QLatin1Char(']');
}

QString Library::footprintContent(int id) const
{
    const auto it = footprints.constFind(id);
    if (it == footprints.constEnd())
        return QString();
    QStringList pins;
    // Pin names count as content, unlike the names of the footprint, its padstacks and its pads.
    // Renaming pin 1 therefore makes another content, while renaming the padstack under it does
    // not.
    for (const PinRow &p : it->pins)
        pins << p.name + QLatin1Char('/') + p.place + QLatin1Char('/') + padstackContent(p.padstack);
    pins.sort();
    return it->values + QLatin1Char('{') + pins.join(QLatin1Char(';')) + QLatin1Char('}');
}

QStringList Library::reviewState() const
{
    QStringList out;
    // The maps run in id order, so two readings of an unchanged master give equal lists that can
    // be compared entry by entry.
    for (const ItemRow &r : padstacks)
        out << QStringLiteral("p:%1:%2:%3:%4/%5")
                   .arg(r.id)
                   .arg(r.name)
                   .arg(r.revision)
                   .arg(r.state)
                   .arg(r.active);
    for (const ItemRow &r : footprints)
        out << QStringLiteral("f:%1:%2:%3:%4/%5")
                   .arg(r.id)
                   .arg(r.name)
                   .arg(r.revision)
                   .arg(r.state)
                   .arg(r.active);
    int pins = 0, layers = 0;
    for (const ItemRow &r : footprints)
        pins += r.pins.size();
    for (const ItemRow &r : padstacks)
        layers += r.layers.size();
    // The counts show detail rows added or removed below the headers. A value changed inside such
    // a row leaves this line as it was.
    out << QStringLiteral("pads:%1 pins:%2 layers:%3").arg(pads.size()).arg(pins).arg(layers);
    return out;
}

QString kindWord(char kind)
{
    // Whatever is neither 'f' nor 'p' is called a pad.
    return kind == 'f'   ? QStringLiteral("footprint")
           : kind == 'p' ? QStringLiteral("padstack")
                         : QStringLiteral("pad");
}

} // namespace Sequences
