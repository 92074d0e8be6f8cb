#!/usr/bin/env python3
"""Writes flip-pattern.vlodoc: one layer of a 160-point square at (40, 40) whose pattern fill is a
16 x 16 RGB tile of three stripes across (columns 0-3 red, 4-7 green, 8-15 blue), and an 80 x 40
picture at (260, 60) whose left half is red and right half blue (its PNG bytes stored as the
graphic's own data).

Turned by +90 degrees (clockwise on the screen), the tile's stripes lie across the square and read
red, green, blue from the top down; the picture stands 40 x 80 about its centre, red above blue.

Run it again after changing it and commit the file it writes.
"""
import os
import plistlib
import struct
import zlib


def png(width, height, pixel):
    raw = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def stripe(x, y):
    return (255, 0, 0) if x < 4 else (0, 255, 0) if x < 8 else (0, 0, 255)


square = {
    "Class": "CLVRectangle",
    "Bounds": "{{40, 40}, {160, 160}}",
    "GraphicStyle": {"DrawsFill": "YES", "DrawsLine": "NO"},
    "GraphicPattern": {"PNG_ImagePattern": png(16, 16, stripe), "PatternFill": "YES", "PatternOverlay": "NO",
                       "PatternDisplay": {}},
}
picture = {
    "Class": "CLVImage", "GraphicID": "00000002",
    "DataImage": png(80, 40, lambda x, y: (255, 0, 0) if x < 40 else (0, 0, 255)),
    "XImagePoint": "260", "YImagePoint": "60", "Bounds": "{{260, 60}, {80, 40}}",
}
document = {"CLVLayersList": [{"LayerName": "Layer 1", "LayerState": "Active", "GraphicsList": [square, picture]}]}
with open(os.path.join(os.path.dirname(__file__), "flip-pattern.vlodoc"), "wb") as out:
    plistlib.dump(document, out, fmt=plistlib.FMT_XML)
