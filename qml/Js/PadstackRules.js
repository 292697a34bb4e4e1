.pragma library

// The padstack editor's rules that do not depend on a screen: units and their factors, the
// dialog's types, the hole name, the pad checks, the spoke limit, the completeness of the layer
// table and the map from stored pad layers to the table's rows.

// ---- Units ------------------------------------------------------------------------------------

var unitNames = ["Micron", "Mils", "Millimeter", "Centimeter", "Inch"];
var defaultUnit = 2;

// factors[from][to]: a value in unit `from` times the factor is the value in unit `to`.
var factors = [[1, 0.03937, 0.001, 0.0001, 0.0000393701], [25.4, 1, 0.0254, 0.00254, 0.001], [1000, 39.3701, 1, 0.1, 0.0393701], [10000, 393.701, 10, 1, 0.393701], [25400, 1000, 25.4, 2.54, 1]];

function validUnit(index) {
    return index >= 0 && index < unitNames.length;
}

function unitFactor(prev, cur) {
    if (prev === cur || !validUnit(prev) || !validUnit(cur))
        return 1;
    return factors[prev][cur];
}

// A field's text in another unit, rounded to four decimals. An empty text stays empty and a
// text that is not a number is left as it stands.
function convertText(text, factor) {
    var s = "" + text;
    if (s === "")
        return s;
    var v = parseNumber(s);
    if (!isFinite(v))
        return s;
    return "" + (Math.round(v * factor * 10000) / 10000);
}

// What a field shows in unit `unit`, from its origin {text, unit}: the text as the user typed it
// or as it was loaded, converted once. Every conversion starts from the origin, so a round trip
// through other units gives the origin back.
function textInUnit(origin, unit) {
    if (origin.unit === unit || !validUnit(origin.unit))
        return "" + origin.text;
    return convertText(origin.text, unitFactor(origin.unit, unit));
}

// The entry of a map keyed by a project file's ids (as text) for an id, `fallback` for one it
// does not hold.
function entryOfId(map, id, fallback) {
    var key = "" + Math.round(id);
    return map.hasOwnProperty(key) ? map[key] : fallback;
}

// The unit list's index of a project file's unit id (1 inch, 2 mils, 3 mm, 4 cm, 5 micron);
// -1 for an id the list does not know.
function unitIndexOfId(unitId) {
    var map = {
        "1": 4,
        "2": 1,
        "3": 2,
        "4": 3,
        "5": 0
    };
    return entryOfId(map, unitId, -1);
}

// ---- Padstack types ---------------------------------------------------------------------------

var typeNames = ["Surface Mount", "Through Hole", "Fiducial", "Mounting Hole", "Tooling Hole", "Through Hole Via", "Blind Buried Via", "Micro Via", "Shearing Hole", "Mechanical Hole"];

// The dialog's type index of a stored mount type name. The project file's own short names map
// to their kind; an unknown name is taken as a padstack with a hole.
function typeIndexOfMountName(name) {
    var i = typeNames.indexOf("" + name);
    if (i >= 0)
        return i;
    var aliases = {
        "SMD": 0,
        "SMT": 0,
        "THT": 1,
        "FIDUCIAL": 2,
        "MOUNTINGHOLE": 3,
        "TOOLINGHOLE": 4,
        "VIA": 5,
        "SLOT": 9,
        "MECHANICALHOLE": 9
    };
    return aliases.hasOwnProperty(name) ? aliases[name] : 1;
}

// Padstacks without inner copper: their Internal row is off in the table, its check and its walk,
// and copper on one side (Top Mount or Bottom Mount) completes them.
function hasNoInternalRow(typeText) {
    return ["SMT", "SMD", "Surface Mount", "FIDUCIAL", "Fiducial"].indexOf("" + typeText) >= 0;
}

// ---- Numbers ----------------------------------------------------------------------------------

// A field's number: NaN for an empty text, a lone sign, anything that is not a decimal, and a
// digit string too long to be a finite number.
function parseNumber(text) {
    var s = ("" + text).trim();
    if (!/^[-+]?(\d+(\.\d*)?|\.\d+)$/.test(s))
        return NaN;
    var v = Number(s);
    return isFinite(v) ? v : NaN;
}

// An empty text, a text that is not a number, or a number not above 0.
function badSize(text) {
    var v = parseNumber(text);
    return !(v > 0);
}

// ---- Pad checks -------------------------------------------------------------------------------

