#!/usr/bin/env python3
"""Writes the README picture's scene: a tiled floor with a few objects on it, each wearing
a texture of the starter library. Usage: docs/screenshot-scene.py FILE.cgs"""
import struct
import sys

HEADER = b"TSF FILE 0.9.2 BY MODELSMITH"
CUBE, SPHERE = 1, 2


def short_string(text: bytes) -> bytes:
    return bytes([len(text)]) + text + bytes(255 - len(text))


def vec(x, y, z):
    return struct.pack("<4f", x, y, z, 1.0)


def record(type_id, name, size, position, texture, tiling=(1, 1), rotation=(0, 0, 0)):
    """The 880-byte object record: name, price, description, colour, tiling, type, size,
    position, rotation, home position, list id, clipped, textured and the texture's path."""
    r = short_string(name) + struct.pack("<f", 0) + short_string(b"")
    r += struct.pack("<4f", 1, 1, 1, 1) + struct.pack("<ii", *tiling)
    r += bytes([type_id, 0, 0, 0]) + vec(*size) + vec(*position) + vec(*rotation)
    r += vec(*position) + struct.pack("<I", 0) + bytes(4)
    r += bytes([1]) + short_string(b"textures\\" + texture) + bytes(3) + bytes(4)
    assert len(r) == 880
    return r


# The sphere's own fields after the record: radius, slices and stacks, then its angles as a
# new sphere saves them (a whole sphere, from -90 to 90 degrees, all the way round).
SPHERE_EXTENSION = struct.pack("<fii", 0.5, 24, 24) + bytes.fromhex(
    "5AA60000 A6000068 00006801 68010000 00000000 00000000")

OBJECTS = [
    record(CUBE, b"Floor", (96, 96, 2), (8, 8, 1), b"Tiles\\checker.cgi", (4, 4)),
    record(CUBE, b"Crate", (20, 20, 20), (-16, -16, 12), b"Wood\\oak.cgi"),
    record(CUBE, b"Plinth", (16, 16, 10), (26, -14, 7), b"Stone\\marble.cgi"),
    record(SPHERE, b"Ball", (14, 14, 14), (26, -14, 19), b"Metal\\copper.cgi") + SPHERE_EXTENSION,
    record(CUBE, b"Wall", (40, 6, 18), (10, 30, 11), b"Tiles\\brick.cgi", (2, 3)),
    record(CUBE, b"Cushion", (16, 16, 4), (-30, 20, 4), b"Fabric\\tartan.cgi"),
]

with open(sys.argv[1], "wb") as f:
    f.write(short_string(HEADER) + struct.pack("<fi", 0.0, len(OBJECTS)) + b"".join(OBJECTS))
