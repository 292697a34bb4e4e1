// The older, smaller project schema and its lookup rows. New projects come from the template
// file; this builder only serves files of the older layout.

#include "localdb/zemralocaldb.h"
#include "localdb/zemralocaldb_p.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

// Pairs a CREATE TABLE statement with its log label, so createTables can run the whole schema in
// one loop. Filling the lookup tables is a separate call that expects them to exist already, and
// the two menu_data methods work on a table this schema does not create.
struct LegacyTable
{
    const char *label; // word of the log lines
    const char *sql;
};

// Run from top to bottom, so a referenced table such as 01_pad_master comes before pad_detail,
// which points at it. SQLite treats NULLs as distinct in a unique key: two pads with width 2,
// height 1 and the same shape collide, but two with a NULL height do not.
const LegacyTable kLegacyTables[] = {
    {"Mounttype", "CREATE TABLE `mounttype` (`mount_type_id` INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
                  "`mount_name` TEXT NOT NULL)"},
    {"Layer",
     "CREATE TABLE `layer` (`layer_id` INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, `layer_name` TEXT NOT "
     "NULL)"},
    // The unique key covers the shape column the table has.
    {"Pad master", "CREATE TABLE `01_pad_master` (`pad_id` INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
                   "`pad_name` TEXT NOT NULL, "
                   "`zem_unit_id` INTEGER NOT NULL, `zempad_mnttype_id` INTEGER NOT NULL, `zempad_shape_id` "
                   "INTEGER NOT NULL, "
                   "`rotation` REAL NOT NULL, `width` REAL, `height` REAL, `radius` REAL, `chamfer` REAL, "
                   "`thickness` REAL, "
                   "`gap` REAL, UNIQUE (`width`, `height`, `zempad_shape_id`))"},
    {"Padstack master",
     "CREATE TABLE `05_padstack_master` (`pds_reg_id` INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
     "`pds_name` TEXT NOT NULL)"},
    {"Padstack detail",
     "CREATE TABLE `06_padstack_detail` (`pds_det_id` INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
     "`pds_reg_id` "
     "INTEGER NOT NULL REFERENCES `05_padstack_master` (`pds_reg_id`), `zempds_layer_id` INTEGER NOT NULL, "
     "`pad_id` INTEGER, `hole_id` INTEGER, UNIQUE (`zempds_layer_id`, `pad_id`))"},
    {"Pad detail",
     "CREATE TABLE `pad_detail` (`pad_det_id` INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, `pad_id` "
     "INTEGER NOT NULL REFERENCES `01_pad_master` (`pad_id`), `point_x` INTEGER NOT NULL, `point_y` "
     "INTEGER NOT NULL)"},
    {"Unit", "CREATE TABLE `17_zem_unit` (`zem_unit_id` INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
             "`zem_unit_name` TEXT NOT NULL)"},
    {"Shape",
     "CREATE TABLE `03_zempad_shapes` (`zempad_shape_id` INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
     "`zempad_shape_name` TEXT NOT NULL)"},
    {"Hole",
     "CREATE TABLE `hole` (`hole_id` INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, `hole_name` TEXT NOT NULL, "
     "`shape_id` INTEGER NOT NULL, `zem_unit_id` INTEGER NOT NULL, `is_plated` BOOLEAN NOT NULL, `diameter` "
     "REAL, `width` REAL, `height` REAL, `radius` REAL, `chamfer` REAL, `thickness` REAL, `gap` REAL, "
     "UNIQUE (`shape_id`, `width`, `height`))"},
};

// One lookup table, the single column to fill and its values; the id column is left to SQLite.
struct DefaultRows
{
    const char *table;
    const char *column;
    QStringList values;
};

// Order matters, since ids are handed out in insertion order. In a newly created unit table inch
// gets 1, mils 2, mm 3 and nm 4, so add new values at the end of a list to keep the earlier ids as
// they are.
QList<DefaultRows> defaultRows()
{
    return {
        {"17_zem_unit", "zem_unit_name", {"inch", "mils", "mm", "nm"}},
        {"mounttype", "mount_name", {"SMT", "THT"}},
        {"side", "name", {"Top", "Bottom", "Opposite", "Side", "Top or Bottom"}},
        {"layer",
         "layer_name",
         {"PadLayerTopMount", "PadLayerInternal", "PadLayerBottomMount", "PadLayerPlaneClearance",
          "PadLayerPlaneThermal", "PadLayerTopMountSoldermask", "PadLayerBottomMountSoldermask",
          "PadLayerTopMountSolderPaste", "PadLayerBottomMountSolderPaste"}},
        {"03_zempad_shapes",
         "zempad_shape_name",
         {"Round",
          "Square",
          "Rectangle",
          "Oblong",
          "Octagon",
          "RadiusCornerRectangle",
          "ElongatedOctagon",
          "ChamberedRectangle",
          "RoundFinger",
          "OctagonalFinger",
          "4WebRoundThermal",
          "4WebRoundThermal45",
          "2WebRoundThermal",
          "2WebRoundThermal45",
          "4WebSquareThermal",
          "4WebSquareThermal45",
          "RoundDonut",
          "SquareDonut",
          "Custom",
          "4WebRectangleThermal",
          "4WebRectangleThermal45",
          "4WebOblongThermal",
          "4WebOblongThermal45",
          "Next"}},
    };
}

