#!/usr/bin/env python3
"""Writes the small DXF fixtures of the DXF reader tests, byte for byte.

Run from this folder: python3 make-fixtures.py. Where python3-ezdxf is installed, it reads each
fixture back and checks its layer names, so that the fixtures are DXF as another reader takes it. Each fixture is built from (code, value) rows so
that its bytes are exact: LF line ends, no byte-order mark, the code lines as a drawing program
writes them (no leading spaces, so that what the writer gives back compares byte for byte), text in the encoding each fixture names.
"""

import math


def pairs_to_bytes(rows, encoding="ascii"):
    out = bytearray()
    for code, value in rows:
        out += ("%d\n" % code).encode("ascii")
        out += value.encode(encoding) + b"\n"
    return bytes(out)


def header(version, insunits=None, codepage=None, extra=()):
    rows = [(0, "SECTION"), (2, "HEADER"), (9, "$ACADVER"), (1, version)]
    if codepage:
        rows += [(9, "$DWGCODEPAGE"), (3, codepage)]
    if insunits is not None:
        rows += [(9, "$INSUNITS"), (70, str(insunits))]
    rows += list(extra)
    rows += [(0, "ENDSEC")]
    return rows


def layer_table(names):
    rows = [(0, "TABLE"), (2, "LAYER"), (5, "2"), (330, "0"), (100, "AcDbSymbolTable"), (70, str(len(names)))]
    for i, name in enumerate(names):
        rows += [(0, "LAYER"), (5, "%X" % (0x10 + i)), (330, "2"), (100, "AcDbSymbolTableRecord"),
                 (100, "AcDbLayerTableRecord"), (2, name), (70, "0"), (62, "7"), (6, "CONTINUOUS")]
    rows += [(0, "ENDTAB")]
    return rows


