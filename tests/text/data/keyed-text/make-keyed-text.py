#!/usr/bin/env python3
"""Writes keyed archives of attributed strings beside this script, as the older releases stored a
text area's "KeyedText", made with plistlib and not by the program.

  two-runs.bplist        binary form: "Hello world", two runs sharing nothing: DejaVuSans 14
                         in red, centred with a tab stop at 50; DejaVuSans-Bold 20 in 50 % grey,
                         underlined, kern 2.5, the run table in an NS.data wrapper
  one-run.xml            XML form, references as CF$UID dictionaries: a mutable string (NS.string),
                         one attribute dictionary for the whole text, a catalog colour that carries
                         its RGB fallback, a font whose size is 0
  runs-short.bplist      the run table covers 5 of 11 characters
  run-index-out.bplist   a run names attribute dictionary 7 of 2
  truncated-runs.bplist  the run table ends inside a number
  not-text.bplist        the root is a dictionary, not an attributed string
  dangling.bplist        the string is a reference past the end of $objects
  kerning.bplist         "offdefaultkern": kern 0 (kerning off), no kern, kern -1.5

Run it again after changing it and commit what it writes.
"""
import pathlib
import plistlib
from plistlib import UID

HERE = pathlib.Path(__file__).resolve().parent


class Archive:
    def __init__(self):
        self.objects = ["$null"]
        self.classes = {}

    def add(self, value):
        self.objects.append(value)
        return UID(len(self.objects) - 1)

    def cls(self, *chain):
        if chain not in self.classes:
            self.classes[chain] = self.add({"$classname": chain[0], "$classes": list(chain)})
        return self.classes[chain]

    def dictionary(self, entries):
        keys = [self.add(k) for k in entries]
        values = [v for v in entries.values()]
        return self.add({"NS.keys": keys, "NS.objects": values,
                         "$class": self.cls("NSDictionary", "NSObject")})

    def array(self, members):
        return self.add({"NS.objects": members, "$class": self.cls("NSArray", "NSObject")})

    def font(self, name, size):
        return self.add({"NSName": self.add(name), "NSSize": float(size), "NSfFlags": 16,
                         "$class": self.cls("NSFont", "NSObject")})

    def rgb(self, text, space=1):
        return self.add({"NSColorSpace": space, "NSRGB": text,
                         "$class": self.cls("NSColor", "NSObject")})

    def white(self, text):
        return self.add({"NSColorSpace": 3, "NSWhite": text,
                         "$class": self.cls("NSColor", "NSObject")})

    def paragraph(self, alignment, stops):
        tabs = [self.add({"NSLocation": float(s), "$class": self.cls("NSTextTab", "NSObject")})
                for s in stops]
        return self.add({"NSAlignment": alignment, "NSTabStops": self.array(tabs),
                         "NSHeadIndent": 4.0, "$class": self.cls("NSParagraphStyle", "NSObject")})

    def finish(self, root):
        return {"$version": 100000, "$archiver": "NSKeyedArchiver", "$top": {"root": root},
                "$objects": self.objects}


def two_runs(info=bytes([6, 0, 5, 1]), text="Hello world", string_ref=None):
    a = Archive()
    first = a.dictionary({"NSFont": a.font("DejaVuSans", 14), "NSColor": a.rgb(b"1 0 0 1\x00"),
                          "NSParagraphStyle": a.paragraph(2, [50])})
    second = a.dictionary({"NSFont": a.font("DejaVuSans-Bold", 20), "NSColor": a.white(b"0.5"),
                           "NSUnderline": a.add(1), "NSKern": a.add(2.5)})
    string = string_ref if string_ref is not None else a.add(text)
    root = a.add({"NSString": string, "NSAttributes": a.array([first, second]),
                  "NSAttributeInfo": a.add({"NS.data": info,
                                            "$class": a.cls("NSMutableData", "NSData", "NSObject")}),
                  "$class": a.cls("NSMutableAttributedString", "NSAttributedString", "NSObject")})
    return a.finish(root)


def kerning():
    a = Archive()
    off = a.dictionary({"NSKern": a.add(0.0)})
    default = a.dictionary({"NSUnderline": a.add(1)})
    tight = a.dictionary({"NSKern": a.add(-1.5)})
    root = a.add({"NSString": a.add("offdefaultkern"), "NSAttributes": a.array([off, default, tight]),
                  "NSAttributeInfo": a.add({"NS.data": bytes([3, 0, 7, 1, 4, 2]),
                                            "$class": a.cls("NSMutableData", "NSData", "NSObject")}),
                  "$class": a.cls("NSMutableAttributedString", "NSAttributedString", "NSObject")})
    return a.finish(root)


def to_xml_references(value):
    if isinstance(value, UID):
        return {"CF$UID": value.data}
    if isinstance(value, dict):
        return {k: to_xml_references(v) for k, v in value.items()}
    if isinstance(value, list):
        return [to_xml_references(v) for v in value]
    return value


def one_run_xml():
    a = Archive()
    fallback = a.rgb(b"0 0 1", space=2)
    catalog = a.add({"NSColorSpace": 6, "NSCatalogName": a.add("System"),
                     "NSColorName": a.add("textColor"), "NSColor": fallback,
                     "$class": a.cls("NSColor", "NSObject")})
    attributes = a.dictionary({"NSFont": a.font("DejaVuSans", 0), "NSColor": catalog,
                               "NSObliqueness": a.add(0.25)})
    string = a.add({"NS.string": "plain text", "$class": a.cls("NSMutableString", "NSString", "NSObject")})
    root = a.add({"NSString": string, "NSAttributes": attributes,
                  "$class": a.cls("NSAttributedString", "NSObject")})
    return plistlib.dumps(to_xml_references(a.finish(root)), fmt=plistlib.FMT_XML)


def not_text():
    a = Archive()
    return a.finish(a.dictionary({"NSString": a.add("not text")}))


def write_binary(name, archive):
    (HERE / name).write_bytes(plistlib.dumps(archive, fmt=plistlib.FMT_BINARY))


write_binary("two-runs.bplist", two_runs())
(HERE / "one-run.xml").write_bytes(one_run_xml())
write_binary("runs-short.bplist", two_runs(info=bytes([5, 0])))
write_binary("run-index-out.bplist", two_runs(info=bytes([6, 0, 5, 7])))
write_binary("truncated-runs.bplist", two_runs(info=bytes([6, 0, 0x85])))
write_binary("not-text.bplist", not_text())
write_binary("dangling.bplist", two_runs(string_ref=UID(999)))
write_binary("kerning.bplist", kerning())
