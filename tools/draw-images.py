#!/usr/bin/env python3
"""Draws the toolbar and menu pictures of the window.

Each picture is a small vector drawing on a 64 x 64 grid, kept below as SVG elements; this
script writes them as SVG and renders PNGs into the QML resource folders with rsvg-convert
(package librsvg2-bin). Run it after changing a drawing: python3 tools/draw-images.py
"""
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LINE = "#e6e6e6"   # strokes: light on the dark toolbar and menus
ACCENT = "#38a9e4"  # the busy colour of the window, used for highlights
WARN = "#e0605a"

S = f'fill="none" stroke="{LINE}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"'
A = f'fill="none" stroke="{ACCENT}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"'


def page(extra=""):
    return f'<path d="M16 6 H40 L50 16 V58 H16 Z M40 6 V16 H50" {S}/>' + extra


def folder():
    return f'<path d="M6 16 H24 L30 22 H56 V52 H6 Z" {S}/>'


def disk():
    return (f'<path d="M10 8 H48 L56 16 V56 H10 Z" {S}/>'
            f'<path d="M20 8 V22 H44 V8" {S}/><rect x="20" y="36" width="26" height="20" {A}/>')


def arrow_curve(mirror):
    d = f'<path d="M18 26 H40 A14 14 0 0 1 40 54 H22" {S}/><path d="M26 16 L16 26 L26 36" {S}/>'
    return f'<g transform="translate(64 0) scale(-1 1)">{d}</g>' if mirror else d


def scissor():
    return (f'<circle cx="18" cy="46" r="8" {S}/><circle cx="46" cy="46" r="8" {S}/>'
            f'<path d="M23 40 L46 8 M41 40 L18 8" {S}/>')


def copy():
    return f'<rect x="8" y="8" width="32" height="38" rx="3" {S}/><rect x="24" y="20" width="32" height="38" rx="3" {A}/>'


def paste():
    return (f'<path d="M14 12 H22 M42 12 H50 V58 H14 Z" {S}/><rect x="22" y="6" width="20" height="12" rx="2" {A}/>'
            f'<path d="M22 32 H42 M22 42 H36" {S}/>')


def trash():
    return (f'<path d="M10 16 H54 M24 16 V9 H40 V16 M16 16 L19 58 H45 L48 16" {S}/>'
            f'<path d="M27 26 V48 M37 26 V48" stroke="{WARN}" stroke-width="4" stroke-linecap="round"/>')


def tray_arrow(up):
    tray = f'<path d="M8 40 V56 H56 V40" {S}/>'
    arrow = (f'<path d="M32 6 V40 M20 28 L32 40 L44 28" {A}/>' if not up
             else f'<path d="M32 40 V6 M20 18 L32 6 L44 18" {A}/>')
    return tray + arrow


def refresh():
    return (f'<path d="M52 30 A20 20 0 1 1 44 14" {S}/><path d="M46 4 L46 16 L34 16" {A}/>')


def cloud_sync():
    return (f'<path d="M16 46 A11 11 0 0 1 16 24 A16 16 0 0 1 46 20 A13 13 0 0 1 48 46 Z" {S}/>'
            f'<path d="M24 36 A8 8 0 0 1 38 32 M40 28 V34 H34" {A}/>')


def search_file():
    return page(f'<circle cx="30" cy="34" r="8" {A}/><path d="M36 40 L44 48" {A}/>')


def move():
    return (f'<path d="M32 6 V58 M6 32 H58" {S}/>'
            f'<path d="M24 14 L32 6 L40 14 M24 50 L32 58 L40 50 M14 24 L6 32 L14 40 M50 24 L58 32 L50 40" {A}/>')


def rotate():
    return f'<path d="M50 32 A18 18 0 1 1 40 16" {S}/><path d="M30 8 L42 16 L34 28" {A}/>'


def magnifier(sign):
    extra = f'<path d="M20 28 H36" {A}/>' + (f'<path d="M28 20 V36" {A}/>' if sign == "+" else "")
    if sign == "fit":
        extra = f'<rect x="20" y="20" width="16" height="16" {A}/>'
    return f'<circle cx="28" cy="28" r="18" {S}/><path d="M41 41 L56 56" {S}/>' + extra


def grid():
    return f'<path d="M8 8 H56 V56 H8 Z M24 8 V56 M40 8 V56 M8 24 H56 M8 40 H56" {S}/>'


def divider():
    return f'<path d="M32 4 V60" stroke="#8a8a8a" stroke-width="3"/>'


def new_page():
    return page(f'<path d="M24 38 H42 M33 29 V47" {A}/>')


def new_project():
    return folder() + f'<path d="M24 37 H40 M32 29 V45" {A}/>'


def edit_delete():
    return f'<path d="M14 14 L50 50 M50 14 L14 50" stroke="{WARN}" stroke-width="5" stroke-linecap="round"/>'


PICTURES = {
    "ToolBarImages": {
        "new-project": new_project(), "open": folder() + f'<path d="M14 52 L22 32 H58 L50 52" {A}/>',
        "save": disk(), "trash-can": trash(), "line": divider(), "scissor": scissor(), "copy": copy(),
        "paste": paste(), "import": tray_arrow(False), "export": tray_arrow(True),
        "undo(1)": arrow_curve(False), "redo": arrow_curve(True), "file": search_file(),
        "refresh": refresh(), "cloud-sync": cloud_sync(),
    },
    "CusComp/Images": {
        "file_new": new_page(), "file_open": folder(), "file_save": disk(),
        "edit_undo": arrow_curve(False), "edit_redo": arrow_curve(True), "edit_cut": scissor(),
        "edit_copy": copy(), "edit_paste": paste(), "edit_delete": edit_delete(), "edit_move": move(),
        "rotate": rotate(), "view_zoomin": magnifier("+"), "view_zoomout": magnifier("-"),
        "view_zoomfit": magnifier("fit"), "view_grid": grid(),
    },
}


def main():
    size = sys.argv[1] if len(sys.argv) > 1 else "64"
    with tempfile.TemporaryDirectory() as tmp:
        for folder_name, pictures in PICTURES.items():
            out_dir = os.path.join(ROOT, "qml", folder_name)
            os.makedirs(out_dir, exist_ok=True)
            for name, body in pictures.items():
                svg = os.path.join(tmp, "picture.svg")
                with open(svg, "w") as f:
                    f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">{body}</svg>')
                subprocess.run(["rsvg-convert", "-w", size, "-h", size, "-o", os.path.join(out_dir, name + ".png"), svg],
                               check=True)


if __name__ == "__main__":
    main()
