#!/usr/bin/env python3
"""Writes the PDFs of this folder's agreement table that no drawing program writes the way they
need (CMYK image samples, inline images, images with and without /Interpolate, gradients on
dashed strokes, turned and sheared tiling patterns) as raw PDF syntax, object by object, with
the cross-reference table computed here: no PDF library and none of this program's writers.

  make-raw-fixtures.py [FOLDER]
"""
import os
import sys
import zlib


def pdf(objects, path):
    """Writes `objects` (the bodies of objects 1, 2, ...; bytes or str) as a PDF whose catalog is
    object 1."""
    out = bytearray(b"%PDF-1.5\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, start=1):
        if isinstance(body, str):
            body = body.encode("latin-1")
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as f:
        f.write(out)


def stream(dictionary, data):
    if isinstance(data, str):
        data = data.encode("latin-1")
    return b"<< " + dictionary.encode("latin-1") + b" /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"


def one_page(width, height, content, resources="<< >>", more=()):
    """The catalog, the pages, the page (objects 1-3), its content (4) and `more` (5, ...)."""
    return [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %g %g] /Contents 4 0 R /Resources %s >>" % (width, height, resources),
        stream("", content),
    ] + list(more)


# Eight ink mixtures: the inks alone, overprints and greys of all four.
INKS = [(1, 0, 0, 0), (0, 1, 0, 0), (0, 0, 1, 0), (0, 0, 0, 1),
        (1, 1, 0, 0), (0, 0.5, 1, 0), (0.2, 0.4, 0.6, 0.1), (0.5, 0.5, 0.5, 0.5)]


def cmyk_image(folder):
    # An 8 x 1 DeviceCMYK image across the top, and under each of its pixels a square filled
    # with the same inks by "k": both must show the same colour, as poppler shows it.
    samples = bytes(round(255 * v) for inks in INKS for v in inks)
    fills = "".join("%g %g %g %g k %d 10 30 30 re f\n" % (*[round(255 * v) / 255 for v in inks], 10 + 35 * i)
                    for i, inks in enumerate(INKS))
    content = "q 280 0 0 40 10 60 cm /Im Do Q\n" + fills
    image = stream("/Type /XObject /Subtype /Image /Width 8 /Height 1 /BitsPerComponent 8 "
                   "/ColorSpace /DeviceCMYK /Interpolate false", samples)
    pdf(one_page(300, 110, content, "<< /XObject << /Im 5 0 R >> >>", [image]), os.path.join(folder, "cmyk-image.pdf"))


def inline_images(folder):
    # Inline images of each kind: RGB through [/AHx /Fl], indexed over RGB, grey of 1 bit, CMYK
    # of 8 bits with an "EI" among its samples, a colour space the resources name, and stencil
    # masks painting the fill colour where their bits are 0 (and, decoded [1 0], where 1).
    rgb = zlib.compress(bytes([255, 0, 0, 0, 160, 0, 0, 0, 255, 250, 200, 0])).hex()
    cmyk = bytes([0, 0, 0, 0, 0x45, 0x49, 0, 0])  # "EI" in the data, its length known
    content = (b"q 120 0 0 30 10 110 cm BI /W 4 /H 1 /BPC 8 /CS /RGB /F [/AHx /Fl] ID " + rgb.encode() + b"> EI Q\n"
               b"q 60 0 0 60 150 80 cm BI /W 2 /H 2 /BPC 8 /CS [/I /RGB 2 <ff8000 0040c0 20a040>] ID \x00\x01\x02\x00 EI Q\n"
               b"q 80 0 0 40 10 40 cm BI /W 8 /H 2 /BPC 1 /CS /G ID \xa5\x5a EI Q\n"
               b"q 60 0 0 30 110 10 cm BI /W 2 /H 1 /BPC 8 /CS /CMYK ID " + cmyk + b" EI Q\n"
               b"q 40 0 0 40 220 20 cm BI /W 2 /H 1 /BPC 8 /CS /Tones ID \x01\x00 EI Q\n"
               b"q 40 0 0 20 220 75 cm 0.8 0.1 0.5 rg BI /IM true /W 8 /H 2 ID \x0f\xf0 EI Q\n"
               b"q 40 0 0 20 220 115 cm 0.1 0.5 0.3 rg BI /IM true /W 8 /H 2 /D [1 0] ID \x0f\xf0 EI Q\n")
    pdf(one_page(270, 150, content, "<< /ColorSpace << /Tones [/Indexed /DeviceGray 1 <3399>] >> >>"),
        os.path.join(folder, "inline-images.pdf"))


