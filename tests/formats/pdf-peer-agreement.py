#!/usr/bin/env python3
"""Draws each PDF file of an agreement table with pdftoppm (poppler's own renderer) and with the
program's converter (`velloran -C -t png`, which opens a PDF as a drawing of placed pages), trims
both to their drawn content and compares them by pixels, as svg-peer-agreement.py does for SVG.

  pdf-peer-agreement.py VELLORAN TABLE [FILE ...]

TABLE is a markdown table whose rows name a file (beside the table) and its expected agreement:
"agree" rows must lie over the peer's picture but for anti-aliasing (at most 2 % of the pixels
off by more than 40 in a channel); "differs" rows must convert and draw, and their share is
printed. Exits 77 without pdftoppm.
"""
import importlib.machinery
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def load(name, path):
    loader = importlib.machinery.SourceFileLoader(name, path)
    spec = importlib.util.spec_from_loader(name, loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    if not shutil.which("pdftoppm"):
        print("pdftoppm (poppler-utils) is not installed")
        return 77
    svg = load("svg_peer_agreement", os.path.join(HERE, "svg-peer-agreement.py"))
    read_png = svg.load_png_reader()
    program, table = sys.argv[1], sys.argv[2]
    wanted = set(sys.argv[3:])
    folder = os.path.dirname(os.path.abspath(table))
    rows = []
    with open(table, encoding="utf-8") as f:
        for line in f:
            cells = [c.strip().strip("`") for c in line.strip().strip("|").split("|")]
            if len(cells) >= 2 and cells[0].endswith(".pdf"):
                rows.append((cells[0], cells[1]))
    failures = 0
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    with tempfile.TemporaryDirectory() as work:
        for name, expected in rows:
            if wanted and name not in wanted:
                continue
            source = os.path.join(folder, name)
            stem = os.path.splitext(name)[0]
            ours = os.path.join(work, stem + ".png")
            run = subprocess.run([program, "-C", "-t", "png", "-o", work, source], env=env,
                                 capture_output=True, text=True, timeout=60)
            if run.returncode != 0 or not os.path.exists(ours):
                print(f"FAIL {name}: the conversion exited {run.returncode}: {run.stdout}{run.stderr}")
                failures += 1
                continue
            mine = read_png(ours)
            # The peer at the converter's scale: the page's width in points against its pixels.
            peer_stem = os.path.join(work, stem + ".peer")
            subprocess.run(["pdftoppm", "-png", "-singlefile", "-f", "1", "-l", "1",
                            "-scale-to-x", str(mine[0]), "-scale-to-y", "-1", source, peer_stem],
                           env=env, check=True, timeout=60)
            mine, peer = svg.trimmed(mine), svg.trimmed(read_png(peer_stem + ".png"))
            if not mine[2]:
                print(f"FAIL {name}: the converter drew nothing")
                failures += 1
                continue
            share = svg.share_differing(mine, peer)
            shown = "sizes differ" if share is None else f"{share:.2f} % of the pixels differ"
            if expected == "agree":
                if share is None or share > svg.SHARE:
                    print(f"FAIL {name}: expected to agree with pdftoppm, {shown} "
                          f"({mine[0]}x{mine[1]} against {peer[0]}x{peer[1]})")
                    failures += 1
                else:
                    print(f"ok   {name}: {shown}")
            else:
                print(f"{expected:<4} {name}: {shown}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
