#!/usr/bin/env python3
"""Draws the document view's small images into res/:
  frameH.bmp, frameV.bmp   the splitter strips between the panes (horizontal and vertical bar,
                           stretched by the filler panes to their size): a neutral grey bevel that
                           reads on light and dark schemes alike;
  images/transcribecursor32.png  the transcription pen cursor, 32 x 32, tip (hot spot) at (0, 0).
Usage: scripts/make-document-images.py [res-folder]"""
import math
import os
import struct
import sys
import zlib


def write_bmp(path, width, height, pixel):
    """24-bit uncompressed BMP; pixel(x, y) -> (r, g, b), y from the top."""
    row = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):  # bottom-up rows
        line = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        line += b"\0" * (row - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def write_png(path, width, height, pixel):
    """8-bit RGBA PNG; pixel(x, y) -> (r, g, b, a)."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw += bytes(pixel(x, y))

    def chunk(kind, payload):
        body = kind + payload
        return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# Bevel across the bar: light edge, body, dark edge (grey levels).
BEVEL = [176, 160, 150, 144, 140, 136, 128, 96]


def grey(level):
    return (level, level, level)


def frame_h(x, y):
    return grey(BEVEL[y])


def frame_v(x, y):
    return grey(BEVEL[x])


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy)), t


def pen(x, y):
    # A pen lying from the tip at the top left towards the bottom right: a cone for the first
    # quarter, then a body of constant width with a dark cap.
    cx, cy = x + 0.5, y + 0.5
    d, t = segment_distance(cx, cy, 0.0, 0.0, 23.0, 23.0)
    radius = 3.2 * min(1.0, t / 0.28) if t < 1.0 else 3.2
    if d <= radius - 1.0:
        if t > 0.82:
            return (40, 40, 40, 255)  # cap
        if t < 0.12:
            return (20, 20, 20, 255)  # lead
        return (255, 255, 255, 255)
    if d <= radius + 0.6 or (t <= 0.05 and d <= 1.2):
        return (0, 0, 0, 255)
    return (0, 0, 0, 0)


def main():
    res = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "res")
    os.makedirs(os.path.join(res, "images"), exist_ok=True)
    write_bmp(os.path.join(res, "frameH.bmp"), 16, len(BEVEL), frame_h)
    write_bmp(os.path.join(res, "frameV.bmp"), len(BEVEL), 16, frame_v)
    write_png(os.path.join(res, "images", "transcribecursor32.png"), 32, 32, pen)


if __name__ == "__main__":
    main()
