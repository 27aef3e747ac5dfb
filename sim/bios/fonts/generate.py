#!/usr/bin/env python3
"""Builds the video BIOS character sets (8x8, 8x14, 8x16, code page 437).

Sources, all freely licensed Linux console fonts shipped by Debian:
  8x16, 8x14: Uni2-Terminus16 / Uni2-Terminus14 (package console-setup-linux),
              with Uni3-Terminus* for the few card-suit and gender glyphs
              missing from Uni2; SIL Open Font License 1.1 (LICENSE.OFL).
  8x8:        lat1-08 (package console-data), GNU GPL version 2 (LICENSE.GPL-2);
              the code page 437 glyphs it lacks are reduced from the 8x16 set.
Each glyph is looked up through the font's Unicode table, so every code
lands on its code page 437 position whatever the source font's order.

Drawn here rather than taken from a font, identically styled in all sizes:
the box-drawing range B3h-DAh (the sources approximate double lines by
single ones), the block elements, and the few glyphs no source has.

Usage: generate.py [console-fonts-dir] > ../font_data.cpp
  (default dir /usr/share/consolefonts; needs console-setup-linux and
  console-data installed, or their .deb contents unpacked there).
"""
import gzip
import os
import struct
import sys

FONT_DIR = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/consolefonts"

# Code page 437 as Unicode: 00h-1Fh and 7Fh are the graphic glyphs a PC shows.
CONTROL_GLYPHS = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def cp437_unicode():
    table = [CONTROL_GLYPHS[i] if i < 32 else bytes([i]).decode("cp437") for i in range(256)]
    table[0x7F] = "⌂"
    return table


def load_psf(path):
    """Returns (height, glyph list, {unicode char: glyph index})."""
    data = gzip.open(path).read()
    if data[:2] == b"\x36\x04":  # PSF1
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
        pos = 4 + count * height
        mapping = {}
        if mode & 2:
            for index in range(count):
                while True:
                    (u,) = struct.unpack_from("<H", data, pos)
                    pos += 2
                    if u == 0xFFFF:
                        break
                    if u != 0xFFFE:
                        mapping.setdefault(chr(u), index)
        return height, glyphs, mapping
    if data[:4] == b"\x72\xb5\x4a\x86":  # PSF2
        _, header, flags, count, size, height, width = struct.unpack_from("<7I", data, 4)
        if width != 8:
            raise SystemExit(f"{path}: glyphs are {width} wide, need 8")
        glyphs = [data[header + i * size:header + (i + 1) * size] for i in range(count)]
        pos = header + count * size
        mapping = {}
        index = 0
        while flags & 1 and index < count and pos < len(data):
            b = data[pos]
            if b == 0xFF:
                index += 1
                pos += 1
            elif b == 0xFE:  # combining sequence: not a single character
                while data[pos] != 0xFF:
                    pos += 1
            else:
                n = 1 if b < 0x80 else 2 if b < 0xE0 else 3 if b < 0xF0 else 4
                mapping.setdefault(data[pos:pos + n].decode("utf-8"), index)
                pos += n
        return height, glyphs, mapping
    raise SystemExit(f"{path}: not a PSF font")


# ---- drawn glyphs -------------------------------------------------------

def box_glyph(height, up, down, left, right):
    """A box-drawing glyph; each arm 0 none, 1 single, 2 double line."""
    cx, cy = 3, height // 2 - 1
    rows = [[0] * 8 for _ in range(height)]
    horizontal = max(left, right)
    vertical = max(up, down)

    def offsets(weight):
        return [0] if weight == 1 else [-1, 1] if weight == 2 else []

    def stop(o, near_side, far_side, cross_weight, opposite):
        # How far past the centre one line of an arm runs (-1: stops one
        # pixel short of it). A single line meeting a double one ends on its
        # near line at a T, and on its far line at a corner.
        if o == 0:
            if opposite or cross_weight != 2:
                return 0
            return -1 if near_side and far_side else 1
        side = near_side if o < 0 else far_side
        if side:
            return -1 if side == 2 else 0
        return 1 if cross_weight == 2 else 0

    # Vertical arms: up runs from row 0 down to cy + reach, down mirrors it.
    for weight, sign, opposite in ((up, -1, down), (down, 1, up)):
        for o in offsets(weight):
            reach = stop(o, left, right, horizontal, opposite)
            for y in range(height):
                d = (y - cy) * sign  # distance past the centre towards the far side is negative
                if d >= -reach:
                    rows[y][cx + o] = 1
    for weight, sign, opposite in ((left, -1, right), (right, 1, left)):
        for o in offsets(weight):
            reach = stop(o, up, down, vertical, opposite)
            for x in range(8):
                d = (x - cx) * sign
                if d >= -reach:
                    rows[cy + o][x] = 1
    return bytes(sum(bit << (7 - i) for i, bit in enumerate(r)) for r in rows)


