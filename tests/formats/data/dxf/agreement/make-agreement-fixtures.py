#!/usr/bin/python3
"""Writes the DXF files of the agreement table with another program's writer (python3-ezdxf), so
that the reader is drawn against ezdxf's own drawing of files it did not write itself: run from
this folder with Debian's python3 (with names, only the files of those functions: text_aligned
writes text-aligned.dxf). Each function writes the file of its name; agreement.md says what each
shows.
"""
import math
import sys

import ezdxf
import ezdxf.math
import ezdxf.render.mleader
from ezdxf.enums import TextEntityAlignment


def lines_arcs():
    doc = ezdxf.new("R2010")
    doc.layers.add("RED", color=1)
    doc.layers.add("BLUE", color=5)
    msp = doc.modelspace()
    for i in range(6):
        msp.add_line((i * 20, 0), (i * 20 + 15, 40), dxfattribs={"color": i + 1})
    msp.add_line((0, 50), (120, 50), dxfattribs={"layer": "RED"})
    msp.add_circle((30, 80), 20, dxfattribs={"layer": "BLUE"})
    msp.add_arc((90, 80), 20, 30, 210, dxfattribs={"color": 3})
    msp.add_arc((90, 80), 10, 250, 20)
    doc.saveas("lines-arcs.dxf")


def polylines():
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    # a slot: two straight sides and two half circles by bulge
    msp.add_lwpolyline([(0, 0, 0, 0, 1), (60, 0, 0, 0, 1), (60, 20, 0, 0, 0), (0, 20, 0, 0, 0)],
                       format="xyseb", close=True, dxfattribs={"color": 5})
    msp.add_lwpolyline([(80, 0), (100, 30), (120, 0), (140, 30)], dxfattribs={"color": 1})
    msp.add_polyline2d([(0, 40), (40, 70), (80, 40)], close=True, dxfattribs={"color": 3})
    doc.saveas("polylines.dxf")


def ellipses_splines():
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_ellipse((40, 30), major_axis=(30, 10), ratio=0.5, dxfattribs={"color": 1})
    msp.add_ellipse((110, 30), major_axis=(0, 25), ratio=0.4, start_param=0, end_param=math.pi,
                    dxfattribs={"color": 5})
    msp.add_spline([(0, 70), (30, 100), (60, 70), (90, 100), (140, 70)], dxfattribs={"color": 3})
    doc.saveas("ellipses-splines.dxf")


def blocks():
    doc = ezdxf.new("R2010")
    flag = doc.blocks.new("FLAG")
    flag.add_line((0, 0), (0, 20))
    flag.add_lwpolyline([(0, 20), (12, 15), (0, 10)], close=True, dxfattribs={"color": 1})
    flag.add_circle((0, 0), 2, dxfattribs={"color": 5})
    msp = doc.modelspace()
    msp.add_blockref("FLAG", (0, 0))
    msp.add_blockref("FLAG", (40, 0), dxfattribs={"xscale": 2, "yscale": 2})
    msp.add_blockref("FLAG", (100, 10), dxfattribs={"rotation": 90})
    msp.add_blockref("FLAG", (140, 0), dxfattribs={"xscale": -1})
    doc.saveas("blocks.dxf")


def hatches():
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    solid = msp.add_hatch(color=3)
    solid.paths.add_polyline_path([(0, 0), (60, 0), (60, 40), (0, 40)], is_closed=True)
    holed = msp.add_hatch(color=1)
    holed.paths.add_polyline_path([(80, 0), (140, 0), (140, 40), (80, 40)], is_closed=True, flags=1)
    edge = holed.paths.add_edge_path(flags=16)
    edge.add_arc((110, 20), 12, 0, 360)
    doc.saveas("hatches.dxf")


def layers_off():
    doc = ezdxf.new("R2010")
    doc.layers.add("SHOWN", color=5)
    doc.layers.add("OFF", color=1).off()
    doc.layers.add("FROZEN", color=3).freeze()
    msp = doc.modelspace()
    msp.add_circle((20, 20), 15, dxfattribs={"layer": "SHOWN"})
    msp.add_line((0, 0), (80, 40), dxfattribs={"layer": "OFF"})
    msp.add_line((0, 40), (80, 0), dxfattribs={"layer": "FROZEN"})
    msp.add_lwpolyline([(40, 5), (75, 5), (75, 35), (40, 35)], close=True, dxfattribs={"layer": "SHOWN"})
    doc.saveas("layers-off.dxf")


