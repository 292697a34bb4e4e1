/*
 * Turns KiCad footprint files, read into Node trees by parse, into the pins, padstacks and pads of
 * a StandIn::Library. addFolder finds the files and hands them to addFile, which walks the pads of
 * one footprint and works out copper, drill, and mask and paste openings. Pads and padstacks are
 * stored by names built from their measures, so equal ones are shared between footprints; a pin
 * refers to its padstack by name and a padstack to its pads by name. What the target cannot hold
 * is counted through approximate, and a skipped file leaves a line in the failures.
 */
#include "kicadlibrary.h"

#include "sexpr.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace KiCad {

namespace {

// Ids of the project file's lookup tables.
enum Unit
{
    Millimetre = 3
};
// Copper pads get Round and Oblong, drill holes Circle and Oval for the same outlines, so the id
// alone tells a hole from copper in padName.
enum Shape
{
    Rectangle = 3,
    RectangleRound = 4,
    RectangleChamfered = 5,
    Oblong = 6,
    Oval = 15,
    Round = 16,
    Circle = 17
};
enum PadstackMount
{
    SurfaceMount = 1,
    ThroughHole = 2
};
enum FootprintMount
{
    FpSurfaceMount = 1,
    FpThroughHole = 2,
    FpMixed = 3,
    FpMechanical = 6
};
// The values also set the order of a padstack: addFile sorts by them and compares the result with
// lists written in ascending order. Changing one can change which padstack names carry a digest.
enum PadLayer
{
    RegularTop = 1,
    RegularInternal = 2,
    RegularBottom = 3,
    DrillLayer = 7, // the drill hole stands on the top anti-pad layer, as in the stand-in samples
    SolderTop = 10,
    SolderBottom = 11,
    PasteTop = 12,
    PasteBottom = 13
};

// A measure as text: at most six decimals (KiCad's nanometre grid), no trailing zeros.
QString number(double value)
{
    // Rounding comes first so that a tiny negative such as -0.0000001 turns into zero and is
    // caught by the next test.
    double rounded = std::round(value * 1e6) / 1e6;
    if (rounded == 0)
        rounded = 0; // no "-0"
    QString text = QString::number(rounded, 'f', 6);
    // The text has six decimals here, so the loop stops at the point and cannot eat zeros of the
    // whole part: "10.000000" becomes "10." and then "10".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// Names in the library file hold no blanks.
QString plainName(const QByteArray &raw, bool *changed)
{
    QString name = QString::fromUtf8(raw);
    QString plain = name;
    // Each blank is replaced by itself, so two in a row give "__". Different source names can meet
    // here: "A B" and "A_B" both end as "A_B".
    plain.replace(QRegExp(QStringLiteral("\\s")), QStringLiteral("_"));
    *changed = plain != name;
    return plain;
}

// The flags tell "not given" from "given as 0". A pad that states 0 must override the footprint's
// margin, which the value alone could not show.
struct Margins
{
    bool hasMask = false;
    double mask = 0;
    bool hasPaste = false;
    double paste = 0;
    bool hasPasteRatio = false;
    double pasteRatio = 0;
};

// Serves both the footprint and the single pad. An entry whose number cannot be read leaves value
// 0 and its flag false, as if it were absent.
Margins readMargins(const Node &node)
{
    Margins m;
    if (const Node *n = node.child("solder_mask_margin"))
        m.mask = n->number(1, 0, &m.hasMask);
    if (const Node *n = node.child("solder_paste_margin"))
        m.paste = n->number(1, 0, &m.hasPaste);
    if (const Node *n = node.child("solder_paste_margin_ratio"))
        m.pasteRatio = n->number(1, 0, &m.hasPasteRatio);
    // Read last, so it wins if a node has both spellings.
    if (const Node *n = node.child("solder_paste_ratio")) // the footprint-level spelling
        m.pasteRatio = n->number(1, 0, &m.hasPasteRatio);
    return m;
}

// Only the presence of an entry counts, not its value; the result does no more than raise a
// counter.
bool hasThermalSettings(const Node &node)
{
    return node.child("thermal_width") || node.child("thermal_gap") || node.child("thermal_bridge_width") ||
           node.child("zone_connect");
}

// Grows a pad by `margin` on every side and by `ratio` of its size; false when nothing is left.
bool grow(StandIn::Pad *pad, double margin, double ratio)
{
    if (pad->shapeId == Round || pad->shapeId == Circle) {
        // The margin applies on both sides, hence the factor 2: diameter 1.5 with margin 0.05
        // gives 1.6, and with ratio -0.1 alone gives 1.2.
        pad->diameter += 2 * (margin + ratio * pad->diameter);
        pad->width = pad->height = pad->diameter;
        return pad->diameter > 0;
    }
    // Taken before width and height change, because the corner must follow the original shorter
    // side. A 1 x 2 pad with corner 0.25 and margin 0.05 becomes 1.1 x 2.1 with corner 0.3.
    const double grownBy = margin + ratio * std::min(pad->width, pad->height);
    pad->width += 2 * (margin + ratio * pad->width);
    pad->height += 2 * (margin + ratio * pad->height);
    // A sharp corner stays sharp, and a shrinking one stops at 0: corner 0.1 with margin -0.15
    // gives 0, not -0.05.
    if (pad->corner > 0)
        pad->corner = std::max(0.0, pad->corner + grownBy);
    // The pad has been changed even when this is false, so callers pass a copy they can throw
    // away.
    return pad->width > 0 && pad->height > 0;
}

// The result is the key of the library's pad table, so it must spell out every measure that tells
// two pads of one shape apart. A rounded rectangle of 1.5 x 0.6 with radius 0.15 gives
// "RR1.5x0.6r0.15"; sizes that agree to six decimals share a name.
QString padName(const StandIn::Pad &pad)
{
    switch (pad.shapeId) {
    case Round:
        return QStringLiteral("C") + number(pad.diameter);
    case Circle:
        return QStringLiteral("DRILL") + number(pad.diameter);
    case Oval:
        return QStringLiteral("SLOT") + number(pad.width) + QLatin1Char('x') + number(pad.height);
    case Oblong:
        return QStringLiteral("O") + number(pad.width) + QLatin1Char('x') + number(pad.height);
    case RectangleRound:
        return QStringLiteral("RR") + number(pad.width) + QLatin1Char('x') + number(pad.height) +
               QLatin1Char('r') + number(pad.corner);
    case RectangleChamfered:
        return QStringLiteral("RC") + number(pad.width) + QLatin1Char('x') + number(pad.height) +
               QLatin1Char('c') + number(pad.corner);
    // Stands for Rectangle. A new shape id needs its own case, or its pads would share names with
    // plain rectangles.
    default:
        return QStringLiteral("R") + number(pad.width) + QLatin1Char('x') + number(pad.height);
    }
}

// Bounding box of a custom pad's drawing, in the pad's own frame.
struct Box
{
    bool empty = true;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    void add(double x, double y, double grow = 0)
    {
        // The first point sets all four edges. Merged with the initial zeros instead, a drawing
        // away from the origin would stretch the box back to it.
        if (empty) {
            x0 = x - grow;
            x1 = x + grow;
            y0 = y - grow;
            y1 = y + grow;
            empty = false;
            return;
        }
        x0 = std::min(x0, x - grow);
        x1 = std::max(x1, x + grow);
        y0 = std::min(y0, y - grow);
        y1 = std::max(y1, y + grow);
    }
};

// Widens the box by one drawing element. A missing line width counts as 0, so only the bare
// outline is taken.
void addPrimitive(const Node &prim, Box *box)
{
    double width = 0;
    if (const Node *w = prim.child("width"))
        width = w->number(1);
    // A stroke lies centred on its path, so half its width sticks out: a line from (0,0) to (1,0)
    // of width 0.2 spans x from -0.1 to 1.1.
    const double half = width / 2;
    const QByteArray kind = prim.head();
    if (kind == "gr_poly") {
        if (const Node *pts = prim.child("pts")) {
            for (const Node &xy : pts->items) {
                if (xy.head() == "xy")
                    box->add(xy.number(1), xy.number(2), half);
            }
        }
    } else if (kind == "gr_circle") {
        // The end is a point on the circle, so the radius is its distance from the centre: centre
        // (0,0) and end (0.3,0.4) give 0.5, and a width of 0.1 makes the reach 0.55. Without both
        // points nothing is added.
        const Node *c = prim.child("center");
        const Node *e = prim.child("end");
        if (c && e) {
            const double r = std::hypot(e->number(1) - c->number(1), e->number(2) - c->number(2));
            box->add(c->number(1), c->number(2), r + half);
        }
    } else {
        // Lines, rectangles and arcs: their defining points (an arc may bulge a little beyond).
        for (const char *key : {"start", "mid", "end", "center"}) {
            if (const Node *p = prim.child(key))
                box->add(p->number(1), p->number(2), half);
        }
    }
}

} // namespace

// The first pad stored under a name stays; later ones only get the name back for their stack. This
// relies on the caller passing padName's result for that same pad.
QString LibraryConverter::addPad(const StandIn::Pad &pad, const QString &name)
{
    if (!m_library.pads.contains(name)) {
        StandIn::Pad stored = pad;
        stored.name = name;
        m_library.pads.insert(name, stored);
    }
    return name;
}

// All refusals come before the first pad is stored. After the duplicate check no path returns
// false, so a skipped file leaves no pads or padstacks behind in the library.
bool LibraryConverter::addFile(const QString &path)
{
    // Counted before any check, so the total includes files that are then skipped.
    ++m_summary.files;
    auto fail = [&](const QString &why) {
        m_summary.failures << QStringLiteral("%1: %2").arg(path, why);
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot be read: ") + file.errorString());
    Node root;
    QByteArray error;
    if (!parse(file.readAll(), &root, &error))
        return fail(QStringLiteral("not a footprint file: ") + QString::fromUtf8(error));
    if (root.head() != "footprint" && root.head() != "module")
        return fail(QStringLiteral("not a footprint file: it begins with \"(%1\"")
                        .arg(QString::fromUtf8(root.head())));
    // text gives an empty name when the item is missing or is a list; the file name then stands
    // in, cut at its last dot, so "SOT-23.kicad_mod" gives "SOT-23".
    QByteArray rawName = root.text(1);
    if (rawName.isEmpty())
        rawName = QFileInfo(path).completeBaseName().toUtf8();
    bool renamed = false;
    const QString name = plainName(rawName, &renamed);
    // Compared after blanks are replaced, and against every footprint this converter has taken so
    // far, whatever its folder: the first one wins and the later file is skipped.
    if (m_info.contains(name))
        return fail(QStringLiteral("footprint \"%1\" is already converted from %2")
                        .arg(name, m_info.value(name).file));
    if (renamed)
        approximate(QStringLiteral("footprint names with blanks (blanks made \"_\")"));

    StandIn::Footprint fp;
    fp.name = name;
    fp.unitId = Millimetre;
    FootprintInfo info;
    info.file = path;
    const Margins fpMargins = readMargins(root);
    if (hasThermalSettings(root))
        approximate(QStringLiteral("thermal relief settings (not carried)"));

    // A set, because many drawings and pads name the same layer.
    QSet<int> layers;
    // Names outside the table, copper layers among them, yield an empty list and add nothing. A
    // wildcard such as "*.Mask" adds both of its sides.
    auto addLayer = [&](const QByteArray &layer) {
        static const QHash<QByteArray, QList<int>> map = {
            {"F.Fab", {1}},      {"B.Fab", {2}},        {"F.SilkS", {3}},      {"B.SilkS", {4}},
            {"F.CrtYd", {7}},    {"B.CrtYd", {8}},      {"F.Mask", {9}},       {"B.Mask", {10}},
            {"*.Mask", {9, 10}}, {"F.Paste", {11}},     {"B.Paste", {12}},     {"*.Paste", {11, 12}},
            {"Edge.Cuts", {18}}, {"F.Silkscreen", {3}}, {"B.Silkscreen", {4}}, {"F.Courtyard", {7}},
            {"B.Courtyard", {8}}};
        for (int id : map.value(layer))
            layers.insert(id);
    };
    bool anySmd = false;
    bool anyThrough = false;

    for (const Node &item : root.items) {
        if (!item.isList)
            continue;
        const QByteArray head = item.head();
        if (head != "pad") {
            // A drawing contributes only the layer it stands on; its shape is not converted.
            if (head.startsWith("fp_")) {
                if (const Node *layer = item.child("layer"))
                    addLayer(layer->text(1));
            }
            continue;
        }
        // Counted before any pad is dropped, so it equals droppedPads plus the pins appended
        // below.
        ++info.sourcePads;
        // A pad reads (pad "1" smd roundrect ...): after the head come pin name, type and shape.
        const QByteArray type = item.text(2);
        const QByteArray shape = item.text(3);
        QList<QByteArray> padLayers;
        if (const Node *l = item.child("layers")) {
            // Starts at 1 because item 0 is the word "layers" itself.
            for (size_t i = 1; i < l->items.size(); ++i)
                padLayers << l->text(i);
        }
        bool top = false, bottom = false, inner = false;
        for (const QByteArray &l : padLayers) {
            if (l == "*.Cu" || l == "F&B.Cu") {
                top = bottom = true;
                // The wildcard reaches the inner layers only for plated through pads. The "inner
                // ||" keeps a flag set by an earlier entry, so the order of the layer names does
                // not matter.
                inner = inner || type == "thru_hole";
            } else if (l == "F.Cu") {
                top = true;
            } else if (l == "B.Cu") {
                bottom = true;
            } else if (l.startsWith("In") && l.endsWith(".Cu")) {
                inner = true;
            }
        }
        // Tested before the copper check, so a non-plated hole is counted as a hole whichever
        // layers it lists.
        if (type == "np_thru_hole") {
            ++info.droppedPads;
            ++m_summary.droppedHoles;
            continue;
        }
        // The dropped pad also skips addLayer further down, so its mask or paste layers do not
        // count for the footprint.
        if (!top && !bottom && !inner) {
            ++info.droppedPads;
            ++m_summary.droppedApertures;
            continue;
        }
        const bool through = type == "thru_hole";
        if (!through && type != "smd" && type != "connect") {
            ++info.droppedPads;
            ++m_summary.droppedApertures;
            approximate(QStringLiteral("pads of unknown type \"%1\" (dropped)").arg(QString::fromUtf8(type)));
            continue;
        }
        if (hasThermalSettings(item))
            approximate(QStringLiteral("thermal relief settings (not carried)"));

        // The copper pad.
        const Node *at = item.child("at");
        const Node *size = item.child("size");
        StandIn::Pad copper;
        copper.unitId = Millimetre;
        double w = size ? size->number(1) : 0;
        // A size with a single number means a square: (size 1.5) gives 1.5 x 1.5. Without a size
        // both stay 0 and the pad is dropped below.
        double h = size ? size->number(2, w) : 0;
        if (shape == "circle") {
            copper.shapeId = Round;
            copper.diameter = w;
            h = w;
        } else if (shape == "oval") {
            copper.shapeId = Oblong;
        } else if (shape == "roundrect") {
            // Corner radius and chamfer are fractions of the shorter side.
            const Node *chamfer = item.child("chamfer");
            const double shorter = std::min(w, h);
            // The list needs at least one corner name after its head; an empty (chamfer) is
            // treated as a plain rounded rectangle.
            if (chamfer && chamfer->items.size() > 1) {
                copper.shapeId = RectangleChamfered;
                const Node *ratio = item.child("chamfer_ratio");
                copper.corner = (ratio ? ratio->number(1) : 0) * shorter;
                approximate(QStringLiteral("chamfered pads (which corners, and any rounding, not carried)"));
            } else {
                copper.shapeId = RectangleRound;
                const Node *ratio = item.child("roundrect_rratio");
                // 0.25 applies when the pad gives no ratio: a 1.6 x 0.8 pad then gets a radius of
                // 0.2.
                copper.corner = (ratio ? ratio->number(1) : 0.25) * shorter;
            }
        } else if (shape == "trapezoid") {
            copper.shapeId = Rectangle;
            approximate(QStringLiteral("trapezoid pads (as rectangles)"));
        } else if (shape == "custom") {
            // The anchor goes in first, so the box is never empty even without primitives. A 1 x 1
            // rectangular anchor and a thin polygon reaching x = 2 span -0.5 to 2, a width of 2.5.
            Box box;
            const Node *options = item.child("options");
            const Node *anchor = options ? options->child("anchor") : nullptr;
            if (anchor && anchor->text(1) == "circle")
                box.add(0, 0, w / 2);
            else {
                box.add(-w / 2, -h / 2);
                box.add(w / 2, h / 2);
            }
            if (const Node *prims = item.child("primitives")) {
                for (const Node &prim : prims->items) {
                    if (prim.isList)
                        addPrimitive(prim, &box);
                }
            }
            copper.shapeId = Rectangle;
            w = box.x1 - box.x0;
            h = box.y1 - box.y0;
            approximate(QStringLiteral("custom pads (as their bounding rectangle)"));
        } else {
            copper.shapeId = Rectangle;
            if (shape != "rect")
                approximate(QStringLiteral("pads of unknown shape \"%1\" (as rectangles)")
                                .arg(QString::fromUtf8(shape)));
        }
        // Round pads carry their diameter in width and height as well, the same rule grow keeps.
        if (copper.shapeId != Round) {
            copper.width = w;
            copper.height = h;
        } else {
            copper.width = copper.height = copper.diameter;
        }
        // Written as a negation so that a NaN size, which fails every comparison, is dropped too.
        // It stands before addPad, so such a pad never enters the library.
        if (!(w > 0 && h > 0)) {
            ++info.droppedPads;
            ++m_summary.droppedApertures;
            approximate(QStringLiteral("pads without a size (dropped)"));
            continue;
        }
        const QString copperName = addPad(copper, padName(copper));

        // Pairs of layer id and pad name; the pad itself is looked up by that name in the library.
        QList<QPair<int, QString>> stack;
        if (top)
            stack.append({RegularTop, copperName});
        if (through && inner)
            stack.append({RegularInternal, copperName});
        if (bottom)
            stack.append({RegularBottom, copperName});

        // The drill.
        if (through) {
            const Node *drill = item.child("drill");
            StandIn::Pad hole;
            hole.unitId = Millimetre;
            // An oval drill reads (drill oval 1 1.8), so its measures start one item later than in
            // (drill 0.8). With one measure the slot is as high as it is wide.
            if (drill && drill->text(1) == "oval") {
                hole.shapeId = Oval;
                hole.width = drill->number(2);
                hole.height = drill->number(3, hole.width);
            } else if (drill) {
                hole.shapeId = Circle;
                hole.diameter = hole.width = hole.height = drill->number(1);
            }
            if (drill && drill->child("offset")) {
                const Node *offset = drill->child("offset");
                // An offset of 0 0 loses nothing and is not reported.
                if (offset->number(1) != 0 || offset->number(2) != 0)
                    approximate(QStringLiteral("drill offsets (not carried)"));
            }
            if (hole.width > 0 && hole.height > 0)
                stack.append({DrillLayer, addPad(hole, padName(hole))});
            else
                approximate(QStringLiteral("through pads without a drill size"));
        }

        // Solder mask and paste openings: the copper pad grown by the margins of the pad, else
        // of the footprint.
        const Margins margins = readMargins(item);
        // The pad's value replaces the footprint's, it is not added to it, and each of the three
        // is chosen on its own. With 0.05 on the footprint and 0 on the pad, the mask opening is
        // exactly the copper.
        const double mask = margins.hasMask ? margins.mask : fpMargins.mask;
        const double paste = margins.hasPaste ? margins.paste : fpMargins.paste;
        const double pasteRatio = margins.hasPasteRatio ? margins.pasteRatio : fpMargins.pasteRatio;
        // Works on a copy of the copper pad. With zero margin and ratio the copy gets the copper's
        // own name, so no new pad is stored and the stack can still match the plain one.
        auto opening = [&](int layerId, double margin, double ratio) {
            StandIn::Pad pad = copper;
            if (!grow(&pad, margin, ratio)) {
                approximate(QStringLiteral("openings that margins shrink to nothing (dropped)"));
                return;
            }
            stack.append({layerId, addPad(pad, padName(pad))});
        };
        for (const QByteArray &l : padLayers) {
            if (l == "F.Mask" || l == "*.Mask")
                opening(SolderTop, mask, 0);
            if (l == "B.Mask" || l == "*.Mask")
                opening(SolderBottom, mask, 0);
            if (l == "F.Paste" || l == "*.Paste")
                opening(PasteTop, paste, pasteRatio);
            if (l == "B.Paste" || l == "*.Paste")
                opening(PasteBottom, paste, pasteRatio);
            addLayer(l);
        }
        // Needed before unique, which drops only neighbours, and before the comparison with the
        // plain stack. A pad listing both "F.Mask" and "*.Mask" yields its top opening twice; one
        // remains.
        std::sort(stack.begin(), stack.end());
        stack.erase(std::unique(stack.begin(), stack.end()), stack.end());

        // One padstack a distinct definition, named after its copper pad and drill; a definition
        // that differs from the plain one (other openings, one side only) gets a short digest.
        StandIn::Padstack ps;
        ps.mountTypeId = through ? ThroughHole : SurfaceMount;
        ps.layers = stack;
        // For example "TH_C1.6_DRILL0.8" for a round through pad, or "SMD_R1x0.5" for a rectangle
        // on top.
        QString base =
            (through ? QStringLiteral("TH_") : (top ? QStringLiteral("SMD_") : QStringLiteral("SMDB_"))) +
            copperName;
        QString drillName;
        for (const auto &l : stack) {
            if (l.first == DrillLayer)
                drillName = l.second;
        }
        if (!drillName.isEmpty())
            base += QLatin1Char('_') + drillName;
        // What the stack looks like with the usual layers and no margins. The entries must stay in
        // ascending layer order, since the sorted stack is compared with them one by one; a
        // surface pad with copper on both sides is measured against the top list and so differs.
        QList<QPair<int, QString>> plain;
        if (through) {
            plain = {{RegularTop, copperName}, {RegularInternal, copperName}, {RegularBottom, copperName}};
            if (!drillName.isEmpty())
                plain.append({DrillLayer, drillName});
            plain.append({SolderTop, copperName});
            plain.append({SolderBottom, copperName});
        } else if (top) {
            plain = {{RegularTop, copperName}, {SolderTop, copperName}, {PasteTop, copperName}};
        } else {
            plain = {{RegularBottom, copperName}, {SolderBottom, copperName}, {PasteBottom, copperName}};
        }
        ps.name = base;
        if (stack != plain) {
            // The key lists the mount type and each layer with its pad: a 1 x 0.5 surface pad with
            // top copper only gives "1 1=R1x0.5". Equal definitions therefore get equal names on
            // every run, while any change to this text renames those padstacks.
            QByteArray key = QByteArray::number(ps.mountTypeId);
            for (const auto &l : stack)
                key += ' ' + QByteArray::number(l.first) + '=' + l.second.toUtf8();
            ps.name +=
                QLatin1Char('_') +
                QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Md5).toHex().left(6));
        }
        if (!m_library.padstacks.contains(ps.name))
            m_library.padstacks.insert(ps.name, ps);

        StandIn::Pin pin;
        bool pinRenamed = false;
        pin.name = plainName(item.text(1), &pinRenamed);
        if (pinRenamed)
            approximate(QStringLiteral("pad names with blanks (blanks made \"_\")"));
        if (pin.name.isEmpty()) {
            pin.name = unnamedPin();
            approximate(QStringLiteral("unnamed pads (named \"%1\")").arg(unnamedPin()));
        }
        pin.padstack = ps.name;
        pin.x = at ? at->number(1) : 0;
        pin.y = at ? -at->number(2) : 0; // KiCad's y axis points down
        // fmod keeps the sign of the angle, hence the correction below: -90 becomes 270, and 450
        // becomes 90.
        double rotation = at ? std::fmod(at->number(3), 360.0) : 0;
        if (rotation < 0)
            rotation += 360;
        pin.rotation = std::round(rotation * 1e6) / 1e6;
        // Side 2 goes only to surface pads whose copper is on the bottom alone; through pads get 1
        // whatever layers they list.
        pin.side = !top && bottom && !through ? 2 : 1;
        // Pads with the same name each become a pin of their own; nothing merges them.
        fp.pins.append(pin);
        (through ? anyThrough : anySmd) = true;
    }

