#pragma once

#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class QQmlEngine;

// Stand-ins for the application objects the window calls by name. A test sets their results
// through properties and reads the calls back from `calls` ("name(arg, ...)" per call).
class StandInBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)

public:
    using QObject::QObject;
    QStringList calls() const { return m_calls; }
    Q_INVOKABLE void clearCalls();
    // The results a slot gives, call by call: each call takes the next, the last is kept for
    // the calls after it. A slot given nothing answers its default.
    Q_INVOKABLE void answer(const QString &slot, const QVariantList &results);
    // Forgets the calls and every answer set.
    Q_INVOKABLE void reset();

signals:
    void callsChanged();

protected:
    void record(const QString &call);
    // The next answer set for the slot, or `fallback`.
    QVariant next(const QString &slot, const QVariant &fallback);

private:
    QStringList m_calls;
    QMap<QString, QVariantList> m_answers;
};

// zemraDB
class StandInLocalDb : public StandInBase
{
    Q_OBJECT
    Q_PROPERTY(QString localDBFilePath MEMBER m_path NOTIFY changed)
    // What the tree's upload and clone return.
    Q_PROPERTY(int uploadResult MEMBER m_uploadResult NOTIFY changed)
    Q_PROPERTY(int cloneResult MEMBER m_cloneResult NOTIFY changed)
    // The padstack editor's calls: the name check (count, free name; "" answers the name
    // itself), the id of a new padstack, what a pad save returns and a pad's free name ("" the
    // name itself). Pad layers have the template's ids unless layerIds maps names otherwise.
    Q_PROPERTY(int padstackNameCount MEMBER m_padstackNameCount NOTIFY changed)
    Q_PROPERTY(QString padstackFreeName MEMBER m_padstackFreeName NOTIFY changed)
    Q_PROPERTY(int newPadstackId MEMBER m_newPadstackId NOTIFY changed)
    Q_PROPERTY(int padResult MEMBER m_padResult NOTIFY changed)
    Q_PROPERTY(QString padFreeName MEMBER m_padFreeName NOTIFY changed)
    Q_PROPERTY(QVariantMap layerIds MEMBER m_layerIds NOTIFY changed)

public:
    using StandInBase::StandInBase;
    Q_INVOKABLE QString getLocalDBFilePath();
    // Two paths name one project file when they are equal (not recorded as a call).
    Q_INVOKABLE bool isSameProjectFile(const QString &a, const QString &b) const { return a == b; }
    Q_INVOKABLE int insert_MasterDB(const QString &name, int id, int kind);
    // The upload's rename lines: the next answer set for it, else none (not recorded as a call).
    Q_INVOKABLE QStringList takeUploadRenames()
    {
        return next(QStringLiteral("takeUploadRenames"), QStringList()).toStringList();
    }
    Q_INVOKABLE int cloneFootprint(const QString &name, int id);
    // The words of the latest download of `name`: the next answer set for it, else
    // "<name> Downloaded." (not recorded as a call).
    Q_INVOKABLE QString lastDownloadWords(const QString &name)
    {
        return next(QStringLiteral("lastDownloadWords"), name + QStringLiteral(" Downloaded.")).toString();
    }
    // Emits padRequested inside the call, so a test can answer as the database does.
    Q_INVOKABLE void retrievePadData(const QString &padName);
    // Emits layerRowsRequested inside the call, so a test can answer with rows.
    Q_INVOKABLE void retrievePadAssignTableData(int pdsRegId, const QString &pdsName);
    Q_INVOKABLE int getPadLayerID(const QString &padLayerName);
    Q_INVOKABLE int checkPdsNameAlreadyExist(const QString &pdsName, const QString &pdsType);
    Q_INVOKABLE QString padstackName_Exists(const QString &pdsName);
    Q_INVOKABLE int getPdsRegId(const QString &pdsName);
    Q_INVOKABLE QString padName_Exists(const QString &padName);
    // A pad's stored values that the pad record leaves out: the answer set, else an empty map.
    Q_INVOKABLE QVariantMap getPadHiddenValues(int padId);
    Q_INVOKABLE int insert_PadData(QString padName, QString unitName, QString mttypName, QString shpName,
                                   double diameter, double width, double height, double cornerradiuschamfer,
                                   double cornerRadiusPercentage, double cornerleftright, double sidecount,
                                   double thickness, double spokecount, double spokewidth, double spokeangle,
                                   double offsetX, double offsetY, QString drillchar, double drillcharsize,
                                   double tolerancep, double tolerancen, QString plated,
                                   double pasteexpansion, double maskexpansion, double innerdia,
                                   int keepout_obstruct_type);
    Q_INVOKABLE int update_PadData(int padId, QString padName, QString unitName, QString mttypName, int shpId,
                                   double diameter, double width, double height, double cornerradiuschamfer,
                                   double cornerRadiusPercentage, int cornerleftright, int sidecount,
                                   double thickness, int spokecount, double spokewidth, int spokeangle,
                                   double offsetX, double offsetY, QString drillchar, double drillcharsize,
                                   double tolerancep, double tolerancen, QString plated,
                                   double pasteexpansion, double maskexpansion, double innerdia,
                                   int keepout_obstruct_type);
    // False (the pad differs: the update goes on) unless answered otherwise.
    Q_INVOKABLE bool padData_Unchanged(int padId, QString padName, QString unitName, QString mttypName,
                                       int shpId, double diameter, double width, double height,
                                       double cornerradiuschamfer, double cornerRadiusPercentage,
                                       int cornerleftright, int sidecount, double thickness, int spokecount,
                                       double spokewidth, int spokeangle, double offsetX, double offsetY,
                                       QString drillchar, double drillcharsize, double tolerancep,
                                       double tolerancen, QString plated, double pasteexpansion,
                                       double maskexpansion, double innerdia, int keepout_obstruct_type);
    // The upload dialog's candidates: a name signal per entry of uploadFpNames or
    // uploadPdsNames ([name, id] each), then ("Completed", 0).
    Q_INVOKABLE void fetch_Upload_fp_name();
    Q_INVOKABLE void fetch_Upload_pds_name();
    Q_INVOKABLE bool setUploadDetail(bool isFp, bool isPds);
    Q_INVOKABLE bool setDownloadDetail(bool isFp, bool isPds);
    Q_INVOKABLE bool setIsUploadMultiplePds(bool key);
    // -5 and -10 (synced) unless answered otherwise.
    Q_INVOKABLE int syncDownloadedFpAsMasterFp(const QString &fpName, int revNo);
    Q_INVOKABLE int syncDownloadedPdsAsMasterPds(const QString &pdsName, int revNo);

