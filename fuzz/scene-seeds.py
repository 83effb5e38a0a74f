#!/usr/bin/env python3
"""Writes a few small scene files (*.cgs) into the folder given, as seeds for
scene_read_fuzz: an empty scene, one cube, a sphere and a plane, a textured cube, an
object of an unknown type, and a file refused for its version."""
import struct
import sys
from pathlib import Path

HEADER = b"TSF FILE 0.9.2 BY MODELSMITH"


def short_string(text: bytes) -> bytes:
    return bytes([len(text)]) + text + bytes(255 - len(text))


def head(count: int, version: float = 0.0) -> bytes:
    return short_string(HEADER) + struct.pack("<fi", version, count)


def record(type_id: int, name: bytes, texture: bytes = b"") -> bytes:
    vec = lambda x, y, z: struct.pack("<4f", x, y, z, 1.0)
    r = short_string(name) + struct.pack("<f", 12.5) + short_string(b"seed")
    r += struct.pack("<4f", 0.5, 0.25, 0.75, 1.0) + struct.pack("<ii", 1, 1)
    r += bytes([type_id, 0, 0, 0]) + vec(16, 16, 16) + vec(8, 8, 8) + vec(0, 0, 0)
    r += vec(8, 8, 8) + struct.pack("<I", 0) + bytes([0, 0, 0, 0])
    r += bytes([1 if texture else 0]) + short_string(texture) + bytes(3) + bytes(4)
    assert len(r) == 880
    return r


SPHERE = struct.pack("<fii", 0.5, 16, 16) + bytes.fromhex(
    "5AA60000 A6000068 00006801 68010000 00000000 00000000")
PLANE = struct.pack("<ffifif", 1.0, 1.0, 1, 0.0, 1, 0.0)

SEEDS = {
    "empty.cgs": head(0),
    "cube.cgs": head(1) + record(1, b"Cube0"),
    "sphere-plane.cgs": head(2) + record(2, b"Sphere0") + SPHERE + record(11, b"Plane0") + PLANE,
    "textured.cgs": head(1) + record(1, b"Crate", b"textures\\Wood\\oak.cgi"),
    "unknown-type.cgs": head(1) + record(200, b"Future"),
    "version-1.cgs": head(0, 1.0),
}

folder = Path(sys.argv[1] if len(sys.argv) > 1 else "scene-corpus")
folder.mkdir(parents=True, exist_ok=True)
for name, data in SEEDS.items():
    (folder / name).write_bytes(data)
