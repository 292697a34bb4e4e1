#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The stand-in converters' library file: a small text format of our own (see README.md).
namespace StandIn {

struct Pad
{
    QString name;
    int unitId = 3;
    int shapeId = 16;
    double diameter = 0;
    double width = 0;
    double height = 0;
    double corner = 0; // corner radius or chamfer size of the rectangle shapes
};

struct Padstack
{
    QString name;
    int mountTypeId = 1;
    QList<QPair<int, QString>> layers; // pad layer id, pad name
};

struct Pin
{
    QString name;
    QString padstack;
    double x = 0;
    double y = 0;
    double rotation = 0;
    int side = 1;
};

struct Footprint
{
    QString name;
    int mountTypeId = 1;
    int unitId = 3;
    double height = 0;
    QList<int> layers; // footprint layer ids
    QList<Pin> pins;
};

struct Library
{
    QMap<QString, Pad> pads;
    QMap<QString, Padstack> padstacks;
    QList<Footprint> footprints;

    const Footprint *footprint(const QString &name) const;
    QStringList footprintNames() const;
};

// Reads a library file; false with "<file>:<line>: <reason>" in *error when it is not one.
bool readLibrary(const QString &path, Library *library, QString *error);
// Writes the footprints (with the padstacks and pads they use) as a library file.
bool writeLibrary(const QString &path, const Library &library, QString *error);

// A library of `count` two-pin footprints "FP_1" ... (numbers zero-padded to one width, so
// the names sort in number order) over one padstack and one pad: a large library for tests
// and benchmarks.
Library numberedLibrary(int count);

} // namespace StandIn