// Spoke width limit of a round thermal: (outer diameter - thickness) * sin(3.1415 / n), n the
// spoke count (2 for a single spoke), to two decimals.
function spokeLimit(outerDia, thickness, spokeCount) {
    var n = spokeCount === 1 ? 2 : spokeCount;
    return Math.round((outerDia - thickness) * Math.sin(3.1415 / n) * 100) / 100;
}

function problem(text, detail) {
    return {
        "text": text,
        "detail": detail === undefined ? "" : detail
    };
}

// The first failed check of a shape (index of the pad type list), or null. `f` holds the
// field texts: diameter, width, height, corner, thickness, spokeWidth; spokeCount and sides
// (Left 1 + Right 2) as numbers.
function shapeProblem(shape, f) {
    var w = parseNumber(f.width), h = parseNumber(f.height), d = parseNumber(f.diameter);
    var t = parseNumber(f.thickness);
    switch (shape) {
    case 1:
    case 7:
        if (badSize(f.diameter))
            return problem("Illegal Diameter Value: " + f.diameter);
        return null;
    case 2:
    case 5:
        if (badSize(f.width))
            return problem("Illegal Width Value: " + f.width);
        if (badSize(f.height))
            return problem("Illegal Height Value: " + f.height);
        return null;
    case 6:
        if (badSize(f.width))
            return problem("Illegal Width Value: " + f.width);
        return null;
    case 3:
    case 4:
        var word = shape === 3 ? "Radius" : "Chamfer";
        if (badSize(f.width))
            return problem("Illegal Width Value: " + f.width);
        if (badSize(f.height))
            return problem("Illegal Height Value: " + f.height);
        if (badSize(f.corner))
            return problem("Illegal Corner " + word + " Value: " + f.corner);
        var c = parseNumber(f.corner);
        if (c > w / 2 || c > h / 2)
            return problem("Illegal Corner " + word + " Value: " + f.corner, "Maximum Corner " + word + " Value <= half of min(Width, Height)");
        if (f.sides === 0)
            return problem("Minimum one Corner Side (Left or Right) must be checked");
        return null;
    case 8:
    case 10:
        if (badSize(f.diameter))
            return problem("Illegal Outer Diameter Value: " + f.diameter);
        if (badSize(f.thickness))
            return problem("Illegal Thickness Value: " + f.thickness);
        if (t >= d / 2)
            return problem("Thickness Value cannot be equal or greater than half of Outer Diameter");
        if (shape === 8)
            return null;
        if (badSize(f.spokeWidth))
            return problem("Illegal Spoke Width Value: " + f.spokeWidth);
        var limit = spokeLimit(d, t, f.spokeCount);
        if (parseNumber(f.spokeWidth) > limit)
            return problem("Illegal Spoke Width Value: " + f.spokeWidth, "Spoke Width Value cannot be greater than " + limit + " to prevent shape intersection");
        return null;
    case 9:
        if (badSize(f.width))
            return problem("Illegal Outer Width Value: " + f.width);
        if (badSize(f.thickness))
            return problem("Illegal Thickness Value: " + f.thickness);
        if (t >= w / 2)
            return problem("Thickness Value cannot be equal or greater than half of Outer Width");
        return null;
    case 11:
    case 12:
        if (badSize(f.width))
            return problem("Illegal Outer Width Value: " + f.width);
        if (badSize(f.height))
            return problem("Illegal Outer Height Value: " + f.height);
        if (badSize(f.thickness))
            return problem("Illegal Thickness Value: " + f.thickness);
        if (t >= w / 2 || t >= h / 2)
            return problem("Illegal Thickness Value: " + f.thickness, "Maximum Thickness Value < half of min(Outer Width, Outer Height)");
        if (badSize(f.spokeWidth))
            return problem("Illegal Spoke Width Value: " + f.spokeWidth);
        return null;
    }
    return null;
}

// What refuses a pad's save: the shape's first failed check, replaced by a bad offset (shapes 1
// to 12 only). Null when the pad may be saved.
function padProblem(shape, f) {
    var p = shapeProblem(shape, f);
    if (shape >= 1 && shape <= 12) {
        if (!isFinite(parseNumber(f.offsetX)))
            p = problem("Illegal Offset X Value: " + f.offsetX);
        else if (!isFinite(parseNumber(f.offsetY)))
            p = problem("Illegal Offset Y Value: " + f.offsetY);
    }
    return p;
}

// ---- Holes ------------------------------------------------------------------------------------

var holeTypeNames = ["None", "Circle", "Square", "Rectangle", "Oval"];

