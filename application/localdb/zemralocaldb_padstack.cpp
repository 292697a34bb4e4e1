// The pads of a padstack per pad layer (06_padstack_detail): id lookups by name, the add,
// update and delete of one layer row, and the padstack editor's save of a whole editor row.

#include "localdb/zemralocaldb.h"
#include "localdb/zemralocaldb_p.h"
#include "shell/defaultconnection.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {

// One pad layer that an editor row writes.
struct PadLayer
{
    // getPadLayerID compares this text with the stored layer name; if no row carries it, the
    // lookup gives 0 and rowLayers leaves the layer out without an error.
    const char *name;  // zempad_layer_name in 07_zempds_layers
    const char *group; // words of the log line "padstack_detail-<group>-<kind> <verb>!"
    const char *kind;
    const char *tag; // tag of the check line
};

struct EditorRow
{
    const char *name; // editor layer name; nullptr for the internal row
    // The order is regular, thermal, anti, because rowLayers pairs entry i with pad name i of the
    // editor's save.
    PadLayer layers[3];
    // Number of entries in use. The remaining ones hold null pointers, so a loop over `layers`
    // must stop here.
    int layerCount;
};

// The mask and paste rows list one layer only, so a save of such a row writes its regular pad and
// ignores the thermal and anti names passed with it.
const EditorRow kEditorRows[] = {
    {"Top Mount",
     {{"PadLayerRegularTop", "TopLayer", "Regular", "regtop"},
      {"PadLayerThermalTop", "TopLayer", "Thermal", "thermaltop"},
      {"PadLayerAntiTop", "TopLayer", "Anti", "antitop"}},
     3},
    {"Bottom Mount",
     {{"PadLayerRegularBottom", "BottomLayer", "Regular", "regbottom"},
      {"PadLayerThermalBottom", "BottomLayer", "Thermal", "thermalBottom"},
      {"PadLayerAntiBottom", "BottomLayer", "Anti", "antibottom"}},
     3},
    {"Top SolderMask", {{"PadLayerSolderTop", "Top SolderMask Layer", "Regular", "topsoldermask"}}, 1},
    {"Bottom SolderMask",
     {{"PadLayerSolderBottom", "Bottom SolderMask Layer", "Regular", "bottomsoldermask"}},
     1},
    {"Top SolderPaste", {{"PadLayerPasteTop", "Top SolderPaste Layer", "Regular", "topsolderpaste"}}, 1},
    {"Bottom SolderPaste",
     {{"PadLayerPasteBottom", "Bottom SolderPaste Layer", "Regular", "bottomsolderpaste"}},
     1},
};

// Kept out of kEditorRows because it has no fixed name to compare. One set of three layers serves
// every internal layer, and the sequence number tells their rows apart.
const EditorRow kInternalRow = {nullptr,
                                {{"PadLayerRegularInternal", "InternalLayer", "Reg", "reginternal"},
                                 {"PadLayerThermalInternal", "InternalLayer", "Thermal", "thermalinternal"},
                                 {"PadLayerAntiInternal", "InternalLayer", "Anti", "antiinternal"}},
                                3};

// The editor row a layer name selects: the fixed names exactly, the internal rows by the word
// "Internal"; nullptr for any other name.
const EditorRow *editorRow(const QString &layername)
{
    // The fixed names are tried first, so the looser word test below sees only names that match
    // none of them.
    for (const EditorRow &row : kEditorRows) {
        if (layername == QLatin1String(row.name))
            return &row;
    }
    // The test is case-sensitive and takes the word anywhere in the name, so both "Internal" and a
    // numbered name such as "Internal(L3)" select the internal row.
    if (layername.contains(QLatin1String("Internal")))
        return &kInternalRow;
    return nullptr;
}

// The highest internal layer number the editor offers.
constexpr int kMaxInternalSeq = 255;

