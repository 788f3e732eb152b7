#!/usr/bin/env python3
"""make_archives.py OUT: writes a small game tree under OUT/tree (nested and empty folders, an empty file,
non-ASCII names, an incompressible file) and packs it with 7zz into OUT/good.7z, next to archives that an
unpacker must refuse or fail on: an item named "../escape.txt", an item with an absolute name, damaged
an item named after a device that Windows would open in place of a file, damaged and cut-short copies
of good.7z and a file that is no archive at all."""
import os
import random
import shutil
import subprocess
import sys

TREE = {
    "Game.exe": None,  # incompressible bytes, filled in below
    "readme.txt": b"line\r\n" * 2000,
    "\u8d44\u6e90/\u6570\u636e.txt": "\u914d\u7f6e=1\n".encode("utf-8"),
    "data/caf\u00e9/levels.bin": bytes(range(256)) * 64,
    "data/empty.dat": b"",
}


def seven_zip(*args, cwd):
    subprocess.run(["7zz", "a", "-bd", "-bso0", "-bsp0", *args], cwd=cwd, check=True)


def make_tree(root):
    os.makedirs(os.path.join(root, "empty"))
    rng = random.Random(9)
    for name, data in TREE.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data if data is not None else rng.randbytes(200_000))


def main(out):
    shutil.rmtree(out, ignore_errors=True)
    tree = os.path.join(out, "tree")
    make_tree(tree)
    good = os.path.join(out, "good.7z")
    seven_zip(good, ".", cwd=tree)
    seven_zip(os.path.join(out, "program.7z"), "Game.exe", cwd=tree)
    # -spf keeps the names as given on the command line: a relative one climbing out, an absolute one.
    outside = os.path.join(out, "outside")
    os.makedirs(os.path.join(outside, "inner"))
    with open(os.path.join(outside, "escape.txt"), "wb") as f:
        f.write(b"must not be unpacked\n")
    seven_zip("-spf", os.path.join(out, "dotdot.7z"), "../escape.txt", cwd=os.path.join(outside, "inner"))
    seven_zip("-spf", os.path.join(out, "absolute.7z"), os.path.join(outside, "escape.txt"), cwd=outside)
    devices = os.path.join(out, "devices")
    os.makedirs(os.path.join(devices, "data"))
    for name in ("readme.txt", "data/COM\u00b9.txt"):
        with open(os.path.join(devices, name), "wb") as f:
            f.write(b"a port, not a file\n")
    seven_zip(os.path.join(out, "devices.7z"), "readme.txt", "data", cwd=devices)
    with open(good, "rb") as f:
        data = bytearray(f.read())
    with open(os.path.join(out, "truncated.7z"), "wb") as f:
        f.write(data[: len(data) // 2])
    middle = len(data) // 3
    data[middle:middle + 64] = bytes(64)
    with open(os.path.join(out, "damaged.7z"), "wb") as f:
        f.write(data)
    with open(os.path.join(out, "html.7z"), "wb") as f:
        f.write(b"<html><body>502 Bad Gateway</body></html>\n")


if __name__ == "__main__":
    main(sys.argv[1])
