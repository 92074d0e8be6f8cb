#!/usr/bin/env python3
"""Draws each PDF file of an agreement table with pdftoppm (poppler's own renderer) and with the
program's converter after taking its page apart (`velloran -C -G -t png`: the placed PDF page
turned into editable graphics as Format > Images > Ungroup PDF turns it), trims both to their
drawn content and compares them by pixels, as svg-peer-agreement.py does for SVG.

  pdf-apart-agreement.py VELLORAN TABLE [FILE ...]

TABLE is a markdown table whose rows name a file (beside the table) and its expected agreement:
"agree" rows must lie over the peer's picture but for anti-aliasing (at most 2 % of the pixels
off by more than 40 in a channel from every pixel of the other picture a pixel around it);
"differs" rows must be taken apart and draw, and their share is printed. The table's
linear-gradient.pdf must also keep its gradient as a gradient fill (and be written taken apart
by -t svg, -t dxf and -t vlodoc too), and the flat squares of
colour-spaces.pdf (every PDF colour space) must be within 2 levels a channel of the peer's
colours at their centres, and cmyk-image.pdf's CMYK image pixels and the squares filled with
the same inks within 1 level. Exits 77 without pdftoppm.
"""
import importlib.machinery
import importlib.util
import json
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


def draw_at_points(source, mine, work, stem, env):
    # The converter draws a pixel a point and frames what the graphics cover, not the page: the
    # peer draws the whole page at the same scale, and trimming finds the same content in both.
    peer_stem = os.path.join(work, stem + ".peer")
    subprocess.run(["pdftoppm", "-png", "-singlefile", "-f", "1", "-l", "1", "-r", "72", source, peer_stem],
                   env=env, check=True, timeout=60)
    return peer_stem + ".png"


def keeps_gradient(program, source, env):
    """Whether the drawing taken apart (written as JSON, flat) holds a path filled with the PDF
    shading's gradient rather than a flat colour or nothing."""
    with tempfile.TemporaryDirectory() as work:
        run = subprocess.run([program, "-C", "-G", "-t", "vlojson", "-o", work, source], env=env,
                             capture_output=True, text=True, timeout=60)
        written = os.path.join(work, os.path.splitext(os.path.basename(source))[0] + ".vlojson")
        if run.returncode != 0 or not os.path.exists(written):
            return False
        with open(written, encoding="utf-8") as f:
            document = json.load(f)

    def shaded(graphic):
        # "GradinetFill" as the format spells it.
        fill = graphic.get("GradinetFill")
        if isinstance(fill, dict) and "FunctionPDFShade" in fill:
            return True
        return any(shaded(member) for member in graphic.get("GroupGraphics", []))

    return any(shaded(g) for layer in document["CLVLayersList"] for g in layer["GraphicsList"])


# Files whose flat colours are checked one by one: the centres of their squares, in points from
# the top left of what they draw, and how many levels a channel each may be from the peer's.
COLOUR_CHECKS = {
    # every PDF colour space
    "colour-spaces.pdf": ([(30 + 70 * column, 25 + 55 * row) for row in range(2) for column in range(4)], 2),
    # a CMYK image's eight pixels over squares of the same inks filled by "k"
    "cmyk-image.pdf": ([(17 + 35 * i, 20) for i in range(8)] + [(15 + 35 * i, 75) for i in range(8)], 1),
}


