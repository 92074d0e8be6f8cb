#!/usr/bin/env python3
"""Writes red-disc-on-white.png: a 240 x 160 RGB picture, white with a red disc of radius 45
centred at (165, 80), hard-edged so that the white is one colour. Written byte by byte here
(zlib and the PNG chunks), apart from the program's own writers. Run from this folder."""
import struct
import zlib

WIDTH, HEIGHT, CX, CY, R = 240, 160, 165, 80, 45


def chunk(kind, data):
    body = kind + data
    return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)


rows = b''
for y in range(HEIGHT):
    rows += b'\x00'
    for x in range(WIDTH):
        inside = (x + 0.5 - CX) ** 2 + (y + 0.5 - CY) ** 2 <= R * R
        rows += b'\xff\x00\x00' if inside else b'\xff\xff\xff'
png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', WIDTH, HEIGHT, 8, 2, 0, 0, 0))
       + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))
with open('red-disc-on-white.png', 'wb') as f:
    f.write(png)
