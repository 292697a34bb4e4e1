#pragma once

#include <QFile>
#include <QString>

namespace LocalDbTest {

// Marks an SQLite file as one that no writer may change: a write format version above 2 in the
// file header makes SQLite open the file read-only and refuse every write, also for root, whom
// file permissions do not stop.
inline bool makeReadOnly(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(18))
        return false;
    const char writeVersion = 3;
    return file.write(&writeVersion, 1) == 1;
}

} // namespace LocalDbTest
