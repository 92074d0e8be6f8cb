#!/usr/bin/env python3
"""Writes typedstream archives of attributed strings beside this script, as the oldest releases
stored a text area's "Text". The writer below follows the old sequential archiver's format on its
own, without the program: typed value groups after shared type encodings, literal and shared
strings, class chains numbered after their object, references from the byte 92 on.

  two-runs.typedstream     little-endian: "Hello world" in three runs over two dictionaries
                           (the third run reuses the first): DejaVuSans 14 in red, centred, head
                           indent 4, tabs at 50 (left) and 120 (decimal); DejaVuSans-Bold (a UTF-16
                           name) 20 in 50 % white, underlined, kern 2.5. The second dictionary's
                           "NSFont" key is a reference to the first's.
  big-endian.typedstream   big-endian, mutable classes: "Grüße ☃" (UTF-8 longer than its UTF-16
                           length), a catalog colour carrying a blue fallback, a float 1.5 written
                           as a tagged float and a length written as a plain number
  runs-short.typedstream   the runs cover 5 of 11 characters
  run-number-skips.typedstream  a run names dictionary 3 when only 1 was written
  truncated.typedstream    two-runs cut in the middle of the second dictionary
  not-text.typedstream     the root is a dictionary
  self-reference.typedstream  a dictionary whose value refers to the dictionary itself
  deep-nesting.typedstream    dictionaries nested 200 deep
  bad-reference.typedstream   an object reference past the end of the table
  huge-array.typedstream      an array of 2^31 floats in a stream of a few bytes

The good archives are copied to the typedstream_text fuzz seeds as well.
Run it again after changing it and commit what it writes.
"""
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent
SEEDS = HERE.parents[2] / "fuzz" / "seeds" / "typedstream_text"

NEW, NIL, END = 0x84, 0x85, 0x86


class Obj:
    """An object to write: its class chain (class first) with versions, and its groups."""

    def __init__(self, chain, groups):
        self.chain = chain
        self.groups = groups


class Ref:
    """A reference to an object written earlier, by the object."""

    def __init__(self, target):
        self.target = target


class Writer:
    def __init__(self, big_endian=False):
        self.big = big_endian
        self.out = bytearray([4, 11])
        self.out += b"typedstream" if big_endian else b"streamtyped"
        self.integer(1000)
        self.strings = []
        self.table = []  # objects, classes (by name) and C strings, numbered in order

    def raw(self, fmt, value):
        self.out += struct.pack((">" if self.big else "<") + fmt, value)

    def integer(self, value):
        if -110 <= value <= 127:
            self.out += struct.pack("b", value)
        elif -0x8000 <= value <= 0x7FFF:
            self.out.append(0x81)
            self.raw("h", value)
        else:
            self.out.append(0x82)
            self.raw("i", value)

    def real(self, value, tagged=True):
        if not tagged and float(value).is_integer():
            self.integer(int(value))
        else:
            self.out.append(0x83)
            self.raw("f", value)

    def reference(self, index):
        self.integer(index - 110)

    def shared(self, text):
        if text in self.strings:
            self.reference(self.strings.index(text))
            return
        self.out.append(NEW)
        self.integer(len(text))
        self.out += text
        self.strings.append(text)

    def klass(self, chain):
        for name, version in chain:
            key = ("class", name)
            if key in self.table:
                self.reference(self.table.index(key))
                return
            self.out.append(NEW)
            self.shared(name)
            self.integer(version)
            self.pending.append(key)
        self.out.append(NIL)

    def obj(self, value):
        if value is None:
            self.out.append(NIL)
            return
        if isinstance(value, Ref):
            self.reference(self.table.index(value.target))
            return
        self.out.append(NEW)
        self.table.append(value)
        self.pending = []
        self.klass(value.chain)
        self.table.extend(self.pending)
        for encoding, values in value.groups:
            self.group(encoding, values)
        self.out.append(END)

    def group(self, encoding, values):
        self.shared(encoding)
        for kind, value in values:
            if kind in "iIcs":
                if kind == "c":
                    self.out += struct.pack("b", value)
                else:
                    self.integer(value)
            elif kind == "f":
                self.real(*value) if isinstance(value, tuple) else self.real(value)
            elif kind == "+":
                self.integer(len(value))
                self.out += value
            elif kind == "*":
                self.out.append(NEW)
                self.shared(value)
                self.table.append(("cstring", value))
            elif kind == "@":
                self.obj(value)
            elif kind == "bytes":
                self.out += value
            elif kind == "floats":
                for number in value:
                    self.real(number)
            elif kind == "ints":
                for number in value:
                    self.integer(number)

    def root(self, value):
        self.group(b"@", [("@", value)])
        return bytes(self.out)