// Any SQLite file will do: the older layout lacks the tables a project file must hold.
bool openAnySqliteFile(const char *operation)
{
    QString error;
    if (!DefaultConnection::openSqlite(g_localDBFilePath, DefaultConnection::Mode::ReadWrite, &error)) {
        qDebug() << operation << error;
        qDebug() << "Failed to connect.";
        return false;
    }
    qDebug() << "DB Connected!";
    return true;
}

// Runs one fixed statement for update and deleteData. A failure, such as a file without menu_data,
// is only logged, so callers cannot tell whether it worked.
void runOnMenuData(const char *operation, const char *sql)
{
    // The driver test must stay on the left: when it fails, the short circuit keeps the file from
    // being opened.
    if (!DefaultConnection::isDriverAvailable(DRIVER) || !openAnySqliteFile(operation))
        return;
    QSqlQuery query(DefaultConnection::handle());
    if (!query.exec(QString::fromLatin1(sql)))
        qDebug() << operation << query.lastError().text();
}

} // namespace

// Callers get no result; success or failure of each table shows only in the log.
void ZemraLocalDB::createTables()
{
    DefaultConnection::CallScope scope;
    qDebug() << "createTables++";
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return;
    if (!openAnySqliteFile("createTables"))
        return;
    // The statements have no IF NOT EXISTS, so a table already present makes its own statement
    // fail and keeps its rows. The loop carries on, which lets a second run add just the tables
    // that are absent.
    for (const LegacyTable &table : kLegacyTables) {
        QSqlQuery query(DefaultConnection::handle());
        if (query.exec(QString::fromLatin1(table.sql)))
            qDebug().noquote().nospace() << " " << table.label << " Table created";
        else
            qDebug().noquote().nospace() << table.label << " table not created: " << query.lastError().text();
    }
    closeDB();
}

// Works in two passes over the same list: the first only counts, the second inserts. Merging them
// would let the units go in before a later table turned out to be filled.
void ZemraLocalDB::insert_DefaultData()
{
    DefaultConnection::CallScope scope;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return;
    if (!openAnySqliteFile("insert_DefaultData"))
        return;
    // A file whose lookup tables hold rows has its lookups: rows added to them would come under
    // other ids than the ones the file's items point at.
    for (const DefaultRows &rows : defaultRows()) {
        QSqlQuery count(DefaultConnection::handle());
        // One filled table stops the whole call, so with a single row in mounttype even an empty
        // 17_zem_unit gets nothing. A count that fails, as for a table that does not exist, does
        // not count as filled.
        if (count.exec(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(QLatin1String(rows.table))) &&
            count.next() && count.value(0).toInt() > 0) {
            qDebug().noquote().nospace() << rows.table << " already holds rows; no default data is added";
            closeDB();
            return;
        }
    }
    for (const DefaultRows &rows : defaultRows()) {
        for (const QString &value : rows.values) {
            QSqlQuery insert(DefaultConnection::handle());
            // Table and column names cannot be bound as parameters, so they are put into the text
            // from the constants above; only the value is bound. Preparing fails in SQLite when
            // the table does not exist, and each of its values is then logged and skipped while
            // the other tables are still filled.
            if (!insert.prepare(QStringLiteral("INSERT INTO `%1`(%2) VALUES (?)")
                                    .arg(QLatin1String(rows.table), QLatin1String(rows.column)))) {
                qDebug() << insert.lastError().text();
                continue;
            }
            insert.addBindValue(value);
            if (insert.exec())
                qDebug() << "Inserted!";
            else
                qDebug() << insert.lastError().text();
        }
    }
    closeDB();
}

void ZemraLocalDB::update()
{
    DefaultConnection::CallScope scope;
    // The condition has no lower bound: rows 1 to 5 all take the same name, and row 6 keeps its
    // own.
    runOnMenuData("update", "UPDATE `menu_data` set menu_name='New' WHERE id<=5");
}

void ZemraLocalDB::deleteData()
{
    DefaultConnection::CallScope scope;
    // Repeating the call does no harm: once row 5 is gone the statement matches nothing, which
    // SQLite does not report as an error.
    runOnMenuData("deleteData", "DELETE FROM `menu_data` WHERE id=5");
}
