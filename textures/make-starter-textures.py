#!/usr/bin/env python3
"""Paints the starter texture library and converts it with Pixmill.

Every picture is procedural (seeded, so each run paints the same bytes) and tiles
seamlessly, since Tessarine repeats a texture over a face. The bitmaps are written to a
temporary folder per category, converted by `pixmill --convert`, and only the *.cgi files
are kept here, in textures/<Category>/.

Usage: textures/make-starter-textures.py PIXMILL   (the path of a built pixmill)
"""
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile

SIZE = 64


def clamp(v):
    return max(0, min(255, int(round(v))))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def scale(c, k):
    return tuple(v * k for v in c)


class Noise:
    """Value noise on a lattice of `cells` per side that wraps, so the picture tiles."""

    def __init__(self, seed, cells):
        rnd = random.Random(seed)
        self.cells = cells
        self.grid = [[rnd.random() for _ in range(cells)] for _ in range(cells)]

    def at(self, x, y):
        fx, fy = x * self.cells / SIZE, y * self.cells / SIZE
        x0, y0 = int(math.floor(fx)), int(math.floor(fy))
        tx, ty = fx - x0, fy - y0
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        g, n = self.grid, self.cells
        a, b = g[y0 % n][x0 % n], g[y0 % n][(x0 + 1) % n]
        c, d = g[(y0 + 1) % n][x0 % n], g[(y0 + 1) % n][(x0 + 1) % n]
        return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty


def fractal(seed, x, y, octaves=(4, 8, 16)):
    total, weight, amplitude = 0.0, 0.0, 1.0
    for i, cells in enumerate(octaves):
        total += Noise.cached(seed + i, cells).at(x, y) * amplitude
        weight += amplitude
        amplitude /= 2
    return total / weight


_noise_cache = {}


def _cached(seed, cells):
    key = (seed, cells)
    if key not in _noise_cache:
        _noise_cache[key] = Noise(seed, cells)
    return _noise_cache[key]


Noise.cached = staticmethod(_cached)


# Wood: rings across the board, bent by noise, in the wood's two colours.
def wood(light, dark, rings, seed):
    def paint(x, y):
        bend = fractal(seed, x, y) * 2.5
        t = 0.5 + 0.5 * math.sin(2 * math.pi * (rings * x / SIZE + bend))
        grain = fractal(seed + 7, x * 4 % SIZE, y) * 0.15
        return scale(mix(light, dark, t ** 1.5), 0.92 + grain)
    return paint


# Stone: speckled granite, veined marble, layered slate, rounded cobbles.
def granite(base, seed):
    rnd = random.Random(seed)
    speck = [[rnd.random() for _ in range(SIZE)] for _ in range(SIZE)]

    def paint(x, y):
        k = 0.75 + 0.35 * fractal(seed, x, y)
        s = speck[y][x]
        c = scale(base, k)
        return scale(c, 0.55) if s < 0.08 else scale(c, 1.25) if s > 0.94 else c
    return paint


def marble(base, vein, seed):
    def paint(x, y):
        t = abs(math.sin(2 * math.pi * (x + y) / SIZE + 6 * fractal(seed, x, y)))
        return mix(vein, base, t ** 0.35)
    return paint


