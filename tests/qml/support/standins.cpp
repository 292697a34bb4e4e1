/*
 * Implements fake database and wrapper objects that QML can call by name in place of the real
 * ones. A typical call is first written to the object's call list as text, then answered from a
 * queue the test filled, from a property, or from a fixed default; nothing is stored or looked up
 * in a database. Some calls answer by emitting signals before they return. The shared base keeps
 * the call list and the queues, separately for each object, and the registration function at the
 * end creates the objects and publishes them to the engine.
 */
#include "standins.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>

namespace {
// Gives recorded calls the words QML uses, so a test compares with "setUploadDetail(true,false)".
QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
} // namespace

void StandInBase::clearCalls()
{
    // Only the call list is emptied; queued answers stay, so a test can drop the calls of its
    // setup and keep the results it prepared. The signal is sent even when the list was already
    // empty.
    m_calls.clear();
    emit callsChanged();
}

void StandInBase::record(const QString &call)
{
    // Calls are kept in the order they arrive, repeats included. Methods record before they work
    // out their result, so a slot connected directly to callsChanged runs before the caller has
    // its answer.
    m_calls << call;
    emit callsChanged();
}

void StandInBase::answer(const QString &slot, const QVariantList &results)
{
    // Replaces whatever was still queued for the slot instead of adding to it. The key is the bare
    // method name, such as "connectMDB", and must equal the text that method passes to next(); any
    // other key is stored but never read.
    m_answers.insert(slot, results);
}

void StandInBase::reset()
{
    // Answers go first, so a listener woken by the signal from clearCalls() already finds the
    // queues empty. Values set through properties, such as cloneResult or userId, are not touched
    // and carry over to the next test unless it sets them again.
    m_answers.clear();
    clearCalls();
}

QVariant StandInBase::next(const QString &slot, const QVariant &fallback)
{
    auto it = m_answers.find(slot);
    // An empty list counts as no answer, which also keeps first() below from being called on an
    // empty list.
    if (it == m_answers.end() || it->isEmpty())
        return fallback;
    // Takes from the stored list itself until one entry is left, then repeats that one. With
    // answers [false, true] the first call gives false, and the second, third and later calls give
    // true.
    return it->size() > 1 ? it->takeFirst() : it->first();
}

QString StandInLocalDb::getLocalDBFilePath()
{
    record(QStringLiteral("getLocalDBFilePath()"));
    return m_path;
}

int StandInLocalDb::insert_MasterDB(const QString &name, int id, int kind)
{
    record(QStringLiteral("insert_MasterDB(%1,%2,%3)").arg(name).arg(id).arg(kind));
    // The uploadResult property is only the fallback: once answers are queued for this slot they
    // win until reset() or an empty list removes them. An answer that does not convert to a number
    // becomes 0.
    return next(QStringLiteral("insert_MasterDB"), m_uploadResult).toInt();
}

int StandInLocalDb::cloneFootprint(const QString &name, int id)
{
    record(QStringLiteral("cloneFootprint(%1,%2)").arg(name).arg(id));
    // Comes from the cloneResult property alone; answers queued under this method's name have no
    // effect.
    return m_cloneResult;
}

void StandInLocalDb::retrievePadData(const QString &padName)
{
    record(QStringLiteral("retrievePadData(%1)").arg(padName));
    // The call is recorded before the signal, so a directly connected handler already finds it in
    // the list. Such a handler runs to its end before this method returns.
    emit padRequested(padName);
}

void StandInLocalDb::retrievePadAssignTableData(int pdsRegId, const QString &pdsName)
{
    record(QStringLiteral("retrievePadAssignTableData(%1,%2)").arg(pdsRegId).arg(pdsName));
    emit layerRowsRequested(pdsRegId, pdsName);
}

