#!/usr/bin/env python3
"""Draws the placeholder images of the three skins (plain shapes: buttons with their glyphs, bars,
backgrounds) and writes them as PNG (and three baseline JPEGs) into skins/<program>/. Run it again
after changing a drawing; the images are kept in the repository, so the build does not need it."""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(fill) for _ in range(w * h)]

    def put(self, x, y, c, cover=1.0):
        if 0 <= x < self.w and 0 <= y < self.h and cover > 0:
            d = self.px[y * self.w + x]
            a = c[3] / 255.0 * min(cover, 1.0)
            da = d[3] / 255.0
            oa = a + da * (1 - a)
            if oa <= 0:
                self.px[y * self.w + x] = [0, 0, 0, 0]
                return
            for i in range(3):
                d[i] = int(round((c[i] * a + d[i] * da * (1 - a)) / oa))
            d[3] = int(round(oa * 255))

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.put(x, y, c)

    def round_rect(self, x0, y0, x1, y1, r, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                cx = min(max(x + 0.5, x0 + r), x1 - r)
                cy = min(max(y + 0.5, y0 + r), y1 - r)
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                self.put(x, y, c, r - d + 0.5 if r > 0 else 1.0)

    def circle(self, cx, cy, r, c):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                self.put(x, y, c, r - d + 0.5)

    def line(self, x0, y0, x1, y1, width, c):
        minx, maxx = int(min(x0, x1) - width - 1), int(max(x0, x1) + width + 2)
        miny, maxy = int(min(y0, y1) - width - 1), int(max(y0, y1) + width + 2)
        dx, dy = x1 - x0, y1 - y0
        ll = dx * dx + dy * dy or 1
        for y in range(miny, maxy):
            for x in range(minx, maxx):
                px, py = x + 0.5, y + 0.5
                t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / ll))
                d = math.hypot(px - (x0 + t * dx), py - (y0 + t * dy))
                self.put(x, y, c, width / 2.0 - d + 0.5)

    def frame(self, x0, y0, x1, y1, width, c):
        self.rect(x0, y0, x1, y0 + width, c)
        self.rect(x0, y1 - width, x1, y1, c)
        self.rect(x0, y0, x0 + width, y1, c)
        self.rect(x1 - width, y0, x1, y1, c)

    def vgradient(self, top, bottom):
        for y in range(self.h):
            t = y / max(1, self.h - 1)
            c = [int(top[i] + (bottom[i] - top[i]) * t) for i in range(4)]
            for x in range(self.w):
                self.px[y * self.w + x] = list(c)

    def png(self, path):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                raw.extend(bytes(self.px[y * self.w + x]))

        def chunk(t, d):
            return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)

        data = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', self.w, self.h, 8, 6, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))
        with open(path, 'wb') as f:
            f.write(data)

    def jpeg(self, path):
        write_jpeg(path, self)


# ---------------------------------------------------------------- a small baseline JPEG encoder

ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7, 14,
          21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53,
          60, 61, 54, 47, 55, 62, 63]
QL = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29,
      51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92, 49, 64, 78, 87, 103, 121,
      120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
QC = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99,
      99, 99, 99, 99] + [99] * 32
# The standard Huffman tables (ITU T.81, Annex K): code-length counts and symbols.
DC_L = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_C = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_L = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d], bytes.fromhex(
    '01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a25262728292a3435363738393a'
    '434445464748494a535455565758595a636465666768696a737475767778797a838485868788898a92939495969798999aa2a3a4a5a6a7a8a9'
    'aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8f9fa'))
AC_C = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], bytes.fromhex(
    '000102031104052131061241510761711322328108144291a1b1c109233352f0156272d10a162434e125f11718191a262728292a35363738'
    '393a434445464748494a535455565758595a636465666768696a737475767778797a82838485868788898a92939495969798999aa2a3a4a5'
    'a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8e9eaf2f3f4f5f6f7f8f9fa'))