def linetypes():
    doc = ezdxf.new("R2010", setup=True)
    doc.header["$LTSCALE"] = 1
    msp = doc.modelspace()
    for i, name in enumerate(["CONTINUOUS", "DASHED", "CENTER", "DOT"]):
        msp.add_line((0, i * 10), (120, i * 10), dxfattribs={"linetype": name, "ltscale": 2})
    doc.saveas("linetypes.dxf")


def text():
    doc = ezdxf.new("R2010", setup=True)
    msp = doc.modelspace()
    msp.add_text("Level", dxfattribs={"height": 10, "insert": (0, 0)})
    msp.add_text("Turned", dxfattribs={"height": 8, "insert": (80, 0), "rotation": 30})
    msp.add_text("Wide", dxfattribs={"height": 8, "insert": (0, 30), "width": 1.8})
    msp.add_mtext("Two\\Plines", dxfattribs={"char_height": 6, "insert": (80, 50)})
    msp.add_line((0, -5), (140, -5))
    doc.saveas("text.dxf")


def solids():
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_solid([(0, 0), (40, 0), (0, 30), (40, 30)], dxfattribs={"color": 1})
    msp.add_trace([(60, 0), (100, 0), (60, 30), (100, 30)], dxfattribs={"color": 5})
    msp.add_line((0, 40), (100, 40))
    doc.saveas("solids.dxf")


def solids_mirrored():
    # As a mirrored block's solids come: written in the plane of extrusion (0, 0, -1), x reversed.
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_solid([(-50, 0), (-10, 0), (-50, 30), (-10, 30)], dxfattribs={"color": 1, "extrusion": (0, 0, -1)})
    msp.add_trace([(-100, 40), (-60, 40), (-100, 60), (-60, 60)], dxfattribs={"color": 5, "extrusion": (0, 0, -1)})
    msp.add_line((0, 0), (120, 0))
    doc.saveas("solids-mirrored.dxf")


def dimension():
    doc = ezdxf.new("R2010", setup=True)
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (100, 0), (100, 40), (0, 40)], close=True)
    dim = msp.add_linear_dim(base=(50, 55), p1=(0, 40), p2=(100, 40), dimstyle="EZDXF")
    dim.render()
    doc.saveas("dimension.dxf")


def ordinate():
    # Ordinate dimensions, which no dimension graphic shows, and a linear dimension whose two
    # points are one: each drawn from the anonymous block ezdxf renders for it, as CAD programs draw
    # them. The style's sizes are overridden to read at this drawing's scale.
    doc = ezdxf.new("R2010", setup=True)
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (100, 0), (100, 40), (0, 40)], close=True)
    sizes = {"dimtxt": 4, "dimasz": 3, "dimexe": 1.5, "dimexo": 1, "dimgap": 1}
    for x in (40, 100):
        msp.add_ordinate_x_dim(feature_location=(x, 40), offset=(0, 20), origin=(0, 0), dimstyle="EZDXF",
                               override=sizes).render()
    msp.add_ordinate_y_dim(feature_location=(100, 40), offset=(20, 0), origin=(0, 0), dimstyle="EZDXF",
                           override=sizes).render()
    msp.add_linear_dim(base=(60, -15), p1=(60, 0), p2=(60, 0), dimstyle="EZDXF", override=sizes).render()
    doc.saveas("ordinate.dxf")


