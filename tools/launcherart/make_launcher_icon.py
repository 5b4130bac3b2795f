#!/usr/bin/env python3
"""Draws the launcher's icon (resource 101): a 32 x 32, 24-bit .ico with its AND mask, a
blue rounded tile carrying a blocky "Q7"."""
import struct
import sys

S = 32
GLYPHS = {
    "Q": ["01110", "10001", "10001", "10101", "10010", "01101"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000"],
}


def inside(x, y):
    # A tile with cut corners.
    return not ((x + y < 4) or (S - 1 - x + y < 4) or (x + S - 1 - y < 4) or (2 * S - 2 - x - y < 4))


def pixel(x, y):
    for n, ch in enumerate("Q7"):
        gx, gy = (x - 4 - n * 13) // 2, (y - 10) // 2
        rows = GLYPHS[ch]
        if 0 <= gy < len(rows) and 0 <= gx < 5 and x >= 4 + n * 13 and rows[gy][gx] == "1":
            return (255, 255, 255)
    t = y / (S - 1)
    return (int(30 + 40 * t), int(70 + 90 * t), int(170 + 70 * t))


def main():
    xor = bytearray()
    mask = bytearray()
    for y in range(S - 1, -1, -1):
        for x in range(S):
            r, g, b = pixel(x, y)
            xor += bytes((b, g, r))
        bits = 0
        row = bytearray()
        for x in range(S):
            bits = (bits << 1) | (0 if inside(x, y) else 1)
            if x % 8 == 7:
                row.append(bits)
                bits = 0
        mask += row
    header = struct.pack("<IiiHHIIiiII", 40, S, 2 * S, 1, 24, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + bytes(xor) + bytes(mask)
    ico = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", S, S, 0, 0, 1, 24, len(image), 22) + image
    with open(sys.argv[1], "wb") as f:
        f.write(ico)


if __name__ == "__main__":
    main()
