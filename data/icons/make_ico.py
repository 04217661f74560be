#!/usr/bin/env python3
"""Writes tallyvon.ico, the icon resource "MAINICON" of the Windows programs,
from the pictures that draw_icon.py beside it draws.

The file holds the 32x32 picture twice: with its 256-colour palette, the
form older shells and 256-colour screens choose, and in 32-bit colour with
alpha. Beside it come the sizes Windows asks for in lists, on the task bar,
in Explorer's views and on high-density screens: 16, 24, 48, 64, 128 in
32-bit colour and 256 as PNG, which is how icons of that size are stored.

Run it again after changing the picture; the build only embeds its output:
  python3 data/icons/make_ico.py"""

import pathlib
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import draw_icon  # noqa: E402

SIZES = (16, 24, 32, 48, 64, 128, 256)


def and_mask(alpha_rows):
    """The 1-bit mask, bottom row first, each row padded to 4 bytes: 1 where
    the pixel is transparent."""
    out = bytearray()
    for row in reversed(alpha_rows):
        bits = bytearray((len(row) + 31) // 32 * 4)
        for x, a in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        out += bits
    return bytes(out)


def bitmap_header(size, bit_count, image_bytes, colours):
    # The height counts the colour rows and the mask rows together.
    return struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bit_count, 0, image_bytes,
                       0, 0, colours, 0)


def rgba_rows(img):
    """Rows of (r, g, b, a) byte tuples, top row first."""
    rows = []
    for line in draw_icon.rgba_bytes(img):
        rows.append([tuple(line[1 + 4 * i:5 + 4 * i]) for i in range(len(img))])
    return rows


def true_colour_dib(img):
    n = len(img)
    rows = rgba_rows(img)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    mask = and_mask([[p[3] for p in row] for row in rows])
    return bitmap_header(n, 32, len(pixels) + len(mask), 0) + pixels + mask


def palette_dib(img):
    n = len(img)
    rows = rgba_rows(img)
    index = {c: i for i, c in enumerate(draw_icon.PALETTE)}
    palette = bytearray(256 * 4)
    for i, (r, g, b, _) in enumerate(draw_icon.PALETTE):
        palette[4 * i:4 * i + 4] = bytes((b, g, r, 0))
    # Every pixel is one of the palette's colours; transparent ones are index
    # 0, black, and the mask hides them.
    pixels = bytearray()
    for row in reversed(rows):
        pixels += bytes(index[p if p[3] else (0, 0, 0, 0)] for p in row)
        pixels += bytes(-n % 4)
    mask = and_mask([[p[3] for p in row] for row in rows])
    return bitmap_header(n, 8, len(pixels) + len(mask), 256) + bytes(palette) + pixels + mask


def images():
    """(size, colour count byte, bits per pixel, data) in the order of the directory."""
    out = []
    for n in SIZES:
        img = draw_icon.render(draw_icon.layout_for(n))
        if n == 32:
            out.append((n, 0, 8, palette_dib(img)))
        if n == 256:
            out.append((n, 0, 32, draw_icon.rgba_png(img)))
        else:
            out.append((n, 0, 32, true_colour_dib(img)))
    return out


def ico():
    entries = images()
    offset = 6 + 16 * len(entries)
    directory = struct.pack("<HHH", 0, 1, len(entries))
    data = b""
    for n, colours, bits, image in entries:
        # 0 stands for 256 in the one-byte width and height.
        directory += struct.pack("<BBBBHHII", n % 256, n % 256, colours, 0, 1, bits, len(image),
                                 offset + len(data))
        data += image
    return directory + data


def main():
    # --output FILE writes elsewhere, for checking that the committed file
    # is current.
    out = HERE / "tallyvon.ico"
    if len(sys.argv) == 3 and sys.argv[1] == "--output":
        out = pathlib.Path(sys.argv[2])
    out.write_bytes(ico())
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
