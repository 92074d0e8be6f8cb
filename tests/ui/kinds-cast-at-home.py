#!/usr/bin/env python3
"""Kinds are cast only at home: outside the folder of a kind's header, code asks the graphic for a
role (graphic.role<R>()) instead of casting it to the kind.

The kinds are the classes of the class registry (each `X::staticGraphicClass()` of src, and each
superclass one names) and their C++ bases, CLVGraphic aside, so a new kind is covered the day it
registers. A dynamic_cast, dynamic_pointer_cast, static_cast, static_pointer_cast or
graphicOfKind<K> to a kind in a file of the library that lies outside the folder of the kind's
header fails here, unless the allow-list below names the file and the kind with the reason no
role can answer. It prints every cast it finds.

Usage: kinds-cast-at-home.py <src> <library>   (library: a folder of src, as ui or formats)
"""
import pathlib
import re
import sys

# (file below src, kind, why no role answers there)
ALLOWED = [
    # Tickers, text bubbles and equilateral polygons: no role holds what is read.
    ('ui/details/paths/DetailsPolygonPages.cpp', 'CLVTicker', 'no role of the ticker\'s interval and offset yet'),
    ('ui/details/paths/DetailsTickerActions.cpp', 'CLVTicker', 'no role of the ticker\'s interval and offset yet'),
    ('ui/details/text/DetailsTextActions.cpp', 'CLVTextBubble', 'no role of the bubble\'s tail yet'),
    ('ui/details/text/DetailsTextDetails.cpp', 'CLVTextBubble', 'no role of the bubble\'s tail yet'),
    ('ui/palettes/tools/CLVStellatePanelPoints.cpp', 'CLVEquilateralPolygon', 'the palette makes its own polygon and sets its kind\'s counts'),
    ('ui/preferences/TxtBubblesPrefView.cpp', 'CLVOvalTextBubble', 'the preview makes its own bubble and sets its kind\'s shape'),
]

CAST = re.compile(r'\b(dynamic_cast|static_cast|dynamic_pointer_cast|static_pointer_cast|graphicOfKind)'
                  r'\s*<\s*(?:const\s+)?([A-Za-z_]\w*)\s*(?:const\s*)?[*&]?\s*>')


def code_of(text):
    text = re.sub(r'/\*.*?\*/', lambda m: '\n' * m.group(0).count('\n'), text, flags=re.S)
    return re.sub(r'//[^\n]*', '', text)


def main():
    src = pathlib.Path(sys.argv[1])
    library = sys.argv[2]
    sources = {path.relative_to(src).as_posix(): code_of(path.read_text(errors='replace'))
               for path in sorted(src.rglob('*')) if path.suffix in ('.h', '.cpp')}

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
    kinds = {name for name in kinds if is_graphic(name)}

    allowed = {(path, kind) for path, kind, _ in ALLOWED}
    used = set()
    failures = 0
    found = 0
    allowed_found = 0
    for path, text in sources.items():
        if not path.startswith(library + '/'):
            continue
        for line_number, line in enumerate(text.split('\n'), 1):
            for match in CAST.finditer(line):
                kind = match.group(2)
                if kind not in kinds:
                    continue
                home = homes[kind]
                if path.startswith(home + '/'):
                    continue
                found += 1
                where = f'src/{path}:{line_number}: {match.group(1)}<{kind}> (home {home})'
                if (path, kind) in allowed:
                    used.add((path, kind))
                    allowed_found += 1
                    print(f'allowed: {where}')
                else:
                    failures += 1
                    print(f'cast away from home: {where}')
    for path, kind, _ in ALLOWED:
        if path.startswith(library + '/') and (path, kind) not in used:
            failures += 1
            print(f'allow-list row matches nothing: {path} {kind}')
    print(f'{len(kinds)} kinds; {found} casts to a kind in src/{library} outside its home, '
          f'{allowed_found} allowed, {failures} failing')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
