"""Reads a screen grab in X window dump form (xwd -root) and checks what a drawing shows there.

  screen-probe GRAB rect X0 Y0 X1 Y1
      The outline of the rectangle with those screen corners is drawn dark (most pixels within
      two pixels of each edge's middle half are dark) and its inside, away from the edges, is
      white. Exits 0 when both hold, else 1 with what was seen.
  screen-probe GRAB oval X0 Y0 X1 Y1
      The same for the ellipse inscribed in that rectangle.
  screen-probe GRAB line X0 Y0 X1 Y1
      A line is drawn dark from the first point to the second (most pixels within two pixels of
      the middle half of the segment are dark).
  screen-probe GRAB pixel X Y
      Prints the pixel's red, green and blue.
  screen-probe GRAB ink X0 Y0 X1 Y1
      Prints how many pixels of the rectangle are dark (their channels summing below 3 x 128).
  screen-probe GRAB page-origin X Y
      From a white point of an empty part of the page, walks left and up while the pixels stay
      white and prints the screen point of the page's top-left corner.
  screen-probe GRAB png X Y WIDTH HEIGHT OUT
      Writes that part of the grab to OUT as an 8-bit RGB PNG (what png-compare reads).
  screen-probe GRAB menu-titles X Y WIDTH
      The titles of the menu bar whose top-left inside corner is X Y, WIDTH wide: one line each,
      left to right, "LEFT RIGHT MIDDLE-Y" (screen pixels) of its dark text.
"""
import struct
import sys
import zlib


def read_xwd(path):
    with open(path, "rb") as f:
        data = f.read()
    header_size = struct.unpack(">I", data[0:4])[0]
    byte_order = ">" if struct.unpack(">I", data[0:4])[0] < 0x10000 else "<"
    fields = struct.unpack(byte_order + "25I", data[:100])
    (header_size, _version, _format, depth, width, height, _xoffset, image_byte_order, _unit,
     _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual, red_mask, green_mask, blue_mask,
     _bits_rgb, _entries, ncolors) = fields[:20]
    if bits_per_pixel not in (24, 32):
        sys.exit(f"screen-probe: {bits_per_pixel} bits per pixel is not handled")
    # Rows are padded to bytes_per_line; pixels within a row are packed.
    pixel_bytes = bits_per_pixel // 8
    start = header_size + ncolors * 12
    pixels = data[start:start + bytes_per_line * height]
    order = "<" if image_byte_order == 0 else ">"

    def shift_of(mask):
        s = 0
        while mask and not (mask >> s) & 1:
            s += 1
        return s

    shifts = [(red_mask, shift_of(red_mask)), (green_mask, shift_of(green_mask)),
              (blue_mask, shift_of(blue_mask))]

    def pixel(x, y):
        if not (0 <= x < width and 0 <= y < height):
            return None
        at = y * bytes_per_line + x * pixel_bytes
        value = int.from_bytes(pixels[at:at + pixel_bytes], "little" if order == "<" else "big")
        return tuple((value & m) >> s for m, s in shifts)

    return width, height, pixel


# A one-point black line drawn between two pixel rows comes out as two rows of mid grey.
def dark(rgb):
    return rgb is not None and max(rgb) < 170


def white(rgb):
    return rgb is not None and min(rgb) > 235


# A selection handle of the factory theme ("CLV_Graphic_Handle", a clear blue): where one sits on
# an outline it covers the line, so the outline counts as drawn there.
def handle_blue(rgb):
    return rgb is not None and abs(rgb[0] - 41) < 40 and abs(rgb[1] - 112) < 40 and abs(rgb[2] - 235) < 40


def outline_ink(rgb):
    return dark(rgb) or handle_blue(rgb)


