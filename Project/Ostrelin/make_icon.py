#!/usr/bin/env python3
"""Draws the client's placeholder program icon (a rounded square with a light ring) and writes it as
Ostrelin.ico beside this script: 16 and 32 pixels, 32-bit colour with alpha. The icon is kept in the
repository, so the build does not need this script; run it again after changing the drawing."""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def pixel(x, y, n):
    """BGRA of one pixel of an n by n icon."""
    cx = cy = (n - 1) / 2.0
    r = n / 2.0 - 0.5
    corner = n / 5.0
    dx = max(abs(x - cx) - (r - corner), 0)
    dy = max(abs(y - cy) - (r - corner), 0)
    if math.hypot(dx, dy) > corner:
        return (0, 0, 0, 0)
    ring = abs(math.hypot(x - cx, y - cy) - n * 0.28)
    if ring < n / 14.0:
        return (0xF0, 0xE8, 0xE0, 0xFF)
    return (0x8A, 0x4A, 0x1D, 0xFF)


def image(n):
    rows = []
    for y in reversed(range(n)):  # bottom row first
        rows.append(b"".join(bytes(pixel(x, y, n)) for x in range(n)))
    mask_row = b"\x00" * (((n + 31) // 32) * 4)
    header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
    return header + b"".join(rows) + mask_row * n


def main():
    sizes = [16, 32]
    images = [image(n) for n in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for n, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", n, n, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(os.path.join(HERE, "Ostrelin.ico"), "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main()
