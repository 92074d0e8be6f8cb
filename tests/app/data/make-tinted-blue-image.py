#!/usr/bin/env python3
"""Writes tinted-blue-image.vlodoc: one layer whose colour modification mixes half of mid grey
into everything it draws, holding a 120 x 80 opaque blue picture (its PNG bytes stored as the
graphic's own data) at (300, 300). Drawn, the picture shows (63, 63, 191).

And plus-darker-images.vlodoc: a 120 x 80 mid-grey picture at the origin under a 60 x 80 red
one composited Plus Darker, which shows (128, 0, 0) over the grey's left half."""
import os
import plistlib
import struct
import zlib


def png(width, height, rgb):
    raw = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


layer = {
    "LayerName": "Layer 1",
    "LayerState": "Active",
    "GraphicsList": [{
        "Class": "CLVImage", "GraphicID": "00000001", "DataImage": png(120, 80, (0, 0, 255)),
        "XImagePoint": "300", "YImagePoint": "300", "Bounds": "{{300, 300}, {120, 80}}",
    }],
    "LayerColorMod": {
        "CLVOnColorMod": "YES", "CLVOpacityColorMod": "1", "CLVOutlineColorMod": "NO",
        "CLVTintColorColorMod": {"ColorSpace": "NSCalibratedWhiteColorSpace", "Opacity": "1", "White": "0.5"},
        "CLVTintFractionColorMod": "0.5",
    },
}
with open(os.path.join(os.path.dirname(__file__), "tinted-blue-image.vlodoc"), "wb") as out:
    plistlib.dump({"CLVLayersList": [layer]}, out, fmt=plistlib.FMT_XML)

pictures = [
    {"Class": "CLVImage", "GraphicID": "00000001", "DataImage": png(120, 80, (128, 128, 128)),
     "XImagePoint": "0", "YImagePoint": "0"},
    {"Class": "CLVImage", "GraphicID": "00000002", "DataImage": png(60, 80, (255, 0, 0)),
     "XImagePoint": "0", "YImagePoint": "0", "CompositeOperation": "Plus Darker"},
]
with open(os.path.join(os.path.dirname(__file__), "plus-darker-images.vlodoc"), "wb") as out:
    plistlib.dump({"CLVLayersList": [{"LayerName": "Layer 1", "LayerState": "Active", "GraphicsList": pictures}]},
                  out, fmt=plistlib.FMT_XML)