def interpolation(folder):
    # A 4 x 4 checkerboard magnified 40 times without /Interpolate, as images usually are:
    # poppler shows its pixels as squares, smoothing them only when the image asks for it.
    checker = bytes(v for y in range(4) for x in range(4)
                    for v in ((20, 40, 200) if (x + y) % 2 else (250, 220, 60)))
    content = "q 160 0 0 160 10 10 cm /Sharp Do Q\n"
    entries = "/Type /XObject /Subtype /Image /Width 4 /Height 4 /BitsPerComponent 8 /ColorSpace /DeviceRGB"
    pdf(one_page(180, 180, content, "<< /XObject << /Sharp 5 0 R >> >>", [stream(entries, checker)]),
        os.path.join(folder, "interpolation.pdf"))


def dashed_gradient_strokes(folder):
    # Strokes painted with an axial shading pattern ("SCN"), dashed and plain, with round and
    # butt caps.
    shading = ("<< /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [20 0 280 0] "
               "/Function << /FunctionType 2 /Domain [0 1] /C0 [0.9 0.1 0.1] /C1 [0.1 0.2 0.9] /N 1 >> "
               "/Extend [true true] >> >>")
    content = ("/Pattern CS /Grad SCN 10 w [24 12] 0 d 20 150 m 280 150 l S\n"
               "1 J [2 18] 0 d 20 110 m 150 60 l 280 110 l S\n"
               "0 J 6 w [30 10 5 10] 0 d 20 30 m 280 30 l S\n"
               "[] 0 d 4 w 20 10 m 280 10 l S\n")
    pdf(one_page(300, 170, content, "<< /Pattern << /Grad 5 0 R >> >>", [shading]),
        os.path.join(folder, "dashed-gradient-strokes.pdf"))


def turned_tilings(folder):
    # Tiling patterns of paths whose matrix turns the cell by 30 degrees, and shears it.
    cell = "0.9 0.3 0.1 rg 0 0 10 10 re f 0.1 0.4 0.8 rg 10 10 10 10 re f 0.2 0.7 0.3 rg 12 2 6 6 re f"
    tile = "/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20] /XStep 20 /YStep 20 /Resources << >>"
    content = "/Pattern cs /Turned scn 10 10 130 130 re f /Sheared scn 160 10 130 130 re f\n"
    pdf(one_page(300, 150, content, "<< /Pattern << /Turned 5 0 R /Sheared 6 0 R >> >>",
                 [stream(tile + " /Matrix [0.866 0.5 -0.5 0.866 10 10]", cell),
                  stream(tile + " /Matrix [1 0 0.6 1 160 10]", cell)]),
        os.path.join(folder, "turned-tilings.pdf"))


