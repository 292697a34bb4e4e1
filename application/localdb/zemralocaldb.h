#pragma once

#include "masterdb/zemramasterdb.h"
#include "tree/padstackwrapper.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace LocalDb {
class StatementCache;
class NameRun;
struct FootprintContent;
} // namespace LocalDb

// The one class through which the program reads and writes project files.
//
// Every slot that touches a file starts with a DefaultConnection::CallScope, so the writes of
// one call share one transaction that is committed when the call switches the connection and
// when it returns.
class ZemraLocalDB : public QObject
{
    Q_OBJECT

public:
    explicit ZemraLocalDB(QObject *parent = nullptr);
    ~ZemraLocalDB() override;

    void closeDB();
    void closeZemDB();

    // True when createNewProject made this file during this run (a working copy).
    static bool isWorkingCopy(const QString &path);

signals:
    void sendNewProject(QString projectName);
    void sendLogMessage_sgnl_LDB(QString message);

public slots:
    // Project file and connections
    void createNewProject(QString projectname);
    bool saveProject(QString destinationFilePath);
    bool removeProject();
    bool deleteProject();
    QString getLocalDBFilePath();
    // Why a file cannot be opened as a project (missing, a folder, read-only, not SQLite, no
    // project tables), as a sentence for the user; empty when it can. Nothing is created.
    QString checkProjectFile(QString path);
    // The same for a file to import from, which may be read-only.
    QString checkImportSource(QString path);
    // Whether two paths name one file (through "..", links or another spelling).
    bool isSameProjectFile(QString a, QString b);
    bool connectDB();
    bool connectZemDB();

    // Login and request flags
    bool setLoginUserDetail(QString grpName, QString permissionName);
    bool setUploadDetail(bool isFp, bool isPds);
    bool setDownloadDetail(bool isFp, bool isPds);
    bool setIsUploadMultiplePds(bool key);

    // Upload to the master: the dispatcher (node kind -1111 whole project, 1111 footprint, 2222
    // padstack of its own), a footprint with its padstacks and pins, a padstack with its pads and
    // layer rows, and the upload dialog's candidates. An item is marked as uploaded (its two
    // revisions equal) only once every row of it reached the master (and a master user's
    // revision was approved).
    int insert_MasterDB(QString data, int id, int dataTypeId);
    int insert_All_MDB();
    int insert_fp_master_MDB(int fpRegId);
    int insert_fp_detail_MDB(int fpRegId);
    int insert_padstack_data_MDB(int pdsRegId);
    void fetch_Upload_fp_name();
    void fetch_Upload_pds_name();
    // The lines of the items that went up under another name than the project's ("CAP_0402 was
    // uploaded as CAP_0402_1: another user's footprint has that name"), since the last call; for
    // the verdict of an upload. They also went to the log.
    QStringList takeUploadRenames();

signals:
    // One upload candidate (name, local id), or the end mark ("Completed", 0)
    void sigSendFpName_LDB(QString name, int id);
    void sigSendPdsName_LDB(QString name, int id);

private:
    void fetchUploadNames(bool footprints);
    // A line of the user's log from the upload; `rename` also keeps it for takeUploadRenames.
    void tellUpload(const QString &line, bool rename);
    QStringList m_uploadRenames;
    // A line of the user's log from an import; `rename` (a rename, or a picked item the project
    // holds already) also keeps it for takeImportRenames. While a picked item is imported its lines
    // wait with its writes (ImportItem): they are told once those stand.
    void tellImport(const QString &line, bool rename = false);
    QStringList m_importRenames;
    // One picked item's import (zemralocaldb_import.cpp): its writes to the project file stand or
    // fall together, and its lines wait for them.
    class ImportItem;
    ImportItem *m_importItem = nullptr;

public slots:
    // Name and revision lookups, free-name searches in the project and the master
    int fp_exists_ldb(QString fpName);
    int padstack_exists_ldb(QString pdsName);
    int pad_exists_ldb(QString padName);
    int getFpRevisionNo(QString fpName);
    int getFpDownloadedValue(QString fpName);
    int getFpRevNoCloud(QString fpName);
    int getFpRegId(QString fpName);
    int getPdsRegId(QString pdsName);
    QString reName_ldb(QString name);
    QString footprintName_Exists(QString fpName);
    QString padstackName_Exists(QString pdsName);
    QString padName_Exists(QString padName);

