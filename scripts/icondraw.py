"""Drawing primitives shared by the icon scripts (draw-toolbar-icons, draw-tool-icons).

An icon is drawn on a 32 x 32 unit square, y downwards, and rendered as a PNG with 4 x 4
supersampling per pixel; a later shape covers an earlier one. At scale 2 the same drawing gives
the 64 x 64 image for high-density screens. Pure Python, no dependencies.
"""
import math
import os
import struct
import zlib

SIZE = 32
SAMPLES = 4
INK = (52, 60, 72)
ACCENT = (38, 110, 200)
WARM = (214, 120, 40)
LIGHT = (235, 238, 242)
FILL = (196, 218, 243)
GREY = (140, 148, 160)
PAPER = (255, 255, 255)
GOLD = (240, 196, 60)
RED = (200, 56, 48)
GREEN = (60, 150, 80)


class Icon:
    def __init__(self, scale=1):
        self.scale = scale
        self.pixels = SIZE * scale
        self.per_unit = SAMPLES * scale
        n = self.pixels * SAMPLES
        self.n = n
        self.px = [[None] * n for _ in range(n)]

    def _each(self, test, colour, box=None):
        """Sets every sample whose centre passes the test; box (x0, y0, x1, y1) in units bounds
        the search and must hold every sample that can pass."""
        s = 1.0 / self.per_unit
        if box is None:
            xs, ys = range(self.n), range(self.n)
        else:
            k = self.per_unit
            xs = range(max(0, int(math.floor(box[0] * k)) - 1), min(self.n, int(math.ceil(box[2] * k)) + 1))
            ys = range(max(0, int(math.floor(box[1] * k)) - 1), min(self.n, int(math.ceil(box[3] * k)) + 1))
        for y in ys:
            row = self.px[y]
            cy = (y + 0.5) * s
            for x in xs:
                if test((x + 0.5) * s, cy):
                    row[x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        self._each(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, colour, (x0, y0, x1, y1))

    def frame(self, x0, y0, x1, y1, width, colour):
        self._each(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1
                   and not (x0 + width < x < x1 - width and y0 + width < y < y1 - width), colour, (x0, y0, x1, y1))

    def disc(self, cx, cy, r, colour):
        self._each(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour, (cx - r, cy - r, cx + r, cy + r))

    def ring(self, cx, cy, r, width, colour):
        o = r + width / 2
        self._each(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2, colour, (cx - o, cy - o, cx + o, cy + o))

    def line(self, points, width, colour):
        """A stroke through the points with round joins and ends."""
        h = width / 2
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            dx, dy = bx - ax, by - ay
            length2 = dx * dx + dy * dy

            def near(x, y, ax=ax, ay=ay, dx=dx, dy=dy, length2=length2):
                t = 0 if length2 == 0 else max(0, min(1, ((x - ax) * dx + (y - ay) * dy) / length2))
                return math.hypot(x - ax - t * dx, y - ay - t * dy) <= h
            self._each(near, colour, (min(ax, bx) - h, min(ay, by) - h, max(ax, bx) + h, max(ay, by) + h))

    def closed(self, points, width, colour):
        self.line(list(points) + [points[0]], width, colour)

    def polygon(self, points, colour):
        """The inside of the outline by the even-odd rule."""
        points = list(points)
        edges = list(zip(points, points[1:] + points[:1]))

        def inside(x, y):
            result = False
            for (ax, ay), (bx, by) in edges:
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                    result = not result
            return result
        self._each(inside, colour, (min(p[0] for p in points), min(p[1] for p in points),
                                    max(p[0] for p in points), max(p[1] for p in points)))

    def shape(self, points, fill, stroke=INK, width=2.0):
        """A filled outline stroked on top."""
        if fill:
            self.polygon(points, fill)
        if stroke:
            self.closed(points, width, stroke)

    def dashed(self, points, width, colour, dash=3.0, gap=2.0):
        """A dashed stroke along the points; the pattern runs on across corners."""
        on, left = True, dash
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            length = math.hypot(bx - ax, by - ay)
            at = 0.0
            while at < length - 1e-9:
                step = min(left, length - at)
                if on:
                    t0, t1 = at / length, (at + step) / length
                    self.line([(ax + (bx - ax) * t0, ay + (by - ay) * t0), (ax + (bx - ax) * t1, ay + (by - ay) * t1)], width, colour)
                at += step
                left -= step
                if left <= 1e-9:
                    on = not on
                    left = dash if on else gap

    def erase(self, test, box=None):
        self._each(test, None, box)

    def png(self, monochrome=False):
        """The PNG bytes; monochrome writes each colour as its grey of the same luminance."""
        size = self.pixels
        k = SAMPLES
        count = k * k
        rows = []
        for y in range(size):
            row = bytearray([0])
            lines = self.px[y * k:(y + 1) * k]
            for x in range(size):
                acc = [0, 0, 0, 0]
                for line in lines:
                    for c in line[x * k:(x + 1) * k]:
                        if c:
                            acc[0] += c[0]; acc[1] += c[1]; acc[2] += c[2]; acc[3] += 1
                if acc[3]:
                    r, g, b = acc[0] // acc[3], acc[1] // acc[3], acc[2] // acc[3]
                    if monochrome:
                        r = g = b = grey_of(r, g, b)
                    row += bytes([r, g, b, 255 * acc[3] // count])
                else:
                    row += bytes(4)
            rows.append(bytes(row))

        def chunk(kind, data):
            return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
        header = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)
        return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(b''.join(rows), 9)) + chunk(b'IEND', b'')

    def alpha(self, px, py):
        """The coverage, 0 to 255, of the pixel at column px, row py (image pixels)."""
        k = SAMPLES
        hits = sum(1 for line in self.px[py * k:(py + 1) * k] for c in line[px * k:(px + 1) * k] if c)
        return 255 * hits // (k * k)


# Outlines.

def star(cx, cy, outer, inner, points=5):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / points
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def regular(cx, cy, r, sides, turn=-math.pi / 2):
    return [(cx + r * math.cos(turn + 2 * math.pi * i / sides), cy + r * math.sin(turn + 2 * math.pi * i / sides))
            for i in range(sides)]


def polar(cx, cy, radius, steps=240, turn=-math.pi / 2):
    """The closed outline r = radius(angle) around the centre, angle from the first point."""
    out = []
    for i in range(steps):
        a = 2 * math.pi * i / steps
        r = radius(a)
        out.append((cx + r * math.cos(a + turn), cy + r * math.sin(a + turn)))
    return out


def arc(cx, cy, rx, ry, start, end, steps=48, tilt=0.0):
    """Points along an ellipse from angle start to end (radians, y downwards), turned by tilt."""
    c, s = math.cos(tilt), math.sin(tilt)
    out = []
    for i in range(steps + 1):
        a = start + (end - start) * i / steps
        x, y = rx * math.cos(a), ry * math.sin(a)
        out.append((cx + x * c - y * s, cy + x * s + y * c))
    return out


def ellipse(cx, cy, rx, ry, tilt=0.0, steps=96):
    return arc(cx, cy, rx, ry, 0, 2 * math.pi, steps, tilt)[:-1]


def rounded(x0, y0, x1, y1, r, steps=10):
    """A rounded rectangle's outline."""
    out = []
    for cx, cy, a in ((x1 - r, y0 + r, -math.pi / 2), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, math.pi / 2), (x0 + r, y0 + r, math.pi)):
        out += arc(cx, cy, r, r, a, a + math.pi / 2, steps)
    return out