NSOBJECT = [(b"NSObject", 0)]


def string(text, mutable=False):
    chain = ([(b"NSMutableString", 1)] if mutable else []) + [(b"NSString", 1)] + NSOBJECT
    return Obj(chain, [(b"+", [("+", text.encode("utf-8"))])])


def number_int(value):
    return Obj([(b"NSNumber", 0), (b"NSValue", 0)] + NSOBJECT, [(b"*", [("*", b"i")]), (b"i", [("i", value)])])


def number_float(value):
    return Obj([(b"NSNumber", 0), (b"NSValue", 0)] + NSOBJECT, [(b"*", [("*", b"f")]), (b"f", [("f", value)])])


def dictionary(entries, mutable=False):
    chain = ([(b"NSMutableDictionary", 0)] if mutable else []) + [(b"NSDictionary", 0)] + NSOBJECT
    groups = [(b"i", [("i", len(entries))])]
    for key, value in entries:
        groups.append((b"@", [("@", key)]))
        groups.append((b"@", [("@", value)]))
    return Obj(chain, groups)


def rgb(r, g, b, a=1.0, kind=1):
    return Obj([(b"NSColor", 0)] + NSOBJECT, [(b"c", [("c", kind)]), (b"ffff", [("floats", [r, g, b, a])])])


def white(w, a=1.0):
    return Obj([(b"NSColor", 0)] + NSOBJECT, [(b"c", [("c", 3)]), (b"ff", [("floats", [w, a])])])


def catalog(group, name, fallback):
    return Obj([(b"NSColor", 0)] + NSOBJECT,
               [(b"c", [("c", 6)]), (b"@@@", [("@", string(group)), ("@", string(name)), ("@", fallback)])])


def old_plist_name(name, utf16=False):
    if utf16:
        data = b"\xff\xfe" + name.encode("utf-16-le")
        kind = 6
    else:
        data = name.encode("latin-1")
        kind = 5
    body = struct.pack("<II", kind, len(data)) + data
    return body + bytes((4 - len(data) % 4) % 4)


def font(name, size, utf16=False):
    plist = old_plist_name(name, utf16)
    return Obj([(b"NSFont", 30)] + NSOBJECT,
               [(b"i", [("i", len(plist))]), (b"[%dc]" % len(plist), [("bytes", plist)]),
                (b"f", [("f", size)]), (b"c", [("c", 0)]), (b"c", [("c", 0)]), (b"c", [("c", 0)]),
                (b"c", [("c", 0)])])


def paragraph(alignment, head_indent, tabs):
    groups = [(b"i", [("i", alignment)]), (b"i", [("i", 0)])]
    for value in [0, head_indent, 0, 0, 0, 0, 0]:
        groups.append((b"f", [("f", value)]))
    groups.append((b"I", [("I", len(tabs))]))
    if tabs:
        groups.append((b"[%df]" % len(tabs), [("floats", [t[0] for t in tabs])]))
        groups.append((b"[%di]" % len(tabs), [("ints", [t[1] for t in tabs])]))
    return Obj([(b"NSParagraphStyle", 0)] + NSOBJECT, groups)


