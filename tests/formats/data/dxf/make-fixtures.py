#!/usr/bin/env python3
"""Writes the small DXF fixtures of the DXF reader tests, byte for byte.

Run from this folder: python3 make-fixtures.py. Each fixture is built from (code, value) rows so
that its bytes are exact: LF line ends, no byte-order mark, the code lines as a drawing program
writes them (no leading spaces, so that what the writer gives back compares byte for byte), text in the encoding each fixture names.
"""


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
