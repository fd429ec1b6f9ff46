#!/usr/bin/env python3
"""Draws the About window's picture: firework bursts on a black night sky.

The result is a 110 x 83 pixel, 24-bit uncompressed Windows bitmap, the format
both builds read (LoadBitmapA on Windows, the embedded bytes on Linux).

    python3 resources/make_about_picture.py            # rewrites about_picture.bmp
    python3 resources/make_about_picture.py OUT.bmp    # writes elsewhere
    python3 resources/make_about_picture.py --check resources/about_picture.bmp

--check exits with status 1 when the file differs from what this script
draws; the test suite runs it, so the committed picture cannot drift from its
source. Only the standard library is used. Randomness is a fixed linear
congruential generator, so every run gives the same bytes.
"""

import math
import os
import struct
import sys

WIDTH = 110
HEIGHT = 83


class Random:
    """A small fixed generator: the picture must not depend on Python's."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) % (1 << 31)
        return self.state

    def uniform(self):
        return (self.next() >> 8) / float(1 << 23)


class Canvas:
    """Light is added, not painted over, as sparks in the sky overlap."""

    def __init__(self):
        self.pixels = [[[0.0, 0.0, 0.0] for _ in range(WIDTH)] for _ in range(HEIGHT)]

    def add(self, x, y, colour, strength):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            p = self.pixels[y][x]
            for c in range(3):
                p[c] += colour[c] * strength

    def spark(self, x, y, colour, strength):
        """A soft dot: full light at its centre pixel, a little around it."""
        cx = int(round(x))
        cy = int(round(y))
        self.add(cx, cy, colour, strength)
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            self.add(cx + dx, cy + dy, colour, strength * 0.25)

    def to_rows(self):
        """Rows of (r, g, b) bytes, top row first."""
        rows = []
        for row in self.pixels:
            rows.append([tuple(min(255, int(v + 0.5)) for v in p) for p in row])
        return rows


def draw_stars(canvas, rng):
    for _ in range(28):
        x = int(rng.uniform() * WIDTH)
        y = int(rng.uniform() * HEIGHT * 0.8)
        level = 40 + int(rng.uniform() * 70)
        canvas.add(x, y, (level, level, level + 20), 1.0)


def draw_burst(canvas, rng, cx, cy, radius, colour, rays):
    """Sparks thrown out along rays, dimming and sagging toward their ends."""
    canvas.spark(cx, cy, (255, 255, 230), 0.9)
    for k in range(rays):
        angle = 2.0 * math.pi * (k + rng.uniform() * 0.4) / rays
        reach = radius * (0.75 + 0.25 * rng.uniform())
        dx = math.cos(angle)
        dy = math.sin(angle)
        steps = 7
        for s in range(1, steps + 1):
            t = s / steps
            x = cx + dx * reach * t
            y = cy + dy * reach * t + 2.0 * t * t  # gravity bends the ray
            glow = 0.25 + 0.75 * t * t
            canvas.spark(x, y, colour, glow)
        # The hot head of each spark is almost white.
        canvas.add(int(round(cx + dx * reach)), int(round(cy + dy * reach + 2.0)),
                   (255, 255, 255), 0.35)


def draw_trail(canvas, x0, y0, x1, y1):
    """A rocket still climbing: a fading trail below its bright head."""
    steps = 24
    for s in range(steps):
        t = s / steps
        canvas.spark(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, (255, 200, 120), 0.08 + 0.3 * t)
    canvas.spark(x1, y1, (255, 245, 220), 0.9)


def draw_picture():
    canvas = Canvas()
    rng = Random(20251)
    draw_stars(canvas, rng)
    draw_trail(canvas, 86, HEIGHT + 2, 82, 52)
    draw_burst(canvas, rng, 30, 28, 20, (255, 70, 60), 22)
    draw_burst(canvas, rng, 78, 22, 16, (80, 170, 255), 18)
    draw_burst(canvas, rng, 57, 52, 12, (255, 210, 60), 14)
    draw_burst(canvas, rng, 17, 62, 8, (120, 255, 120), 10)
    return canvas.to_rows()


def encode_bmp(rows):
    """A bottom-up BITMAPINFOHEADER file, 24 bits per pixel, rows padded to 4 bytes."""
    stride = (WIDTH * 3 + 3) & ~3
    image_size = stride * HEIGHT
    offset = 14 + 40
    header = struct.pack("<2sIHHI", b"BM", offset + image_size, 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, image_size,
                       2835, 2835, 0, 0)
    body = bytearray()
    for row in reversed(rows):
        for r, g, b in row:
            body += bytes((b, g, r))
        body += bytes(stride - WIDTH * 3)
    return header + info + bytes(body)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    data = encode_bmp(draw_picture())
    if len(argv) == 3 and argv[1] == "--check":
        with open(argv[2], "rb") as f:
            if f.read() != data:
                print("%s differs from the generator's output; rerun %s"
                      % (argv[2], os.path.basename(argv[0])), file=sys.stderr)
                return 1
        return 0
    if len(argv) > 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = argv[1] if len(argv) == 2 else os.path.join(here, "about_picture.bmp")
    with open(out, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
