/*
 * A fresh copy of the template project is filled by plain SQL, closed, and then handed to the tree
 * builder through the global project path. The ids SQLite gives the new rows are kept by name, so
 * a test can compare them with those the tree shows. Each build replaces the previous tree,
 * directory and ids, and a failure in preparing the file ends the test program.
 */
#include "treefixture.h"

#include "shell/globals.h"
#include "tree/padstackmodel.h"

#include <QCoreApplication>
#include <QFile>
#include <QQmlEngine>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtDebug>

TreeFixture::TreeFixture(QObject *parent) : QObject(parent) {}

TreeFixture::~TreeFixture()
{
    // The temporary directory goes with this object, so the global must not keep naming a file in
    // it.
    g_localDBFilePath.clear();
}

QObject *TreeFixture::build(int footprints)
{
    // The old tree goes before the directory with its project file is replaced; pointers from an
    // earlier build() end here.
    m_builder.reset();
    m_dir = std::make_unique<QTemporaryDir>();
    m_ids.clear();
    const QString path = m_dir->filePath(QStringLiteral("fixture.zem"));
    if (!QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/ZemraDefault.zem"), path))
        qFatal("TreeFixture: the template project file is missing");
    // The copy may take over read-only permissions from the template, and the inserts below need
    // to write.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    {
        // The inner block ends the query and the handle before removeDatabase(), which needs the
        // connection to be out of use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("treefixture"));
        db.setDatabaseName(path);
        if (!db.open())
            qFatal("TreeFixture: cannot open the project file");
        QSqlQuery q(db);
        // Values bind to the question marks in order. The returned row id links the pins to their
        // footprint and padstack.
        auto run = [&](const QString &sql, const QVariantList &values) {
            q.prepare(sql);
            for (const QVariant &v : values)
                q.addBindValue(v);
            if (!q.exec())
                qFatal("TreeFixture: %s", qPrintable(q.lastError().text()));
            return q.lastInsertId().toInt();
        };
        for (int i = 1; i <= footprints; ++i) {
            const QString pds = QStringLiteral("PDS_%1").arg(i);
            const QString fp = QStringLiteral("FP_%1").arg(i);
            const int pdsId = run(
                QStringLiteral("INSERT INTO `05_padstack_master` (pds_name, zempds_mnt_id) VALUES (?, 1)"),
                {pds});
            const int fpId = run(
                QStringLiteral(
                    "INSERT INTO `14_fp_master` (fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height, "
                    "zem_unit_id, total_pins, source, is_downloaded) VALUES (?, 1, 0, 1, 3, 2, 'test', ?)"),
                {fp, i == 1 ? 1 : 0});
            // With footprints = 2 this makes four pins in all, at x 1 and 2 of each footprint, in
            // line with total_pins.
            for (int pin = 1; pin <= 2; ++pin)
                run(QStringLiteral(
                        "INSERT INTO `15_fp_detail` (fp_reg_id, pds_reg_id, point_x, point_y, pinname, "
                        "orientation, zemfp_mntside_id) VALUES (?, ?, ?, 0, ?, 0, 1)"),
                    {fpId, pdsId, pin, QString::number(pin)});
            m_ids.insert(pds, pdsId);
            m_ids.insert(fp, fpId);
        }
        m_ids.insert(
            QStringLiteral("FREE_PDS"),
            run(QStringLiteral("INSERT INTO `05_padstack_master` (pds_name, zempds_mnt_id) VALUES (?, 2)"),
                {QStringLiteral("FREE_PDS")}));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("treefixture"));

    // The builder is not passed the path, so the global is set before it is created.
    g_localDBFilePath = path;
    m_builder = std::make_unique<PadstackModel>();
    m_builder->addCustomNode(QStringLiteral("fixture"));
    // The builder owns its tree; QML must not collect it.
    QQmlEngine::setObjectOwnership(m_builder->treeModel(), QQmlEngine::CppOwnership);
    return m_builder->treeModel();
}

int TreeFixture::idOf(const QString &name) const
{
    // An unknown name gives 0.
    return m_ids.value(name).toInt();
}
