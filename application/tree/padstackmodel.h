#pragma once

#include "tree/treemodel.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QSqlQueryModel>
#include <QString>
#include <QStringList>

class TreeItem;

// One padstack that a footprint's pins use.
struct PDSMasterInfo
{
    int pds_reg_id = 0;
    QString pdsName;
    int pds_mnt_id = 0;
    int isDownloaded = 0;
};

// Row index -> (id, (name, (mount type id, is_downloaded))), in the order the rows were read.
using FpMasterMap = QMap<int, QPair<int, QPair<QString, QPair<int, int>>>>;
// Row index of the footprint -> (fp_reg_id, the padstacks its pins use, first seen first).
using FpLinkedPdsMap = QMap<int, QPair<int, QList<PDSMasterInfo>>>;

// Builds the project explorer's tree from the open project file (g_localDBFilePath):
//
//   "Project Local Library"
//     <project name>                       (tag -1, kind -1111)
//       "FootPrints" / <fp mount type> / <footprint> (kind 1111)
//           "Linked Padstacks" / <pds mount type> / <padstack> (kind 1122)
//       "Linked Shapes"
//       "Padstacks" / <pds mount type> / <padstack used by no footprint> (kind 2222)
//
// The base class is used only for its reset notifications around a rebuild; no query is set.
// The tree model is a child of the builder's parent; a builder without a parent owns it.
class PadstackModel : public QSqlQueryModel
{
    Q_OBJECT

public:
    explicit PadstackModel(QObject *parent = nullptr);
    ~PadstackModel() override;

    TreeModel *treeModel() const { return m_treemodel; }

    void refreshPDSData();
    void addCustomNode(QString name);
    // Adds a padstack of that mount type to the project file and rebuilds. False when nothing
    // was added (unknown mount type, no project file, failed insert).
    bool addNewNodes(QString mountName, QString pdsName);
    void clearMemory();
    void getTreeModel();

    QString projectName() const { return PRJ_Name; }

    // Folder position of a mount type id in its folder list, before the bounds check.
    static int fpFolderPosition(int mountTypeId);
    static int pdsFolderPosition(int mountTypeId);
    // The display text of a node: the name, with " [Cloud]" for a downloaded item.
    static QString nodeText(const QString &name, int isDownloaded);

private:
    bool createFpAndPdsTreeItemObjects();
    bool addDefaultNodes();
    void createFpNode(const FpMasterMap &footprints, const FpLinkedPdsMap &linked);
    void createFpLinkedPdsNode(TreeItem *footprintNode, const QList<PDSMasterInfo> &list);
    void createUnLinkedPdsNode(const FpMasterMap &padstacks);
    bool openProject();

    TreeModel *m_treemodel = nullptr;
    QObject *m_parent = nullptr;
    TreeItem *projNode = nullptr;
    TreeItem *prjNameNode = nullptr;
    TreeItem *fpNode = nullptr;
    TreeItem *shpNode = nullptr;
    TreeItem *linkedPdsNode = nullptr;
    TreeItem *pdsNode = nullptr;
    TreeItem *newNode = nullptr;
    QString PRJ_Name;

    // Padstack mount-type folder names of the current rebuild (every footprint gets them all).
    QStringList m_pdsMountNames;
};
