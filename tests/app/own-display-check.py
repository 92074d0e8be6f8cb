#!/usr/bin/env python3
"""Fails when a window test is kept from running beside the others.

Every window test starts a display of its own (with-display.sh), so CTest runs them side by side.
A test that takes a resource lock on a display, or that names a fixed display number, brings back
the serialised suite and the clashes that a shared display had. This reads what CTest itself knows
of every registered test (`ctest --show-only=json-v1`), so a lock added in any CMakeLists.txt or
through any property function is seen, and reads the window scripts for a fixed display.

    tests/app/own-display-check.py BUILD_DIR SCRIPTS_DIR

Exit 0 when no test is held back, 1 with one line per offence otherwise.
"""
import json
import pathlib
import re
import subprocess
import sys

# A lock that serialises on a display or the X server, whatever its spelling.
DISPLAY_LOCK = re.compile(r"x11|xvfb|display|screen", re.IGNORECASE)
# A fixed display: DISPLAY=:7, "Xvfb :99", "xvfb-run -n 5" or "--server-num=5".
FIXED_DISPLAY = re.compile(
    r"DISPLAY=[\"']?:\d|\bXvfb\s+:\d|\bxvfb-run\b[^\n]*(?:\s-n\s*\d|--server-num)")


def offences_of_test(test):
    name = test.get("name", "?")
    command = " ".join(test.get("command") or [])
    properties = {p["name"]: p["value"] for p in test.get("properties", [])}
    window_test = "with-display.sh" in command or "xvfb" in command.lower()
    for lock in properties.get("RESOURCE_LOCK", []) or []:
        if window_test or DISPLAY_LOCK.search(lock):
            yield f"{name}: RESOURCE_LOCK {lock} serialises it with the other window tests"
    environment = " ".join(properties.get("ENVIRONMENT", []) or [])
    for text in (command, environment):
        match = FIXED_DISPLAY.search(text)
        if match:
            yield f"{name}: fixed display ({match.group(0).strip()})"


def offences_of_scripts(scripts_dir):
    for script in sorted(pathlib.Path(scripts_dir).glob("*.sh")):
        for number, line in enumerate(script.read_text(errors="replace").splitlines(), 1):
            code = line.split("#", 1)[0]
            match = FIXED_DISPLAY.search(code)
            if match:
                yield f"{script.name}:{number}: fixed display ({match.group(0).strip()})"


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    build_dir, scripts_dir = sys.argv[1:]
    listing = subprocess.run(["ctest", "--test-dir", build_dir, "--show-only=json-v1"],
                             capture_output=True, text=True, check=True)
    tests = json.loads(listing.stdout).get("tests", [])
    offences = [o for test in tests for o in offences_of_test(test)]
    offences += list(offences_of_scripts(scripts_dir))
    for offence in offences:
        print(offence)
    if offences:
        print(f"{len(offences)} window tests held back: each test has a display of its own "
              "(tests/app/with-display.sh); wait for what the test checks instead of a lock")
        return 1
    print(f"{len(tests)} tests read, none held back from running beside the others")
    return 0


if __name__ == "__main__":
    sys.exit(main())
