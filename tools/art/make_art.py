#!/usr/bin/env python3
"""Writes all of Tacticon's artwork as SVG files under src/ui/resources and the resource list.

Run from anywhere: python3 tools/art/make_art.py. The output is deterministic, so a rerun
without changes to these scripts leaves the files untouched. With --output DIR the same files go
under DIR instead (DIR/art.qrc, DIR/art/...), which is how a test compares them with the
committed ones.
"""

import argparse
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import items  # noqa: E402
import pictures  # noqa: E402
import tree  # noqa: E402
from svg import document  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
RESOURCES = ROOT / "src" / "ui" / "resources"


def write(art, relative, text):
    target = art / relative
    target.parent.mkdir(parents=True, exist_ok=True)
    if not target.exists() or target.read_text() != text:
        target.write_text(text)
    return "art/" + relative


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", type=pathlib.Path, default=RESOURCES,
                        help="the folder of art.qrc and art/ (default: src/ui/resources)")
    resources = parser.parse_args().output
    art = resources / "art"
    files = []
    for index, draw in enumerate(tree.STRIP):
        files.append(write(art, f"tree/{index:02d}.svg", document(tree.W, tree.H, draw())))
    files.append(write(art, "tree/key.svg", document(tree.W, tree.H, tree.KEY())))
    files.append(write(art, "tree/pending.svg", document(tree.W, tree.H, tree.PENDING())))
    for item_id, draw in sorted(items.PICTURES.items()):
        files.append(write(art, f"items/{item_id}.svg", items.picture(item_id, draw)))
    for name, draw in pictures.PICTURES.items():
        files.append(write(art, f"{name}.svg", draw()))
    # drop drawings that no longer have a source here, so the resource list is exactly the output
    for stale in sorted(art.rglob("*.svg")):
        if "art/" + stale.relative_to(art).as_posix() not in files:
            stale.unlink()
    qrc = ["<!DOCTYPE RCC>", '<RCC version="1.0">', '<qresource prefix="/">']
    qrc += [f"    <file>{name}</file>" for name in files]
    qrc += ["</qresource>", "</RCC>", ""]
    (resources / "art.qrc").write_text("\n".join(qrc))


if __name__ == "__main__":
    main()
