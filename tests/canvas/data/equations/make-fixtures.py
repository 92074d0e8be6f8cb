#!/usr/bin/env python3
# Writes the keyed archives of typeset equations that the equation paste tests read. They are
# made here, apart from the program, object table and references by hand, with Python's own
# binary property-list writer. Run it in this folder to make them again.
import plistlib
from plistlib import UID


def pdf(width, height, content):
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %d %d] /Contents 4 0 R >>" % (width, height),
        b"<< /Length %d >>\nstream\n%s\nendstream" % (len(content), content),
    ]
    out = b"%PDF-1.4\n"
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n%s\nendobj\n" % (number, body)
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    return out


def archive(objects, root=UID(1)):
    return plistlib.dumps({"$archiver": "NSKeyedArchiver", "$version": 100000,
                           "$top": {"root": root}, "$objects": objects}, fmt=plistlib.FMT_BINARY)


def classes(name, *supers):
    return {"$classname": name, "$classes": [name, *supers, "NSObject"]}


def write(name, data):
    with open(name, "wb") as file:
        file.write(data)


# Two equations: the first's source a mutable string, the second's a styled string.
write("two-equations.plist", archive([
    "$null",
    {"NS.objects": [UID(2), UID(7)], "$class": UID(12)},
    {"pdfData": UID(3), "sourceText": UID(4), "pointSize": 36.0, "mode": 2, "$class": UID(6)},
    pdf(40, 20, b"0 g 0 0 40 20 re f"),
    {"NS.string": "a^2+b^2", "$class": UID(5)},
    classes("NSMutableString", "NSString"),
    classes("LatexitEquation"),
    {"pdfData": UID(8), "sourceText": UID(9), "pointSize": 24.0, "$class": UID(6)},
    pdf(60, 30, b"1 0 0 rg 0 0 60 30 re f"),
    {"NSString": UID(10), "$class": UID(11)},
    "\\sqrt{2}",
    classes("NSAttributedString"),
    classes("NSArray"),
]))

good = open("two-equations.plist", "rb").read()
write("truncated.plist", good[: len(good) // 2])

# The root refers past the end of the object table.
write("root-out-of-range.plist", archive(["$null", classes("NSArray")], root=UID(99)))

# The array holds itself, and an equation whose PDF is the equation itself.
write("refers-to-itself.plist", archive([
    "$null",
    {"NS.objects": [UID(1), UID(2), UID(400)], "$class": UID(4)},
    {"pdfData": UID(2), "sourceText": UID(1), "$class": UID(3)},
    classes("LatexitEquation"),
    classes("NSArray"),
]))

# Members of another class, and an equation whose PDF is a string, are passed over.
write("no-equation-with-pdf.plist", archive([
    "$null",
    {"NS.objects": [UID(2), UID(5)], "$class": UID(4)},
    {"pdfData": UID(3), "$class": UID(6)},
    pdf(40, 20, b"0 g 0 0 40 20 re f"),
    classes("NSArray"),
    {"pdfData": UID(7), "$class": UID(8)},
    "not data",
    classes("LatexitEquation"),
    classes("NSDictionary"),
]))

# A property list that is no keyed archive.
write("plain-array.plist", plistlib.dumps([{"pdfData": b"%PDF-1.4"}], fmt=plistlib.FMT_BINARY))


# Binary property lists written byte by byte: an array that holds itself (a cycle in the object
# table), and arrays nested 3000 deep.
def binary_plist(objects, ref_size, offset_size):
    body = b"bplist00"
    offsets = []
    for data in objects:
        offsets.append(len(body))
        body += data
    table = len(body)
    for offset in offsets:
        body += offset.to_bytes(offset_size, "big")
    trailer = bytes(6) + bytes([offset_size, ref_size]) + len(objects).to_bytes(8, "big") \
        + (0).to_bytes(8, "big") + table.to_bytes(8, "big")
    return body + trailer


write("cycle.plist", binary_plist([b"\xA1\x00"], 1, 1))
depth = 3000
write("nested-deep.plist", binary_plist(
    [b"\xA1" + (i + 1).to_bytes(2, "big") for i in range(depth - 1)] + [b"\xA0"], 2, 2))
