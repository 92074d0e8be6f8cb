#!/usr/bin/env python3
"""Writes the plug-in programs' fixture drawings beside this script, independently of the program.

  bitmap-preview.vlodoc  a paper layer and "Layer 1" holding two text areas (Alpha, Beta) and a
                         rectangle; 3 pages across by 2 down on A4 with 36-point margins; a title,
                         authors and keywords; a stored bitmap preview: a 200 x 100 PNG, red on the
                         left half and blue on the right
  pdf-preview.vlodoc     one layer, a stored PDF preview (a 300 x 150 point page filled green) and,
                         under the bitmap key too, the red and blue PNG: the PDF is shown
  no-preview.vlojson     one layer and no stored preview
  doors.vlodoclib        a library of two elements, Door and Window, whose graphics hold no text
  keyed-hello-world.bplist
                         (copied from tests/text/data/keyed-text/two-runs.bplist) a keyed archive of
                         "Hello world" in DejaVu Sans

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


def pdf(width, height, rgb):
    content = ("%g %g %g rg 0 0 %g %g re f\n" % (rgb + (width, height))).encode()
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        ("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %g %g] /Contents 4 0 R /Resources << >> >>"
         % (width, height)).encode(),
        b"<< /Length %d >>\nstream\n" % len(content) + content + b"endstream",
    ]
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    return bytes(out)


RED_BLUE = png(200, 100, lambda x, y: (255, 0, 0) if x < 100 else (0, 0, 255))


def text_area(words):
    return {"Class": "CLVTextArea", "Bounds": "{{10, 10}, {100, 20}}", "AttributedText": {"String": words}}


def rectangle():
    return {"Class": "CLVRectangle", "Bounds": "{{100, 100}, {300, 200}}"}


def write_plist(name, dictionary):
    with open(HERE / name, "wb") as out:
        plistlib.dump(dictionary, out, fmt=plistlib.FMT_XML)


write_plist("bitmap-preview.vlodoc", {
    "CLVLayersList": [
        {"LayerName": "Paper", "GraphicsList": []},
        {"LayerName": "Layer 1", "GraphicsList": [text_area("Alpha"), text_area("Beta"), rectangle()]},
    ],
    "CLVPagesSpec": {"PagesAcross": "3", "PagesDown": "2"},
    "CLVPrintInfo": {"PrinterName": "Office Laser", "PaperSizeWidth": "595", "PaperSizeHeight": "842",
                     "LeftMargin": "36", "RightMargin": "36", "TopMargin": "36", "BottomMargin": "36",
                     "PrintScalingFactor": "1", "Orientation": "0"},
    "CLVProperties": {"TitleProperty": "Ground Floor", "AuthorsProperty": ["Ann Mason"],
                      "KeywordsProperty": ["plan", "house"], "DescriptionProperty": "The first plan"},
    "BBB_CLVQuicklookData": RED_BLUE,
})
write_plist("pdf-preview.vlodoc", {
    "CLVLayersList": [{"LayerName": "Paper", "GraphicsList": [rectangle()]}],
    "AAA_CLVQuicklookData": pdf(300, 150, (0, 1, 0)),
    "BBB_CLVQuicklookData": RED_BLUE,
})
with open(HERE / "no-preview.vlojson", "w") as out:
    json.dump({"CLVLayersList": [{"LayerName": "Paper", "GraphicsList": [rectangle()]}]}, out, indent="\t")
    out.write("\n")
write_plist("doors.vlodoclib", {
    "LibCollection": {"LibElements": [
        {"NameElement": "Door", "GraphicElement": rectangle()},
        {"NameElement": "Window", "GraphicElement": rectangle()},
    ]},
})
