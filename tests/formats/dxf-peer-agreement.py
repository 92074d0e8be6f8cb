#!/usr/bin/env python3
"""Draws each DXF file of an agreement table with ezdxf's drawing add-on (dxf-peer-draw.py, run
by Debian's python3) and with the program's converter (`velloran -C -t png`), trims both to their
drawn content and compares them by pixels, as svg-peer-agreement.py does for SVG.

  dxf-peer-agreement.py VELLORAN TABLE [FILE ...]

TABLE is a markdown table whose rows name a file (beside the table) and its expected agreement:
"agree" rows must lie over the peer's picture but for anti-aliasing (at most 2 % of the pixels
off by more than 40 in a channel from every pixel of the other picture a pixel around it); "differs" rows must convert and draw, and their share is
printed. Where a feature the add-on does not draw has a drawing of the same picture in features
it does, NAME.peer.dxf beside NAME.dxf, the peer draws that one instead (an inverted block clip
as the plate with its hole and the lines cut at its edge), while the converter still reads
NAME.dxf. Exits 77 without ezdxf's drawing add-on.
"""
import importlib.machinery
import importlib.util
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PEER_PYTHON = "/usr/bin/python3"
PEER = os.path.join(HERE, "dxf-peer-draw.py")


def load(name, path):
    loader = importlib.machinery.SourceFileLoader(name, path)
    spec = importlib.util.spec_from_loader(name, loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


def draw_with_ezdxf(source, mine, work, stem, env):
    peer_path = os.path.join(work, stem + ".peer.png")
    stand_in = os.path.splitext(source)[0] + ".peer.dxf"
    if os.path.exists(stand_in):
        source = stand_in
    subprocess.run([PEER_PYTHON, PEER, source, peer_path, str(mine[0]), str(mine[1])],
                   env=env, check=True, timeout=120)
    return peer_path


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    probe = subprocess.run([PEER_PYTHON, "-c", "import ezdxf, matplotlib"], capture_output=True)
    if probe.returncode != 0:
        print("ezdxf's drawing add-on (python3-ezdxf, python3-matplotlib) is not installed")
        return 77
    svg = load("svg_peer_agreement", os.path.join(HERE, "svg-peer-agreement.py"))
    # Both draw one-pixel lines, anti-aliased each its own way: a pixel agrees with one a pixel off.
    return svg.run_table(sys.argv[1], sys.argv[2], set(sys.argv[3:]), ".dxf", "ezdxf", draw_with_ezdxf, reach=1)


if __name__ == "__main__":
    sys.exit(main())