def table():
    # ezdxf writes the drawing and the anonymous block "*T1" a CAD program makes of a table's cells;
    # the ACAD_TABLE record that names it, as those programs write one (its cell margins under 40
    # and 41, which an INSERT would read as scales), takes the place of a stand-in point.
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    block = doc.blocks.new_anonymous_block(type_char="T")
    for y in (0, -10, -20):
        block.add_line((0, y), (80, y))
    for x in (0, 40, 80):
        block.add_line((x, 0), (x, -20))
    for row, texts in enumerate((("Room", "Area"), ("Hall", "12"))):
        for col, cell in enumerate(texts):
            block.add_mtext(cell, dxfattribs={"char_height": 4, "insert": (col * 40 + 2, -row * 10 - 2)})
    msp.add_line((0, 0), (120, 60))
    stand_in = msp.add_point((0, 0))
    doc.saveas("table.dxf")
    record = "\n".join([
        "  0", "ACAD_TABLE", "  5", stand_in.dxf.handle, "330", msp.layout_key, "100", "AcDbEntity", "  8", "0",
        "100", "AcDbBlockReference", "  2", block.name, " 10", "20.0", " 20", "50.0", " 30", "0.0",
        "100", "AcDbTable", "280", "0", "343", block.block_record_handle,
        " 11", "1.0", " 21", "0.0", " 31", "0.0", " 90", "22", " 91", "2", " 92", "2",
        " 93", "0", " 94", "0", " 95", "0", " 96", "0", "141", "10.0", "141", "10.0", "142", "40.0", "142", "40.0",
        " 40", "1.5", " 41", "1.5", ""])
    with open("table.dxf") as source:
        text = source.read()
    start = text.index("  0\nPOINT\n  5\n%s\n" % stand_in.dxf.handle)
    end = text.index("  0\n", start + 4)
    with open("table.dxf", "w") as out:
        out.write(text[:start] + record + text[end:])


def mirrored():
    # As mirrored entities come from a CAD program: each written in the plane of extrusion
    # (0, 0, -1), its x the other way, so that they stand right of the origin.
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    plane = {"extrusion": (0, 0, -1)}
    msp.add_circle((-20, 10), 8, dxfattribs={"color": 1, **plane})
    msp.add_arc((-50, 10), 10, 0, 120, dxfattribs={"color": 3, **plane})
    msp.add_lwpolyline([(-70, 0, 0, 0, 1), (-90, 0), (-90, 20), (-70, 20)], format="xyseb",
                       dxfattribs={"color": 5, **plane})
    flag = doc.blocks.new("FLAG")
    flag.add_line((0, 0), (0, 20))
    flag.add_lwpolyline([(0, 20), (12, 15), (0, 10)])
    msp.add_blockref("FLAG", (-110, 0), dxfattribs={"rotation": 30, **plane})
    msp.add_ellipse((-140, 10), major_axis=(10, 0), ratio=0.5, start_param=0, end_param=math.pi,
                    dxfattribs={"color": 6, **plane})
    msp.add_line((0, -10), (160, -10))
    doc.saveas("mirrored.dxf")


def mtext_mirrored():
    # MTEXT as mirrored drawings hold it: one written in the plane of extrusion (0, 0, -1), one
    # whose direction is the negative x axis, beside a plain one.
    doc = ezdxf.new("R2010", setup=True)
    msp = doc.modelspace()
    msp.add_mtext("Mirror", dxfattribs={"char_height": 8, "insert": (-10, 40), "extrusion": (0, 0, -1)})
    msp.add_mtext("Back", dxfattribs={"char_height": 8, "insert": (120, 10), "text_direction": (-1, 0, 0)})
    msp.add_mtext("Plain", dxfattribs={"char_height": 8, "insert": (0, 10)})
    msp.add_line((0, 0), (140, 0))
    doc.saveas("mtext-mirrored.dxf")


def multileader():
    # Two leaders to one text, with a dogleg, as ezdxf's builder writes a MULTILEADER.
    doc = ezdxf.new("R2010", setup=True)
    msp = doc.modelspace()
    ml = msp.add_multileader_mtext("Standard")
    ml.set_content("Door", char_height=4)
    ml.set_arrow_properties(size=3)
    ml.add_leader_line(ezdxf.render.mleader.ConnectionSide.left, [ezdxf.math.Vec2(0, 0), ezdxf.math.Vec2(20, 5)])
    ml.add_leader_line(ezdxf.render.mleader.ConnectionSide.left, [ezdxf.math.Vec2(0, 30)])
    ml.build(insert=ezdxf.math.Vec2(40, 15))
    msp.add_line((0, -5), (70, -5))
    doc.saveas("multileader.dxf")


