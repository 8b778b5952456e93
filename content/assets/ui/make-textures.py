#!/usr/bin/env python3
"""Makes the menu textures beside this script (plain RGBA PNG files, standard library only).

tile.png: a daily reward tile - a slate plate with a thin lighter rim.
today.png: the tile once it can be claimed - a warm gold frame around a lighter centre that brightens
towards the top.
"""
import os
import struct
import zlib


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(bytes(pixel(x, y)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        f.write(chunk(b"IEND", b""))


def today(x, y, size=64, frame=5):
    edge = min(x, y, size - 1 - x, size - 1 - y)
    if edge < frame:
        return (255, 196, 40, 255)
    t = y / (size - 1)  # 0 at the top row
    return (int(120 - 40 * t), int(96 - 30 * t), int(40 - 12 * t), 255)


def tile(x, y, size=64, frame=2):
    edge = min(x, y, size - 1 - x, size - 1 - y)
    if edge < frame:
        return (92, 108, 134, 255)
    t = y / (size - 1)
    return (int(44 - 10 * t), int(54 - 12 * t), int(74 - 14 * t), 255)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_png(os.path.join(here, "tile.png"), 64, 64, tile)
    write_png(os.path.join(here, "today.png"), 64, 64, today)
