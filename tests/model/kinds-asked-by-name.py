#!/usr/bin/env python3
"""Kinds are asked by role, not by class name: a question whose answer hangs on a graphic's stored
class name (`isKindOfClassNamed`, or `graphicType()` / `className()` / a class name compared with
`==` or `!=`) breaks the day a kind is renamed, gains a subclass or is stood in for, and it hides
what the caller wants to know. Code asks `graphic.role<R>()` (graphic/GraphicRole.h), or the
kind's own registration answers it (graphic/CLVGraphicClass.h).

The questions are found however they are written: the primitive comparison or call wherever it
stands (a class's `name` read in a statement that compares it, or kept in a variable that a
statement after it compares, counts as one), and a helper that only forwards a name it is given (a wrapper: the function around a
question whose name is no class-name literal or `k...ClassName` constant) counts once for each
place that names the helper, and once for each registered class name written as a literal in the
helper's file (the rows of a table of classes). The class registry's own functions are no
question. It prints every question and the total, and fails above the cap: the cap comes down as
questions become roles, never up.

Usage: kinds-asked-by-name.py <src>
"""
import pathlib
import re
import sys

# The most questions by class name that src may hold; lower it when a change asks fewer.
CAP = 0

# Where the registry answers a name: the primitives themselves.
HOMES = ('model/graphic/CLVGraphic.h', 'model/graphic/CLVGraphicClass.h', 'model/graphic/CLVGraphicClass.cpp')

NAME = r'(?:QLatin1String\s*\(\s*|QStringLiteral\s*\(\s*|std\s*::\s*string_view\s*\(\s*)?' \
       r'(?:\w+\s*::\s*)*(?:k\w*ClassName\b|"CLV\w*"|\w+\s*::\s*staticGraphicClass\s*\(\s*\)\s*\.\s*name\b)'
DIRECT = re.compile(r'^\s*' + NAME + r'\s*\)?\s*$', re.S)
KIND_CALL = re.compile(r'\bisKindOfClassNamed\s*\(')
TYPE_COMPARED = re.compile(r'\b(?:graphicType|className)\s*\(\s*\)\s*([!=]=)|([!=]=)\s*[\w.>:\-]*\b(?:graphicType|className)\s*\(\s*\)')
NAME_COMPARED = re.compile(r'([!=]=)\s*' + NAME + r'|' + NAME + r'\s*\)?\s*([!=]=)')
LITERAL = re.compile(r'"(CLV\w*)"')
# A class's stored name read where a statement compares it (with ==, !=, a strcmp or a search):
# the name is asked, whatever it is compared with.
CLASS_NAME_READ = re.compile(r'\b(?:graphicClass\s*\(\s*\)|\w*[cC]lass\w*)\s*(?:\.|->)\s*name\b(?!\s*\()')
COMPARING = re.compile(r'[!=]=|\b(?:q?strcmp|strncmp|compare|find|find_if|any_of|contains)\s*\(')
KEYWORDS = {'if', 'for', 'while', 'switch', 'return', 'catch', 'sizeof', 'decltype'}


def code_of(text):
    """The text without comments, string literals other than class names blanked, lines kept."""
    text = re.sub(r'/\*.*?\*/', lambda m: '\n' * m.group(0).count('\n'), text, flags=re.S)
    text = re.sub(r'//[^\n]*', '', text)
    return re.sub(r'"(?:\\.|[^"\\\n])*"', lambda m: m.group(0) if re.fullmatch(r'"CLV\w*"', m.group(0)) else '""', text)


def matching_paren(text, start):
    """The index just past the bracket closing the one at `start`."""
    depth = 0
    for i in range(start, len(text)):
        if text[i] == '(':
            depth += 1
        elif text[i] == ')':
            depth -= 1
            if depth == 0:
                return i + 1
    return len(text)


def function_before_brace(text, brace):
    """The name of the function whose body opens at `brace`; none for a lambda or a statement."""
    head = text[max(0, brace - 600):brace].rstrip()
    head = re.sub(r'(?:\bconst|\bnoexcept|\boverride|\bfinal|->\s*[\w:<>&* ]+)\s*$', '', head).rstrip()
    head = re.sub(r'(?:\bconst|\bnoexcept|\boverride)\s*$', '', head).rstrip()
    if not head.endswith(')'):
        return None
    depth = 0
    for i in range(len(head) - 1, -1, -1):
        if head[i] == ')':
            depth += 1
        elif head[i] == '(':
            depth -= 1
            if depth == 0:
                before = head[:i].rstrip()
                before = re.sub(r'<[^<>{};()]*>$', '', before).rstrip()
                name = re.search(r'(~?[A-Za-z_]\w*)$', before)
                if not name or name.group(1) in KEYWORDS:
                    return None
                return name.group(1)
    return None


