#!/usr/bin/env python3
"""Writes the thumbnailer's fixture drawings beside this script, independently of the program.

  stored-picture.vlodoc  one empty layer and a stored bitmap preview: a 200 x 100 PNG, red on
                         the left half and blue on the right
  no-picture.vlodoc      one empty layer; its properties ask for no preview ("None")
  corrupt-picture.vlodoc a stored bitmap preview that is not an image
  one-black-rectangle.vlojson
                         no stored preview; one black rectangle, 300 x 200 points at (100, 100),
                         on a US Letter page

Run it again after changing it and commit the files it writes.
"""
import json
import pathlib
import plistlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent


def png(width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def drawing(extra):
    base = {
        "AAAA_CLVDocumentVersion": "11.1.0 : Flat",
        "CLVLayersList": [{"GraphicsList": [], "LayerName": "Paper", "LayerState": "Active"}],
    }
    base.update(extra)
    return base


def write(name, dictionary):
    with open(HERE / name, "wb") as out:
        plistlib.dump(dictionary, out, fmt=plistlib.FMT_XML)


write("stored-picture.vlodoc",
      drawing({"BBB_CLVQuicklookData": png(200, 100, lambda x, y: (255, 0, 0) if x < 100 else (0, 0, 255))}))
write("no-picture.vlodoc", drawing({"CLVProperties": {"QuickLookContent": "None", "QuickLookPage": "0",
                                                      "QuickLookFormat": "pdf"}}))
write("corrupt-picture.vlodoc", drawing({"BBB_CLVQuicklookData": b"\x89PNG not really an image"}))

rectangle = {
    "Class": "CLVRectangle",
    "Bounds": "{{100, 100}, {300, 200}}",
    "GraphicID": "00000001",
    "GraphicStyle": {
        "DrawsFill": "YES",
        "FillRGB": {"ColorSpace": "NSCalibratedWhiteColorSpace", "White": "0", "Opacity": "1"},
        "DrawsLine": "NO",
    },
}
with open(HERE / "one-black-rectangle.vlojson", "w") as out:
    json.dump({"CLVLayersList": [{"LayerName": "Paper", "LayerState": "Active", "GraphicsList": [rectangle]}]},
              out, indent="\t")
    out.write("\n")
