#!/usr/bin/python3
"""Builds the docking framework's two icon fonts from the outlines drawn below.

Run with Debian's python3-fontforge:  /usr/bin/python3 dock/fonts/make_fonts.py dock/fonts
The generated .ttf files are committed beside this script; run it again after changing a glyph.

Every glyph is a list of closed contours on a 1000-unit em (baseline at 0, ascent 800).
Outer contours run clockwise, holes counter-clockwise (TrueType's rule); the helpers below
take care of the direction.
"""
import math
import sys

import fontforge

EM = 1000
ASCENT = 800
DESCENT = 200


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]


def frame(x0, y0, x1, y1, t):
    """A rectangle outline of stroke t: outer contour plus a hole."""
    return [rect(x0, y0, x1, y1), list(reversed(rect(x0 + t, y0 + t, x1 - t, y1 - t)))]


def bar(ax, ay, bx, by, t):
    """A straight bar of width t from (ax, ay) to (bx, by)."""
    dx, dy = bx - ax, by - ay
    n = math.hypot(dx, dy)
    ox, oy = -dy / n * t / 2, dx / n * t / 2
    return [(ax + ox, ay + oy), (bx + ox, by + oy), (bx - ox, by - oy), (ax - ox, ay - oy)]


def triangle(cx, cy, size, direction):
    """A filled arrow head pointing left, right, up or down."""
    h = size / 2
    pts = {
        "left": [(cx - h, cy), (cx + h * 0.6, cy + h), (cx + h * 0.6, cy - h)],
        "right": [(cx + h, cy), (cx - h * 0.6, cy - h), (cx - h * 0.6, cy + h)],
        "up": [(cx, cy + h), (cx + h, cy - h * 0.6), (cx - h, cy - h * 0.6)],
        "down": [(cx, cy - h), (cx - h, cy + h * 0.6), (cx + h, cy + h * 0.6)],
    }
    return pts[direction]


def circle(cx, cy, r, steps=24):
    return [(cx + r * math.sin(2 * math.pi * i / steps), cy + r * math.cos(2 * math.pi * i / steps))
            for i in range(steps)]


# Drop-target glyphs share a square window frame (the panel) with the target side filled.
BOX = (120, -80, 880, 680)


def drop_glyph(side):
    x0, y0, x1, y1 = BOX
    contours = frame(x0, y0, x1, y1, 60)
    # title strip of the window
    contours.append(rect(x0 + 60, y1 - 160, x1 - 60, y1 - 60))
    inner = (x0 + 110, y0 + 110, x1 - 110, y1 - 210)
    ix0, iy0, ix1, iy1 = inner
    mx, my = (ix0 + ix1) / 2, (iy0 + iy1) / 2
    if side == "center":
        contours.append(rect(ix0 + 60, iy0 + 60, ix1 - 60, iy1 - 60))
    elif side == "left":
        contours.append(rect(ix0, iy0, mx - 30, iy1))
    elif side == "right":
        contours.append(rect(mx + 30, iy0, ix1, iy1))
    elif side == "up":
        contours.append(rect(ix0, my + 30, ix1, iy1))
    elif side == "down":
        contours.append(rect(ix0, iy0, ix1, my - 30))
    return contours


def pin_glyph():
    # a push pin seen from the side: head, body, needle
    return [
        rect(330, 560, 670, 660),
        rect(400, 300, 600, 560),
        rect(260, 230, 740, 310),
        rect(475, -60, 525, 230),
    ]


def popout_glyph():
    contours = frame(120, -40, 640, 480, 60)
    contours.append(bar(380, 220, 800, 640, 80))
    contours.append([(880, 720), (880, 440), (600, 720)])
    return contours


def close_glyph():
    return [bar(170, -20, 830, 640, 110), bar(170, 640, 830, -20, 110)]


DOCK_GLYPHS = {
    "c": close_glyph(),
    "p": pin_glyph(),
    "o": popout_glyph(),
    "C": drop_glyph("center"),
    "l": drop_glyph("left"),
    "r": drop_glyph("right"),
    "u": drop_glyph("up"),
    "d": drop_glyph("down"),
    "L": [triangle(500, 300, 520, "left")],
    "R": [triangle(500, 300, 520, "right")],
    "U": [triangle(500, 300, 520, "up")],
    "D": [triangle(500, 300, 520, "down")],
}

# The second font: a small set of general symbols (plus, minus, check, dot, square, menu).
ICON_GLYPHS = {
    "a": [rect(440, -20, 560, 640), rect(180, 250, 440, 370), rect(560, 250, 820, 370)],
    "b": [rect(180, 250, 820, 370)],
    "e": [bar(150, 300, 400, 60, 110), bar(370, 60, 860, 620, 110)],
    "f": [circle(500, 300, 220)],
    "g": frame(180, -20, 820, 620, 80),
    "h": [rect(150, 500, 850, 600), rect(150, 250, 850, 350), rect(150, 0, 850, 100)],
    "i": [circle(500, 300, 320), list(reversed(circle(500, 300, 220)))],
    "j": [triangle(500, 300, 600, "right")],
    "k": [triangle(500, 300, 600, "down")],
}


def orient(contour, outer):
    area = 0.0
    for i, (x0, y0) in enumerate(contour):
        x1, y1 = contour[(i + 1) % len(contour)]
        area += x0 * y1 - x1 * y0
    clockwise = area < 0
    if clockwise != outer:
        return list(reversed(contour))
    return contour


def build(family, glyphs, path):
    font = fontforge.font()
    font.encoding = "UnicodeFull"
    font.em = EM
    font.ascent = ASCENT
    font.descent = DESCENT
    font.fontname = family
    font.familyname = family
    font.fullname = family
    font.copyright = "Drawn for Zemra EDA Librarian"
    font.version = "1.0"
    space = font.createChar(32, "space")
    space.width = EM
    for ch, contours in glyphs.items():
        glyph = font.createChar(ord(ch))
        pen = glyph.glyphPen()
        for contour in contours:
            pts = [(round(x), round(y)) for x, y in contour]
            pen.moveTo(pts[0])
            for p in pts[1:]:
                pen.lineTo(p)
            pen.closePath()
        pen = None
        glyph.width = EM
        glyph.correctDirection()
        glyph.removeOverlap()
        glyph.correctDirection()
    font.generate(path)
    font.close()


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    build("dock_font_default", DOCK_GLYPHS, out + "/dock_font_default.ttf")
    build("icons", ICON_GLYPHS, out + "/icons.ttf")
