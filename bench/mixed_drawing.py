#!/usr/bin/env python3
"""Writes the synthetic drawings the converter is timed on: SVG files of the mix users draw.

Per 1,000 elements: 500 closed paths of 3 to 6 cubic curves, 200 rectangles (half of them
rounded), 200 ellipses and 100 short texts in DejaVu Sans; a tenth of the shapes filled with a
linear or radial gradient of three stops, some with opacity; every element two groups deep,
each group translated; a 1600 x 1200 canvas. The same seed writes the same bytes.

    bench/mixed_drawing.py OUTPUT_DIR [COUNT ...]    (counts default to 1000 10000 100000)

writes OUTPUT_DIR/mixed-COUNT.svg for each count. With --shared-gradients N the gradient-filled
shapes share N definitions (each picks one of them) and the files are mixed-COUNT-sharedN.svg:
the drawings an SVG export should write with no more definitions than it read.
"""
import math
import os
import random
import sys

WIDTH, HEIGHT = 1600, 1200
SEED = 20261219
WORDS = ["north", "valve", "pump", "rack 4", "door", "cable", "node 12", "exit", "tank",
         "main", "sensor", "fan", "B-7", "motor", "gate", "relay"]


def colour(rng):
    return "#%02x%02x%02x" % (rng.randrange(256), rng.randrange(256), rng.randrange(256))


def closed_curve(rng, cx, cy, radius):
    """A closed path of 3 to 6 cubic curves around (cx, cy)."""
    count = rng.randint(3, 6)
    angles = sorted(rng.uniform(0, 2 * math.pi) for _ in range(count))
    points = []
    for angle in angles:
        r = radius * rng.uniform(0.5, 1.0)
        points.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    parts = ["M%.1f,%.1f" % points[0]]
    for i in range(count):
        x0, y0 = points[i]
        x1, y1 = points[(i + 1) % count]
        c1 = (x0 + rng.uniform(-radius, radius) * 0.5, y0 + rng.uniform(-radius, radius) * 0.5)
        c2 = (x1 + rng.uniform(-radius, radius) * 0.5, y1 + rng.uniform(-radius, radius) * 0.5)
        parts.append("C%.1f,%.1f %.1f,%.1f %.1f,%.1f" % (c1 + c2 + (x1, y1)))
    parts.append("Z")
    return " ".join(parts)


def gradient(rng, ident, defs):
    stops = "".join('<stop offset="%s" stop-color="%s"/>' % (offset, colour(rng)) for offset in ("0", "0.5", "1"))
    if rng.random() < 0.5:
        defs.append('<linearGradient id="%s" x1="0" y1="0" x2="1" y2="%.2f">%s</linearGradient>'
                    % (ident, rng.uniform(0, 1), stops))
    else:
        defs.append('<radialGradient id="%s" cx="%.2f" cy="%.2f" r="%.2f">%s</radialGradient>'
                    % (ident, rng.uniform(0.3, 0.7), rng.uniform(0.3, 0.7), rng.uniform(0.4, 0.8), stops))
    return "url(#%s)" % ident


def shared_gradients(count):
    """A picker of one of count gradient definitions, made once, in place of gradient()."""
    pool_rng, pool = random.Random(SEED - count), []
    references = [gradient(pool_rng, "s%d" % n, pool) for n in range(count)]
    return pool, lambda rng, ident, defs: rng.choice(references)


def element(rng, index, defs, fill_gradient=gradient):
    """One element of the mix, its kind fixed by its place in each run of 1,000."""
    slot = index % 1000
    x, y = rng.uniform(20, WIDTH - 120), rng.uniform(20, HEIGHT - 120)
    if slot % 10 == 9:  # 100 in 1,000
        return ('<text x="%.1f" y="%.1f" font-family="DejaVu Sans" font-size="%d" fill="%s">%s</text>'
                % (x, y, rng.choice((9, 10, 12, 14)), colour(rng), rng.choice(WORDS)))
    if rng.random() < 0.1:
        fill = fill_gradient(rng, "g%d" % index, defs)
    else:
        fill = colour(rng)
    style = 'fill="%s" stroke="%s" stroke-width="%.1f"' % (fill, colour(rng), rng.uniform(0.5, 3))
    if rng.random() < 0.08:
        style += ' opacity="%.2f"' % rng.uniform(0.3, 0.9)
    shape = slot % 10
    if shape < 5:  # 500 in 1,000
        return '<path d="%s" %s/>' % (closed_curve(rng, x, y, rng.uniform(10, 60)), style)
    if shape < 7:  # 200 in 1,000, half rounded
        rounded = ' rx="%.1f"' % rng.uniform(3, 12) if shape == 6 else ""
        return ('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f"%s %s/>'
                % (x, y, rng.uniform(10, 100), rng.uniform(10, 80), rounded, style))
    return ('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" %s/>'  # 200 in 1,000
            % (x, y, rng.uniform(5, 50), rng.uniform(5, 40), style))


def drawing(count, shared=0):
    rng = random.Random(SEED + count)
    defs, body = [], []
    fill_gradient = gradient
    if shared:
        defs, fill_gradient = shared_gradients(shared)
    outer_size, inner_size = 100, 10
    index = 0
    while index < count:
        body.append('<g transform="translate(%.1f,%.1f)">' % (rng.uniform(-20, 20), rng.uniform(-20, 20)))
        for _ in range(outer_size // inner_size):
            if index >= count:
                break
            body.append('<g transform="translate(%.1f,%.1f)">' % (rng.uniform(-10, 10), rng.uniform(-10, 10)))
            for _ in range(inner_size):
                if index >= count:
                    break
                body.append(element(rng, index, defs, fill_gradient))
                index += 1
            body.append("</g>")
        body.append("</g>")
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<defs>%s</defs>\n<rect width="%d" height="%d" fill="white"/>\n%s\n</svg>\n'
            % (WIDTH, HEIGHT, WIDTH, HEIGHT, "\n".join(defs), WIDTH, HEIGHT, "\n".join(body)))


def main(argv):
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    args = argv[2:]
    shared = 0
    if "--shared-gradients" in args:
        at = args.index("--shared-gradients")
        shared = int(args[at + 1])
        del args[at:at + 2]
    os.makedirs(argv[1], exist_ok=True)
    for count in [int(c) for c in args] or [1000, 10000, 100000]:
        name = "mixed-%d.svg" % count if not shared else "mixed-%d-shared%d.svg" % (count, shared)
        with open(os.path.join(argv[1], name), "w", encoding="utf-8") as out:
            out.write(drawing(count, shared))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
