#pragma once

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

#include <functional>

namespace MasterDb {
struct DetailTable;
}

// The name and revision a master header insert wrote (the insert may rename the item). Given
// to the insert, `avoid` holds names a new item must not take besides those the master holds:
// the names of the other items of the project it comes from, which takes the master's name.
// `masterTook` tells why a renamed item was renamed: the master held its name (another user's
// item), or else one of the names to avoid.
struct ZemraMasterHeader
{
    QString name;
    int revision = 0;
    QSet<QString> avoid;
    bool masterTook = false;
};

// Client of the shared master database. Every instance shares one set of connection
// parameters and login ids, so a connection or login made through one holds for all.
//
// Every statement runs on the one default connection (shell/defaultconnection.h). A master
// slot that finds the default connection pointed elsewhere (a project file) connects to the
// master itself first, so a master statement never reaches a project file.
class ZemraMasterDB : public QObject
{
    Q_OBJECT

public:
    explicit ZemraMasterDB(QObject *parent = nullptr);
    ~ZemraMasterDB() override;

    // The master database (schema) name; a setting of the installation.
    static QString masterDatabaseName();
    static void setMasterDatabaseName(const QString &name);
    static const char *const kDefaultMasterDatabaseName;

    // The clock of the upload time stamps. An invalid value (the default) means the system's
    // local time; tests set a fixed moment.
    static void setClockOverride(const QDateTime &moment);
    // The text an upload stores in date_time: "yyyy-MM-dd hh:mm:ss AP" (12-hour clock).
    static QString uploadTimeText(const QDateTime &moment);

    // The master id of the footprint, padstack or pad row a download is sending to the project
    // right now (0 outside such a send): the receiving slot notes where its copy came from, and
    // finds the row the project holds of it.
    static int sendingMasterId();

    // The layer rows of the padstack whose header a download is sending to the project right
    // now, each with its master pad and that pad's 26 values (PadMasterRow): the receiving slot
    // compares them with a padstack the project holds before it takes that one for the revision.
    // Null outside such a send.
    struct SentLayer
    {
        int layerId = 0;
        int seqId = 0;
        int padId = 0; // the master pad
        QVariantList pad;
    };
    static const QVector<SentLayer> *sendingPadstackLayers();

    // A download runs from a fetch call until that call returns, the fetches it makes included.
    // `onEnd` runs once the download running now has ended, on every path (its notes written),
    // told whether it completed (that call answered 1): the receiving side keeps what it needs
    // for one download no longer than the download. False, and `onEnd` never runs, outside a
    // download.
    static bool atDownloadEnd(const std::function<void(bool completed)> &onEnd);

    // Why the latest call into the project or master database failed: "reason", a sentence for
    // the user (empty when it noted none), and "unreachable", true when the master could not be
    // reached. Read right after the call that failed.
    Q_INVOKABLE QVariantMap lastFailure() const;

    int connectMasterDB(const QString &host, int port, const QString &databaseName, const QString &userName,
                        const QString &password);
    void closeMDB();

