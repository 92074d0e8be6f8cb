#!/usr/bin/env python3
"""Reads with clang, syntax only, every unit the fuzz build compiles: the program's libraries and
the fuzz entries.

The project builds with GCC, but its fuzz targets build with the clang Debian packages (version 14
on Debian 12), which refuses some C++20 that GCC accepts: a lambda that captures a structured
binding, a parenthesised initialisation of an aggregate (`Point(x, y)` for `Point{x, y}`), and
whatever the next one is. No pattern names them all, so every unit of the build's compile
database under src/ and tests/fuzz/ (a unity batch where the build compiles batches) is read by
clang with the flags it compiles with, so that the fuzz build cannot break without a test saying
so.

The work is kept small: the units of one library share a precompiled header that clang makes from
the header GCC precompiles, and a unit clang read without error is read again only when it, one of
the headers it includes or its flags changed (the folder `clang-syntax-check/` of the build keeps
what each read included, as a compiler's dependency file).

    tests/clang-syntax-check.py BUILD_DIR SOURCE_DIR [JOBS]

Exit 0 when clang reads every unit, 1 with clang's errors otherwise, 77 (skipped) when no clang++
is installed or the build has no compile database.
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys

# Flags that are GCC's own, or that name the build's precompiled header or its output.
DROPPED = ("-fpch-preprocess", "-Winvalid-pch", "-Wno-subobject-linkage", "-fdebug-prefix-map", "-fmacro-prefix-map")
# Where the compiled units lie, by the object the build makes of them.
CHECKED = re.compile(r"^(?:src|tests/fuzz)/")
# Part of every stamp: a change to how units are read reads them all again.
READING = "syntax-only, warnings as the flags give them"


def unit_command(entry):
    """The unit's flags without GCC's own, its file and output, and the header it precompiles
    (None when it has none)."""
    arguments = entry.get("arguments") or shlex.split(entry["command"])
    kept, header, skip = [], None, None
    for argument in arguments[1:]:
        if skip == "-include":
            header = argument
        if skip:
            skip = None
            continue
        if argument in ("-o", "-c", "-include"):
            skip = argument
            continue
        if argument.startswith(DROPPED) or argument == entry["file"]:
            continue
        kept.append(argument)
    return kept, header


def output_of(entry):
    if entry.get("output"):
        return entry["output"]
    arguments = entry.get("arguments") or shlex.split(entry["command"])
    return arguments[arguments.index("-o") + 1] if "-o" in arguments[:-1] else ""


def units(database):
    """(file, directory, flags, precompiled header) of every checked unit, in the database's order."""
    found = []
    for entry in database:
        output = output_of(entry)
        if not CHECKED.match(output) or entry["file"].endswith("cmake_pch.hxx.cxx"):
            continue
        flags, header = unit_command(entry)
        found.append((entry["file"], entry["directory"], flags, header))
    return found


def key_of(*parts):
    return hashlib.sha1("\0".join(parts).encode()).hexdigest()[:20]


def dependencies(path):
    """The files a compiler's dependency file names, or None when it cannot be read."""
    try:
        with open(path, encoding="utf-8") as handle:
            text = handle.read().replace("\\\n", " ")
    except OSError:
        return None
    _, _, names = text.partition(": ")
    return [name.replace("\\ ", " ") for name in re.findall(r"(?:\\ |\S)+", names)]


def up_to_date(stamp, depfile, key, extra=()):
    """Whether the stamp records this key and is newer than every file the last read named."""
    try:
        with open(stamp, encoding="utf-8") as handle:
            if handle.read() != key:
                return False
        made = os.stat(stamp).st_mtime_ns
    except OSError:
        return False
    names = dependencies(depfile)
    if names is None:
        return False
    try:
        return all(os.stat(name).st_mtime_ns <= made for name in [*names, *extra])
    except OSError:
        return False


def run(clang, arguments, directory, stamp, key):
    result = subprocess.run([clang, *arguments], capture_output=True, text=True, cwd=directory)
    if result.returncode == 0:
        with open(stamp, "w", encoding="utf-8") as handle:
            handle.write(key)
    elif os.path.exists(stamp):
        os.remove(stamp)
    return result.returncode, result.stderr


def precompile(clang, state, header, directory, flags):
    """Clang's precompiled header of this header and these flags, made when stale; None when clang
    cannot make it (the units then read the header themselves)."""
    key = key_of(READING, clang, header, *flags)
    output = os.path.join(state, "pch-%s.pch" % key)
    depfile, stamp = output + ".d", output + ".ok"
    if up_to_date(stamp, depfile, key):
        return output
    arguments = ["-x", "c++-header", *flags, "-MD", "-MF", depfile, header, "-o", output]
    code, _ = run(clang, arguments, directory, stamp, key)
    return output if code == 0 else None


def check(clang, state, unit, pch):
    path, directory, flags, _ = unit
    key = key_of(READING, clang, path, pch or "", *flags)
    base = os.path.join(state, "unit-%s" % key_of(path))
    depfile, stamp = base + ".d", base + ".ok"
    extra = (pch,) if pch else ()
    if up_to_date(stamp, depfile, key, extra):
        return path, 0, "", False
    arguments = ["-fsyntax-only", *flags, "-MD", "-MF", depfile]
    if pch:
        arguments += ["-include-pch", pch]
    arguments.append(path)
    code, errors = run(clang, arguments, directory, stamp, key)
    return path, code, errors, True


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
        work = units(json.load(handle))
    state = os.path.join(os.path.abspath(build_dir), "clang-syntax-check")
    os.makedirs(state, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        # One precompiled header for each header and set of flags the units name.
        wanted = {}
        for _, directory, flags, header in work:
            if header:
                wanted.setdefault((header, tuple(flags)), directory)
        made = dict(zip(wanted, pool.map(lambda item: precompile(clang, state, item[0][0], item[1], list(item[0][1])),
                                         wanted.items())))
        failures, read = 0, 0
        for path, code, errors, fresh in pool.map(
                lambda unit: check(clang, state, unit, made.get((unit[3], tuple(unit[2])))), work):
            read += fresh
            if code != 0:
                failures += 1
                print("clang refuses %s:\n%s" % (os.path.relpath(path, source_dir), errors))
    print("%d units of the fuzz build read by %s (%d since they last changed), %d refused"
          % (len(work), clang, read, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