    // Only kept pads set the two flags, so a footprint with no pads left, such as one with nothing
    // but non-plated holes, falls through to FpMechanical.
    fp.mountTypeId = anySmd && anyThrough ? FpMixed
                     : anyThrough         ? FpThroughHole
                     : anySmd             ? FpSurfaceMount
                                          : FpMechanical;
    fp.layers = layers.values();
    // A QSet has no fixed order; sorting keeps the output the same from run to run.
    std::sort(fp.layers.begin(), fp.layers.end());
    m_summary.pins += fp.pins.size();
    ++m_summary.footprints;
    m_library.footprints.append(fp);
    // From here on the name is taken, as the duplicate check reads this table.
    m_info.insert(name, info);
    return true;
}

int LibraryConverter::addFolder(const QString &path)
{
    // The result is the growth of the running total, which also covers the nested calls below, so
    // their return values are not needed.
    const int before = m_summary.footprints;
    QDir dir(path);
    if (!dir.exists()) {
        m_summary.failures << QStringLiteral("%1: no such folder").arg(path);
        return 0;
    }
    // A trailing slash is accepted, as a path typed in a shell often ends with one.
    if (path.endsWith(QLatin1String(".pretty")) || path.endsWith(QLatin1String(".pretty/"))) {
        // Sorting by name fixes the order of conversion, and with it which of two footprints of
        // the same name is kept.
        const QStringList files = dir.entryList({QStringLiteral("*.kicad_mod")},
                                                QDir::Files | QDir::Readable | QDir::Hidden, QDir::Name);
        for (const QString &file : files)
            addFile(dir.filePath(file));
        // Unreadable files are reported too, not silently passed over.
        const QStringList all =
            dir.entryList({QStringLiteral("*.kicad_mod")}, QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString &file : all) {
            if (!files.contains(file)) {
                // These files never pass through addFile, so they are counted here to keep the
                // total of files complete.
                ++m_summary.files;
                m_summary.failures << QStringLiteral("%1: cannot be read").arg(dir.filePath(file));
            }
        }
    } else {
        const QStringList libraries = dir.entryList({QStringLiteral("*.pretty")}, QDir::Dirs, QDir::Name);
        if (libraries.isEmpty())
            m_summary.failures << QStringLiteral("%1: holds no \"*.pretty\" folder").arg(path);
        // The call for a ".pretty" path takes the branch above, so the descent ends there.
        for (const QString &library : libraries)
            addFolder(dir.filePath(library));
    }
    return m_summary.footprints - before;
}

// Padstacks and pads are the sizes of the shared tables, thus distinct definitions, while pins
// counts each one placed. The approximations come out in alphabetical order, as QMap iterates by
// key.
QString LibraryConverter::summaryText() const
{
    QString text;
    text +=
        QStringLiteral("files read: %1, skipped: %2\n").arg(m_summary.files).arg(m_summary.failures.size());
    text += QStringLiteral("footprints: %1\n").arg(m_summary.footprints);
    text += QStringLiteral("pins: %1\n").arg(m_summary.pins);
    text += QStringLiteral("padstacks: %1\n").arg(m_library.padstacks.size());
    text += QStringLiteral("pads: %1\n").arg(m_library.pads.size());
    text += QStringLiteral("dropped non-plated holes: %1\n").arg(m_summary.droppedHoles);
    text += QStringLiteral("dropped pads without copper: %1\n").arg(m_summary.droppedApertures);
    for (auto it = m_summary.approximated.cbegin(); it != m_summary.approximated.cend(); ++it)
        text += QStringLiteral("approximated: %1: %2\n").arg(it.key()).arg(it.value());
    return text;
}

} // namespace KiCad