def clipped_inverted():
    # A block insert whose clip is inverted, as CAD programs write one: its SPATIAL_FILTER (which
    # ezdxf cannot write, so that its record takes the place of a stand-in XRECORD) keeps the
    # boundary of the hole, and the filter's own extension dictionary holds the round-trip record
    # whose ACAD_INVERTEDCLIP_ROUNDTRIP section marks the clip inverted.
    doc = ezdxf.new("R2010")
    plate = doc.blocks.new("PLATE")
    fill = plate.add_hatch(color=5)
    fill.paths.add_polyline_path([(0, 0), (80, 0), (80, 50), (0, 50)], is_closed=True)
    for x in (10, 40, 70):
        plate.add_line((x, -5), (x, 55), dxfattribs={"color": 1})
    msp = doc.modelspace()
    insert = msp.add_blockref("PLATE", (20, 10))
    msp.add_line((0, 0), (120, 0))
    filters = insert.new_extension_dict().dictionary.add_new_dict("ACAD_FILTER", hard_owned=True)
    stand_in = filters.add_xrecord("SPATIAL")
    own = doc.objects.add_dictionary(owner=stand_in.dxf.handle, hard_owned=True)
    round_trip = own.add_xrecord("ACAD_XREC_ROUNDTRIP")
    # Every polygon in the space the clip was drawn in: the insert's, the block moved to (20, 10).
    hole = [(45, 25), (75, 25), (75, 45), (45, 45)]
    frame = [(10, 0), (110, 0), (110, 70), (10, 70)]
    round_trip.reset([(102, "ACAD_INVERTEDCLIP_ROUNDTRIP")]
                     + [(10, (x, y, 0)) for x, y in hole]
                     + [(102, "ACAD_INVERTEDCLIP_ROUNDTRIP_COMPARE")]
                     + [(10, (x, y, 0)) for x, y in frame + hole])
    doc.saveas("clipped-inverted.dxf")
    identity = ["1.0", "0.0", "0.0", "0.0", "0.0", "1.0", "0.0", "0.0", "0.0", "0.0", "1.0", "0.0"]
    # The inverse of the insert's transformation when clipped: its move to (20, 10) taken back.
    inverse = ["1.0", "0.0", "0.0", "-20.0", "0.0", "1.0", "0.0", "-10.0", "0.0", "0.0", "1.0", "0.0"]
    # The filter's boundary: the hole's corners.
    corners = [hole[0], hole[2]]
    record = ["  0", "SPATIAL_FILTER", "  5", stand_in.dxf.handle,
              "102", "{ACAD_XDICTIONARY", "360", own.dxf.handle, "102", "}",
              "330", filters.dxf.handle, "100", "AcDbFilter", "100", "AcDbSpatialFilter", " 70", "2"]
    for x, y in corners:
        record += [" 10", "%.1f" % x, " 20", "%.1f" % y]
    record += ["210", "0.0", "220", "0.0", "230", "1.0", " 11", "0.0", " 21", "0.0", " 31", "0.0",
               " 71", "1", " 72", "0", " 73", "0"]
    for value in inverse + identity:
        record += [" 40", value]
    with open("clipped-inverted.dxf") as source:
        text = source.read()
    start = text.index("  0\nXRECORD\n  5\n%s\n" % stand_in.dxf.handle)
    end = text.index("  0\n", start + 4)
    with open("clipped-inverted.dxf", "w") as out:
        out.write(text[:start] + "\n".join(record) + "\n" + text[end:])
    clipped_inverted_stand_in()


def clipped_inverted_stand_in():
    # The same picture in what ezdxf's drawing add-on draws, which clips no insert: the plate as a
    # hatch with the hole as its inner path, the line crossing the hole cut at its edges, all
    # where the insert puts them.
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    fill = msp.add_hatch(color=5)
    fill.paths.add_polyline_path([(20, 10), (100, 10), (100, 60), (20, 60)], is_closed=True,
                                 flags=ezdxf.const.BOUNDARY_PATH_EXTERNAL)
    fill.paths.add_polyline_path([(45, 25), (75, 25), (75, 45), (45, 45)], is_closed=True)
    for x in (30, 90):
        msp.add_line((x, 5), (x, 65), dxfattribs={"color": 1})
    msp.add_line((60, 5), (60, 25), dxfattribs={"color": 1})
    msp.add_line((60, 45), (60, 65), dxfattribs={"color": 1})
    msp.add_line((0, 0), (120, 0))
    doc.saveas("clipped-inverted.peer.dxf")