def r2000_rows(layers=("0",), codepage="ANSI_1252", version="AC1015", entities=()):
    rows = header(version, insunits=4, codepage=codepage,
                  extra=[(9, "$EXTMIN"), (10, "0.0"), (20, "0.0"), (30, "0.0"),
                         (9, "$EXTMAX"), (10, "100.0"), (20, "50.0"), (30, "0.0")])
    rows += [(0, "SECTION"), (2, "CLASSES"),
             (0, "CLASS"), (1, "ACDBDICTIONARYWDFLT"), (2, "AcDbDictionaryWithDefault"), (3, "ObjectDBX Classes"),
             (90, "0"), (280, "0"), (281, "0"),
             (0, "ENDSEC")]
    rows += [(0, "SECTION"), (2, "TABLES"),
             (0, "TABLE"), (2, "VPORT"), (5, "8"), (330, "0"), (100, "AcDbSymbolTable"), (70, "0"), (0, "ENDTAB"),
             (0, "TABLE"), (2, "LTYPE"), (5, "5"), (330, "0"), (100, "AcDbSymbolTable"), (70, "1"),
             (0, "LTYPE"), (5, "14"), (330, "5"), (100, "AcDbSymbolTableRecord"), (100, "AcDbLinetypeTableRecord"),
             (2, "CONTINUOUS"), (70, "0"), (3, "Solid line"), (72, "65"), (73, "0"), (40, "0.0"),
             (0, "ENDTAB")]
    rows += layer_table(list(layers))
    rows += [(0, "TABLE"), (2, "STYLE"), (5, "3"), (330, "0"), (100, "AcDbSymbolTable"), (70, "1"),
             (0, "STYLE"), (5, "11"), (330, "3"), (100, "AcDbSymbolTableRecord"), (100, "AcDbTextStyleTableRecord"),
             (2, "STANDARD"), (70, "0"), (40, "0.0"), (41, "1.0"), (50, "0.0"), (71, "0"), (42, "2.5"),
             (3, "txt"), (4, ""),
             (0, "ENDTAB"),
             # A table of a name the program has no class for: kept and written back.
             (0, "TABLE"), (2, "APPID_EXTRA"), (5, "9"), (70, "0"), (0, "ENDTAB"),
             (0, "TABLE"), (2, "BLOCK_RECORD"), (5, "1"), (330, "0"), (100, "AcDbSymbolTable"), (70, "1"),
             (0, "BLOCK_RECORD"), (5, "1F"), (330, "1"), (100, "AcDbSymbolTableRecord"),
             (100, "AcDbBlockTableRecord"), (2, "*Model_Space"),
             (0, "ENDTAB"),
             (0, "ENDSEC")]
    rows += [(0, "SECTION"), (2, "BLOCKS"),
             (0, "BLOCK"), (5, "20"), (330, "1F"), (100, "AcDbEntity"), (8, "0"), (100, "AcDbBlockBegin"),
             (2, "*Model_Space"), (70, "0"), (10, "0.0"), (20, "0.0"), (30, "0.0"), (3, "*Model_Space"), (1, ""),
             (0, "ENDBLK"), (5, "21"), (330, "1F"), (100, "AcDbEntity"), (8, "0"), (100, "AcDbBlockEnd"),
             (0, "ENDSEC")]
    rows += [(0, "SECTION"), (2, "ENTITIES")] + list(entities) + [(0, "ENDSEC")]
    # A section of a name the program does not know: kept and written back.
    rows += [(0, "SECTION"), (2, "THUMBNAILIMAGE"), (90, "0"), (0, "ENDSEC")]
    rows += [(0, "SECTION"), (2, "OBJECTS"),
             (0, "DICTIONARY"), (5, "C"), (330, "0"), (100, "AcDbDictionary"), (281, "1"),
             (3, "ACAD_GROUP"), (350, "D"),
             (0, "GROUP"), (5, "30"), (330, "D"), (100, "AcDbGroup"), (300, ""), (70, "1"), (71, "1"),
             (0, "DICTIONARY"), (5, "D"), (330, "C"), (100, "AcDbDictionary"), (281, "1"),
             (3, "*A1"), (350, "30"),
             (0, "DIMASSOC"), (5, "31"), (330, "0"), (100, "AcDbDimAssoc"), (90, "1"),
             (0, "LAYOUT"), (5, "32"), (330, "C"), (100, "AcDbLayout"), (1, "Model"),
             (0, "ENDSEC")]
    rows += [(0, "EOF")]
    return rows


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


write("empty-r2000.dxf", pairs_to_bytes(r2000_rows()))
write("entities-r2000.dxf", pairs_to_bytes(r2000_rows(entities=[
    (0, "LINE"), (5, "40"), (330, "1F"), (100, "AcDbEntity"), (8, "0"), (100, "AcDbLine"),
    (10, "10.0"), (20, "20.0"), (30, "0.0"), (11, "110.0"), (21, "70.0"), (31, "0.0"),
    (0, "CIRCLE"), (5, "41"), (330, "1F"), (100, "AcDbEntity"), (8, "0"), (100, "AcDbCircle"),
    (10, "50.0"), (20, "50.0"), (30, "0.0"), (40, "5.0")])))
# Windows Latin 1 by the code page: "Café" with é as 0xE9.
write("ansi-1252.dxf", pairs_to_bytes(r2000_rows(layers=("0", "Café")), "cp1252"))
# Shift JIS by the code page: a layer named "図面".
write("ansi-932.dxf", pairs_to_bytes(r2000_rows(layers=("0", "図面"), codepage="ANSI_932"), "shift_jis"))
# AC1024 is UTF-8 by the format, though its code page names Windows Latin 1.
write("ac1024-utf8.dxf", pairs_to_bytes(r2000_rows(layers=("0", "Café", "Ærø"), version="AC1024"), "utf-8"))