def turned(points, cx, cy, angle):
    c, s = math.cos(angle), math.sin(angle)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def cubic(p0, p1, p2, p3, steps=32):
    out = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        out.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                    u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
    return out


def quad(p0, p1, p2, steps=24):
    out = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        out.append((u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0], u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1]))
    return out


def arrow_head(icon, tip, toward, length, half_width, colour):
    """A filled triangle with its point at tip, pointing away from toward."""
    dx, dy = tip[0] - toward[0], tip[1] - toward[1]
    d = math.hypot(dx, dy) or 1
    ux, uy = dx / d, dy / d
    bx, by = tip[0] - ux * length, tip[1] - uy * length
    icon.polygon([tip, (bx - uy * half_width, by + ux * half_width), (bx + uy * half_width, by - ux * half_width)], colour)


# The conversion commands' icons: a wave with the nodes the conversion leaves, or a filled shape.
CONVERT_NODES = {'Bezier': (0, 12, 24), 'WeldedBezier': (0, 24), 'UnJoinedBezier': (0, 6, 12, 18, 24),
                 'JoinedBezier': (0, 8, 16, 24), 'FilledShape': None}


def convert_curve(i, kind):
    nodes = CONVERT_NODES[kind]
    if nodes is None:
        i.polygon([(6, 24), (16, 6), (26, 24)], ACCENT)
        return
    points = [(4 + t, 16 - 8 * math.sin(t / 24 * 2 * math.pi)) for t in range(25)]
    i.line(points, 2, INK)
    for x in nodes:
        i.rect(3 + x, 16 - 8 * math.sin(x / 24 * 2 * math.pi) - 1.8, 3 + x + 3.6, 16 - 8 * math.sin(x / 24 * 2 * math.pi) + 1.8, WARM)


