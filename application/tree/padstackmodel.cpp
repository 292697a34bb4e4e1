/*
 * Rebuilds the library tree from the project's SQLite file: a project node holds folders by mount
 * type, and footprints and padstacks hang in them. A rebuild runs in getTreeModel, which sizes the
 * shared folder lists, creates the default folders, reads footprints, padstacks and pin links into
 * memory, and only then places the nodes. The folder lists connect these steps, because a row's
 * mount type id is turned into a list position to find its parent. They must therefore be sized
 * and filled before nodes are placed. Adding a padstack writes one row and rebuilds the whole
 * tree.
 */
#include "tree/padstackmodel.h"

#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "tree/treeitem.h"

#include <QDebug>
#include <QHash>
#include <QLoggingCategory>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>
#include <vector>

// One line per node is too much for a project of thousands of footprints; those lines are
// switched on with QT_LOGGING_RULES="zemra.tree.nodes.info=true".
Q_LOGGING_CATEGORY(lcTreeNodes, "zemra.tree.nodes", QtWarningMsg)

namespace {

const QString kProjectLocalLibrary = QStringLiteral("Project Local Library");

// Working storage of a rebuild, shared by every builder of the process. Each list is emptied
// and sized anew before it is filled; an entry without a folder stays null.
int fp_mnttype_cnt = 0;
int pds_mnttype_cnt = 0;
// These lists point at folders that hang in the tree; emptying a list drops the pointers and
// deletes no item.
std::vector<TreeItem *> fpDynListNode;
std::vector<TreeItem *> pdsLinkedDynListNode;
std::vector<TreeItem *> pdsUnlinkedDynListNode;

void resetFolders(std::vector<TreeItem *> &folders, int count)
{
    // Clearing first matters: resize alone would keep old entries, which point into an earlier
    // tree, and set just the newly added ones to null.
    folders.clear();
    folders.resize(static_cast<size_t>(qMax(0, count)), nullptr);
}

// The folder at a position, or null when the position is outside the list or holds none.
TreeItem *folderAt(const std::vector<TreeItem *> &folders, int position)
{
    // Positions are computed from ids stored in the database, so they can lie past the end. With
    // four folders, mount type 8 gives position 7 and therefore null.
    if (position < 0 || position >= static_cast<int>(folders.size()))
        return nullptr;
    return folders[static_cast<size_t>(position)];
}

// Builds below a node that is not yet part of the model: no notifications per node.
TreeItem *attach(TreeItem *parent, TreeItem *child)
{
    parent->adoptNewChild(child);
    return child;
}

TreeItem *folder(const QString &name)
{
    return new TreeItem(name, 0, TreeNodeFolder);
}

// Runs a query whose first column is a count. A failed query and an empty result both give 0, so
// the caller ends up with an empty folder list instead of an error.
int countOf(const QString &sql, const char *errorPrefix)
{
    QSqlQuery query(DefaultConnection::handle());
    if (!query.exec(sql)) {
        qDebug() << errorPrefix << query.lastError().text();
        return 0;
    }
    return query.next() ? query.value(0).toInt() : 0;
}

// Names of the rows of a mount-type query; false (with the error logged) when it fails.
bool mountNames(const QString &sql, const char *errorPrefix, QStringList *names)
{
    QSqlQuery query(DefaultConnection::handle());
    query.setForwardOnly(true);
    if (!query.exec(sql)) {
        qDebug() << errorPrefix << query.lastError().text();
        return false;
    }
    while (query.next())
        names->append(query.value(0).toString());
    return true;
}

} // namespace

// The given parent goes to the tree model, while the base class gets none; the destructor depends
// on this split. The single top item gives views something to show before a project is read.
PadstackModel::PadstackModel(QObject *parent)
    : QSqlQueryModel(nullptr), m_treemodel(new TreeModel(parent)), m_parent(parent)
{
    m_treemodel->addTopLevelItem(new TreeItem(kProjectLocalLibrary, 0, TreeNodeFolder));
}

PadstackModel::~PadstackModel()
{
    // With a parent, the tree model is left to that parent; deleting it here as well would risk a
    // double delete.
    if (!m_parent)
        delete m_treemodel;
}

