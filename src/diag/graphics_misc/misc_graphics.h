// The miscellaneous graphics tests: VGA features a plain mode screen does
// not reach (two character sets, panning, the split screen, an unchained
// 256-colour mode, grey summing, scan lines, DAC reloads and rotation), the
// data generator entries and the hidden DAC register screens, with their
// menu. Display tests: the operator judges each screen.
#pragma once

#include <cstdint>

// Runs a test by its dispatcher index (the driver's run_test).
using MiscTestRunner = void (*)(uint16_t index);
// The menu runs the tests that have a dispatcher index through `run_test`,
// so that they carry their test names there as from a script; the others
// are named after their menu items.
void run_misc_graphics_menu(MiscTestRunner run_test);

void test_512_characters();
void test_pan_scroll();
void test_split_screen();
void test_360x480();
void test_gray_summing();
void test_12x80_text();
void test_scan_lines();
void test_static_dac_screens();
void test_rotate_dac();

// The mode entry dialog; 999h when the operator cancels.
uint16_t ask_video_mode();
// Mode 3 through the screen library on a colour setup, else BIOS mode 7.
void restore_text_mode();
