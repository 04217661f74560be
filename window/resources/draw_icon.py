#!/usr/bin/env python3
"""Draws the program's icon, a 32x32 blue pocket calculator with a light
display and a grid of nine keys, as a palette PNG (mainicon.png beside this
script). Run it again after changing the picture; the build only embeds the
PNG."""

import pathlib
import struct
import zlib

SIZE = 32

# Palette index -> (r, g, b, alpha)
PALETTE = [
    (0, 0, 0, 0),          # 0 transparent
    (16, 40, 110, 255),    # 1 outline, dark blue
    (40, 96, 210, 255),    # 2 body, blue
    (110, 160, 240, 255),  # 3 body highlight
    (226, 242, 226, 255),  # 4 display, light
    (60, 80, 70, 255),     # 5 display frame and digits
    (236, 238, 244, 255),  # 6 key face
    (120, 128, 150, 255),  # 7 key shadow
    (24, 64, 160, 255),    # 8 body shade
]


def draw():
    px = [[0] * SIZE for _ in range(SIZE)]

    def rect(x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                px[y][x] = colour

    # Body with rounded corners, outline, highlight on the top and left edge.
    rect(5, 1, 26, 30, 1)
    rect(6, 2, 25, 29, 2)
    for x, y in [(5, 1), (26, 1), (5, 30), (26, 30)]:
        px[y][x] = 0
    rect(6, 2, 25, 2, 3)
    rect(6, 2, 6, 29, 3)
    rect(7, 29, 25, 29, 8)
    rect(25, 3, 25, 29, 8)

    # Display: light window with a dark frame and a few digit strokes.
    rect(8, 4, 23, 10, 5)
    rect(9, 5, 22, 9, 4)
    for x in (15, 18, 21):
        rect(x, 6, x, 8, 5)
    rect(19, 6, 20, 6, 5)
    rect(19, 8, 20, 8, 5)

    # Nine keys, three by three, each with a shadow at its bottom and right.
    for row in range(3):
        for col in range(3):
            x0 = 8 + col * 6
            y0 = 13 + row * 5
            rect(x0, y0, x0 + 4, y0 + 3, 7)
            rect(x0, y0, x0 + 3, y0 + 2, 6)
    return px


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(px):
    raw = b"".join(b"\x00" + bytes(row) for row in px)
    plte = b"".join(bytes(c[:3]) for c in PALETTE)
    trns = bytes(c[3] for c in PALETTE)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 3, 0, 0, 0))
            + chunk(b"PLTE", plte)
            + chunk(b"tRNS", trns)
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


if __name__ == "__main__":
    out = pathlib.Path(__file__).with_name("mainicon.png")
    out.write_bytes(png(draw()))
    print(f"wrote {out}")
