#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that the program's folders include only from the layers below them.

The layers are read from the table under "## Layers" in docs/design.md: its
columns are the layer, its folders (each in backticks), the layers it may
include (directly; what those may include follows) and what it does. A layer
may only name layers that stand above it in the table, that is below it in
the program. Every quoted include of a source file in those folders is
resolved as the compiler would (the file's own folder first, then the
include roots) and must land in its own layer or in one it may include.
Includes that resolve to no file of the repository (generated forms) are
left alone.

    check_layers.py ROOT      prints each include that climbs; exit 1 if any
"""

import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".cpp")
# Where the build looks for quoted includes, after the including file's own
# folder.
INCLUDE_ROOTS = ("src", "src/profile/include", "src/qt_surface/include", "src/shell", "tools")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


class Layer:
    def __init__(self, name, folders, may_include):
        self.name = name
        self.folders = folders
        self.may_include = may_include


def read_layers(design_text):
    """The layers in table order, or raises ValueError naming what is wrong."""
    section = design_text.split("## Layers", 1)
    if len(section) < 2:
        raise ValueError("docs/design.md has no '## Layers' section")
    layers = []
    for line in section[1].splitlines():
        if line.startswith("## "):
            break
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) < 3 or not line.startswith("|") or set(cells[0]) <= set("-: "):
            continue
        if cells[0] == "layer":
            continue
        folders = re.findall(r"`([^`]+)`", cells[1])
        names = [n.strip() for n in cells[2].split(",") if n.strip() not in ("", "—", "-")]
        layers.append(Layer(cells[0], [f.rstrip("/") for f in folders], names))
    if not layers:
        raise ValueError("docs/design.md's layer table is empty")
    seen = set()
    for layer in layers:
        for name in layer.may_include:
            if name not in seen:
                raise ValueError(
                    f"layer {layer.name} may include {name}, which is not above it in the table")
        seen.add(layer.name)
    return layers


def allowed_layers(layers):
    """Each layer's own name and every layer it may reach, directly or not."""
    reach = {}
    for layer in layers:
        names = {layer.name}
        for name in layer.may_include:
            names |= reach[name]
        reach[layer.name] = names
    return reach


def layer_of(path, layers):
    """The layer whose folder holds `path` most closely, or None."""
    best, best_length = None, -1
    for layer in layers:
        for folder in layer.folders:
            if (path == folder or path.startswith(folder + "/")) and len(folder) > best_length:
                best, best_length = layer, len(folder)
    return best


def resolve(root, including, name):
    """The repository path an include names, or None when it names no file of ours."""
    for folder in (os.path.dirname(including),) + INCLUDE_ROOTS:
        candidate = os.path.normpath(os.path.join(folder, name))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def climbing_includes(root):
    with open(os.path.join(root, "docs", "design.md"), encoding="utf-8") as design:
        layers = read_layers(design.read())
    reach = allowed_layers(layers)
    problems = []
    checked = set()
    for layer in layers:
        for folder in layer.folders:
            for directory, _, files in os.walk(os.path.join(root, folder)):
                for file_name in sorted(files):
                    if not file_name.endswith(SOURCE_SUFFIXES):
                        continue
                    path = os.path.relpath(os.path.join(directory, file_name), root)
                    if path in checked:
                        continue
                    checked.add(path)
                    owner = layer_of(path, layers)
                    with open(os.path.join(root, path), encoding="utf-8") as source:
                        text = source.read()
                    for name in INCLUDE.findall(text):
                        target = resolve(root, path, name)
                        if target is None:
                            continue
                        into = layer_of(target, layers)
                        if into is None:
                            problems.append(f'{path}: "{name}" is in no layer')
                        elif into.name not in reach[owner.name]:
                            problems.append(f'{path} ({owner.name}) includes "{name}" '
                                            f"({into.name}), which {owner.name} may not include")
    return problems


def main(argv):
    if len(argv) != 2:
        print("usage: check_layers.py ROOT", file=sys.stderr)
        return 2
    try:
        problems = climbing_includes(argv[1])
    except (OSError, ValueError) as error:
        print(f"check_layers.py: {error}", file=sys.stderr)
        return 2
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
