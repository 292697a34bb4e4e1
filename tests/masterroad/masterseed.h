#pragma once

#include "localdb/zemralocaldb.h"
#include "masterdb/zemramasterdb.h"
#include "masteritems.h"
#include "projectbuilder.h"
#include "rowrecorder.h"

#include <QObject>

// Rows of the master library (TestSupport::MasterItems) and the start-up's connections between a
// master client and a project database.
class MasterSeed : public TestSupport::MasterItems
{
public:
    using MasterItems::MasterItems;

    // The five connections start-up makes between zemraMDB and zemraDB, by signature.
    static bool connectByName(ZemraMasterDB *mdb, ZemraLocalDB *db)
    {
        return TestSupport::connectRowSignals(mdb, db, Qt::DirectConnection);
    }

    // A download of one footprint (with its padstacks, pads and pins) or one padstack (with its
    // pads) into `db`, as the library tables make it: through a master client of its own, with
    // the matching download detail switched on for the call. The fetch's result, or -100 when
    // the connections could not be made.
    static int download(ZemraLocalDB &db, bool footprint, const QString &name, int revision)
    {
        ZemraMasterDB mdb;
        if (!connectByName(&mdb, &db))
            return -100;
        db.setDownloadDetail(footprint, !footprint);
        const int result = footprint ? mdb.fetch_Fp_Master_MDB(name, revision)
                                     : mdb.fetch_Padstack_Master_MDB(name, revision);
        db.setDownloadDetail(false, false);
        return result;
    }

    // Pin and layer rows of the project that point at rows that do not exist.
    static int danglingRows(ProjectBuilder &p)
    {
        return p.count(QStringLiteral("15_fp_detail"),
                       QStringLiteral("pds_reg_id NOT IN (SELECT pds_reg_id FROM `05_padstack_master`) OR "
                                      "fp_reg_id NOT IN (SELECT fp_reg_id FROM `14_fp_master`)")) +
               p.count(QStringLiteral("06_padstack_detail"),
                       QStringLiteral("pds_reg_id NOT IN (SELECT pds_reg_id FROM `05_padstack_master`) OR "
                                      "pad_id NOT IN (SELECT pad_id FROM `01_pad_master`)"));
    }
};