// The editor row of `layername` and, through `seq`, the sequence its rows are written at (the
// internal layer number for the internal row, else 0); nullptr also for an internal number
// beyond what the editor offers.
const EditorRow *editorRowAt(ZemraLocalDB &db, const QString &layername, int *seq)
{
    // The internal row is recognised by its address, so editorRow must return a pointer to
    // kInternalRow itself and not to a copy.
    const EditorRow *row = editorRow(layername);
    *seq = row == &kInternalRow ? db.getInternalSeqId(layername) : 0;
    // "Internal(L255)" passes, while "Internal(L300)" or a negative number gives nullptr. `*seq`
    // then still holds the refused number, so callers must test the returned row before using it.
    return *seq < 0 || *seq > kMaxInternalSeq ? nullptr : row;
}

// One pad layer of an editor row that the project knows, with the sequence the row is written
// at and the pad the editor names for it.
struct RowLayer
{
    // Points into the constant tables above, so it stays valid after rowLayers has returned.
    const PadLayer *layer;
    int layerId;
    int seq;
    QString padName;
};

// The pad layers of the editor row `layername` (regular, thermal, anti in the order of `pads`);
// layers the project file does not hold are left out, an unknown row gives none.
QList<RowLayer> rowLayers(ZemraLocalDB &db, const QString &layername, const QStringList &pads)
{
    QList<RowLayer> out;
    int seq = 0;
    const EditorRow *row = editorRowAt(db, layername, &seq);
    // Testing `row` in the condition turns an unknown layer name or a refused internal number into
    // an empty list instead of a null access.
    for (int i = 0; row && i < row->layerCount; ++i) {
        const PadLayer &layer = row->layers[i];
        // The lookup gives 0 for a name the project lacks and -1 for a failed query; the test for
        // at least 1 drops both. One missing layer does not stop the others in the row.
        const int layerId = db.getPadLayerID(QLatin1String(layer.name));
        if (layerId >= 1)
            out.append({&layer, layerId, seq, pads.value(i)});
    }
    return out;
}

// For the first entry of the table and the verb "Inserted" the line reads
// "padstack_detail-TopLayer-Regular Inserted!".
void logRowLine(const PadLayer &layer, const char *verb)
{
    qInfo().noquote().nospace() << "padstack_detail-" << layer.group << "-" << layer.kind << " " << verb
                                << "!";
}

bool isInternalPadLayer(int layerId)
{
    // These ids are fixed here, while rowLayers finds its ids by name. The takeover of the plain
    // row in checkPdsDetailDataAlreadyExist depends on the two agreeing, so renumbering the
    // internal layers in the project file means changing this line as well.
    return layerId == 2 || layerId == 5 || layerId == 8;
}

// Tables of the project file (and of the older schema) that the slots taking a table name may
// read or write, provided the table also has the columns those slots use.
const char *const kProjectTables[] = {"01_pad_master",
                                      "02_pad_cshape_details",
                                      "03_zempad_shapes",
                                      "05_padstack_master",
                                      "06_padstack_detail",
                                      "07_zempds_layers",
                                      "08_zempds_mounttypes",
                                      "09_fp_layer_master",
                                      "11_zemfp_layers",
                                      "11_zemfp_layers_ex_libs_mapping",
                                      "14_fp_master",
                                      "15_fp_detail",
                                      "16_zemfp_mounttypes",
                                      "17_zem_unit",
                                      "oshp_master",
                                      "oshp_details",
                                      "mounttype",
                                      "layer",
                                      "pad_detail",
                                      "hole",
                                      "side"};