def slate(base, seed):
    def paint(x, y):
        layer = fractal(seed, x // 2 * 2, y * 3 % SIZE, (4, 8))
        return scale(base, 0.7 + 0.5 * layer)
    return paint


def cobbles(base, mortar, seed):
    rnd = random.Random(seed)
    centres = [(rnd.randrange(SIZE), rnd.randrange(SIZE), 0.8 + 0.3 * rnd.random())
               for _ in range(9)]

    def paint(x, y):
        dists = []
        for cx, cy, shade in centres:
            dx = min(abs(x - cx), SIZE - abs(x - cx))
            dy = min(abs(y - cy), SIZE - abs(y - cy))
            dists.append((math.hypot(dx, dy), shade))
        dists.sort()
        if dists[1][0] - dists[0][0] < 2.0:
            return mortar
        return scale(base, dists[0][1] * (0.85 + 0.3 * fractal(seed, x, y)))
    return paint


# Fabric: threads over and under in a weave pattern.
def weave(warp, weft, step, twill, seed):
    def paint(x, y):
        cx, cy = x // step, y // step
        over = (cx + cy) % 4 < 2 if twill else (cx + cy) % 2 == 0
        colour = warp if over else weft
        along = (y % step) if over else (x % step)
        shade = 0.8 + 0.2 * math.sin(math.pi * (along + 0.5) / step)
        return scale(colour, shade * (0.93 + 0.14 * fractal(seed, x, y, (16, 32))))
    return paint


def tartan(colours, seed):
    bands = [colours[(i // 8) % len(colours)] for i in range(SIZE)]

    def paint(x, y):
        c = mix(bands[x], bands[y], 0.5 if (x + y) % 2 else 0.3)
        return scale(c, 0.92 + 0.12 * fractal(seed, x, y, (32,)))
    return paint


# Metal: brushed streaks, a worn patina, rust patches, a raised diamond plate.
def brushed(base, seed):
    def paint(x, y):
        streak = fractal(seed, x * 8 % SIZE, y, (4, 16, 32))
        return scale(base, 0.8 + 0.35 * streak)
    return paint


def patina(base, spot, seed):
    def paint(x, y):
        t = fractal(seed, x, y)
        return mix(base, spot, max(0.0, (t - 0.5) * 3)) if t > 0.5 else scale(base, 0.85 + 0.3 * t)
    return paint


def diamond_plate(base, seed):
    def paint(x, y):
        u, v = (x % 16) - 8, (y % 16) - 8
        ridge = abs(u - v) < 2 if (x // 16 + y // 16) % 2 else abs(u + v) < 2
        return scale(base, (1.25 if ridge else 0.85) + 0.1 * fractal(seed, x, y, (16,)))
    return paint


# Tiles: glazed squares, a checkered floor and bricks, with their grout.
def squares(glaze, grout, count, seed):
    step = SIZE // count

    def paint(x, y):
        if x % step < 2 or y % step < 2:
            return grout
        tile = (x // step) * 7 + (y // step) * 13
        return scale(glaze, 0.88 + 0.12 * ((tile % 5) / 4) + 0.06 * fractal(seed, x, y, (16,)))
    return paint


def checker(a, b, grout, seed):
    def paint(x, y):
        if x % 16 == 0 or y % 16 == 0:
            return grout
        c = a if (x // 16 + y // 16) % 2 == 0 else b
        return scale(c, 0.92 + 0.12 * fractal(seed, x, y, (8,)))
    return paint


def bricks(brick, mortar, seed):
    def paint(x, y):
        row = y // 16
        shifted = (x + (16 if row % 2 else 0)) % SIZE
        if y % 16 < 2 or shifted % 32 < 2:
            return mortar
        return scale(brick, 0.8 + 0.35 * fractal(seed + shifted // 32 + row * 3, x, y))
    return paint


LIBRARY = {
    "Wood": {
        "oak": wood((196, 150, 96), (128, 86, 48), 5, 11),
        "pine": wood((226, 190, 132), (176, 126, 72), 7, 12),
        "walnut": wood((120, 80, 52), (64, 40, 24), 4, 13),
        "birch": wood((232, 214, 180), (196, 168, 124), 9, 14),
    },
    "Stone": {
        "granite": granite((150, 146, 142), 21),
        "marble": marble((236, 234, 228), (120, 120, 128), 22),
        "slate": slate((84, 92, 104), 23),
        "cobbles": cobbles((140, 132, 120), (70, 66, 60), 24),
    },
    "Fabric": {
        "linen": weave((220, 206, 176), (200, 186, 156), 4, False, 31),
        "denim": weave((60, 84, 140), (200, 204, 214), 4, True, 32),
        "velvet": weave((132, 24, 48), (104, 16, 36), 2, False, 33),
        "tartan": tartan([(30, 70, 40), (150, 30, 36), (20, 30, 80), (220, 190, 80)], 34),
    },
    "Metal": {
        "steel": brushed((170, 176, 184), 41),
        "copper": patina((190, 112, 64), (80, 160, 136), 42),
        "rust": patina((120, 70, 44), (176, 96, 40), 43),
        "plate": diamond_plate((150, 156, 162), 44),
    },
    "Tiles": {
        "white": squares((232, 236, 240), (150, 150, 150), 4, 51),
        "terracotta": squares((190, 96, 60), (120, 100, 90), 2, 52),
        "checker": checker((30, 30, 34), (226, 222, 214), (90, 90, 90), 53),
        "brick": bricks((160, 64, 44), (190, 184, 172), 54),
    },
}


def write_bmp(path, paint):
    """A 24-bit bottom-up Windows bitmap of SIZE x SIZE pixels."""
    rows = []
    for y in reversed(range(SIZE)):
        row = bytearray()
        for x in range(SIZE):
            r, g, b = (clamp(v) for v in paint(x, y))
            row += bytes((b, g, r))
        rows.append(bytes(row))
    pixels = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    pixmill = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    for category, pictures in LIBRARY.items():
        target = os.path.join(here, category)
        os.makedirs(target, exist_ok=True)
        with tempfile.TemporaryDirectory() as work:
            for name, paint in pictures.items():
                write_bmp(os.path.join(work, name + ".bmp"), paint)
            subprocess.run([pixmill, "--convert", work], check=True, stdout=subprocess.DEVNULL)
            for name in pictures:
                shutil.copyfile(os.path.join(work, name + ".cgi"), os.path.join(target, name + ".cgi"))


if __name__ == "__main__":
    main()