BOX_ARMS = {  # code: (up, down, left, right)
    0xB3: (1, 1, 0, 0), 0xB4: (1, 1, 1, 0), 0xB5: (1, 1, 2, 0), 0xB6: (2, 2, 1, 0),
    0xB7: (0, 2, 1, 0), 0xB8: (0, 1, 2, 0), 0xB9: (2, 2, 2, 0), 0xBA: (2, 2, 0, 0),
    0xBB: (0, 2, 2, 0), 0xBC: (2, 0, 2, 0), 0xBD: (2, 0, 1, 0), 0xBE: (1, 0, 2, 0),
    0xBF: (0, 1, 1, 0), 0xC0: (1, 0, 0, 1), 0xC1: (1, 0, 1, 1), 0xC2: (0, 1, 1, 1),
    0xC3: (1, 1, 0, 1), 0xC4: (0, 0, 1, 1), 0xC5: (1, 1, 1, 1), 0xC6: (1, 1, 0, 2),
    0xC7: (2, 2, 0, 1), 0xC8: (2, 0, 0, 2), 0xC9: (0, 2, 0, 2), 0xCA: (2, 0, 2, 2),
    0xCB: (0, 2, 2, 2), 0xCC: (2, 2, 0, 2), 0xCD: (0, 0, 2, 2), 0xCE: (2, 2, 2, 2),
    0xCF: (1, 0, 2, 2), 0xD0: (2, 0, 1, 1), 0xD1: (0, 1, 2, 2), 0xD2: (0, 2, 1, 1),
    0xD3: (2, 0, 0, 1), 0xD4: (1, 0, 0, 2), 0xD5: (0, 1, 0, 2), 0xD6: (0, 2, 0, 1),
    0xD7: (2, 2, 1, 1), 0xD8: (1, 1, 2, 2), 0xD9: (1, 0, 1, 0), 0xDA: (0, 1, 0, 1),
}


def block_glyph(height, code):
    half = height // 2
    if code == 0xDB:
        return bytes([0xFF] * height)
    if code == 0xDC:
        return bytes([0] * half + [0xFF] * (height - half))
    if code == 0xDF:
        return bytes([0xFF] * half + [0] * (height - half))
    if code == 0xDD:
        return bytes([0xF0] * height)
    if code == 0xDE:
        return bytes([0x0F] * height)
    if code == 0xB0:
        return bytes([0x88 if y % 2 == 0 else 0x22 for y in range(height)])
    if code == 0xB1:
        return bytes([0xAA if y % 2 == 0 else 0x55 for y in range(height)])
    if code == 0xB2:
        return bytes([0x77 if y % 2 == 0 else 0xDD for y in range(height)])
    raise KeyError(code)


BLOCK_CODES = (0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF)

