#pragma once

#include "library.h"

#include <QString>
#include <QStringList>

// Reading and writing the program's project file (SQLite, the project schema).
namespace StandIn {

bool footprintNames(const QString &dbPath, QStringList *names, QString *error);

// Writes the chosen footprints of the library, with their padstacks and pads, into the project
// file in one transaction. A padstack or pad whose name the project already holds is reused;
// a footprint whose name it holds is skipped (listed in *skipped). `source` goes to the
// footprint's source column.
bool importFootprints(const QString &dbPath, const Library &library, const QStringList &names,
                      const QString &source, QStringList *skipped, QString *error);

// Reads the chosen footprints with what they use from the project file.
bool exportFootprints(const QString &dbPath, const QStringList &names, Library *library, QString *error);

} // namespace StandIn
