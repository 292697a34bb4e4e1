// The layer-mapping page of the EDA import: for the layers the imported footprints use, the
// other tool's name of each layer beside the project's own name.

#include "localdb/zemralocaldb.h"
#include "localdb/zemralocaldb_p.h"
#include "shell/defaultconnection.h"

#include <QDebug>
#include <QJSValue>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

// Turns a list of footprint names into pairs of layer names for one EDA tool. The getter first
// gathers the distinct own layer ids of the footprints, then looks up each id's name pair and
// hands complete pairs out by signal, so results never come back as a return value. The update
// method stores nothing. Both check the driver before opening the project file, and each path that
// has opened it ends in closeDB.
void ZemraLocalDB::getFpLayerInformation(QVariant fpNameList, int eDAtype)
{
    DefaultConnection::CallScope scope;
    qInfo().noquote().nospace() << "getFpLayerInformation: "
                                << "eDAtype: " << eDAtype;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return;
    if (!openProjectFile("getFpLayerInformation")) {
        qDebug() << "Failed to connect DB.";
        return;
    }
    qDebug() << "DB connected!....;";

    // A QML array may arrive as a script value.
    if (fpNameList.userType() == qMetaTypeId<QJSValue>())
        fpNameList = fpNameList.value<QJSValue>().toVariant();
    // Both types are accepted because a native string list and a converted script array arrive as
    // different variant types. A single string is turned away here, while an empty list passes and
    // simply yields no signals.
    const bool isList =
        fpNameList.userType() == QMetaType::QStringList || fpNameList.userType() == QMetaType::QVariantList;
    if (!isList) {
        qWarning() << "Invalid QVariant type for the list.";
        closeDB();
        return;
    }

    // Own layer ids in the order they first appear, walking the footprints in list order.
    QList<int> zemFpLayerIdList;
    qDebug() << "Fp Names are:";
    for (const QString &fpName : fpNameList.toStringList()) {
        qDebug() << fpName;
        qInfo().noquote().nospace() << "Fp name is: " << fpName;
        // Stays 0 when the name has no row or the query fails, and the layer query below then runs
        // with 0. If several rows share the name, the last one read wins.
        int fpRegId = 0;
        {
            QSqlQuery query(DefaultConnection::handle());
            query.prepare(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = ?"));
            query.addBindValue(fpName);
            if (!query.exec())
                qDebug() << "SELECT fp_reg_id query not executed: " << query.lastError().text();
            while (query.next())
                fpRegId = query.value(QStringLiteral("fp_reg_id")).toInt();
        }
        qInfo().noquote().nospace() << "Fp name is: " << fpName << ",fpRegId id is: " << fpRegId;
        QSqlQuery layers(DefaultConnection::handle());
        layers.prepare(
            QStringLiteral("SELECT DISTINCT zemfp_layer_id FROM `09_fp_layer_master` WHERE fp_reg_id = ?"));
        layers.addBindValue(fpRegId);
        if (!layers.exec())
            qDebug() << "SELECT DISTINCT zemfp_layer_id query not executed: " << layers.lastError().text();
        while (layers.next()) {
            const int layerId = layers.value(0).toInt();
            // Footprints often share layers, so an id is kept once: layers 1, 3 for the first
            // footprint and 3, 5 for the second give 1, 3, 5, and layer 3 is signalled once.
            if (!zemFpLayerIdList.contains(layerId))
                zemFpLayerIdList.append(layerId);
        }
        qInfo() << "ZemFpLayerIdList" << zemFpLayerIdList.size();
    }

    for (int layerId : zemFpLayerIdList) {
        QString fp_layer_name;
        QString fp_layer_zemra;
        {
            QSqlQuery query(DefaultConnection::handle());
            query.prepare(QStringLiteral(
                "SELECT `11_zemfp_layers_ex_libs_mapping`.libfp_layer_name, "
                "`11_zemfp_layers`.zemfp_layer_name FROM "
                "`11_zemfp_layers_ex_libs_mapping` INNER JOIN `11_zemfp_layers` ON "
                "`11_zemfp_layers_ex_libs_mapping`.zemfp_layer_id = `11_zemfp_layers`.zemfp_layer_id WHERE "
                "`11_zemfp_layers_ex_libs_mapping`.zemfp_layer_id = ? AND "
                "`11_zemfp_layers_ex_libs_mapping`.librarian_id = ?"));
            // Placeholders are positional, so the layer id must be bound before the tool number,
            // which is matched against librarian_id.
            query.addBindValue(layerId);
            query.addBindValue(eDAtype);
            if (!query.exec())
                continue;
            while (query.next()) {
                fp_layer_name = query.value(0).toString();
                fp_layer_zemra = query.value(1).toString();
            }
        }
        // The inner join gives no row for a layer without a mapping for this tool. Both strings
        // then stay empty and the layer is left out.
        if (!fp_layer_name.isEmpty() && !fp_layer_zemra.isEmpty())
            emit sigSendFpLayerName(fp_layer_name, fp_layer_zemra);
    }
    closeDB();
}

// The arguments reach only the log line, and a failed open is likewise reported only in the log.
void ZemraLocalDB::updatetZemraLayerInfo(QString name, QString zemra_name, int eDAtype)
{
    DefaultConnection::CallScope scope;
    qInfo().noquote().nospace() << "updatetZemraLayerInfo: " << name << " " << zemra_name << " " << eDAtype;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return;
    // The page shows only mappings the project already holds and offers no way to change one,
    // so there is nothing to store.
    if (!openProjectFile("updatetZemraLayerInfo")) {
        qDebug() << "Failed to connect DB.";
        return;
    }
    qDebug() << "DB connected!....;";
    closeDB();
}