def wide_colour_spaces(folder):
    # Calibrated RGB colours outside sRGB (a matrix with negative entries, one whose primaries
    # sum past the white), and DeviceN spaces of more colourants than 8: 10 and 32 through
    # calculator programs picking three of them, 12 through a sampled function of 12 inputs on a
    # grid two samples a side whose corners are not a linear blend, and an image in the
    # 10-colourant space. Rows of 20-point squares 25 points apart, the DeviceN row on top.
    calibrated = [
        ("/Wide", [(1, 0, 0), (0, 0, 1), (0, 1, 0), (0.2, 0.9, 0.1), (0.9, 0.2, 0.6), (0.1, 0.8, 0.9), (0.5, 0.5, 0.5)]),
        ("/Bright", [(1, 0, 0), (0, 1, 0), (0, 0, 1), (1, 1, 0), (0.9, 0.2, 0.6), (0.3, 0.9, 0.2), (0.6, 0.6, 0.6)]),
    ]
    content = ""
    for row, (space, colours) in enumerate(calibrated):
        for column, colour in enumerate(colours):
            content += "%s cs %g %g %g sc %d %d 20 20 re f\n" % (space, *colour, 10 + 25 * column, 10 + 25 * row)
    ten = [0.9, 0, 0, 0, 0, 0.4, 0, 0, 0, 0.2]
    twelve = [0.6, 0.3, 0, 0, 0, 0.7, 0.2, 0, 0, 0, 0, 0.5]
    thirty_two = [0.1] + [0.5] * 15 + [0.8] + [0.3] * 14 + [0.95]
    tints = [("/Ten", ten), ("/Ten", [0.1, 1, 1, 1, 1, 0.8, 1, 1, 1, 0.7]), ("/Twelve", twelve),
             ("/Twelve", [0.2, 0.9, 1, 0, 1, 0.1, 0.8, 0, 1, 0, 1, 0.9]), ("/ThirtyTwo", thirty_two)]
    for column, (space, values) in enumerate(tints):
        content += "%s cs %s scn %d 60 20 20 re f\n" % (space, " ".join("%g" % v for v in values), 10 + 25 * column)
    content += "q 45 0 0 20 135 60 cm /Image Do Q\n"

    def corner(index, bit):
        return (index >> bit) & 1
    # Each output a product or an exclusive or of corners, which no blend of the inputs gives.
    table = bytes(v for index in range(1 << 12)
                  for v in (255 * (corner(index, 0) & corner(index, 11)),
                            255 * (corner(index, 5) ^ corner(index, 6)),
                            255 - 200 * corner(index, 1)))
    picks = "{ 9 index 5 index 2 index 13 3 roll pop pop pop pop pop pop pop pop pop pop }"
    picks32 = "{ 31 index 1 index 17 index 35 3 roll " + "pop " * 32 + "}"
    names = lambda n: "[" + " ".join("/C%d" % i for i in range(n)) + "]"
    image = bytes(round(255 * v) for v in ten + [0.2, 0.9, 0.1, 0.5, 0.5, 0.3, 0.5, 0.5, 0.5, 0.7])
    resources = ("<< /ColorSpace << "
                 "/Wide [/CalRGB << /WhitePoint [0.9505 1 1.089] /Gamma [2.2 2.2 2.2] "
                 "/Matrix [0.7 0.2 -0.1 0.1 0.8 0.05 0.2 0 1.1] >>] "
                 "/Bright [/CalRGB << /WhitePoint [0.9505 1 1.089] /Matrix [0.6 0.4 0.05 0.5 0.9 0.1 0.2 0.1 1.2] >>] "
                 "/Ten 6 0 R /Twelve [/DeviceN %s /DeviceRGB 8 0 R] "
                 "/ThirtyTwo [/DeviceN %s /DeviceRGB 9 0 R] >> "
                 "/XObject << /Image 5 0 R >> >>" % (names(12), names(32)))
    domain = lambda n: "/Domain [" + " 0 1" * n + " ]"
    more = [stream("/Type /XObject /Subtype /Image /Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace 6 0 R", image),
            "[/DeviceN %s /DeviceRGB 7 0 R]" % names(10),
            stream("/FunctionType 4 %s /Range [0 1 0 1 0 1]" % domain(10), picks),
            stream("/FunctionType 0 %s /Range [0 1 0 1 0 1] /Size [%s] /BitsPerSample 8"
                   % (domain(12), " ".join(["2"] * 12)), table),
            stream("/FunctionType 4 %s /Range [0 1 0 1 0 1]" % domain(32), picks32)]
    pdf(one_page(190, 90, content, resources, more), os.path.join(folder, "wide-colour-spaces.pdf"))


def many_colourant_meshes(folder):
    # Free-form triangle meshes (type 4) whose vertices carry their colours in DeviceN spaces
    # of 10 and 32 colourants, with no function: a calculator program makes RGB of three of
    # them. Painted by "sh" over the page.
    import struct

    def mesh(count, corners):
        data = b""
        for (x, y), colour in corners:
            values = list(colour) + [0.5] * (count - 3)
            data += struct.pack(">BHH", 0, x, y) + bytes(round(255 * v) for v in values)
        return data
    names = lambda n: "[" + " ".join("/C%d" % i for i in range(n)) + "]"
    domain = lambda n: "/Domain [" + " 0 1" * n + " ]"
    # The first three of the colourants: the others popped from the top of the stack.
    firsts = lambda n: "{ " + "pop " * (n - 3) + "}"
    decode = lambda n: "/Decode [0 65535 0 65535" + " 0 1" * n + "]"
    corners10 = [((10, 10), (1, 0, 0)), ((150, 10), (0, 1, 0)), ((80, 130), (0, 0, 1))]
    corners32 = [((170, 10), (1, 1, 0)), ((310, 10), (0, 1, 1)), ((240, 130), (1, 0, 1))]
    more = []
    for count, corners in ((10, corners10), (32, corners32)):
        function = 5 + len(more) + 1
        more.append(stream("/ShadingType 4 /ColorSpace [/DeviceN %s /DeviceRGB %d 0 R] /BitsPerCoordinate 16 "
                           "/BitsPerComponent 8 /BitsPerFlag 8 %s" % (names(count), function, decode(count)),
                           mesh(count, corners)))
        more.append(stream("/FunctionType 4 %s /Range [0 1 0 1 0 1]" % domain(count), firsts(count)))
    content = "q /M10 sh Q q /M32 sh Q\n"
    pdf(one_page(320, 140, content, "<< /Shading << /M10 5 0 R /M32 7 0 R >> >>", more),
        os.path.join(folder, "many-colourant-meshes.pdf"))


