#!/usr/bin/env python3
"""Draws the upgrader's resources into a folder: face.bmp (bitmap 214, 254 x 126), button.bmp
(bitmap 212, 44 x 32: normal half over highlighted half, its corners the face behind it),
bar.bmp (bitmap 213, 228 x 8) and upgrader.ico (icon 209, 32 x 32). 24-bit bottom-up BMPs;
magenta (255, 0, 255) marks what lies outside the window's shape."""
import os
import struct
import sys

MAGENTA = (255, 0, 255)

# 5 x 7 glyphs of the title, one string per row.
GLYPHS = {
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
}


def inside_rounded(x, y, w, h, r):
    """Whether (x, y) lies in the w x h rectangle with corners of radius r."""
    cx = r if x < r else (w - 1 - r if x > w - 1 - r else x)
    cy = r if y < r else (h - 1 - r if y > h - 1 - r else y)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def glyph_at(text, x, y, x0, y0, cell):
    for i, ch in enumerate(text):
        gx, gy = (x - x0 - i * 6 * cell), (y - y0)
        if gx < 0 or gy < 0:
            continue
        gx, gy = gx // cell, gy // cell
        if gx < 5 and gy < 7 and GLYPHS[ch][gy][gx] == "1":
            return True
    return False


def face(x, y):
    w, h = 254, 126
    if not inside_rounded(x, y, w, h, 14):
        return MAGENTA
    if not inside_rounded(x - 2, y - 2, w - 4, h - 4, 12) or x < 2 or y < 2:
        return (40, 60, 110)  # the rim
    if y < 30:
        if glyph_at("Q7", x, y, 16, 8, 2):
            return (255, 230, 80)
        t = y / 30
        return (int(50 + 40 * t), int(80 + 50 * t), int(150 + 60 * t))
    if 62 <= y < 74 and 11 <= x < 243:
        if y in (62, 73) or x in (11, 242):
            return (120, 130, 150)  # the track's frame
        return (210, 214, 222)  # the empty track (the bar is drawn at 13, 64)
    t = (y - 30) / 96
    return (int(236 - 20 * t), int(240 - 20 * t), int(248 - 16 * t))


BUTTON_X, BUTTON_Y = 111, 95  # where the window places the button


def button(x, y):
    w, h = 44, 16
    lit = y >= h
    y %= h
    if not inside_rounded(x, y, w, h, 6):
        # The button is not shaped: its corners show the face behind them.
        return face(BUTTON_X + x, BUTTON_Y + y)
    if glyph_at("X", x, y, 20, 4, 1):
        return (255, 255, 255)
    if not inside_rounded(x - 1, y - 1, w - 2, h - 2, 5) or x == 0 or y == 0:
        return (30, 40, 80)
    base = (90, 140, 230) if lit else (60, 90, 170)
    t = y / h
    return tuple(min(255, int(c + 40 * (1 - t))) for c in base)


def bar(x, y):
    t = x / 227
    r, g, b = int(40 + 20 * t), int(170 + 60 * t), int(90 + 140 * t)
    if y == 0:
        return (min(255, r + 60), min(255, g + 25), min(255, b + 25))
    if y == 7:
        return (r // 2, g // 2, b // 2)
    return (r, g, b)


def icon(x, y):
    if not inside_rounded(x, y, 32, 32, 6):
        return None  # transparent
    if glyph_at("Q7", x, y, 3, 9, 2) and x < 29:
        return (255, 230, 80)
    return (50, 90, 170)


def rows_bgr(w, h, fn):
    stride = (w * 3 + 3) // 4 * 4
    out = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray()
        for x in range(w):
            r, g, b = fn(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (stride - w * 3)
        out += row
    return bytes(out)


def write_bmp(path, w, h, fn):
    pixels = rows_bgr(w, h, fn)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def write_ico(path):
    w = h = 32
    colour = rows_bgr(w, h, lambda x, y: icon(x, y) or (0, 0, 0))
    mask = bytearray()
    for y in range(h - 1, -1, -1):
        bits = 0
        for x in range(w):
            if icon(x, y) is None:
                bits |= 1 << (31 - x)
        mask += struct.pack(">I", bits)
    info = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 24, 0, len(colour) + len(mask), 0, 0, 0, 0)
    image = info + colour + bytes(mask)
    head = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", w, h, 0, 0, 1, 24, len(image), 22)
    with open(path, "wb") as f:
        f.write(head + image)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    write_bmp(os.path.join(folder, "face.bmp"), 254, 126, face)
    write_bmp(os.path.join(folder, "button.bmp"), 44, 32, button)
    write_bmp(os.path.join(folder, "bar.bmp"), 228, 8, bar)
    write_ico(os.path.join(folder, "upgrader.ico"))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_upgrader_art.py FOLDER")
    main(sys.argv[1])