    // Notes why revision `revision` of footprint (or padstack) `name` cannot be downloaded as it
    // is not approved and active: another revision of the name is the active one ("Revision 1 of
    // X is no longer the active one: the master's active revision is 2.", "not" for a revision
    // after the active one), or the master holds none. The master is connected.
    static void noteRevisionNotActive(bool footprint, const QString &name, int revision);

signals:
    // Master rows handed to the open project (connected directly to ZemraLocalDB's slots of
    // the same names' records; a header signal returns the new local id or a result code,
    // 0 when nothing is connected).
    int sigSend_Fp_Master_Data(QString fpName, int fpMountTypeId, int fp_pkg_id, double compHeight,
                               int unitId, int totalPins, QString source, int revisoinNumber);
    int sigSend_Padstack_Master_Data(QString pdsName, int pdsMountTypeId, int revisionNumber);
    void sigSend_Fp_Detail_Data(int fpregid, int pdsregid, int st_id, double point_x, double point_y,
                                QString pinname, double orientation, int zemfp_mntside_id);
    int sigSend_Pad_Master_Data(QString padName, int unitId, int pdsMountTypeId, int shapeId, double diameter,
                                double width, double height, double cornerRadiusChamfer,
                                double cornerRadiusPercentage, double cornerLeftRight, int sideCount,
                                double thickNess, int spokeCount, double spokeWidth, int spokeAngle,
                                double offsetX, double offsetY, QString drillChar, double drillCharSize,
                                double toleranCep, double toleranCen, QString plated, double pasteExpansion,
                                double maskeExpansion, double innerdia, int keepout_obstruct_type,
                                int revisionNumber);
    void sigSend_Padstack_Detail_Data(int pdsRegId, int layerId, int seqId, int padId);
    void sendLogMessage_sgnl_MDB(QString message);

public slots:
    // Master inserts (one row each; the caller connects before and closes after). A header
    // insert that succeeds fills *stored, when given, with the name and revision it wrote.
    int add_Fp_detail_MDB(int fpRegId, int pdsRegId, int st_id, double pointX, double pointY, QString pinName,
                          double orienTation, int zemfp_mntside_id);
    int add_Fp_Master_MDB(QString fpName, int fpMountTypeId, int fp_pkg_id, double compHeight, int unitId,
                          int totalPins, QString source, int usrId, int isDownloaded, int rev_no_cloud,
                          ZemraMasterHeader *stored = nullptr);
    int add_Pad_Master_MDB(QString padName, int unitId, int pdsMountTypeId, int shapeId, double diameter,
                           double width, double height, double cornerRadiusChamfer,
                           double cornerRadiusPercentage, double cornerLeftRight, int sideCount,
                           double thickNess, int spokeCount, double spokeWidth, int spokeAngle,
                           double offsetX, double offsetY, QString drillChar, double drillCharSize,
                           double toleranCep, double toleranCen, QString plated, double pasteExpansion,
                           double maskeExpansion, double innerdia, int keepout_obstruct_type, int usrId,
                           int isDownloaded, int rev_no_cloud, ZemraMasterHeader *stored = nullptr);
    int add_Padstack_Detail_MDB(int pdsRegId, int layerId, int seqId, int padId);
    int add_Padstack_Master_MDB(QString pdsName, int pdsMountTypeId, int usrId, int isDownloaded,
                                int rev_no_cloud, ZemraMasterHeader *stored = nullptr);

public:
    // The rows of many add_Fp_detail_MDB (add_Padstack_Detail_MDB) calls, each with that call's
    // values in order, sent a few hundred to a statement: one round trip for many rows. Every
    // row writes the lines its own call would, in the same order; `beforeRow(i)`, when given,
    // runs just before row i's lines. The result is that of the calls: 1 when every row is in,
    // -1 without the driver, -2 when a statement failed; then *failedRow (when given) is the
    // first row of that statement, and none of its rows, nor any row after it, went in.
    int add_Fp_details_MDB(const QList<QVariantList> &pins, int *failedRow = nullptr,
                           const std::function<void(int)> &beforeRow = {});
    int add_Padstack_Details_MDB(const QList<QVariantList> &layerRows, int *failedRow = nullptr);

    // The master item that a project row's master note (its fp_reg_id_cloud, pds_reg_id_cloud
    // or pad_id_cloud) names: the name of that master row, when it is the project row's own
    // item: it is revision `revision` (any revision when 0) and its name is the project row's
    // name or one that a download gives the item on arrival (Names::isRenameOf). Empty otherwise:
    // no note, no such master row, or a note that names another item (a footprint clone of an
    // older version wrote its copies' project ids into the notes of the rows it copied). Empty
    // too, with *failed set when given, when the lookup failed.
    enum class NotedItem
    {
        Footprint,
        Padstack,
        Pad
    };
    QString notedMasterName(NotedItem kind, int noteId, const QString &projectName, int revision,
                            bool *failed = nullptr);

public slots:

    // A footprint or padstack revision is inserted while its rows are still arriving: it is not
    // listed for review and cannot be approved. Once its last pin or layer row is in, the
    // uploader completes it (it waits for review from then on); an upload that fails before
    // that discards it with the rows it got. Neither touches a revision that was completed.
    // 1 done; -1 failed (no driver, no connection, a statement failed, no such arriving row).
    int complete_Fp_Upload(int fpRegId);
    int complete_Pds_Upload(int pdsRegId);
    int discard_Fp_Upload(int fpRegId);
    int discard_Pds_Upload(int pdsRegId);

    // New footprint revisions after a padstack approval: every active footprint on another
    // revision of the padstack gets a new revision whose pins stand on the approved revision
    // itself (and on the revisions of its other padstacks they stood on). A padstack-only approval
    // makes them and approves them in its own transaction; fetch_Pds_linked_FpRegId called by
    // itself leaves them for approve_Updated_FootprintList.
    int fetch_Pds_linked_FpRegId(QString pdsName, int updatedPdsRegId);
    int approve_Updated_FootprintList();
    int fetch_Footprint_Data(int fpRegId, QString pdsName, int updatedPdsRegId);

