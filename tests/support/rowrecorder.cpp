/*
 * Wires a master client's row signals to a receiver and offers a receiver that only takes notes.
 * connectRowSignals() makes the connections; an emitted row then lands in a RowRecorder slot,
 * which passes its arguments to record() and, for header rows, returns a local id. record() first
 * calls the beforeCall() hook and then appends to `calls`, which of() and kinds() read. Ids a test
 * wants returned have to be set before the rows arrive.
 */
#include "rowrecorder.h"

#include "masterdb/zemramasterdb.h"

namespace TestSupport {

bool connectRowSignals(ZemraMasterDB *mdb, QObject *receiver, Qt::ConnectionType type)
{
    // Signatures are matched as text at run time, so a changed parameter list shows up as false
    // here and not at compile time. The && chain stops at the first failure and leaves the
    // connections made before it in place. Across threads `type` matters: a slot's return value
    // gets back to the emitter over a direct or blocking queued connection, but not over a queued
    // one.
    return QObject::connect(
               mdb, SIGNAL(sigSend_Fp_Master_Data(QString, int, int, double, int, int, QString, int)),
               receiver, SLOT(addFpMaster(QString, int, int, double, int, int, QString, int)), type) &&
           QObject::connect(mdb, SIGNAL(sigSend_Padstack_Master_Data(QString, int, int)), receiver,
                            SLOT(addPadstackMaster(QString, int, int)), type) &&
           QObject::connect(
               mdb, SIGNAL(sigSend_Fp_Detail_Data(int, int, int, double, double, QString, double, int)),
               receiver, SLOT(add_Fp_Detail(int, int, int, double, double, QString, double, int)), type) &&
           QObject::connect(
               mdb,
               SIGNAL(sigSend_Pad_Master_Data(QString, int, int, int, double, double, double, double, double,
                                              double, int, double, int, double, int, double, double, QString,
                                              double, double, double, QString, double, double, double, int,
                                              int)),
               receiver,
               SLOT(addPadMaster(QString, int, int, int, double, double, double, double, double, double, int,
                                 double, int, double, int, double, double, QString, double, double, double,
                                 QString, double, double, double, int, int)),
               type) &&
           QObject::connect(mdb, SIGNAL(sigSend_Padstack_Detail_Data(int, int, int, int)), receiver,
                            SLOT(add_Padstack_Detail(int, int, int, int)), type);
}

QList<QVariantList> RowRecorder::of(const QString &kind) const
{
    QList<QVariantList> out;
    // A kind that was never recorded gives an empty list, not an error; the comparison is
    // case-sensitive.
    for (const Call &c : calls)
        if (c.kind == kind)
            out << c.values;
    return out;
}

QStringList RowRecorder::kinds() const
{
    QStringList out;
    for (const Call &c : calls)
        out << c.kind;
    return out;
}

int RowRecorder::addFpMaster(QString fpName, int fpMountTypeId, int fp_pkg_id, double compHeight, int unitId,
                             int totalPins, QString source, int revisionNumber)
{
    // The values keep their C++ types and parameter order, so compHeight stands at index 3 as a
    // double.
    record("fp", {fpName, fpMountTypeId, fp_pkg_id, compHeight, unitId, totalPins, source, revisionNumber});
    return fpResult;
}

int RowRecorder::addPadstackMaster(QString pdsName, int pdsMountTypeId, int revisionNumber)
{
    record("pds", {pdsName, pdsMountTypeId, revisionNumber});
    // Prepared ids go first and do not advance the counter: with pdsResults {41, 42} four calls
    // return 41, 42, 600, 601.
    return pdsResults.isEmpty() ? nextPds++ : pdsResults.takeFirst();
}

void RowRecorder::add_Fp_Detail(int fpregid, int pdsregid, int st_id, double point_x, double point_y,
                                QString pinname, double orientation, int zemfp_mntside_id)
{
    record("pin", {fpregid, pdsregid, st_id, point_x, point_y, pinname, orientation, zemfp_mntside_id});
}

int RowRecorder::addPadMaster(QString padName, int unitId, int pdsMountTypeId, int shapeId, double diameter,
                              double width, double height, double cornerRadiusChamfer,
                              double cornerRadiusPercentage, double cornerLeftRight, int sideCount,
                              double thickNess, int spokeCount, double spokeWidth, int spokeAngle,
                              double offsetX, double offsetY, QString drillChar, double drillCharSize,
                              double toleranCep, double toleranCen, QString plated, double pasteExpansion,
                              double maskeExpansion, double innerdia, int keepout_obstruct_type,
                              int revisionNumber)
{
    // 27 values in parameter order: the name at index 0, drillChar at 17, revisionNumber at 26.
    record("pad", {padName,
                   unitId,
                   pdsMountTypeId,
                   shapeId,
                   diameter,
                   width,
                   height,
                   cornerRadiusChamfer,
                   cornerRadiusPercentage,
                   cornerLeftRight,
                   sideCount,
                   thickNess,
                   spokeCount,
                   spokeWidth,
                   spokeAngle,
                   offsetX,
                   offsetY,
                   drillChar,
                   drillCharSize,
                   toleranCep,
                   toleranCen,
                   plated,
                   pasteExpansion,
                   maskeExpansion,
                   innerdia,
                   keepout_obstruct_type,
                   revisionNumber});
    return padResults.isEmpty() ? nextPad++ : padResults.takeFirst();
}

void RowRecorder::add_Padstack_Detail(int pdsRegId, int layerId, int seqId, int padId)
{
    // Sequence comes before pad here, the other way round from ProjectBuilder::addPadstackLayer().
    record("layer", {pdsRegId, layerId, seqId, padId});
}

void RowRecorder::record(const char *kind, const QVariantList &values)
{
    // Runs before the slot picks its result as well, so an override can still change the id this
    // very call returns.
    beforeCall();
    calls.append({QString::fromLatin1(kind), values});
}

} // namespace TestSupport