    // Revision cascade: an edit raises the counters of everything built on the edited item
    void update_padRevisionNo(int pad_id);
    void getPadLinkedPds(int pad_id);
    void update_padstackRevisionNo(int pds_reg_id);
    void getPdsLinkedFp(int pds_reg_id);
    void update_fpRevisionNo(int fp_reg_id);

    // Padstack layer rows: id lookups, single-row operations and the editor's layer assignment
    int getPadLayerID(QString padLayerName);
    int getPadID(QString padname);
    int getInternalLayerSeq(QString tblname, QString layername);
    int getShapeID(QString shpName);
    int getFPLayerID(QString fpLayerName);
    int addPadstackDetail(int pdsRegID, int padId, int pad_layerid, int seq_id);
    int updatePadstackDetail(int pdsRegId, int pad_layerid, int seq_id, int padId);
    int deletePadstackDetail(int pdsRegId, int pad_layerid, int seq_id);
    void insert_padstackDetail(QString layername, QString reg_pad, QString thermal_pad, QString anti_pad,
                               QString keepout);
    void update_padstackDetail(int pds_reg_id, QString layername, QString reg_pad, QString thermal_pad,
                               QString anti_pad);
    int checkPdsNameAlreadyExist(QString pdsName, QString pdsType);
    int checkPdsDetailDataAlreadyExist(int pds_reg_id, int layerId, int seqId);
    int getInternalSeqId(QString internalLayerName);
    void insert_padstackMaster(QString pdsName);
    int insertInternalSeq(QString tblname, QString layer_name);

    // Pad records written by the padstack editor's pad and hole pages
    int insert_PadData(QString padName, QString unitName, QString mttypName, QString shpName, double diameter,
                       double width, double height, double cornerradiuschamfer, double cornerRadiusPercentage,
                       double cornerleftright, double sidecount, double thickness, double spokecount,
                       double spokewidth, double spokeangle, double offsetX, double offsetY,
                       QString drillchar, double drillcharsize, double tolerancep, double tolerancen,
                       QString plated, double pasteexpansion, double maskexpansion, double innerdia,
                       int keepout_obstruct_type);
    int update_PadData(int padId, QString padName, QString unitName, QString mttypName, int shpId,
                       double diameter, double width, double height, double cornerradiuschamfer,
                       double cornerRadiusPercentage, int cornerleftright, int sidecount, double thickness,
                       int spokecount, double spokewidth, int spokeangle, double offsetX, double offsetY,
                       QString drillchar, double drillcharsize, double tolerancep, double tolerancen,
                       QString plated, double pasteexpansion, double maskexpansion, double innerdia,
                       int keepout_obstruct_type);
    // Whether update_PadData with these values would leave the pad's rows as the project holds
    // them: its row has every value as the update would write it (the unit and mount type looked
    // up as the update does; an empty column reads as 0 or an empty text), and a custom-shape
    // pad's point is where the update puts it. The pad page then writes nothing and raises no
    // revision. False when the pad is not in the project or the file cannot be read.
    bool padData_Unchanged(int padId, QString padName, QString unitName, QString mttypName, int shpId,
                           double diameter, double width, double height, double cornerradiuschamfer,
                           double cornerRadiusPercentage, int cornerleftright, int sidecount,
                           double thickness, int spokecount, double spokewidth, int spokeangle,
                           double offsetX, double offsetY, QString drillchar, double drillcharsize,
                           double tolerancep, double tolerancen, QString plated, double pasteexpansion,
                           double maskexpansion, double innerdia, int keepout_obstruct_type);

signals:
    // Padstack editor readers: the padstack opened, its layer rows, and the values of one pad
    // (PadDetailRecord: the first 25 columns of 01_pad_master in their order)
    void sigSendOpenPadstackEditorData(int pdsRegId, int unitId, int pds_mnttype_id, QString pds_name,
                                       QString pds_mnttype_name);
    void sigSendPadAssignTableDetail(int pdsRegId, int layerId, int seqId, int padId, QString padName);
    void sigSendPadRetrievedData(int padId, QString padName, double unitId, int pds_mounttype_id, int shpId,
                                 double diameter, double width, double height, double cornerradiuschamfer,
                                 double cornerRadiusPercentage, int cornerleftright, int sidecount,
                                 double thickness, int spokecount, double spokewidth, int spokeangle,
                                 double offsetX, double offsetY, QString drillchar, double drillcharsize,
                                 double tolerancep, double tolerancen, QString plated, double pasteexpansion,
                                 double maskexpansion);

public slots:
    // Padstack editor readers
    void getPadstackEditorData(int pdsRegId, QString padstackName);
    void retrievePadAssignTableData(int pdsRegId, QString pds_Name);
    void retrievePadData(QString padName);
    QString getPadName(int pad_Id);
    // The stored values of a pad that the pad record leaves out ("innerdia",
    // "keepout_obstruct_type"), so an update from the pad page writes them back unchanged;
    // empty when the pad is not in the project or cannot be read.
    QVariantMap getPadHiddenValues(int padId);

