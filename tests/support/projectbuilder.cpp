/*
 * Fills SQLite project files with rows for tests and reads them back. Construction copies the
 * template, or open() takes a file as it is; both end in openConnection(), which registers a
 * uniquely named connection. The object keeps that name rather than a handle and looks the
 * connection up when needed. The add methods and the readers go through exec(), which fails the
 * running test on an SQL error. Parents come first: addPad, addPadstack and addFootprint return
 * the ids that addPadstackLayer and addPin take.
 */
#include "projectbuilder.h"

#include "testsupport.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

ProjectBuilder::ProjectBuilder(const QString &path) : m_path(path)
{
    // QFile::copy refuses to overwrite, so an old file has to go first.
    QFile::remove(path);
    if (!QFile::copy(TestSupport::builtTemplatePath(), path))
        qWarning() << "ProjectBuilder: cannot copy the template to" << path;
    // The copy inherits the template's permissions; a read-only template would otherwise give a
    // project that cannot be written.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    openConnection();
}

ProjectBuilder ProjectBuilder::open(const QString &path)
{
    ProjectBuilder b;
    b.m_path = path;
    b.openConnection();
    return b;
}

ProjectBuilder::ProjectBuilder(ProjectBuilder &&other) noexcept
    : m_path(std::move(other.m_path)), m_connection(std::move(other.m_connection))
{
    // An empty name tells the destructor of the moved-from builder to leave the connection to its
    // new owner.
    other.m_connection.clear();
}

void ProjectBuilder::openConnection()
{
    m_connection = QStringLiteral("builder_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_path);
    // Waits up to 5000 ms for a lock held by another connection before a statement fails as busy.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        qWarning() << "ProjectBuilder: cannot open" << m_path << db.lastError().text();
}

ProjectBuilder::~ProjectBuilder()
{
    if (m_connection.isEmpty())
        return;
    {
        // The handle must be out of scope before removeDatabase(), which warns about a connection
        // still in use.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

bool ProjectBuilder::isOpen() const
{
    return QSqlDatabase::database(m_connection, false).isOpen();
}

QSqlQuery ProjectBuilder::exec(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.prepare(sql)) {
        // qFail() marks the test as failed but does not leave it: callers get a query without
        // rows, so scalar() yields an invalid value and count() 0.
        QTest::qFail(qPrintable(QStringLiteral("prepare failed: %1: %2").arg(sql, q.lastError().text())),
                     __FILE__, __LINE__);
        return q;
    }
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        QTest::qFail(qPrintable(QStringLiteral("exec failed: %1: %2").arg(sql, q.lastError().text())),
                     __FILE__, __LINE__);
    return q;
}

QVariant ProjectBuilder::scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = exec(sql, values);
    return q.next() ? q.value(0) : QVariant();
}

int ProjectBuilder::count(const QString &table, const QString &where, const QVariantList &values)
{
    // The backticks are needed for table names that begin with a digit. Table and condition go
    // into the text as they are; only `values` are bound.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return scalar(sql, values).toInt();
}

QStringList ProjectBuilder::rows(const QString &sql, const QVariantList &values)
{
    QStringList out;
    QSqlQuery q = exec(sql, values);
    while (q.next()) {
        QStringList fields;
        // A NULL turns into an empty field: 7, NULL, 'a' becomes "7||a".
        for (int i = 0; i < q.record().count(); ++i)
            fields << q.value(i).toString();
        out << fields.join(QLatin1Char('|'));
    }
    out.sort();
    return out;
}

QList<QVariantList> ProjectBuilder::values(const QString &sql, const QVariantList &values)
{
    QList<QVariantList> out;
    QSqlQuery q = exec(sql, values);
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
        out << row;
    }
    return out;
}

int ProjectBuilder::addPad(const Pad &pad)
{
    exec(QStringLiteral(
             "INSERT INTO `01_pad_master` (pad_name, zem_unit_id, zempad_mnttype_id, zempad_shape_id, "
             "diameter, width, height, cornerradiuschamfer, corner_radius_percentage, cornerleftright, "
             "sidecount, thickness, spokecount, spokewidth, spokeangle, offsetx, offsety, drillchar, "
             "drillcharsize, tolerancep, tolerancen, plated, pasteexpansion, maskexpansion, innerdia, "
             "keepout_obstruct_type, pad_id_cloud, revision_number, is_downloaded, rev_no_cloud) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '-1', -1, -1, -1, '-1', 0, 0, "
             "0, 0, ?, ?, ?, ?)"),
         {pad.name, pad.unitId, pad.mountTypeId, pad.shapeId, pad.diameter, pad.width, pad.height,
          pad.cloudId, pad.revision, pad.isDownloaded, pad.revNoCloud});
    // Reads the new id back as the highest one, which relies on ids rising with each insert.
    return scalar(QStringLiteral("SELECT MAX(pad_id) FROM `01_pad_master`")).toInt();
}

int ProjectBuilder::addPadstack(const Padstack &p)
{
    exec(QStringLiteral(
             "INSERT INTO `05_padstack_master` (pds_name, zempds_mnt_id, revision_number, rev_no_cloud, "
             "is_downloaded, pds_reg_id_cloud) VALUES (?, ?, ?, ?, ?, ?)"),
         {p.name, p.mountTypeId, p.revision, p.revNoCloud, p.isDownloaded, p.cloudId});
    return scalar(QStringLiteral("SELECT MAX(pds_reg_id) FROM `05_padstack_master`")).toInt();
}

void ProjectBuilder::addPadstackLayer(int pdsRegId, int layerId, int padId, int seqId)
{
    // The sequence is bound before the pad, unlike in the parameter list: (5, 2, 9) stores layer
    // 2, sequence 0, pad 9.
    exec(QStringLiteral("INSERT INTO `06_padstack_detail` (pds_reg_id, zempds_layer_id, seq_id, pad_id) "
                        "VALUES (?, ?, ?, ?)"),
         {pdsRegId, layerId, seqId, padId});
}

int ProjectBuilder::addFootprint(const Footprint &f)
{
    exec(QStringLiteral(
             "INSERT INTO `14_fp_master` (fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height, zem_unit_id, "
             "total_pins, source, revision_number, rev_no_cloud, is_downloaded, fp_reg_id_cloud) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {f.name, f.mountTypeId, f.packageId, f.compHeight, f.unitId, f.totalPins, f.source, f.revision,
          f.revNoCloud, f.isDownloaded, f.cloudId});
    return scalar(QStringLiteral("SELECT MAX(fp_reg_id) FROM `14_fp_master`")).toInt();
}

void ProjectBuilder::addPin(int fpRegId, int pdsRegId, const QString &pinName, double x, double y,
                            double orientation, int mountSide)
{
    // The footprint's total_pins is not touched here; a test that needs it to match sets
    // Footprint::totalPins itself.
    exec(
        QStringLiteral("INSERT INTO `15_fp_detail` (fp_reg_id, pds_reg_id, st_id, point_x, point_y, pinname, "
                       "orientation, zemfp_mntside_id) VALUES (?, ?, 1, ?, ?, ?, ?, ?)"),
        {fpRegId, pdsRegId, x, y, pinName, orientation, mountSide});
}

void ProjectBuilder::begin()
{
    // Rows added from here on stay hidden from other connections until commit(), and are rolled
    // back if the builder closes first.
    QSqlDatabase::database(m_connection, false).transaction();
}

void ProjectBuilder::commit()
{
    QSqlDatabase::database(m_connection, false).commit();
}
