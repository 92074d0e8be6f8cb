#!/usr/bin/python3
"""Writes the DXF fixtures that another program's writer makes (python3-ezdxf), so that the reader
is tried on files it did not write itself: run from this folder with Debian's python3.

  far-site.dxf  a site plan as a CAD program keeps it: millimetres, its lines and circle about
                20 m from the origin on layer "SITE", a TEXT 400 mm high, and the empty
                "Defpoints" layer the writer adds first.
  plan-texts.dxf  a plan 100 m by 60 m in millimetres, as a CAD program annotates it for 1:500:
                a TEXT, an MTEXT and an ATTRIB 2,500 mm high, a TEXT 100 mm high, a linear
                dimension with 2,500 mm text, and an empty TEXT, as drawings often carry.
  picture.dxf   a frame of lines round an IMAGE 40 by 20 units (millimetres) linked to
                "photos\\site.png" as a CAD program on another system writes the link; site.png
                beside it (4 by 2 pixels, red on the left half, blue on the right); and a second
                IMAGE of a picture that is nowhere, "missing.jpg".
  wrapped-metres.dxf, wrapped-tall.dxf, wrapped-small.dxf  the agreement table's
                mtext-wrapped.dxf (two MTEXT paragraphs wrapped at their reference widths, one
                attached top centre with its lines 1.5 times apart) in metres at its own
                lengths, in metres ten times larger (texts 40 m tall), and in millimetres ten
                times smaller, which the reader fits to the pages or enlarges on them; and
                wrapped-plan-note.dxf, the two paragraphs 100 mm high on a plan 100 m by 60 m in
                millimetres, which opens at 1:500, its notes' letters under a point tall.

Names on the command line write only those fixtures (a function's name: wrapped_paragraphs).
"""
import sys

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


def plan_texts():
    doc = ezdxf.new("R2010")
    doc.header["$INSUNITS"] = 4
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (100000, 0), (100000, 60000), (0, 60000)], close=True)
    msp.add_text("PLAN", dxfattribs={"height": 2500, "insert": (10000, 10000)})
    msp.add_text("small", dxfattribs={"height": 100, "insert": (10000, 5000)})
    msp.add_text("", dxfattribs={"height": 2500, "insert": (60000, 10000)})
    msp.add_mtext("ROOM", dxfattribs={"char_height": 2500, "insert": (10000, 30000)})
    block = doc.blocks.new("TAGGED")
    block.add_circle((0, 0), 1000)
    block.add_attdef("NAME", (0, 1500), dxfattribs={"height": 2500})
    insert = msp.add_blockref("TAGGED", (50000, 50000))
    insert.add_attrib("NAME", "DOOR", (50000, 51500), dxfattribs={"height": 2500})
    dimension = msp.add_linear_dim(base=(0, -5000), p1=(0, 0), p2=(100000, 0),
                                   override={"dimtxt": 2500, "dimasz": 1000})
    dimension.render()
    doc.saveas("plan-texts.dxf")


def picture():
    doc = ezdxf.new("R2010")
    doc.header["$INSUNITS"] = 4
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (60, 0), (60, 70), (0, 70)], close=True)
    site = doc.add_image_def(filename="photos\\site.png", size_in_pixel=(4, 2))
    msp.add_image(site, insert=(10, 40), size_in_units=(40, 20))
    missing = doc.add_image_def(filename="missing.jpg", size_in_pixel=(300, 200))
    msp.add_image(missing, insert=(10, 5), size_in_units=(30, 20))
    doc.saveas("picture.dxf")
    from PIL import Image
    image = Image.new("RGB", (4, 2), (0, 0, 255))
    for x in range(2):
        for y in range(2):
            image.putpixel((x, y), (255, 0, 0))
    image.save("site.png")


def add_wrapped_paragraphs(msp, x, y, scale):
    words = ("Lorem ipsum dolor sit amet consectetur adipiscing elit vitae, congue mus odio lobortis "
             "habitasse parturient sem. Rutrum volutpat sagittis fringilla sollicitudin cum nisl.")
    msp.add_mtext(words, dxfattribs={"char_height": 4 * scale, "insert": (x, y), "width": 90 * scale})
    msp.add_mtext("Rutrum volutpat sagittis fringilla sollicitudin cum nisl suspendisse non",
                  dxfattribs={"char_height": 4 * scale, "insert": (x + 160 * scale, y), "width": 60 * scale,
                              "attachment_point": 2, "line_spacing_factor": 1.5})


def wrapped_paragraphs():
    for name, units, scale in (("wrapped-metres.dxf", ezdxf.units.M, 1), ("wrapped-tall.dxf", ezdxf.units.M, 10),
                               ("wrapped-small.dxf", ezdxf.units.MM, 0.1)):
        doc = ezdxf.new("R2010", setup=True, units=units)
        msp = doc.modelspace()
        add_wrapped_paragraphs(msp, 0, 60 * scale, scale)
        msp.add_line((0, 0), (190 * scale, 0))
        doc.saveas(name)
    doc = ezdxf.new("R2010", setup=True, units=ezdxf.units.MM)
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (100000, 0), (100000, 60000), (0, 60000)], close=True)
    add_wrapped_paragraphs(msp, 5000, 50000, 25)
    doc.saveas("wrapped-plan-note.dxf")


makers = (far_site, plan_texts, picture, wrapped_paragraphs)
for make in makers:
    if len(sys.argv) < 2 or make.__name__ in sys.argv[1:]:
        make()