def dash_phases(folder):
    # Dashed lines whose phase ("d"'s second operand) starts them part way into the pattern: none,
    # a part of a dash, past a dash into its space, past the period (it wraps), odd patterns
    # (repeated with dashes and spaces swapped), and a closed rectangle. The odd patterns' phases
    # stay within their first period: past it poppler starts the pattern over as if its count were
    # even, where the format swaps dashes and spaces.
    lines = [("[24 12]", 0), ("[24 12]", 6), ("[24 12]", 30), ("[24 12]", 40), ("[16 8 4]", 20), ("[12]", 6)]
    content = "0.1 0.2 0.6 RG 8 w\n"
    for row, (pattern, phase) in enumerate(lines):
        content += "%s %g d 10 %d m 250 %d l S\n" % (pattern, phase, 190 - 20 * row, 190 - 20 * row)
    content += "0.6 0.1 0.2 RG 6 w [20 10] 15 d 20 20 220 40 re S\n"
    pdf(one_page(260, 200, content), os.path.join(folder, "dash-phases.pdf"))


def rectangle_winding(folder):
    # Rectangles ("re") inside outlines that run clockwise, filled by the non-zero rule: a
    # rectangle runs anticlockwise from (x, y) along its width, so inside a clockwise outline it
    # leaves a hole, and inside an anticlockwise one (or another rectangle) it does not.
    content = ("0.2 0.5 0.3 rg 10 10 m 10 110 l 110 110 l 110 10 l h 35 35 50 50 re f\n"
               "0.6 0.3 0.1 rg 130 10 m 230 10 l 230 110 l 130 110 l h 155 35 50 50 re f\n"
               "0.1 0.3 0.7 rg 250 10 100 100 re 275 35 50 50 re f\n")
    pdf(one_page(360, 120, content), os.path.join(folder, "rectangle-winding.pdf"))


