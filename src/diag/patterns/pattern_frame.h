// The frame every display pattern screen runs in: monitor timing through
// the maker's BIOS extension, the mode set, the check that the mode became
// current, the picture, the end of the screen (signature hook during a
// signature pass, otherwise the operator's wait) and back to text mode 3.
//
// An entry point of the extended screens is one line over this frame:
//
//     void test_16color_mode(uint16_t mode, uint16_t timing, uint16_t variant) {
//         run_pattern_frame(PatternEntry::Color16, mode, timing, variant, draw_16color_screen);
//     }
//
// and the wide 24-bit screens, whose timing call follows the mode set:
//
//     run_wide_pattern_frame(mode, width, timing, draw_truecolor_grid);
//
// The pieces (timing selection, availability, the not-available report,
// finish_pattern) are public as well, for screens whose frame differs.
#pragma once

#include <cstdint>

// The entry point whose timing rules and availability test a frame follows.
enum class PatternEntry : uint8_t {
    Color16,    // test_16color_mode
    Color256,   // test_256color_mode: availability asked through A0h
    HiColor,    // test_hicolor_mode
    TrueColor,  // test_truecolor_mode
    Bits32,     // test_32bit_mode: modes 72h and 76h are never available
};

// Draws the picture of `mode` into the mode just set.
using PatternDraw = void (*)(uint16_t mode);

// Video BIOS function 12h, BL = A0h, AL = mode; returns AH (1: the mode can
// be set on this board).
uint8_t bios_mode_supported(uint16_t mode);

// Step 1 of the frame: the timing calls an entry point makes before its
// mode set, from the timing argument a and the variant b (bios_set_a2_a3,
// or bios_set_a4 for the rows that select a rate per screen size).
void select_pattern_timing(PatternEntry entry, uint16_t mode, uint16_t timing, uint16_t variant);

// Step 3: whether the mode set took. The BIOS data byte 0449h must name the
// mode; Color256 asks bios_mode_supported instead; Bits32 refuses 72h and
// 76h whatever the board says.
bool pattern_mode_available(PatternEntry entry, uint16_t mode);

// The text naming a pattern mode in the not-available line, e.g.
// "800x600x16 (Mode 58h)"; nullptr for a mode no pattern screen uses.
const char* pattern_mode_label(uint16_t mode);

// Mode 3, then the mode's label and ", is not available...\n" on the
// console.
void report_mode_not_available(uint16_t mode);

// The end of every pattern screen: signature_hook (mode) while
// signature_tests is 1, otherwise wait_continue. Called once per screen,
// also when the mode was not available.
void finish_pattern(uint16_t mode);

// The whole frame: timing, set_bios_mode (mode), availability, draw (mode)
// or the not-available report, finish_pattern (mode), set_bios_mode (3).
void run_pattern_frame(PatternEntry entry, uint16_t mode, uint16_t timing, uint16_t variant, PatternDraw draw);

// The frame of the wide 24-bit screens: set_bios_mode (mode) first; when
// 0449h then names the mode, bios_set_a4 with AL = 1, 2 or 3 for a width of
// 800, 1024 or 1152 and the timing argument (BH for AL 1 and 2, CH for
// AL 3), then draw (mode); then as run_pattern_frame.
void run_wide_pattern_frame(uint16_t mode, uint16_t width, uint16_t timing, PatternDraw draw);
