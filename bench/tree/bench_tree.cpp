// Builds the project tree of a generated project the size of the largest public footprint
// libraries (15,000 footprints, 300,000 pins, 20,000 padstacks, 10,000 pads) and prints the
// build time beside the time of one plain scan of the tables it reads, and the memory the tree
// takes: the resident memory with the tree built minus that before the first build (the
// generation of the project and the scans come first, and their peak would hide the tree's), and
// the peak after the build.
// Usage: bench_tree [project file]   (generated beside the program when not given)
#include "shell/globals.h"
#include "tree/padstackmodel.h"
#include "tree/treemodel.h"
#include "treeproject.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using Bench::kFootprints;
using Bench::kPads;
using Bench::kPadstacks;
using Bench::kPinsPerFootprint;
using Bench::plainScan;

long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The resident memory now, once the allocator gave back what it holds free.
long residentKiB()
{
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

int countNodes(const TreeItem *item)
{
    int n = 1;
    for (int i = 0; i < item->childCount(); ++i)
        n += countNodes(item->child(i));
    return n;
}

void quiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    QTemporaryDir dir;
    QString path = app.arguments().value(1);
    if (!path.isEmpty() && !Bench::givenProjectIsThere(path))
        return 1;
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("bench.zem"));
        QElapsedTimer clock;
        clock.start();
        if (!Bench::generateTreeProject(path)) {
            std::fprintf(stderr, "could not generate the project file\n");
            return 1;
        }
        std::printf("generated %d footprints, %d pins, %d padstacks, %d pads in %lld ms\n", kFootprints,
                    kFootprints * kPinsPerFootprint, kPadstacks, kPads,
                    static_cast<long long>(clock.elapsed()));
    }
    std::vector<qint64> scans;
    for (int i = 0; i < 3; ++i)
        scans.push_back(plainScan(path));

    g_localDBFilePath = path;
    const long peakBefore = peakKiB();
    const long before = residentKiB();
    PadstackModel model;
    std::vector<qint64> builds;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer clock;
        clock.start();
        model.refreshPDSData();
        builds.push_back(clock.elapsed());
    }
    std::sort(scans.begin(), scans.end());
    std::sort(builds.begin(), builds.end());
    const qint64 build = builds[1];
    const qint64 scan = std::max<qint64>(scans[1], 1);
    std::printf("tree nodes: %d\n", countNodes(model.treeModel()->rootItem()));
    std::printf("tree build: %lld ms (median of 3; goal < 2000 ms)\n", static_cast<long long>(build));
    std::printf("plain scan: %lld ms (median of 3)\n", static_cast<long long>(scan));
    std::printf("build / scan: %.1f (goal <= 5)\n", double(build) / double(scan));
    const long after = residentKiB();
    std::printf(
        "tree memory: %ld MiB (resident with the tree built %ld MiB, before the first build %ld MiB)\n",
        (after - before) / 1024, after / 1024, before / 1024);
    std::printf("peak memory: %ld MiB (%ld MiB before the first build)\n", peakKiB() / 1024,
                peakBefore / 1024);
    return 0;
}
