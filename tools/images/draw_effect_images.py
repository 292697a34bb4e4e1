#!/usr/bin/env python3
"""Draws the two pictures of the CusComp effects into qml/CusComp/Images/.

particle.png          a soft round spark for the particle burst (32 x 32, white to gold)
Dissolve_Noise.png    smooth grey value noise for the dissolve transition (128 x 128); it
                      tiles, and its grey values spread over the whole 0..255 range so the
                      dissolve runs from the first to the last percent.

Needs only the Python standard library; the noise is seeded, so the files come out the same
on every run.

    python3 tools/images/draw_effect_images.py [output folder]
"""
import math
import os
import random
import struct
import sys
import zlib


def write_png(path, w, h, rows, channels):
    raw = bytearray()
    for row in rows:
        raw.append(0)
        raw.extend(row)
    kind = 6 if channels == 4 else 0

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, kind, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def particle(path, size=32):
    rows = []
    c = (size - 1) / 2
    for y in range(size):
        row = bytearray()
        for x in range(size):
            d = math.hypot(x - c, y - c) / (size / 2)
            a = max(0.0, 1.0 - d) ** 1.6
            # white core fading to gold at the rim
            g = 1.0 - 0.25 * d
            b = 1.0 - 0.7 * d
            row.extend((255, int(255 * g), max(0, int(255 * b)), int(255 * a)))
        rows.append(row)
    write_png(path, size, size, rows, 4)


def noise(path, size=128, cells=(8, 16, 32), seed=7):
    rnd = random.Random(seed)
    total = [[0.0] * size for _ in range(size)]
    weight = 1.0
    for n in cells:
        grid = [[rnd.random() for _ in range(n)] for _ in range(n)]
        step = size / n
        for y in range(size):
            gy, fy = divmod(y / step, 1.0)
            gy = int(gy)
            sy = fy * fy * (3 - 2 * fy)
            for x in range(size):
                gx, fx = divmod(x / step, 1.0)
                gx = int(gx)
                sx = fx * fx * (3 - 2 * fx)
                a = grid[gy % n][gx % n]
                b = grid[gy % n][(gx + 1) % n]
                c = grid[(gy + 1) % n][gx % n]
                d = grid[(gy + 1) % n][(gx + 1) % n]
                top = a + (b - a) * sx
                bottom = c + (d - c) * sx
                total[y][x] += weight * (top + (bottom - top) * sy)
        weight *= 0.5
    # Spread the values evenly over 0..255 by rank, so every grey is about equally common.
    flat = sorted((total[y][x], y, x) for y in range(size) for x in range(size))
    out = [[0] * size for _ in range(size)]
    for i, (_, y, x) in enumerate(flat):
        out[y][x] = int(i * 255 / (len(flat) - 1))
    write_png(path, size, size, [bytearray(r) for r in out], 1)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "qml", "CusComp", "Images")
    os.makedirs(out, exist_ok=True)
    particle(os.path.join(out, "particle.png"))
    noise(os.path.join(out, "Dissolve_Noise.png"))


if __name__ == "__main__":
    main()
