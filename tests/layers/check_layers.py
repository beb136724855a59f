#!/usr/bin/env python3
"""Checks every #include of the sources against the layer table in docs/layers.md.

usage: check_layers.py PROJECT_ROOT

Each file's layer is the table row whose folder holds it. A quoted include names its layer by its
path from src/ ("logic/board/GridModel.h"); a bare name is a header beside the including file, or one
of a tool's own headers (tools/scenario, tools/sim), or (from tests) a helper of tests/support. An include is an
error when its layer is not in the including layer's row, when it climbs out with "..", when it names
no file, or when a system library is included outside the layers that own it. Inside the logic, where
the document has the tables, an include of a floor above is an error unless the back-arrow table
lists it, a listed back arrow that no longer occurs is one too, and so is a circle of headers that
include each other. Prints one line per error and
exits 1 when there is any.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
SOURCE_ENDINGS = ('.h', '.hpp', '.cpp', '.cc')


def read_table(text, name, optional=False):
    match = re.search(r'<!-- %s:begin -->(.*?)<!-- %s:end -->' % (name, name), text, re.S)
    if not match and optional:
        return None
    if not match:
        raise SystemExit('docs/layers.md: no table between <!-- %s:begin --> and <!-- %s:end -->' % (name, name))
    rows = []
    for line in match.group(1).strip().splitlines()[2:]:
        cells = [cell.strip() for cell in line.strip().strip('|').split('|')]
        rows.append(cells)
    return rows


def words(cell):
    return [w.strip().strip('`') for w in cell.split(',') if w.strip()]


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else '.')
    text = open(os.path.join(root, 'docs', 'layers.md'), encoding='utf-8').read()

    folders = {}  # folder relative to the root -> layer
    allowed = {}  # layer -> layers it may include
    for layer, folder_cell, _targets, may in read_table(text, 'layers'):
        for folder in words(folder_cell):
            folders[folder] = layer
        allowed[layer] = set(words(may))
    system = []  # (prefix, layers that may include it)
    for _library, prefix, layers in read_table(text, 'system'):
        system.append((prefix.strip('`'), set(words(layers))))

    # Layers by their include path: "src/logic" is included as "logic/...".
    by_include = sorted(((f[len('src/'):], l) for f, l in folders.items() if f.startswith('src/')),
                        key=lambda item: -len(item[0]))
    # The tools' own headers are included by bare name from their tests and benchmarks.
    tool_dirs = sorted((f, l) for f, l in folders.items() if f.startswith('tools/'))

    def layer_of_file(relative):
        best = None
        for folder, layer in folders.items():
            if relative == folder or relative.startswith(folder + '/'):
                if best is None or len(folder) > len(best[0]):
                    best = (folder, layer)
        return best[1] if best else None

    errors = []
    checked = 0
    for folder in sorted(folders):
        base = os.path.join(root, folder)
        if not os.path.isdir(base):
            continue
        for directory, _dirs, files in os.walk(base):
            for name in sorted(files):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(directory, name)
                relative = os.path.relpath(path, root)
                layer = layer_of_file(relative)
                checked += 1
                source = open(path, encoding='utf-8', errors='replace').read()
                for kind, target in INCLUDE.findall(source):
                    where = '%s: #include %s%s%s' % (relative, kind, target, '"' if kind == '"' else '>')
                    if kind == '<':
                        for prefix, owners in system:
                            if target.startswith(prefix) and layer not in owners:
                                errors.append('%s: %s belongs to %s, not to %s' % (
                                    where, prefix, ', '.join(sorted(owners)), layer))
                        continue
                    if '..' in target.split('/'):
                        errors.append('%s: a relative include; write the path from src/' % where)
                        continue
                    included = None
                    for prefix, candidate in by_include:
                        if target.startswith(prefix + '/'):
                            included = candidate
                            if not os.path.isfile(os.path.join(root, 'src', target)):
                                errors.append('%s: no such file under src/' % where)
                            break
                    if included is None:
                        if '/' not in target and os.path.isfile(os.path.join(directory, target)):
                            included = layer
                        elif '/' not in target and any(
                                os.path.isfile(os.path.join(root, f, target)) for f, _l in tool_dirs):
                            included = next(l for f, l in tool_dirs if os.path.isfile(os.path.join(root, f, target)))
                        elif relative.startswith('tests/') and target.startswith('support/'):
                            continue
                        else:
                            errors.append('%s: names no layer of docs/layers.md' % where)
                            continue
                    if included not in allowed.get(layer, set()):
                        errors.append('%s: %s may not include %s' % (where, layer, included))

    errors.extend(check_logic_order(root, text))
    for error in errors:
        print(error)
    print('%d files checked, %d bad includes' % (checked, len(errors)))
    return 1 if errors else 0


def circles(graph):
    """The strongly connected components of more than one unit (Tarjan's, without recursion)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = [0]
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            advanced = False
            for successor in successors:
                if successor not in graph:
                    continue
                if successor not in index:
                    index[successor] = low[successor] = counter[0]
                    counter[0] += 1
                    stack.append(successor)
                    on_stack.add(successor)
                    work.append((successor, iter(sorted(graph[successor]))))
                    advanced = True
                    break
                if successor in on_stack:
                    low[node] = min(low[node], index[successor])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = set()
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.add(member)
                    if member == node:
                        break
                if len(component) > 1:
                    found.append(component)
    return found


def check_logic_order(root, text):
    """The logic's floors: no include of a floor above unless listed, no circle of headers."""
    floors_table = read_table(text, 'logic', optional=True)
    if floors_table is None:
        return []
    floor_of = {}
    for floor, folder_cell, _what in floors_table:
        for folder in words(folder_cell):
            floor_of[folder] = int(floor)
    listed_back = {(words(a)[0], words(b)[0]) for a, b, _why in read_table(text, 'logic-back', optional=True) or []}

    errors = []
    seen_back = set()
    graph = {}  # header ("levels/Level.h") -> headers it includes
    base = os.path.join(root, 'src', 'logic')
    for directory, _dirs, files in os.walk(base):
        for name in sorted(files):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            relative = os.path.relpath(os.path.join(directory, name), base)
            folder = relative.split(os.sep)[0]
            if os.sep not in relative:
                continue
            if folder not in floor_of:
                errors.append('src/logic/%s: the folder %s has no floor in docs/layers.md' % (relative, folder))
                continue
            header = relative.replace(os.sep, '/')
            targets = graph.setdefault(header, set()) if name.endswith(('.h', '.hpp')) else set()
            source = open(os.path.join(directory, name), encoding='utf-8', errors='replace').read()
            for kind, target in INCLUDE.findall(source):
                if kind != '"' or not target.startswith('logic/'):
                    continue
                included = target[len('logic/'):]
                other = included.split('/')[0]
                targets.add(included)
                if other == folder or other not in floor_of:
                    continue
                if floor_of[other] >= floor_of[folder] and folder != other:
                    if floor_of[other] == floor_of[folder]:
                        errors.append('src/logic/%s: #include "%s": %s and %s share a floor; give one its own'
                                      % (relative, target, folder, other))
                    elif (folder, other) in listed_back:
                        seen_back.add((folder, other))
                    else:
                        errors.append('src/logic/%s: #include "%s": %s (floor %d) may not include %s (floor %d)'
                                      % (relative, target, folder, floor_of[folder], other, floor_of[other]))
    for folder, other in sorted(listed_back - seen_back):
        errors.append('docs/layers.md: the back arrow %s -> %s is gone; take its row out' % (folder, other))
    for component in circles(graph):
        errors.append('src/logic: headers that include each other in a circle: %s' % ', '.join(sorted(component)))
    return errors


if __name__ == '__main__':
    sys.exit(main())