// True when `table` is a project table that has both `layer_name` and `seq_id`; a table name
// cannot be bound, so nothing else ever reaches the statement text.
bool isSequenceTable(const QString &table)
{
    // The comparison is exact, including case, so a name that passes is identical to one of the
    // literals above.
    bool known = false;
    for (const char *t : kProjectTables)
        known = known || table == QLatin1String(t);
    if (!known)
        return false;
    // Reads through the current connection, so the project file must be open before this is
    // called; openSequenceTable sees to that.
    QSqlQuery query(DefaultConnection::handle());
    query.prepare(
        QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?) WHERE name IN ('layer_name', 'seq_id')"));
    query.addBindValue(table);
    // A table cannot have two columns of the same name, so a count of 2 means both are present and
    // 1 means one is missing. A failed query also counts as a refusal.
    return query.exec() && query.next() && query.value(0).toInt() == 2;
}

// A failed query reads as "does not exist", so update_padstackDetail writes nothing when it cannot
// confirm the padstack.
bool padstackExists(int pdsRegId)
{
    QSqlQuery query(DefaultConnection::handle());
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM `05_padstack_master` WHERE pds_reg_id = ?"));
    query.addBindValue(pdsRegId);
    return query.exec() && query.next() && query.value(0).toInt() > 0;
}

} // namespace

// Shared body of the name lookups. `sql` must select the id as its first column and hold exactly
// one placeholder, for the name. The result is -1 when the driver, the file or the query fails and
// 0 when no row matches, so callers can tell a failure from an unknown name.
int ZemraLocalDB::lookupId(const char *slot, const char *sql, const QString &name)
{
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;
    if (!openProjectFile(slot))
        return -1;
    QSqlQuery query(DefaultConnection::handle());
    query.prepare(QString::fromLatin1(sql));
    query.addBindValue(name);
    if (!query.exec()) {
        qInfo().noquote().nospace() << slot << " query error: " << query.lastError().text();
        return -1;
    }
    int id = 0;
    // If several rows carry the same name, the id of the last one read is returned.
    while (query.next())
        id = query.value(0).toInt();
    return id;
}

int ZemraLocalDB::getPadLayerID(QString padLayerName)
{
    DefaultConnection::CallScope scope;
    return lookupId("getPadLayerID",
                    "SELECT zempad_layer_id FROM `07_zempds_layers` WHERE zempad_layer_name = ?",
                    padLayerName);
}

int ZemraLocalDB::getPadID(QString padname)
{
    DefaultConnection::CallScope scope;
    const int id = lookupId("getPadID", "SELECT pad_id FROM `01_pad_master` WHERE pad_name = ?", padname);
    // Keeps -1 for failure and raises any other negative id to 0, so a stored id of -5 comes back
    // as 0, the same as an unknown name. update_padstackDetail relies on the difference: 0 removes
    // a row, -1 does not.
    return id == -1 ? -1 : qMax(id, 0);
}

int ZemraLocalDB::getShapeID(QString shpName)
{
    DefaultConnection::CallScope scope;
    // lookupId repeats the driver and file checks; making them here as well lets this slot log
    // whether the connection succeeded before the query runs.
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;
    if (!openProjectFile("getShapeID")) {
        qDebug() << "Failed to connect.";
        return -1;
    }
    qDebug() << "DB Connected!";
    return lookupId("getShapeID",
                    "SELECT zempad_shape_id FROM `03_zempad_shapes` WHERE zempad_shape_name = ?", shpName);
}

int ZemraLocalDB::getFPLayerID(QString fpLayerName)
{
    DefaultConnection::CallScope scope;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;
    if (!openProjectFile("getFPLayerID")) {
        qDebug() << "Failed to connect.";
        return -1;
    }
    qDebug() << "DB Connected!";
    return lookupId("getFPLayerID", "SELECT zemfp_layer_id FROM `11_zemfp_layers` WHERE zemfp_layer_name = ?",
                    fpLayerName);
}

bool ZemraLocalDB::openSequenceTable(const char *slot, const QString &table)
{
    // The file has to be opened before the table name is examined, because isSequenceTable queries
    // the project's own schema. The short circuit also keeps openProjectFile from running without
    // a driver.
    if (!DefaultConnection::isDriverAvailable(DRIVER) || !openProjectFile(slot))
        return false;
    if (isSequenceTable(table))
        return true;
    qInfo() << (QByteArray(slot) + ": refused table name").constData() << table;
    return false;
}

