#!/usr/bin/env python3
"""Draws the module's pictures (bitmaps and icons) into this folder.

Each picture is simple pixel art at the size and with the colour key its user expects:
the key colour marks transparent pixels of a bitmap; icons carry their own mask.
Run it again after changing a picture: python3 draw.py
"""
import struct

MAGENTA, GREEN, RED = (255, 0, 255), (0, 255, 0), (255, 0, 0)
BLACK, WHITE, GREY, DARK = (0, 0, 0), (255, 255, 255), (128, 128, 128), (64, 64, 64)
BLUE, NAVY, YELLOW, LIGHT = (0, 0, 255), (0, 0, 128), (255, 220, 0), (192, 192, 192)
DGREEN, ORANGE = (0, 128, 0), (255, 128, 0)


class Pic:
    def __init__(self, w, h, fill):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c, fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge:
                    self.set(x, y, c)
                elif fill is not None:
                    self.set(x, y, fill)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.set(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def paste(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                self.set(ox + x, oy + y, other.px[y][x])


def write_bmp(name, pic):
    stride = (pic.w * 3 + 3) // 4 * 4
    rows = b''
    for y in range(pic.h - 1, -1, -1):
        row = b''.join(bytes((b, g, r)) for (r, g, b) in pic.px[y])
        rows += row + b'\0' * (stride - len(row))
    info = struct.pack('<IiiHHIIiiII', 40, pic.w, pic.h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    head = b'BM' + struct.pack('<IHHI', 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    open(name, 'wb').write(head + info + rows)


def write_ico(name, pics, key=MAGENTA):
    """pics: pictures of several sizes; pixels of the key colour are transparent."""
    images = []
    for pic in pics:
        xor, mask = b'', b''
        mstride = (pic.w + 31) // 32 * 4
        for y in range(pic.h - 1, -1, -1):
            bits = 0
            for x, c in enumerate(pic.px[y]):
                clear = c == key
                xor += bytes((0, 0, 0, 0)) if clear else bytes((c[2], c[1], c[0], 255))
                if clear:
                    bits |= 1 << (mstride * 8 - 1 - x)
            mask += bits.to_bytes(mstride, 'big')
        info = struct.pack('<IiiHHIIiiII', 40, pic.w, pic.h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
        images.append((pic, info + xor + mask))
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for pic, data in images:
        out += struct.pack('<BBBBHHII', pic.w % 256, pic.h % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    open(name, 'wb').write(out + b''.join(d for _, d in images))


def check_box(state, dim):
    """One 16 x 16 state image: 0 none, 1 green, 2 empty box, 3 ticked, 4 grey ticked."""
    p = Pic(16, 16, MAGENTA)
    ink = GREY if dim else BLACK
    if state == 1:
        p.rect(3, 3, 12, 12, DGREEN, GREEN)
    elif state >= 2:
        p.rect(2, 2, 13, 13, ink, LIGHT if (dim or state == 4) else WHITE)
        if state >= 3:
            tick = GREY if (dim or state == 4) else BLACK
            for i, (x, y) in enumerate([(4, 7), (5, 8), (6, 9), (7, 8), (8, 7), (9, 6), (10, 5), (11, 4)]):
                p.set(x, y, tick)
                p.set(x, y + 1, tick)
    return p


def state_images():
    strip = Pic(16 * 9, 16, MAGENTA)
    for i, (state, dim) in enumerate([(0, 0), (1, 0), (2, 0), (3, 0), (4, 0), (1, 1), (2, 1), (3, 1), (4, 1)]):
        strip.paste(check_box(state, dim), 16 * i, 0)
    return strip


def switch(kind, on):
    """10 x 10 switch icons on green: a pencil (draw), an arrow (select), a box arrow (export)."""
    p = Pic(10, 10, GREEN)
    c = (BLUE if kind == 'draw' else NAVY if kind == 'select' else ORANGE) if on else GREY
    if kind == 'draw':
        p.line(1, 8, 8, 1, c)
        p.line(2, 8, 8, 2, c)
        p.set(1, 9, BLACK if on else GREY)
    elif kind == 'select':
        for y in range(8):
            p.line(1, 1 + y, 1 + y // 2 + 1, 1 + y, c)
        p.line(4, 6, 7, 9, c)
    else:
        p.rect(0, 3, 6, 9, c)
        p.line(3, 6, 9, 0, c)
        p.line(6, 0, 9, 0, c)
        p.line(9, 0, 9, 3, c)
    if not on:
        p.set(0, 0, DARK)
    return p


def type_icons():
    """The DM filter's type icons, 16 x 16 each on red: ?, face, line, circle, arc, point,
    arrow, and the letters Z, A, C, D."""
    strip = Pic(16 * 11, 16, RED)
    letters = {
        0: ['.###.', '#...#', '...#.', '..#..', '.....', '..#..'],
        7: ['#####', '...#.', '..#..', '.#...', '#####'],
        8: ['.###.', '#...#', '#####', '#...#', '#...#'],
        9: ['.####', '#....', '#....', '#....', '.####'],
        10: ['####.', '#...#', '#...#', '#...#', '####.'],
    }
    for i in range(11):
        p = Pic(16, 16, RED)
        if i in letters:
            rows = letters[i]
            for y, row in enumerate(rows):
                for x, ch in enumerate(row):
                    if ch == '#':
                        for dy in (0, 1):
                            for dx in (0, 1):
                                p.set(3 + 2 * x + dx, 2 + 2 * y + dy, NAVY)
        elif i == 1:
            p.rect(2, 3, 13, 12, NAVY, (128, 160, 255))
        elif i == 2:
            p.line(1, 12, 6, 4, NAVY)
            p.line(6, 4, 10, 10, NAVY)
            p.line(10, 10, 14, 3, NAVY)
        elif i in (3, 4):
            for k in range(64):
                import math
                a = 2 * math.pi * k / 64
                if i == 4 and not (0 <= a <= math.pi):
                    continue
                p.set(round(7.5 + 5.5 * math.cos(a)), round(8.5 - 5.5 * math.sin(a)), NAVY)
        elif i == 5:
            p.rect(6, 6, 9, 9, NAVY, NAVY)
        elif i == 6:
            p.line(2, 8, 13, 8, NAVY)
            p.line(13, 8, 9, 4, NAVY)
            p.line(13, 8, 9, 12, NAVY)
        strip.paste(p, 16 * i, 0)
    return strip


def point_toolbar():
    """Five 16 x 16 buttons on green: first, previous, next, last, search."""
    strip = Pic(80, 16, GREEN)
    shapes = [
        [(3, 3, 3, 12), ('tri', 12, 3, 5)],
        [('tri', 11, 3, 6)],
        [('tri', 5, 3, 11)],
        [('tri', 4, 3, 11), (12, 3, 12, 12)],
    ]
    for i, parts in enumerate(shapes):
        for part in parts:
            if part[0] == 'tri':
                _, tip_from, y0, tip_to = part
                for k in range(10):
                    x = tip_from + (tip_to - tip_from) * k // 9
                    h = k * 5 // 9 if tip_from > tip_to else (9 - k) * 5 // 9
                    for y in range(7 - h, 8 + h + 1):
                        strip.set(16 * i + x, y + 0, NAVY)
            else:
                x0, y0, x1, y1 = part
                strip.rect(16 * i + x0, y0, 16 * i + x1, y1, NAVY, NAVY)
    # a magnifier
    for y in range(16):
        for x in range(16):
            d = (x - 6) ** 2 + (y - 6) ** 2
            if 12 <= d <= 22:
                strip.set(64 + x, y, BLACK)
            elif d < 12:
                strip.set(64 + x, y, WHITE)
    strip.line(64 + 9, 9, 64 + 14, 14, DARK)
    strip.line(64 + 10, 9, 64 + 14, 13, DARK)
    return strip


def menu_face():
    """The face of the classic menu's large buttons, 56 x 16, stretched to each button."""
    p = Pic(56, 16, LIGHT)
    for y in range(16):
        shade = 235 - y * 4
        for x in range(56):
            p.set(x, y, (shade, shade, min(255, shade + 12)))
    p.line(0, 0, 55, 0, WHITE)
    p.line(0, 0, 0, 15, WHITE)
    p.line(0, 15, 55, 15, GREY)
    p.line(55, 0, 55, 15, GREY)
    return p


def refresh_button():
    """22 x 22: a drawing sheet with a circular arrow (redraw)."""
    p = Pic(22, 22, LIGHT)
    p.rect(3, 2, 16, 19, DARK, WHITE)
    for y in range(22):
        for x in range(22):
            d = (x - 13) ** 2 + (y - 13) ** 2
            if 20 <= d <= 34 and not (x > 13 and y < 13):
                p.set(x, y, DGREEN)
    p.line(13, 6, 17, 8, DGREEN)
    p.line(17, 8, 14, 11, DGREEN)
    return p


def tab_icon(kind, size):
    p = Pic(size, size, MAGENTA)
    s = size / 16
    def r(x0, y0, x1, y1, c, f=None):
        p.rect(int(x0 * s), int(y0 * s), int(x1 * s), int(y1 * s), c, f)
    def l(x0, y0, x1, y1, c):
        p.line(int(x0 * s), int(y0 * s), int(x1 * s), int(y1 * s), c)
    if kind == 501:    # a drawing sheet
        r(2, 1, 13, 14, DARK, WHITE)
        for y in (4, 7, 10):
            l(4, y, 11, y, BLUE)
    elif kind == 502:  # a pen on a line
        l(2, 13, 13, 2, NAVY)
        l(3, 13, 13, 3, NAVY)
        l(1, 15, 15, 15, BLACK)
    elif kind == 503:  # a colour palette
        r(1, 3, 14, 12, DARK, WHITE)
        for i, c in enumerate((RED, GREEN, BLUE, YELLOW)):
            r(3 + 3 * i, 6, 4 + 3 * i, 9, c, c)
    elif kind == 504:  # a lettered label
        r(1, 3, 14, 12, DARK, YELLOW)
        l(4, 10, 7, 5, BLACK)
        l(7, 5, 10, 10, BLACK)
        l(5, 8, 9, 8, BLACK)
    elif kind == 10137:  # an open folder
        r(1, 4, 14, 13, DARK, YELLOW)
        r(1, 2, 6, 4, DARK, YELLOW)
        l(3, 8, 15, 8, DARK)
    return p


def photo_icon():
    """16 x 16: a camera, the mark of a point with a registered photograph."""
    p = Pic(16, 16, MAGENTA)
    p.rect(5, 2, 10, 4, BLACK, DARK)
    p.rect(0, 4, 15, 14, BLACK, DARK)
    p.rect(4, 6, 11, 12, BLACK, WHITE)
    p.rect(6, 8, 9, 10, NAVY, NAVY)
    return p


PALETTE = [NAVY, RED, DGREEN, ORANGE, BLUE, DARK, (128, 0, 128), (0, 128, 128)]


def glyph(cmd, size):
    """A button image of a command: a shape and a colour of its own, on green (the mask)."""
    p = Pic(size, size, GREEN)
    k = size // 16
    c = PALETTE[(cmd // 7) % len(PALETTE)]
    kind = cmd % 7
    lo, hi = 2 * k, size - 1 - 2 * k
    mid = size // 2
    if kind == 0:
        p.rect(lo, lo, hi, hi, BLACK, c)
    elif kind == 1:
        for y in range(size):
            for x in range(size):
                if (x - mid + 0.5) ** 2 + (y - mid + 0.5) ** 2 <= (mid - 2 * k) ** 2:
                    p.set(x, y, c)
    elif kind == 2:
        for y in range(lo, hi + 1):
            half = (y - lo) // 2
            for x in range(mid - half, mid + half + 1):
                p.set(x, y, c)
    elif kind == 3:
        p.rect(lo, lo + 2 * k, hi, lo + 5 * k, BLACK, c)
        p.rect(lo, hi - 5 * k, hi, hi - 2 * k, BLACK, WHITE)
    elif kind == 4:
        for t in range(-k, k + 1):
            p.line(lo, mid + t, hi, mid + t, c)
            p.line(mid + t, lo, mid + t, hi, c)
    elif kind == 5:
        for y in range(lo, hi + 1):
            half = mid - 2 * k - abs(y - mid)
            for x in range(mid - half, mid + half + 1):
                p.set(x, y, c)
    else:
        p.rect(lo, lo, hi, hi, c, WHITE)
        p.line(lo, lo, hi, hi, c)
        p.line(hi, lo, lo, hi, c)
    # a mark in one corner by the command, so that shapes of one kind differ
    corner = (cmd // 56) % 4
    mx, my = (0 if corner in (0, 3) else size - 3 * k), (0 if corner < 2 else size - 3 * k)
    p.rect(mx, my, mx + 2 * k, my + 2 * k, BLACK, YELLOW)
    return p


def strip(cmds, size):
    """The images of a tool-bar resource side by side, one per command."""
    out = Pic(size * len(cmds), size, GREEN)
    for i, cmd in enumerate(cmds):
        out.paste(glyph(cmd, size), i * size, 0)
    return out


TOOLBARS = {
    4353: [33179, 33178, 57650, 57651, 57652, 32920, 32919, 32921, 32923, 32929, 33134, 33135, 33118, 32785, 32945],
    4354: [32773, 32774, 32858, 32859, 32860, 32912, 33028, 33029, 33053, 33054, 33056, 33024, 33410, 33429, 33413,
           33412, 33414, 33415, 33416, 33417, 33418, 33419, 33444, 33443, 33440, 33442, 33148],
    4355: [32773, 32774, 32858, 32859, 32860, 32861, 32912, 33028, 33029, 33053, 33054, 33056, 57635, 57634, 57637,
           33024, 33150, 33410, 33429, 33428, 33413, 33412, 33414, 33415, 33416, 33417, 33418, 33419, 33444, 33443,
           33440, 33442, 33148],
    4356: [33539, 33579, 33580, 33581, 33538, 32901, 33550, 33582, 33584, 33583, 32906, 32903, 33558, 33559, 33126,
           33125, 33124],
    4357: [33740, 33737, 33738, 33739, 33741, 33742, 33743, 33744],
    4358: [32823, 32822, 32821, 32820, 32829, 32827, 32828, 33147, 33270, 33149],
    4359: [33190, 33195, 33196, 33197, 33198, 33199],
    4360: [33082, 33081, 33108, 33114, 33128, 33130, 33129, 33131, 33127, 33133, 33132, 33836],
    4361: [33542, 33543, 33545, 33544],
    4365: [33565, 33635, 32770],
    4366: [33183, 33184, 33185, 33187, 33180, 33181, 33182, 33186],
}
# 48 x 48: the classic survey settings bar's ten images (three No/name modes, defaults,
# zoom off and on, parts, checks, whole view, part drawings), the DB and the data bars
CLASSIC = {
    4362: [33569, 33579, 33580, 33538, 33570, 33571 + 7, 32906, 33571, 33429, 32903],
    4363: [33542, 33543, 33545, 33544],
    4364: [33564, 33565, 33566, 33567, 33568],
}


write_bmp('state514.bmp', state_images())
for bid, (kind, on) in {3051: ('draw', 1), 3052: ('draw', 0), 3053: ('select', 1), 3054: ('select', 0),
                        3055: ('export', 1), 3056: ('export', 0)}.items():
    write_bmp('switch%d.bmp' % bid, switch(kind, on))
write_bmp('refresh10079.bmp', refresh_button())
write_bmp('types4003.bmp', type_icons())
write_bmp('menuface10138.bmp', menu_face())
write_bmp('points10149.bmp', point_toolbar())
for iid in (501, 502, 503, 504):
    write_ico('tab%d.ico' % iid, [tab_icon(iid, 16), tab_icon(iid, 32)])
write_ico('photo460.ico', [photo_icon()])
write_ico('folder10137.ico', [tab_icon(10137, 16), tab_icon(10137, 24), tab_icon(10137, 32)])
# The parcel list's tool-bar buttons: 16 x 16 files of the product's bitmap folder, grey
# (0xC0C0C0) as the transparent colour. One file a name as Windows sees it: the bar also asks
# for "SvyKKtBar\\New.bmp" and "Extract_Off.Bmp", which the file lookup finds here.
PARCEL_BAR = [
    ('SvyKktBar', 'New.bmp', 6237), ('VPartMngToolBar', 'Prop.bmp', 6236), ('VPartMngToolBar', 'Edit.bmp', 6238),
    ('VPartMngToolBar', 'Calc.bmp', 6239), ('VPartMngToolBar', 'Print.bmp', 6240),
    ('VPartMngToolBar', 'Delete.bmp', 6241), ('VPartMngToolBar', 'Sort.bmp', 6243),
    ('VPartMngToolBar', 'Arrange.bmp', 6242), ('SvyKktBar', 'NoChg.bmp', 6248), ('SvyKktBar', 'Jisan_KY.bmp', 6245),
    ('SvyKktBar', 'Jisan_3T.bmp', 6246), ('SvyKktBar', 'KKTurn.bmp', 6253), ('VPartMngToolBar', 'Srch.bmp', 6244),
    ('VPartMngToolBar', 'Pick.bmp', 6255), ('SvyKktBar', 'Extract_Off.bmp', 6249), ('SvyKktBar', 'Extract_On.Bmp', 6250),
]


def on_grey(pic):
    for y in range(pic.h):
        for x in range(pic.w):
            if pic.px[y][x] == GREEN:
                pic.px[y][x] = LIGHT
    return pic


import os
for folder, name, cmd in PARCEL_BAR:
    os.makedirs(os.path.join('..', 'system', 'Bitmap', folder), exist_ok=True)
    write_bmp(os.path.join('..', 'system', 'Bitmap', folder, name), on_grey(glyph(cmd, 16)))
for tid, cmds in TOOLBARS.items():
    write_bmp('toolbar%d.bmp' % tid, strip(cmds, 16))
for tid, cmds in CLASSIC.items():
    write_bmp('classic%d.bmp' % tid, strip(cmds, 48))
