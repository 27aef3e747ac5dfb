// The source pictures of the BitBLT tests, drawn with the CPU through the
// 64 KB window at A000h before any transfer. Every fill starts at window
// offset 0 with bank 0 selected (the mode set selects it) and steps the
// bank by 64 KB whenever the window offset wraps, also when a line's gap to
// the next line makes it wrap.
//
// 64 KB is GR09 + 16 in 4 KB units, or + 4 where the mode set chose 16 KB
// units (GR0B bit 5; the BIOS does so for mode 5Fh on boards above 1 MB):
// a fixed step of 16 would scatter the picture over memory there.
#pragma once

#include <cstdint>

// Boxes: shape 0 640x480 and shape 1 640x240 at pitch 640, shape 3 160x120
// at pitch 640, shape 4 64x64 at pitch 1024, all at the top left. Seed 0:
// each byte the low 8 bits of its column; otherwise before each byte the
// seed is XORed with 0Bh and written (seed 0Fh: 04h, 0Fh, 04h, ...).
void fill_box(int shape, uint8_t seed);
// Bank 0, then 640x480 bytes of 00h.
void clear_screen();
// system_buffer from offset 0, lines packed: shape 3 160x120, shape 4
// 64x64, each byte its column number.
void fill_system_buffer(int shape);
// 16-bit pixels, low byte first: for i = 0-127, j = 0-255, five pixels of
// i x 256 + j (256 lines of 640 pixels at pitch 1280).
void fill_ramp_16();
// 128 lines of 640 16-bit pixels alternating FFFFh and F800h.
void fill_stripes_16();
// 24-bit spectrum at pitch 2048: `row_pairs` pairs of equal lines; pair r
// holds 256 pixels (r, 00h, k), 256 pixels (r, k, FFh) and 128 pixels
// (r, FFh, s), s falling from FFh by one after each of the first
// (255 - r) / 2 + 1 pixels (bytes in memory order). Bank 0 again at the end.
void fill_spectrum_24(int row_pairs);

// The patterns of the pattern and colour-expansion tests, byte by byte
// from video memory offset 0 (bank 0).
void write_pattern_8();      // 8 rows of 18h..1Fh
void write_pattern_16();     // 8 rows of 8 pixels: even rows FFh 00h, odd rows 00h FFh
void write_pattern_32();     // 8 rows of 8 pixels (v, v, v, 00h), v = FFh - 20h x row
void write_mono_pattern_8();   // 64 bytes CCh, 33h, ...
void write_mono_pattern_16();  // 128 bytes 33h, CCh, ... (also the 32-bit one)
