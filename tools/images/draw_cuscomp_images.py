#!/usr/bin/env python3
"""Draws the icons of the CusComp library into qml/CusComp/Images/.

Every icon is described below as vector shapes (strokes along polylines, filled polygons,
discs and rings) on a 0..1 square, rasterised with 4x4 supersampling into an RGBA PNG.
Icons that the controls recolour (check mark, arrows, search glass, clear cross) are drawn
in white; the radio buttons carry their own colours. Needs only the Python standard library.

    python3 tools/images/draw_cuscomp_images.py [output folder]
"""
import math
import os
import struct
import sys
import zlib

SS = 4  # samples per pixel along each axis


def png(path, w, h, pixels):
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            raw.extend(pixels[y * w + x])

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / l2))
    qx, qy = ax + t * dx, ay + t * dy
    return math.hypot(px - qx, py - qy)


def inside_polygon(px, py, pts):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


# Shapes: each a function (x, y) -> bool on the unit square, with a colour.
def stroke(points, width):
    half = width / 2

    def hit(x, y):
        return any(seg_dist(x, y, *points[i], *points[i + 1]) <= half for i in range(len(points) - 1))
    return hit


def polygon(points):
    return lambda x, y: inside_polygon(x, y, points)


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) <= r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2


def render(path, size, layers):
    """layers: list of (shape, (r, g, b, a)); later layers paint over earlier ones."""
    w, h = size
    pixels = []
    n = SS * SS
    for py in range(h):
        for px in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x = (px + (sx + 0.5) / SS) / w
                    y = (py + (sy + 0.5) / SS) / h
                    colour = None
                    for shape, c in layers:
                        if shape(x, y):
                            colour = c
                    if colour:
                        a = colour[3] / 255.0
                        acc[0] += colour[0] * a
                        acc[1] += colour[1] * a
                        acc[2] += colour[2] * a
                        acc[3] += a
            alpha = acc[3] / n
            if alpha > 0:
                rgb = [min(255, round(acc[i] / acc[3])) for i in range(3)]
            else:
                rgb = [0, 0, 0]
            pixels.append(bytes(rgb + [min(255, round(alpha * 255))]))
    png(path, w, h, pixels)


def hexc(text, alpha=255):
    text = text.lstrip("#")
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), alpha)


WHITE = hexc("#ffffff")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "qml", "CusComp", "Images")
    os.makedirs(out, exist_ok=True)

    def put(name, size, layers):
        render(os.path.join(out, name), size, layers)
        print(name)

    # A tick: two strokes meeting low and left of the centre.
    put("Check.png", (32, 32), [(stroke([(0.2, 0.52), (0.42, 0.74), (0.8, 0.28)], 0.13), WHITE)])
    # A chevron pointing down (the combo box turns it up while its list is open).
    put("ComboBox_Down.png", (24, 24), [(stroke([(0.22, 0.38), (0.5, 0.66), (0.78, 0.38)], 0.12), WHITE)])
    # A small filled triangle pointing down: the spin box's arrows.
    put("Expanded.png", (16, 16), [(polygon([(0.15, 0.3), (0.85, 0.3), (0.5, 0.75)]), WHITE)])
    # A magnifying glass: a ring and a handle to the lower right.
    put("Search.png", (24, 24), [(ring(0.42, 0.42, 0.24, 0.1), WHITE),
                                 (stroke([(0.6, 0.6), (0.84, 0.84)], 0.12), WHITE)])
    # A cross in a soft disc: clears the search field.
    put("Search_Clear.png", (24, 24), [(disc(0.5, 0.5, 0.42), hexc("#ffffff", 70)),
                                       (stroke([(0.34, 0.34), (0.66, 0.66)], 0.1), WHITE),
                                       (stroke([(0.66, 0.34), (0.34, 0.66)], 0.1), WHITE)])
    # Sort arrows: an up and a down triangle; the hovered ones a little bolder.
    up = [(0.5, 0.18), (0.9, 0.78), (0.1, 0.78)]
    down = [(0.1, 0.22), (0.9, 0.22), (0.5, 0.82)]
    put("Table_Asc.png", (16, 16), [(polygon(up), WHITE)])
    put("Table_Desc.png", (16, 16), [(polygon(down), WHITE)])
    put("Table_Asc_Hovered.png", (16, 16), [(polygon(up), WHITE), (stroke(up + [up[0]], 0.1), WHITE)])
    put("Table_Desc_Hovered.png", (16, 16), [(polygon(down), WHITE), (stroke(down + [down[0]], 0.1), WHITE)])
    # Three dots.
    put("ellipsis.png", (24, 24), [(disc(0.2, 0.5, 0.09), WHITE), (disc(0.5, 0.5, 0.09), WHITE),
                                   (disc(0.8, 0.5, 0.09), WHITE)])
    # Radio buttons in the colours of the dark theme: a ring on the control colour, a dot
    # when checked.
    face, rim = hexc("#333333"), hexc("#6a6a6a")
    put("RadioBtn.png", (48, 48), [(disc(0.5, 0.5, 0.42), face), (ring(0.5, 0.5, 0.40, 0.06), rim)])
    put("RadioBtn_Hover.png", (48, 48), [(disc(0.5, 0.5, 0.42), face),
                                         (ring(0.5, 0.5, 0.40, 0.08), hexc("#9fa3a8"))])
    put("RadioBtn_Checked.png", (48, 48), [(disc(0.5, 0.5, 0.42), face),
                                           (ring(0.5, 0.5, 0.40, 0.08), hexc("#38a9e4")),
                                           (disc(0.5, 0.5, 0.2), hexc("#38a9e4"))])
    put("RadioBtn_Disabled.png", (48, 48), [(disc(0.5, 0.5, 0.42), hexc("#666666")),
                                            (ring(0.5, 0.5, 0.40, 0.06), hexc("#7a7a7a"))])


if __name__ == "__main__":
    main()