int StandInLocalDb::getPadLayerID(const QString &padLayerName)
{
    record(QStringLiteral("getPadLayerID(%1)").arg(padLayerName));
    // Tests for the key and not for a non-zero value, so a test can map a layer to 0 and have that
    // used instead of the template's id.
    if (m_layerIds.contains(padLayerName))
        return m_layerIds.value(padLayerName).toInt();
    // The order is the data here: a layer's position decides its id, so inserting or moving a name
    // shifts the ids of those after it.
    static const QStringList templateLayers = {
        QStringLiteral("PadLayerRegularTop"),      QStringLiteral("PadLayerRegularInternal"),
        QStringLiteral("PadLayerRegularBottom"),   QStringLiteral("PadLayerThermalTop"),
        QStringLiteral("PadLayerThermalInternal"), QStringLiteral("PadLayerThermalBottom"),
        QStringLiteral("PadLayerAntiTop"),         QStringLiteral("PadLayerAntiInternal"),
        QStringLiteral("PadLayerAntiBottom"),      QStringLiteral("PadLayerSolderTop"),
        QStringLiteral("PadLayerSolderBottom"),    QStringLiteral("PadLayerPasteTop"),
        QStringLiteral("PadLayerPasteBottom")};
    // Ids start at 1: PadLayerRegularTop is at index 0 and gives 1, PadLayerThermalTop at index 3
    // gives 4, and PadLayerPasteBottom gives 13. For an unknown name indexOf() returns -1, so the
    // result is 0.
    return templateLayers.indexOf(padLayerName) + 1;
}

int StandInLocalDb::checkPdsNameAlreadyExist(const QString &pdsName, const QString &pdsType)
{
    record(QStringLiteral("checkPdsNameAlreadyExist(%1,%2)").arg(pdsName, pdsType));
    // The same count for any name and type; the arguments show up only in the recorded call.
    return m_padstackNameCount;
}

QString StandInLocalDb::padstackName_Exists(const QString &pdsName)
{
    record(QStringLiteral("padstackName_Exists(%1)").arg(pdsName));
    // With no free name set, the asked name comes back unchanged, which tells the caller that it
    // needs no renaming. A free name that is set is returned for whatever name is asked.
    return m_padstackFreeName.isEmpty() ? pdsName : m_padstackFreeName;
}

int StandInLocalDb::getPdsRegId(const QString &pdsName)
{
    record(QStringLiteral("getPdsRegId(%1)").arg(pdsName));
    // Does not depend on the name, so a test that creates several padstacks must change
    // newPadstackId between them to get different ids.
    return m_newPadstackId;
}

QString StandInLocalDb::padName_Exists(const QString &padName)
{
    record(QStringLiteral("padName_Exists(%1)").arg(padName));
    return m_padFreeName.isEmpty() ? padName : m_padFreeName;
}

QVariantMap StandInLocalDb::getPadHiddenValues(int padId)
{
    record(QStringLiteral("getPadHiddenValues(%1)").arg(padId));
    // An answer that is not a map turns into an empty one, the same as no answer.
    return next(QStringLiteral("getPadHiddenValues"), QVariantMap()).toMap();
}

namespace {
QString joined(const QVariantList &values)
{
    QStringList texts;
    for (const QVariant &v : values)
        texts << v.toString();
    return texts.join(QLatin1Char(','));
}
} // namespace

int StandInLocalDb::insert_PadData(QString padName, QString unitName, QString mttypName, QString shpName,
                                   double diameter, double width, double height, double cornerradiuschamfer,
                                   double cornerRadiusPercentage, double cornerleftright, double sidecount,
                                   double thickness, double spokecount, double spokewidth, double spokeangle,
                                   double offsetX, double offsetY, QString drillchar, double drillcharsize,
                                   double tolerancep, double tolerancen, QString plated,
                                   double pasteexpansion, double maskexpansion, double innerdia,
                                   int keepout_obstruct_type)
{
    // The values are listed in parameter order, 26 in all, and tests see them only by position, so
    // a new parameter has to be added here at the matching place. The list is passed as one
    // argument because arg() then fills the single %1 with the finished text.
    record(QStringLiteral("insert_PadData(%1)")
               .arg(joined({padName,
                            unitName,
                            mttypName,
                            shpName,
                            diameter,
                            width,
                            height,
                            cornerradiuschamfer,
                            cornerRadiusPercentage,
                            cornerleftright,
                            sidecount,
                            thickness,
                            spokecount,
                            spokewidth,
                            spokeangle,
                            offsetX,
                            offsetY,
                            drillchar,
                            drillcharsize,
                            tolerancep,
                            tolerancen,
                            plated,
                            pasteexpansion,
                            maskexpansion,
                            innerdia,
                            keepout_obstruct_type})));
    return m_padResult;
}