# Stroke digits and signs on a 4 x 6 cell, for the few icons that carry a number.
GLYPHS = {
    '0': [[(0, 0), (4, 0), (4, 6), (0, 6), (0, 0)]],
    '1': [[(1, 1), (2.5, 0), (2.5, 6)]],
    '2': [[(0, 0), (4, 0), (4, 3), (0, 3), (0, 6), (4, 6)]],
    '3': [[(0, 0), (4, 0), (4, 6), (0, 6)], [(0.8, 3), (4, 3)]],
    '4': [[(0, 0), (0, 3), (4, 3)], [(4, 0), (4, 6)]],
    '5': [[(4, 0), (0, 0), (0, 3), (4, 3), (4, 6), (0, 6)]],
    ':': [[(2, 1.5), (2, 1.6)], [(2, 4.5), (2, 4.6)]],
    '+': [[(0, 3), (4, 3)], [(2, 1), (2, 5)]],
    '-': [[(0, 3), (4, 3)]],
}


def text(icon, x, y, string, height, width, colour):
    """Draws the string with its top left at (x, y), glyphs height units high."""
    k = height / 6
    for ch in string:
        for stroke in GLYPHS[ch]:
            icon.line([(x + px * k, y + py * k) for px, py in stroke], width, colour)
        x += 6 * k


def grey_of(r, g, b):
    """The grey of a colour's luminance (Rec. 709 weights), 0 to 255."""
    return min(255, int(round(0.2126 * r + 0.7152 * g + 0.0722 * b)))


def write_icons(drawings, folder, scales=(1,), monochrome=False):
    """Renders each drawing to folder/NAME.png, and NAME@2x.png for scale 2; answers the icons
    rendered at scale 1 by name. With monochrome, each also gets its greys-only variant
    NAME-Monochrome.png (and NAME-Monochrome@2x.png), which the Monochrome icon theme shows and
    the Highlight theme tints toward the desktop's accent."""
    os.makedirs(folder, exist_ok=True)
    made = {}
    for name, draw in sorted(drawings.items()):
        for scale in scales:
            icon = Icon(scale)
            draw(icon)
            suffix = '' if scale == 1 else '@%dx' % scale
            with open(os.path.join(folder, name + suffix + '.png'), 'wb') as out:
                out.write(icon.png())
            if monochrome:
                with open(os.path.join(folder, name + '-Monochrome' + suffix + '.png'), 'wb') as out:
                    out.write(icon.png(monochrome=True))
            if scale == 1:
                made[name] = icon
    return made
