#!/usr/bin/env python3
"""Small PDFs taken apart: whole converter processes (`velloran -C -G -t vlojson`, the PDF opened as
its placed pages, each taken apart, and the drawing written) beside `pdftocairo -svg` of the same
file, in interleaved pairs so that a drift of the machine's speed moves both sides of a pair alike.
Prints each command's median wall time and the median of the pairs' ratios. The goal: within 1.5
times pdftocairo's time. A second program (an older build) is timed in the same pairs when given.
With --floor, so is the floor of starting Qt that every run measuring text stands on: a Qt program
that starts on the offscreen platform, measures one word and ends (support/QtTextStartFloor.cpp,
compiled into WORK_DIR with the system's Qt on first use).

    bench/small_pdf_apart_figure.py VELLORAN WORK_DIR [--vs OLDER_VELLORAN] [--floor] [--pairs N] [--new-outputs] PDF...

By default each run replaces the output the run before wrote; with --new-outputs every output is
removed before each start (outside the time), so that each run writes a file new at its name, as
a first conversion of a file does.

Wall time from a monotonic clock read just before each start and just after the child is reaped;
standard output and error are thrown away.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time


def run(command, env, output=None):
    if output and os.path.lexists(output):
        os.remove(output)
    start = time.monotonic()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env, check=False)
    return time.monotonic() - start


def built_floor(work):
    """The floor program, compiled once into the work folder."""
    program = os.path.join(work, "qt-text-start-floor")
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "support", "QtTextStartFloor.cpp")
    if not os.path.exists(program) or os.path.getmtime(program) < os.path.getmtime(source):
        flags = subprocess.run(["pkg-config", "--cflags", "--libs", "Qt6Gui"], capture_output=True, text=True,
                               check=True).stdout.split()
        subprocess.run(["c++", "-std=c++20", "-O2", "-fPIC", source, "-o", program] + flags, check=True)
    return program


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("velloran")
    parser.add_argument("work")
    parser.add_argument("pdfs", nargs="+")
    parser.add_argument("--vs", dest="older")
    parser.add_argument("--floor", action="store_true")
    parser.add_argument("--pairs", type=int, default=21)
    parser.add_argument("--new-outputs", action="store_true")
    args = parser.parse_args()
    out = os.path.join(args.work, "out")
    os.makedirs(out, exist_ok=True)
    # Without a display, as a conversion on a server runs.
    env = {name: value for name, value in os.environ.items() if name != "DISPLAY"}
    floor = built_floor(args.work) if args.floor else None
    with open("/proc/loadavg") as load:
        print("load", load.read().split()[0], "(new outputs)" if args.new_outputs else "(outputs replaced)")
    for pdf in args.pdfs:
        sides = {
            "velloran": [args.velloran, "-C", "-G", "-t", "vlojson", "-o", out, pdf],
            "pdftocairo": ["pdftocairo", "-svg", pdf, os.path.join(out, "page.svg")],
        }
        if args.older:
            sides["older"] = [args.older, "-C", "-G", "-t", "vlojson", "-o", out, pdf]
        if floor:
            sides["qt floor"] = [floor]
        stem = os.path.splitext(os.path.basename(pdf))[0]
        outputs = {"velloran": os.path.join(out, stem + ".vlojson"), "pdftocairo": os.path.join(out, "page.svg"),
                   "older": os.path.join(out, stem + ".vlojson")}
        if not args.new_outputs:
            outputs = {}
        for name, command in sides.items():
            run(command, env, outputs.get(name))  # warm-up, not counted
        times = {name: [] for name in sides}
        for _ in range(args.pairs):
            for name, command in sides.items():
                times[name].append(run(command, env, outputs.get(name)))
        print(os.path.basename(pdf))
        for name, values in times.items():
            print(f"  {name:10} median {statistics.median(values) * 1000:6.1f} ms  min {min(values) * 1000:6.1f} ms")
        ratios = [a / b for a, b in zip(times["velloran"], times["pdftocairo"])]
        print(f"  velloran / pdftocairo, median of pairs: {statistics.median(ratios):.2f}")
        if args.older:
            ratios = [a / b for a, b in zip(times["velloran"], times["older"])]
            print(f"  velloran / older, median of pairs: {statistics.median(ratios):.2f}")
        if floor:
            ratios = [a / b for a, b in zip(times["qt floor"], times["pdftocairo"])]
            print(f"  qt floor / pdftocairo, median of pairs: {statistics.median(ratios):.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
