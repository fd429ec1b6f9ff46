#!/usr/bin/env python3
"""Writes the eight mip levels of the spark texture as 24-bit .bmp files.

The spark is a black disc with a soft rim on a white ground (the fragment
program turns dark into light). Level 0 (128x128) follows a radial grey
profile; every smaller level is made from 2x2 blocks of the one above
(see halve).

    python3 make_spark_bitmaps.py [OUTPUT_DIR]

OUTPUT_DIR defaults to the folder of this script. Standard library only.
"""

import math
import os
import struct
import sys

# (distance from the centre in texels, grey) knots of the rim: black inside
# the first, white beyond the last.
PROFILE = [(44.0, 0.0), (48.0, 27.0), (51.0, 103.0), (54.0, 185.0), (58.0, 242.0), (63.0, 255.0)]

# Exponent of the averaging that makes each smaller level (see halve).
SHRINK_GAMMA = 1.24

# Size and file name of each level, largest first.
LEVELS = [
    (128, "spark_128.bmp"),
    (64, "spark_64.bmp"),
    (32, "spark_32.bmp"),
    (16, "spark_16.bmp"),
    (8, "spark_8.bmp"),
    (4, "spark_4.bmp"),
    (2, "spark_2.bmp"),
    (1, "spark_1.bmp"),
]


def grey_at(r):
    """Grey of level 0 at distance r from the centre: each stretch between
    two knots eases in and out (a cubic smooth step), so the rim has no kinks
    and never leaves the range of its two knots."""
    if r <= PROFILE[0][0]:
        return 0.0
    for (r0, g0), (r1, g1) in zip(PROFILE, PROFILE[1:]):
        if r <= r1:
            t = (r - r0) / (r1 - r0)
            return g0 + (g1 - g0) * t * t * (3 - 2 * t)
    return 255.0


def largest_level(size):
    centre = (size - 1) / 2.0
    return [
        [int(round(grey_at(math.hypot(x - centre, y - centre)))) for x in range(size)]
        for y in range(size)
    ]


def halve(level):
    """A 2x2 box average taken on greys raised to 1 / SHRINK_GAMMA. Plain
    averaging lets the white ground swamp the small dark core as levels
    shrink, so far-off sparks would fade to grey; this keeps a little more of
    the core (1x1 comes out at 105 rather than 122)."""
    n = len(level) // 2
    out = []
    for y in range(n):
        row = []
        for x in range(n):
            block = (level[2 * y][2 * x], level[2 * y][2 * x + 1], level[2 * y + 1][2 * x],
                     level[2 * y + 1][2 * x + 1])
            mean = sum((g / 255.0) ** (1.0 / SHRINK_GAMMA) for g in block) / 4.0
            row.append(int(round(255.0 * mean**SHRINK_GAMMA)))
        out.append(row)
    return out


def bmp_bytes(level):
    """An uncompressed 24-bit BMP with a 40-byte info header, rows bottom-up,
    each padded to four bytes."""
    size = len(level)
    row_bytes = (size * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(level):
        line = bytearray()
        for grey in row:
            line += bytes((grey, grey, grey))
        line += bytes(row_bytes - len(line))
        pixels += line
    offset = 14 + 40
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + bytes(pixels)


def build_levels():
    levels = [largest_level(LEVELS[0][0])]
    while len(levels[-1]) > 1:
        levels.append(halve(levels[-1]))
    return levels


def check(levels):
    """The small levels are what distant sparks show; keep them where the
    picture was tuned."""
    four, two, one = levels[5], levels[6], levels[7]
    assert all(four[y][x] == 0 for y in (1, 2) for x in (1, 2)), four
    assert all(232 <= four[y][x] <= 239 for y in (0, 3) for x in (0, 3)), four
    assert all(103 <= g <= 107 for row in two for g in row), two
    assert one == [[105]], one


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    levels = build_levels()
    check(levels)
    os.makedirs(out, exist_ok=True)
    for (size, name), level in zip(LEVELS, levels):
        assert len(level) == size
        with open(os.path.join(out, name), "wb") as f:
            f.write(bmp_bytes(level))


if __name__ == "__main__":
    main()