def huff_codes(spec):
    counts, symbols = spec
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(counts[length - 1]):
            codes[symbols[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


class Bits:
    def __init__(self):
        self.out, self.acc, self.n = bytearray(), 0, 0

    def put(self, value, length):
        for i in range(length - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.n += 1
            if self.n == 8:
                self.out.append(self.acc)
                if self.acc == 0xFF:
                    self.out.append(0)
                self.acc, self.n = 0, 0

    def flush(self):
        while self.n:
            self.put(1, 1)


COS = [[math.cos((2 * x + 1) * u * math.pi / 16) * (math.sqrt(0.5) if u == 0 else 1) / 2 for x in range(8)]
       for u in range(8)]


def fdct(block):
    tmp = [[sum(COS[u][x] * block[y * 8 + x] for x in range(8)) for u in range(8)] for y in range(8)]
    return [sum(COS[v][y] * tmp[y][u] for y in range(8)) for v in range(8) for u in range(8)]


def category(v):
    v = abs(v)
    n = 0
    while v:
        n += 1
        v >>= 1
    return n


def write_jpeg(path, canvas):
    w, h = canvas.w, canvas.h
    dcl, dcc, acl, acc = huff_codes(DC_L), huff_codes(DC_C), huff_codes(AC_L), huff_codes(AC_C)
    planes = [[0.0] * (w * h) for _ in range(3)]
    for i, (r, g, b, _) in enumerate(canvas.px):
        planes[0][i] = 0.299 * r + 0.587 * g + 0.114 * b - 128
        planes[1][i] = -0.168736 * r - 0.331264 * g + 0.5 * b
        planes[2][i] = 0.5 * r - 0.418688 * g - 0.081312 * b
    bits = Bits()
    pred = [0, 0, 0]
    for by in range(0, h, 8):
        for bx in range(0, w, 8):
            for ci in range(3):
                block = [planes[ci][min(by + y, h - 1) * w + min(bx + x, w - 1)] for y in range(8) for x in range(8)]
                q = QL if ci == 0 else QC
                coef = fdct(block)
                zz = [int(round(coef[ZIGZAG[k]] / q[ZIGZAG[k]])) for k in range(64)]
                dch, ach = (dcl, acl) if ci == 0 else (dcc, acc)
                diff = zz[0] - pred[ci]
                pred[ci] = zz[0]
                cat = category(diff)
                bits.put(*dch[cat])
                if cat:
                    bits.put(diff if diff > 0 else diff + (1 << cat) - 1, cat)
                run = 0
                for k in range(1, 64):
                    v = zz[k]
                    if v == 0:
                        run += 1
                        continue
                    while run > 15:
                        bits.put(*ach[0xF0])
                        run -= 16
                    cat = category(v)
                    bits.put(*ach[(run << 4) | cat])
                    bits.put(v if v > 0 else v + (1 << cat) - 1, cat)
                    run = 0
                if run:
                    bits.put(*ach[0x00])
    bits.flush()

    def seg(marker, payload):
        return struct.pack('>HH', marker, len(payload) + 2) + payload

    out = b'\xff\xd8'
    out += seg(0xFFE0, b'JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00')
    out += seg(0xFFDB, b'\x00' + bytes(QL[z] for z in ZIGZAG) + b'\x01' + bytes(QC[z] for z in ZIGZAG))
    out += seg(0xFFC0, struct.pack('>BHHB', 8, h, w, 3) + b'\x01\x11\x00\x02\x11\x01\x03\x11\x01')
    for cls_id, spec in ((0x00, DC_L), (0x10, AC_L), (0x01, DC_C), (0x11, AC_C)):
        out += seg(0xFFC4, bytes([cls_id]) + bytes(spec[0]) + bytes(spec[1]))
    out += seg(0xFFDA, b'\x03\x01\x00\x02\x11\x03\x11\x00\x3f\x00')
    out += bytes(bits.out) + b'\xff\xd9'
    with open(path, 'wb') as f:
        f.write(out)


# ---------------------------------------------------------------- the drawings

WHITE = (255, 255, 255, 255)


def glyph(c, kind, color, box):
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    s = min(x1 - x0, y1 - y0) * 0.22
    if kind == 'min':
        c.line(cx - s, cy, cx + s, cy, 1.6, color)
    elif kind == 'max':
        c.frame(int(cx - s), int(cy - s), int(cx + s) + 1, int(cy + s) + 1, 1, color)
    elif kind == 'restore':
        c.frame(int(cx - s + 2), int(cy - s), int(cx + s) + 1, int(cy + s) - 1, 1, color)
        c.frame(int(cx - s), int(cy - s + 2), int(cx + s) - 1, int(cy + s) + 1, 1, color)
    elif kind == 'close':
        c.line(cx - s, cy - s, cx + s, cy + s, 1.6, color)
        c.line(cx - s, cy + s, cx + s, cy - s, 1.6, color)


def title_button(path, w, h, bg, kind, color=WHITE):
    c = Canvas(w, h, bg)
    glyph(c, kind, color, (0, 0, w, h))
    c.png(path)


def round_button(path, size, bg, kind, color=WHITE):
    c = Canvas(size, size)
    c.circle(size / 2.0, size / 2.0, size / 2.0 - 1, bg)
    glyph(c, kind, color, (0, 0, size, size))
    c.png(path)


def bar(path, w, h, top, bottom, radius):
    src = Canvas(w, h)
    src.vgradient(top, bottom)
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            cx = min(max(x + 0.5, radius), w - radius)
            cy = min(max(y + 0.5, radius), h - radius)
            cover = radius - math.hypot(x + 0.5 - cx, y + 0.5 - cy) + 0.5 if radius else 1
            c.put(x, y, src.px[y * w + x], cover)
    c.png(path)


def ostrelin(d):
    logo = Canvas(20, 20)
    logo.round_rect(0, 0, 20, 20, 4, (240, 140, 30, 255))
    logo.circle(10, 10, 5, WHITE)
    logo.png(os.path.join(d, 'logo.png'))
    looks = {'': (51, 51, 51, 255), '_hover': (85, 85, 85, 255), '_pushed': (34, 34, 34, 255)}
    for kind in ('min', 'max', 'restore', 'close'):
        for suffix, bg in looks.items():
            if kind == 'close' and suffix:
                bg = (232, 17, 35, 255) if suffix == '_hover' else (160, 10, 25, 255)
            title_button(os.path.join(d, 'btn_game_%s%s.png' % (kind, suffix)), 26, 23, bg, kind)
    title_button(os.path.join(d, 'btn_newmin.png'), 24, 24, (0, 0, 0, 160), 'min')
    title_button(os.path.join(d, 'btn_newmin_hover.png'), 24, 24, (60, 60, 60, 220), 'min')
    title_button(os.path.join(d, 'btn_newclose.png'), 24, 24, (0, 0, 0, 160), 'close')
    title_button(os.path.join(d, 'btn_newclose_hover.png'), 24, 24, (232, 17, 35, 230), 'close')
    msgbox_close(d)


def msgbox_close(d):
    title_button(os.path.join(d, 'btn_close.png'), 24, 24, (0, 0, 0, 0), 'close', (140, 140, 140, 255))
    title_button(os.path.join(d, 'btn_close_hover.png'), 24, 24, (0, 0, 0, 0), 'close', (232, 17, 35, 255))


def launcher(d):
    bg = Canvas(980, 520)
    inner = Canvas(980, 520)
    inner.vgradient((24, 44, 84, 255), (10, 18, 36, 255))
    for y in range(520):
        for x in range(980):
            cx = min(max(x + 0.5, 12), 968)
            cy = min(max(y + 0.5, 12), 508)
            bg.put(x, y, inner.px[y * 980 + x], 12 - math.hypot(x + 0.5 - cx, y + 0.5 - cy) + 0.5)
    bg.png(os.path.join(d, 'background.png'))
    round_button(os.path.join(d, 'min.png'), 49, (255, 255, 255, 60), 'min')
    round_button(os.path.join(d, 'close.png'), 49, (255, 255, 255, 60), 'close')
    bar(os.path.join(d, 'progress_bg.png'), 920, 22, (30, 30, 40, 255), (50, 50, 60, 255), 11)
    bar(os.path.join(d, 'progress_fore.png'), 920, 22, (90, 220, 120, 255), (40, 160, 80, 255), 11)
    strip = Canvas(135, 29)
    for i, bgc in enumerate(((136, 136, 136, 255), (232, 17, 35, 255), (160, 10, 25, 255))):
        cell = Canvas(45, 29, bgc)
        glyph(cell, 'close', WHITE, (0, 0, 45, 29))
        for y in range(29):
            for x in range(45):
                strip.px[y * 135 + i * 45 + x] = list(cell.px[y * 45 + x])
    strip.png(os.path.join(d, 'pay_close.png'))


def msgbox_images(d):
    """The message box's images: its shadow, close button, warning icon and OK button."""
    shadow = Canvas(30, 30)
    for y in range(30):
        for x in range(30):
            dx = max(0, 9 - x, x - 20)
            dy = max(0, 9 - y, y - 20)
            dist = math.hypot(dx, dy)
            shadow.px[y * 30 + x] = [0, 0, 0, int(max(0.0, 1 - dist / 9.0) ** 2 * 90)]
    shadow.png(os.path.join(d, 'shadow.png'))
    msgbox_close(d)
    icon = Canvas(60, 60)
    icon.circle(30, 30, 28, (255, 170, 0, 255))
    icon.line(30, 16, 30, 36, 5, WHITE)
    icon.circle(30, 45, 3, WHITE)
    icon.png(os.path.join(d, 'icon_warning.png'))
    confirm = Canvas(96, 32)
    confirm.round_rect(0, 0, 96, 32, 4, (0, 138, 255, 40))
    confirm.frame(0, 0, 96, 32, 1, (0, 138, 255, 255))
    confirm.png(os.path.join(d, 'confirm.png'))


def gameloader(d):
    title_button(os.path.join(d, 'gmin_normal.png'), 24, 24, (0, 0, 0, 0), 'min', (120, 120, 120, 255))
    title_button(os.path.join(d, 'gmin_hover.png'), 24, 24, (220, 220, 220, 255), 'min', (60, 60, 60, 255))
    title_button(os.path.join(d, 'gclose_normal.png'), 28, 30, (0, 0, 0, 0), 'close', (120, 120, 120, 255))
    title_button(os.path.join(d, 'gclose_hover.png'), 28, 30, (232, 17, 35, 255), 'close')
    bar(os.path.join(d, 'gprogress_bk.png'), 530, 13, (70, 60, 50, 255), (90, 80, 70, 255), 3)
    bar(os.path.join(d, 'gprogress_fore.png'), 530, 13, (255, 190, 60, 255), (230, 140, 20, 255), 3)
    msgbox_images(d)
    for name, top, bottom in (('zorv', (40, 70, 40, 255), (10, 30, 10, 255)),
                              ('gruq', (70, 40, 40, 255), (30, 10, 10, 255)),
                              ('yelt', (40, 40, 80, 255), (10, 10, 40, 255))):
        c = Canvas(240, 155)
        c.vgradient(top, bottom)
        c.jpeg(os.path.join(d, '%s_download_bk.jpg' % name))


def main():
    for name, draw in (('Ostrelin', ostrelin), ('OstrelinRes', msgbox_images), ('launcher', launcher),
                       ('GameLoader', gameloader)):
        d = os.path.join(HERE, name)
        os.makedirs(d, exist_ok=True)
        draw(d)


if __name__ == '__main__':
    main()
