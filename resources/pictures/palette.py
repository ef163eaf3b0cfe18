#!/usr/bin/env python3
"""Draws the CAD palette's pictures, which the program puts into the product's bitmap
folder: the page buttons (winsmenu), the group buttons of the built-in pages (winscad,
winsusr), the attribute row (winsatr) and the snap row with its off pictures (winssnp,
winssnp..ex). Each is simple pixel art; the buttons stretch it to their size.
Run it again after changing a picture: python3 palette.py (in this folder)
"""
import os
import math
import struct

WHITE, BLACK, GREY = (255, 255, 255), (0, 0, 0), (128, 128, 128)
FACE, BLUE, RED, GREEN = (236, 233, 216), (0, 64, 192), (200, 0, 0), (0, 128, 0)
NAVY, ORANGE, TEAL = (0, 0, 128), (230, 120, 0), (0, 128, 128)


class Pic:
    def __init__(self, w, h, fill):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c, dash=0):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            if dash and (i // dash) % 2:
                continue
            self.set(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def rect(self, x0, y0, x1, y1, c, fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if x in (x0, x1) or y in (y0, y1):
                    self.set(x, y, c)
                elif fill:
                    self.set(x, y, fill)

    def circle(self, cx, cy, r, c):
        for i in range(360):
            a = math.radians(i)
            self.set(round(cx + r * math.cos(a)), round(cy + r * math.sin(a)), c)

    def frame(self):
        self.rect(0, 0, self.w - 1, self.h - 1, GREY)


def write_bmp(name, pic):
    name = os.path.join('..', 'system', 'Bitmap', name)
    stride = (pic.w * 3 + 3) // 4 * 4
    rows = b''
    for y in range(pic.h - 1, -1, -1):
        row = b''.join(bytes((b, g, r)) for (r, g, b) in pic.px[y])
        rows += row + b'\0' * (stride - len(row))
    info = struct.pack('<IiiHHIIiiII', 40, pic.w, pic.h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    head = b'BM' + struct.pack('<IHHI', 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    open(name, 'wb').write(head + info + rows)


def dots(p, n, c):
    """n small squares in a row along the bottom: the picture's number."""
    for i in range(n):
        x = 3 + (i % 10) * 3
        p.rect(x, p.h - 5, x + 1, p.h - 4, c, c)


def group(i):
    """The built-in CAD groups: a figure for each."""
    p = Pic(32, 24, FACE)
    c = NAVY
    if i == 1:
        p.circle(16, 11, 8, c)
    elif i == 2:
        p.line(4, 18, 28, 4, c)
    elif i == 3:
        p.line(8, 6, 24, 16, c)
        p.rect(6, 4, 10, 8, RED, RED)
        p.rect(22, 14, 26, 18, RED, RED)
    elif i == 4:
        p.line(8, 18, 16, 3, c)
        p.line(16, 3, 24, 18, c)
        p.line(11, 12, 21, 12, c)
    elif i == 5:
        p.line(4, 6, 28, 6, TEAL, 2)
        p.line(4, 12, 28, 12, TEAL, 2)
        p.line(4, 18, 28, 18, TEAL, 2)
    elif i == 6:
        p.rect(5, 3, 27, 19, c)
        p.line(5, 9, 27, 9, c)
        p.line(5, 14, 27, 14, c)
        p.line(14, 3, 14, 19, c)
    elif i == 7:
        p.line(16, 2, 26, 11, c)
        p.line(26, 11, 16, 20, c)
        p.line(16, 20, 6, 11, c)
        p.line(6, 11, 16, 2, c)
    elif i == 8:
        p.rect(8, 10, 24, 19, c)
        p.line(6, 10, 16, 3, c)
        p.line(16, 3, 26, 10, c)
    elif i == 9:
        p.line(4, 11, 26, 11, c)
        p.line(26, 11, 21, 6, c)
        p.line(26, 11, 21, 16, c)
    else:
        p.line(6, 18, 22, 4, ORANGE)
        p.line(8, 20, 24, 6, ORANGE)
        p.line(22, 4, 24, 6, BLACK)
    dots(p, i, GREY)
    p.frame()
    return p


def user(i):
    p = Pic(32, 24, (220, 230, 240))
    p.rect(6, 4, 25, 15, BLUE)
    dots(p, i, BLUE)
    p.frame()
    return p


def page(i):
    p = Pic(64, 36, (210, 225, 250) if i == 1 else (220, 245, 220))
    if i == 1:
        p.circle(20, 17, 10, NAVY)
        p.line(34, 27, 56, 7, NAVY)
    else:
        for k in range(3):
            p.rect(10 + k * 16, 8, 20 + k * 16, 26, GREEN)
    p.frame()
    return p


def attribute(i):
    """Layer, pen pattern, pen width, colour, auxiliary mode, picker, filter, base, settings."""
    p = Pic(24, 24, FACE)
    if i == 1:
        for k in range(3):
            p.rect(4 + k * 2, 2 + k * 3, 19 + k * 2, 7 + k * 3, NAVY)
    elif i == 2:
        p.line(3, 6, 20, 6, BLACK, 3)
    elif i == 3:
        for y in (4, 5, 6, 7):
            p.line(3, y, 20, y, BLACK)
    elif i == 4:
        p.rect(3, 2, 9, 8, RED, RED)
        p.rect(10, 2, 16, 8, GREEN, GREEN)
        p.rect(17, 2, 22, 8, BLUE, BLUE)
    elif i == 5:
        p.line(2, 12, 22, 12, TEAL, 2)
        p.line(12, 2, 12, 22, TEAL, 2)
    elif i == 6:
        p.line(6, 18, 16, 8, BLACK)
        p.rect(15, 3, 20, 8, ORANGE, ORANGE)
    elif i == 7:
        p.line(3, 4, 20, 4, NAVY)
        p.line(3, 4, 10, 12, NAVY)
        p.line(20, 4, 13, 12, NAVY)
        p.line(10, 12, 10, 19, NAVY)
        p.line(13, 12, 13, 19, NAVY)
    elif i == 8:
        p.rect(4, 4, 19, 19, NAVY)
        p.line(4, 4, 19, 19, NAVY)
    else:
        p.circle(12, 12, 7, BLACK)
        p.circle(12, 12, 3, BLACK)
    p.frame()
    return p


def snap(i, on):
    """The snap switches; the off picture is the same figure greyed."""
    c = RED if on else GREY
    p = Pic(24, 24, WHITE if on else FACE)
    if i == 1:
        p.line(4, 19, 19, 4, c)
        p.rect(2, 2, 7, 7, c)
    elif i == 2:
        for k in range(4, 21, 5):
            for m in range(4, 21, 5):
                p.set(k, m, c)
    elif i == 3:
        p.line(3, 18, 18, 5, BLACK)
        p.rect(16, 3, 20, 7, c, c)
    elif i == 4:
        p.line(3, 18, 20, 5, BLACK)
        p.rect(9, 11, 13, 15, c)
    elif i == 5:
        p.line(3, 18, 20, 5, BLACK)
        p.rect(10, 10, 13, 13, c, c)
    elif i == 6:
        p.line(3, 3, 20, 20, BLACK)
        p.line(3, 20, 20, 3, BLACK)
        p.rect(10, 10, 13, 13, c, c)
    elif i == 7:
        p.circle(12, 12, 4, c)
        p.set(12, 12, c)
    elif i == 8:
        p.rect(3, 3, 20, 20, c)
        p.line(3, 12, 20, 12, c, 1)
    else:
        p.rect(8, 8, 15, 15, c)
        p.line(4, 4, 19, 19, c)
    p.frame()
    return p


def inverted(pic):
    """A snap button with an off picture draws both pictures inverted: stored inverted,
    they show as drawn."""
    pic.px = [[(255 - r, 255 - g, 255 - b) for (r, g, b) in row] for row in pic.px]
    return pic


for n in (1, 2):
    write_bmp('winsmenu%03d.bmp' % n, page(n))
for n in range(1, 11):
    write_bmp('winscad%03d.bmp' % n, group(n))
    write_bmp('winsusr%03d.bmp' % n, user(n))
for n in range(1, 10):
    write_bmp('winsatr%03d.bmp' % n, attribute(n))
    write_bmp('winssnp%03d.bmp' % n, inverted(snap(n, True)))
    write_bmp('winssnp%03dex.bmp' % n, inverted(snap(n, False)))