namespace {
// The values of an update of a pad, as update_PadData and padData_Unchanged take them.
QString padUpdateValues(int padId, const QString &padName, const QString &unitName, const QString &mttypName,
                        int shpId, double diameter, double width, double height, double cornerradiuschamfer,
                        double cornerRadiusPercentage, int cornerleftright, int sidecount, double thickness,
                        int spokecount, double spokewidth, int spokeangle, double offsetX, double offsetY,
                        const QString &drillchar, double drillcharsize, double tolerancep, double tolerancen,
                        const QString &plated, double pasteexpansion, double maskexpansion, double innerdia,
                        int keepout_obstruct_type)
{
    // Has 27 values: the pad's id comes first, and the shape is given by id where insert_PadData
    // takes a name. A change to the order here changes the recorded text of both callers at once.
    return joined({padId,
                   padName,
                   unitName,
                   mttypName,
                   shpId,
                   diameter,
                   width,
                   height,
                   cornerradiuschamfer,
                   cornerRadiusPercentage,
                   cornerleftright,
                   sidecount,
                   thickness,
                   spokecount,
                   spokewidth,
                   spokeangle,
                   offsetX,
                   offsetY,
                   drillchar,
                   drillcharsize,
                   tolerancep,
                   tolerancen,
                   plated,
                   pasteexpansion,
                   maskexpansion,
                   innerdia,
                   keepout_obstruct_type});
}
} // namespace

int StandInLocalDb::update_PadData(int padId, QString padName, QString unitName, QString mttypName, int shpId,
                                   double diameter, double width, double height, double cornerradiuschamfer,
                                   double cornerRadiusPercentage, int cornerleftright, int sidecount,
                                   double thickness, int spokecount, double spokewidth, int spokeangle,
                                   double offsetX, double offsetY, QString drillchar, double drillcharsize,
                                   double tolerancep, double tolerancen, QString plated,
                                   double pasteexpansion, double maskexpansion, double innerdia,
                                   int keepout_obstruct_type)
{
    record(QStringLiteral("update_PadData(%1)")
               .arg(padUpdateValues(padId, padName, unitName, mttypName, shpId, diameter, width, height,
                                    cornerradiuschamfer, cornerRadiusPercentage, cornerleftright, sidecount,
                                    thickness, spokecount, spokewidth, spokeangle, offsetX, offsetY,
                                    drillchar, drillcharsize, tolerancep, tolerancen, plated, pasteexpansion,
                                    maskexpansion, innerdia, keepout_obstruct_type)));
    // Shares padResult with insert_PadData, so one property sets what both kinds of save return.
    return m_padResult;
}

bool StandInLocalDb::padData_Unchanged(int padId, QString padName, QString unitName, QString mttypName,
                                       int shpId, double diameter, double width, double height,
                                       double cornerradiuschamfer, double cornerRadiusPercentage,
                                       int cornerleftright, int sidecount, double thickness, int spokecount,
                                       double spokewidth, int spokeangle, double offsetX, double offsetY,
                                       QString drillchar, double drillcharsize, double tolerancep,
                                       double tolerancen, QString plated, double pasteexpansion,
                                       double maskexpansion, double innerdia, int keepout_obstruct_type)
{
    // Uses the same value text as update_PadData; for equal arguments the two recorded calls
    // differ only in the method name, which lets a test check that the comparison and the update
    // were given the same pad.
    record(QStringLiteral("padData_Unchanged(%1)")
               .arg(padUpdateValues(padId, padName, unitName, mttypName, shpId, diameter, width, height,
                                    cornerradiuschamfer, cornerRadiusPercentage, cornerleftright, sidecount,
                                    thickness, spokecount, spokewidth, spokeangle, offsetX, offsetY,
                                    drillchar, drillcharsize, tolerancep, tolerancen, plated, pasteexpansion,
                                    maskexpansion, innerdia, keepout_obstruct_type)));
    return next(QStringLiteral("padData_Unchanged"), false).toBool();
}