int ZemraLocalDB::getInternalLayerSeq(QString tblname, QString layername)
{
    DefaultConnection::CallScope scope;
    if (!openSequenceTable("getInternalLayerSeq", tblname))
        return -1;
    QSqlQuery query(DefaultConnection::handle());
    // The table name can go into the text only because openSequenceTable has accepted it; the
    // layer name comes from the caller unchecked and is therefore bound.
    query.prepare(QStringLiteral("SELECT seq_id FROM `%1` WHERE layer_name = ?").arg(tblname));
    query.addBindValue(layername);
    if (!query.exec())
        return -1;
    // 0 means that the table has no such layer, as distinct from -1 for a refused table or a
    // failed query.
    return query.next() ? query.value(0).toInt() : 0;
}

int ZemraLocalDB::insertInternalSeq(QString tblname, QString layer_name)
{
    DefaultConnection::CallScope scope;
    if (!openSequenceTable("insertInternalSeq", tblname))
        return -1;
    QSqlQuery query(DefaultConnection::handle());
    // Only the name is inserted; the sequence number is left to the table, which is why it has to
    // be read back afterwards.
    query.prepare(QStringLiteral("INSERT INTO `%1` (layer_name) VALUES(?)").arg(tblname));
    query.addBindValue(layer_name);
    if (!query.exec()) {
        qInfo() << query.lastError().text();
        return -1;
    }
    qInfo().noquote().nospace() << tblname << "Seq Inserted!";
    // Reads the number back by layer name, so the result follows the rules of getInternalLayerSeq,
    // including its -1 on failure.
    return getInternalLayerSeq(tblname, layer_name);
}

int ZemraLocalDB::addPadstackDetail(int pdsRegID, int padId, int pad_layerid, int seq_id)
{
    DefaultConnection::CallScope scope;
    // The lookups return 0 for an unknown name, so this guard keeps an unknown pad or layer from
    // becoming a row. `seq_id` is not tested because 0 is a normal value, used for every row
    // except numbered internal layers.
    if (padId < 1 || pdsRegID < 1 || pad_layerid < 1)
        return -1;
    if (!openProjectFile("addPadstackDetail"))
        return -1;
    QSqlQuery query(DefaultConnection::handle());
    if (!LocalDb::execBound(query,
                            QStringLiteral("INSERT INTO `06_padstack_detail`(pds_reg_id,zempds_layer_id,seq_"
                                           "id,pad_id) VALUES(?, ?, ?, ?)"),
                            {pdsRegID, pad_layerid, seq_id, padId})) {
        qInfo() << 0 << query.lastError().text();
        return -1;
    }
    qInfo() << "addPadstackDetail Inserted!";
    // The row methods report success with different codes: 4 for an insert, 3 for an update and 5
    // for a delete. The save methods compare against these exact values before they log a row.
    return 4;
}