# One of each geometric kind, millimetre units, for the window and converter checks: the two
# POINT entities fix the drawing's extent at 0..160 x 0..100 mm whatever the others' bounds, and
# the text entities stand inside it. The program's end-to-end checks paint their reference from
# these same numbers (tests/app/dxf-entities-check).
def entities_rows():
    def block(name, entities):
        return ([(0, "BLOCK"), (5, "60"), (8, "0"), (2, name), (70, "0"), (10, "0.0"), (20, "0.0"), (30, "0.0"),
                 (3, name)] + entities + [(0, "ENDBLK"), (5, "61"), (8, "0")])
    mark = [(0, "LINE"), (8, "0"), (10, "0.0"), (20, "0.0"), (11, "20.0"), (21, "0.0")] + \
           [(0, "LINE"), (8, "0"), (10, "0.0"), (20, "0.0"), (11, "0.0"), (21, "10.0")]
    spline = [(0, "SPLINE"), (8, "0"), (70, "8"), (71, "3"), (72, "11"), (73, "7")]
    spline += [(40, k) for k in ["0.0", "0.0", "0.0", "0.0", "1.0", "1.0", "1.0", "2.0", "2.0", "2.0", "2.0"]]
    for x, y in [(100, 20), (110, 40), (120, 20), (130, 30), (140, 40), (150, 20), (155, 35)]:
        spline += [(10, "%.1f" % x), (20, "%.1f" % y), (30, "0.0")]
    entities = [
        (0, "POINT"), (8, "0"), (10, "0.0"), (20, "100.0"), (30, "0.0"),
        (0, "POINT"), (8, "0"), (10, "160.0"), (20, "0.0"), (30, "0.0"),
        (0, "LINE"), (8, "0"), (10, "10.0"), (20, "90.0"), (30, "0.0"), (11, "50.0"), (21, "70.0"), (31, "0.0"),
        (0, "CIRCLE"), (8, "0"), (10, "75.0"), (20, "80.0"), (30, "0.0"), (40, "12.0"),
        (0, "ARC"), (8, "0"), (10, "120.0"), (20, "75.0"), (30, "0.0"), (40, "12.0"), (50, "0.0"), (51, "180.0"),
        (0, "ELLIPSE"), (8, "0"), (10, "30.0"), (20, "45.0"), (30, "0.0"), (11, "16.0"), (21, "8.0"), (31, "0.0"),
        (40, "0.5"), (41, "0.0"), (42, "6.283185307179586"),
        (0, "LWPOLYLINE"), (8, "0"), (90, "3"), (70, "0"), (10, "60.0"), (20, "40.0"), (42, "1.0"),
        (10, "80.0"), (20, "40.0"), (10, "80.0"), (20, "55.0"),
    ] + spline + [
        (0, "INSERT"), (8, "0"), (2, "MARK"), (10, "130.0"), (20, "55.0"), (30, "0.0"), (50, "90.0"),
        (0, "INSERT"), (8, "0"), (2, "MARK"), (10, "45.0"), (20, "20.0"), (30, "0.0"), (41, "-1.0"), (42, "1.0"),
        (0, "TEXT"), (8, "0"), (10, "10.0"), (20, "5.0"), (30, "0.0"), (40, "4.0"), (1, "Velloran DXF"),
        (0, "MTEXT"), (8, "0"), (10, "90.0"), (20, "9.0"), (30, "0.0"), (40, "4.0"), (41, "60.0"), (71, "1"),
        (1, "Entities\\Pof a drawing"),
    ]
    rows = header("AC1015", insunits=4, codepage="ANSI_1252")
    rows += [(0, "SECTION"), (2, "BLOCKS")] + block("MARK", mark) + [(0, "ENDSEC")]
    rows += [(0, "SECTION"), (2, "ENTITIES")] + entities + [(0, "ENDSEC"), (0, "EOF")]
    return rows


write("entities.dxf", pairs_to_bytes(entities_rows()))

try:
    import ezdxf
except ImportError:
    ezdxf = None
