/*
 * Parses and writes the converters' line-based library text, and builds numbered sample libraries.
 * Reading fills a Library in one pass: a record may refer only to names already seen, so pads must
 * come before the padstacks that use them, and padstacks before pins. Layer and pin lines go to
 * the footprint opened last. Writing emits the groups in the order that reading needs. Failures
 * come back as false with a message in *error, and a failed read may leave the Library partly
 * filled.
 */
#include "library.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace StandIn {

// With duplicate names the first in the list wins. The result points into the list, so it holds
// only while footprints is unchanged; null means the name is unknown, which importFootprints turns
// into a skip.
const Footprint *Library::footprint(const QString &name) const
{
    for (const Footprint &fp : footprints) {
        if (fp.name == name)
            return &fp;
    }
    return nullptr;
}

QStringList Library::footprintNames() const
{
    QStringList names;
    for (const Footprint &fp : footprints)
        names << fp.name;
    return names;
}

namespace {

// The whole text must be a number: "3x" fails. A failure also sets *value to 0 in place of its
// default, so callers must go by the result.
bool toInt(const QString &text, int *value)
{
    bool ok = false;
    *value = text.toInt(&ok);
    return ok;
}

bool toDouble(const QString &text, double *value)
{
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok;
}

} // namespace

bool readLibrary(const QString &path, Library *library, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("%1: cannot be read: %2").arg(path, file.errorString());
        return false;
    }
    QTextStream in(&file);
    in.setCodec("UTF-8");
    int lineNo = 0;
    bool sawHeader = false;
    Footprint *current = nullptr;
    // Captures by reference so that the message carries the value lineNo has at the time of the
    // call.
    auto fail = [&](const QString &why) {
        *error = QStringLiteral("%1:%2: %3").arg(path).arg(lineNo).arg(why);
        return false;
    };
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Blank and comment lines count too, so the number in a message matches the line in an
        // editor.
        ++lineNo;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QRegExp(QStringLiteral("\\s+")));
        const QString &key = f.at(0);
        if (!sawHeader) {
            if (key != QLatin1String("ZSL") || f.value(1) != QLatin1String("1"))
                return fail(QStringLiteral("not a stand-in library (the first line must be \"ZSL 1\")"));
            sawHeader = true;
            continue;
        }
        if (key == QLatin1String("PAD")) {
            Pad pad;
            // The size test comes first so that the short-circuit keeps the indexes in range.
            // Seven fields leave the corner at 0; an eighth is parsed as the corner.
            if ((f.size() != 7 && f.size() != 8) || !toInt(f[2], &pad.unitId) || !toInt(f[3], &pad.shapeId) ||
                !toDouble(f[4], &pad.diameter) || !toDouble(f[5], &pad.width) ||
                !toDouble(f[6], &pad.height) || (f.size() == 8 && !toDouble(f[7], &pad.corner)))
                return fail(
                    QStringLiteral("PAD <name> <unit id> <shape id> <diameter> <width> <height> [<corner>]"));
            pad.name = f[1];
            library->pads.insert(pad.name, pad);
        } else if (key == QLatin1String("PADSTACK")) {
            Padstack ps;
            if (f.size() < 3 || !toInt(f[2], &ps.mountTypeId))
                return fail(QStringLiteral("PADSTACK <name> <mount type id> <layer id>=<pad> ..."));
            ps.name = f[1];
            for (int i = 3; i < f.size(); ++i) {
                int layer = 0;
                // Splits at the first '=' only: "1=RECT_1x0.6" gives layer 1 and pad RECT_1x0.6,
                // and a pad name may itself contain '='.
                const QString pad = f[i].section(QLatin1Char('='), 1);
                if (!toInt(f[i].section(QLatin1Char('='), 0, 0), &layer) || !library->pads.contains(pad))
                    return fail(QStringLiteral("bad layer \"%1\" (layer id=known pad name)").arg(f[i]));
                ps.layers.append(qMakePair(layer, pad));
            }
            library->padstacks.insert(ps.name, ps);
        } else if (key == QLatin1String("FOOTPRINT")) {
            Footprint fp;
            if (f.size() != 5 || !toInt(f[2], &fp.mountTypeId) || !toInt(f[3], &fp.unitId) ||
                !toDouble(f[4], &fp.height))
                return fail(QStringLiteral("FOOTPRINT <name> <mount type id> <unit id> <height>"));
            fp.name = f[1];
            library->footprints.append(fp);
            // Points into the list, whose elements may move on an append. The only append is the
            // one just above, so the pointer is renewed whenever that can happen.
            current = &library->footprints.last();
        } else if (key == QLatin1String("LAYER")) {
            int layer = 0;
            if (!current || f.size() != 2 || !toInt(f[1], &layer))
                return fail(QStringLiteral("LAYER <footprint layer id>, inside a FOOTPRINT"));
            current->layers.append(layer);
        } else if (key == QLatin1String("PIN")) {
            Pin pin;
            if (!current || f.size() != 7 || !toDouble(f[3], &pin.x) || !toDouble(f[4], &pin.y) ||
                !toDouble(f[5], &pin.rotation) || !toInt(f[6], &pin.side))
                return fail(
                    QStringLiteral("PIN <name> <padstack> <x> <y> <rotation> <side>, inside a FOOTPRINT"));
            if (!library->padstacks.contains(f[2]))
                return fail(QStringLiteral("unknown padstack \"%1\"").arg(f[2]));
            pin.name = f[1];
            pin.padstack = f[2];
            current->pins.append(pin);
        } else if (key == QLatin1String("END")) {
            current = nullptr;
        } else {
            return fail(QStringLiteral("unknown record \"%1\"").arg(key));
        }
    }
    if (!sawHeader)
        return fail(QStringLiteral("empty file"));
    return true;
}

