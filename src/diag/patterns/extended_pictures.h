// The pictures of the extended modes, drawn straight into video memory
// through the 64 KB window at A000h, switching the GR09 bank as they grow,
// so that they exercise the board's memory and bank logic as well as its
// display. No frame around them: the pattern tests set the mode first and
// finish afterwards, and the hardware cursor tests draw the same pictures
// as backgrounds of their own.
//
// Banks: GR09 counts in 4 KB units (16 per 64 KB) unless GR0B bit 5 makes
// them 16 KB (4 per 64 KB). A picture that steps GR09 by a fixed number
// keeps stepping by it whatever GR0B says, and every bank value reaches the
// 8-bit register as its low 8 bits. Every picture leaves GR09 = 0.
//
// All arguments are 16-bit values, as the pattern tests pass them.
#pragma once

#include <cstdint>

// 16-colour planar picture of modes 58h, 5Dh, 6Ah and 6Ch (write mode 2,
// bands of masked bytes). In mode 58h GR09 is never written.
void draw_16color_screen(uint16_t mode);

// 256-colour picture of modes 5Ch, 5Fh, 60h, 6Dh and 7Ch: blocks of
// fill_four_ramps, GR09 stepped between blocks.
void draw_256color_screen(uint16_t mode);

// 16-bit picture of modes 64h, 65h, 66h, 67h, 6Fh, 74h and 7Dh: a stream of
// counting pixels, ramp lines (65h) or mixed lines (66h, 67h), then texts.
void draw_hicolor_screen(uint16_t mode);

// Counting picture of modes 71h to 76h at 2, 3 or 4 bytes per pixel, laid
// out with the line pitch the CRTC holds, then texts (72h, 73h, 75h, 76h).
void draw_32bit_screen(uint16_t mode);

// The counting fill of the 32-bit picture over 640 x 240 at 4 bytes per
// pixel, no text.
void fill_32bit_half();

// Texts only, in the layout of 640 x 480 at 4 bytes per pixel: mode 76h
// its three lines, mode 78h "NO DISPLAY PATTERN ".
void draw_mode76_screen(uint16_t mode);

// GR08 = mask; a read of the byte at the window offset loads the latches;
// colour written there (write mode 2 must be on); GR08 = FFh.
void write_planar_masked(uint8_t colour, uint8_t mask, uint16_t offset);

// The 256-colour block: for each line j of `lines`, four runs of `run`
// pixels at start + j * (run + third) + 0, + run, + second and + third,
// every pixel stored as a 16-bit word at its byte address (so only the high
// byte after each run's last pixel survives). Rotate 0 writes constant,
// rising, counting and falling runs; rotate 1 falling, constant, rising and
// counting ones.
void fill_four_ramps(uint16_t start, uint16_t rotate, uint16_t run, uint16_t second, uint16_t third,
                     uint16_t lines);

// GR09 = bank; byte0 and byte1 at the offset and offset + 1, byte2 at
// offset + 2 when bytes is 3.
void put_pixel_direct(uint16_t offset, uint16_t bank, uint8_t byte0, uint8_t byte1, uint8_t byte2,
                      uint16_t bytes);
// GR09 = bank; the three bytes at offset, offset + 1 and offset + 2 (the
// fourth byte of a 32-bit pixel is left alone).
void put_pixel_direct32(uint16_t offset, uint16_t bank, uint8_t byte0, uint8_t byte1, uint8_t byte2);

// How the direct text writers draw. Scale below 1 counts as 1 across and
// doubles each glyph row. Height 8 and 14 take those sets of the video
// BIOS; any other height the 8 x 16 set. A clear glyph bit is drawn in the
// background bytes only with_background; without all_rows, glyph rows that
// are all zero are skipped.
struct TextStyle {
    uint8_t fg[3] = {0xFF, 0xFF, 0xFF};
    uint8_t bg[3] = {0x00, 0x00, 0x00};
    int16_t scale = 1;
    int16_t height = 8;
    bool with_background = true;
    bool all_rows = true;
};

// The 8-line set, white on black, every glyph row.
constexpr TextStyle WHITE_TEXT{};

// Text in 16- and 24-bit modes, with the bytes per pixel, pitch and bank
// units of the current mode. False, and nothing drawn, in a mode the
// writer has no layout for.
bool draw_text_direct(int16_t x, int16_t y, const char* text, const TextStyle& style);
// The same with the layout the 32-bit picture last set, through
// put_pixel_direct32.
void draw_text_direct32(int16_t x, int16_t y, const char* text, const TextStyle& style);

// Bytes per pixel, pitch and GR09 units per 64 KB of the modes the direct
// text writer and the grid pictures draw in, or nullptr for another mode.
struct DirectLayout {
    uint16_t bytes_per_pixel;
    uint16_t pitch;
    uint16_t bank_units;
};
const DirectLayout* direct_layout(uint8_t mode);

// Bytes from one pixel row to the next as the CRTC holds it: CR13 x 8,
// plus 2048 when CR1B bit 4 is set, the sum doubled when SR07 bit 3 is set.
uint16_t line_pitch();
