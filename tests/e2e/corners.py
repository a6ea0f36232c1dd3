#!/usr/bin/env python3
"""corners.py SHOT.png X Y WIDTH HEIGHT smooth|masked: checks the window's rounded corners in a
screenshot. The window's rectangle is (X, Y, WIDTH, HEIGHT) in the picture, with at least one
pixel of desktop on each side. Each corner pixel shows the desktop beneath. Smooth: along each
corner's edge row, between the desktop and the window's own colour, some pixels mix the two
(antialiased); masked: the corners are cut, in whole pixels, which no screenshot can tell
from the picture's own shades, so only the cut is checked."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    pos, chunks = 8, []
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunks.append((kind, data[pos + 8:pos + 8 + size]))
        pos += 12 + size
    width, height, depth, colour = struct.unpack(">IIBB", chunks[0][1][:10])
    if depth != 8 or colour not in (2, 6):
        sys.exit(f"unsupported PNG: depth {depth}, colour type {colour}")
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    stride, rows, prev, i = width * bpp, [], bytearray(width * bpp), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        prev = line
    return rows


def main():
    path, x, y, w, h, mode = sys.argv[1], *map(int, sys.argv[2:6]), sys.argv[6]
    px = read_png(path)
    ok = True
    for cx, cy, dx in ((x, y, 1), (x + w - 1, y, -1), (x, y + h - 1, 1), (x + w - 1, y + h - 1, -1)):
        desk = px[cy][cx - dx]  # beside the window, on the same row
        inside = px[cy][cx + 14 * dx]
        line = [px[cy][cx + k * dx] for k in range(14)]
        mixed = [p for p in line if p != desk and p != inside]
        print(f"corner {cx},{cy}: desktop {desk}, window {inside}, edge row {line[:9]}")
        ok = ok and px[cy][cx] == desk and desk != inside
        ok = ok and (mode != "smooth" or len(mixed) >= 2)
    sys.exit(0 if ok else 1)


main()