def outlined_images(folder):
    # Images clipped to an outline that is then stroked, which the program may turn into the
    # outline filled with the image as its pattern: a 4 x 4 checkerboard magnified 35 times
    # without /Interpolate, and one drawn a pixel a point (an upright tile of its outline).
    checker = bytes(v for y in range(4) for x in range(4)
                    for v in ((20, 40, 200) if (x + y) % 2 else (250, 220, 60)))
    small = bytes(v for y in range(20) for x in range(20)
                  for v in ((200, 40, 40) if (x // 5 + y // 5) % 2 else (240, 240, 200)))
    content = ("q 15 15 130 130 re W n q 140 0 0 140 10 10 cm /Sharp Do Q Q 0 0 0 RG 2 w 15 15 130 130 re S\n"
               "q 160 44 16 16 re W n q 20 0 0 20 160 40 cm /Small Do Q Q 0 0 0 RG 1 w 160 44 16 16 re S\n")
    image = "/Type /XObject /Subtype /Image /Width %d /Height %d /BitsPerComponent 8 /ColorSpace /DeviceRGB"
    pdf(one_page(200, 160, content, "<< /XObject << /Sharp 5 0 R /Small 6 0 R >> >>",
                 [stream(image % (4, 4), checker), stream(image % (20, 20), small)]),
        os.path.join(folder, "outlined-images.pdf"))


# A 64 x 32 bitmap (a bar, a disc and a diagonal), black on white, as ImageMagick's libtiff
# writer encodes it: CCITT Group 4, and Group 3 one-dimensional with end-of-line codes whose
# fill bits end each line on a byte (TIFF's T4Options 4).
FAX_GROUP4 = bytes.fromhex(
        "50826128414d8306b30810f040c25c20c2043d063d7a7fe9fffd3ffffd7823c2e1021f7e9aff"
        "6bb5dae185c182a3a520a10430010010")
FAX_GROUP3 = bytes.fromhex(
        "0001344001324e00014ae000015af00001b062b3214c0001b06340bfd00001b06080c4220001"
        "b06100468001b060e19f4001b06281b03001b06281b03001b06260a08001b06260a08001b062"
        "60a08001b063c0c20001b063c0c20001b063c0c20001b063c0c20001b06383290001b0623805"
        "040001b06075c0a08001b023c1410001b06281b03001b06281b03001b060e19f4001b06100c6"
        "a001b06080c54001b06340a9c001b062b32e00018d28000174640001354680")


def fax_images(folder):
    # The bitmap as images through CCITTFaxDecode, magnified three times without /Interpolate:
    # Group 4 in DeviceGray (black as 0, the default), Group 4 with BlackIs1 read through
    # Decode [1 0] (the same picture), Group 3 behind an ASCIIHex filter, and Group 4 as a
    # stencil mask painting the fill colour.
    images = [
        ("/Filter /CCITTFaxDecode /DecodeParms << /K -1 /Columns 64 /Rows 32 >> /ColorSpace /DeviceGray", FAX_GROUP4),
        ("/Filter /CCITTFaxDecode /DecodeParms << /K -1 /Columns 64 /Rows 32 /BlackIs1 true >> "
         "/ColorSpace /DeviceGray /Decode [1 0]", FAX_GROUP4),
        ("/Filter [/ASCIIHexDecode /CCITTFaxDecode] /DecodeParms [null << /K 0 /Columns 64 /EndOfLine true "
         "/EncodedByteAlign true >>] /ColorSpace /DeviceGray", FAX_GROUP3.hex().encode() + b">"),
        ("/Filter /CCITTFaxDecode /DecodeParms << /K -1 /Columns 64 /Rows 32 /BlackIs1 true >> /ImageMask true", FAX_GROUP4),
    ]
    more = [stream("/Type /XObject /Subtype /Image /Width 64 /Height 32 %s%s" % (
        entries, "" if "ImageMask" in entries else " /BitsPerComponent 1"), data) for entries, data in images]
    content = "".join("q 192 0 0 96 %d %d cm %s/F%d Do Q\n" % (10 + 200 * (i % 2), 10 + 106 * (i // 2),
                                                           "0.8 0.1 0.3 rg " if i == 3 else "", i)
                      for i in range(len(images)))
    resources = "<< /XObject << %s >> >>" % " ".join("/F%d %d 0 R" % (i, 5 + i) for i in range(len(images)))
    pdf(one_page(410, 222, content, resources, more), os.path.join(folder, "fax-images.pdf"))


def light_faces(folder):
    # Fonts not embedded, named by their PostScript names without subset tags: a light face
    # whose name is no installed face's ("DejaVuSans-Light"; DejaVu Sans has an ExtraLight)
    # beside the regular face, and one named exactly ("DejaVuSans-ExtraLight").
    fonts = ("<< /Font << /L << /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans-Light /FirstChar 72 /LastChar 72 /Widths [752] >> "
             "/R << /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /FirstChar 72 /LastChar 72 /Widths [752] >> "
             "/X << /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans-ExtraLight /FirstChar 72 /LastChar 72 /Widths [752] >> >> >>")
    # One glyph a face, each on a line of its own, with the face's own width of it: poppler
    # scales a font it substitutes to the widths the PDF gives.
    content = ("BT /L 60 Tf 10 150 Td (H) Tj ET BT /R 60 Tf 10 85 Td (H) Tj ET "
               "BT /X 60 Tf 10 20 Td (H) Tj ET\n")
    pdf(one_page(80, 215, content, fonts), os.path.join(folder, "light-faces.pdf"))


def scaled_dashes(folder):
    # Dashed lines under a transformation that scales by a tenth, as CAD and TeX output draws
    # in units finer than a point: hairlines ("0 w"), one point wide on the page whatever the
    # scale, and a wide line, each with its dashes scaled as its width is; beside them the
    # same dashes drawn unscaled.
    # The hairlines lie on the middles of pixel rows, where a line a point wide covers one row
    # and no renderer's adjustment of thin lines moves it.
    content = ("q 0.1 0 0 0.1 0 0 cm 0 w [60 40] 0 d 0 0 0 RG 100 205 m 2500 205 l S 100 500 m 2500 900 l S\n"
               "[] 0 d 1 0 0 RG 100 1055 m 2500 1055 l S 0 0 1 RG 20 w [60 40] 30 d 100 1200 m 2500 1200 l S Q\n"
               "q 0 w [6 4] 0 d 0 0 0 RG 10 140.5 m 250 140.5 l S 2 w 10 160 m 250 160 l S Q\n")
    pdf(one_page(260, 170, content), os.path.join(folder, "scaled-dashes.pdf"))


def translucency(folder):
    # Over a blue bar and over the bare page: a form that is a transparency group, a picture and
    # a square, each drawn at 40 % opacity (the ExtGState's /ca), and a square blended by
    # Multiply: each shows what lies under it, as poppler shows it.
    content = ("0 0 1 rg 10 50 340 20 re f\n/Light gs /Group Do q 60 0 0 60 110 30 cm /Picture Do Q\n"
               "1 0.5 0 rg 190 30 60 60 re f Q q /Multiply gs 0.9 0.9 0 rg 270 30 60 60 re f Q\n")
    group = stream("/Type /XObject /Subtype /Form /BBox [20 20 100 100] /Group << /S /Transparency >>",
                   "1 0 0 rg 30 30 60 60 re f")
    picture = stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceRGB",
                     bytes([0, 160, 0] * 4))
    resources = ("<< /XObject << /Group 5 0 R /Picture 6 0 R >> "
                 "/ExtGState << /Light << /ca 0.4 >> /Multiply << /BM /Multiply >> >> >>")
    pdf(one_page(360, 120, "q " + content, resources, [group, picture]), os.path.join(folder, "translucency.pdf"))


def piecewise_shadings(folder):
    # The shadings other than axial ones, on a placed page: a radial shading from white to green
    # painted by "sh" inside a rectangle, the same filling a rectangle as a shading pattern
    # ("scn" of PatternType 2), and a free-form triangle mesh (type 4) of three coloured corners
    # painted by "sh". Every edge on a whole point, so that only the shadings' colours can differ.
    import struct
    radial = ("/ShadingType 3 /ColorSpace /DeviceRGB /Coords [50 50 0 50 50 45] /Extend [true true] "
              "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 1 1] /C1 [0 0.5 0] /N 1 >>")
    corners = [((250, 10), (1, 0, 0)), ((340, 10), (0, 0, 1)), ((295, 90), (1, 1, 0))]
    mesh = b"".join(struct.pack(">BHH", 0, x, y) + bytes(round(255 * v) for v in colour) for (x, y), colour in corners)
    content = ("q 10 10 80 80 re W n /Radial sh Q\n"
               "q 1 0 0 1 120 0 cm /Pattern cs /Rings scn 10 10 80 80 re f Q\n"
               "q /Mesh sh Q\n")
    more = ["<< " + radial + " >>",
            "<< /PatternType 2 /Shading 5 0 R /Matrix [1 0 0 1 120 0] >>",
            stream("/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 16 /BitsPerComponent 8 "
                   "/BitsPerFlag 8 /Decode [0 65535 0 65535 0 1 0 1 0 1]", mesh)]
    resources = "<< /Shading << /Radial 5 0 R /Mesh 7 0 R >> /Pattern << /Rings 6 0 R >> >>"
    pdf(one_page(350, 100, content, resources, more), os.path.join(folder, "piecewise-shadings.pdf"))


def upright_edges(folder):
    # Upright rectangles and lines whose edges fall inside pixels: a rectangle filled from half
    # points, one stroked a point and a half wide, a sliver a fifth of a point wide, hairlines
    # (0 w) and one-point rules at half points, across and down, with flat and square ends.
    content = ("0.8 0.2 0.2 rg 10.5 60.5 50 30 re f\n"
               "0.1 0.1 0.5 RG 1.5 w 80.25 60.25 50 30 re S\n"
               "0 0.5 0 rg 150.4 60 0.2 30 re f\n"
               "0 0 0 RG 0 w 10 40.5 m 160 40.5 l S 170.5 10 m 170.5 90 l S\n"
               "1 w 10 30.5 m 160 30.5 l S 2 J 10 20.25 m 160 20.25 l S 0 J 180.5 10 m 180.5 90 l S\n")
    pdf(one_page(200, 100, content), os.path.join(folder, "upright-edges.pdf"))


def standard_fonts(folder):
    # Standard fonts not embedded, drawn with whatever face the system gives for them: Helvetica
    # with its own widths; Helvetica with /Widths a third wider than its face's, so that a glyph
    # advanced by the face's own width rather than the PDF's falls short of where the PDF puts
    # it; Times-Roman spaced out by Tc and Tw; Courier shown by TJ with kerning adjustments.
    # Every glyph but the first of a line is placed by widths the PDF gives or implies.
    text = "Hamburgefonstiv"
    codes = sorted(set(text))
    helvetica = (722, 556, 833, 556, 556, 333, 556, 556, 556, 556, 556, 500, 278, 222, 500)
    own = dict(zip(text, helvetica))
    first, last = ord(codes[0]), ord(codes[-1])
    widths = " ".join(str(round(own[chr(c)] * 4 / 3)) if chr(c) in own else "0" for c in range(first, last + 1))
    fonts = ("<< /Font << /H << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> "
             "/W << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding "
             "/FirstChar %d /LastChar %d /Widths [%s] >> "
             "/T << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding /WinAnsiEncoding >> "
             "/C << /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >> >> >>" % (first, last, widths))
    content = ("BT /H 14 Tf 10.3 100 Td (%s) Tj ET\n"
               "BT /W 14 Tf 10.3 75 Td (%s) Tj ET\n"
               "BT /T 15 Tf 1.5 Tc 4 Tw 10.6 50 Td (Hamburge fonstiv) Tj ET\n"
               "BT /C 12 Tf 10 25.4 Td [(Ham) -300 (burge) 150 (fonstiv)] TJ ET\n" % (text, text))
    pdf(one_page(260, 120, content, fonts), os.path.join(folder, "standard-fonts.pdf"))


def image_edges(folder):
    # Upright pictures whose edges fall inside pixels, as a picture scaled to its resolution
    # falls (16 samples at 300 a inch are 3.84 points): each fills the pixels it ends in, as
    # poppler's rasteriser fills them, where laid exactly their last rows and columns come out
    # grey. A picture of 16 by 16 samples, its halves two colours, over 3.84 points; pictures of
    # one sample over uneven widths and heights, one of them upside down.
    halves = bytes(([0, 0, 120] * 8 + [200, 0, 0] * 8) * 16)
    sixteen = stream("/Type /XObject /Subtype /Image /Width 16 /Height 16 /BitsPerComponent 8 /ColorSpace /DeviceRGB", halves)
    one = stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceRGB", bytes([0, 120, 0]))
    content = ("q 3.84 0 0 3.84 2 2.3 cm /S Do Q q 10.3 0 0 10.3 10.4 2.4 cm /O Do Q "
               "q 7.3 0 0 -7.5 25.5 10.2 cm /O Do Q q 12.6 0 0 5.3 36.2 2.7 cm /O Do Q\n")
    resources = "<< /XObject << /S 5 0 R /O 6 0 R >> >>"
    pdf(one_page(52, 16, content, resources, [sixteen, one]), os.path.join(folder, "image-edges.pdf"))

def clip_edges(folder):
    # Upright rectangle clips whose sides fall inside pixels, each over more than it holds: a
    # fill, a picture, glyphs, a shading, a clip within one column, two clips intersected and a
    # circle clipped by a rectangle. The rasteriser holds the rows such a clip touches whole and
    # its sides to a quarter of a pixel, smoothed; Qt rounds them to whole pixels.
    picture = stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceRGB",
                     bytes([200, 0, 0, 0, 0, 200, 0, 150, 0, 50, 50, 50]))
    axial = ("<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [60 0 100 0] /Extend [true true] "
             "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0.8 0] /C1 [0 0.4 1] /N 1 >> >>")
    k = 0.5523
    circle = "192 70 m " + "".join("%g %g %g %g %g %g c " % p for p in [
        (192, 70 + 16 * k, 176 + 16 * k, 86, 176, 86), (176 - 16 * k, 86, 160, 70 + 16 * k, 160, 70),
        (160, 70 - 16 * k, 176 - 16 * k, 54, 176, 54), (176 + 16 * k, 54, 192, 70 - 16 * k, 192, 70)])
    content = ("q 10.25 10.6 40.5 29.7 re W n 0.8 0 0 rg 0 0 100 100 re f Q\n"
               "q 60.25 10.6 40.4 29.7 re W n 50 0 0 50 55 5 cm /Im Do Q\n"
               "q 110.3 10 0.3 30 re W n 0 0 1 rg 100 0 50 50 re f Q\n"
               "q 120.4 10 20.3 30 re W n 125.2 5.5 30 30.2 re W n 0 0.6 0 rg 100 0 80 80 re f Q\n"
               "q 10.5 60.5 50.2 20.5 re W n BT /F 20 Tf 0 0 0 rg 5 62 Td (HWHWH) Tj ET Q\n"
               "q 70.6 55.25 50.3 30.5 re W n /Axial sh Q\n"
               "q 160.5 55.5 30.3 29.6 re W n " + circle + "h W n 0.5 0 0.5 rg 150 50 50 50 re f Q\n")
    resources = ("<< /XObject << /Im 5 0 R >> /Shading << /Axial 6 0 R >> "
                 "/Font << /F << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> >> >>")
    pdf(one_page(200, 100, content, resources, [picture, axial]), os.path.join(folder, "clip-edges.pdf"))


def image_samples(folder):
    # Pictures whose samples fall unevenly on the pixels, each spread as poppler's rasteriser
    # spreads them: a checkerboard of 16 by 16 samples over 100 points (runs of 6, 6, 6 and 7
    # pixels, the picture ending on a pixel's edge taking the pixel after it), the same upside
    # down, a checkerboard of 6 by 5 samples enlarged less than four times (blended between
    # samples from its first edge), and stripes of 40 by 30 samples shrunk to 30 by 22.5 points
    # (blocks of one and two samples averaged).
    def checker(columns, rows, dark, light):
        return bytes(v for y in range(rows) for x in range(columns) for v in (dark if (x + y) % 2 else light))

    sixteen = stream("/Type /XObject /Subtype /Image /Width 16 /Height 16 /BitsPerComponent 8 /ColorSpace /DeviceRGB",
                     checker(16, 16, (20, 40, 200), (250, 220, 60)))
    small = stream("/Type /XObject /Subtype /Image /Width 6 /Height 5 /BitsPerComponent 8 /ColorSpace /DeviceRGB",
                   checker(6, 5, (0, 0, 0), (255, 255, 255)))
    stripes = stream("/Type /XObject /Subtype /Image /Width 40 /Height 30 /BitsPerComponent 8 /ColorSpace /DeviceGray",
                     bytes(0 if (x + 2 * y) % 3 == 0 else 255 for y in range(30) for x in range(40)))
    content = ("q 100 0 0 100 10 10 cm /C Do Q q 100 0 0 -100 120 110 cm /C Do Q "
               "q 15 0 0 12.5 230 10 cm /S Do Q q 30 0 0 22.5 230 40.3 cm /T Do Q\n")
    resources = "<< /XObject << /C 5 0 R /S 6 0 R /T 7 0 R >> >>"
    pdf(one_page(270, 120, content, resources, [sixteen, small, stripes]), os.path.join(folder, "image-samples.pdf"))

def part_pixel_page(folder):
    # A page whose size is not whole points, filled by a picture as ImageMagick writes one picture
    # a page (16 samples at 300 an inch are 3.84 points): poppler's bitmap of the page is its size
    # rounded up, and the picture fills the last part-pixel row and column whole, where a frame
    # clipped exactly leaves them pale.
    halves = bytes(([20, 40, 160] * 3 + [200, 60, 0] * 3) * 4)
    picture = stream("/Type /XObject /Subtype /Image /Width 6 /Height 4 /BitsPerComponent 8 /ColorSpace /DeviceRGB", halves)
    content = "q 20.6 0 0 12.3 0 0 cm /I Do Q\n"
    pdf(one_page(20.6, 12.3, content, "<< /XObject << /I 5 0 R >> >>", [picture]), os.path.join(folder, "part-pixel-page.pdf"))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    cmyk_image(folder)
    inline_images(folder)
    interpolation(folder)
    # The placed pages' table holds the unsmoothed image too.
    placed = os.path.join(folder, os.pardir, "placed")
    if os.path.isdir(placed):
        interpolation(placed)
        translucency(placed)
        piecewise_shadings(placed)
        upright_edges(placed)
        standard_fonts(placed)
        image_edges(placed)
        clip_edges(placed)
        image_samples(placed)
        part_pixel_page(placed)
    dashed_gradient_strokes(folder)
    turned_tilings(folder)
    wide_colour_spaces(folder)
    dash_phases(folder)
    rectangle_winding(folder)
    outlined_images(folder)
    scaled_dashes(folder)
    fax_images(folder)
    light_faces(folder)
    many_colourant_meshes(folder)


if __name__ == "__main__":
    main()