int StandInMasterDb::get_user_id()
{
    record(QStringLiteral("get_user_id()"));
    return m_userId;
}

void StandInLocalDb::fetch_Upload_fp_name()
{
    record(QStringLiteral("fetch_Upload_fp_name()"));
    // qAsConst keeps the loop from detaching, and so copying, the list. value() tolerates short
    // entries: ["A", 7] is sent as ("A", 7), while ["A"] is sent as ("A", 0).
    for (const QVariant &entry : qAsConst(m_fpNames))
        emit sigSendFpName_LDB(entry.toList().value(0).toString(), entry.toList().value(1).toInt());
    // Sent even when there are no entries, so a receiver waiting for the end marker always gets
    // it. The signals before it have the same form, which leaves the name as the sign that the
    // list is done.
    emit sigSendFpName_LDB(QStringLiteral("Completed"), 0);
}

void StandInLocalDb::fetch_Upload_pds_name()
{
    record(QStringLiteral("fetch_Upload_pds_name()"));
    // Works as for the footprints, but with its own list and signal, so one kind can be empty
    // while the other has entries.
    for (const QVariant &entry : qAsConst(m_pdsNames))
        emit sigSendPdsName_LDB(entry.toList().value(0).toString(), entry.toList().value(1).toInt());
    emit sigSendPdsName_LDB(QStringLiteral("Completed"), 0);
}

bool StandInLocalDb::setUploadDetail(bool isFp, bool isPds)
{
    record(QStringLiteral("setUploadDetail(%1,%2)").arg(flag(isFp), flag(isPds)));
    // The flags are not kept and do not filter what the fetch calls send; a test can check them
    // only in the call list.
    return true;
}

bool StandInLocalDb::setDownloadDetail(bool isFp, bool isPds)
{
    record(QStringLiteral("setDownloadDetail(%1,%2)").arg(flag(isFp), flag(isPds)));
    return true;
}

bool StandInLocalDb::setIsUploadMultiplePds(bool key)
{
    record(QStringLiteral("setIsUploadMultiplePds(%1)").arg(flag(key)));
    return true;
}

int StandInLocalDb::syncDownloadedFpAsMasterFp(const QString &fpName, int revNo)
{
    record(QStringLiteral("syncDownloadedFpAsMasterFp(%1,%2)").arg(fpName).arg(revNo));
    // Answers are picked by call order and not by footprint name or revision. To give two
    // footprints different results, queue two values in the order the window will ask for them.
    return next(QStringLiteral("syncDownloadedFpAsMasterFp"), -5).toInt();
}

int StandInLocalDb::syncDownloadedPdsAsMasterPds(const QString &pdsName, int revNo)
{
    record(QStringLiteral("syncDownloadedPdsAsMasterPds(%1,%2)").arg(pdsName).arg(revNo));
    // The default differs from the footprint one above, so the two are not interchangeable when a
    // test queues a success by hand.
    return next(QStringLiteral("syncDownloadedPdsAsMasterPds"), -10).toInt();
}

int StandInMasterDb::update_Review_Status_Fp(const QString &fpName, int oldVersion, int newVersion,
                                             const QString &userName, const QString &reviewStatus)
{
    // The recorded order is name, old version, new version, user, status, as in
    // "update_Review_Status_Fp(F1,1,2,me,ok)".
    record(QStringLiteral("update_Review_Status_Fp(%1,%2,%3,%4,%5)")
               .arg(fpName)
               .arg(oldVersion)
               .arg(newVersion)
               .arg(userName, reviewStatus));
    return next(QStringLiteral("update_Review_Status_Fp"), -5).toInt();
}