// Mind the argument order: here the pad comes last, while addPadstackDetail takes it second. All
// of them are int, so the compiler will not notice a swap.
int ZemraLocalDB::updatePadstackDetail(int pdsRegId, int pad_layerid, int seq_id, int padId)
{
    DefaultConnection::CallScope scope;
    qInfo().noquote().nospace() << "UpdatePadstackDetail arguments: " << pdsRegId << " " << pad_layerid << " "
                                << seq_id << " " << padId;
    if (padId < 1)
        return -1;
    if (!openProjectFile("updatePadstackDetail"))
        return -1;
    {
        // The block ends the life of this query, and so releases its statement, before the
        // revision counter is read and written.
        QSqlQuery query(DefaultConnection::handle());
        // `seq_id` is bound twice, as new value and as filter, so the row keeps its sequence and
        // only its pad changes.
        if (!LocalDb::execBound(
                query,
                QStringLiteral("UPDATE `06_padstack_detail` SET seq_id = ?, pad_id = ? WHERE pds_reg_id = ? "
                               "AND zempds_layer_id = ? AND seq_id = ?"),
                {seq_id, padId, pdsRegId, pad_layerid, seq_id})) {
            qInfo() << 0 << query.lastError().text();
            return -1;
        }
        // No such row: nothing was updated, whatever the statement says.
        if (query.numRowsAffected() < 1) {
            qInfo() << "updatePadstackDetail: no layer row to update";
            return -1;
        }
    }

    // The row's own counter goes up on every save, also when its pad stayed the same.
    QSqlQuery select(DefaultConnection::handle());
    // The filter includes the pad just written, so this has to run after the update above; before
    // it, the row would still carry its old pad.
    if (!LocalDb::execBound(
            select,
            QStringLiteral("SELECT revision_number FROM `06_padstack_detail` WHERE pds_reg_id "
                           "= ? AND zempds_layer_id = ? AND seq_id = ? AND pad_id = ?"),
            {pdsRegId, pad_layerid, seq_id, padId})) {
        // A failure around the counter is only logged. The pad is already stored by then, so the
        // method still returns 3.
        qInfo() << "Error: " << select.lastError().text();
    } else if (select.next()) {
        const qlonglong oldValue = select.value(0).toInt();
        // Ends the read on the table before the next statement writes to it; an open read cursor
        // could otherwise stand in the way of the write.
        select.finish();
        qInfo().noquote().nospace() << "06_padstack_detail old revision number is: " << oldValue;
        QSqlQuery update(DefaultConnection::handle());
        // A counter of 4 becomes 5. A NULL counter reads as 0 and so becomes 1.
        if (LocalDb::execBound(
                update,
                QStringLiteral("UPDATE `06_padstack_detail` SET revision_number = ? WHERE pds_reg_id = ? "
                               "AND zempds_layer_id = ? AND seq_id = ? AND pad_id = ?"),
                {oldValue + 1, pdsRegId, pad_layerid, seq_id, padId}))
            qInfo().noquote().nospace() << "06_padstack_detail updated revision number is: " << oldValue + 1;
        else
            qInfo() << "updatePadstackDetail revision update error: " << update.lastError().text();
    }
    qInfo() << "updatePadstackDetail updated!";
    return 3;
}

int ZemraLocalDB::deletePadstackDetail(int pdsRegId, int pad_layerid, int seq_id)
{
    DefaultConnection::CallScope scope;
    qInfo().noquote().nospace() << "deletePadstackDetail: " << pdsRegId << " " << pad_layerid << " "
                                << seq_id;
    if (!openProjectFile("deletePadstackDetail"))
        return -1;
    QSqlQuery query(DefaultConnection::handle());
    // A delete that matches no row also succeeds and returns 5; update_padstackDetail calls this
    // only after the check has found the row.
    if (!LocalDb::execBound(query,
                            QStringLiteral("DELETE FROM `06_padstack_detail` WHERE pds_reg_id = ? AND "
                                           "zempds_layer_id = ? AND seq_id = ?"),
                            {pdsRegId, pad_layerid, seq_id})) {
        qInfo() << 0 << query.lastError().text();
        return -1;
    }
    qInfo() << "deletePadstackDetail deleted!";
    return 5;
}

