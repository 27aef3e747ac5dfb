// The hardware cursor tests, judged by eye: nothing is counted. Each runs
// for the cursor_variant in force (0-3 the 32x32 tests, 4-7 the same at
// 64x64) and leaves the cursor off and the screen in text mode 3 (7 on a
// monochrome setup).
#pragma once

#include <cstdint>

// Mode 12h: every numbered pattern in turn, a second each (`count` 64 or 16).
void cursor_test_pattern_address(int count);
// Mode 12h: both colours through ramps of the colour registers.
void cursor_test_colors();
// Mode 12h: the inverting cursor stepped across the coloured lines.
void cursor_test_inverted();
// Mode 12h: the cursor along the diagonal from (639, 0) to (1, 479), one
// step per frame.
void cursor_test_xy();
// The diagonal in an extended (or planar) mode over its pattern screen.
void cursor_test_xy_mode(uint8_t mode, uint16_t variant);
// The cursor follows the mouse over the mode's screen until a click or a key.
void cursor_test_freestyle(uint8_t mode);

// The names of the cursor tests by cursor_variant; the test table takes
// them for its cursor rows, so a variant and its test are named alike.
inline constexpr const char* CURSOR_VARIANT_NAMES[8] = {
    "32x32 HWC Pattern Address Test", "32x32 HWC Cursor Attributes Test",
    "32x32 HWC Cursor Inverted Test", "32x32 HWC Cursor X/Y Position Test",
    "64x64 HWC Pattern Address Test", "64x64 HWC Cursor Attributes Test",
    "64x64 HWC Cursor Inverted Test", "64x64 HWC Cursor X/Y Position Test",
};

// The test a cursor_variant stands for in mode 12h (the cursor tests of
// the test table): pattern address (64 or 16 patterns), colours, inverted, X/Y.
void run_cursor_variant(uint16_t variant);

// The name a test of `variant` runs under (waits and screenshots show it):
// CURSOR_VARIANT_NAMES[variant]. The X/Y tests in the other
// modes carry the name of their variant's X/Y test.
const char* cursor_test_name(uint16_t variant);

// The cursor part of the default display sequence; `full_set` under /+.
void run_cursor_default(bool full_set);