    // Cascade deletes: a footprint or padstack with what only it uses, and the single-table deletes
    int delete_FpAndUnderData(int fpRegId);
    int delete_PdsAndUnderData(int pdsRegId);
    int delete_FpMaster(int fpRegId);
    int delete_PadstackMaster(int pdsRegId);
    int delete_PadMaster(int padId);
    int delete_FpDetail(int fpRegId);
    int delete_PadstackDetail(int pdsRegId);

    // Footprint layer mapping of the EDA import's layer-mapping page
    void getFpLayerInformation(QVariant fpNameList, int eDAtype);
    void updatetZemraLayerInfo(QString name, QString zemra_name, int eDAtype);

    // Bare footprint, pin and outline-shape rows
    int insert_fpMaster(QString fp_name);
    int insert_fpDetail(int fp_reg_id, int pds_reg_id, int poinx_x, int point_y);
    int insert_oshp_Master(int shp_id, int fp_reg_id, int fp_layer_id);
    int insert_oshpDetail(int oshp_id, int pos_x, int point_y, int diameter);

    // The older, smaller schema and its lookup rows
    void createTables();
    void insert_DefaultData();
    void update();
    void deleteData();

signals:
    // One pair of layer names for the layer-mapping page: the other tool's name, then the own name
    void sigSendFpLayerName(QString fp_layer_name, QString fp_layer_zemra);

public slots:
    // Footprint clone: a deep copy of one footprint, its padstacks and their pads, under free names
    int cloneFootprint(QString fpName, int id);
    int clone_Fp_Detail(int fpRegId);
    int clonePadstack_Data(int pdsRegId);
    int cloneFpMaster(QString fpName, int fpMountTypeId, int fp_pkg_id, double compHeight, int unitId,
                      int totalPins, QString source);
    int clonePadstackMaster(QString pdsName, int pdsMountTypeId);
    int clonePadMaster(QString padName, int unitId, int pdsMountTypeId, int shapeId, double diameter,
                       double width, double height, double cornerRadiusChamfer, double cornerRadiusPercentage,
                       double cornerLeftRight, int sideCount, double thickNess, int spokeCount,
                       double spokeWidth, int spokeAngle, double offsetX, double offsetY, QString drillChar,
                       double drillCharSize, double toleranCep, double toleranCen, QString plated,
                       double pasteExpansion, double maskeExpansion, double innerdia,
                       int keepout_obstruct_type);
    void clone_Fp_Detail(int fpregid, int pdsregid, int st_id, double point_x, double point_y,
                         QString pinname, double orientation, int zemfp_mntside_id);
    void clone_Padstack_Detail(int pdsRegId, int layerId, int seqId, int padId);

