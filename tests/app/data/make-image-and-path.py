#!/usr/bin/env python3
"""Writes image-and-path.vlodoc: one layer drawn at a quarter inch to the foot ("ScaleScale" 48,
feet), holding a 120 x 80 opaque green picture (its PNG bytes stored as the graphic's own data)
at (300, 300) and a path from (81, 144) to (216, 144). The drawing shows its lengths in decimal
with punctuation, two decimals."""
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


drawing = {
    "CLVDisplayGraphicDetails": {
        "LengthsDisplaySpec": {"UnitsDisplaySpec": "Punctuation", "FormDisplaySpec": "Decimal",
                               "PrecisionDisplaySpec": "2", "TextAlignDisplaySpec": "Left"},
        "InspectingSpecIndex": "0",
    },
    "CLVLayersList": [{
        "LayerName": "Plan",
        "LayerState": "Active",
        "FullLayerScale": {"ScaleOriginX": "0", "ScaleOriginY": "0", "ScaleScale": "48", "ScaleUnits": "Feet",
                           "ScalePlusToRight": "YES", "ScalePlusDown": "YES"},
        "GraphicsList": [
            {"Class": "CLVImage", "GraphicID": "00000001", "DataImage": png(120, 80, (0, 160, 0)),
             "XImagePoint": "300", "YImagePoint": "300", "Bounds": "{{300, 300}, {120, 80}}"},
            {"Class": "CLVBezier", "GraphicID": "00000002", "SVGPath": "M81,144 L216,144"},
        ],
    }],
}
with open(os.path.join(os.path.dirname(__file__), "image-and-path.vlodoc"), "wb") as out:
    plistlib.dump(drawing, out, fmt=plistlib.FMT_XML)