// Takes the number between the first capital L and the next closing bracket. In "Internal(L12)"
// the L is at 9 and the bracket at 12, so two characters from position 10 are read, giving 12. The
// small l in "Internal" does not match.
int ZemraLocalDB::getInternalSeqId(QString internalLayerName)
{
    int seq = 0;
    if (internalLayerName != QLatin1String("Internal")) {
        const int l = internalLayerName.indexOf(QLatin1Char('L'));
        if (l >= 0) {
            const int close = internalLayerName.indexOf(QLatin1Char(')'), l + 1);
            // Without a closing bracket the length is -1, which makes mid() take everything up to
            // the end of the name.
            const QString digits = internalLayerName.mid(l + 1, close < 0 ? -1 : close - l - 1);
            bool ok = false;
            const int value = digits.toInt(&ok);
            // Text that is not a whole number, as in "Internal(Lx)", gives 0, the same sequence as
            // the plain internal row.
            seq = ok ? value : 0;
        }
    }
    qInfo().noquote().nospace() << "Layer Name is: " << internalLayerName;
    qInfo().noquote().nospace() << "Layer Seq Id is: " << seq;
    return seq;
}

// Tells the save what to do with a row: 1 to update, 2 to insert, -1 on failure. It is more than a
// query, since for a numbered internal layer it may renumber an existing row, so it should not be
// called just to look.
int ZemraLocalDB::checkPdsDetailDataAlreadyExist(int pds_reg_id, int layerId, int seqId)
{
    DefaultConnection::CallScope scope;
    qInfo().noquote().nospace() << "checkPdsDetailAlreadyExist parameters: " << pds_reg_id << " " << layerId
                                << " " << seqId;
    if (!DefaultConnection::isDriverAvailable(DRIVER) || pds_reg_id < 1)
        return -1;
    if (!openProjectFile("checkPdsDetailDataAlreadyExist"))
        return -1;

    int foundLayer = -1;
    int foundSeq = -1;
    {
        QSqlQuery query(DefaultConnection::handle());
        if (!LocalDb::execBound(
                query,
                QStringLiteral(
                    "SELECT zempds_layer_id, seq_id FROM `06_padstack_detail` WHERE pds_reg_id = ? "
                    "AND zempds_layer_id = ? AND seq_id = ?"),
                {pds_reg_id, layerId, seqId})) {
            qInfo() << "Error..." << query.lastError().text();
            return -1;
        }
        while (query.next()) {
            foundLayer = query.value(0).toInt();
            foundSeq = query.value(1).toInt();
        }
    }
    qInfo().noquote().nospace() << "layer_id: " << foundLayer;
    qInfo().noquote().nospace() << "seq_id: " << foundSeq;
    // Both values still hold -1 when no row was found, so the comparison fails for a regular layer
    // and sequence.
    if (foundLayer == layerId && foundSeq == seqId) {
        qInfo() << "update";
        return 1;
    }

    // The plain internal row (sequence 0) that is missing is simply added.
    if (isInternalPadLayer(layerId) && seqId >= 1) {
        // The first override row saved takes over the plain internal row of its layer.
        int plainLayer = -1;
        // Holds -1 until a row is read, because 0 is the very sequence being searched for and
        // could not stand for "not found".
        int plainSeq = -1;
        {
            QSqlQuery query(DefaultConnection::handle());
            if (!LocalDb::execBound(
                    query,
                    QStringLiteral("SELECT zempds_layer_id, seq_id FROM `06_padstack_detail` "
                                   "WHERE pds_reg_id = ? AND zempds_layer_id = ? AND seq_id = 0"),
                    {pds_reg_id, layerId})) {
                qInfo() << "query not executed: " << query.lastError().text();
                return -1;
            }
            while (query.next()) {
                plainLayer = query.value(0).toInt();
                plainSeq = query.value(1).toInt();
            }
        }
        qInfo().noquote().nospace() << "seq-> layer_id: " << plainLayer;
        qInfo().noquote().nospace() << "seq_id: " << plainSeq;
        if (plainLayer == layerId && plainSeq == 0) {
            qInfo() << "seq-> updated";
            // Example: padstack 7 has layer 5 at sequence 0 and the editor saves internal layer 3.
            // The row moves to sequence 3 and the answer is 1, so the caller's update finds it
            // there and sets the new pad. Saving internal layer 4 afterwards finds no row at 0 and
            // gets 2, an insert.
            QSqlQuery renumber(DefaultConnection::handle());
            if (!LocalDb::execBound(
                    renumber,
                    QStringLiteral("UPDATE `06_padstack_detail` SET seq_id = ? WHERE pds_reg_id "
                                   "= ? AND zempds_layer_id = ? AND seq_id = 0"),
                    {seqId, pds_reg_id, layerId}) ||
                renumber.numRowsAffected() < 1) {
                // A renumbering that touched no row is treated as a failure too, since the caller
                // would otherwise go on to update a row that is not there.
                qInfo() << "checkPdsDetailDataAlreadyExist renumber error: " << renumber.lastError().text();
                return -1;
            }
            return 1;
        }
        qInfo() << "seq-> insert";
        return 2;
    }
    qInfo() << "insert";
    return 2;
}

