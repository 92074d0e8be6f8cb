#!/usr/bin/env python3
"""Reads with clang, syntax only, every source file where a lambda may capture a structured binding.

The project builds with GCC, but its fuzz targets build with the clang Debian packages (version 14
on Debian 12), which refuses what GCC accepts in one place that keeps coming back: a lambda that
captures a structured binding (C++20 allows it; clang before 16 does not). Each file that
declares one and has a lambda that names a bound name in its captures, or captures by default, is
read by clang with the flags its library compiles with (taken from the build's
compile_commands.json), so that the fuzz build cannot break without a test saying so.

    tests/clang-syntax-check.py BUILD_DIR SOURCE_DIR [JOBS]

Exit 0 when clang reads every such file, 1 with clang's errors otherwise, 77 (skipped) when no
clang++ is installed or the build has no compile database.
"""
import concurrent.futures
import json
import os
import re
import shlex
import shutil
import subprocess
import sys

# "auto [a, b]", "auto &[a, b]", "const auto &&[a, b]", "auto const& [a, b]": the bound names.
BINDING = re.compile(r"\bauto\s*(?:const\s*)?&{0,2}\s*\[([^\]]+)\]")
# A lambda's capture list, followed by its parameters, body, "mutable" or return type.
CAPTURES = re.compile(r"\[([^\[\]]*)\]\s*(?:\(|\{|mutable|->)")
# Flags that are GCC's own, or that name the build's precompiled header or its output.
DROPPED = ("-fpch-preprocess", "-Winvalid-pch", "-Wno-subobject-linkage", "-fdebug-prefix-map", "-fmacro-prefix-map")


def library_flags(database, source_dir):
    """The flags of each src/ folder's library (its command with the most include folders: the
    private ones too), without file and output."""
    flags = {}
    includes = {}
    for entry in database:
        arguments = entry.get("arguments") or shlex.split(entry["command"])
        output = entry.get("output") or (arguments[arguments.index("-o") + 1] if "-o" in arguments[:-1] else "")
        match = re.match(r"(?:.*/)?src/([a-z_]+)/CMakeFiles/", output)
        if not match:
            continue
        count = sum(1 for argument in arguments if argument.startswith("-I"))
        if count <= includes.get(match.group(1), -1):
            continue
        includes[match.group(1)] = count
        kept, skip = [], False
        for argument in arguments[1:]:
            if skip:
                skip = False
                continue
            if argument in ("-o", "-c", "-include"):
                skip = True
                continue
            if argument.startswith(DROPPED) or argument == entry["file"] or argument.endswith((".cpp", ".cxx")):
                continue
            kept.append(argument)
        flags[match.group(1)] = kept
    return flags


def may_capture_binding(text):
    names = set()
    for match in BINDING.finditer(text):
        names |= {name.strip().lstrip("&").strip() for name in match.group(1).split(",")}
    if not names:
        return False
    for match in CAPTURES.finditer(text):
        for capture in match.group(1).split(","):
            capture = capture.strip()
            if capture in ("&", "=") or capture.lstrip("&").strip() in names:
                return True
    return False


def check(clang, flags, path):
    result = subprocess.run([clang, "-fsyntax-only", "-Wno-everything", *flags, path], capture_output=True, text=True)
    return path, result.returncode, result.stderr


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    build_dir, source_dir = argv[1], argv[2]
    jobs = int(argv[3]) if len(argv) > 3 else 2
    clang = shutil.which("clang++-14") or shutil.which("clang++")
    database_path = os.path.join(build_dir, "compile_commands.json")
    if not clang or not os.path.exists(database_path):
        print("no clang++ or no compile database: skipped")
        return 77
    with open(database_path, encoding="utf-8") as handle:
        flags = library_flags(json.load(handle), source_dir)
    work = []
    for root, _, files in os.walk(os.path.join(source_dir, "src")):
        library = os.path.relpath(root, os.path.join(source_dir, "src")).split(os.sep)[0]
        if library not in flags:
            continue
        for name in sorted(files):
            if not name.endswith(".cpp"):
                continue
            path = os.path.join(root, name)
            with open(path, encoding="utf-8", errors="replace") as handle:
                if may_capture_binding(handle.read()):
                    work.append((flags[library], path))
    failures = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for path, code, errors in pool.map(lambda item: check(clang, *item), work):
            if code != 0:
                failures += 1
                print("clang refuses %s:\n%s" % (os.path.relpath(path, source_dir), errors))
    print("%d files where a lambda may capture a structured binding read by %s, %d refused" % (len(work), clang, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