# The table of a name no reader has a class for, which the fixtures carry so that our reader's
# keeping it is tested; ezdxf refuses such a table, so the read-back check leaves it out.
FOREIGN_TABLE = b"0\nTABLE\n2\nAPPID_EXTRA\n5\n9\n70\n0\n0\nENDTAB\n"


def ezdxf_read_without_foreign_table(name):
    import os
    import tempfile
    with open(name, "rb") as fixture:
        data = fixture.read().replace(FOREIGN_TABLE, b"")
    handle, path = tempfile.mkstemp(suffix=".dxf")
    try:
        with os.fdopen(handle, "wb") as copy:
            copy.write(data)
        return ezdxf.readfile(path)
    finally:
        os.unlink(path)


if ezdxf:
    for name, layers in [("empty-r2000.dxf", ["0"]), ("ansi-1252.dxf", ["0", "Café"]),
                         ("ansi-932.dxf", ["0", "図面"]), ("ac1024-utf8.dxf", ["0", "Café", "Ærø"])]:
        found = [layer.dxf.name for layer in ezdxf_read_without_foreign_table(name).layers]
        assert all(layer in found for layer in layers), (name, found)


def dimensions_rows():
    """Linear dimensions of one style, each with its own DSTYLE overrides, one tied to the line
    it measures by a DIMASSOC object, and a slanted one that only its block can show."""
    def dim_block(name, lines):
        rows = [(0, "BLOCK"), (8, "0"), (2, name), (70, "1"), (10, "0.0"), (20, "0.0"), (30, "0.0"), (3, name)]
        for (x1, y1), (x2, y2) in lines:
            rows += [(0, "LINE"), (8, "0"), (10, "%.1f" % x1), (20, "%.1f" % y1), (30, "0.0"),
                     (11, "%.1f" % x2), (21, "%.1f" % y2), (31, "0.0")]
        return rows + [(0, "ENDBLK"), (8, "0")]

    def dimension(handle, block_name, points, flags, overrides=(), text=None):
        rows = [(0, "DIMENSION"), (5, handle), (8, "0"), (2, block_name)]
        (px, py), (tx, ty), (lx, ly), (rx, ry) = points
        rows += [(10, "%.1f" % px), (20, "%.1f" % py), (30, "0.0"), (11, "%.1f" % tx), (21, "%.1f" % ty), (31, "0.0"),
                 (70, str(flags))]
        if text is not None:
            rows += [(1, text)]
        rows += [(3, "Plan"), (13, "%.1f" % lx), (23, "%.1f" % ly), (33, "0.0"), (14, "%.1f" % rx), (24, "%.1f" % ry),
                 (34, "0.0")]
        if overrides:
            rows += [(1001, "ACAD"), (1000, "DSTYLE"), (1002, "{")]
            for code, value in overrides:
                rows += [(1070, str(code)), (1040 if "." in value else 1070, value)]
            rows += [(1002, "}")]
        return rows

    tables = [(0, "SECTION"), (2, "TABLES")] + layer_table(["0"])
    tables += [(0, "TABLE"), (2, "BLOCK_RECORD"), (5, "1"), (70, "2"),
               (0, "BLOCK_RECORD"), (5, "1F"), (2, "_ArchTick"), (0, "BLOCK_RECORD"), (5, "21"), (2, "_dot"),
               (0, "ENDTAB")]
    tables += [(0, "TABLE"), (2, "DIMSTYLE"), (5, "A"), (70, "1"),
               (0, "DIMSTYLE"), (105, "2A"), (2, "Plan"), (70, "0"), (3, "<> mm"), (41, "2.5"), (42, "1.0"),
               (44, "2.0"), (140, "3.5"), (271, "2"), (277, "2"), (342, "1F"), (344, "21"),
               (0, "ENDTAB"), (0, "ENDSEC")]
    horizontal = [((0, -15), (100, -15)), ((0, 0), (0, -17)), ((100, 0), (100, -17))]
    slanted = [((0, 40), (86.6, 90))]
    blocks = [(0, "SECTION"), (2, "BLOCKS")] + dim_block("*D1", horizontal) + dim_block("*D2", horizontal) \
        + dim_block("*D3", slanted) + [(0, "ENDSEC")]
    entities = [(0, "SECTION"), (2, "ENTITIES"),
                (0, "LINE"), (5, "B0"), (8, "0"), (10, "0.0"), (20, "0.0"), (30, "0.0"),
                (11, "100.0"), (21, "0.0"), (31, "0.0")]
    entities += dimension("A0", "*D1", [(100, -15), (50, -15), (0, 0), (100, 0)], 32, overrides=[(41, "4.0")])
    entities += dimension("A1", "*D2", [(100, -15), (50, -15), (0, 0), (100, 0)], 32 | 0x80,
                          overrides=[(271, "0")], text="Wall")
    entities += dimension("A2", "*D3", [(90, 60), (45, 65), (0, 40), (86.6, 90)], 32)
    entities += [(0, "ENDSEC")]
    objects = [(0, "SECTION"), (2, "OBJECTS"),
               (0, "DICTIONARY"), (5, "C"), (330, "0"), (100, "AcDbDictionary"), (281, "1"),
               (0, "DIMASSOC"), (5, "C0"), (330, "A0"), (100, "AcDbDimAssoc"), (330, "A0"), (90, "1"), (70, "0"),
               (71, "1"), (1, "AcDbOsnapPointRef"), (72, "1"), (331, "B0"), (73, "1"), (74, "0"), (40, "0.0"),
               (0, "ENDSEC")]
    return header("AC1015", insunits=4, codepage="ANSI_1252") + tables + blocks + entities + objects + [(0, "EOF")]


