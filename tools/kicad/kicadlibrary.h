#pragma once

#include "library.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

// Converts KiCad footprint libraries (folders "<name>.pretty" of "*.kicad_mod" files) into a
// stand-in library: footprints with their pins, one padstack a distinct pad definition, and the
// pads of each padstack layer, in millimetres and the project file's ids.
namespace KiCad {

// What one footprint of the source became.
struct FootprintInfo
{
    QString file;
    int sourcePads = 0;  // pads in the source file
    int droppedPads = 0; // non-plated holes and pads without copper (paste or mask openings)
};

struct Summary
{
    int files = 0;
    int footprints = 0;
    int pins = 0;
    int droppedHoles = 0;            // non-plated holes
    int droppedApertures = 0;        // pads without copper
    QMap<QString, int> approximated; // what the project file cannot hold, by kind
    QStringList failures;            // "<file>: <reason>", one per skipped file
};

class LibraryConverter
{
public:
    // Converts one footprint file; false (and a line in the failures) when it is skipped.
    bool addFile(const QString &path);
    // Converts every footprint of a "*.pretty" folder, or of every "*.pretty" folder inside the
    // given one. Returns the number of footprints converted.
    int addFolder(const QString &path);

    const StandIn::Library &library() const { return m_library; }
    const Summary &summary() const { return m_summary; }
    const QHash<QString, FootprintInfo> &footprints() const { return m_info; }
    // The summary as the tool prints it, one fact a line.
    QString summaryText() const;

    // The pin name an unnamed pad gets: the library format cannot hold an empty name.
    static QString unnamedPin() { return QStringLiteral("~"); }

private:
    void approximate(const QString &what) { ++m_summary.approximated[what]; }
    QString addPad(const StandIn::Pad &pad, const QString &name);

    StandIn::Library m_library;
    Summary m_summary;
    QHash<QString, FootprintInfo> m_info;
};

} // namespace KiCad
