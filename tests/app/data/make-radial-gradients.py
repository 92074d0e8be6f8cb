#!/usr/bin/env python3
"""Writes radial-gradients.vlodoc: one layer "Paper" of four 120-point squares, each filled in a
way that the drawing and the SVG writer paint around a centre, all in grey from black (start) to
white (end):

  {{40, 40}, {120, 120}}    Spot, levels 4: rings of radius 74, 53, 32 and 11 around (100, 100)
                            in black, 1/3, 2/3 and white
  {{200, 40}, {120, 120}}   Conical, levels 3, symmetry 0: black wedges at ±30 degrees, mid grey
                            at ±90, white at ±150 around (260, 100)
  {{40, 200}, {120, 120}}   RectBurst, levels 20, burst rectangle {{0.25, 0.25}, {0.5, 0.5}}:
                            white in the middle, black at the rim
  {{200, 200}, {120, 120}}  a pattern fill: an 8 x 8 tile, red left half, blue right half,
                            phase (2, 0), so the square's left edge starts with two red columns

The tile is a PNG written here byte by byte (zlib and crc32 from the standard library), not by
the program. Run it again after changing it and commit the file it writes.
"""
import pathlib
import plistlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent


def png(width, height, pixel):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def grey(white):
    return {"ColorSpace": "NSCalibratedWhiteColorSpace", "White": str(white), "Opacity": "1"}


def square(x, y, extra):
    graphic = {
        "Class": "CLVRectangle",
        "Bounds": "{{%d, %d}, {120, 120}}" % (x, y),
        "GraphicStyle": {"DrawsFill": "YES", "DrawsLine": "NO",
                         "FillRGB": {"RedPlus": "1", "GreenPlus": "1", "BluePlus": "0", "OpacityPlus": "1",
                                     "ColorSpacePlus": "CLVsRgbColorSpace"}},
    }
    graphic.update(extra)
    return graphic


def gradient(kind, levels, more=None):
    fill = {"GradientFillClass": kind, "LevelsOfGradient": str(levels), "StartGradientColor": grey(0),
            "EndGradientColor": grey(1), "GradientRadius": "0", "SymmetryAngle": "0", "GradientOverlap": "1"}
    fill.update(more or {})
    return {"GradinetFill": fill}


tile = png(8, 8, lambda x, y: (255, 0, 0) if x < 4 else (0, 0, 255))
graphics = [
    square(40, 40, gradient("CLVSpotGradientFill", 4)),
    square(200, 40, gradient("CLVConicalGradientFill", 3)),
    square(40, 200, gradient("CLVRectBurstGradientFill", 20, {"BurstRect": "{{0.25, 0.25}, {0.5, 0.5}}"})),
    square(200, 200, {"GraphicPattern": {"PNG_ImagePattern": tile, "PatternFill": "YES", "PatternOverlay": "NO",
                                         "XPhaseStart": "2", "PatternDisplay": {}}}),
]
document = {"CLVLayersList": [{"LayerName": "Paper", "LayerState": "Active", "GraphicsList": graphics}]}
(HERE / "radial-gradients.vlodoc").write_bytes(plistlib.dumps(document, fmt=plistlib.FMT_XML))
