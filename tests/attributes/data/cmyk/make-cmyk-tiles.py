#!/usr/bin/env python3
"""Writes the hand-made CMYK TIFF tiles the pattern tests read (tests/app/data/make-cmyk-pattern.py
loads tiff() from here): each TIFF is laid out byte by
byte here (little-endian, uncompressed, one strip), apart from the program's own writer."""
import struct

def tiff(width, height, samples_per_pixel, pixels, extra=None, width_tag=None, strip_at=None):
    entries = []
    def entry(tag, kind, count, value):
        entries.append((tag, kind, count, value))
    header = 8
    data_offset = header
    strip = bytes(pixels)
    # IFD after the strip, word aligned.
    ifd_offset = data_offset + len(strip) + (len(strip) & 1)
    entry(256, 4, 1, width_tag if width_tag is not None else width)   # ImageWidth
    entry(257, 4, 1, height)                                            # ImageLength
    entry(259, 3, 1, 1)                                                 # Compression: none
    entry(262, 3, 1, 5)                                                 # Photometric: separated
    entry(273, 4, 1, strip_at if strip_at is not None else data_offset)                                       # StripOffsets
    entry(277, 3, 1, samples_per_pixel)                                 # SamplesPerPixel
    entry(278, 4, 1, height)                                            # RowsPerStrip
    entry(279, 4, 1, len(strip))  # StripByteCounts
    entry(284, 3, 1, 1)                                            # PlanarConfiguration
    if extra is not None:
        entry(338, 3, 1, extra)                                         # ExtraSamples
    # BitsPerSample: one 8 per sample, kept after the IFD.
    entries.sort()
    ifd_size = 2 + 12 * (len(entries) + 1) + 4
    bits_offset = ifd_offset + ifd_size
    entries.append((258, 3, samples_per_pixel, bits_offset))
    entries.sort()
    out = bytearray(b"II*\0" + struct.pack("<I", ifd_offset))
    out += strip + (b"\0" if len(strip) & 1 else b"")
    out += struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        if kind == 3 and count == 1:
            out += struct.pack("<HHIHH", tag, kind, count, value, 0)
        else:
            out += struct.pack("<HHII", tag, kind, count, value)
    out += struct.pack("<I", 0)
    out += struct.pack("<" + "H" * samples_per_pixel, *([8] * samples_per_pixel))
    return bytes(out)

def main():
    # 2 x 2 CMYK: (0,0) cyan, (1,0) magenta + black 64, (0,1) no ink, (1,1) cyan 128 + yellow 255.
    cmyk = [255, 0, 0, 0,   0, 255, 0, 64,
            0, 0, 0, 0,     128, 0, 255, 0]
    open("cmyk-2x2.tif", "wb").write(tiff(2, 2, 4, cmyk))
    # The same with alpha (unassociated): 255, 128, 0, 255.
    cmyka = [255, 0, 0, 0, 255,   0, 255, 0, 64, 128,
             0, 0, 0, 0, 0,       128, 0, 255, 0, 255]
    open("cmyka-2x2.tif", "wb").write(tiff(2, 2, 5, cmyka, extra=2))
    # Hostile: a strip that lies beyond the end of the file, and a width of 2^31.
    open("cmyk-strip-past-end.tif", "wb").write(tiff(2, 2, 4, cmyk, strip_at=100000))
    open("cmyk-huge-width.tif", "wb").write(tiff(2, 2, 4, cmyk, width_tag=0x80000000))


if __name__ == "__main__":
    main()
