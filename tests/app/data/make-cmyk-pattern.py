#!/usr/bin/env python3
"""Writes cmyk-pattern.vlodoc: one layer "Paper" of two 120-point squares with pattern fills
whose tiles are CMYK TIFF, laid out byte by byte by tests/attributes/data/cmyk/make-cmyk-tiles.py
(not by the program):

  {{40, 40}, {120, 120}}    an 8 x 8 CMYK tile: left half cyan (drawn 0, 255, 255), right half
                            magenta with black 64 (drawn 191, 0, 191)
  {{200, 40}, {120, 120}}   a CMYK tile whose strip lies past the end of its data: it does not
                            read, so the square is filled light grey (170)

Run it again after changing it and commit the file it writes.
"""
import importlib.machinery
import pathlib
import plistlib

HERE = pathlib.Path(__file__).resolve().parent
tiles = importlib.machinery.SourceFileLoader(
    "make_cmyk_tiles", str(HERE.parent.parent / "attributes/data/cmyk/make-cmyk-tiles.py")).load_module()

halves = []
for y in range(8):
    for x in range(8):
        halves += [255, 0, 0, 0] if x < 4 else [0, 255, 0, 64]


def square(x, tile):
    return {
        "Class": "CLVRectangle",
        "Bounds": "{{%d, 40}, {120, 120}}" % x,
        "GraphicStyle": {"DrawsFill": "YES", "DrawsLine": "NO",
                         "FillRGB": {"RedPlus": "1", "GreenPlus": "1", "BluePlus": "0", "OpacityPlus": "1",
                                     "ColorSpacePlus": "CLVsRgbColorSpace"}},
        "GraphicPattern": {"PNG_ImagePattern": tile, "PatternFill": "YES", "PatternOverlay": "NO",
                           "PatternDisplay": {}},
    }


graphics = [square(40, tiles.tiff(8, 8, 4, halves)), square(200, tiles.tiff(2, 2, 4, [0] * 16, strip_at=100000))]
document = {"CLVLayersList": [{"LayerName": "Paper", "LayerState": "Active", "GraphicsList": graphics}]}
(HERE / "cmyk-pattern.vlodoc").write_bytes(plistlib.dumps(document, fmt=plistlib.FMT_XML))
