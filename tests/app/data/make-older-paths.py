#!/usr/bin/env python3
"""Writes a drawing of an older release whose path graphics keep their paths as typedstream
archives of a path object under "ClBezPath", and the archived paths that the reader's tests take
one by one. Nothing here comes from the program: the typedstream writer below follows the old
sequential archiver's format on its own (typed value groups after shared type encodings, class
chains ending in nil, objects closed by the byte 86), and the path object writes what the old
archiver wrote for it: "i" the number of point records, then one "cff" record per point (element
kind 0 move, 1 line, 2 curve, 3 close; a curve is three records: both controls and the end), then
the stroke settings.

  older-paths.vlodoc (here)              XML property list, one layer "Paper": a red square with a
                                         curved top edge from 100,100 to 300,300 (little-endian),
                                         and a blue closed triangle from 320,100 to 420,300
                                         (big-endian, written as a mutable subclass)
  ../../model/data/older-paths/
    square.typedstream                   the red square's path alone
    count-beyond-records.typedstream     the count says 9 records, 4 follow
    draws-before-move.typedstream        the first record is a line
    short-curve.typedstream              a curve with two of its three records
    unknown-kind.typedstream             a record of kind 7
    infinite-point.typedstream           a point at infinity
    not-a-path.typedstream               the root object is a string

Run it again after changing it and commit the files it writes.
"""
import pathlib
import plistlib
import struct

HERE = pathlib.Path(__file__).resolve().parent
MODEL_DATA = HERE.parents[1] / "model" / "data" / "older-paths"

NEW, NIL, END = 0x84, 0x85, 0x86
MOVE, LINE, CURVE, CLOSE = 0, 1, 2, 3


class Stream:
    def __init__(self, big_endian=False):
        self.order = ">" if big_endian else "<"
        self.out = bytearray([4, 11]) + (b"typedstream" if big_endian else b"streamtyped")
        self.number(1000)
        self.shared_strings = []
        self.objects = 0  # objects and classes share one numbering; strings have their own

    def number(self, value):
        if -110 <= value <= 127:
            self.out += struct.pack("b", value)
        elif -0x8000 <= value <= 0x7FFF:
            self.out += b"\x81" + struct.pack(self.order + "h", value)
        else:
            self.out += b"\x82" + struct.pack(self.order + "i", value)

    def real(self, value):
        self.out += b"\x83" + struct.pack(self.order + "f", value)

    def shared(self, text):
        if text in self.shared_strings:
            self.number(self.shared_strings.index(text) - 110)
            return
        self.out.append(NEW)
        self.number(len(text))
        self.out += text
        self.shared_strings.append(text)

    def begin_object(self, chain):
        """A new object of a new class chain (class first, each with its version)."""
        self.out.append(NEW)
        self.objects += 1
        for name, version in chain:
            self.out.append(NEW)
            self.shared(name)
            self.number(version)
            self.objects += 1
        self.out.append(NIL)

    def group(self, encoding, *values):
        self.shared(encoding)
        for kind, value in zip(encoding.decode(), values):
            if kind == "c":
                self.out += struct.pack("b", value)
            elif kind in "iI":
                self.number(value)
            elif kind == "f":
                self.real(value)
            elif kind == "+":
                self.number(len(value))
                self.out += value
            else:
                raise ValueError(kind)

    def end_object(self):
        self.out.append(END)

    def root(self, write_object):
        self.shared(b"@")
        write_object(self)
        return bytes(self.out)


def path_object(records, chain=((b"NSBezierPath", 524), (b"NSObject", 0)), count=None):
    def write(s):
        s.begin_object(chain)
        s.group(b"i", len(records) if count is None else count)
        for kind, x, y in records:
            s.group(b"cff", kind, x, y)
        # Line width, cap, join, winding rule, miter limit, flatness: no geometry.
        s.group(b"fiiiff", 1.0, 0, 0, 0, 10.0, 0.6)
        s.end_object()
    return write


def archived_path(records, big_endian=False, **options):
    return Stream(big_endian).root(path_object(records, **options))


# The square's top edge bulges upward (y grows downward on the page).
SQUARE = [(MOVE, 100, 300), (LINE, 300, 300), (LINE, 300, 100),
          (CURVE, 250, 60), (CURVE, 150, 60), (CURVE, 100, 100), (CLOSE, 100, 300)]
TRIANGLE = [(MOVE, 320, 300), (LINE, 420, 300), (LINE, 370, 100), (CLOSE, 320, 300)]


def srgb(r, g, b):
    return {"RedPlus": r, "GreenPlus": g, "BluePlus": b, "OpacityPlus": "1", "ColorSpacePlus": "CLVsRgbColorSpace"}


def path_graphic(tag, bounds, data, rgb):
    return {
        "Class": "CLVBezier",
        "Bounds": bounds,
        "GraphicID": tag,
        "GraphicStyle": {"FillRGB": srgb(*rgb), "DrawsFill": "YES", "DrawsLine": "NO"},
        "ClBezPath": data,
    }


def drawing():
    square = path_graphic("10000000", "{{100, 70}, {200, 230}}", archived_path(SQUARE), ("1", "0", "0"))
    triangle = path_graphic("20000000", "{{320, 100}, {100, 200}}",
                            archived_path(TRIANGLE, big_endian=True,
                                          chain=((b"NSMutableBezierPath", 1), (b"NSBezierPath", 524),
                                                 (b"NSObject", 0))),
                            ("0", "0", "1"))
    return {
        "AAAA_CLVDocumentVersion": "9.2.1",
        "CLVLayersList": [{"LayerName": "Paper", "LayerState": "Active", "GraphicsList": [square, triangle]}],
    }


def not_a_path(s):
    s.begin_object(((b"NSString", 1), (b"NSObject", 0)))
    s.group(b"+", b"path")
    s.end_object()


def main():
    (HERE / "older-paths.vlodoc").write_bytes(plistlib.dumps(drawing(), fmt=plistlib.FMT_XML))
    MODEL_DATA.mkdir(parents=True, exist_ok=True)
    cases = {
        "square": archived_path(SQUARE),
        "count-beyond-records": archived_path(TRIANGLE, count=9),
        "draws-before-move": archived_path([(LINE, 1, 2)] + TRIANGLE),
        "short-curve": archived_path([(MOVE, 0, 0), (CURVE, 1, 1), (CURVE, 2, 2)]),
        "unknown-kind": archived_path([(MOVE, 0, 0), (7, 1, 1)]),
        "infinite-point": archived_path([(MOVE, 0, 0), (LINE, float("inf"), 1)]),
        "not-a-path": Stream().root(not_a_path),
    }
    for name, data in cases.items():
        (MODEL_DATA / (name + ".typedstream")).write_bytes(data)


if __name__ == "__main__":
    main()
