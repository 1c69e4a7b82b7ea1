#!/usr/bin/env python3
"""Draws the Default skin's pictures and the program's own page pictures.

Run from the repository root: python3 scripts/make_skin_images.py
The pictures are kept in the repository; this script is how they were made.
"""
import math
import struct
import zlib

SS = 4  # samples per pixel along each axis


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def paint(self, coverage, color):
        """coverage(x, y) -> bool at a sample point; color (r, g, b, a 0..1)."""
        r, g, b, a = color
        for j in range(self.h):
            for i in range(self.w):
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if coverage(i + (sx + 0.5) / SS, j + (sy + 0.5) / SS):
                            hits += 1
                if not hits:
                    continue
                alpha = a * hits / (SS * SS)
                p = self.px[j * self.w + i]
                out_a = alpha + p[3] * (1 - alpha)
                for k, c in enumerate((r, g, b)):
                    p[k] = (c * alpha + p[k] * p[3] * (1 - alpha)) / out_a if out_a else 0
                p[3] = out_a

    def save(self, path):
        raw = bytearray()
        for j in range(self.h):
            raw.append(0)
            for i in range(self.w):
                p = self.px[j * self.w + i]
                raw += bytes(int(round(max(0, min(1, v)) * 255)) for v in p)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def hexcolor(text, a=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255, int(text[2:4], 16) / 255, int(text[4:6], 16) / 255, a)


def rrect(x0, y0, x1, y1, r):
    def test(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return test


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1, start=0.0, end=360.0):
    def test(x, y):
        d = math.hypot(x - cx, y - cy)
        if d < r0 or d > r1:
            return False
        ang = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return (start <= ang <= end) if start <= end else (ang >= start or ang <= end)
    return test