    Q_PROPERTY(QVariantList uploadFpNames MEMBER m_fpNames NOTIFY changed)
    Q_PROPERTY(QVariantList uploadPdsNames MEMBER m_pdsNames NOTIFY changed)

signals:
    void changed();
    void padRequested(const QString &padName);
    void layerRowsRequested(int pdsRegId, const QString &pdsName);
    void sigSendFpName_LDB(const QString &name, int id);
    void sigSendPdsName_LDB(const QString &name, int id);

private:
    QString m_path;
    int m_uploadResult = 1;
    int m_cloneResult = 9;
    int m_padstackNameCount = 0;
    QString m_padstackFreeName;
    int m_newPadstackId = 0;
    int m_padResult = 0;
    QString m_padFreeName;
    QVariantMap m_layerIds;
    QVariantList m_fpNames;
    QVariantList m_pdsNames;
};

// zemraMDB
class StandInMasterDb : public StandInBase
{
    Q_OBJECT
    Q_PROPERTY(bool connectResult MEMBER m_connect NOTIFY changed)
    Q_PROPERTY(int userId MEMBER m_userId NOTIFY changed)

public:
    using StandInBase::StandInBase;
    Q_INVOKABLE bool connectMDB();
    Q_INVOKABLE int get_user_id();
    Q_INVOKABLE void userLogOut();
    // -5 (footprint) and -10 (padstack) for a review, 2 for the footprint-list approval and 1
    // for a download, unless answered otherwise.
    Q_INVOKABLE int update_Review_Status_Fp(const QString &fpName, int oldVersion, int newVersion,
                                            const QString &userName, const QString &reviewStatus);
    Q_INVOKABLE int update_Review_Status_Pds(const QString &pdsName, int oldVersion, int newVersion,
                                             const QString &userName, const QString &reviewStatus);
    Q_INVOKABLE int approve_Updated_FootprintList();
    Q_INVOKABLE int fetch_Fp_Master_MDB(const QString &fpName, int revNo);
    Q_INVOKABLE int fetch_Padstack_Master_MDB(const QString &pdsName, int revNo);
    Q_INVOKABLE int fetch_Pad_Master_MDB(const QString &padName);
    // The failure of the call before: no reason unless answered otherwise; not recorded as a
    // call.
    Q_INVOKABLE QVariantMap lastFailure();

signals:
    void changed();

private:
    bool m_connect = true;
    int m_userId = 0;
};

// loaderObj and zemraPdsWrapper
class StandInWrapper : public StandInBase
{
    Q_OBJECT
    Q_PROPERTY(QString message MEMBER m_message NOTIFY changed)

public:
    using StandInBase::StandInBase;
    Q_INVOKABLE QString getMessage();
    Q_INVOKABLE void clearMemory();

signals:
    void changed();

private:
    QString m_message;
};

// Sets zemraDB, zemraMDB, loaderObj and zemraPdsWrapper on the engine's root context.
void registerApplicationStandIns(QQmlEngine *engine);
