#pragma once

#include <QString>

namespace Platform {

// The folder the program treats as its own: the template project file, new working
// projects, the converters and the Allegro scripts lie there. It is the executable's
// folder unless an override is set (tests point it at a temporary folder).
QString applicationDirPath();

// An empty path removes the override.
void setApplicationDirOverride(const QString &path);

} // namespace Platform
