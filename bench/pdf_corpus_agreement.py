#!/usr/bin/env python3
"""Measures page 1 of each PDF of a folder of real files against pdftoppm, poppler's own renderer,
and prints the table of agreement.

  pdf_corpus_agreement.py VELLORAN [--corpus FOLDER] [--keep FOLDER] [--jobs N] [FILE ...]

The folder defaults to ../shared/corpus/pdf beside the project; FILE names (or leading parts of
names) choose some of its files. Each file is converted with `velloran -C -t png`, which draws a
PDF's pages one below another, each at the first page's height, and page 1 is cut from the top of
that picture by the page's size as pdfinfo gives it (its crop box, turned by its rotation); the
peer draws page 1 alone with `pdftoppm -r 72 -f 1 -l 1`, a pixel to a point as the converter
draws. Both pages are cut to the bounds of what either draws (one box for both: they share their
frame) and compared by the threshold of the agreement tables of tests/formats/
(pdf-peer-agreement.py through svg-peer-agreement.py): a page agrees when at most 2 % of its
pixels differ by more than 40 in a channel. The share with each picture trimmed alone, as those
tables trim pictures whose frames differ, is printed beside it: there one faint pixel beyond the
other side's content shifts the whole picture by a pixel. With --keep, both pictures of
each file are left in FOLDER (ours as NAME.ours.png, the peer's as NAME.peer.png).

Not part of `make test`: the files lie outside the project. Exits 77 without pdftoppm or pdfinfo.
"""
import concurrent.futures
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from agreement_tables import READ_PNG, SVG, corpus_files, corpus_options  # noqa: E402



def quiet_environment():
    return {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}


def first_page_size(source, env):
    """Page 1's width and height in points as poppler shows it (crop box, turned), or None."""
    run = subprocess.run(["pdfinfo", "-f", "1", "-l", "1", source], env=env, capture_output=True,
                         text=True, timeout=60)
    size = re.search(r"^Page\s+1 size:\s+([\d.]+) x ([\d.]+)", run.stdout, re.M)
    if run.returncode != 0 or not size:
        return None
    width, height = float(size.group(1)), float(size.group(2))
    turn = re.search(r"^Page\s+1 rot:\s+(-?\d+)", run.stdout, re.M)
    if turn and int(turn.group(1)) % 180 != 0:
        width, height = height, width
    return width, height


def first_page_of(picture, size):
    """The top-left page-sized part of the converter's picture of all the pages."""
    width, height, pixels = picture
    columns, rows = min(width, math.ceil(size[0])), min(height, math.ceil(size[1]))
    return columns, rows, [row[:columns] for row in pixels[:rows]]


def content_bounds(picture):
    """The box (x0, y0, x1, y1), inclusive, of what is not the white page, or None."""
    width, height, pixels = picture
    rows = [y for y in range(height) if any(p != (255, 255, 255) for p in pixels[y])]
    if not rows:
        return None
    columns = [x for x in range(width) if any(pixels[y][x] != (255, 255, 255) for y in rows)]
    return columns[0], rows[0], columns[-1], rows[-1]


def trimmed_together(first, second):
    """Both pages cut to one box, the bounds of what either draws: the pages share their frame,
    so a faint pixel that one draws beyond the other's content must not shift one picture
    against the other, as trimming each alone would."""
    boxes = [b for b in (content_bounds(first), content_bounds(second)) if b]
    if not boxes:
        return (0, 0, []), (0, 0, [])
    x0, y0 = min(b[0] for b in boxes), min(b[1] for b in boxes)
    x1 = min(max(b[2] for b in boxes), first[0] - 1, second[0] - 1)
    y1 = min(max(b[3] for b in boxes), first[1] - 1, second[1] - 1)

    def cut(picture):
        return x1 - x0 + 1, y1 - y0 + 1, [row[x0:x1 + 1] for row in picture[2][y0:y1 + 1]]

    return cut(first), cut(second)


def write_png(path, picture):
    width, height, pixels = picture

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in pixels)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def first_line(text):
    lines = [line for line in text.splitlines() if line.strip() and "XDG_RUNTIME_DIR" not in line]
    return lines[0].strip() if lines else ""


def measure(program, source, keep):
    """One row: (name, share or None, share with each trimmed alone or None, verdict, note)."""
    name = os.path.basename(source)
    stem = os.path.splitext(name)[0]
    env = quiet_environment()
    with tempfile.TemporaryDirectory() as work:
        size = first_page_size(source, env)
        peer_stem = os.path.join(keep or work, stem + ".peer")
        peer = subprocess.run(["pdftoppm", "-png", "-singlefile", "-r", "72", "-f", "1", "-l", "1",
                               source, peer_stem], env=env, capture_output=True, text=True, timeout=120)
        ours_path = os.path.join(work, stem + ".png")
        ours = subprocess.run([program, "-C", "-t", "png", "-o", work, source], env=env,
                              capture_output=True, text=True, timeout=300)
        peer_failed = peer.returncode != 0 or size is None
        ours_failed = ours.returncode != 0 and not os.path.exists(ours_path)
        if peer_failed and ours_failed:
            return name, None, None, "refused by both", first_line(ours.stderr).replace(source + ": ", "")
        if ours_failed:
            return name, None, None, "refused", first_line(ours.stderr).replace(source + ": ", "")
        if peer_failed:
            return name, None, None, "peer refuses", first_line(peer.stderr)
        note = "written in part" if ours.returncode != 0 else ""
        mine = first_page_of(READ_PNG(ours_path), size)
        if keep:
            write_png(os.path.join(keep, stem + ".ours.png"), mine)
        theirs = READ_PNG(peer_stem + ".png")
        if abs(mine[0] - theirs[0]) > 1 or abs(mine[1] - theirs[1]) > 1:
            note = (note + "; " if note else "") + f"pages {mine[0]}x{mine[1]} against {theirs[0]}x{theirs[1]}"
            return name, None, None, "sizes differ", note
        # As the agreement tables compare, each picture trimmed to its own content.
        alone = SVG.share_differing(SVG.trimmed(mine), SVG.trimmed(theirs))
        mine, theirs = trimmed_together(mine, theirs)
        if not mine[2]:
            return name, None, alone, "agree", "blank page"
        share = SVG.share_differing(mine, theirs)
        return name, share, alone, "agree" if share <= SVG.SHARE else "differs", note


def main():
    options = corpus_options(__doc__.split("\n\n")[0], "pdf")
    if not shutil.which("pdftoppm") or not shutil.which("pdfinfo"):
        print("pdftoppm and pdfinfo (poppler-utils) are not installed")
        return 77
    sources = corpus_files(options, ".pdf")
    with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, options.jobs)) as pool:
        rows = list(pool.map(measure, [options.program] * len(sources), sources,
                             [options.keep] * len(sources)))
    print("| file | page 1 pixels off | each trimmed alone | verdict | note |")
    print("| --- | --- | --- | --- | --- |")

    def shown(share):
        return "" if share is None else f"{share:.2f} %"

    for name, share, alone, verdict, note in rows:
        print(f"| {name} | {shown(share)} | {shown(alone)} | {verdict} | {note} |")
    agreeing = sum(1 for row in rows if row[3] == "agree")
    print(f"\n{agreeing} of {len(rows)} agree within {SVG.SHARE:g} % "
          f"(more than {SVG.LEVELS} levels in a channel)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