// Maps a mount type id to an index in the footprint folder list. Id 1 gives 0, ids 2 and 3 share
// 1, and 4 gives 3. Ids below 1 are turned away by the caller beforehand.
int PadstackModel::fpFolderPosition(int mountTypeId)
{
    return mountTypeId == 3 ? 1 : mountTypeId - 1;
}

// Ids 5, 6 and 7 share the folder of id 4, at position 3; other ids map to id minus 1, so 2 gives
// 1 and 8 gives 7. Linked and unlinked padstacks both use this mapping.
int PadstackModel::pdsFolderPosition(int mountTypeId)
{
    if (mountTypeId == 5 || mountTypeId == 6 || mountTypeId == 7)
        return 3;
    return mountTypeId - 1;
}

// Just the value 1 adds the suffix. A null column reads as 0 and leaves the name plain.
QString PadstackModel::nodeText(const QString &name, int isDownloaded)
{
    return isDownloaded == 1 ? name + QStringLiteral(" [Cloud]") : name;
}

bool PadstackModel::openProject()
{
    QString error;
    if (!DefaultConnection::openSqlite(g_localDBFilePath, DefaultConnection::Mode::ReadWrite, &error)) {
        qWarning() << "Failed to connect." << error;
        return false;
    }
    qDebug() << "DB Connected!";
    return true;
}

void PadstackModel::refreshPDSData()
{
    m_treemodel->clear();
    qDebug() << "beginResetModel";
    // The reset announces the change to views of this query model; the tree model is a separate
    // object, changed inside getTreeModel.
    beginResetModel();
    getTreeModel();
    endResetModel();
    qDebug() << "endResetModel";
}

void PadstackModel::addCustomNode(QString name)
{
    // The name has to be stored before the rebuild, since addDefaultNodes reads it for the project
    // node's text.
    PRJ_Name = name;
    qDebug() << "PRJ_ Name is: " << PRJ_Name;
    beginResetModel();
    getTreeModel();
    endResetModel();
}

// Finds the mount type id by name, inserts the padstack and rebuilds the tree. False means that
// the project did not open, the name is unknown or a query failed; in those cases the tree is not
// rebuilt.
bool PadstackModel::addNewNodes(QString mountName, QString pdsName)
{
    DefaultConnection::CallScope scope;
    qInfo() << "addNewNodes: " << mountName << pdsName;
    if (!openProject())
        return false;

    // Stays 0 when the look-up fails or finds no row, so the one check below covers both cases.
    int mountTypeId = 0;
    {
        QSqlQuery query(DefaultConnection::handle());
        query.prepare(
            QStringLiteral("SELECT zempds_mnt_id FROM `08_zempds_mounttypes` WHERE zempds_mnt_name = ?"));
        query.addBindValue(mountName);
        if (query.exec()) {
            while (query.next())
                mountTypeId = query.value(0).toInt();
        } else {
            qDebug() << "addNewNodes: " << query.lastError().text();
        }
    }
    qDebug() << "Padstack Mount type id is: " << mountTypeId;
    if (mountTypeId < 1) {
        qInfo() << "Padstack Mounttype id is less than 1 so padstack is not created.";
        return false;
    }

    QSqlQuery insert(DefaultConnection::handle());
    insert.prepare(QStringLiteral("INSERT INTO '05_padstack_master' (pds_name, zempds_mnt_id) VALUES(?,?)"));
    insert.addBindValue(pdsName);
    insert.addBindValue(mountTypeId);
    if (!insert.exec()) {
        qDebug() << "Error: " << insert.lastError().text();
        return false;
    }
    qInfo() << "GetTreeModel called from addNewNodes";
    refreshPDSData();
    return true;
}

void PadstackModel::clearMemory()
{
    qDebug() << "clearMemory...";
    // Swapping with an empty temporary gives the list's storage back, which clear() would not
    // promise. The two counts keep their values, so createFpAndPdsTreeItemObjects must size the
    // lists again before addDefaultNodes indexes them.
    std::vector<TreeItem *>().swap(fpDynListNode);
    qDebug() << "Deleted previous fpDynListNode memory.";
    std::vector<TreeItem *>().swap(pdsLinkedDynListNode);
    qDebug() << "Deleted previous pdsLinkedDynListNode memory.";
    std::vector<TreeItem *>().swap(pdsUnlinkedDynListNode);
    qDebug() << "Deleted previous pdsUnlinkedDynListNode memory.";
    qDebug() << "...Memory Cleared.";
}

