#pragma once

// The library rows of the master or of one project, read whole into memory in a few queries, with
// the content of each item as comparable text: what the checks of the sequence test compare
// before and after a step, and between a project row and the master row it notes.

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace TestSupport {
class MasterTestDb;
}

namespace Sequences {

// Runs one SELECT and gives its rows.
using RowReader = std::function<QList<QVariantList>(const QString &sql)>;

struct LayerRow
{
    int layer = 0, seq = 0, pad = 0;
};

struct PinRow
{
    QString name;
    QString place; // x, y, orientation, mount side as text
    int padstack = 0;
};

// One header row. Master rows fill state, active, local and user; project rows fill
// revisionCloud, cloud (the note of the master row) and downloaded.
struct ItemRow
{
    int id = 0;
    QString name;
    QString values; // pads: the 25 values after the name; padstacks: the mount type; footprints: the header
    int revision = 0;
    int state = 0, active = 0, local = 0, user = 0;
    int revisionCloud = 0, cloud = 0, downloaded = 0;
    QList<LayerRow> layers; // padstacks
    QList<PinRow> pins;     // footprints
};

struct Library
{
    bool master = false;
    QMap<int, ItemRow> pads, padstacks, footprints;
    // A project's record of the names the program gave its rows on arrival: "f:12" (the kind
    // letter and the row's id) -> the name.
    QHash<QString, QString> givenNames;

    static Library readMaster(TestSupport::MasterTestDb &master);
    static Library readProject(const QString &path);

    // The content of an item, names left out: a pad's values; a padstack's mount type and its
    // layer rows with their pads' values; a footprint's header and pins with their padstacks'
    // content. Empty when the item is not there.
    QString padContent(int id) const;
    QString padstackContent(int id) const;
    QString footprintContent(int id) const;

    // "kind:id:name:revision:state/active" of every footprint and padstack revision, and the
    // counts of pads, pins and layer rows: what a review step may change.
    QStringList reviewState() const;
};

// Kind letters used in the ledger and the messages: 'f' footprint, 'p' padstack, 'a' pad.
QString kindWord(char kind);

} // namespace Sequences
