#pragma once

#include <QMetaObject>
#include <QVector>

#include <array>

class QObject;

// The start-up's signal-to-slot wiring, kept as data: one row per connection, walked in order.
namespace Wiring {

// The objects that take part in the wiring.
enum class Party
{
    Root,           // the root window
    Wrapper,        // the first PadstackWrapper (loaderObj)
    LocalDb,        // zemraDB
    MasterDb,       // zemraMDB
    ImportWnd,      // objectName "importwnd"
    ZemraImportWnd, // objectName "zemraimportwnd"
    ExportWnd,      // objectName "exportwnd"
    LayerMapping,   // objectName "layermapping"
    UploadWnd,      // objectName "uploadwnd"
    TreeView,       // objectName "treeviewitem"
};

// When a row is made: always, or only when the named look-up found its object.
enum class Condition
{
    Always,
    ImportWndFound,
    ZemraImportWndFound,
    UploadWndFound
};

// What the target is: a C++ slot, a QML signal that re-emits, or a QML function called as a slot.
enum class TargetKind
{
    Slot,
    Signal,
    Function
};

struct Connection
{
    int number;
    Condition made;
    Party sender;
    const char *signal; // normalized signature
    Party receiver;
    const char *target; // normalized signature
    TargetKind kind;
};

constexpr int connectionCount = 49;
extern const std::array<Connection, connectionCount> connections;

// The objectNames the start-up looks up below the root window, in look-up order.
constexpr std::array<const char *, 6> lookupNames = {"importwnd",    "zemraimportwnd", "exportwnd",
                                                     "layermapping", "uploadwnd",      "treeviewitem"};

// The objects of one start-up; a looked-up object is null when the root holds no such name.
struct Parties
{
    QObject *root = nullptr;
    QObject *wrapper = nullptr;
    QObject *localDb = nullptr;
    QObject *masterDb = nullptr;
    QObject *importWnd = nullptr;
    QObject *zemraImportWnd = nullptr;
    QObject *exportWnd = nullptr;
    QObject *layerMapping = nullptr;
    QObject *uploadWnd = nullptr;
    QObject *treeView = nullptr;

    QObject *object(Party party) const;
    // Fills the six looked-up objects by a recursive objectName search below root.
    void lookUp();
};

enum class Outcome
{
    Made,
    NotAttempted,
    Refused
};

// Outcome of each row, in table order (index = number - 1).
using Outcomes = QVector<Outcome>;

// Makes the connections in table order, each with the automatic connection type. A row whose
// condition does not hold is not attempted; a row whose sender, receiver or signature is
// missing is refused with a warning and the walk goes on.
Outcomes connectAll(const Parties &parties);

} // namespace Wiring
