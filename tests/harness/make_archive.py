#!/usr/bin/env python3
"""make_archive.py TREE ARCHIVE: writes a small tree (nested folders, an empty folder and file, a
non-ASCII name, a larger incompressible file) and packs it with 7zz into ARCHIVE."""
import os
import random
import shutil
import subprocess
import sys


def make_tree(root):
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(os.path.join(root, "bin", "data"))
    os.makedirs(os.path.join(root, "empty"))
    rng = random.Random(7)
    files = {
        "Game.exe": bytes(rng.getrandbits(8) for _ in range(300_000)),
        "bin/readme.txt": b"line\r\n" * 1000,
        "bin/data/\u6e38\u620f.cfg": "\u914d\u7f6e=1\n".encode("utf-8"),
        "bin/empty.dat": b"",
    }
    for name, data in files.items():
        with open(os.path.join(root, name), "wb") as f:
            f.write(data)


def main(tree, archive):
    make_tree(tree)
    if os.path.exists(archive):
        os.remove(archive)
    subprocess.run(["7zz", "a", "-bd", "-bso0", os.path.abspath(archive), "."], cwd=tree, check=True)


if __name__ == "__main__":
    main(*sys.argv[1:3])