// Creates no tree items: it opens the project, counts the mount types and sizes the lists with
// null entries. A failed count still returns true, with an empty list; false means that the
// project could not be opened.
bool PadstackModel::createFpAndPdsTreeItemObjects()
{
    if (!openProject())
        return false;
    // The name filter has to match the one in addDefaultNodes, because this count limits how many
    // of those names get a folder.
    const int fpCount =
        countOf(QStringLiteral("SELECT count(*) as mnt_count FROM '16_zemfp_mounttypes' WHERE zemfp_mnt_name "
                               "Not Like 'i-%'"),
                "Fp createFpTreeItemObjects Query Error: ");
    fp_mnttype_cnt = fpCount;
    resetFolders(fpDynListNode, fp_mnttype_cnt);
    const int pdsCount =
        countOf(QStringLiteral("SELECT count(*) as mnt_count FROM '08_zempds_mounttypes' WHERE "
                               "zempds_mnt_name Not Like 'i-%'"),
                "Pds create Padstack TreeItemObjects Query Error: ");
    pds_mnttype_cnt = pdsCount;
    resetFolders(pdsLinkedDynListNode, pds_mnttype_cnt);
    resetFolders(pdsUnlinkedDynListNode, pds_mnttype_cnt);
    return true;
}

// Needs projNode set and the folder lists sized. A failed name query leaves its mount folders out
// but not the rest, and the result is still true.
bool PadstackModel::addDefaultNodes()
{
    prjNameNode = attach(projNode, new TreeItem(PRJ_Name, -1, TreeNodeProject));
    fpNode = attach(prjNameNode, folder(QStringLiteral("FootPrints")));

    QStringList fpNames;
    if (mountNames(QStringLiteral("SELECT zemfp_mnt_name FROM '16_zemfp_mounttypes' WHERE zemfp_mnt_name NOT "
                                  "LIKE 'i-%'"),
                   "Fp Node Data Retrieve Query Error: ", &fpNames)) {
        // The second bound protects the list, which holds exactly fp_mnttype_cnt entries, should
        // the query return more names than were counted.
        for (int i = 0; i < fpNames.size() && i < fp_mnttype_cnt; ++i) {
            qInfo() << "Fp Mnt Name: " << i + 1 << " - " << fpNames.at(i);
            fpDynListNode[static_cast<size_t>(i)] = attach(fpNode, folder(fpNames.at(i)));
        }
    }

    shpNode = attach(prjNameNode, folder(QStringLiteral("Linked Shapes")));
    pdsNode = attach(prjNameNode, folder(QStringLiteral("Padstacks")));

    // The names are kept so that createFpLinkedPdsNode can repeat these folders below each
    // footprint without another query. Name i belongs to position i in both padstack lists.
    m_pdsMountNames.clear();
    QStringList pdsNames;
    if (mountNames(
            QStringLiteral("SELECT zempds_mnt_name FROM '08_zempds_mounttypes' WHERE zempds_mnt_name NOT "
                           "LIKE 'i-%'"),
            "Pds Node Data Retrieve Query Error: ", &pdsNames)) {
        for (int i = 0; i < pdsNames.size() && i < pds_mnttype_cnt; ++i) {
            qInfo() << "Pds Mnt Name: " << i + 1 << " - " << pdsNames.at(i);
            pdsUnlinkedDynListNode[static_cast<size_t>(i)] = attach(pdsNode, folder(pdsNames.at(i)));
            m_pdsMountNames.append(pdsNames.at(i));
        }
    }
    return true;
}

