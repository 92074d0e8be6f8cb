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

HERE = os.path.dirname(os.path.abspath(__file__))


def load(name, path):
    loader = importlib.machinery.SourceFileLoader(name, path)
    spec = importlib.util.spec_from_loader(name, loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


def draw_with_pdftoppm(source, mine, work, stem, env):
    # The peer at the converter's scale: the page's width in points against its pixels.
    peer_stem = os.path.join(work, stem + ".peer")
    subprocess.run(["pdftoppm", "-png", "-singlefile", "-f", "1", "-l", "1",
                    "-scale-to-x", str(mine[0]), "-scale-to-y", "-1", source, peer_stem],
                   env=env, check=True, timeout=60)
    return peer_stem + ".png"


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    if not shutil.which("pdftoppm"):
        print("pdftoppm (poppler-utils) is not installed")
        return 77
    svg = load("svg_peer_agreement", os.path.join(HERE, "svg-peer-agreement.py"))
    return svg.run_table(sys.argv[1], sys.argv[2], set(sys.argv[3:]), ".pdf", "pdftoppm", draw_with_pdftoppm)


if __name__ == "__main__":
    sys.exit(main())