# Our own drawings, 16 rows; the 14-row set drops the first and last row.
DRAWN_16 = {
    0x03: ["........", "........", "........", "........", ".##.##..", "#######.", "#######.", "#######.",
           "#######.", ".#####..", "..###...", "...#....", "........", "........", "........", "........"],
    0x08: ["########", "########", "########", "########", "########", "########", "###..###", "##....##",
           "##....##", "###..###", "########", "########", "########", "########", "########", "########"],
    0x09: ["........", "........", "........", "........", "........", "..####..", ".##..##.", ".#....#.",
           ".#....#.", ".##..##.", "..####..", "........", "........", "........", "........", "........"],
    0x0A: ["########", "########", "########", "########", "########", "##....##", "#..##..#", "#.####.#",
           "#.####.#", "#..##..#", "##....##", "########", "########", "########", "########", "########"],
    0x0D: ["........", "........", "...####.", "...#..#.", "...####.", "...#....", "...#....", "...#....",
           "...#....", "...#....", ".###....", "####....", ".##.....", "........", "........", "........"],
    0x0E: ["........", "........", "..######", "..#....#", "..######", "..#....#", "..#....#", "..#....#",
           "..#....#", "..#..###", "###.####", "###..##.", "##......", "........", "........", "........"],
    0x10: ["........", "........", "#.......", "##......", "###.....", "####....", "#####...", "######..",
           "#####...", "####....", "###.....", "##......", "#.......", "........", "........", "........"],
    0x11: ["........", "........", "......#.", ".....##.", "....###.", "...####.", "..#####.", ".######.",
           "..#####.", "...####.", "....###.", ".....##.", "......#.", "........", "........", "........"],
    0x16: ["........", "........", "........", "........", "........", "........", "........", "........",
           "#######.", "#######.", "#######.", "#######.", "........", "........", "........", "........"],
    0x1E: ["........", "........", "........", "........", "...#....", "...#....", "..###...", "..###...",
           ".#####..", ".#####..", "#######.", "#######.", "........", "........", "........", "........"],
    0x1F: ["........", "........", "........", "........", "#######.", "#######.", ".#####..", ".#####..",
           "..###...", "..###...", "...#....", "...#....", "........", "........", "........", "........"],
}


def art(rows):
    return bytes(int(r.replace(".", "0").replace("#", "1"), 2) for r in rows)


def reduce_to_8(glyph16):
    """An 8-row glyph from a 16-row one: each row pair ORed together."""
    return bytes(glyph16[2 * i] | glyph16[2 * i + 1] for i in range(8))


# ---- assembly -----------------------------------------------------------

def terminus_set(height):
    _, g2, m2 = load_psf(os.path.join(FONT_DIR, f"Uni2-Terminus{height}.psf.gz"))
    _, g3, m3 = load_psf(os.path.join(FONT_DIR, f"Uni3-Terminus{height}.psf.gz"))
    out = []
    for code, ch in enumerate(cp437_unicode()):
        if code in BOX_ARMS:
            out.append(box_glyph(height, *BOX_ARMS[code]))
        elif code in BLOCK_CODES:
            out.append(block_glyph(height, code))
        elif code in DRAWN_16:
            glyph = art(DRAWN_16[code])
            out.append(glyph if height == 16 else glyph[1:15])
        elif code == 0:
            out.append(bytes(height))
        elif ch in m2:
            out.append(g2[m2[ch]])
        elif ch in m3:
            out.append(g3[m3[ch]])
        else:
            raise SystemExit(f"no {height}-row glyph for {code:02X}h ({ch})")
    return out


def eight_row_set(set16):
    _, glyphs, mapping = load_psf(os.path.join(FONT_DIR, "lat1-08.psf.gz"))
    out = []
    for code, ch in enumerate(cp437_unicode()):
        if code in BOX_ARMS:
            out.append(box_glyph(8, *BOX_ARMS[code]))
        elif code in BLOCK_CODES:
            out.append(block_glyph(8, code))
        elif code == 0:
            out.append(bytes(8))
        elif ch in mapping and code not in DRAWN_16:
            out.append(glyphs[mapping[ch]])
        else:
            out.append(reduce_to_8(set16[code]))
    return out


def emit(name, glyphs, height):
    print(f"const uint8_t {name}[256 * {height}] = {{")
    for code, glyph in enumerate(glyphs):
        assert len(glyph) == height
        print("    " + ", ".join(f"0x{b:02X}" for b in glyph) + f",  // {code:02X}h")
    print("};")


def main():
    set16 = terminus_set(16)
    set14 = terminus_set(14)
    set8 = eight_row_set(set16)
    print("// Generated by sim/bios/fonts/generate.py; do not edit. Glyph sources and")
    print("// their licences: sim/bios/fonts/README.md.")
    print('#include "bios/font_data.h"')
    print()
    print("namespace sim::fonts {")
    print()
    emit("FONT_8X8", set8, 8)
    print()
    emit("FONT_8X14", set14, 14)
    print()
    emit("FONT_8X16", set16, 16)
    print()
    print("}  // namespace sim::fonts")


if __name__ == "__main__":
    main()
