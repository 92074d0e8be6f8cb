#!/usr/bin/env python3
"""Kinds are cast only at home: outside the folder of a kind's header, code asks the graphic for a
role (graphic.role<R>()) instead of casting it to the kind.

The kinds are the classes of the class registry (each `X::staticGraphicClass()` of src, and each
superclass one names) and their C++ bases, CLVGraphic aside, so a new kind is covered the day it
registers. A cast to a kind in a file that lies outside the folder of the kind's header fails
here, however it is written: dynamic_cast, static_cast, reinterpret_cast, const_cast,
dynamic_pointer_cast, static_pointer_cast, qobject_cast or graphicOfKind<K>, with or without its
namespace, split over lines, to the kind's pointer, reference or const. The allow-list below
names each file, kind and number of casts with the reason no role answers there yet; a cast more
than its row allows fails, and so does a row that allows more than the file holds (lower it).
It prints every cast it finds and the total.

Usage: kinds-cast-at-home.py <src> [folder]   (folder: a folder of src to read alone, as ui)
"""
import pathlib
import re
import sys

DXF = "the DXF reader or writer handles this kind's own geometry; no role answers it yet"
MODEL_EDIT = 'the edit reads what only this kind holds; no role answers it yet'
CANVAS = 'the canvas command or session works on what only this kind holds; no role answers it yet'

# (file below src, kind, casts, why no role answers there)
ALLOWED = [
    ('canvas/commands/CanvasStamps.cpp', 'CLVUserTimeStamp', 1, CANVAS),
    ('canvas/creation/CanvasPolylineCreateSession.cpp', 'CLVPath', 1, CANVAS),
    ('canvas/dispatch/CanvasMoveSession.cpp', 'CLVGuideLine', 1, CANVAS),
    ('canvas/interactive/FreeTransformApplication.cpp', 'CLVFreeTransformInteractive', 1, CANVAS),
    ('canvas/interactive/InteractiveModes.cpp', 'CLVPivotInteractive', 1, CANVAS),
    ('formats/dxf/entities/DXFHatchEntity.cpp', 'CLVJoin', 1, DXF),
    ('formats/dxf/export/DXFGroupExport.cpp', 'CLVPivotInteractive', 1, DXF),
    ('formats/dxf/export/DXFShapeExport.cpp', 'CLVArc', 2, DXF),
    ('formats/dxf/export/DXFShapeExport.cpp', 'CLVRotatedRect', 1, DXF),
    ('formats/dxf/export/DXFTextExport.cpp', 'CLVTextBubble', 1, DXF),
    ('model/fillet/CLVBezierJoinFillet.cpp', 'CLVBezier', 1, "the path's own member, defined beside the joins: it asks for its drawn path through the non-const entry"),
    ('model/math/CLVCorner.cpp', 'CLVArc', 1, MODEL_EDIT),
    ('model/walls/CLVPathPathEdits.cpp', 'CLVPath', 1, MODEL_EDIT),
    ('model/walls/CLVWallLineEdits.cpp', 'CLVPath', 1, MODEL_EDIT),
    ('ui/details/text/DetailsTextActions.cpp', 'CLVTextBubble', 1, "no role of the bubble's tail yet"),
    ('ui/details/text/DetailsTextDetails.cpp', 'CLVTextBubble', 1, "no role of the bubble's tail yet"),
    ('ui/palettes/tools/CLVStellatePanelPoints.cpp', 'CLVEquilateralPolygon', 2, "the palette makes its own polygon and sets its kind's counts"),
    ('ui/preferences/TxtBubblesPrefView.cpp', 'CLVOvalTextBubble', 1, "the preview makes its own bubble and sets its kind's shape"),
]

CAST = re.compile(r'\b(?:std\s*::\s*)?(dynamic_cast|static_cast|reinterpret_cast|const_cast|dynamic_pointer_cast|'
                  r'static_pointer_cast|qobject_cast|graphicOfKind)\s*<\s*(?:const\s+)?(?:(?:::)?\s*velloran\s*::\s*)?'
                  r'([A-Za-z_]\w*)\s*(?:const\s*)?[*&]?\s*>', re.S)


def code_of(text):
    """The text without comments and string literals, each line kept in its place."""
    text = re.sub(r'/\*.*?\*/', lambda m: '\n' * m.group(0).count('\n'), text, flags=re.S)
    text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
    return re.sub(r'//[^\n]*', '', text)


def kinds_and_homes(sources):
    registered = set()
    for text in sources.values():
        registered.update(re.findall(r'\b(\w+)::staticGraphicClass\s*\(\s*\)', text))
    homes = {}
    bases = {}
    head = re.compile(r'^\s*(?:class|struct)\s+(\w+)(?:\s+final)?\s*(?::([^{;]*))?\{', re.M)
    for path, text in sources.items():
        if not path.endswith('.h'):
            continue
        for match in head.finditer(text):
            name = match.group(1)
            homes.setdefault(name, path.rsplit('/', 1)[0])
            if match.group(2):
                bases.setdefault(name, re.findall(r'(?:public|protected|private)?\s*(?:virtual\s+)?(\w+)\s*(?:<[^>]*>)?\s*(?:,|$)',
                                                  match.group(2).strip()))
    kinds = set()
    pending = [name for name in registered if name in homes]
    while pending:
        name = pending.pop()
        if name in kinds or name == 'CLVGraphic':
            continue
        kinds.add(name)
        pending.extend(base for base in bases.get(name, []) if base in homes)

    # A base that is no graphic (a role, a host) is no kind: keep the classes that reach CLVGraphic.
    def is_graphic(name, seen=()):
        if name == 'CLVGraphic':
            return True
        return name not in seen and any(is_graphic(base, seen + (name,)) for base in bases.get(name, []))
    return {name for name in kinds if is_graphic(name)}, homes


def main():
    src = pathlib.Path(sys.argv[1])
    folder = sys.argv[2] if len(sys.argv) > 2 else None
    sources = {path.relative_to(src).as_posix(): code_of(path.read_text(errors='replace'))
               for path in sorted(src.rglob('*')) if path.suffix in ('.h', '.cpp')}
    kinds, homes = kinds_and_homes(sources)

    allowed = {}
    for path, kind, count, _ in ALLOWED:
        allowed[(path, kind)] = allowed.get((path, kind), 0) + count
    found = {}
    failures = 0
    total = 0
    for path, text in sources.items():
        if folder and not path.startswith(folder + '/'):
            continue
        for match in CAST.finditer(text):
            kind = match.group(2)
            if kind not in kinds or path.startswith(homes[kind] + '/'):
                continue
            total += 1
            line_number = text.count('\n', 0, match.start()) + 1
            where = f'src/{path}:{line_number}: {match.group(1)}<{kind}> (home {homes[kind]})'
            found[(path, kind)] = found.get((path, kind), 0) + 1
            if found[(path, kind)] <= allowed.get((path, kind), 0):
                print(f'allowed: {where}')
            else:
                failures += 1
                print(f'cast away from home: {where}')
    for (path, kind), count in sorted(allowed.items()):
        if folder and not path.startswith(folder + '/'):
            continue
        if found.get((path, kind), 0) < count:
            failures += 1
            print(f'allow-list row allows more than the file holds: {path} {kind} '
                  f'({count} allowed, {found.get((path, kind), 0)} found)')
    where = f'src/{folder}' if folder else 'src'
    print(f'{len(kinds)} kinds; {total} casts to a kind in {where} outside its home, '
          f'{sum(allowed.values())} allowed, {failures} failing')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