// The hole type list's index of a stored pad's shape id (a round pad counts as a circle); 0 for
// a shape no hole has.
function holeTypeOfShapeId(shapeId) {
    var map = {
        "17": 1,
        "16": 1,
        "2": 2,
        "3": 3,
        "15": 4
    };
    return entryOfId(map, shapeId, 0);
}
var platingNames = ["Plated", "Non-Plated"];

// A number of the hole name: the field in millimetres, to two decimals, shortest form.
function holeNumber(text, mmFactor) {
    var v = parseNumber(text);
    if (!isFinite(v))
        v = 0;
    return "" + (Math.round(v * mmFactor * 100) / 100);
}

// The name of a hole from its field texts `h` (diameter, width, height, tolerancePlus,
// toleranceMinus, drillChar, drillCharSize, plating index); "" for type None.
function holeName(type, h, mmFactor) {
    var head;
    if (type === 1)
        head = "c_" + holeNumber(h.diameter, mmFactor);
    else if (type >= 2 && type <= 4)
        head = ["s", "r", "o"][type - 2] + "_" + holeNumber(h.width, mmFactor) + "_" + holeNumber(type === 2 ? "" : h.height, mmFactor);
    else
        return "";
    return head + "_" + holeNumber(h.tolerancePlus, mmFactor) + "_" + holeNumber(h.toleranceMinus, mmFactor) + "_" + h.drillChar + "_" + holeNumber(h.drillCharSize, mmFactor) + "_" + (h.plating === 1 ? "np" : "p");
}

// A drill character: empty, or groups of one to three letters separated by commas.
function validDrillChar(text) {
    return /^([a-zA-Z]{1,3}(,[a-zA-Z]{1,3})*)?$/.test("" + text);
}

// What refuses a hole's save, or null: a missing or zero size, a number too long to hold, a
// malformed drill character.
function holeProblem(type, h) {
    if (type === 1 && badSize(h.diameter))
        return problem("Illegal Diameter Value: " + h.diameter);
    if (type >= 2 && type <= 4 && badSize(h.width))
        return problem("Illegal Width Value: " + h.width);
    if ((type === 3 || type === 4) && badSize(h.height))
        return problem("Illegal Height Value: " + h.height);
    var optional = [["Tolerance (+)", h.tolerancePlus], ["Tolerance (-)", h.toleranceMinus], ["Drill Char Size", h.drillCharSize]];
    for (var i = 0; i < optional.length; ++i) {
        var s = "" + optional[i][1];
        if (s !== "" && !(parseNumber(s) >= 0))
            return problem("Illegal " + optional[i][0] + " Value: " + s);
    }
    if (!validDrillChar(h.drillChar))
        return problem("Illegal Drill Character Value: " + h.drillChar);
    return null;
}

// ---- Layer table ------------------------------------------------------------------------------

var rowNames = ["Top Mount", "Internal", "Bottom Mount", "Plane Clearance", "Plane Thermal", "Top SolderMask", "Bottom SolderMask", "Top SolderPaste", "Bottom SolderPaste"];
var rowTop = 0, rowInternal = 1, rowBottom = 2, rowClearance = 3, rowThermal = 4;

// The project file's pad layers by name, with the table row each one loads into; the thermal
// and anti layers also name the mount row whose pad they belong to.
var padLayers = [{
        "name": "PadLayerRegularTop",
        "row": 0
    }, {
        "name": "PadLayerRegularInternal",
        "row": 1
    }, {
        "name": "PadLayerRegularBottom",
        "row": 2
    }, {
        "name": "PadLayerThermalTop",
        "row": 4,
        "mount": 0
    }, {
        "name": "PadLayerThermalInternal",
        "row": 4,
        "mount": 1
    }, {
        "name": "PadLayerThermalBottom",
        "row": 4,
        "mount": 2
    }, {
        "name": "PadLayerAntiTop",
        "row": 3,
        "mount": 0
    }, {
        "name": "PadLayerAntiInternal",
        "row": 3,
        "mount": 1
    }, {
        "name": "PadLayerAntiBottom",
        "row": 3,
        "mount": 2
    }, {
        "name": "PadLayerSolderTop",
        "row": 5
    }, {
        "name": "PadLayerSolderBottom",
        "row": 6
    }, {
        "name": "PadLayerPasteTop",
        "row": 7
    }, {
        "name": "PadLayerPasteBottom",
        "row": 8
    }];

