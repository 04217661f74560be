#!/usr/bin/env python3
"""Draws the program's icon: a blue pocket calculator with a light display
and a grid of nine keys.

The picture is designed on a 32x32 grid. Each size has its own layout in
whole pixels, so that every edge falls on a pixel boundary and nothing is
blurred by scaling: 32 is the design itself, 64, 128 and 256 are the design
times 2, 4 and 8 (with a rounder body corner), and 16, 22, 24 and 48 are drawn
anew on their own grid. The SVG is the design as shapes.

Writes, relative to the repository:
  data/icons/mainicon.png                            the 32x32 icon in the program (palette)
  data/icons/hicolor/<n>x<n>/apps/tallyvon.png       n = 16, 22, 24, 32, 48, 64, 128, 256
  data/icons/hicolor/scalable/apps/tallyvon.svg

Run it again after changing the picture; the build only installs or embeds
its output."""

import dataclasses
import math
import pathlib
import struct
import zlib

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
OUTLINE, BODY, HIGHLIGHT, DISPLAY, INK, KEY, KEY_SHADOW, SHADE = range(1, 9)

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


@dataclasses.dataclass(frozen=True)
class Layout:
    """One size of the icon in whole pixels. Rectangles are (x0, y0, x1, y1)
    with x1 and y1 just outside."""
    size: int
    body: tuple          # the outline's outer edge
    outline: int         # width of the outline
    corner: float        # 0: the four corner pixels cut off; else a rounded radius
    bevel: int           # width of the highlight (top, left) and shade (bottom, right); 0: none
    display: tuple       # the display's frame, outer edge
    frame: int           # width of the display's frame
    digits: tuple        # dark strokes on the display
    keys: tuple          # top left corner of the first key
    face: tuple          # width and height of a key's face
    key_shadow: int      # the shadow at the right and bottom of each face
    pitch: tuple         # from one key to the next, across and down

    def scaled(self, factor, corner):
        def s(rect):
            return tuple(v * factor for v in rect)
        return Layout(self.size * factor, s(self.body), self.outline * factor, corner,
                      self.bevel * factor, s(self.display), self.frame * factor,
                      tuple(s(d) for d in self.digits), s(self.keys), s(self.face),
                      self.key_shadow * factor, s(self.pitch))


DESIGN = Layout(
    size=32, body=(5, 1, 27, 31), outline=1, corner=0, bevel=1,
    display=(8, 4, 24, 11), frame=1,
    # "10": a one, then a zero drawn as a box.
    digits=((15, 6, 16, 9), (18, 6, 19, 9), (21, 6, 22, 9), (19, 6, 21, 7), (19, 8, 21, 9)),
    keys=(8, 13), face=(4, 3), key_shadow=1, pitch=(6, 5))

# The sizes that are no multiple of 32, drawn on their own grid: whole-pixel
# lines, and keys with room between them.
HINTED = {
    # 16: no bevels, no display frame and no key shadows, which would fill
    # the little room there is; light keys on blue read best.
    16: Layout(
        size=16, body=(2, 0, 14, 16), outline=1, corner=0, bevel=0,
        display=(4, 2, 12, 5), frame=0,
        digits=((8, 3, 9, 4), (10, 3, 11, 4)),
        keys=(4, 6), face=(2, 2), key_shadow=0, pitch=(3, 3)),
    22: Layout(
        size=22, body=(3, 0, 19, 22), outline=1, corner=0, bevel=1,
        display=(6, 3, 16, 8), frame=1,
        digits=((9, 4, 10, 7), (11, 4, 12, 7), (13, 4, 14, 7), (12, 4, 13, 5), (12, 6, 13, 7)),
        keys=(6, 9), face=(2, 2), key_shadow=1, pitch=(4, 4)),
    24: Layout(
        size=24, body=(4, 0, 20, 24), outline=1, corner=0, bevel=1,
        display=(7, 3, 17, 10), frame=1,
        digits=((10, 5, 11, 8), (12, 5, 13, 8), (14, 5, 15, 8), (13, 5, 14, 6), (13, 7, 14, 8)),
        keys=(7, 11), face=(2, 2), key_shadow=1, pitch=(4, 4)),
    48: Layout(
        size=48, body=(8, 1, 40, 47), outline=2, corner=3, bevel=2,
        display=(13, 7, 34, 18), frame=2,
        digits=((19, 10, 21, 15), (24, 10, 26, 15), (29, 10, 31, 15),
                (26, 10, 29, 12), (26, 13, 29, 15)),
        keys=(13, 21), face=(5, 4), key_shadow=2, pitch=(8, 7)),
}


