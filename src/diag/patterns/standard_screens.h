// The test screens of the standard VGA modes and of the two 132-column
// text modes, each in its own frame (ending with finish_pattern).
#pragma once

#include <cstdint>

// Mode 1, 3, 7, 54h or 55h: the character-set screen with its side texts
// and the cursor on the "*". Mode 7 says so when it cannot be set.
void test_text_mode(uint16_t mode);
// Mode 3: each of the eight display pages filled with its own digit and
// shown in turn.
void test_mode3_pages();
// The graphics grid of modes 4, 6, 10h, 11h, 12h and 13h.
void test_mode_04h();
void test_mode_06h();
void test_mode_10h();
void test_mode_11h();
void test_mode_12h();
void test_mode_13h();
// The 256 colours of mode 13h; a hidden_dac other than 0 goes into the
// hidden DAC register while the screen is off.
void test_mode13_palette(uint16_t hidden_dac);