def sheet_attributes():
    # A tag block inserted twice with its attribute on layer "0": once on a layer turned off,
    # where CAD programs hide the attribute with the insert, and once on a blue layer, whose
    # colour the attribute takes; and a title frame and note on the sheet of the layout (paper
    # space), which the model does not show.
    doc = ezdxf.new("R2010")
    doc.layers.add("TAGS", color=5)
    doc.layers.add("HIDDEN-TAGS", color=1).off()
    tag = doc.blocks.new("TAG")
    tag.add_circle((0, 0), 6)
    tag.add_attdef("NO", (-4, -2.5), dxfattribs={"height": 5})
    msp = doc.modelspace()
    plate = msp.add_hatch(color=3)
    plate.paths.add_polyline_path([(0, 0), (120, 0), (120, 10), (0, 10)], is_closed=True)
    for x, layer, text in ((30, "TAGS", "A"), (90, "HIDDEN-TAGS", "B")):
        insert = msp.add_blockref("TAG", (x, 25), dxfattribs={"layer": layer})
        insert.add_attrib("NO", text, (x - 4, 22.5), dxfattribs={"height": 5, "layer": "0"})
    msp.add_circle((110, 25), 6)
    sheet = doc.layout("Layout1")
    sheet.add_lwpolyline([(-400, -300), (400, -300), (400, 300), (-400, 300)], close=True)
    sheet.add_text("SHEET NOTE", dxfattribs={"height": 20, "insert": (-380, 250)})
    doc.saveas("sheet-attributes.dxf")


def frozen_insert():
    # A block of a red circle on a shown layer and a square on "0", inserted on a frozen layer,
    # which hides the whole block in CAD programs, and beside it the same block inserted on a
    # shown layer.
    doc = ezdxf.new("R2010")
    doc.layers.add("MARKS", color=1)
    doc.layers.add("FROZEN", color=3).freeze()
    doc.layers.add("SHOWN", color=5)
    mark = doc.blocks.new("MARK")
    mark.add_circle((0, 0), 20, dxfattribs={"layer": "MARKS"})
    mark.add_lwpolyline([(-10, -10), (10, -10), (10, 10), (-10, 10)], close=True)
    msp = doc.modelspace()
    msp.add_blockref("MARK", (30, 30), dxfattribs={"layer": "SHOWN"})
    msp.add_blockref("MARK", (30, 120), dxfattribs={"layer": "FROZEN"})
    msp.add_line((60, 15), (140, 45))
    doc.saveas("frozen-insert.dxf")


def mtext_attached():
    # MTEXT of two lines of unlike lengths at centre and right attachment points, and one centred
    # in a box wider than its lines: CAD programs align every line as the attachment says.
    doc = ezdxf.new("R2010", setup=True)
    msp = doc.modelspace()
    for attachment, point in ((2, (40, 60)), (6, (140, 40)), (9, (140, 0))):
        msp.add_mtext("Longer line\\Pshort", dxfattribs={"char_height": 6, "insert": point,
                                                         "attachment_point": attachment})
    msp.add_mtext("Boxed text\\Pbox", dxfattribs={"char_height": 6, "insert": (40, 20), "width": 70,
                                                  "attachment_point": 8})
    msp.add_line((0, -10), (150, -10))
    doc.saveas("mtext-attached.dxf")


def text_aligned():
    # TEXT aligned between two points, level and sloped: scaled whole to the points' distance,
    # its line in their direction. (ezdxf's drawing add-on squeezes a fitted TEXT's glyphs, which
    # CAD programs stretch across only: the unit tests hold those.)
    doc = ezdxf.new("R2010", setup=True)
    msp = doc.modelspace()
    msp.add_text("Aligned", height=10).set_placement((0, 0), (100, 0), align=TextEntityAlignment.ALIGNED)
    msp.add_text("Sloped", height=6).set_placement((0, 30), (80, 70), align=TextEntityAlignment.ALIGNED)
    msp.add_line((0, -10), (110, -10))
    doc.saveas("text-aligned.dxf")


def style_truetype():
    # A text style naming only a TrueType file (no family in its extended data), as older CAD
    # programs write one: TEXT and MTEXT drawn in the face of that file.
    doc = ezdxf.new("R2010", setup=True)
    doc.styles.new("SERIF", dxfattribs={"font": "DejaVuSerif.ttf"})
    msp = doc.modelspace()
    msp.add_text("Serif text", height=10, dxfattribs={"style": "SERIF", "insert": (0, 0)})
    msp.add_mtext("Serif\\Plines", dxfattribs={"char_height": 6, "insert": (0, 40), "style": "SERIF"})
    msp.add_line((0, -10), (100, -10))
    doc.saveas("style-truetype.dxf")


