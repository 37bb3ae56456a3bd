#!/usr/bin/env python3
"""Draws the page's icons, as the program draws its graphs: yellow on blue, the
correlogram of an AR(1) process (bars of 0.7^k on a zero line in a frame).

    python3 web/icons/make_icons.py    (writes icon-192.png, icon-512.png and
                                        favicon.png, 32 pixels, beside itself)
"""
import os
import struct
import zlib

BLUE = (0x00, 0x00, 0xAA)
YELLOW = (0xFF, 0xFF, 0x55)


def picture(size):
    rows = [[BLUE] * size for _ in range(size)]

    def box(x0, y0, x1, y1):
        for y in range(max(0, y0), min(size, y1)):
            for x in range(max(0, x0), min(size, x1)):
                rows[y][x] = YELLOW

    line = max(1, size // 48)
    margin = size // 8
    left, right, top, bottom = margin, size - margin, margin, size - margin
    # the frame
    box(left, top, right, top + line)
    box(left, bottom - line, right, bottom)
    box(left, top, left + line, bottom)
    box(right - line, top, right, bottom)
    # the zero line, low in the frame, and the bars of rho(k) = 0.7^k, k = 0..7
    zero = bottom - (bottom - top) // 6
    box(left, zero - line // 2, right, zero - line // 2 + line)
    reach = zero - top - 2 * line
    lags = 8
    step = (right - left) / (lags + 1)
    bar = max(1, size // 24)
    for k in range(lags):
        x = round(left + step * (k + 1))
        height = round(reach * 0.7 ** k)
        box(x - bar // 2, zero - height, x - bar // 2 + bar, zero)
    return rows


def png(rows):
    size = len(rows)
    raw = b''.join(b'\0' + bytes(c for pixel in row for c in pixel) for row in rows)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


here = os.path.dirname(os.path.abspath(__file__))
for name, size in (('icon-192.png', 192), ('icon-512.png', 512), ('favicon.png', 32)):
    with open(os.path.join(here, name), 'wb') as f:
        f.write(png(picture(size)))