def enclosing_function(text, position):
    """The name of the innermost named function whose body holds `position` (lambdas looked through)."""
    depth = 0
    for i in range(position, -1, -1):
        c = text[i]
        if c == '}':
            depth += 1
        elif c == '{':
            if depth > 0:
                depth -= 1
                continue
            name = function_before_brace(text, i)
            if name:
                return name
    return None


def operand(text, start, step):
    """The operand of a comparison from `start` on (step 1) or back (step -1), to where it ends."""
    opening, closing = ('(', ')') if step > 0 else (')', '(')
    depth = 0
    i = start
    while 0 <= i < len(text):
        c = text[i]
        if c == opening:
            depth += 1
        elif c == closing:
            if depth == 0:
                break
            depth -= 1
        elif depth == 0 and (c in ';?,{}' or text[i:i + 2] in ('&&', '||') or text[i - 1:i + 1] in ('&&', '||')):
            break
        i += step
    return text[start:i] if step > 0 else text[i + 1:start + 1]


def main():
    src = pathlib.Path(sys.argv[1])
    sources = {path.relative_to(src).as_posix(): code_of(path.read_text(errors='replace'))
               for path in sorted(src.rglob('*')) if path.suffix in ('.h', '.cpp')}
    registered = set()
    for text in sources.values():
        registered.update(re.findall(r'\b(CLV\w+)::staticGraphicClass\s*\(\s*\)', text))

    questions = []
    wrappers = {}
    for path, text in sources.items():
        if path in HOMES:
            continue
        found = {}
        for match in KIND_CALL.finditer(text):
            end = matching_paren(text, match.end() - 1)
            found[match.start()] = text[match.end():end - 1]
        for match in TYPE_COMPARED.finditer(text):
            operator = match.start(1) if match.group(1) else match.start(2)
            found[operator] = operand(text, operator + 2, 1) if match.group(1) else operand(text, operator - 1, -1)
        for match in CLASS_NAME_READ.finditer(text):
            start = max(text.rfind(';', 0, match.start()), text.rfind('{', 0, match.start()), text.rfind('}', 0, match.start()))
            end = text.find(';', match.end())
            statement = text[start + 1:end if end >= 0 else len(text)]
            if COMPARING.search(statement):
                found.setdefault(match.start(), 'a class name read')
                continue
            # The name kept in a variable first, then compared in a statement after it.
            held = re.search(r'(\w+)\s*=[^=]', statement)
            if held and end >= 0:
                for later in re.finditer(r'[^;{}]*;', text[end + 1:end + 400]):
                    if re.search(r'\b' + re.escape(held.group(1)) + r'\b', later.group(0)) and COMPARING.search(later.group(0)):
                        found.setdefault(match.start(), 'a class name read')
                        break
        for match in NAME_COMPARED.finditer(text):
            literal = LITERAL.search(match.group(0))
            if literal and literal.group(1) not in registered:
                continue
            found.setdefault(match.start(1) if match.group(1) else match.start(2), '"CLV"')
        for position, name in sorted(found.items()):
            line = text.count('\n', 0, position) + 1
            if DIRECT.match(name):
                questions.append(f'src/{path}:{line}')
                continue
            function = enclosing_function(text, position)
            if function:
                wrappers.setdefault((path, function), line)
            else:
                questions.append(f'src/{path}:{line}')

    table_rows = set()
    for (path, function), line in sorted(wrappers.items()):
        reference = re.compile(r'(?<![\w~])' + re.escape(function) + r'\b(?!\s*::)')
        # A helper declared in a header is asked wherever it is named; one of a source file alone
        # only there.
        declared = path.endswith('.h') or any(
            other.endswith('.h') and re.search(r'\b' + re.escape(function) + r'\s*\(', text)
            for other, text in sources.items())
        for other, text in sources.items():
            if other != path and not declared:
                continue
            for match in reference.finditer(text):
                at = text.count('\n', 0, match.start()) + 1
                if enclosing_function(text, match.start()) is None:
                    after = text[match.end():match.end() + 400]
                    head = re.match(r'\s*(?:<[^<>{};]*>)?\s*\(', after)
                    if head:
                        close = matching_paren(after, after.index('('))
                        if re.match(r'\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?[{;]', after[close:]):
                            continue  # its own definition or declaration
                questions.append(f'src/{other}:{at}: through {function} (src/{path}:{line})')
        for match in LITERAL.finditer(sources[path]):
            # A row names its class once, however many helpers of the file read the table.
            if match.group(1) in registered and (path, match.start()) not in table_rows:
                table_rows.add((path, match.start()))
                at = sources[path].count('\n', 0, match.start()) + 1
                questions.append(f'src/{path}:{at}: "{match.group(1)}" in the table of {function}')

    for question in questions:
        print(f'asked by name: {question}')
    print(f'{len(questions)} kind questions by class name in src (cap {CAP})')
    if len(questions) > CAP:
        print(f'more questions by class name than the cap allows: ask the graphic a role instead')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
