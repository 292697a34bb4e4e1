/*
 * Connects the window's QML objects, the padstack wrapper and the two databases from a table of
 * signal and target signatures held as text. Parties carries the pointers: the caller sets root,
 * wrapper and databases, lookUp() finds the named objects below root, and connectAll() then walks
 * the table in row order. For each row the condition is tested first, then connectOne() resolves
 * both parties and both signatures through their meta-objects. Because the signatures are text, a
 * misspelt one still compiles and shows only at run time, as a warning and a Refused outcome.
 */
#include "shell/wiring.h"

#include <QDebug>
#include <QMetaMethod>
#include <QObject>

namespace Wiring {

namespace {

// The 25 values of one pad, as the local database sends them to the padstack editor.
#define ZEMRA_PAD_DETAIL                                                                                     \
    "(int,QString,double,int,int,double,double,double,double,double,int,int,double,int,double,int,double,"   \
    "double,QString,double,double,double,QString,double,double)"
// The 27 values of one master pad row.
#define ZEMRA_PAD_MASTER                                                                                     \
    "(QString,int,int,int,double,double,double,double,double,double,int,double,int,double,int,double,"       \
    "double,QString,double,double,double,QString,double,double,double,int,int)"

constexpr Condition A = Condition::Always;
// Also guards the rows of the export window and the layer mapping, which have no condition of
// their own. With the import window missing, rows 28 to 49 are skipped silently; with only the
// export window missing, its rows are tried and refused with a warning.
constexpr Condition I = Condition::ImportWndFound;
constexpr Condition Z = Condition::ZemraImportWndFound;
constexpr Condition U = Condition::UploadWndFound;
constexpr TargetKind S = TargetKind::Slot;
constexpr TargetKind G = TargetKind::Signal;
// Resolved in the same way as Slot; the separate kind marks QML functions, which the table lists
// without parameters, so the signal's arguments are dropped.
constexpr TargetKind F = TargetKind::Function;
constexpr Party Root = Party::Root;
constexpr Party W = Party::Wrapper;
constexpr Party DB = Party::LocalDb;
constexpr Party MDB = Party::MasterDb;

} // namespace

// clang-format off
const std::array<Connection, connectionCount> connections = {{
    {1, A, Root, "insertPdsMaster_sgnlMain(QString)", DB, "insert_padstackMaster(QString)", S},
    {2, A, Root, "insertPdsDtl_sgnlMain(QString,QString,QString,QString,QString)",
        DB, "insert_padstackDetail(QString,QString,QString,QString,QString)", S},
    {3, A, Root, "updatePdsDtl_sgnlMain(int,QString,QString,QString,QString)",
        DB, "update_padstackDetail(int,QString,QString,QString,QString)", S},
    {4, A, Root, "refreshpds_sgnlMain()", W, "refreshPDSData()", S},
    {5, A, Root, "sendZemraPath(QString)", W, "setZemraPath(QString)", S},
    {6, A, Root, "sendAllegroExePath(QString)", W, "setAllegroExeFilePath(QString)", S},
    {7, A, Root, "createNewProject_sgnl(QString)", DB, "createNewProject(QString)", S},
    {8, A, W, "sigSendMsg(QString)", Root, "showMsg()", F},
    {9, A, Root, "creatNewNode(QString,QString)", W, "sendNewNode(QString,QString)", S},
    {10, A, Root, "sendCustomNode(QString)", W, "setCustomNode(QString)", S},
    {11, A, DB, "sendNewProject(QString)", W, "setCustomNode(QString)", S},
    {12, A, DB, "sendNewProject(QString)", Root, "setProjectName(QString)", G},
    {13, A, Party::TreeView, "sigOpenPadstackEditor(int,QString)", DB, "getPadstackEditorData(int,QString)", S},
    {14, A, DB, "sigSendOpenPadstackEditorData(int,int,int,QString,QString)",
        Root, "sigCreatePadstackEditor(int,int,int,QString,QString)", G},
    {15, A, DB, "sigSendPadRetrievedData" ZEMRA_PAD_DETAIL, Root, "getPadDetail_sgnlMain" ZEMRA_PAD_DETAIL, G},
    {16, A, DB, "sigSendPadAssignTableDetail(int,int,int,int,QString)",
        Root, "getPadAssignTableDetail_sgnlMain(int,int,int,int,QString)", G},
    {17, A, MDB, "sigSend_Fp_Master_Data(QString,int,int,double,int,int,QString,int)",
        DB, "addFpMaster(QString,int,int,double,int,int,QString,int)", S},
    {18, A, MDB, "sigSend_Padstack_Master_Data(QString,int,int)", DB, "addPadstackMaster(QString,int,int)", S},
    {19, A, MDB, "sigSend_Fp_Detail_Data(int,int,int,double,double,QString,double,int)",
        DB, "add_Fp_Detail(int,int,int,double,double,QString,double,int)", S},
    {20, A, MDB, "sigSend_Pad_Master_Data" ZEMRA_PAD_MASTER, DB, "addPadMaster" ZEMRA_PAD_MASTER, S},
    {21, A, MDB, "sigSend_Padstack_Detail_Data(int,int,int,int)", DB, "add_Padstack_Detail(int,int,int,int)", S},
    {22, Z, DB, "sigSendZemFpName(QString)", Party::ZemraImportWnd, "sigLoadZemraFpName(QString)", G},
    {23, Z, DB, "sigSendZemPdsName(QString)", Party::ZemraImportWnd, "sigLoadZemraPdsName(QString)", G},
    {24, U, DB, "sigSendFpName_LDB(QString,int)", Party::UploadWnd, "sigloadUploadItem(QString,int)", G},
    {25, U, DB, "sigSendPdsName_LDB(QString,int)", Party::UploadWnd, "sigloadUploadItem(QString,int)", G},
    {26, A, DB, "sendLogMessage_sgnl_LDB(QString)", Root, "appendLogAreaMessage_sgnl_main(QString)", G},
    {27, A, MDB, "sendLogMessage_sgnl_MDB(QString)", Root, "appendLogAreaMessage_sgnl_main(QString)", G},
    {28, I, Party::ImportWnd, "sigMG2ZemraClicked()", W, "launchMG2Zemra()", S},
    {29, I, Party::ImportWnd, "sigSetPCBFile(QString)", W, "setPCBFile(QString)", S},
    {30, I, Party::ImportWnd, "sigKillMG()", W, "KillMG()", S},
    {31, I, Party::ImportWnd, "initSenderSgnl(QString,QString)", W, "initSenderServer(QString,QString)", S},
    {32, I, Party::ImportWnd, "sigAM2ZemraClicked()", W, "launchAltium2Zemra()", S},
    {33, I, Party::ExportWnd, "sigZemra2MGClicked()", W, "launchZemra2MG()", S},
    {34, I, Party::ImportWnd, "sigAllero2ZemraClicked()", W, "launchAllegro2Zemra()", S},
    {35, I, Party::ImportWnd, "sigAllegro2ZemraBrdSelected(QString)", W, "runTimeConsumingTask(QString)", S},
    {36, I, W, "sigSendDraDirPath(QString)", Party::ImportWnd, "sigSetDraDirPath(QString)", G},
    {37, I, W, "sigSendLogMsg(QString)", Root, "appendLogAreaMessage_sgnl_main(QString)", G},
    {38, I, Party::ImportWnd, "sigSendDraName(QString)", W, "storeAllegroDraList(QString)", S},
    {39, I, W, "sigSendAllgroHtmlCreated()", Party::ImportWnd, "sigAllegroHtmlCompleted()", G},
    {40, I, Party::ExportWnd, "sigSetZemraFile(QString)", W, "setPCBFile(QString)", S},
    {41, I, W, "sigSendFP(QString)", Party::ExportWnd, "loadFPName()", F},
    {42, I, Party::ExportWnd, "initSenderSgnl(QString,QString)", W, "initSenderServer(QString,QString)", S},
    {43, I, Party::ExportWnd, "sigKillMG()", W, "KillMG()", S},
    {44, I, W, "sigSendMsg(QString)", Party::ImportWnd, "showMsg()", F},
    {45, I, W, "sigSendFP(QString)", Party::ImportWnd, "loadFPName()", F},
    {46, I, Party::ExportWnd, "sigZemra2AltiumClicked()", W, "launchZemra2Altium()", S},
    {47, I, Party::LayerMapping, "getFpLayerName(QVariant,int)", DB, "getFpLayerInformation(QVariant,int)", S},
    {48, I, DB, "sigSendFpLayerName(QString,QString)", Party::LayerMapping, "setFpLayerName(QString,QString)", G},
    {49, I, Party::LayerMapping, "sigUpdateFpLayerMasterZemraName(QString,QString,int)",
        DB, "updatetZemraLayerInfo(QString,QString,int)", S},
}};
// clang-format on

#undef ZEMRA_PAD_DETAIL
#undef ZEMRA_PAD_MASTER

// Returns the pointer as it stands, null included, so callers must check it. The return after the
// switch serves only a value outside the enumeration.
QObject *Parties::object(Party party) const
{
    switch (party) {
    case Party::Root:
        return root;
    case Party::Wrapper:
        return wrapper;
    case Party::LocalDb:
        return localDb;
    case Party::MasterDb:
        return masterDb;
    case Party::ImportWnd:
        return importWnd;
    case Party::ZemraImportWnd:
        return zemraImportWnd;
    case Party::ExportWnd:
        return exportWnd;
    case Party::LayerMapping:
        return layerMapping;
    case Party::UploadWnd:
        return uploadWnd;
    case Party::TreeView:
        return treeView;
    }
    return nullptr;
}

// Needs root to be set and its children created, since an object that appears later stays null
// here until the next call. Each call overwrites all six pointers, and a null root clears them.
void Parties::lookUp()
{
    // Paired with lookupNames by position: a name added, removed or moved there needs the same
    // change here, or a pointer receives the wrong object or the loop runs past this array.
    QObject **found[] = {&importWnd, &zemraImportWnd, &exportWnd, &layerMapping, &uploadWnd, &treeView};
    for (std::size_t i = 0; i < lookupNames.size(); ++i)
        *found[i] =
            root ? root->findChild<QObject *>(QLatin1String(lookupNames[i]), Qt::FindChildrenRecursively)
                 : nullptr;
}

// Tells an optional window that is absent, which is no error, from a broken connection. The tree
// view has no condition, so without it row 13 is attempted and refused with a warning.
static bool conditionHolds(Condition condition, const Parties &parties)
{
    switch (condition) {
    case Condition::Always:
        return true;
    case Condition::ImportWndFound:
        return parties.importWnd;
    case Condition::ZemraImportWndFound:
        return parties.zemraImportWnd;
    case Condition::UploadWndFound:
        return parties.uploadWnd;
    }
    return false;
}

static Outcome connectOne(const Connection &row, const Parties &parties)
{
    QObject *sender = parties.object(row.sender);
    QObject *receiver = parties.object(row.receiver);
    // When both parties are missing, the warning names only the sender.
    if (!sender || !receiver) {
        qWarning().nospace() << "Connection " << row.number
                             << " refused: " << (sender ? "receiver" : "sender") << " missing (" << row.signal
                             << " -> " << row.target << ")";
        return Outcome::Refused;
    }
    const QMetaObject *sm = sender->metaObject();
    const QMetaObject *rm = receiver->metaObject();
    // The look-up compares normalised signatures, so the table must hold them that way: no spaces,
    // and QString where the C++ declaration says const QString &. Any difference gives -1. The
    // meta-object is that of the actual object, so signals declared in QML are found as well.
    const int signalIndex = sm->indexOfSignal(row.signal);
    // A Signal target must really be a signal, which the connection then emits in turn. The other
    // kinds accept any method the meta-object knows, QML functions included.
    const int targetIndex =
        row.kind == TargetKind::Signal ? rm->indexOfSignal(row.target) : rm->indexOfMethod(row.target);
    if (signalIndex < 0 || targetIndex < 0) {
        qWarning().nospace() << "Connection " << row.number << " refused: no "
                             << (signalIndex < 0 ? row.signal : row.target) << " on "
                             << (signalIndex < 0 ? sender : receiver);
        return Outcome::Refused;
    }
    // The target may take fewer arguments than the signal sends: row 8 connects
    // sigSendMsg(QString) to showMsg(). An automatic connection calls the target directly when the
    // signal is emitted in the receiver's thread and queues the call otherwise.
    const QMetaObject::Connection made = QObject::connect(sender, sm->method(signalIndex), receiver,
                                                          rm->method(targetIndex), Qt::AutoConnection);
    // Both methods can exist and the connection still fail, for instance when their argument types
    // do not match.
    return made ? Outcome::Made : Outcome::Refused;
}

// Call it once for a set of parties, after lookUp(): the connections are not made unique, so a
// second call would make each target run twice per signal. The outcome at index i belongs to row
// number i + 1, and this holds only while the table stays numbered in order.
Outcomes connectAll(const Parties &parties)
{
    Outcomes outcomes;
    outcomes.reserve(connectionCount);
    // A refused or skipped row still appends its outcome and does not stop the rows after it, so
    // the list is as long as the table.
    for (const Connection &row : connections)
        outcomes.append(conditionHolds(row.made, parties) ? connectOne(row, parties) : Outcome::NotAttempted);
    return outcomes;
}

} // namespace Wiring
