#!/usr/bin/env python3
"""Draws the program's icon (window, taskbar and notification area) as an
.ico file with 16, 24, 32 and 48 pixel images: the logo of the skin's header
and progress window (make_skin_images.logo), so the program has one picture.

Run from the repository root: python3 scripts/make_app_icon.py
The icon is kept in the repository; this script is how it was made.
"""
import struct

from make_skin_images import Canvas, hexcolor, logo, rrect

SIZES = (16, 24, 32, 48)


def draw(size):
    """The header's logo at the icon's size, with a thin grey edge so that its
    white tile keeps its shape on a white menu or caption."""
    s = size / 36.0
    c = Canvas(size, size)
    c.paint(rrect(0.2 * s, 0.2 * s, 35.8 * s, 35.8 * s, 8.6 * s), hexcolor("#64748b"))
    for test, color in logo(s):
        c.paint(test, color)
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
