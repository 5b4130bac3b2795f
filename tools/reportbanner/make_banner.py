#!/usr/bin/env python3
"""Draws the report dialog's banner: a 422 x 60, 24-bit bottom-up BMP with a blue
gradient, a blocky "Q7" logo on the left and a round mascot face on the right."""
import struct
import sys

W, H = 422, 60

# 5 x 7 glyphs of the logo, one string per row.
GLYPHS = {
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
}


def pixel(x, y):
    # Gradient from deep blue to sky blue, left to right.
    t = x / (W - 1)
    r, g, b = int(20 + 60 * t), int(40 + 120 * t), int(120 + 120 * t)
    # The logo: each glyph cell is 6 x 6 pixels, starting at (16, 9).
    for i, ch in enumerate("Q7"):
        gx, gy = (x - 16 - i * 36) // 6, (y - 9) // 6
        if 0 <= gx < 5 and 0 <= gy < 7 and x >= 16 + i * 36 and y >= 9 and GLYPHS[ch][gy][gx] == "1":
            return (255, 230, 80)
    # The mascot: a yellow disc with two eyes and a smile.
    cx, cy, rad = 380, 30, 24
    d2 = (x - cx) ** 2 + (y - cy) ** 2
    if d2 <= rad * rad:
        for ex in (cx - 8, cx + 8):
            if (x - ex) ** 2 + (y - (cy - 7)) ** 2 <= 9:
                return (30, 30, 30)
        if 100 <= d2 <= 196 and y > cy + 4:
            return (200, 40, 40)
        return (255, 210, 60)
    return (r, g, b)


def main(path):
    stride = (W * 3 + 3) // 4 * 4
    rows = []
    for y in range(H - 1, -1, -1):  # bottom-up
        row = bytearray()
        for x in range(W):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (stride - W * 3)
        rows.append(bytes(row))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


if __name__ == "__main__":
    main(sys.argv[1])