def mtext_wrapped():
    # A paragraph wrapped at its reference width (41) as CAD programs wrap it, each line holding
    # the words that end within the width, and one centred on its point with its lines 1.5 times
    # apart (44): no inline codes, so the add-on lays both out as CAD programs do. In millimetres.
    doc = ezdxf.new("R2010", setup=True, units=ezdxf.units.MM)
    msp = doc.modelspace()
    words = ("Lorem ipsum dolor sit amet consectetur adipiscing elit vitae, congue mus odio lobortis "
             "habitasse parturient sem. Rutrum volutpat sagittis fringilla sollicitudin cum nisl.")
    msp.add_mtext(words, dxfattribs={"char_height": 4, "insert": (0, 60), "width": 90})
    msp.add_mtext("Rutrum volutpat sagittis fringilla sollicitudin cum nisl suspendisse non",
                  dxfattribs={"char_height": 4, "insert": (160, 60), "width": 60, "attachment_point": 2,
                              "line_spacing_factor": 1.5})
    msp.add_line((0, 0), (190, 0))
    doc.saveas("mtext-wrapped.dxf")


def fitted_lines():
    doc = ezdxf.new("R2010")
    doc.header["$INSUNITS"] = 4
    doc.blocks.new("TICK").add_lwpolyline([(0, 0), (60, 0), (60, 30)])
    msp = doc.modelspace()
    # Far off the pages and wider than they are, so the reader fits it to them: its frame's top
    # and left lines lie on the corner it is fitted to.
    left, bottom, right, top = 50000, 20000, 55000, 20400
    msp.add_lwpolyline([(left, bottom), (right, bottom), (right, top), (left, top)], close=True)
    msp.add_open_spline([(left + 200, bottom + 50), (left + 1500, top - 20), (left + 3000, bottom + 30),
                         (right - 200, top - 60)], degree=3)
    msp.add_blockref("TICK", (right - 600, bottom + 100), dxfattribs={"xscale": 3, "yscale": 3, "rotation": 30})
    doc.saveas("fitted-lines.dxf")


def true_colours():
    # True colours (420) as CAD programs draw them, over the index each record also holds: a
    # layer's, taken by its entities and by a block's entities on "0" inserted on it, an entity's
    # own, and an insert's, which its block's BYBLOCK entities take. True-colour white stays white
    # on the paper where index 7 turns black: the white square on the black one is a hole.
    doc = ezdxf.new("R2010")
    doc.layers.add("ORANGE", color=1, true_color=ezdxf.rgb2int((255, 128, 0)))
    doc.layers.add("PAPER-WHITE", color=7, true_color=ezdxf.rgb2int((255, 255, 255)))
    mark = doc.blocks.new("MARK")
    mark.add_circle((0, 0), 15, dxfattribs={"color": 0, "lineweight": 50})
    mark.add_lwpolyline([(-8, -8), (8, -8), (8, 8), (-8, 8)], close=True)
    msp = doc.modelspace()
    for i in range(3):
        msp.add_line((0, i * 10), (80, i * 10 + 20), dxfattribs={"layer": "ORANGE"})
    msp.add_line((0, 40), (80, 60), dxfattribs={"true_color": ezdxf.rgb2int((0, 128, 128))})
    msp.add_blockref("MARK", (110, 20), dxfattribs={"layer": "ORANGE", "true_color": ezdxf.rgb2int((128, 0, 192))})
    solid = msp.add_hatch(color=7, dxfattribs={"layer": "PAPER-WHITE"})
    solid.paths.add_polyline_path([(0, 70), (60, 70), (60, 110), (0, 110)], is_closed=True)
    white = msp.add_hatch(color=256, dxfattribs={"layer": "PAPER-WHITE"})
    white.paths.add_polyline_path([(15, 80), (45, 80), (45, 100), (15, 100)], is_closed=True)
    doc.saveas("true-colours.dxf")


def on_the_pages():
    # A drawing in millimetres that lies on the pages, so that the reader opens it where its
    # extents stand, their corner on the pages' corner, unscaled: a frame whose top and left
    # lines lie on that corner, a 3D polyline (as CAD and CAM programs write outlines) and a
    # circle touching the frame's top.
    doc = ezdxf.new("R2010")
    doc.header["$INSUNITS"] = 4
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (150, 0), (150, 60), (0, 60)], close=True)
    msp.add_polyline3d([(10, 10, 0), (40, 50, 0), (70, 10, 0), (100, 50, 0)], dxfattribs={"color": 1})
    msp.add_circle((125, 40), 20, dxfattribs={"color": 5})
    doc.saveas("on-the-pages.dxf")


