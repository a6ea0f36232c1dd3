#!/usr/bin/env python3
"""Pictures of the X display for the Windows end-to-end cases (standard library only).

  screen.py shot OUT.png [LEFT TOP WIDTH HEIGHT]   the display ($DISPLAY), or that part of it
  screen.py same A B [CENTRE]                        status 0 when both pictures have the same
                                                     size and pixels (PNG of this tool, or PPM),
                                                     but for a band of CENTRE columns in the
                                                     middle (a caption drawn there)
  screen.py colours PICTURE                          the number of distinct colours
"""

import struct
import subprocess
import sys
import zlib


def grab():
    """The root window as (width, height, rows of RGB bytes), through xwd."""
    data = subprocess.run(["xwd", "-root", "-silent"], check=True, stdout=subprocess.PIPE).stdout
    header = struct.unpack(">25I", data[:100])
    (header_size, _version, pixmap_format, _depth, width, height, _xoffset, byte_order, _unit, _bit_order,
     _pad, bits_per_pixel, bytes_per_line, _visual, red_mask, green_mask, blue_mask, _bits_rgb,
     _entries, ncolors) = header[:20]
    if pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise SystemExit(f"screen.py: only 24- and 32-bit ZPixmap displays are read (format {pixmap_format}, "
                         f"{bits_per_pixel} bits)")
    size = bits_per_pixel // 8
    start = header_size + ncolors * 12
    order = "<" if byte_order == 0 else ">"

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    shifts = [shift(m) for m in (red_mask, green_mask, blue_mask)]
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * size]
        pixels = [int.from_bytes(line[i:i + size], "little" if order == "<" else "big")
                  for i in range(0, width * size, size)]
        row = bytearray(width * 3)
        for x, p in enumerate(pixels):
            row[3 * x] = (p >> shifts[0]) & 0xFF
            row[3 * x + 1] = (p >> shifts[1]) & 0xFF
            row[3 * x + 2] = (p >> shifts[2]) & 0xFF
        rows.append(bytes(row))
    return width, height, rows


def crop(picture, left, top, width, height):
    full_width, full_height, rows = picture
    if left < 0 or top < 0 or left + width > full_width or top + height > full_height:
        raise SystemExit(f"screen.py: {width}x{height}+{left}+{top} is outside the {full_width}x{full_height} display")
    return width, height, [row[3 * left:3 * (left + width)] for row in rows[top:top + height]]


def write_png(path, picture):
    width, height, rows = picture

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        out.write(chunk(b"IEND", b""))


def read_png(data):
    pos, chunks = 8, {}
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunks.setdefault(kind, []).append(data[pos + 8:pos + 8 + length])
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"][0])
    if depth != 8 or colour not in (2, 6) or interlace:
        raise SystemExit("screen.py: only 8-bit RGB or RGBA PNGs without interlacing are read")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks[b"IDAT"]))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        previous = line
        rows.append(bytes(line) if channels == 3 else bytes(v for i, v in enumerate(line) if i % 4 != 3))
    return width, height, rows


def read_ppm(data):
    fields, pos = [], 2
    while len(fields) < 3:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(int(data[pos:end]))
        pos = end
    width, height, maximum = fields
    if maximum != 255:
        raise SystemExit("screen.py: only 8-bit PPMs are read")
    pixels = data[pos + 1:pos + 1 + width * height * 3]
    return width, height, [pixels[y * width * 3:(y + 1) * width * 3] for y in range(height)]


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\x89PNG"):
        return read_png(data)
    if data.startswith(b"P6"):
        return read_ppm(data)
    raise SystemExit(f"screen.py: {path} is neither a PNG nor a PPM")


def main(argv):
    if len(argv) in (3, 7) and argv[1] == "shot":
        picture = grab()
        if len(argv) == 7:
            picture = crop(picture, *map(int, argv[3:7]))
        write_png(argv[2], picture)
        return 0
    if len(argv) in (4, 5) and argv[1] == "same":
        a, b = read(argv[2]), read(argv[3])
        if a[:2] != b[:2]:
            print(f"sizes differ: {a[0]}x{a[1]} and {b[0]}x{b[1]}")
            return 1
        band = int(argv[4]) if len(argv) == 5 else 0
        skipped = range((a[0] - band) // 2, (a[0] - band) // 2 + band) if band else range(0)
        differing = [(x, y) for y, (ra, rb) in enumerate(zip(a[2], b[2])) for x in range(a[0])
                     if x not in skipped and ra[3 * x:3 * x + 3] != rb[3 * x:3 * x + 3]]
        if differing:
            x, y = differing[0]
            print(f"{len(differing)} pixels differ, the first at {x},{y}: "
                  f"{a[2][y][3 * x:3 * x + 3].hex()} and {b[2][y][3 * x:3 * x + 3].hex()}")
            return 1
        return 0
    if len(argv) == 3 and argv[1] == "colours":
        _, _, rows = read(argv[2])
        print(len({row[i:i + 3] for row in rows for i in range(0, len(row), 3)}))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