// The load map of a project file: its layer id (as text) to the entry of padLayers, built from
// `idOf(name)` (the file's id of a layer name; below 1 when it has none).
function layerMap(idOf) {
    var map = {};
    for (var i = 0; i < padLayers.length; ++i) {
        var id = idOf(padLayers[i].name);
        if (id >= 1)
            map["" + id] = padLayers[i];
    }
    return map;
}

function internalName(layer) {
    return "Internal (L" + layer + ")";
}

// The rows that still need a pad before Finish, joined by ", " ("" when none). `entries` are
// the inner-layer pads (entry 0 the plain Internal row, entry i layer Li). A padstack without
// inner copper (`internalShown` false) needs a pad on one mount side only.
function missingLayers(topPad, internalShown, overrideOn, internalPad, layerCount, entries, bottomPad) {
    if (!internalShown)
        return topPad === "" && bottomPad === "" ? "Top Mount or Bottom Mount" : "";
    var items = [];
    if (topPad === "")
        items.push("Top Mount");
    if (!overrideOn) {
        if (internalPad === "")
            items.push("Internal");
    } else {
        for (var i = 1; i <= layerCount; ++i) {
            if (i < entries.length) {
                if (entries[i] === "")
                    items.push(internalName(i));
            } else {
                items.push(i < layerCount ? "Internal (L" + i + " - L" + layerCount + ")" : internalName(i));
                break;
            }
        }
    }
    if (bottomPad === "")
        items.push("Bottom Mount");
    return items.join(", ");
}

// The pad layers one editor row writes, each {name, seq, pad}, as the project file's writer
// maps them: the mount and inner rows their regular, thermal and anti layers, the mask and paste
// rows one layer with the regular pad.
function writtenLayers(layerName, regular, thermal, anti) {
    var singles = {
        "Top SolderMask": "PadLayerSolderTop",
        "Bottom SolderMask": "PadLayerSolderBottom",
        "Top SolderPaste": "PadLayerPasteTop",
        "Bottom SolderPaste": "PadLayerPasteBottom"
    };
    if (singles.hasOwnProperty(layerName))
        return [{
                "name": singles[layerName],
                "seq": 0,
                "pad": regular
            }];
    var part, seq = 0;
    if (layerName === "Top Mount") {
        part = "Top";
    } else if (layerName === "Bottom Mount") {
        part = "Bottom";
    } else if (("" + layerName).indexOf("Internal") >= 0) {
        part = "Internal";
        var m = /L(\d+)\)/.exec(layerName);
        seq = layerName === "Internal" || m === null ? 0 : Number(m[1]);
    } else {
        return [];
    }
    return [{
            "name": "PadLayerRegular" + part,
            "seq": seq,
            "pad": regular
        }, {
            "name": "PadLayerThermal" + part,
            "seq": seq,
            "pad": thermal
        }, {
            "name": "PadLayerAnti" + part,
            "seq": seq,
            "pad": anti
        }];
}

// ---- Pad shapes -------------------------------------------------------------------------------

var shapeNames = ["None", "Round", "Rectangle", "Rectangle Round", "Rectangle Chamfered", "Oblong", "Octagon", "n-sided Polygon", "Round Donut", "Square Donut", "Round Thermal", "Rectangle Thermal_1", "Oblong Thermal", "Custom Shape", "Square", "Polygon", "Polyline"];

// The pad type list's index of a stored shape id (ids without an entry show as None).
function shapeIndexOfId(shapeId) {
    var map = {
        "16": 1,
        "3": 2,
        "4": 3,
        "5": 4,
        "6": 5,
        "7": 6,
        "8": 7,
        "9": 8,
        "10": 9,
        "11": 10,
        "12": 11,
        "13": 12,
        "14": 13
    };
    return entryOfId(map, shapeId, 0);
}

// The fields a shape shows: d diameter, w width, h height, c corner, s corner sides, n side
// count, t thickness, sc spoke count, sw spoke width, sa spoke angle, o offsets, name the name.
function shapeFields(shape) {
    var table = ["name", "name d o", "name w h o", "name w h c s o", "name w h c s o", "name w h o", "name w o", "name d n o", "name d t o", "name w t o", "name d t sc sw sa o", "name w h t sc sw sa o", "name w h t sc sw sa o", "name", "", "", ""];
    var s = shape >= 0 && shape < table.length ? table[shape] : "";
    return s === "" ? [] : s.split(" ");
}

var spokeAngles = ["0", "30", "45", "60", "90"];

function spokeAngleIndex(angle) {
    var i = spokeAngles.indexOf("" + Math.round(angle));
    return i >= 0 ? i : 4;
}