void PadstackModel::getTreeModel()
{
    DefaultConnection::CallScope scope;
    m_treemodel->clear();
    // These pointers refer to nodes of the tree just cleared, so they are reset before any early
    // return.
    projNode = prjNameNode = fpNode = shpNode = linkedPdsNode = pdsNode = newNode = nullptr;
    qInfo() << "getTreeModel() -> g_localDBFilePath is: " << g_localDBFilePath;

    // An empty path is never opened. In either case the tree is left with its bare top item.
    if (g_localDBFilePath.isEmpty() || !createFpAndPdsTreeItemObjects()) {
        m_treemodel->addTopLevelItem(new TreeItem(kProjectLocalLibrary, 0, TreeNodeFolder));
        return;
    }

    // The tree is built detached and handed to the model in one insertion, so the views see
    // one change instead of one per node.
    std::unique_ptr<TreeItem> top(new TreeItem(kProjectLocalLibrary, 0, TreeNodeFolder));
    // A plain pointer for attaching children; ownership stays with top until release() passes it
    // on. The early returns below hand over the tree as it stands, with its default folders but no
    // footprints or padstacks.
    projNode = top.get();
    addDefaultNodes();

    FpMasterMap footprints;
    {
        QSqlQuery query(DefaultConnection::handle());
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral(
                "SELECT fp_reg_id, fp_name, zemfp_mnt_id, is_downloaded FROM `14_fp_master`"))) {
            qDebug() << "FpMaster List query error: " << query.lastError().text();
            m_treemodel->addTopLevelItem(top.release());
            return;
        }
        int i = 0;
        while (query.next()) {
            // The key is the row number from 0, and the value nests id, name, mount type and
            // download flag. The linked map below uses the same keys.
            footprints.insert(
                i++, qMakePair(query.value(0).toInt(),
                               qMakePair(query.value(1).toString(),
                                         qMakePair(query.value(2).toInt(), query.value(3).toInt()))));
        }
    }

    // Every padstack once, then every distinct (footprint, padstack) pair of the pins in one
    // pass: two reads instead of one query per footprint.
    QHash<int, PDSMasterInfo> padstacks;
    // A QHash has no dependable order, so the row order is kept here for listing the unlinked
    // padstacks.
    std::vector<int> padstackOrder;
    QHash<int, QList<int>> pdsOfFootprint;
    QSet<int> usedPadstacks;
    {
        QSqlQuery query(DefaultConnection::handle());
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT pds_reg_id, pds_name, zempds_mnt_id, is_downloaded FROM "
                                       "`05_padstack_master`"))) {
            qDebug() << "Linked PdsMaster List query error: " << query.lastError().text();
            m_treemodel->addTopLevelItem(top.release());
            return;
        }
        while (query.next()) {
            PDSMasterInfo info;
            info.pds_reg_id = query.value(0).toInt();
            info.pdsName = query.value(1).toString();
            info.pds_mnt_id = query.value(2).toInt();
            info.isDownloaded = query.value(3).toInt();
            padstackOrder.push_back(info.pds_reg_id);
            padstacks.insert(info.pds_reg_id, info);
        }
    }
    {
        QSqlQuery query(DefaultConnection::handle());
        query.setForwardOnly(true);
        // DISTINCT gives a padstack one node per footprint: eight pins of footprint 7 on padstack
        // 3 yield the single pair (7, 3).
        if (!query.exec(
                QStringLiteral("SELECT DISTINCT fp_reg_id, pds_reg_id FROM `15_fp_detail` WHERE pds_reg_id "
                               "IS NOT NULL"))) {
            qDebug() << "Linked PdsMaster List query error: " << query.lastError().text();
            m_treemodel->addTopLevelItem(top.release());
            return;
        }
        while (query.next()) {
            const int pdsId = query.value(1).toInt();
            // Marked before the footprint is checked, so a padstack used by a pin row without a
            // footprint id is not listed as unlinked either.
            usedPadstacks.insert(pdsId);
            if (!query.value(0).isNull())
                pdsOfFootprint[query.value(0).toInt()].append(pdsId);
        }
    }

    // A footprint without padstacks gets an empty list, and pin references to padstacks absent
    // from the master table are skipped.
    FpLinkedPdsMap linked;
    for (auto it = footprints.cbegin(); it != footprints.cend(); ++it) {
        const int fpId = it.value().first;
        QList<PDSMasterInfo> list;
        const auto found = pdsOfFootprint.constFind(fpId);
        if (found != pdsOfFootprint.cend()) {
            list.reserve(found->size());
            for (int pdsId : *found) {
                const auto pds = padstacks.constFind(pdsId);
                if (pds != padstacks.cend())
                    list.append(*pds);
            }
        }
        linked.insert(it.key(), qMakePair(fpId, list));
    }

    // Borrows the footprint map's shape, with the padstack's id in place of the footprint's.
    FpMasterMap unlinked;
    int u = 0;
    for (int pdsId : padstackOrder) {
        if (usedPadstacks.contains(pdsId))
            continue;
        const PDSMasterInfo &info = padstacks[pdsId];
        unlinked.insert(u++,
                        qMakePair(info.pds_reg_id,
                                  qMakePair(info.pdsName, qMakePair(info.pds_mnt_id, info.isDownloaded))));
    }

    qInfo() << "Project data needed to create a tree structure is successfully saved.";
    // The reading queries have gone out of scope by now, and the node building below works from
    // memory alone.
    DefaultConnection::commit();
    createFpNode(footprints, linked);
    createUnLinkedPdsNode(unlinked);
    m_treemodel->addTopLevelItem(top.release());
    qInfo() << "Tree structure created successfully!...";
}

