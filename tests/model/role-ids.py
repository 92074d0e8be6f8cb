#!/usr/bin/env python3
"""The roles' ids: the core's RoleId names only roles a kind of src implements, and every role
declared outside it names an id of its own.

A role whose kind is still to come waits beside its reader with an id from roleIdNamed; the core's
enum is for the roles its kinds take. This fails on an enumerator whose interface no class of src
implements (a role waiting in the core), on an enumerator no interface names, and on two roles
naming the same id (the same name, or two names whose hashes meet).

Usage: role-ids.py <src>
"""
import pathlib
import re
import sys


def fnv1a_role_id(name):
    # As roleIdNamed in model/graphic/GraphicRole.h.
    value = 2166136261
    for byte in name.encode():
        value ^= byte
        value = (value * 16777619) & 0xFFFFFFFF
    return value | 0x80000000


def code_of(text):
    # Comments out, so that an example in a comment is no declaration.
    text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
    return re.sub(r'//[^\n]*', '', text)


def main():
    src = pathlib.Path(sys.argv[1])
    sources = {path: code_of(path.read_text(errors='replace'))
               for path in sorted(src.rglob('*')) if path.suffix in ('.h', '.cpp')}
    header = sources[src / 'model/graphic/GraphicRole.h']
    enum = re.search(r'enum class RoleId[^{]*\{(.*?)\};', header, re.S)
    ids = re.findall(r'\b([A-Z]\w*)\s*,', enum.group(1)) if enum else []
    failures = []

    for role_id in ids:
        interface = None
        for text in sources.values():
            found = re.search(r'(?:class|struct)\s+(\w+)[^;{]*\{[^}]*?kRoleId\s*=\s*RoleId::' + role_id + r'\b', text, re.S)
            if found:
                interface = found.group(1)
                break
        if not interface:
            failures.append(f'RoleId::{role_id}: no interface names it')
            continue
        implements = re.compile(r'(?:class|struct)\s+\w+(?:\s+final)?\s*:[^{;]*\b' + interface + r'\b[^{;]*\{'
                                r'|roleAs<' + interface + r'>')
        if not any(implements.search(text) for text in sources.values()):
            failures.append(f'RoleId::{role_id} ({interface}): no class of src implements it; '
                            'let it wait beside its reader with an id of its own (roleIdNamed)')

    named = {}
    for path, text in sources.items():
        for name in re.findall(r'roleIdNamed\("([^"]+)"\)', text):
            named.setdefault(name, []).append(str(path.relative_to(src)))
    by_id = {}
    for name, places in sorted(named.items()):
        if len(places) > 1:
            failures.append(f'role id "{name}" is named twice: {", ".join(places)}')
        by_id.setdefault(fnv1a_role_id(name), []).append(name)
    for value, names in by_id.items():
        if len(names) > 1:
            failures.append(f'role ids {", ".join(names)} meet at {value:#x}: rename one')

    print(f'{len(ids)} ids in the core\'s RoleId, {len(named)} roles with ids of their own')
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