def round_dimensions_rows():
    """Angular (two-line and three-point), diameter and radius dimensions, in the order of the
    tests' table: two two-line angles on either side of their lines, a three-point right angle
    and its reflex, a diameter and a radius of the two circles before them; then what keeps its
    block: parallel lines, a three-point angle with a point on its vertex, and an ordinate."""
    def f(value):
        return "%.4f" % value

    def dim_block(name):
        return [(0, "BLOCK"), (8, "0"), (2, name), (70, "1"), (10, "0.0"), (20, "0.0"), (30, "0.0"), (3, name),
                (0, "LINE"), (8, "0"), (10, "0.0"), (20, "0.0"), (30, "0.0"), (11, "1.0"), (21, "1.0"), (31, "0.0"),
                (0, "ENDBLK"), (8, "0")]

    def dimension(handle, block_name, kind, points, text=None):
        rows = [(0, "DIMENSION"), (5, handle), (8, "0"), (2, block_name), (3, "Round")]
        for code in sorted(points):
            x, y = points[code]
            rows += [(code, f(x)), (code + 10, f(y)), (code + 20, "0.0")]
        if text is not None:
            rows += [(11, f(text[0])), (21, f(text[1])), (31, "0.0")]
        return rows + [(70, str(32 | kind))]

    tables = [(0, "SECTION"), (2, "TABLES")] + layer_table(["0"])
    tables += [(0, "TABLE"), (2, "BLOCK_RECORD"), (5, "1"), (70, "1"),
               (0, "BLOCK_RECORD"), (5, "1F"), (2, "_Closed"), (0, "ENDTAB")]
    tables += [(0, "TABLE"), (2, "DIMSTYLE"), (5, "A"), (70, "1"),
               (0, "DIMSTYLE"), (105, "2A"), (2, "Round"), (70, "0"), (41, "2.5"), (271, "1"), (179, "1"), (140, "2.5"),
               (342, "1F"), (0, "ENDTAB"), (0, "ENDSEC")]
    names = ["*D%d" % i for i in range(1, 10)]
    blocks = [(0, "SECTION"), (2, "BLOCKS")]
    for name in names:
        blocks += dim_block(name)
    blocks += [(0, "ENDSEC")]
    entities = [(0, "SECTION"), (2, "ENTITIES")]
    # Lines crossing at the origin: the x axis and a line at atan(4/3) = 53.13 degrees.
    first, second = {13: (-50, 0), 14: (100, 0)}, {10: (30, 40), 15: (-30, -40)}
    entities += dimension("A1", names[0], 2, {**first, **second, 16: (44.7214, 22.3607)}, text=(46.0, 19.0))
    entities += dimension("A2", names[1], 2, {**first, **second, 16: (-40, 35)})
    # Three points round the vertex (200, 0): a right angle, then the rest of the turn.
    entities += dimension("A3", names[2], 5, {15: (200, 0), 13: (300, 0), 14: (200, 100), 10: (235.3553, 35.3553)})
    entities += dimension("A4", names[3], 5, {15: (200, 0), 13: (300, 0), 14: (200, 100), 10: (160, -30)})
    entities += [(0, "CIRCLE"), (5, "C1"), (8, "0"), (10, "0.0"), (20, "-150.0"), (30, "0.0"), (40, "20.0"),
                 (0, "CIRCLE"), (5, "C2"), (8, "0"), (10, "100.0"), (20, "-150.0"), (30, "0.0"), (40, "15.0")]
    entities += dimension("A5", names[4], 3, {15: (14.1421, -135.8579), 10: (-14.1421, -164.1421)}, text=(60, -120))
    entities += dimension("A6", names[5], 4, {10: (100, -150), 15: (115, -150)}, text=(150, -150))
    entities += dimension("A7", names[6], 2, {13: (0, 50), 14: (100, 50), 10: (100, 60), 15: (0, 60), 16: (50, 55)})
    entities += dimension("A8", names[7], 5, {15: (200, 0), 13: (200, 0), 14: (200, 100), 10: (235, 35)})
    entities += dimension("A9", names[8], 6, {13: (0, 0), 14: (40, 30)}, text=(40, 30))
    entities += [(0, "ENDSEC")]
    return header("AC1015", insunits=4, codepage="ANSI_1252") + tables + blocks + entities + [(0, "EOF")]