    // Import of footprints and padstacks from another project file (only read, never written)
    int fetch_Zem2Zem_fpName(QString zemPath);
    int fetch_Zem2Zem_pdsName(QString zemPath);
    int insert_ZemToZem_Import_Data(QString itemName, QString type);
    int insert_ZemToZem_Fp_Data(int fpRegId);
    int insert_ZemToZem_Pds_Data(int pdsRegId);
    // The lines of the items imported under another name than their own ("R1 was imported as
    // R1_1: a pad of the master has that name"), and of the picked items the project holds as the
    // master's already, since the last call; for the verdict of an import. They also went to the
    // log.
    QStringList takeImportRenames();
    int add_Zem_FpMaster(QString fpName, int fpMountTypeId, int fp_pkg_id, double compHeight, int unitId,
                         int totalPins, QString source, int fpRegIdCloud, int revisionNumber,
                         int isDownloaded, int revNoCloud);
    int add_Zem_PadstackMaster(QString pdsName, int pdsMountTypeId, int pdsRegIdCloud, int revisionNumber,
                               int isDownloaded, int revNoCloud);
    int add_Zem_PadMaster(QString padName, int unitId, int pdsMountTypeId, int shapeId, double diameter,
                          double width, double height, double cornerRadiusChamfer,
                          double cornerRadiusPercentage, double cornerLeftRight, int sideCount,
                          double thickNess, int spokeCount, double spokeWidth, int spokeAngle, double offsetX,
                          double offsetY, QString drillChar, double drillCharSize, double toleranCep,
                          double toleranCen, QString plated, double pasteExpansion, double maskeExpansion,
                          double innerdia, int keepout_obstruct_type, int padIdCloud, int revisionNumber,
                          int isDownloaded, int revNoCloud);
    void add_Zem_FpDetail(int fpregid, int pdsregid, int st_id, double point_x, double point_y,
                          QString pinname, double orientation, int zemfp_mntside_id, int revisionNumber);
    void add_Zem_PadstackDetail(int pdsRegId, int layerId, int seqId, int padId, int revisionNumber);

signals:
    // Names of the other project file for the import dialog, one at a time, then "Completed"
    void sigSendZemFpName(QString name);
    void sigSendZemPdsName(QString name);

public slots:
    // Download from the master database: the master client emits one row at a time and these
    // store it. A header slot answers the new local id, or a code that ends the download: -5
    // (footprint revision already here, unedited), -4 (an older copy could not be replaced), -6
    // (padstack revision already here), 0 (not stored), -1 (no project file).
    int addFpMaster(QString fpName, int fpMountTypeId, int fp_pkg_id, double compHeight, int unitId,
                    int totalPins, QString source, int revisionNumber);
    int addPadstackMaster(QString pdsName, int pdsMountTypeId, int revisionNumber);
    int addPadMaster(QString padName, int unitId, int pdsMountTypeId, int shapeId, double diameter,
                     double width, double height, double cornerRadiusChamfer, double cornerRadiusPercentage,
                     double cornerLeftRight, int sideCount, double thickNess, int spokeCount,
                     double spokeWidth, int spokeAngle, double offsetX, double offsetY, QString drillChar,
                     double drillCharSize, double toleranCep, double toleranCen, QString plated,
                     double pasteExpansion, double maskeExpansion, double innerdia, int keepout_obstruct_type,
                     int revisionNumber);
    void add_Padstack_Detail(int pdsRegId, int layerId, int seqId, int padId);
    void add_Fp_Detail(int fpregid, int pdsregid, int st_id, double point_x, double point_y, QString pinname,
                       double orientation, int zemfp_mntside_id);

    // The words of the latest download of `name` (the master's name of the item) into this
    // object's project, for its caller to read right after it: "<name> Downloaded.", and where
    // the project holds the item, or a padstack or pad that came with it, under another name
    // than the master's, those names ("TH Downloaded as TH_2.", "DIP_14 Downloaded: padstack TH
    // as TH_1, pad C1 as C1_1."). Only "<name> Downloaded." when the latest download that
    // completed was of another item.
    QString lastDownloadWords(QString name);

    // Sync of downloaded items: the downloaded copy is replaced by the chosen approved master
    // revision. -5 (footprint) / -10 (padstack) when synced, -1 otherwise.
    int syncDownloadedFpAsMasterFp(QString fpName, int revNo);
    int syncDownloadedPdsAsMasterPds(QString pdsName, int revNo);

protected:
    // Points the default connection at the open project file (g_localDBFilePath). On failure
    // it logs "<operation>: " with the reason and the file, and returns false.
    bool openProjectFile(const char *operation);

    // Points the default connection at the other project file of an import (g_zemPath),
    // read-only: an import never changes its source.
    bool openImportFile(const char *operation);

    ZemraMasterDB m_masterdb;
    PadstackWrapper m_pdswrapper;

private:
    enum class ItemKind
    {
        Footprint,
        Padstack,
        Pad
    };