def attributed(text, runs, mutable=False):
    """runs: (dictionary number, length, dictionary object or None when written before)."""
    chain = ([(b"NSMutableAttributedString", 0)] if mutable else []) + [(b"NSAttributedString", 0)] + NSOBJECT
    groups = [(b"@", [("@", string(text, mutable))])]
    for number, length, dictionary_object in runs:
        groups.append((b"iI", [("i", number), ("I", length)]))
        if dictionary_object is not None:
            groups.append((b"@", [("@", dictionary_object)]))
    return Obj(chain, groups)


def two_runs():
    font_key = string("NSFont")
    first = dictionary([(font_key, font("DejaVuSans", 14)), (string("NSColor"), rgb(1, 0, 0)),
                        (string("NSParagraphStyle"), paragraph(2, 4, [(50, 0), (120, 3)]))])
    second = dictionary([(Ref(font_key), font("DejaVuSans-Bold", 20, utf16=True)),
                         (string("NSColor"), white(0.5)), (string("NSUnderline"), number_int(1)),
                         (string("NSKern"), number_float(2.5))])
    return Writer().root(attributed("Hello world", [(1, 6, first), (2, 3, second), (1, 2, None)]))


def big_endian():
    text = "Grüße ☃"
    entries = [(string("NSColor"), catalog("System", "blueColor", rgb(0, 0, 1, kind=2))),
               (string("NSObliqueness"), number_float((1.5, True))),
               (string("NSFont"), font("DejaVuSans", (12, False)))]
    root = attributed(text, [(1, len(text.encode("utf-16-le")) // 2, dictionary(entries, mutable=True))], mutable=True)
    return Writer(big_endian=True).root(root)


def plain(runs, text="Hello world"):
    return Writer().root(attributed(text, runs))


def self_reference():
    inner = dictionary([])
    inner.groups = [(b"i", [("i", 1)]), (b"@", [("@", string("NSFont"))]), (b"@", [("@", Ref(inner))])]
    return Writer().root(attributed("abc", [(1, 3, inner)]))


def deep_nesting():
    value = number_int(1)
    for _ in range(200):
        value = dictionary([(string("NSFont"), value)])
    return Writer().root(attributed("abc", [(1, 3, value)]))


def bad_reference():
    """A run whose dictionary is a reference to object number 90 of a table of five."""
    whole = Writer().root(attributed("abc", [(1, 3, dictionary([]))]))
    # Cut at the dictionary's group ("@", new object) and name the object instead.
    cut = whole.rindex(b"\x92\x84")
    return whole[:cut] + b"\x92" + struct.pack("b", 90 - 110) + b"\x86"


def huge_array():
    """A group of one array of 2^31 floats, with three floats of data."""
    return bytes(Writer().out) + b"\x84\x0d[2147483647f]" + b"\x83\x00\x00\x80\x3f" * 3


def main():
    files = {
        "two-runs.typedstream": two_runs(),
        "big-endian.typedstream": big_endian(),
        "runs-short.typedstream": plain([(1, 5, dictionary([]))]),
        "run-number-skips.typedstream": plain([(1, 5, dictionary([])), (3, 6, dictionary([]))]),
        "not-text.typedstream": Writer().root(dictionary([(string("a"), string("b"))])),
        "self-reference.typedstream": self_reference(),
        "deep-nesting.typedstream": deep_nesting(),
    }
    whole = files["two-runs.typedstream"]
    files["truncated.typedstream"] = whole[: len(whole) * 2 // 3]
    files["bad-reference.typedstream"] = bad_reference()
    files["huge-array.typedstream"] = huge_array()
    for name, data in files.items():
        (HERE / name).write_bytes(data)
    SEEDS.mkdir(parents=True, exist_ok=True)
    for name in ("two-runs.typedstream", "big-endian.typedstream"):
        (SEEDS / name).write_bytes(files[name])


if __name__ == "__main__":
    main()
