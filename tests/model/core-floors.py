#!/usr/bin/env python3
"""The model core's floors, as src/model/README.md draws them ("The core's floors").

Every room of the core (the folders src/model/CMakeLists.txt lists as core_rooms) stands on one
floor. A room includes rooms of its own floor and of the floors below, never one above: the
rooms of one floor are the only ones that may include one another both ways, so no include cycle
of the core is larger than its largest floor. A core room missing from the floors fails, so a new
room is placed before it lands.

Usage: core-floors.py <src>
"""
import os
import re
import sys

# Lowest first.
FLOORS = [
    ('stored values', ['archive', 'colorlists']),
    ('graphics and what they ask', ['graphic', 'roles', 'hosts']),
    ('groups', ['group']),
    ('layers and pages', ['layer', 'page']),
    ('measured text', ['dimensions']),
    ('settings', ['properties']),
    ('the drawing', ['document', 'grids']),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
SOURCE_ENDINGS = ('.h', '.hpp', '.cpp', '.cc', '.inl')


def core_rooms(model):
    with open(os.path.join(model, 'CMakeLists.txt'), encoding='utf-8') as cmake:
        found = re.search(r'set\(core_rooms ([^)]*)\)', cmake.read())
    return found.group(1).split()


def included_room(model, folder, included):
    """The model room an include names: "model/<room>/..." from the include roots, or a path
    relative to the including file that leads into a room."""
    if included.startswith('model/'):
        parts = included.split('/')
        return parts[1] if len(parts) > 2 else None
    resolved = os.path.relpath(os.path.normpath(os.path.join(folder, included)), model)
    parts = resolved.split(os.sep)
    return parts[0] if len(parts) > 1 and parts[0] != '..' else None


def main():
    model = os.path.join(sys.argv[1], 'model')
    floor_of = {}
    for number, (_, rooms) in enumerate(FLOORS):
        for room in rooms:
            floor_of[room] = number
    status = 0
    rooms = core_rooms(model)
    for room in rooms:
        if room not in floor_of:
            print('core room %s stands on no floor: give it one in %s' % (room, __file__))
            status = 1
    for room in rooms:
        if room not in floor_of:
            continue
        for folder, _, files in os.walk(os.path.join(model, room)):
            for name in sorted(files):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding='utf-8', errors='replace') as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        to = included_room(model, folder, match.group(1))
                        if to in floor_of and floor_of[to] > floor_of[room]:
                            print('%s:%d: room %s (%s) includes %s, a floor above (%s)' % (
                                os.path.relpath(path, model), number, room, FLOORS[floor_of[room]][0],
                                to, FLOORS[floor_of[to]][0]))
                            status = 1
    return status


if __name__ == '__main__':
    sys.exit(main())