def smoothed_and_meshes(stand_in=False):
    # A 2D polyline smoothed into a spline (70 bit 4), as CAD programs write one: the frame it
    # was fitted to (vertices flagged 16) and the curve's vertices (flagged 8), of which CAD
    # programs draw the curve alone; a polyface mesh of three faces, and a polygon mesh of 3 by 4
    # vertices, each drawn as its edges. The add-on draws the frame too: meshes.peer.dxf holds the
    # same drawing with the curve as a plain polyline of its vertices.
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    frame = [(0, 0), (30, 60), (60, 0), (90, 60)]
    curve = [(0, 0), (12, 26), (27, 36), (45, 24), (63, 14), (78, 26), (90, 60)]
    if stand_in:
        msp.add_polyline2d(curve, dxfattribs={"color": 1})
    else:
        smoothed = msp.add_polyline2d([], dxfattribs={"color": 1, "flags": 4})
        smoothed.append_vertices(frame, dxfattribs={"flags": 16})
        smoothed.append_vertices(curve, dxfattribs={"flags": 8})
    face = msp.add_polyface(dxfattribs={"color": 5})
    face.append_face([(110, 10, 0), (150, 5, 0), (150, 30, 0), (110, 30, 0)])
    face.append_face([(150, 5, 0), (180, 15, 0), (150, 30, 0)])
    face.append_face([(110, 30, 0), (150, 30, 0), (130, 60, 0)])
    mesh = msp.add_polymesh(size=(3, 4), dxfattribs={"color": 3})
    for m in range(3):
        for n in range(4):
            mesh.set_mesh_vertex((m, n), (200 + n * 20 + m * 5, 10 + m * 25 + n * 4, 0))
    doc.saveas("meshes.peer.dxf" if stand_in else "meshes.dxf")


def polylines_with_widths(stand_in=False):
    # Polylines with widths, which CAD programs draw as filled bands: a light polyline of
    # constant width (43) turning a corner and along a bulge, a closed one, an arrow of a line
    # (no width) and a head narrowing from 8 to 0, and a 2D polyline whose vertices set their
    # own start and end widths (40, 41). The add-on draws no part of the arrow: widths.peer.dxf
    # holds the same drawing with the arrow as a line and a filled triangle.
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0, 0, 0, 0), (40, 0, 0, 0, 0.5), (60, 20, 0, 0, 0), (60, 50, 0, 0, 0)],
                       format="xyseb", dxfattribs={"const_width": 4, "color": 5})
    msp.add_lwpolyline([(80, 0), (120, 0), (120, 30), (80, 30)], close=True, dxfattribs={"const_width": 3})
    if stand_in:
        msp.add_line((140, 10), (170, 10), dxfattribs={"color": 1})
        msp.add_solid([(170, 14), (170, 6), (185, 10), (185, 10)], dxfattribs={"color": 1})
    else:
        msp.add_lwpolyline([(140, 10, 0, 0, 0), (170, 10, 8, 0, 0), (185, 10, 0, 0, 0)], format="xyseb",
                           dxfattribs={"color": 1})
    varying = msp.add_polyline2d([], dxfattribs={"color": 3})
    varying.append_vertices([(140, 30), (165, 50), (190, 30)], dxfattribs={"start_width": 1, "end_width": 6})
    doc.saveas("widths.peer.dxf" if stand_in else "widths.dxf")


def widths():
    polylines_with_widths()
    polylines_with_widths(stand_in=True)


def meshes():
    smoothed_and_meshes()
    smoothed_and_meshes(stand_in=True)


makers = (lines_arcs, polylines, ellipses_splines, blocks, hatches, layers_off, linetypes, text,
          solids, solids_mirrored, dimension, ordinate, table, mirrored, multileader, mtext_mirrored,
          clipped_inverted, sheet_attributes, frozen_insert, mtext_attached, text_aligned, style_truetype,
          mtext_wrapped, fitted_lines, true_colours, on_the_pages, meshes, widths)
for make in makers:
    if len(sys.argv) < 2 or make.__name__ in sys.argv[1:]:
        make()
