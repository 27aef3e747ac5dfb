// The hardware cursor's registers as the cursor tests program them: the
// position through the index bits of SR10/SR11, on and off through SR12,
// the pattern through SR13, the two colours through the DAC while SR12 is
// in its colour-write state, and the bank of the pattern store. The size
// follows the session's cursor_variant (4 and up: 64x64).
#pragma once

#include <cstdint>

// Variants 4-7 are the 64x64 tests.
bool cursor_is_64x64();

// SR10 and SR11 each as one 16-bit write to 3C4h: (x shl 5) or 10h, so that
// x bits 0-2 ride in index bits 5-7; the same for y with 11h.
void cursor_set_position(uint16_t x, uint16_t y);
// SR12 = 01h on, 00h off (05h, 04h at 64x64).
void cursor_enable(bool on);
// SR13 = n, or n x 4 at 64x64.
void cursor_set_pattern(uint8_t n);
// Cursor colour 0 (DAC register 00h) or 1 (3Fh) through video BIOS
// function 10h/10h while SR12 is 03h (07h), then SR12 back to 01h (05h).
void cursor_set_color(int colour, uint8_t red, uint8_t green, uint8_t blue);
// Selects the bank of the pattern store in GR09 (and GR0B = 20h first on
// the 2 MB, 3 MB and 4 MB boards whose cursor memory flag is not 16), for
// the planar layout of mode 12h or the packed one of the other modes.
void cursor_select_store(bool planar);

// Waits while input status 1 bit 3 (vertical retrace) is set, then until it
// is set: the start of the next retrace. Each wait gives up after
// RETRACE_START_LIMIT_MS, so a board that never shows retrace only slows
// the test down.
constexpr uint32_t RETRACE_START_LIMIT_MS = 100;
void wait_retrace_start();
