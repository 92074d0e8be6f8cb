#!/usr/bin/env python3
"""Writes the clip-heavy PDF page that placed pages drawn in pixels are timed on, as raw PDF
syntax (no PDF library and none of the program's writers): an A4 page clipped to a box whose
sides fall inside pixels, as page-sized clips of real files do, holding a grid of cells, each
clipped to its own rectangle with sides inside pixels over a fill larger than the cell, every
fourth cell a picture, every eighth a line of text clipped, and a blue rule under each row.
Every upright clip's sides then have columns they hold in part, which the pixel drawing smooths.

    bench/clip_heavy_pdf.py OUTPUT_DIR [CELLS ...]    (cells default to 1000 5000)

writes OUTPUT_DIR/clip-heavy-CELLS.pdf for each count. The same count writes the same bytes.
"""
import importlib.machinery
import importlib.util
import os
import sys
import zlib

WIDTH, HEIGHT = 595.28, 841.89


def load_raw_fixtures():
    # The raw PDF writer of the test fixtures, so that the page is written as they are.
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "formats", "data", "pdf",
                        "apart", "make-raw-fixtures.py")
    loader = importlib.machinery.SourceFileLoader("make_raw_fixtures", path)
    spec = importlib.util.spec_from_loader("make_raw_fixtures", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


pdf = load_raw_fixtures().pdf


def stream(dictionary, data):
    if isinstance(data, str):
        data = data.encode("latin-1")
    packed = zlib.compress(data, 9)
    return (b"<< " + dictionary.encode("latin-1") + b" /Filter /FlateDecode /Length %d >>\nstream\n" % len(packed)
            + packed + b"\nendstream")


def content(cells):
    columns = max(1, int((cells * WIDTH / HEIGHT) ** 0.5))
    rows = (cells + columns - 1) // columns
    width = (WIDTH - 20) / columns
    height = (HEIGHT - 20) / rows
    parts = ["q 0.3 0.45 594.7 841.1 re W n"]
    for cell in range(cells):
        row, column = divmod(cell, columns)
        x = 10.3 + column * width
        y = 10.6 + row * height
        clip = "%.2f %.2f %.2f %.2f re W n" % (x + 0.27, y + 0.41, width - 0.9, height - 0.77)
        shade = (cell * 37 % 100) / 100
        if cell % 8 == 7:
            body = "BT /F %.1f Tf %.2f 0 0 rg %.2f %.2f Td (cell %d) Tj ET" % (height * 0.6, shade, x - 1.3, y + 1.7, cell)
        elif cell % 4 == 3:
            body = "%.2f 0 0 %.2f %.2f %.2f cm /Im Do" % (width + 2, height + 2, x - 1, y - 1)
        else:
            body = "%.2f %.2f %.2f rg %.2f %.2f %.2f %.2f re f" % (shade, 1 - shade, 0.5, x - 2, y - 2, width + 4, height + 4)
        parts.append("q %s %s Q" % (clip, body))
        if column == columns - 1:
            parts.append("0 0 1 RG 0.5 w %.2f %.2f m %.2f %.2f l S" % (10.3, y + height - 0.2, WIDTH - 10.3, y + height - 0.2))
    parts.append("Q")
    return "\n".join(parts) + "\n"


def write(folder, cells):
    picture = stream("/Type /XObject /Subtype /Image /Width 4 /Height 4 /BitsPerComponent 8 /ColorSpace /DeviceRGB",
                     bytes((i * 53 + c * 90) % 256 for i in range(16) for c in range(3)))
    resources = ("<< /XObject << /Im 5 0 R >> "
                 "/Font << /F << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> >> >>")
    objects = [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %.2f %.2f] /Contents 4 0 R /Resources %s >>" % (WIDTH, HEIGHT, resources),
        stream("", content(cells)),
        picture,
    ]
    pdf(objects, os.path.join(folder, "clip-heavy-%d.pdf" % cells))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for cells in [int(a) for a in sys.argv[2:]] or [1000, 5000]:
        write(folder, cells)


if __name__ == "__main__":
    main()
