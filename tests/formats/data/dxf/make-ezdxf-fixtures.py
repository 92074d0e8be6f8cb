#!/usr/bin/python3
"""Writes the DXF fixtures that another program's writer makes (python3-ezdxf), so that the reader
is tried on files it did not write itself: run from this folder with Debian's python3.

  far-site.dxf  a site plan as a CAD program keeps it: millimetres, its lines and circle about
                20 m from the origin on layer "SITE", a TEXT 400 mm high, and the empty
                "Defpoints" layer the writer adds first.
"""
import ezdxf


def far_site():
    doc = ezdxf.new("R2010")
    doc.header["$INSUNITS"] = 4
    doc.layers.add("SITE", color=5)
    msp = doc.modelspace()
    for i in range(10):
        msp.add_line((20000 + i * 500, 8000), (20000 + i * 500, 14000), dxfattribs={"layer": "SITE"})
    msp.add_line((20000, 8000), (24500, 8000), dxfattribs={"layer": "SITE"})
    msp.add_circle((22250, 11000), 1500, dxfattribs={"layer": "SITE"})
    msp.add_text("SITE", dxfattribs={"height": 400, "layer": "SITE", "insert": (20500, 14200)})
    doc.saveas("far-site.dxf")


far_site()
