#!/usr/bin/env python3
"""Draws the pictures of the main window: the toolbar's (qml/ToolBarImages/) and the menu
entries' (qml/CusComp/Images/file_*.png, edit_*.png, view_*.png, rotate.png).

Each picture is a few vector shapes on a 0..1 square, rasterised by the shape renderer of
draw_cuscomp_images.py: light strokes for the dark toolbar and menus, the window's blue for
what is new or moving, red for what is removed. Needs only the Python standard library.

    python3 tools/images/draw_window_images.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_cuscomp_images import hexc, render, ring, stroke  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
LINE = hexc("#e6e6e6")
BLUE = hexc("#38a9e4")
RED = hexc("#e0605a")
GREY = hexc("#8a8a8a")
W = 0.07  # stroke width


def arc(cx, cy, r, a0, a1, steps=24):
    """Points along a circle from angle a0 to a1 (degrees, counter-clockwise, y down)."""
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy - r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def closed(points):
    return points + [points[0]]


def page():
    return [(stroke([(0.55, 0.1), (0.25, 0.1), (0.25, 0.9), (0.78, 0.9), (0.78, 0.33), (0.55, 0.1),
                     (0.55, 0.33), (0.78, 0.33)], W), LINE)]


def folder():
    return [(stroke(closed([(0.1, 0.25), (0.38, 0.25), (0.46, 0.34), (0.9, 0.34), (0.9, 0.82),
                            (0.1, 0.82)]), W), LINE)]


def disk():
    return [(stroke(closed([(0.14, 0.12), (0.74, 0.12), (0.88, 0.26), (0.88, 0.88), (0.14, 0.88)]), W), LINE),
            (stroke([(0.3, 0.12), (0.3, 0.34), (0.68, 0.34), (0.68, 0.12)], W), LINE),
            (stroke(closed([(0.3, 0.56), (0.72, 0.56), (0.72, 0.88), (0.3, 0.88)]), W), BLUE)]


def curved_arrow(mirror):
    line = arc(0.6, 0.62, 0.24, 90, -90)
    pts = [(0.26, 0.38)] + line[:1] + line + [(0.3, 0.86)]
    head = [(0.4, 0.24), (0.24, 0.38), (0.4, 0.52)]
    if mirror:
        pts = [(1 - x, y) for x, y in pts]
        head = [(1 - x, y) for x, y in head]
    return [(stroke(pts, W), LINE), (stroke(head, W), BLUE)]


def scissor():
    return [(ring(0.28, 0.72, 0.12, W), LINE), (ring(0.72, 0.72, 0.12, W), LINE),
            (stroke([(0.36, 0.62), (0.72, 0.12)], W), LINE), (stroke([(0.64, 0.62), (0.28, 0.12)], W), LINE)]


def copy():
    return [(stroke(closed([(0.12, 0.12), (0.6, 0.12), (0.6, 0.7), (0.12, 0.7)]), W), LINE),
            (stroke(closed([(0.38, 0.32), (0.88, 0.32), (0.88, 0.9), (0.38, 0.9)]), W), BLUE)]


def paste():
    return [(stroke([(0.34, 0.18), (0.2, 0.18), (0.2, 0.9), (0.8, 0.9), (0.8, 0.18), (0.66, 0.18)], W), LINE),
            (stroke(closed([(0.34, 0.1), (0.66, 0.1), (0.66, 0.28), (0.34, 0.28)]), W), BLUE),
            (stroke([(0.34, 0.5), (0.66, 0.5)], W), LINE), (stroke([(0.34, 0.66), (0.56, 0.66)], W), LINE)]


def trash():
    return [(stroke([(0.14, 0.24), (0.86, 0.24)], W), LINE),
            (stroke([(0.38, 0.24), (0.38, 0.12), (0.62, 0.12), (0.62, 0.24)], W), LINE),
            (stroke([(0.24, 0.24), (0.3, 0.9), (0.7, 0.9), (0.76, 0.24)], W), LINE),
            (stroke([(0.42, 0.4), (0.42, 0.74)], W), RED), (stroke([(0.58, 0.4), (0.58, 0.74)], W), RED)]


def tray_arrow(up):
    arrow = ([(0.5, 0.62), (0.5, 0.1)], [(0.3, 0.3), (0.5, 0.1), (0.7, 0.3)]) if up else \
        ([(0.5, 0.1), (0.5, 0.62)], [(0.3, 0.42), (0.5, 0.62), (0.7, 0.42)])
    return [(stroke([(0.12, 0.62), (0.12, 0.88), (0.88, 0.88), (0.88, 0.62)], W), LINE),
            (stroke(arrow[0], W), BLUE), (stroke(arrow[1], W), BLUE)]


def refresh():
    return [(stroke(arc(0.5, 0.54, 0.32, 60, 340), W), LINE),
            (stroke([(0.72, 0.08), (0.68, 0.28), (0.48, 0.24)], W), BLUE)]


def cloud_sync():
    outline = arc(0.28, 0.6, 0.16, 270, 90) + arc(0.5, 0.42, 0.22, 160, 20) + arc(0.74, 0.6, 0.16, 90, -90)
    return [(stroke(closed(outline), W), LINE),
            (stroke(arc(0.5, 0.6, 0.12, 200, 20), W * 0.8), BLUE), (stroke([(0.6, 0.44), (0.62, 0.56), (0.5, 0.56)], W * 0.8), BLUE)]


def search_file():
    return page() + [(ring(0.48, 0.56, 0.13, W), BLUE), (stroke([(0.57, 0.66), (0.7, 0.8)], W), BLUE)]


def move():
    return [(stroke([(0.5, 0.08), (0.5, 0.92)], W), LINE), (stroke([(0.08, 0.5), (0.92, 0.5)], W), LINE),
            (stroke([(0.36, 0.2), (0.5, 0.08), (0.64, 0.2)], W), BLUE),
            (stroke([(0.36, 0.8), (0.5, 0.92), (0.64, 0.8)], W), BLUE),
            (stroke([(0.2, 0.36), (0.08, 0.5), (0.2, 0.64)], W), BLUE),
            (stroke([(0.8, 0.36), (0.92, 0.5), (0.8, 0.64)], W), BLUE)]


def rotate():
    return [(stroke(arc(0.5, 0.5, 0.32, 100, 380), W), LINE),
            (stroke([(0.34, 0.06), (0.46, 0.2), (0.32, 0.32)], W), BLUE)]


def magnifier(kind):
    layers = [(ring(0.42, 0.42, 0.28, W), LINE), (stroke([(0.62, 0.62), (0.88, 0.88)], W * 1.3), LINE)]
    if kind in ("+", "-"):
        layers.append((stroke([(0.28, 0.42), (0.56, 0.42)], W), BLUE))
    if kind == "+":
        layers.append((stroke([(0.42, 0.28), (0.42, 0.56)], W), BLUE))
    if kind == "fit":
        layers.append((stroke(closed([(0.3, 0.3), (0.54, 0.3), (0.54, 0.54), (0.3, 0.54)]), W), BLUE))
    return layers


def grid():
    layers = [(stroke(closed([(0.12, 0.12), (0.88, 0.12), (0.88, 0.88), (0.12, 0.88)]), W), LINE)]
    for t in (0.37, 0.63):
        layers += [(stroke([(t, 0.12), (t, 0.88)], W * 0.7), LINE), (stroke([(0.12, t), (0.88, t)], W * 0.7), LINE)]
    return layers


def divider():
    return [(stroke([(0.5, 0.06), (0.5, 0.94)], 0.05), GREY)]


def new_page():
    return page() + [(stroke([(0.38, 0.62), (0.66, 0.62)], W), BLUE), (stroke([(0.52, 0.48), (0.52, 0.76)], W), BLUE)]


def new_project():
    return folder() + [(stroke([(0.36, 0.58), (0.64, 0.58)], W), BLUE), (stroke([(0.5, 0.44), (0.5, 0.72)], W), BLUE)]


def open_folder():
    return folder() + [(stroke([(0.18, 0.82), (0.3, 0.5), (0.96, 0.5), (0.86, 0.82)], W), BLUE)]


def edit_delete():
    return [(stroke([(0.22, 0.22), (0.78, 0.78)], W * 1.3), RED), (stroke([(0.78, 0.22), (0.22, 0.78)], W * 1.3), RED)]


PICTURES = {
    "ToolBarImages": {
        "new-project": new_project(), "open": open_folder(), "save": disk(), "trash-can": trash(),
        "line": divider(), "scissor": scissor(), "copy": copy(), "paste": paste(),
        "import": tray_arrow(False), "export": tray_arrow(True), "undo(1)": curved_arrow(False),
        "redo": curved_arrow(True), "file": search_file(), "refresh": refresh(), "cloud-sync": cloud_sync(),
    },
    "CusComp/Images": {
        "file_new": new_page(), "file_open": folder(), "file_save": disk(), "edit_undo": curved_arrow(False),
        "edit_redo": curved_arrow(True), "edit_cut": scissor(), "edit_copy": copy(), "edit_paste": paste(),
        "edit_delete": edit_delete(), "edit_move": move(), "rotate": rotate(), "view_zoomin": magnifier("+"),
        "view_zoomout": magnifier("-"), "view_zoomfit": magnifier("fit"), "view_grid": grid(),
    },
}


def main():
    for folder_name, pictures in PICTURES.items():
        out = os.path.join(ROOT, "qml", folder_name)
        os.makedirs(out, exist_ok=True)
        for name, layers in pictures.items():
            render(os.path.join(out, name + ".png"), (40, 40), layers)
            print(os.path.join(folder_name, name + ".png"))


if __name__ == "__main__":
    main()