def layout_for(size):
    if size in HINTED:
        return HINTED[size]
    if size % DESIGN.size == 0:
        factor = size // DESIGN.size
        return DESIGN if factor == 1 else DESIGN.scaled(factor, corner=1.5 * factor)
    raise ValueError(f"no layout for {size}x{size}")


# ---------------------------------------------------------------------------
# Shapes in paint order: (colour, rectangle, corner, clip). A rectangle with
# corner 0 is plain; one with corner > 0 is rounded by that radius. A clip,
# when given, is a rounded rectangle (rectangle, corner) the shape stays inside.

def shapes(layout):
    x0, y0, x1, y1 = layout.body
    t = layout.outline
    inner = (x0 + t, y0 + t, x1 - t, y1 - t)
    inner_corner = max(layout.corner - t, 0)
    clip = (inner, inner_corner) if layout.corner else None
    out = [(OUTLINE, layout.body, layout.corner, None),
           (BODY, inner, inner_corner, None)]

    b = layout.bevel
    if b:
        ix0, iy0, ix1, iy1 = inner
        out += [(HIGHLIGHT, (ix0, iy0, ix1, iy0 + b), 0, clip),
                (HIGHLIGHT, (ix0, iy0, ix0 + b, iy1), 0, clip),
                (SHADE, (ix0 + b, iy1 - b, ix1, iy1), 0, clip),
                (SHADE, (ix1 - b, iy0 + b, ix1, iy1), 0, clip)]

    dx0, dy0, dx1, dy1 = layout.display
    f = layout.frame
    out += [(INK, layout.display, 0, None),
            (DISPLAY, (dx0 + f, dy0 + f, dx1 - f, dy1 - f), 0, None)]
    out += [(INK, d, 0, None) for d in layout.digits]

    fw, fh = layout.face
    s = layout.key_shadow
    for row in range(3):
        for col in range(3):
            kx = layout.keys[0] + col * layout.pitch[0]
            ky = layout.keys[1] + row * layout.pitch[1]
            out += [(KEY_SHADOW, (kx, ky, kx + fw + s, ky + fh + s), 0, None),
                    (KEY, (kx, ky, kx + fw, ky + fh), 0, None)]
    return out


def coverage(px, py, rect, corner):
    """How much of the pixel (px, py) lies inside the rectangle, 0 to 1."""
    x0, y0, x1, y1 = rect
    if not (x0 <= px < x1 and y0 <= py < y1):
        return 0.0
    if corner == 0:
        return 1.0
    r = corner
    # Away from the four corner squares the pixel lies wholly inside.
    if x0 + r <= px and px + 1 <= x1 - r or y0 + r <= py and py + 1 <= y1 - r:
        return 1.0
    n = 16
    inside = 0
    for j in range(n):
        for i in range(n):
            sx = px + (i + 0.5) / n
            sy = py + (j + 0.5) / n
            cx = min(max(sx, x0 + r), x1 - r)
            cy = min(max(sy, y0 + r), y1 - r)
            if (sx - cx) ** 2 + (sy - cy) ** 2 <= r * r:
                inside += 1
    return inside / (n * n)