void PadstackModel::createFpNode(const FpMasterMap &footprints, const FpLinkedPdsMap &linked)
{
    for (auto it = footprints.cbegin(); it != footprints.cend(); ++it) {
        const int i = it.key();
        const int fpId = it.value().first;
        const QString text = nodeText(it.value().second.first, it.value().second.second.second);
        const int mountTypeId = it.value().second.second.first;
        // A null mount type reads as 0 and finds no folder. The padstacks of a footprint left out
        // this way still count as used, so they do not turn up as unlinked.
        TreeItem *parentFolder =
            mountTypeId >= 1 ? folderAt(fpDynListNode, fpFolderPosition(mountTypeId)) : nullptr;
        if (!parentFolder) {
            // Left out of the tree, and so is everything that would hang below it.
            qCInfo(lcTreeNodes) << "Fp Name Node [" << i + 1 << "] left out, mount type:" << mountTypeId;
            newNode = nullptr;
            continue;
        }
        newNode = attach(parentFolder, new TreeItem(text, fpId, TreeNodeFootprint));
        qCInfo(lcTreeNodes) << "Fp Name Node [" << i + 1 << "] created: " << text;
        createFpLinkedPdsNode(newNode, linked.value(i).second);
    }
}

void PadstackModel::createFpLinkedPdsNode(TreeItem *footprintNode, const QList<PDSMasterInfo> &list)
{
    linkedPdsNode = attach(footprintNode, folder(QStringLiteral("Linked Padstacks")));
    // The list serves one footprint at a time, so its entries must be this footprint's own folders
    // before padstacks are placed.
    resetFolders(pdsLinkedDynListNode, pds_mnttype_cnt);
    for (int i = 0; i < m_pdsMountNames.size() && i < pds_mnttype_cnt; ++i) {
        qCInfo(lcTreeNodes) << "Fp Linked Pds Mnt Name: " << m_pdsMountNames.at(i);
        pdsLinkedDynListNode[static_cast<size_t>(i)] = attach(linkedPdsNode, folder(m_pdsMountNames.at(i)));
    }
    for (const PDSMasterInfo &info : list) {
        const QString text = nodeText(info.pdsName, info.isDownloaded);
        // Mount type 6 maps to position 3, the fourth folder. With only three mount names the
        // result is null and the padstack is skipped.
        TreeItem *parentFolder = info.pds_mnt_id >= 1
                                     ? folderAt(pdsLinkedDynListNode, pdsFolderPosition(info.pds_mnt_id))
                                     : nullptr;
        if (!parentFolder)
            continue;
        attach(parentFolder, new TreeItem(text, info.pds_reg_id, TreeNodeLinkedPadstack));
        qCInfo(lcTreeNodes) << "fp linked pds name node created: " << text;
    }
    qCInfo(lcTreeNodes) << "Fp linked padstack nodes are created.";
}

// Places the padstacks that no pin uses in the folders addDefaultNodes made below "Padstacks"; one
// whose mount type has no folder is left out.
void PadstackModel::createUnLinkedPdsNode(const FpMasterMap &padstacks)
{
    for (auto it = padstacks.cbegin(); it != padstacks.cend(); ++it) {
        const int pdsId = it.value().first;
        const int mountTypeId = it.value().second.second.first;
        TreeItem *parentFolder =
            mountTypeId >= 1 ? folderAt(pdsUnlinkedDynListNode, pdsFolderPosition(mountTypeId)) : nullptr;
        if (!parentFolder)
            continue;
        newNode = attach(parentFolder,
                         new TreeItem(nodeText(it.value().second.first, it.value().second.second.second),
                                      pdsId, TreeNodeUnlinkedPadstack));
        qCDebug(lcTreeNodes) << "Unlinked Padstack name node created - pds_reg_id: " << pdsId;
    }
}