    // Helpers of the lookups (zemralocaldb_lookups.cpp)
    // Rows of that name; a failed query reads as 0 unless `failed` is given, which then tells.
    // With `run`, the count comes from that run of candidate names (see LocalDb::NameRun).
    int countByName(const char *slot, const char *sql, const QString &name, bool *failed = nullptr,
                    LocalDb::NameRun *run = nullptr);
    // How many project items of a kind carry `name`; -1 when the count could not be taken (the
    // public *_exists_ldb slots answer 0 then, which must never pass for a free name).
    int takenCount(ItemKind kind, const QString &name, LocalDb::NameRun *run = nullptr);
    // The master's rows of `name` of a kind (connecting to the master for it); -1 when they could
    // not be counted.
    int masterNameCount(ItemKind kind, const QString &name);
    // The counts of a run of candidate names of a kind in the project file.
    static LocalDb::NameRun nameRun(ItemKind kind);
    int valueByName(const char *slot, const char *sql, int noValue, const char *errText, const char *endText,
                    const QString &name);
    // A name for a new item of a kind, free in the project and, while a user is logged in, in the
    // master: the first of `name`'s candidates (Names::candidate) free in both; or one of the error
    // texts "Error", "ErrorLocal", "ErrorCloud". With `sameItem`, each candidate the project holds
    // is first asked whether its row is the very item (as in makeNameFreeInProject): its id ends
    // the search there, in *sameId, with that name. *masterTook (when given) tells whether the
    // master held a candidate the search passed over. With `sameInMaster`, each candidate free in
    // the project that the master holds is asked whether the master's item of it is the very item
    // (an id, 0, or -1 for a failed lookup, as `sameItem`): the search ends there with that name,
    // the master's item in *inMaster.
    struct MasterItem
    {
        int id = 0;
        int revision = 0;
        QString name;
    };
    using SameInMaster = std::function<MasterItem(const QString &)>;
    QString freeName(ItemKind kind, QString name, const std::function<int(const QString &)> &sameItem = {},
                     int *sameId = nullptr, bool *masterTook = nullptr, const SameInMaster &sameInMaster = {},
                     MasterItem *inMaster = nullptr);
    // Helpers of the padstack layer rows (zemralocaldb_padstack.cpp)
    int lookupId(const char *slot, const char *sql, const QString &name);
    // Points the connection at the project file for a slot that takes a sequence table's name;
    // false (a refused name logged) unless the file opened and `table` is such a table.
    bool openSequenceTable(const char *slot, const QString &table);
    // Helpers of the cascade deletes (zemralocaldb_deletes.cpp)
    int deleteByKey(const char *slot, const char *sql, const char *doneText, int id);
    // After the delete of an item row (`deleted`: its id, or the delete's failure code): ends the
    // record of a name the program gave it. Returns `deleted`.
    int endArrivalName(ItemKind kind, int deleted);
    bool deletePadstackWithOwnPads(int pdsRegId, const char *pickErrorText);
    // Helper of the revision cascade (zemralocaldb_revisions.cpp); false when the file did not open
    bool raiseRevision(const char *slot, const char *entryText, const char *table, const char *key, int id);