def check_rect(pixel, x0, y0, x1, y1):
    left, right = sorted((x0, x1))
    top, bottom = sorted((y0, y1))
    problems = []
    edges = {
        "top": [(x, top) for x in range(left + (right - left) // 4, right - (right - left) // 4)],
        "bottom": [(x, bottom) for x in range(left + (right - left) // 4, right - (right - left) // 4)],
        "left": [(left, y) for y in range(top + (bottom - top) // 4, bottom - (bottom - top) // 4)],
        "right": [(right, y) for y in range(top + (bottom - top) // 4, bottom - (bottom - top) // 4)],
    }
    for name, points in edges.items():
        hits = 0
        for x, y in points:
            near = [pixel(x + dx, y + dy) for dx in range(-2, 3) for dy in range(-2, 3)]
            hits += any(outline_ink(p) for p in near)
        if hits < 0.9 * len(points):
            problems.append(f"{name} edge dark at {hits} of {len(points)} points")
    inside = [(x, y) for x in range(left + 6, right - 5, 3) for y in range(top + 6, bottom - 5, 3)]
    not_white = [(x, y, pixel(x, y)) for x, y in inside if not white(pixel(x, y))]
    if len(not_white) > 0.02 * max(1, len(inside)):
        problems.append(f"inside not white at {len(not_white)} of {len(inside)} points, e.g. {not_white[:3]}")
    return problems


def check_oval(pixel, x0, y0, x1, y1):
    import math
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    rx, ry = abs(x1 - x0) / 2, abs(y1 - y0) / 2
    problems = []
    outline = [(round(cx + rx * math.cos(a)), round(cy + ry * math.sin(a)))
               for a in (i * 2 * math.pi / 120 for i in range(120))]
    hits = sum(any(outline_ink(pixel(x + dx, y + dy)) for dx in range(-2, 3) for dy in range(-2, 3))
               for x, y in outline)
    if hits < 0.9 * len(outline):
        problems.append(f"outline dark at {hits} of {len(outline)} points")
    inside = [(round(cx + f * (rx - 6) * math.cos(a)), round(cy + f * (ry - 6) * math.sin(a)))
              for f in (0.2, 0.5, 0.9) for a in (i * 2 * math.pi / 40 for i in range(40))]
    not_white = [(x, y, pixel(x, y)) for x, y in inside if not white(pixel(x, y))]
    if len(not_white) > 0.02 * len(inside):
        problems.append(f"inside not white at {len(not_white)} of {len(inside)} points, e.g. {not_white[:3]}")
    return problems


def check_line(pixel, x0, y0, x1, y1):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    points = [(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps))
              for i in range(steps // 4, steps - steps // 4 + 1)]
    hits = sum(any(dark(pixel(x + dx, y + dy)) for dx in range(-2, 3) for dy in range(-2, 3)) for x, y in points)
    if hits < 0.9 * len(points):
        return [f"line dark at {hits} of {len(points)} points"]
    return []


def write_png(pixel, x0, y0, width, height, out):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y) or (0, 0, 0)) for x in range(x0, x0 + width))
                    for y in range(y0, y0 + height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def menu_titles(pixel, x0, y0, width):
    """The titles of a menu bar from its top-left inside corner: (left, right, middle y) of each
    run of dark text columns, left to right. The bar ends at the first row down whose colour
    leaves the bar's; titles are parted by gaps far wider than the ones between letters."""
    background = pixel(x0 + 1, y0 + 1)
    if background is None:
        return []
    bottom = y0 + 1
    while bottom < y0 + 60 and pixel(x0 + 1, bottom) == background:
        bottom += 1
    gap = 8
    titles, start, last = [], None, None
    for x in range(x0, x0 + width):
        inked = any((p := pixel(x, y)) and dark(p) for y in range(y0 + 1, bottom))
        if inked:
            if start is None or x - last > gap:
                if start is not None:
                    titles.append((start, last))
                start = x
            last = x
    if start is not None:
        titles.append((start, last))
    middle = (y0 + bottom) // 2
    return [(left, right, middle) for left, right in titles]


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    _width, _height, pixel = read_xwd(argv[1])
    if argv[2] == "pixel":
        print(*pixel(int(argv[3]), int(argv[4])))
        return 0
    if argv[2] == "page-origin":
        x, y = int(argv[3]), int(argv[4])
        if not white(pixel(x, y)):
            sys.exit(f"screen-probe: ({x}, {y}) is not white: {pixel(x, y)}")
        while white(pixel(x - 1, y)):
            x -= 1
        while white(pixel(x, y - 1)):
            y -= 1
        print(x, y)
        return 0
    if argv[2] == "menu-titles":
        for title in menu_titles(pixel, *map(int, argv[3:6])):
            print(*title)
        return 0
    if argv[2] == "png":
        write_png(pixel, *map(int, argv[3:7]), argv[7])
        return 0
    if argv[2] == "ink":
        # The dark pixels (channels summing below 3 x 128) of the rectangle X0 Y0 X1 Y1.
        x0, y0, x1, y1 = map(int, argv[3:7])
        print(sum(1 for y in range(y0, y1) for x in range(x0, x1)
                  if (p := pixel(x, y)) and sum(p) < 3 * 128))
        return 0
    if argv[2] in ("rect", "oval", "line"):
        check = {"rect": check_rect, "oval": check_oval, "line": check_line}[argv[2]]
        problems = check(pixel, *map(int, argv[3:7]))
        for p in problems:
            print(p)
        return 1 if problems else 0
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
