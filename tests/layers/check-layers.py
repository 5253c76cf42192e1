#!/usr/bin/env python3
"""Checks the includes of src/ against the layers of docs/layers.md.

Usage: check-layers.py SRC_DIR LAYERS_MD

Every `#include "folder/File.h"` of a file in SRC_DIR must name a layer that the file's own layer
may include; a window's header (Frm*.h in a windows folder) is included by no other window but the
one that owns it; and the folders that SRC_DIR/CMakeLists.txt globs for the libraries are the
folders of the layers the libraries are made of. Each fault is printed as file:line: reason, and
the exit status is 1 when there is one.
"""

import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
FOLDER = re.compile(r"`([^`]+)`")
GLOB = re.compile(r"file\(GLOB\s+(\w+)\s+CONFIGURE_DEPENDS(.*?)\)", re.S)
GLOBBED_FOLDER = re.compile(r"\$\{CMAKE_CURRENT_SOURCE_DIR\}/(\w+)/")
EXPLICIT_LIBRARY = re.compile(r"add_library\((\w+)\s+STATIC(.*?)\)", re.S)

# The windows layer, whose Frm*.h headers are the windows themselves.
WINDOWS = "windows"
# The layers each library of src/CMakeLists.txt is made of, by the variable of its glob or, for a
# library that lists its files, by its name.
LIBRARY_GLOBS = {
    "VANTREL_CORE_SOURCES": ["records", "core"],
    "VANTREL_TOOLKIT_SOURCES": ["toolkit"],
    "VANTREL_UI_SOURCES": ["common", WINDOWS, "shell"],
    "VANTREL_UI_HEADERS": ["common", WINDOWS, "shell"],
}
LIBRARY_LISTS = {"vantrel_charts": ["charts"]}


def table_rows(lines, first_heading):
    """The rows (lists of cells) of the Markdown table whose header starts with first_heading."""
    rows = []
    inside = False
    for line in lines:
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if not line.lstrip().startswith("|"):
            if inside:
                break
            continue
        if not inside:
            inside = cells[0] == first_heading
            continue
        if set(cells[0]) <= set("-: "):
            continue
        rows.append(cells)
    return rows


def read_layers(layers_md):
    lines = layers_md.read_text(encoding="utf-8").splitlines()
    folder_layer = {}
    may_include = {}
    for name, folders, allowed in table_rows(lines, "Layer"):
        for folder in FOLDER.findall(folders):
            folder_layer[folder] = name
        may_include[name] = {layer.strip() for layer in allowed.split(",")}
    owners = {}
    for header, owner in table_rows(lines, "Window header"):
        owners.setdefault(FOLDER.findall(header)[0], set()).add(FOLDER.findall(owner)[0])
    return folder_layer, may_include, owners


def folder_of(relative):
    """The folder of a path relative to src/: its first part, or the file's own name at the top."""
    return relative.split("/", 1)[0]


def is_window_header(included, folder_layer):
    name = included.rsplit("/", 1)[-1]
    return (folder_layer.get(folder_of(included)) == WINDOWS and name.startswith("Frm")
            and name.endswith(".h"))


def check_includes(src, folder_layer, may_include, owners):
    faults = []
    includes = 0
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = path.relative_to(src).as_posix()
        layer = folder_layer.get(folder_of(relative))
        if layer is None:
            faults.append(f"src/{relative}:1: the folder {folder_of(relative)} has no layer in "
                          "docs/layers.md")
            continue
        lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            includes += 1
            included = match.group(1)
            where = f"src/{relative}:{number}"
            if "/" not in included:
                faults.append(f"{where}: includes {included}, which names no folder of src/")
                continue
            target = folder_layer.get(folder_of(included))
            if target is None:
                faults.append(f"{where}: includes {included}, whose folder has no layer in "
                              "docs/layers.md")
            elif target not in may_include[layer]:
                faults.append(f"{where}: includes {included} of the {target} layer; the {layer} "
                              f"layer may include {', '.join(sorted(may_include[layer]))}")
            elif (layer == WINDOWS and is_window_header(included, folder_layer)
                  and included.removesuffix(".h") != relative.rsplit(".", 1)[0]
                  and relative not in owners.get(included, set())):
                faults.append(f"{where}: includes the window {included}; windows reach each "
                              "other through common/Navigation.h")
    return faults, includes


def check_libraries(src, folder_layer):
    layer_folders = {}
    for folder, layer in folder_layer.items():
        layer_folders.setdefault(layer, set()).add(folder)
    cmake = (src / "CMakeLists.txt").read_text(encoding="utf-8")
    faults = []
    globs = {name: set(GLOBBED_FOLDER.findall(body)) for name, body in GLOB.findall(cmake)}
    for name, layers in LIBRARY_GLOBS.items():
        wanted = set().union(*(layer_folders[layer] for layer in layers))
        found = globs.get(name)
        if found != wanted:
            faults.append(f"src/CMakeLists.txt:1: {name} globs {sorted(found or [])}; the layers "
                          f"{', '.join(layers)} are {sorted(wanted)}")
    lists = dict(EXPLICIT_LIBRARY.findall(cmake))
    for name, layers in LIBRARY_LISTS.items():
        wanted = set().union(*(layer_folders[layer] for layer in layers))
        for source in lists.get(name, "").split():
            if folder_of(source) not in wanted:
                faults.append(f"src/CMakeLists.txt:1: {name} lists {source}, not of the layers "
                              f"{', '.join(layers)}")
    return faults


def main(arguments):
    if len(arguments) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    src, layers_md = Path(arguments[0]), Path(arguments[1])
    folder_layer, may_include, owners = read_layers(layers_md)
    if not folder_layer or not may_include:
        print(f"{layers_md}: no table of layers found", file=sys.stderr)
        return 1
    faults, includes = check_includes(src, folder_layer, may_include, owners)
    if includes == 0:
        faults.append(f"{src}: no include found")
    faults += check_libraries(src, folder_layer)
    for fault in faults:
        print(fault)
    if not faults:
        print(f"{includes} includes in {len(folder_layer)} folders keep to their layers")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
