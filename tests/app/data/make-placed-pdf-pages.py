#!/usr/bin/env python3
"""Writes placed-pdf-pages.vlodoc: one layer holding a placed PDF of three 120 x 80 point pages,
filled red, green and blue, shown on its first page with its top-left corner at (300, 300). The
PDF is written object by object here, apart from the program's own writer."""
import os
import plistlib


def pdf(colours, width=120, height=80):
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>"]
    kids = b" ".join(b"%d 0 R" % (3 + 2 * i) for i in range(len(colours)))
    objects.append(b"<< /Type /Pages /Kids [" + kids + b"] /Count %d >>" % len(colours))
    for i, (r, g, b) in enumerate(colours):
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %d %d] /Contents %d 0 R >>"
                       % (width, height, 4 + 2 * i))
        stream = b"%d %d %d rg 0 0 %d %d re f" % (r, g, b, width, height)
        objects.append(b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"\nendstream")
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    return bytes(out)


drawing = {
    "CLVLayersList": [{
        "LayerName": "Plan",
        "LayerState": "Active",
        "GraphicsList": [
            {"Class": "CLVPDFImage", "GraphicID": "00000001",
             "DataImage": pdf([(1, 0, 0), (0, 1, 0), (0, 0, 1)]), "PageNumber": "0",
             "XImagePoint": "300", "YImagePoint": "300", "Bounds": "{{300, 300}, {120, 80}}"},
        ],
    }],
}
with open(os.path.join(os.path.dirname(__file__), "placed-pdf-pages.vlodoc"), "wb") as out:
    plistlib.dump(drawing, out, fmt=plistlib.FMT_XML)
