#!/usr/bin/env python3
"""Draws each SVG file of an agreement table with rsvg-convert and with the program's converter
(`velloran -C -t png`), trims both to their drawn content and compares them by pixels.

  svg-peer-agreement.py VELLORAN TABLE [FILE ...]

TABLE is a markdown table whose rows name a file (beside the table), its expected agreement and
what it shows: "agree" rows must lie over the peer's picture but for anti-aliasing (at most 2 %
of the pixels off by more than 40 in a channel); "differs" and "undefined" rows must convert and
draw, and their share is printed. Where a feature rsvg-convert does not draw has a drawing of
the same picture in features it does, NAME.peer.svg beside NAME.svg, the peer draws that one
instead (text along a straight path as the same text placed on the line). Only the files named
after TABLE are run when any are. Exits 77 without rsvg-convert.
"""
import importlib.machinery
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS = 40
SHARE = 2.0


def load_png_reader():
    path = os.path.join(HERE, "..", "app", "png-compare")
    loader = importlib.machinery.SourceFileLoader("png_compare", path)
    spec = importlib.util.spec_from_loader("png_compare", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module.read_png


def table_rows(path, extension=".svg"):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            cells = [c.strip().strip("`") for c in line.strip().strip("|").split("|")]
            if len(cells) >= 2 and cells[0].endswith(extension):
                rows.append((cells[0], cells[1]))
    return rows


def trimmed(picture):
    """The pixels inside the bounds of what is not the white page."""
    width, height, pixels = picture
    xs = [x for y in range(height) for x in range(width) if pixels[y][x] != (255, 255, 255)]
    ys = [y for y in range(height) for x in range(width) if pixels[y][x] != (255, 255, 255)]
    if not xs:
        return 0, 0, []
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    return x1 - x0 + 1, y1 - y0 + 1, [row[x0:x1 + 1] for row in pixels[y0:y1 + 1]]


def share_differing(first, second, reach=0):
    """Percent of the pixels of the common area that differ by more than LEVELS; None when the
    trimmed pictures differ in size by more than a pixel. With a reach, a pixel counts as
    differing only when no pixel of the other picture within reach of it (either way) is near
    it: line art drawn with another anti-aliasing, half a pixel over, agrees, while a line or a
    fill that one picture lacks still differs."""
    if abs(first[0] - second[0]) > 1 or abs(first[1] - second[1]) > 1:
        return None
    width, height = min(first[0], second[0]), min(first[1], second[1])

    def near(p, q):
        return max(abs(a - b) for a, b in zip(p, q)) <= LEVELS

    def matched(picture, x, y, pixel):
        for dy in range(-reach, reach + 1):
            row = picture[2][min(height - 1, max(0, y + dy))]
            for dx in range(-reach, reach + 1):
                if near(pixel, row[min(width - 1, max(0, x + dx))]):
                    return True
        return False

    differing = 0
    for y in range(height):
        a_row, b_row = first[2][y], second[2][y]
        for x in range(width):
            if near(a_row[x], b_row[x]):
                continue
            if reach and matched(second, x, y, a_row[x]) and matched(first, x, y, b_row[x]):
                continue
            differing += 1
    return 100.0 * differing / max(1, width * height)


def run_table(program, table, wanted, extension, peer, draw_peer, env=None, reach=0, options=()):
    """Converts each file of the table named with extension (all, or those in wanted) with
    `velloran -C -t png` (and the converter's options given), has draw_peer(source, ours, work, stem, env) draw the peer's picture at
    the size of ours (width, height, pixels) and answer its PNG's path, and compares the two
    trimmed pictures (within reach pixels, see share_differing). Answers the exit status: 1 when
    a row fails."""
    read_png = load_png_reader()
    folder = os.path.dirname(os.path.abspath(table))
    failures = 0
    if env is None:
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    with tempfile.TemporaryDirectory() as work:
        for name, expected in table_rows(table, extension):
            if wanted and name not in wanted:
                continue
            source = os.path.join(folder, name)
            stem = os.path.splitext(name)[0]
            ours = os.path.join(work, stem + ".png")
            run = subprocess.run([program, "-C", *options, "-t", "png", "-o", work, source], env=env,
                                 capture_output=True, text=True, timeout=60)
            if run.returncode != 0 or not os.path.exists(ours):
                print(f"FAIL {name}: the conversion exited {run.returncode}: {run.stdout}{run.stderr}")
                failures += 1
                continue
            mine = read_png(ours)
            mine, theirs = trimmed(mine), trimmed(read_png(draw_peer(source, mine, work, stem, env)))
            if not mine[2]:
                print(f"FAIL {name}: the converter drew nothing")
                failures += 1
                continue
            share = share_differing(mine, theirs, reach)
            shown = "sizes differ" if share is None else f"{share:.2f} % of the pixels differ"
            if expected == "agree":
                if share is None or share > SHARE:
                    print(f"FAIL {name}: expected to agree with {peer}, {shown} "
                          f"({mine[0]}x{mine[1]} against {theirs[0]}x{theirs[1]})")
                    failures += 1
                else:
                    print(f"ok   {name}: {shown}")
            else:
                print(f"{expected:<4} {name}: {shown}")
    return 1 if failures else 0


def draw_with_rsvg(source, mine, work, stem, env):
    peer_path = os.path.join(work, stem + ".peer.png")
    stand_in = os.path.splitext(source)[0] + ".peer.svg"
    if os.path.exists(stand_in):
        source = stand_in
    # The peer draws at the converter's size: the same page at the same scale.
    subprocess.run(["rsvg-convert", "-w", str(mine[0]), "-h", str(mine[1]), "-o", peer_path, source],
                   env=env, check=True, timeout=60)
    return peer_path


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    if not shutil.which("rsvg-convert"):
        print("rsvg-convert (librsvg2-bin) is not installed")
        return 77
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    # Both sides match systemLanguage against the same language, whatever the machine's locale.
    env["LANGUAGE"] = "en"
    return run_table(sys.argv[1], sys.argv[2], set(sys.argv[3:]), ".svg", "rsvg-convert", draw_with_rsvg, env)


if __name__ == "__main__":
    sys.exit(main())