write("dimensions-round.dxf", pairs_to_bytes(round_dimensions_rows()))


def picture_dimensions_rows():
    """One dimension of each kind a picture must show, without blocks to fall back to: a rotated
    linear dimension under a line, a three-point right angle on two lines and a diameter across
    a red circle (which places the picture: the conversions' pixel checks find it)."""
    def point(code, x, y):
        return [(code, "%.4f" % x), (code + 10, "%.4f" % y), (code + 20, "0.0")]

    def line(handle, a, b):
        return [(0, "LINE"), (5, handle), (8, "0")] + point(10, *a) + point(11, *b)

    def dimension(handle, kind, points):
        rows = [(0, "DIMENSION"), (5, handle), (8, "0"), (3, "Plain")]
        for code, xy in points:
            rows += point(code, *xy)
        return rows + [(70, str(32 | kind))]

    tables = [(0, "SECTION"), (2, "TABLES")] + layer_table(["0"])
    tables += [(0, "TABLE"), (2, "DIMSTYLE"), (70, "1"),
               (0, "DIMSTYLE"), (2, "Plain"), (70, "0"), (41, "3.0"), (140, "4.0"), (0, "ENDTAB"), (0, "ENDSEC")]
    entities = [(0, "SECTION"), (2, "ENTITIES")]
    entities += [(0, "CIRCLE"), (5, "C1"), (8, "0"), (62, "1")] + point(10, 0, 0) + [(40, "20.0")]
    entities += dimension("A1", 3, [(10, (-14.1421, -14.1421)), (15, (14.1421, 14.1421)), (11, (40, 30))])
    entities += line("B1", (-20, -40), (60, -40))
    entities += dimension("A2", 0, [(10, (60, -55)), (11, (20, -55)), (13, (-20, -40)), (14, (60, -40))])
    entities += line("B2", (100, -40), (150, -40)) + line("B3", (100, -40), (100, 10))
    entities += dimension("A3", 5, [(10, (121.2132, -18.7868)), (13, (150, -40)), (14, (100, 10)), (15, (100, -40))])
    entities += [(0, "ENDSEC")]
    return header("AC1015", insunits=4) + tables + entities + [(0, "EOF")]