def colours_agree(svg, program, source, env, probes, levels):
    """Whether each probed square of the drawing taken apart is within `levels` of the peer's
    colour there, both pictures trimmed to what they draw."""
    read_png = svg.load_png_reader()
    with tempfile.TemporaryDirectory() as work:
        run = subprocess.run([program, "-C", "-G", "-t", "png", "-o", work, source], env=env,
                             capture_output=True, text=True, timeout=60)
        mine_path = os.path.join(work, os.path.splitext(os.path.basename(source))[0] + ".png")
        if run.returncode != 0 or not os.path.exists(mine_path):
            return False, "not converted"
        peer_path = draw_at_points(source, mine_path, work, "colours", env)
        mine = svg.trimmed(read_png(mine_path))
        peer = svg.trimmed(read_png(peer_path))
    worst = 0
    for x, y in probes:
        if y >= min(mine[1], peer[1]) or x >= min(mine[0], peer[0]):
            return False, "a probe lies outside the picture"
        ours, theirs = mine[2][y][x][:3], peer[2][y][x][:3]
        worst = max(worst, max(abs(a - b) for a, b in zip(ours, theirs)))
    return worst <= levels, "%d level(s) at most" % worst


def other_outputs_taken_apart(program, source, env):
    """The reasons, none when all hold, that -G with the outputs read through the drawing's
    dictionary (-t svg, dxf, vlodoc) does not write the page taken apart: each a file, the native
    one holding the shading's gradient and no placed page, the SVG a gradient."""
    problems = []
    stem = os.path.splitext(os.path.basename(source))[0]
    with tempfile.TemporaryDirectory() as work:
        for kind in ("svg", "dxf", "vlodoc"):
            run = subprocess.run([program, "-C", "-G", "-t", kind, "-o", work, source], env=env,
                                 capture_output=True, text=True, timeout=60)
            written = os.path.join(work, stem + "." + kind)
            if run.returncode != 0 or not os.path.exists(written) or os.path.getsize(written) == 0:
                problems.append("-t %s wrote nothing (%s)" % (kind, run.stderr.strip()[-200:]))
                continue
            with open(written, encoding="utf-8", errors="replace") as f:
                text = f.read()
            if kind == "vlodoc" and ("FunctionPDFShade" not in text or "CLVPDFImage" in text):
                problems.append("-t vlodoc kept no gradient or kept the placed page")
            if kind == "svg" and "Gradient" not in text:
                problems.append("-t svg holds no gradient")
    return problems


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    if not shutil.which("pdftoppm"):
        print("pdftoppm (poppler-utils) is not installed")
        return 77
    svg = load("svg_peer_agreement", os.path.join(HERE, "svg-peer-agreement.py"))
    # Edges of taken-apart paths and text are anti-aliased by the program's painter, the peer's
    # by its own rasteriser: a pixel agrees with one a pixel off.
    status = svg.run_table(sys.argv[1], sys.argv[2], set(sys.argv[3:]), ".pdf", "pdftoppm",
                           draw_at_points, reach=1, options=["-G"])
    # The linear gradient rsvg-convert wrote stays a gradient once taken apart.
    gradient = os.path.join(os.path.dirname(os.path.abspath(sys.argv[2])), "linear-gradient.pdf")
    if os.path.exists(gradient) and (not sys.argv[3:] or "linear-gradient.pdf" in sys.argv[3:]):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        if keeps_gradient(sys.argv[1], gradient, env):
            print("ok   linear-gradient.pdf: taken apart, a path keeps the shading's gradient")
        else:
            print("FAIL linear-gradient.pdf: taken apart, no path keeps the shading's gradient")
            status = 1
        problems = other_outputs_taken_apart(sys.argv[1], gradient, env)
        if problems:
            print("FAIL linear-gradient.pdf: " + "; ".join(problems))
            status = 1
        else:
            print("ok   linear-gradient.pdf: taken apart into SVG, DXF and the native form")
    for name, (probes, levels) in COLOUR_CHECKS.items():
        colours = os.path.join(os.path.dirname(os.path.abspath(sys.argv[2])), name)
        if not os.path.exists(colours) or (sys.argv[3:] and name not in sys.argv[3:]):
            continue
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        agree, measured = colours_agree(svg, sys.argv[1], colours, env, probes, levels)
        print("%s %s: the squares' colours against the peer's: %s" % ("ok  " if agree else "FAIL", name, measured))
        if not agree:
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