    // Clone and import helpers (zemralocaldb_clone.cpp, zemralocaldb_import.cpp)
    struct ImportPadstack;
    // Walks `name` on through its renames until one is free in the project. With `sameItem`, each
    // taken name is first asked whether a row of it is the very item: its id (> 0) ends the walk
    // there, in *sameId; 0 walks on; -1 (a failed lookup) fails the walk. With `passOver`, each
    // name is first asked whether it may be taken at all: 1 walks on past it, 0 goes on to the
    // project's rows, -1 fails the walk.
    bool makeNameFreeInProject(ItemKind kind, QString *name, const char *operation,
                               const std::function<int(const QString &)> &sameItem = {},
                               int *sameId = nullptr,
                               const std::function<int(const QString &)> &passOver = {});
    int insertCloneHeader(ItemKind kind, QString name, const QVariantList &values, QString *usedName);
    bool insertCloneDetail(bool pin, const QVariantList &values, LocalDb::StatementCache *cache = nullptr);
    int cloneFpDetailInto(int fpRegId, int newFpRegId, QStringList *doneLines);
    int clonePadstackCopy(int pdsRegId, QStringList *doneLines);
    bool importSourceIsOpenProject(const char *operation);
    // The name an imported item took: a free one, or the name of the project's row that is the
    // very item (`same`, nothing inserted); with the user's line when it is not the item's own.
    // `master` is the master item the row is, where the import found one (0 otherwise); `held`
    // tells a project row taken because it notes that master item.
    struct ImportName
    {
        QString name;
        bool same = false;
        bool held = false;
        MasterItem master;
        QString renameLine;
    };
    // How an imported item is told from what the project and the master hold.
    struct ImportMatch
    {
        // The project's row of a candidate name that is the very item (see freeName's sameItem).
        std::function<int(const QString &)> sameInProject;
        // While a user is logged in: the master's item of a candidate name that is the very item
        // (see freeName's sameInMaster).
        SameInMaster sameInMaster;
        // While a user is logged in: the master item the imported item is, by its note or its own
        // name (as an upload tells it); id 0 for none, -1 for a failed lookup. The master is
        // connected.
        std::function<MasterItem()> masterItem;
        // The project's row that notes master item `item` and is it (as a download tells it): its
        // id, its name in *name; 0 for none, -1 for a failed lookup. The project file is open.
        std::function<int(const MasterItem &item, QString *name)> heldRow;
    };
    // Inserts an imported header row under a free name and returns its id. A project row that is
    // the very item is taken instead and its id returned: while a user is logged in first the one
    // that notes the master item the imported item is (`match.masterItem`, `match.heldRow`), then
    // one of its name or a candidate's (`match.sameInProject`). Logged in, a copy of a master item
    // the project does not hold notes that master row and its revision, under its own name where
    // that is free in the project (a name whose master item is the very item is kept).
    int insertImportHeader(ItemKind kind, QString name, QVariantList values, const ImportMatch &match = {},
                           ImportName *outcome = nullptr);
    // The name under which a copy of master item `own` comes into the project (the import's only
    // giver of arrival names): its name in the other file where that is free here (or a row of it
    // here is the very item, `sameInProject`: its id in *sameId) and names no other item of the
    // master; else the first of the master's name and its arrival names (own.name_1, own.name_2,
    // ...) that is so. A name that is neither the master's name nor one of its arrival names is
    // not kept: under it the copy's note would not be taken. False when a lookup failed.
    bool importArrivalName(ItemKind kind, const MasterItem &own, QString *name, const char *operation,
                           const std::function<int(const QString &)> &sameInProject, int *sameId);
    // The master item an imported row that met the master, and is no master revision now (it
    // changed since), began as: the master row its note names by id, where that is one of the row's
    // items, or a footprint download's by its name and revision (LocalDb::downloadNoteNames). Its id
    // and name; id 0 for none, -1 when the lookup failed. `values` as insertImportHeader takes them.
    MasterItem importedRowBegan(ItemKind kind, const QString &name, const QVariantList &values);
    // The master item that the project's row `id` is, which an import took for the imported item
    // (the same item under its name or a candidate): the row's note where it has not changed since
    // it met the master; where it never met the master, `imported` (the master item the imported
    // item is, id 0 for none), which the row then notes, unless another row of the project notes
    // that master item. Id 0 for none, -1 when the project file could not be read or written.
    MasterItem takenRowMaster(ItemKind kind, int id, const MasterItem &imported);
    bool insertImportDetail(bool pin, const QVariantList &values, LocalDb::StatementCache *cache = nullptr);
    int readImportPadstack(int pdsRegId, ImportPadstack *out);
    // Writes a padstack read from the other file, or takes the project's padstack that is the very
    // item (used->same); its id, 0 when it was not written whole, -1 when the project did not open.
    // Notes the master padstack it is in m_zemPdsMasterMap.
    int writeImportPadstack(const ImportPadstack &padstack, bool *complete, ImportName *used);
    // How an imported footprint (`name`, its `header` values as read from the other file, and
    // `content`, as it stands on the master padstacks of its copied padstacks) is matched.
    ImportMatch importFootprintMatch(const QString &name, const QVariantList &header,
                                     const LocalDb::FootprintContent &content);
    int fetchZemNames(const QString &zemPath, bool footprints);

