// The register-level helpers of the miscellaneous graphics tests: glyphs
// into the character generator, the virtual screen width, smooth panning,
// the split line, the unchained 256-colour mode's pixels and text, and the
// DAC palettes.
#pragma once

#include <cstdint>

// The retrace waits of pan_to and set_split_line give up after this many
// status reads, so a board whose status register never shows vertical
// retrace cannot hang them (about four frames of the slowest mode).
constexpr uint32_t RETRACE_READ_LIMIT = 65536;

// count x 32 bytes from `source` into plane 2 from character `first` on
// (32 bytes per character, characters 200h-2FFh are the cells of block 1),
// then the text-mode access back.
void load_glyphs(const uint8_t* source, uint16_t first, uint16_t count);
// CR13 = characters / 2; BIOS data word 044Ah = characters.
void set_virtual_width(uint16_t characters);
// Smooth pan to pixel x, scan line y: start address during the display,
// preset row scan and pixel panning in the retrace.
void pan_to(uint16_t x, uint16_t y);
// Line compare = line (CR18, CR07 bit 4, CR09 bit 6), written after the
// start of a vertical retrace.
void set_split_line(uint16_t line);

// A pixel of the unchained 360 x 480 mode (90 bytes per line).
void put_pixel_x(uint16_t x, uint16_t y, uint8_t colour);
// Text from the 8 x 16 BIOS set in that mode; set bits only, each as
// `scale` pixels on `scale` lines (1 pixel on 2 lines when scale is 0).
void draw_text_x(uint16_t y, uint16_t x, const char* text, uint8_t colour, int scale, int height);

// Mode 13h: 200 rows of the colours 1, 2, ..., 255, 0, 1 from x = 30 to
// 286, so that every palette entry shows as a column.
void draw_palette_bars();

void load_color_wheel();
void load_rgb_ramps();
// 3DAh bit 0 seen 1, then 0, at most 65536 reads each.
void wait_blank_end();
// DAC entry n copied into entry n - 1 (FFh for n = 0), each access after a blank.
void rotate_dac_entry(uint8_t n);
// Keyboard BIOS function 01h: 1 when a key is waiting.
uint8_t key_waiting();
