#!/usr/bin/env python3
"""Writes the hand-made seed inputs of the fuzz targets into fuzz/corpus/<target>/.

The rules-file target reads its input with FuzzedDataProvider: three strings from the front (each
ended by a backslash and one other byte), the file bytes after them, and from the back a flags byte
and two 16-bit pickers. Run again after changing the layout; inputs that once failed are kept
beside these under their own names (crash-*, regression-*) and never rewritten here.
"""
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.abspath(__file__))


def rules_input(section, key, value, text, flags=0, pick_section=0, pick_key=0):
    def field(s):
        return s.replace(b"\\", b"\\\\") + b"\\x"

    tail = pick_key.to_bytes(2, "little") + pick_section.to_bytes(2, "little") + bytes([flags])
    return field(section) + field(key) + field(value) + text + tail


RULES_SEEDS = {
    "replace-crlf": rules_input(b"E1", b"Strength", b"45",
                                b"; infantry\r\n[E1]\r\nStrength=50 ; hit points\r\nSpeed=4\r\n\r\n[E2]\r\nStrength=45\r\n"),
    "insert-lf": rules_input(b"General", b"Money", b"10",
                             b"[General]\nCrateMinimum=1\n; next\n\n[AI]\nAttackInterval=3\n"),
    "append-no-final-line-end": rules_input(b"New", b"Key", b"v", b"[A]\r\nx=1"),
    "bom-and-case": rules_input(b"general", b"MONEY", b"7", b"\xef\xbb\xbf[General]\r\nmoney = 3\r\n", flags=0x10),
    "value-with-comment": rules_input(b"A", b"x", b"5 ; note", b"[A]\r\nx=1 ; old\r\n", flags=0x10),
    "blank-padded-value": rules_input(b"A", b"x", b"  5  ", b"[A]\r\nx=1 ; c\r\n"),
    "duplicates": rules_input(b"A", b"x", b"9", b"[A]\r\nx=1\r\nx=2\r\n[a]\r\nx=3\r\n", flags=0x10),
    "keys-before-section": rules_input(b"A", b"x", b"2", b"x=0\r\ny=1\r\n[A]\r\n"),
    "header-without-bracket": rules_input(b"A", b"x", b"2", b"[A\r\nx=1\r\n[B]]\r\n"),
    "cr-only": rules_input(b"A", b"x", b"2", b"[A]\rx=1\r[B]\ry=2\r"),
    "nul-bytes": rules_input(b"A", b"x", b"2", b"[A]\x00\r\nx=\x001\r\n\x00\x00"),
    "picked-names": rules_input(b"", b"", b"new", b"[Alpha]\r\nBeta=1\r\nGamma=2\r\n[Delta]\r\n", flags=0x13,
                                pick_section=3, pick_key=2),
    "empty-file": rules_input(b"S", b"k", b"v", b""),
}

# The last byte says whether the input builds a catalogue of rows (odd) or tries the grammar on
# its text alone (even).
CATALOGUE_SEEDS = {
    "item-entry": b"E1=Rifle soldier|21240|3\\x\x00",
    "key-list": b"CrateMinimum|10000\nCrateMaximum|10001\nCrateRadius\n\\x\x00",
    "descriptor-integer": b"I1|255|255; Crates can never exceed this quantity\\x\x00",
    "descriptor-choice": b"L2999|.|None; ~8103\\x\x00",
    "help-reference": b"R|0|1|.5; ~8103\\x\x00",
    "rows": b"I1|.|2; text\\xyes\\x" + bytes([0, 1]) + b"L2999|.|None; ~8103\\x" + bytes([10, 0])
    + b"None=None\\x" + bytes([10, 1]) + b"Colt45=Tanya pistol\\x\x01",
}


def lz_seeds(workdir):
    samples = {
        "text": b"hello hello hello world\r\n[General]\r\nMoney=10\r\n" * 3,
        "empty": b"",
        "one-byte": b"x",
        "runs": b"\x00" * 300 + b"abc" * 200,
        "window-wrap": bytes(range(256)) * 20,
    }
    seeds = {}
    tool = shutil.which("mscompress")
    for name, data in samples.items():
        if tool is None:
            break
        path = os.path.join(workdir, name)
        with open(path, "wb") as f:
            f.write(data)
        subprocess.run([tool, path], check=True)
        with open(path + "_", "rb") as f:
            seeds["compressed-" + name] = f.read()
    compressed = seeds.get("compressed-text", b"SZDD\x88\xf0\x27\x33A_\x05\x00\x00\x00\xffhello")
    seeds["lying-length"] = compressed[:10] + b"\xff\xff\xff\xff" + compressed[14:]
    seeds["short-length"] = compressed[:10] + b"\x01\x00\x00\x00" + compressed[14:]
    seeds["truncated"] = compressed[: len(compressed) // 2]
    seeds["header-only"] = compressed[:14]
    seeds["not-compressed"] = b"[General]\r\nMoney=10\r\n"
    seeds["qbasic"] = b"SZ \x88\xf0\x27\x33\xd1\x05\x00\x00\x00\xffhello"
    seeds["made-header"] = b"\x01\x05\x00\x00\x00\xffhello"
    return seeds


def write(target, seeds):
    folder = os.path.join(ROOT, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, "seed-" + name), "wb") as f:
            f.write(data)


def main():
    write("rulesfile_fuzz", RULES_SEEDS)
    write("catalogue_fuzz", CATALOGUE_SEEDS)
    with tempfile.TemporaryDirectory() as workdir:
        write("lz_fuzz", lz_seeds(workdir))
    return 0


if __name__ == "__main__":
    sys.exit(main())