def picture_angle_left_rows():
    """The same dimensions with the right angle on the drawing's left side, its arc of radius 60
    swept out beyond both its lines: the arc is the leftmost thing drawn, though no entity's
    geometry reaches it."""
    def point(code, x, y):
        return [(code, "%.4f" % x), (code + 10, "%.4f" % y), (code + 20, "0.0")]

    def line(handle, a, b):
        return [(0, "LINE"), (5, handle), (8, "0")] + point(10, *a) + point(11, *b)

    rows = picture_dimensions_rows()
    start = next(i for i, pair in enumerate(rows) if pair == (5, "B2")) - 1
    end = next(i for i, pair in enumerate(rows[start:], start) if pair == (0, "ENDSEC"))
    arc = (-40 - 60 * math.cos(math.pi / 4), -40 + 60 * math.sin(math.pi / 4))
    angle = line("B2", (-40, -40), (-90, -40)) + line("B3", (-40, -40), (-40, 10))
    angle += [(0, "DIMENSION"), (5, "A3"), (8, "0"), (3, "Plain")]
    angle += point(10, *arc) + point(13, -90, -40) + point(14, -40, 10) + point(15, -40, -40)
    angle += [(70, str(32 | 5))]
    return rows[:start] + angle + rows[end:]


write("dimensions-pictures.dxf", pairs_to_bytes(picture_dimensions_rows()))
write("angle-left-of-drawing.dxf", pairs_to_bytes(picture_angle_left_rows()))
write("dimensions.dxf", pairs_to_bytes(dimensions_rows()))
if ezdxf:
    drawing = ezdxf.readfile("dimensions.dxf")
    found = [(e.dxf.handle, e.dxf.dimstyle) for e in drawing.modelspace().query("DIMENSION")]
    assert found == [("A0", "Plan"), ("A1", "Plan"), ("A2", "Plan")], found


def hatch_fixtures():
    """hatches.dxf: HATCH entities as ezdxf writes them, one of each boundary and fill kind."""
    ezdxf.options.write_fixed_meta_data_for_testing = True
    doc = ezdxf.new("R2004", units=4)
    msp = doc.modelspace()
    # A solid fill on a polyline boundary whose second side bulges out.
    solid = msp.add_hatch(color=1)
    solid.paths.add_polyline_path([(0, 0, 0), (40, 0, 0.5), (40, 30, 0), (0, 30, 0)], is_closed=True)
    # A solid fill on an edge boundary: a line, a half ellipse and a line back along the base.
    edges = msp.add_hatch(color=5)
    path = edges.paths.add_edge_path()
    path.add_line((60, 0), (100, 0))
    path.add_ellipse((80, 0), major_axis=(20, 0), ratio=0.75, start_angle=0, end_angle=180, ccw=True)
    # A spline boundary closed by a line.
    spline = msp.add_hatch(color=3)
    path = spline.paths.add_edge_path()
    path.add_spline(control_points=[(120, 0), (130, 30), (150, 30), (160, 0)], degree=3)
    path.add_line((160, 0), (120, 0))
    # A two-colour gradient on a rectangle of line edges.
    gradient = msp.add_hatch()
    gradient.set_gradient(color1=(255, 0, 0), color2=(0, 0, 255), rotation=0, name="CYLINDER")
    path = gradient.paths.add_edge_path()
    for start, end in [((0, 50), (40, 50)), ((40, 50), (40, 80)), ((40, 80), (0, 80)), ((0, 80), (0, 50))]:
        path.add_line(start, end)
    # A line pattern on a circle of one arc edge.
    pattern = msp.add_hatch(color=2)
    pattern.set_pattern_fill("ANSI31", scale=0.5)
    pattern.paths.add_edge_path().add_arc((80, 65), radius=15, start_angle=0, end_angle=360)
    # The CLASS records follow the entity types in use, a set: in a sorted order the bytes are
    # the same from run to run.
    types_in_use = doc.entitydb.dxf_types_in_use
    doc.entitydb.dxf_types_in_use = lambda: sorted(types_in_use())
    doc.saveas("hatches.dxf")


