#!/usr/bin/env python3
"""Measures each DXF file of a folder of real files against ezdxf's drawing add-on and prints the
table of agreement.

  dxf_corpus_agreement.py VELLORAN [--corpus FOLDER] [--keep FOLDER] [--jobs N] [FILE ...]

The folder defaults to ../shared/corpus/dxf beside the project; FILE names (or leading parts of
names) choose some of its files. Each file is converted with `velloran -C -t png` and drawn by
the add-on at the converter's size (tests/formats/dxf-peer-draw.py, run by Debian's python3);
both pictures are trimmed to what they draw and compared as the DXF agreement table of
tests/formats/ compares them: a file agrees when at most 2 % of its pixels differ by more than 40
in a channel from every pixel a pixel around. A file the converter refuses, or that the add-on
cannot draw, is said so with the first line of its reason. With --keep, both pictures of each file
are left in FOLDER (ours as NAME.ours.png, the add-on's as NAME.peer.png).

Not part of `make test`: the files lie outside the project. Exits 77 without the add-on.
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from agreement_tables import READ_PNG, SVG, corpus_files, corpus_options  # noqa: E402

TESTS = os.path.join(HERE, "..", "tests", "formats")
PEER_PYTHON = "/usr/bin/python3"
PEER = os.path.join(TESTS, "dxf-peer-draw.py")


def last_line(text):
    lines = [line for line in text.splitlines() if line.strip() and "XDG_RUNTIME_DIR" not in line]
    return lines[-1].strip() if lines else ""


def measure(program, source, work, keep, env):
    """One row: (name, verdict, share text)."""
    name = os.path.basename(source)
    stem = os.path.splitext(name)[0]
    folder = os.path.join(work, stem)
    os.makedirs(folder, exist_ok=True)
    ours = os.path.join(folder, stem + ".png")
    run = subprocess.run([program, "-C", "-t", "png", "-o", folder, source], env=env,
                         capture_output=True, text=True, timeout=300)
    if run.returncode != 0 or not os.path.exists(ours):
        return name, "refused", last_line(run.stderr + run.stdout)
    mine = READ_PNG(ours)
    theirs_path = os.path.join(folder, stem + ".peer.png")
    peer = subprocess.run([PEER_PYTHON, PEER, source, theirs_path, str(mine[0]), str(mine[1])],
                          env=env, capture_output=True, text=True, timeout=300)
    if keep:
        shutil.copy(ours, os.path.join(keep, stem + ".ours.png"))
        if os.path.exists(theirs_path):
            shutil.copy(theirs_path, os.path.join(keep, stem + ".peer.png"))
    if peer.returncode != 0 or not os.path.exists(theirs_path):
        return name, "peer fails", last_line(peer.stderr + peer.stdout)
    share = SVG.share_differing(SVG.trimmed(mine), SVG.trimmed(READ_PNG(theirs_path)), 1)
    if share is None:
        return name, "differs", "sizes differ"
    return name, "agrees" if share <= SVG.SHARE else "differs", f"{share:.2f} %"


def main():
    arguments = corpus_options(__doc__, "dxf")
    probe = subprocess.run([PEER_PYTHON, "-c", "import ezdxf, matplotlib"], capture_output=True)
    if probe.returncode != 0:
        print("ezdxf's drawing add-on (python3-ezdxf, python3-matplotlib) is not installed")
        return 77
    sources = corpus_files(arguments, ".dxf")
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    with tempfile.TemporaryDirectory() as work, concurrent.futures.ThreadPoolExecutor(arguments.jobs) as pool:
        rows = list(pool.map(lambda source: measure(arguments.program, source, work, arguments.keep, env), sources))
    print("| file | verdict | share |")
    print("| --- | --- | ---: |")
    for name, verdict, share in rows:
        print(f"| {name} | {verdict} | {share} |")
    agreeing = sum(1 for row in rows if row[1] == "agrees")
    opened = sum(1 for row in rows if row[1] != "refused")
    print(f"\n{opened} of {len(rows)} opened, {agreeing} agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
