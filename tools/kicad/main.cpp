// kicad2zsl: converts KiCad footprint libraries into a stand-in library file.
//   kicad2zsl <output.zsl> <folder>...
// A folder is a "*.pretty" library or a folder of them (/usr/share/kicad/footprints). The summary
// (footprints, padstacks, pads, what was approximated) goes to the standard output; every file
// that is skipped is named on the standard error. Exit code 0 when the library file was written,
// 1 when nothing could be converted or written, 2 on wrong arguments.
#include "kicadlibrary.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: kicad2zsl <output.zsl> <folder.pretty or folder of them>...\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    KiCad::LibraryConverter converter;
    for (const QString &folder : args.mid(1))
        converter.addFolder(folder);
    for (const QString &failure : converter.summary().failures)
        std::fprintf(stderr, "skipped %s\n", qPrintable(failure));
    if (converter.summary().footprints == 0) {
        std::fprintf(stderr, "no footprint converted\n");
        return 1;
    }
    QString error;
    if (!StandIn::writeLibrary(args.first(), converter.library(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s", qPrintable(converter.summaryText()));
    std::printf("written: %s in %lld ms\n", qPrintable(args.first()),
                static_cast<long long>(timer.elapsed()));
    return 0;
}