int StandInMasterDb::update_Review_Status_Pds(const QString &pdsName, int oldVersion, int newVersion,
                                              const QString &userName, const QString &reviewStatus)
{
    record(QStringLiteral("update_Review_Status_Pds(%1,%2,%3,%4,%5)")
               .arg(pdsName)
               .arg(oldVersion)
               .arg(newVersion)
               .arg(userName, reviewStatus));
    return next(QStringLiteral("update_Review_Status_Pds"), -10).toInt();
}

int StandInMasterDb::approve_Updated_FootprintList()
{
    record(QStringLiteral("approve_Updated_FootprintList()"));
    return next(QStringLiteral("approve_Updated_FootprintList"), 2).toInt();
}

int StandInMasterDb::fetch_Fp_Master_MDB(const QString &fpName, int revNo)
{
    record(QStringLiteral("fetch_Fp_Master_MDB(%1,%2)").arg(fpName).arg(revNo));
    // Footprint, padstack and pad downloads each have their own queue, so a test can make one of
    // them fail while the others keep the default of 1.
    return next(QStringLiteral("fetch_Fp_Master_MDB"), 1).toInt();
}

int StandInMasterDb::fetch_Padstack_Master_MDB(const QString &pdsName, int revNo)
{
    record(QStringLiteral("fetch_Padstack_Master_MDB(%1,%2)").arg(pdsName).arg(revNo));
    return next(QStringLiteral("fetch_Padstack_Master_MDB"), 1).toInt();
}

int StandInMasterDb::fetch_Pad_Master_MDB(const QString &padName)
{
    record(QStringLiteral("fetch_Pad_Master_MDB(%1)").arg(padName));
    return next(QStringLiteral("fetch_Pad_Master_MDB"), 1).toInt();
}

bool StandInMasterDb::connectMDB()
{
    record(QStringLiteral("connectMDB()"));
    // The connectResult property suits a state that stays the same; a queue suits a retry, where
    // [false, true] fails the first attempt and lets the second through.
    return next(QStringLiteral("connectMDB"), m_connect).toBool();
}

void StandInMasterDb::userLogOut()
{
    // Leaves userId as it is, so get_user_id() gives the same id after a logout unless the test
    // changes it.
    record(QStringLiteral("userLogOut()"));
}

QString StandInWrapper::getMessage()
{
    record(QStringLiteral("getMessage()"));
    // Reading does not use the message up; it stays until the test sets another.
    return m_message;
}

void StandInWrapper::clearMemory()
{
    // Recorded only: the message survives this call.
    record(QStringLiteral("clearMemory()"));
}

void registerApplicationStandIns(QQmlEngine *engine)
{
    // The file dialogs of the window keep their folder in the settings store, which needs a name.
    if (QCoreApplication::organizationName().isEmpty())
        QCoreApplication::setOrganizationName(QStringLiteral("Zemra"));
    // Must run before QML that uses these names is loaded, since a name not yet on the context
    // gives a ReferenceError when it is evaluated.
    QQmlContext *context = engine->rootContext();
    // The context does not take ownership of the objects, so each gets the engine as its parent
    // and is deleted with it.
    context->setContextProperty(QStringLiteral("zemraDB"), new StandInLocalDb(engine));
    context->setContextProperty(QStringLiteral("zemraMDB"), new StandInMasterDb(engine));
    // One object serves both names, so calls made through either land in the same list, and a
    // reset through one also clears what the other shows.
    auto *wrapper = new StandInWrapper(engine);
    context->setContextProperty(QStringLiteral("loaderObj"), wrapper);
    context->setContextProperty(QStringLiteral("zemraPdsWrapper"), wrapper);
}

QVariantMap StandInMasterDb::lastFailure()
{
    // The default has both keys, so QML that reads either one does not get undefined. A queued
    // answer replaces the whole map and is not merged with the default, so it should carry both
    // keys as well.
    return next(QStringLiteral("lastFailure"),
                QVariantMap{{QStringLiteral("reason"), QString()}, {QStringLiteral("unreachable"), false}})
        .toMap();
}