def line(x0, y0, x1, y1, width):
    def test(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0, min(1, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2
    return test


def polygon(points):
    def test(x, y):
        inside = False
        n = len(points)
        for k in range(n):
            xa, ya = points[k]
            xb, yb = points[(k + 1) % n]
            if (ya > y) != (yb > y) and x < (xb - xa) * (y - ya) / (yb - ya) + xa:
                inside = not inside
        return inside
    return test


def union(*tests):
    return lambda x, y: any(t(x, y) for t in tests)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def polyline(points, width):
    return union(*(line(*points[k], *points[k + 1], width) for k in range(len(points) - 1)))


def gear(cx, cy, r_out, r_in, teeth, hole):
    def test(x, y):
        d = math.hypot(x - cx, y - cy)
        if d < hole:
            return False
        ang = math.atan2(y - cy, x - cx)
        phase = (ang * teeth / (2 * math.pi)) % 1.0
        radius = r_out if 0.25 < phase < 0.75 else r_in
        return d <= radius
    return test


ACCENT = "#2563eb"
INK = "#334155"
MUTED = "#94a3b8"


def icon(size, parts, path):
    c = Canvas(size, size)
    for test, color in parts:
        c.paint(test, color)
    c.save(path)


def logo(s):
    """The product's mark, drawn on a 36 x 36 grid scaled by s: two arrows that
    swap places on a white tile. The header, the progress window and the
    program's icon (make_app_icon.py) all show it."""
    return [(rrect(1 * s, 1 * s, 35 * s, 35 * s, 8 * s), hexcolor("#ffffff")),
            (union(line(9 * s, 13 * s, 25 * s, 13 * s, 3.2 * s),
                   polygon([(23 * s, 7.5 * s), (30 * s, 13 * s), (23 * s, 18.5 * s)])), hexcolor(ACCENT)),
            (union(line(27 * s, 23 * s, 11 * s, 23 * s, 3.2 * s),
                   polygon([(13 * s, 17.5 * s), (6 * s, 23 * s), (13 * s, 28.5 * s)])), hexcolor("#0ea5e9"))]


def skin(path):
    d = "data/Skins/Default/images/"
    ink = hexcolor(INK)
    white = hexcolor("#ffffff")
    # Toolbar icons, 20 x 20. The commands that can be unavailable have a
    # dimmed twin ("_off"), all in one muted grey.
    off = hexcolor(MUTED)
    icon(20, [(polyline([(4.5, 10.5), (8.5, 14.5), (15.5, 5.5)], 2.6), white)], d + "apply.png")
    icon(20, [(polyline([(4.5, 10.5), (8.5, 14.5), (15.5, 5.5)], 2.6), off)], d + "apply_off.png")
    for name, color in (("restore", ink), ("restore_off", off)):
        icon(20, [(ring(10, 10.5, 4.8, 7.0, 200, 150), color),
                  (polygon([(1.2, 5.0), (8.2, 5.0), (3.2, 11.0)]), color)], d + name + ".png")
    icon(20, [(union(line(10, 4, 10, 16, 2.4), line(4, 10, 16, 10, 2.4)), ink)], d + "new.png")
    for name, color in (("edit", ink), ("edit_off", off)):
        icon(20, [(polygon([(4, 16), (4.6, 12.6), (13.2, 4.0), (16.0, 6.8), (7.4, 15.4)]), color),
                  (line(11.6, 5.6, 14.4, 8.4, 0.9), white)], d + name + ".png")
    for name, color in (("delete", hexcolor("#b91c1c")), ("delete_off", off)):
        icon(20, [(union(rrect(5, 6.5, 15, 17, 1.6), line(3.5, 4.8, 16.5, 4.8, 1.8), line(8, 3, 12, 3, 1.8)), color),
                  (union(line(8.3, 9, 8.3, 14.5, 1.3), line(11.7, 9, 11.7, 14.5, 1.3)), white)], d + name + ".png")
    icon(20, [(minus(rrect(2.5, 3.5, 17.5, 14, 1.8), rrect(4.3, 5.3, 15.7, 12.2, 0.6)), ink),
              (union(line(10, 14, 10, 16.5, 1.8), line(6.5, 17, 13.5, 17, 1.8)), ink),
              (union(line(6.3, 7.5, 12, 7.5, 1.2), line(6.3, 10, 10.5, 10, 1.2)), hexcolor(ACCENT))], d + "view.png")
    for name, frame, arrow in (("shortcut", ink, hexcolor(ACCENT)), ("shortcut_off", off, off)):
        icon(20, [(minus(rrect(3, 5, 15, 17, 2.0), rrect(4.8, 6.8, 13.2, 15.2, 0.8)), frame),
                  (union(line(9, 11, 16, 4, 2.0), polygon([(11.5, 2.5), (17.5, 2.5), (17.5, 8.5)])), arrow)],
             d + name + ".png")
    icon(20, [(gear(10, 10, 8.2, 6.0, 8, 2.6), ink)], d + "settings.png")
    icon(20, [(minus(circle(10, 10, 8), circle(10, 10, 6.4)), ink),
              (union(circle(10, 6.3, 1.2), line(10, 9, 10, 14.2, 2.0)), ink)], d + "about.png")
    icon(36, logo(1.0), d + "logo.png")
    # The default profile icon, 32 x 32: sliders on a rounded tile.
    tile = [(rrect(1, 1, 31, 31, 7), hexcolor("#3b82f6")),
            (union(line(8, 11, 24, 11, 2.2), line(8, 21, 24, 21, 2.2)), hexcolor("#dbeafe")),
            (union(circle(13, 11, 3.4), circle(20, 21, 3.4)), white)]
    icon(32, tile, d + "profile.png")
    # The mark of the profile applied last, 16 x 16.
    icon(16, [(circle(8, 8, 7.5), hexcolor("#16a34a")),
              (polyline([(4.6, 8.3), (7.0, 10.7), (11.4, 5.6)], 1.9), white)], d + "active.png")
    # The drop-down mark of the start-up selection, 28 x 12.
    icon(28, [(polygon([(9, 10), (19, 10), (14, 16)]), hexcolor("#475569"))], d + "dropdown.png")
    # The group heading's mark, 12 x 12.
    icon(12, [(rrect(1, 2, 11, 10, 1.5), hexcolor("#94a3b8")), (rrect(1, 1, 6, 4, 1), hexcolor("#94a3b8"))],
         d + "group.png")
    # The busy band of the progress window: diagonal stripes, tiled.
    c = Canvas(24, 8)
    c.paint(lambda x, y: True, hexcolor("#bfdbfe"))
    c.paint(lambda x, y: ((x + y) % 12) < 6, hexcolor("#3b82f6"))
    c.save(d + "busy.png")
    # The program's own pages: a soft background in the skin's grounds and the tree marks.
    c = Canvas(400, 120)
    top, bottom = hexcolor("#e2e8f0"), hexcolor("#f8fafc")
    for j in range(120):
        t = j / 119
        col = tuple(a + (b - a) * t for a, b in zip(top, bottom))
        c.paint(lambda x, y, j=j: int(y) == j, col)
    c.save("ui/resources/bkgnd.png")
    icon(9, [(minus(rrect(0, 0, 9, 9, 1), rrect(1, 1, 8, 8, 0.5)), hexcolor("#64748b")),
             (union(line(2.5, 4.5, 6.5, 4.5, 1.0), line(4.5, 2.5, 4.5, 6.5, 1.0)), ink)], "ui/resources/expand.png")
    icon(9, [(minus(rrect(0, 0, 9, 9, 1), rrect(1, 1, 8, 8, 0.5)), hexcolor("#64748b")),
             (line(2.5, 4.5, 6.5, 4.5, 1.0), ink)], "ui/resources/collapse.png")
    icon(32, tile, "ui/resources/profile.png")


if __name__ == "__main__":
    skin(".")