    // Download helper (zemralocaldb_download.cpp): a row `id` that a download found by its master
    // note under `name` takes its master name back once no other row of the project holds it,
    // where `name` is one the program gave it on arrival (LocalDb::ArrivalNames); a name the user
    // gave stays. The Logs pane is told. False when a lookup or the rename failed.
    bool takeMasterNameBack(ItemKind kind, int id, const QString &name, const QString &masterName);
    // Tells the Logs pane that the item under `name` takes the name `to`: the master's name back
    // (`why` empty), or another name for the reason `why`.
    void tellRename(const QString &name, const QString &to, const QString &why = QString());

    // The name-back, at the end of every download, upload and sync that went through: every
    // footprint, padstack and pad of the project that notes its master row under a name the
    // program gave it on arrival (LocalDb::ArrivalNames; never a name the user gave, nor one the
    // project holds no record of) takes the master's name back where no other row holds it,
    // whether the act touched it or not (names an arrival crossed: C1_1 noting master C1 and
    // C1_1_1 noting master C1_1 become C1 and C1_1 once the project holds no C1). Where another
    // row holds the master's name, it takes the lowest arrival name of it that is free below its
    // own and names no item of the master (TH_3 becomes TH_2 once the copy that held TH_2 is
    // gone), so an item does not climb from name to name as its revisions arrive beside copies
    // still in use. Each rename is told in the Logs pane. False when a lookup failed.
    bool giveMasterNamesBack();

    // While a sync replaces a downloaded footprint or padstack: the name of the row it replaces,
    // and whether the program gave it (LocalDb::ArrivalNames). None outside a sync.
    struct ReplacedRow
    {
        QString name;
        bool given = false;
    };
    ReplacedRow m_replacedPadstack;
    ReplacedRow m_replacedFootprint;
    // The name a sync's replacement of master item `masterName` takes: the master's, unless the
    // row it replaces held another, which it keeps where the user gave it, or where the program
    // gave it and another row of the project holds the master's name. False when a lookup failed.
    bool replacementName(ItemKind kind, const ReplacedRow &replaced, const QString &masterName,
                         QString *name);

    // What one download keeps in this object (ZemraMasterDB::atDownloadEnd): made by the first
    // row it sends here, gone when it ends, whatever way it ends. Outside a download there is
    // none, and nothing is remembered.
    struct HeldPad
    {
        int id = 0;
        bool otherName = false; // under another name than the master's
    };
    struct Arrival
    {
        ItemKind kind;
        QString masterName;
        int localId = 0;
    };
    struct DownloadMemory
    {
        // While the pads of a padstack the project already holds are sent: the project's pad of
        // each master pad on that padstack's layers, which the incoming pad is.
        QHash<int, HeldPad> heldPads;
        // The items the download stored, or found in the project, in the order they came.
        QList<Arrival> arrivals;
    };
    std::unique_ptr<DownloadMemory> m_download;
    // The memory of the download running now; null outside a download.
    DownloadMemory *downloadMemory();
    // Notes that the download running now brought master item `masterName` to row `localId`.
    void noteArrival(ItemKind kind, const QString &masterName, int localId);
    // The end of a download: its memory goes; one that completed gives the master's names back
    // and leaves its words (lastDownloadWords).
    void endDownload(bool completed);
    QString m_downloadedItem;
    QString m_downloadedWords;
    // While a sync of a footprint runs, after it removed the project's copy: the master's name of
    // the footprint it downloads (the item the copy noted), which a row holding that revision
    // under an arrival name takes back; and the arrival names of it that name other items of the
    // master (the copy's own name among them, where it was one), which the footprint the sync
    // brings never takes. The sync replaces its copy alone: another row of the name stays, and the
    // footprint comes in beside it.
    struct SyncedFootprint
    {
        QString masterName;
        QStringList othersNames;
    };
    SyncedFootprint m_syncedFootprint;

    // The footprints this object cloned in the open project file: source id -> id of its copy.
    // The clone keeps its map here, never in the rows it copies: their cloud id columns name
    // their master rows and nothing else.
    QString m_clonedIn;
    QHash<int, int> m_clonedFootprints;

    QHash<int, int> m_zemPdsIdMap; // import: padstack id in the other file -> id of the copy
    QHash<int, int> m_zemPadIdMap; // import: pad id in the other file -> id of the copy
    // import: padstack id in the other file -> the master padstack its copy is (0: none found)
    QHash<int, int> m_zemPdsMasterMap;
};
