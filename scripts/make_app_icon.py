#!/usr/bin/env python3
"""Draws the program's icon (window, taskbar and notification area) as an
.ico file with 16, 24, 32 and 48 pixel images.

Run from the repository root: python3 scripts/make_app_icon.py
The icon is kept in the repository; this script is how it was made.
"""
import struct

from make_skin_images import Canvas, circle, hexcolor, polygon, rrect

SIZES = (16, 24, 32, 48)


def draw(size):
    s = size / 32.0
    c = Canvas(size, size)
    # A blue rounded tile with two switch tracks: one knob left, one right.
    c.paint(rrect(0.5 * s, 0.5 * s, 31.5 * s, 31.5 * s, 6 * s), hexcolor("#1f5fa8"))
    c.paint(rrect(1.5 * s, 1.5 * s, 30.5 * s, 16 * s, 5 * s), hexcolor("#ffffff", 0.12))
    for y, knob_x, color in ((10.5, 10.5, "#ffffff"), (21.5, 21.5, "#8fd16a")):
        c.paint(rrect(5 * s, (y - 4) * s, 27 * s, (y + 4) * s, 4 * s), hexcolor("#0c3466", 0.85))
        c.paint(circle(knob_x * s, y * s, 5 * s), hexcolor(color))
    # A small arrow between the two tracks: switching from one to the other.
    c.paint(polygon([(14 * s, 14.2 * s), (18 * s, 14.2 * s), (16 * s, 17.8 * s)]), hexcolor("#ffffff"))
    return c


def dib(canvas):
    """A 32-bit bottom-up DIB with its AND mask, as an icon image."""
    w, h = canvas.w, canvas.h
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    for j in reversed(range(h)):
        for i in range(w):
            r, g, b, a = (int(round(max(0, min(1, v)) * 255)) for v in canvas.px[j * w + i])
            pixels += bytes((b, g, r, a))
    row = ((w + 31) // 32) * 4
    mask = bytearray()
    for j in reversed(range(h)):
        bits = bytearray(row)
        for i in range(w):
            if canvas.px[j * w + i][3] < 0.5:
                bits[i // 8] |= 0x80 >> (i % 8)
        mask += bits
    return header + bytes(pixels) + bytes(mask)


def main():
    images = [dib(draw(size)) for size in SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(SIZES, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open("ui/resources/veltrix.ico", "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main()
