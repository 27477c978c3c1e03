#!/usr/bin/env python3
"""Makes cmake/windows/tacticon.ico from the application's drawing (src/ui/resources/art/app.svg).

Each size is rendered by rsvg-convert and stored as PNG inside the icon file, which Windows reads
since Vista. Run again after changing the drawing: python3 tools/make_windows_icon.py
"""
import pathlib
import struct
import subprocess

ROOT = pathlib.Path(__file__).resolve().parent.parent
SVG = ROOT / "src/ui/resources/art/app.svg"
ICO = ROOT / "cmake/windows/tacticon.ico"
SIZES = (16, 24, 32, 48, 64, 256)


def render(size: int) -> bytes:
    return subprocess.run(
        ["rsvg-convert", "--width", str(size), "--height", str(size), "--format", "png", str(SVG)],
        check=True, capture_output=True).stdout


def main() -> None:
    images = [render(size) for size in SIZES]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries = b""
    for size, png in zip(SIZES, images):
        # A width or height of 256 is written as 0.
        edge = size % 256
        entries += struct.pack("<BBBBHHII", edge, edge, 0, 0, 1, 32, len(png), offset)
        offset += len(png)
    ICO.write_bytes(header + entries + b"".join(images))


if __name__ == "__main__":
    main()
