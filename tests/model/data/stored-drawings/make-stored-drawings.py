#!/usr/bin/env python3
"""Writes the stored-drawing fixtures beside this script, independently of the program's writer.

  older-form.xml.plist     a drawing of an older release, XML property list: colours, gradient
                           stops, shadow colour and pattern tile kept as legacy typedstream archives
  older-form.binary.plist  the same drawing as a binary property list
  current-form.json        a drawing in the current form, JSON: two layers, a group, a style shared
                           through the archive store, and graphic tags

The typedstream bytes are laid out here the way the old sequential archiver wrote them (a root
object of class NSColor or NSImage), and the tile is a PNG made by hand, so that nothing in these
files comes from the program under test. Component values are exact in single precision, so the
tests compare them exactly. Run it again after changing it and commit the files it writes.
"""
import json
import pathlib
import plistlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent


# --- typedstream ------------------------------------------------------------------------------

def ts_count(n):
    if n <= 0x7F:
        return bytes([n])
    if n <= 0xFFFF:
        return b"\x81" + struct.pack("<H", n)
    return b"\x82" + struct.pack("<I", n)


def ts_name(text, version=0):
    out = ts_count(len(text)) + text
    return out if version is None else out + bytes([version])


# 04, the signature, 81 and the version 1000, little-endian.
TS_HEADER = b"\x04" + ts_name(b"streamtyped", None) + b"\x81" + struct.pack("<H", 1000)


def ts_root(class_name):
    """One object of a new class whose superclass is NSObject, and the four bytes before it."""
    return (TS_HEADER + b"\x84\x01\x40\x84\x84\x84" + ts_name(class_name) + b"\x84\x84" + ts_name(b"NSObject")
            + b"\x85\x84\x01\x63")


def archived_color(space, *components):
    """Space 1: RGBA; 3: white, alpha; 5: CMYK and alpha. One 'f' type letter per component."""
    body = bytes([space]) + ts_count(len(components)) + b"f" * len(components)
    body += b"".join(b"\x83" + struct.pack("<f", c) for c in components)
    return ts_root(b"NSColor") + body + b"\x86"


def archived_bitmap(bitmap, width, height):
    """An image whose bitmap representation embeds the file bytes of the bitmap."""
    body = b"\x01" * 33 + ts_count(width) + ts_count(height)
    body += b"\x85\x92\x84\x84\x84" + ts_name(b"NSBitmapImageRep") + b"\x95\x99"
    body += ts_name(b"NSImageRep") + b"\x85\x84\x01\x69"
    body += ts_count(len(bitmap)) + ts_name(b"[%dc]" % len(bitmap), None) + bitmap + b"\x86"
    return ts_root(b"NSImage") + body


# --- a PNG tile -------------------------------------------------------------------------------