    // Review: approve or reject footprint and padstack revisions; a master user's own upload
    // is approved at once. Entry points give -5 (footprint) / -10 (padstack) or -1. An entry
    // point decides only on a revision still waiting for review: one another reviewer decided on
    // meanwhile is left as it is (-1, with what became of it in lastFailure(): rejected, approved,
    // approved as a revision on the current line), one already as the decision would leave it
    // needs nothing (success). A footprint revision that stands on a padstack revision a reviewer
    // rejected is not approved (-1, with the reason). Each records what became of the revisions
    // it takes out of the way (`16_revision_fate`); on a master without that record it changes
    // nothing and fails, with the reason.
    int do_Appove_Master_Uploaded_Fp(int fpRegId, QString fpName, int newVersion);
    int do_Appove_Master_Uploaded_Pds(int pdsRegId, QString pdsName, int newVersion);
    int update_Review_Status_Fp(QString fpName, int oldVersion, int newVersion, QString userName,
                                QString reviewStatus);
    int update_Review_Status_Pds(QString pdsName, int oldVersion, int newVersion, QString userName,
                                 QString reviewStatus);
    int approve_Reviewed_Footprint(QString fpName, int approvedVersion);
    int reject_Reviewed_Footprint(QString fpName, int rejectedVersion);
    int approve_Reviewed_Padstack(QString pdsName, int approvedVersion);
    int reject_Reviewed_Padstack(QString pdsName, int rejectedVersion);

    // Download: read approved master rows and hand each to the project through the row
    // signals; the local ids returned are noted in the master's _local columns, through which
    // the pin and layer rows then arrive with local ids.
    int fetch_Fp_Master_MDB(QString fpName, int revNo);
    int fetch_Padstack_Master_MDB(QString pdsName, int revNo);
    int fetch_Fp_Detail_MDB(int fp_reg_id);
    int fetch_Pad_Master_MDB(QString padName);
    int fetch_Pad_Master_MDB(int padId);
    int fetch_Padstack_Detail_MDB(int pdsregid);
    int fetch_Pad_Master_List_MDB(int pdsregid);
    int fetch_Padstack_Master_List_MDB(int fpregid);
    bool setIsDownloadMultiplePds(bool key);

    // Lookups: revisions and names by id, counts by name
    int getFpRevNo(int fpRegId);
    int getPdsRevNo(int pdsRegId);
    int getPadRevNo(int padId);
    QString getFpName(int fpRegId);
    QString getPdsName(int pdsRegId);
    QString getPadName(int padId);
    int fp_exists(QString fpName);
    int padstack_exists(QString pdsName);
    int pad_exists(QString padName);
    int fp_Exists_Current_User(QString fpName, int userId);
    int padstack_Exists_Current_user(QString pdsName, int userId);
    int pad_Exists_Current_User(QString padName, int userId);
    QString reName(QString name);

    // Connection and login
    int setConnectionStrings(QString hst, int prt, QString usrname, QString psw);
    bool connectMDB();
    int verify_Login(QString usrname, QString psw);
    QString get_user_group();
    QString get_user_permission();
    int get_user_id();
    bool userLogOut();

protected:
    // Makes sure the default connection is open on the master: keeps it when it already is,
    // otherwise connects with the stored parameters. False (logged) when that fails.
    bool ensureMasterConnection(const char *operation);

    // One pad row read by `sql` with `key` bound, handed to the project and its local id noted:
    // 1, or 0 when it fails or finds no row. The master connection is closed at the end when
    // `closeWhenDone`; a padstack download keeps it for its next read.
    int fetchPad(const char *operation, const QString &sql, const QVariant &key, bool closeWhenDone);

    // The second half of fetchPad: the pad row `fields` (padRowFields) of master pad `masterId`,
    // read already, handed to the project and its local id noted.
    int sendPad(const char *operation, int masterId, const QVariantList &fields, bool closeWhenDone);

    // The count that `sql` selects with `binds` (the last row read): -1, never 0, when there is no
    // driver or connection or the statement fails (logged with `errorPrefix`).
    int countRows(const char *operation, const QString &sql, const QVariantList &binds,
                  const char *errorPrefix);

    // One column of the rows that `sql` selects with `id` bound; the last row wins. Invalid
    // when there is no row, no driver, no connection or the query fails.
    QVariant lookupValue(const char *operation, const QString &sql, int id);

    // The rows of add_Fp_details_MDB and add_Padstack_Details_MDB into `table`.
    int insertDetailRows(const MasterDb::DetailTable &table, const QList<QVariantList> &rows, int *failedRow,
                         const std::function<void(int)> &beforeRow);
};
