// The drawing steps of the write mode tests. Each programs the registers it
// needs, writes the A000h window and puts back what it changed: GR05 and
// GR0B bits are ORed in and XORed out again, SR02 goes back to 0Fh.
#pragma once

#include <cstdint>

#include "video/register_map.h"

// The GR0B settings the tests use.
constexpr uint8_t X8_WITH_LATCHES = gr::CONFIG_X8 | gr::CONFIG_EXTENDED_WRITE | gr::CONFIG_EIGHT_BYTE_LATCHES;
constexpr uint8_t EXPAND_X8 = gr::CONFIG_X8 | gr::CONFIG_EXTENDED_WRITE;    // write modes 4/5, mode 5Fh
constexpr uint8_t EXPAND_X16 = gr::CONFIG_EXTENDED_WRITE | gr::CONFIG_X16;  // write modes 4/5, mode 64h

constexpr int BAND_ROWS = 16;
constexpr int BAND_GROUPS = 80;  // groups of eight pixels in a 640-pixel row

// Band colours: b for the whole band, b + k for its k-th group of pixels;
// after each band b grows by 50h and starts again at 0 on reaching F0h.
uint8_t next_band_colour(uint8_t base);

// 16 rows of CPU-written pixels from `offset` (window offset, GR09 = bank),
// group k in colour base + k, one or two bytes per pixel; GR09 follows the
// writes across the end of the window.
void band_cpu(uint32_t offset, uint8_t bank, uint8_t base, int pixel_bytes);
// 16 rows of 80 expanded addresses, GR01 (and GR11) = base + k before
// address k, each written with `data` in write mode 4.
void band_expand(uint16_t offset, uint8_t bank, uint8_t base, int pixel_bytes, uint8_t gr0b_bits, uint8_t data);
// Write mode 1 copies: for GR09 = 0, step, ... up to last_bank, `count`
// addresses read from source + i and written to i.
void scroll_latches(uint16_t source, uint32_t count, uint8_t last_bank, uint8_t bank_step, bool x8);
// `count` addresses from 0 written with `data` in write mode 5.
void fill_expand(uint8_t gr0b_bits, uint8_t bank, uint8_t data, uint32_t count, uint8_t background,
                 uint8_t foreground);
// The 16 rows of the glyph at segment:offset `glyph`, one byte per pixel
// row, 80 addresses apart from `offset`, in write mode 4 or 5.
void glyph_expand(uint16_t glyph_segment, uint16_t glyph_offset, uint16_t offset, uint8_t bank, uint8_t write_mode,
                  uint8_t gr0b_bits, int pixel_bytes);
// One byte at `offset` with GR01 = GR11 = foreground (the write mode is
// the caller's).
void byte_expand(uint8_t data, uint16_t offset, uint8_t foreground, uint8_t bank);
// `value` to window offsets 0 to FFFEh.
void fill_window_bytes(uint8_t value);
