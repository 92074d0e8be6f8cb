#!/usr/bin/env python3
"""Writes the converter's fixtures beside this script, independently of the program's writer.

  a.vlodoc          a drawing of two layers, XML property list
  b.vlodata         the same drawing as a binary property list
  empty.vlodoc      an XML property list holding an empty dictionary
  layered.vlodoc    a drawing with the layer configuration "Plan only" (Notes off)
  malformed.vlodoc  an XML property list cut off in the middle
  wrongtype.vlodoc  PNG signature bytes under a drawing's extension
  nolayers.vlodoc   a drawing's version stamp and title, without "CLVLayersList"
  flatlayers.vlojson  JSON whose "CLVLayersList" is a text, not an array
  controls.vlojson  a drawing whose layer name and text hold control characters
  expanding.vlojson 500 equilateral polygons of 100,000 sides each in about 60 kB: a small
                    file that asks for gigabytes of geometry
  tiles.vlodata     sixteen pattern tiles of 4096 x 4096 RGBA (64 MB each decoded), eight in the
                    archive store and eight read in place, all one PNG of 65 kB that the binary
                    property list stores once: 1 GB of pixels from a file of 66 kB
  tiles.vlojson     the same with tiles whose PNG headers alone say 4096 x 4096 (the rest is a
                    token of pixel data), in 4 kB
  d/                one.vlodoc, two.vlodata, notes.txt, noext, sub/three.vlodoc and loop, a
                    symbolic link back to d/ itself

Run it again after changing it and commit what it writes.
"""
import base64
import json
import os
import pathlib
import plistlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent


def graphic(x, tag):
    return {"Class": "CLVGraphic", "Bounds": "{{%d, 10}, {20, 30}}" % x, "GraphicID": tag,
            "GraphicStyle": {"DrawsFill": "NO", "DrawsLine": "YES", "LineWidth": "1"}}


def drawing(configurations=None):
    result = {
        "AAAA_CLVDocumentVersion": "11.1.0 : Flat",
        "CLVLayersList": [
            {"LayerName": "Plan", "LayerState": "Active", "GraphicsList": [graphic(0, "10000000")]},
            {"LayerName": "Notes", "LayerState": "On", "GraphicsList": [graphic(40, "20000000")]},
        ],
    }
    if configurations:
        result["LayerConfigurations"] = configurations
    return result


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def large_tile_png(side=4096, whole=True):
    """PNG bytes of a side x side RGBA picture of transparent pixels; without whole, only a
    token of its pixel data (what decoding would cost is known from the header alone)."""
    header = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)
    pixels = b"\0" * ((1 + 4 * side) * side) if whole else b"\0" * 64
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", zlib.compress(pixels, 9))
            + png_chunk(b"IEND", b""))


def json_data(data):
    return {"CLV_JSONDataObject_Base64": [base64.b64encode(data).decode()]}


def tiles_drawing(tile):
    pattern = {"PNG_ImagePattern": tile, "PatternFill": "YES"}
    in_place = [{"Class": "CLVGraphic", "GraphicID": str(40000000 + i), "Bounds": "{{10, 10}, {80, 80}}",
                 "GraphicPattern": pattern} for i in range(8)]
    store = {"Archive_Stores": [{"Class_Store": "CLVPattern", "NHashBins": "16",
                                 "Match_Hashes": [{"BinIndex": "1", "BinMatches": [pattern] * 8}]}]}
    return {"AAAA_CLVDocumentVersion": "11.1.0 : Flat", "ArchiveMatchStore": store,
            "CLVLayersList": [{"LayerName": "Plan", "LayerState": "Active", "GraphicsList": in_place}]}


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def main():
    xml = plistlib.dumps(drawing(), fmt=plistlib.FMT_XML)
    write(HERE / "a.vlodoc", xml)
    write(HERE / "b.vlodata", plistlib.dumps(drawing(), fmt=plistlib.FMT_BINARY))
    write(HERE / "empty.vlodoc", plistlib.dumps({}, fmt=plistlib.FMT_XML))
    plan_only = {"NameLayersConfig": "Plan only", "LayerSelect": "All",
                 "LayerConfigurations": [{"LayerName": "Plan", "LayerState": "Active"},
                                         {"LayerName": "Notes", "LayerState": "Off"}]}
    write(HERE / "layered.vlodoc", plistlib.dumps(drawing([plan_only]), fmt=plistlib.FMT_XML))
    write(HERE / "malformed.vlodoc", xml[: len(xml) // 2])
    write(HERE / "wrongtype.vlodoc", b"\x89PNG\r\n\x1a\n" + b"\x00" * 24)

    write(HERE / "nolayers.vlodoc",
          plistlib.dumps({"AAAA_CLVDocumentVersion": "11.1.0 : Flat", "Title": "no layers"}, fmt=plistlib.FMT_XML))
    write(HERE / "flatlayers.vlojson",
          json.dumps({"AAAA_CLVDocumentVersion": "11.1.0 : Flat", "CLVLayersList": "Plan",
                      "Title": "a layer list that is not a list"}, indent=1).encode())
    controls = drawing()
    controls["CLVLayersList"][0]["LayerName"] = "Plan\u0001\u001f\r\u000b end"
    controls["Title"] = "bell\u0007 tab\t line\n"
    write(HERE / "controls.vlojson", json.dumps(controls, indent=1, sort_keys=True).encode())

    polygons = [{"Class": "CLVEquilateralPolygon", "GraphicID": str(30000000 + i), "StellateNumberSides": "100000",
                 "StellateCenter": "{50, 50}", "StellateRadius": "40", "Bounds": "{{10, 10}, {80, 80}}"}
                for i in range(500)]
    expanding = {"AAAA_CLVDocumentVersion": "11.1.0 : Flat",
                 "CLVLayersList": [{"LayerName": "Plan", "LayerState": "Active", "GraphicsList": polygons}]}
    write(HERE / "expanding.vlojson", json.dumps(expanding, sort_keys=True).encode())
    write(HERE / "tiles.vlodata", plistlib.dumps(tiles_drawing(large_tile_png()), fmt=plistlib.FMT_BINARY))
    write(HERE / "tiles.vlojson",
          json.dumps(tiles_drawing(json_data(large_tile_png(whole=False))), sort_keys=True).encode())

    folder = HERE / "d"
    write(folder / "one.vlodoc", xml)
    write(folder / "two.vlodata", plistlib.dumps(drawing(), fmt=plistlib.FMT_BINARY))
    write(folder / "notes.txt", b"not a drawing\n")
    write(folder / "noext", xml)
    write(folder / "sub" / "three.vlodoc", xml)
    link = folder / "loop"
    if link.is_symlink() or link.exists():
        link.unlink()
    os.symlink(".", link)


if __name__ == "__main__":
    main()
