/*
 * Moves footprints between a project's SQLite file and a Library in memory. Each of the three
 * entry points opens a connection of its own, runs its queries inside a try block and turns a
 * thrown SQL error into false plus a message in *error. Importing adds pads and padstacks on
 * demand while it writes the pins, all in one transaction. Exporting goes from footprint to pins,
 * padstacks and pads on a read-only connection. The Connection must be declared before the handles
 * and queries that use it, so that it is destroyed last.
 */
#include "project.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace StandIn {

namespace {

// A connection of its own, named, closed when the scope ends.
class Connection
{
public:
    // A failure is kept for error(), not thrown, so callers must check that before they use db().
    // The UUID in the name keeps two connections from replacing each other in Qt's process-wide
    // registry.
    Connection(const QString &path, bool readOnly)
        : m_name(QStringLiteral("standin_") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        // Connect options must be set before open() to take effect. The timeout is in
        // milliseconds: a statement waits up to 10 seconds for another connection's lock before it
        // fails.
        db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000;QSQLITE_OPEN_READONLY")
                                      : QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        // SQLite creates a missing file when it opens it for writing, so without this test a
        // mistyped path would yield a new, empty database.
        if (!QFileInfo(path).isFile())
            m_error = QStringLiteral("%1: no such project file").arg(path);
        else if (!db.open())
            m_error = db.lastError().text();
    }
    ~Connection()
    {
        {
            // The inner block destroys this handle before removeDatabase(), which expects that no
            // handle or query still uses the connection.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    QString error() const { return m_error; }

private:
    QString m_name;
    QString m_error;
};

struct Failed
{
    QString why;
};

// Binds the values to the ? marks in order. A failing statement throws Failed, so calls belong
// inside a try block that catches it.
QSqlQuery run(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw Failed{q.lastError().text() + QStringLiteral(" (") + sql + QLatin1Char(')')};
    return q;
}

// Gives an invalid QVariant when there is no row; the lookups by name test for that with
// isValid().
QVariant first(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q = run(db, sql, values);
    return q.next() ? q.value(0) : QVariant();
}

} // namespace

bool footprintNames(const QString &dbPath, QStringList *names, QString *error)
{
    Connection c(dbPath, true);
    if (!c.error().isEmpty()) {
        *error = c.error();
        return false;
    }
    try {
        QSqlQuery q = run(c.db(), QStringLiteral("SELECT fp_name FROM `14_fp_master` ORDER BY fp_reg_id"));
        while (q.next())
            names->append(q.value(0).toString());
    } catch (const Failed &f) {
        *error = f.why;
        return false;
    }
    return true;
}

bool importFootprints(const QString &dbPath, const Library &library, const QStringList &names,
                      const QString &source, QStringList *skipped, QString *error)
{
    Connection c(dbPath, false);
    if (!c.error().isEmpty()) {
        *error = c.error();
        return false;
    }
    QSqlDatabase db = c.db();
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    try {
        // Inserts the pad only if its name is absent; a stored pad keeps its sizes even where the
        // library's differ. The mount type comes from the padstack being added, as a library pad
        // has none.
        auto padId = [&](const Pad &pad, int mountTypeId) {
            const QVariant id = first(
                db, QStringLiteral("SELECT pad_id FROM `01_pad_master` WHERE pad_name = ?"), {pad.name});
            if (id.isValid())
                return id.toInt();
            run(db,
                QStringLiteral(
                    "INSERT INTO `01_pad_master` (pad_name, zem_unit_id, zempad_mnttype_id, "
                    "zempad_shape_id, diameter, width, height, cornerradiuschamfer) VALUES (?, ?, ?, ?, "
                    "?, ?, ?, ?)"),
                {pad.name, pad.unitId, mountTypeId, pad.shapeId, pad.diameter, pad.width, pad.height,
                 pad.corner});
            // Takes the highest id as that of the row just inserted. This relies on ids that grow
            // with each insert; the open transaction keeps other connections from writing in
            // between.
            return first(db, QStringLiteral("SELECT MAX(pad_id) FROM `01_pad_master`")).toInt();
        };
        // Called for each pin. The first pin that needs a new padstack inserts it with its layers,
        // and later pins find it by name, since a transaction sees its own inserts. With a
        // numberedLibrary footprint and a project lacking SMD_1x0.6, pin 1 adds it and pin 2
        // reuses it.
        auto padstackId = [&](const Padstack &ps) {
            const QVariant id =
                first(db, QStringLiteral("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = ?"),
                      {ps.name});
            if (id.isValid())
                return id.toInt();
            run(db,
                QStringLiteral("INSERT INTO `05_padstack_master` (pds_name, zempds_mnt_id) VALUES (?, ?)"),
                {ps.name, ps.mountTypeId});
            const int newId =
                first(db, QStringLiteral("SELECT MAX(pds_reg_id) FROM `05_padstack_master`")).toInt();
            for (const auto &layer : ps.layers) {
                // padId() runs while the arguments are built, so the pad row exists before the
                // detail row that refers to it.
                run(db,
                    QStringLiteral(
                        "INSERT INTO `06_padstack_detail` (pds_reg_id, zempds_layer_id, seq_id, pad_id) "
                        "VALUES (?, ?, 0, ?)"),
                    {newId, layer.first, padId(library.pads.value(layer.second), ps.mountTypeId)});
            }
            return newId;
        };

        for (const QString &name : names) {
            const Footprint *fp = library.footprint(name);
            if (!fp) {
                skipped->append(name);
                continue;
            }
            // Also catches a name given twice in names: the second time, it finds the row inserted
            // the first time.
            if (first(db, QStringLiteral("SELECT COUNT(*) FROM `14_fp_master` WHERE fp_name = ?"), {name})
                    .toInt() > 0) {
                skipped->append(name);
                continue;
            }
            run(db,
                QStringLiteral(
                    "INSERT INTO `14_fp_master` (fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height, "
                    "zem_unit_id, total_pins, source) VALUES (?, ?, 0, ?, ?, ?, ?)"),
                {fp->name, fp->mountTypeId, fp->height, fp->unitId, fp->pins.size(), source});
            const int fpId = first(db, QStringLiteral("SELECT MAX(fp_reg_id) FROM `14_fp_master`")).toInt();
            for (int layer : fp->layers)
                run(db,
                    QStringLiteral(
                        "INSERT INTO `09_fp_layer_master` (fp_reg_id, zemfp_layer_id) VALUES (?, ?)"),
                    {fpId, layer});
            for (const Pin &pin : fp->pins) {
                run(db,
                    QStringLiteral(
                        "INSERT INTO `15_fp_detail` (fp_reg_id, pds_reg_id, st_id, point_x, point_y, "
                        "pinname, orientation, zemfp_mntside_id) VALUES (?, ?, 1, ?, ?, ?, ?, ?)"),
                    {fpId, padstackId(library.padstacks.value(pin.padstack)), pin.x, pin.y, pin.name,
                     pin.rotation, pin.side});
            }
        }
    } catch (const Failed &f) {
        // Takes back the footprints already inserted in this call as well; the entries in *skipped
        // stay.
        db.rollback();
        *error = f.why;
        return false;
    }
    if (!db.commit()) {
        *error = db.lastError().text();
        // A failed commit can leave the transaction open. The message is fetched first because the
        // rollback may replace the last error.
        db.rollback();
        return false;
    }
    return true;
}

bool exportFootprints(const QString &dbPath, const QStringList &names, Library *library, QString *error)
{
    Connection c(dbPath, true);
    if (!c.error().isEmpty()) {
        *error = c.error();
        return false;
    }
    QSqlDatabase db = c.db();
    // The library format keeps names free of blanks.
    auto plain = [](QString name) {
        // readLibrary splits fields at blanks, so a name like "SOT 23" becomes "SOT_23". Only the
        // exported name changes; the query for the footprint uses the name as given.
        return name.replace(QRegExp(QStringLiteral("\\s")), QStringLiteral("_"));
    };
    try {
        for (const QString &name : names) {
            // Of several rows with the same name, the one with the highest id is taken. A name
            // without a row is left out with no error.
            QSqlQuery h =
                run(db,
                    QStringLiteral("SELECT fp_reg_id, zemfp_mnt_id, zem_unit_id, comp_height FROM "
                                   "`14_fp_master` WHERE fp_name = ? ORDER BY fp_reg_id DESC LIMIT 1"),
                    {name});
            if (!h.next())
                continue;
            Footprint fp;
            fp.name = plain(name);
            fp.mountTypeId = h.value(1).toInt();
            fp.unitId = h.value(2).toInt();
            fp.height = h.value(3).toDouble();
            const int fpId = h.value(0).toInt();
            QSqlQuery l =
                run(db, QStringLiteral("SELECT zemfp_layer_id FROM `09_fp_layer_master` WHERE fp_reg_id = ?"),
                    {fpId});
            while (l.next())
                fp.layers.append(l.value(0).toInt());
            QSqlQuery p =
                run(db,
                    QStringLiteral("SELECT d.pinname, p.pds_name, d.point_x, d.point_y, d.orientation, "
                                   "d.zemfp_mntside_id, p.pds_reg_id, p.zempds_mnt_id FROM `15_fp_detail` d "
                                   "JOIN `05_padstack_master` p ON p.pds_reg_id = d.pds_reg_id "
                                   "WHERE d.fp_reg_id = ? ORDER BY d.rowid"),
                    {fpId});
            while (p.next()) {
                Pin pin{plain(p.value(0).toString()), plain(p.value(1).toString()), p.value(2).toDouble(),
                        p.value(3).toDouble(),        p.value(4).toDouble(),        p.value(5).toInt()};
                fp.pins.append(pin);
                // A padstack shared by several pins or footprints is read once; the pin itself is
                // already stored.
                if (library->padstacks.contains(pin.padstack))
                    continue;
                Padstack ps{pin.padstack, p.value(7).toInt(), {}};
                QSqlQuery s =
                    run(db,
                        QStringLiteral("SELECT s.zempds_layer_id, m.pad_name, m.zem_unit_id, "
                                       "m.zempad_shape_id, m.diameter, m.width, m.height, "
                                       "m.cornerradiuschamfer FROM "
                                       "`06_padstack_detail` s JOIN `01_pad_master` m ON m.pad_id = "
                                       "s.pad_id WHERE s.pds_reg_id = ? ORDER BY s.rowid"),
                        {p.value(6)});
                while (s.next()) {
                    // A negative corner becomes 0, which writeLibrary leaves out: -1 ends up as a
                    // PAD line of seven fields.
                    Pad pad{plain(s.value(1).toString()),    s.value(2).toInt(),    s.value(3).toInt(),
                            s.value(4).toDouble(),           s.value(5).toDouble(), s.value(6).toDouble(),
                            qMax(0.0, s.value(7).toDouble())};
                    library->pads.insert(pad.name, pad);
                    ps.layers.append(qMakePair(s.value(0).toInt(), pad.name));
                }
                library->padstacks.insert(ps.name, ps);
            }
            library->footprints.append(fp);
        }
    } catch (const Failed &f) {
        *error = f.why;
        // Footprints gathered before the error stay in *library, so its content counts only after
        // a true result.
        return false;
    }
    return true;
}

} // namespace StandIn