def png(rows):
    """8-bit RGB PNG of rows of (r, g, b) pixels."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(v for pixel in row for v in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


RED, GREEN, BLUE, WHITE = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)
TILE = png([[RED, GREEN, BLUE], [WHITE, RED, GREEN]])  # 3 x 2 pixels


def srgb(r, g, b, a):
    return {"RedPlus": r, "GreenPlus": g, "BluePlus": b, "OpacityPlus": a, "ColorSpacePlus": "CLVsRgbColorSpace"}


# --- the older drawing ------------------------------------------------------------------------

def older_drawing():
    first = {
        "Class": "CLVGraphic",
        "Bounds": "{{10, 20}, {40, 30}}",
        "GraphicID": "10000000",
        "GraphicStyle": {
            "FillColor": archived_color(1, 0.25, 0.5, 0.75, 1.0),
            "LineColor": archived_color(3, 0.5, 1.0),
            "DrawsFill": "YES", "DrawsLine": "YES", "LineWidth": "2",
        },
        "GradinetFill": {
            "GradientFillClass": "CLVVerticalGradientFill",
            "StartGradientColor": archived_color(1, 1.0, 0.5, 0.0, 1.0),
            "EndGradientColor": archived_color(5, 0.0, 0.25, 0.5, 0.75, 1.0),
            # The colour dictionary's own legacy form: an unknown space name and the bytes under "Code".
            "IntermediateColors": [{"ColorSpace": "NSNamedColorSpace", "Code": archived_color(3, 0.75, 0.5)}],
            "IntermediateTransitions": ["0.5"],
        },
        "GraphicShadow": {
            "ShadowOn": "YES", "ShadowMethod": "Vector", "ShadowHeight": "12", "ShadowAngle": "315",
            "ShadowColor": archived_color(3, 0.25, 0.75),
            "ShadowColorString": srgb("1", "0", "0", "1"),
        },
        "GraphicPattern": {"ImagePattern": archived_bitmap(TILE, 3, 2), "PatternFill": "YES"},
    }
    second = {
        "Class": "CLVGraphic",
        "Bounds": "{{60, 20}, {40, 30}}",
        "GraphicID": "20000000",
        "GraphicStyle": {
            "FillColor": archived_color(5, 0.125, 0.25, 0.5, 0.0625, 1.0),
            "LineColor": archived_color(1, 1.0, 0.0, 0.0, 0.5),
            "DrawsFill": "YES", "DrawsLine": "YES",
        },
        # An older entry that holds no colour (a string archive) gives way to the current one.
        "GraphicShadow": {
            "ShadowOn": "YES", "ShadowMethod": "Vector",
            "ShadowColor": ts_root(b"NSString") + ts_count(3) + b"red" + b"\x86",
            "ShadowColorString": srgb("0", "0", "1", "0.5"),
        },
    }
    return {
        "AAAA_CLVDocumentVersion": "9.2.1",
        "CLVPagesSpec": {"PagesSpecBackgroundColor": archived_color(3, 0.875, 1.0)},
        "CLVLayersList": [{"LayerName": "Plan", "LayerState": "Active", "GraphicsList": [first, second]}],
    }


# --- the current drawing ----------------------------------------------------------------------

def current_drawing():
    shared_style = {
        "FillRGB": srgb("0.25", "0.5", "0.75", "1"),
        "LineRGB": {"Cyan": "0.5", "Magenta": "0", "Yellow": "1", "Black": "0.25", "Opacity": "1",
                    "ColorSpace": "NSDeviceCMYKColorSpace"},
        "DrawsFill": "YES", "DrawsLine": "YES", "LineWidth": "3", "MiterLimit": "10",
    }
    own_style = {"LineRGB": {"White": "0.5", "Opacity": "1", "ColorSpace": "NSCalibratedWhiteColorSpace"},
                 "DrawsFill": "NO", "DrawsLine": "YES", "LineWidth": "0.5"}
    store = {"Archive_Stores": [{
        "Class_Store": "CLVGraphicStyle", "NHashBins": "16",
        "Match_Hashes": [{"BinIndex": "1", "BinMatches": [shared_style]}],
    }]}

    def graphic(x, tag, style):
        return {"Class": "CLVGraphic", "Bounds": "{{%d, 10}, {20, 30}}" % x, "GraphicID": tag, "GraphicStyle": style}

    group = {"Class": "CLVGroup", "Bounds": "{{40, 10}, {60, 30}}", "GraphicID": "30000000",
             "GroupGraphics": [graphic(40, "40000000", "1"), graphic(80, "50000000", own_style)]}
    notes = graphic(120, "60000000", "1")
    notes["GradinetFill"] = {"GradientFillClass": "CLVHorizontalGradientFill",
                             "StartGradientColor": "rgb 1,0.5,0,1", "EndGradientColor": srgb("0", "0", "1", "1")}
    notes["GraphicShadow"] = {"ShadowOn": "YES", "ShadowMethod": "Bitmap", "ShadowBlurRadius": "4",
                              "ShadowColorString": srgb("0", "0.5", "0", "0.5")}
    return {
        "AAAA_CLVDocumentVersion": "11.1.0 : Flat",
        "ArchiveMatchStore": store,
        "CLVLayersList": [
            {"LayerName": "Plan", "LayerState": "Active",
             "GraphicsList": [graphic(0, "10000000", "1"), group]},
            {"LayerName": "Notes", "LayerState": "On", "GraphicsList": [notes]},
        ],
    }


def main():
    drawing = older_drawing()
    (HERE / "older-form.xml.plist").write_bytes(plistlib.dumps(drawing, fmt=plistlib.FMT_XML))
    (HERE / "older-form.binary.plist").write_bytes(plistlib.dumps(drawing, fmt=plistlib.FMT_BINARY))
    (HERE / "current-form.json").write_text(json.dumps(current_drawing(), indent="\t", sort_keys=True) + "\n")


if __name__ == "__main__":
    main()