bool writeLibrary(const QString &path, const Library &library, QString *error)
{
    // QSaveFile collects the text in a temporary file and replaces the target only at commit(), so
    // an existing library survives a failed write.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        *error = QStringLiteral("%1: cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << "ZSL 1\n";
    for (const Pad &pad : library.pads) {
        out << "PAD " << pad.name << ' ' << pad.unitId << ' ' << pad.shapeId << ' ' << pad.diameter << ' '
            << pad.width << ' ' << pad.height;
        // readLibrary takes a left-out corner as 0.
        if (pad.corner != 0)
            out << ' ' << pad.corner;
        out << '\n';
    }
    for (const Padstack &ps : library.padstacks) {
        out << "PADSTACK " << ps.name << ' ' << ps.mountTypeId;
        for (const auto &layer : ps.layers)
            out << ' ' << layer.first << '=' << layer.second;
        out << '\n';
    }
    for (const Footprint &fp : library.footprints) {
        out << "FOOTPRINT " << fp.name << ' ' << fp.mountTypeId << ' ' << fp.unitId << ' ' << fp.height
            << '\n';
        for (int layer : fp.layers)
            out << "LAYER " << layer << '\n';
        for (const Pin &pin : fp.pins)
            out << "PIN " << pin.name << ' ' << pin.padstack << ' ' << pin.x << ' ' << pin.y << ' '
                << pin.rotation << ' ' << pin.side << '\n';
        out << "END\n";
    }
    // The stream buffers its text; without the flush, the tail could still be missing from the
    // file when commit() puts it in place.
    out.flush();
    if (!file.commit()) {
        *error = QStringLiteral("%1: cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

Library numberedLibrary(int count)
{
    Library library;
    Pad pad;
    pad.name = QStringLiteral("RECT_1x0.6");
    pad.width = 1;
    pad.height = 0.6;
    library.pads.insert(pad.name, pad);
    Padstack padstack;
    padstack.name = QStringLiteral("SMD_1x0.6");
    padstack.layers = {{1, pad.name}};
    library.padstacks.insert(padstack.name, padstack);
    // The width comes from the largest number: count 1000 has 4 digits, so the names run from
    // FP_0001 to FP_1000. With count 0 the loop adds no footprint and the library holds just the
    // pad and the padstack.
    const int digits = QString::number(count).size();
    for (int i = 1; i <= count; ++i) {
        Footprint fp;
        fp.name = QStringLiteral("FP_%1").arg(i, digits, 10, QLatin1Char('0'));
        fp.layers = {1};
        for (int pin = 1; pin <= 2; ++pin)
            fp.pins.append(Pin{QString::number(pin), padstack.name, pin == 1 ? -1.0 : 1.0, 0, 0, 1});
        library.footprints.append(fp);
    }
    return library;
}

} // namespace StandIn