def render(layout):
    """RGBA rows of the layout: a list of rows of [r, g, b, a] floats 0..1."""
    n = layout.size
    img = [[[0.0, 0.0, 0.0, 0.0] for _ in range(n)] for _ in range(n)]
    for colour, rect, corner, clip in shapes(layout):
        r, g, b, _ = (c / 255 for c in PALETTE[colour])
        x0, y0, x1, y1 = rect
        for py in range(max(y0, 0), min(y1, n)):
            for px in range(max(x0, 0), min(x1, n)):
                a = coverage(px, py, rect, corner)
                if clip is not None:
                    a = min(a, coverage(px, py, *clip))
                if a <= 0:
                    continue
                d = img[py][px]
                out_a = a + d[3] * (1 - a)
                for k, c in enumerate((r, g, b)):
                    d[k] = (c * a + d[k] * d[3] * (1 - a)) / out_a
                d[3] = out_a
    if layout.corner == 0:
        # The design's corners: the outline's four corner pixels stay empty.
        x0, y0, x1, y1 = layout.body
        for px, py in ((x0, y0), (x1 - 1, y0), (x0, y1 - 1), (x1 - 1, y1 - 1)):
            img[py][px] = [0.0, 0.0, 0.0, 0.0]
    return img


# ---------------------------------------------------------------------------
# Files

def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, colour_type, raw, extra=b""):
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
            + extra
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def rgba_bytes(img):
    def byte(v):
        return max(0, min(255, int(math.floor(v * 255 + 0.5))))
    rows = []
    for row in img:
        line = bytearray(b"\x00")
        for r, g, b, a in row:
            line += bytes((byte(r), byte(g), byte(b), byte(a)) if a > 0 else (0, 0, 0, 0))
        rows.append(bytes(line))
    return rows


def rgba_png(img):
    n = len(img)
    return png(n, n, 6, b"".join(rgba_bytes(img)))


def palette_png(img):
    """The same picture with palette indices; every pixel must be a palette colour."""
    index = {c: i for i, c in enumerate(PALETTE)}
    rows = []
    for row in rgba_bytes(img):
        px = [tuple(row[1 + 4 * i: 5 + 4 * i]) for i in range(len(img))]
        px = [p if p[3] else (0, 0, 0, 0) for p in px]
        rows.append(b"\x00" + bytes(index[p] for p in px))
    plte = b"".join(bytes(c[:3]) for c in PALETTE)
    trns = bytes(c[3] for c in PALETTE)
    n = len(img)
    return png(n, n, 3, b"".join(rows), chunk(b"PLTE", plte) + chunk(b"tRNS", trns))


def svg(layout, corner=1.5):
    def hex_colour(index):
        r, g, b, _ = PALETTE[index]
        return f"#{r:02x}{g:02x}{b:02x}"

    def rect(colour, r, rounded=0, clip=False):
        x0, y0, x1, y1 = r
        attrs = f'x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}"'
        if rounded:
            attrs += f' rx="{rounded:g}"'
        if clip:
            attrs += ' clip-path="url(#body)"'
        return f'  <rect {attrs} fill="{hex_colour(colour)}"/>'

    rounded = dataclasses.replace(layout, corner=corner)
    items = shapes(rounded)
    (_, inner, inner_corner, _) = items[1]
    x0, y0, x1, y1 = inner
    lines = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{layout.size}" height="{layout.size}" '
        f'viewBox="0 0 {layout.size} {layout.size}">',
        "  <title>Tallyvon</title>",
        "  <defs>",
        f'    <clipPath id="body"><rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" '
        f'rx="{inner_corner:g}"/></clipPath>',
        "  </defs>",
    ]
    for colour, r, c, clip in items:
        lines.append(rect(colour, r, c, clip is not None))
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def main():
    here = pathlib.Path(__file__).resolve().parent
    icons = here / "hicolor"

    design = render(DESIGN)
    (here / "mainicon.png").write_bytes(palette_png(design))
    for n in ICON_SIZES:
        out = icons / f"{n}x{n}" / "apps" / "tallyvon.png"
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_bytes(rgba_png(render(layout_for(n))))
    out = icons / "scalable" / "apps" / "tallyvon.svg"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(svg(DESIGN))
    print(f"wrote {here / 'mainicon.png'} and {icons}")


if __name__ == "__main__":
    main()
