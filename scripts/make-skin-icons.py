#!/usr/bin/env python3
"""Draws the skin cards' icons: one 64x64 PNG per rider skin, a rider's head and shoulders in the colour
of the skin's material on a clear background, written to content/resources/Textures/.

usage: make-skin-icons.py            (run from the repository root; rewrite after changing a rider colour)
"""
import json
import math
import struct
import zlib

SKINS = {"SkinBlue": "Rider", "SkinRed": "RiderRed", "SkinGreen": "RiderGreen"}  # icon -> rider material
SIZE = 64


def colour_of(material):
    with open(f"content/resources/Materials/{material}.json") as f:
        return json.load(f)["fields"]["color"][:3]


def coverage(x, y):
    """How much of pixel (x, y) (y down) the silhouette covers, 0..1, with a one-pixel soft edge."""
    px, py = x + 0.5, y + 0.5
    head = 10.0 - math.hypot(px - 32.0, py - 20.0)
    # Shoulders: a wide capsule whose lower half runs off the bottom of the icon.
    cx = min(max(px, 20.0), 44.0)
    shoulders = 14.0 - math.hypot(px - cx, min(py - 52.0, 0.0))
    return min(max(max(head, shoulders) + 0.5, 0.0), 1.0)


def png(pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


for icon, material in SKINS.items():
    r, g, b = colour_of(material)
    rows = []
    for y in range(SIZE):
        row = []
        shade = 1.0 - 0.25 * y / SIZE  # lit from above
        for x in range(SIZE):
            a = coverage(x, y)
            row += [round(255 * min(c * shade, 1.0)) for c in (r, g, b)] + [round(255 * a)]
        rows.append(row)
    with open(f"content/resources/Textures/{icon}.png", "wb") as f:
        f.write(png(rows))
    print(f"content/resources/Textures/{icon}.png")
