#!/usr/bin/env python3
"""Checks that include arrows in src/ run one way, down the layer order.

A file in src/<layer>/ may include headers of its own layer and of the layers
before it in ORDER, never of a later one. Folders not named in ORDER (app/cli
counts as app) are reported too, so a new subsystem gets a place in the order.
Exits 1 and lists every offending include when there is one.

    tools/check_layers.py [SRC_DIR]
"""
import pathlib
import re
import sys

ORDER = ["core", "record", "numeric", "simplify", "solver", "notation", "input",
         "platform", "ui", "typeset", "editor", "print", "viewer", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(relative):
    """The layer of a path relative to src/, or None when it has none."""
    top = relative.split("/", 1)[0]
    return top if top in ORDER else None


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                       pathlib.Path(__file__).resolve().parent.parent / "src")
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = path.relative_to(src).as_posix()
        own = layer_of(relative)
        if own is None:
            if "/" in relative:
                faults.append(f"{relative}: folder has no place in the layer order")
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = layer_of(match.group(1))
            if target is not None and ORDER.index(target) > ORDER.index(own):
                faults.append(f"{relative}:{number}: {own} includes {match.group(1)} of the "
                              f"later layer {target}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) run against the layer order: "
              + " < ".join(ORDER))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