if ezdxf:
    hatch_fixtures()
    kinds = sorted(len(h.paths) for h in ezdxf.readfile("hatches.dxf").modelspace().query("HATCH"))
    assert kinds == [1, 1, 1, 1, 1], kinds


# A small plan drawn by ezdxf (when installed), millimetre units, on four layers: the walls of a
# room as a GROUP of four lines, a pattern hatch and a gradient hatch on "Fills", a note TEXT and
# a linear dimension on "Notes", and a door mark inserted turned by 30 degrees on "Walls". Two
# POINT entities fix the extent at 0..200 x 0..120 mm. The end-to-end check of the program finds
# each where these numbers put it (tests/app/dxf-plan-check).
def write_plan():
    try:
        import ezdxf
    except ImportError:
        return
    ezdxf.options.write_fixed_meta_data_for_testing = True
    doc = ezdxf.new("R2010", setup=True)
    doc.header["$INSUNITS"] = 4
    for name, color in [("Walls", 5), ("Fills", 3), ("Notes", 1)]:
        doc.layers.add(name, color=color)
    msp = doc.modelspace()
    msp.add_point((0, 120), dxfattribs={"layer": "0"})
    msp.add_point((200, 0), dxfattribs={"layer": "0"})
    corners = [(10, 10), (110, 10), (110, 90), (10, 90)]
    walls = [msp.add_line(corners[i], corners[(i + 1) % 4], dxfattribs={"layer": "Walls", "lineweight": 50})
             for i in range(4)]
    doc.groups.new("ROOM").extend(walls)
    pattern = msp.add_hatch(dxfattribs={"layer": "Fills"})
    pattern.set_pattern_fill("ANSI31", color=5, scale=0.5)
    pattern.paths.add_polyline_path([(20, 20), (60, 20), (60, 50), (20, 50)], is_closed=True)
    gradient = msp.add_hatch(dxfattribs={"layer": "Fills"})
    gradient.set_gradient((255, 0, 0), (255, 255, 0), name="LINEAR")
    gradient.paths.add_polyline_path([(70, 20), (100, 20), (100, 50), (70, 50)], is_closed=True)
    msp.add_text("PLAN", height=6, dxfattribs={"layer": "Notes"}).set_placement((20, 70))
    mark = doc.blocks.new("DOOR", base_point=(0, 0))
    mark.add_lwpolyline([(0, 0), (20, 0), (20, 4), (0, 4)], close=True, dxfattribs={"layer": "Walls", "color": 6})
    msp.add_blockref("DOOR", (140, 40), dxfattribs={"layer": "Walls", "rotation": 30})
    # A style for millimetres: 3.5 mm text above the line, 2.5 mm closed arrows.
    doc.dimstyles.new("PLAN", dxfattribs={"dimtxt": 3.5, "dimasz": 2.5, "dimexe": 1.25, "dimexo": 0.625,
                                          "dimgap": 0.625, "dimtad": 1, "dimlfac": 1, "dimdec": 0})
    dim = msp.add_linear_dim(base=(10, 105), p1=(10, 90), p2=(110, 90), dimstyle="PLAN",
                             dxfattribs={"layer": "Notes"})
    dim.render()
    # The CLASS records in a sorted order, the same from run to run.
    types_in_use = doc.entitydb.dxf_types_in_use
    doc.entitydb.dxf_types_in_use = lambda: sorted(types_in_use())
    doc.saveas("plan.dxf")


write_plan()
