#pragma once

#include "localdb/zemralocaldb.h"
#include "masterdb/zemramasterdb.h"

#include <QObject>

namespace Bench {

// The start-up's connections between the master client and the project database: the rows a
// download fetches are stored as they arrive.
inline void storeDownloadedRows(ZemraMasterDB &mdb, ZemraLocalDB &db)
{
    QObject::connect(&mdb, &ZemraMasterDB::sigSend_Fp_Master_Data, &db, &ZemraLocalDB::addFpMaster,
                     Qt::DirectConnection);
    QObject::connect(&mdb, &ZemraMasterDB::sigSend_Padstack_Master_Data, &db,
                     &ZemraLocalDB::addPadstackMaster, Qt::DirectConnection);
    QObject::connect(&mdb, &ZemraMasterDB::sigSend_Pad_Master_Data, &db, &ZemraLocalDB::addPadMaster,
                     Qt::DirectConnection);
    QObject::connect(&mdb, &ZemraMasterDB::sigSend_Padstack_Detail_Data, &db,
                     &ZemraLocalDB::add_Padstack_Detail, Qt::DirectConnection);
    QObject::connect(&mdb, &ZemraMasterDB::sigSend_Fp_Detail_Data, &db, &ZemraLocalDB::add_Fp_Detail,
                     Qt::DirectConnection);
}

} // namespace Bench