void ZemraLocalDB::insert_padstackDetail(QString layername, QString reg_pad, QString thermal_pad,
                                         QString anti_pad, QString keepout)
{
    DefaultConnection::CallScope scope;
    qInfo().noquote().nospace() << "insert_padstackDetail: " << layername << " " << reg_pad << " "
                                << thermal_pad << " " << anti_pad << " " << keepout;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return;
    if (!openProjectFile("insert_padstackDetail")) {
        qDebug() << "Failed to connect.";
        return;
    }
    qDebug() << "DB Connected!";

    // A new padstack is the newest row: the new-padstack step has just inserted it.
    int pdsRegId = 0;
    {
        QSqlQuery query(DefaultConnection::handle());
        // MAX over an empty table still returns one row, holding NULL, which reads as 0. The test
        // below therefore covers an empty table as well as a failed query.
        if (query.exec(QStringLiteral("SELECT MAX(pds_reg_id) FROM `05_padstack_master` LIMIT 1")) &&
            query.next())
            pdsRegId = query.value(0).toInt();
    }
    if (pdsRegId < 1) {
        qInfo() << "insert_padstackDetail: the project holds no padstack, nothing is written";
        closeDB();
        return;
    }

    // The pad names must be listed as regular, thermal, anti, matching the layer order in the
    // tables.
    for (const RowLayer &l : rowLayers(*this, layername, {reg_pad, thermal_pad, anti_pad})) {
        qDebug() << l.layer->tag << "layer id:" << l.layerId;
        // A pad name the project does not know gives id 0, which addPadstackDetail refuses. That
        // layer is skipped without a log line for the row, and the loop goes on with the next.
        if (addPadstackDetail(pdsRegId, getPadID(l.padName), l.layerId, l.seq) == 4)
            logRowLine(*l.layer, "Inserted");
    }
    closeDB();
}

// Called once per editor row and then once more with all four texts set to "-1" to finish the
// save. Only that last call raises the revisions, so a save of several rows counts as one
// revision.
void ZemraLocalDB::update_padstackDetail(int pds_reg_id, QString layername, QString reg_pad,
                                         QString thermal_pad, QString anti_pad)
{
    DefaultConnection::CallScope scope;
    qInfo().noquote().nospace() << "update padstackDetail parameters: " << pds_reg_id << " - " << layername
                                << " - " << reg_pad << " - " << thermal_pad << " - " << anti_pad;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return;
    if (!openProjectFile("update_padstackDetail")) {
        qDebug() << "Failed to connect.";
        return;
    }
    qDebug() << "DB Connected!";

    const QString end = QStringLiteral("-1");
    // All four texts must match, so a single "-1" among the pads is still handled as an ordinary
    // row. The test comes before any row is looked up because the closing call names no layer.
    if (layername == end && reg_pad == end && thermal_pad == end && anti_pad == end) {
        // The editor's save is complete: the padstack and its footprints are new revisions.
        update_padstackRevisionNo(pds_reg_id);
        getPdsLinkedFp(pds_reg_id);
        closeDB();
        return;
    }

    // Rows of a padstack that does not exist would hang under nothing.
    if (pds_reg_id < 1 || !padstackExists(pds_reg_id)) {
        qInfo() << "update_padstackDetail: no padstack" << pds_reg_id << "- nothing is written";
        closeDB();
        return;
    }

    for (const RowLayer &l : rowLayers(*this, layername, {reg_pad, thermal_pad, anti_pad})) {
        const int padId = getPadID(l.padName);
        // Has to run before the update or delete below: it may move the plain internal row to
        // `l.seq`, and both of them look for the row at that sequence.
        const int r = checkPdsDetailDataAlreadyExist(pds_reg_id, l.layerId, l.seq);
        qInfo().noquote().nospace() << "checkPdsDetailDataAlreadyExist return value - " << l.layer->tag
                                    << ": " << r;
        // An existing row whose pad name is unknown is removed. A failed pad lookup gives -1 and
        // goes to the update instead, which refuses it, so the row stays as it was. For a missing
        // row with pad 0, the insert refuses and nothing is written.
        if (r == 1 && padId == 0) {
            if (deletePadstackDetail(pds_reg_id, l.layerId, l.seq) == 5)
                logRowLine(*l.layer, "Deleted");
        } else if (r == 1) {
            if (updatePadstackDetail(pds_reg_id, l.layerId, l.seq, padId) == 3)
                logRowLine(*l.layer, "Updated");
        } else if (r == 2) {
            if (addPadstackDetail(pds_reg_id, padId, l.layerId, l.seq) == 4)
                logRowLine(*l.layer, "Inserted");
        } else {
            qInfo() << "CheckPdsDetailDataAlreadyExist process failed...!";
        }
    }
    closeDB();
}

// Returns the number of padstacks with this name: 0 means the name is free, and -1 means the check
// itself failed, so callers should not read every non-zero result as a duplicate.
int ZemraLocalDB::checkPdsNameAlreadyExist(QString pdsName, QString pdsType)
{
    DefaultConnection::CallScope scope;
    qInfo().noquote().nospace() << "Check padstack Name is: " << pdsName
                                << " - Check padstack Type is: " << pdsType;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;
    if (!openProjectFile("checkPdsNameAlreadyExist")) {
        qDebug() << "Failed to connect DB.";
        return -1;
    }
    qDebug() << "DB Connected!";
    QSqlQuery query(DefaultConnection::handle());
    query.prepare(QStringLiteral("SELECT COUNT(*) as result FROM `05_padstack_master` WHERE pds_name = ?"));
    query.addBindValue(pdsName);
    if (!query.exec()) {
        qInfo() << "checkPdsNameAlreadyExist Query not executed" << query.lastError().text();
        return -1;
    }
    const int count = query.next() ? query.value(0).toInt() : 0;
    qInfo().noquote().nospace() << "PdsName is: " << pdsName << " - Pds Count is: " << count;
    return count;
}

// Must come before the insert_padstackDetail calls of a new padstack, which find the row made here
// by its largest id. Nothing is returned, so a failed insert shows only in the log.
void ZemraLocalDB::insert_padstackMaster(QString pdsName)
{
    DefaultConnection::CallScope scope;
    qInfo().noquote().nospace() << "insert_padstackMaster: " << pdsName;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return;
    if (!openProjectFile("insert_padstackMaster")) {
        qDebug() << "Failed to connect.";
        return;
    }
    {
        // The query lives in its own block so that it is gone before closeDB runs.
        QSqlQuery query(DefaultConnection::handle());
        query.prepare(QStringLiteral("INSERT INTO `05_padstack_master`(pds_name) VALUES(?)"));
        query.addBindValue(pdsName);
        if (query.exec())
            qInfo() << "Padstack register Inserted!";
        else
            qInfo() << "insert_padstackMaster error:" << query.lastError().text();
    }
    closeDB();
}
