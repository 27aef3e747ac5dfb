/*
 * Turns a test index into one call of a pattern-screen function with fixed arguments. run_test
 * reaches run_extended_screen_entry through the rows of the test table that name it as their
 * handler, and passes the index along. The search through ENTRIES finds the mode, timing and
 * variant, and the Screen value decides which of the five colour-depth functions gets them. No
 * state is kept here, so a new mode needs an entry in this list as well as a row in the test
 * table.
 */
#include "driver/registry/extended_screen_entries.h"

#include "diag/patterns/extended_screens.h"
#include "diag/test_ids.h"

namespace {

// Selects the function called in run_extended_screen_entry. The switch there has no default, so a
// value added here does nothing until it gets its own case.
enum class Screen : uint8_t { Color16, Color256, HiColor, TrueColor, Bits32 };

// One name's screen and arguments. The index ties it to the test table, so the order of the
// entries is free, but an index should appear once because the search stops at the first match.
struct ScreenEntry {
    uint16_t index;
    Screen screen;
    // A timing number has meaning only together with its mode: 60 Hz is timing 4 in mode 58h, 5 in
    // mode 5Dh and 3 in mode 5Fh. Do not carry a value from one mode to another.
    uint16_t mode, timing, variant;  // Bits32 takes no variant
};

// Where a script name and a menu item show the same mode and rate their
// arguments agree, except for the three mode 5Ch entries (timing 1 with the
// A3h option 3, 2 or 0) and mode 6Dh at 60 Hz (timing 7, variant 0).
// Mode 71h at 60 Hz runs the 24-bit screen alone, without the odd-byte test.
constexpr ScreenEntry ENTRIES[] = {
    {TEST_MODE_58_56HZ, Screen::Color16, 0x58, 3, 0},  {TEST_MODE_58_60HZ, Screen::Color16, 0x58, 4, 0},
    {TEST_MODE_58_72HZ, Screen::Color16, 0x58, 5, 0},  {TEST_MODE_5C_56HZ, Screen::Color256, 0x5C, 1, 3},
    {TEST_MODE_5C_60HZ, Screen::Color256, 0x5C, 1, 2},  {TEST_MODE_5C_72HZ, Screen::Color256, 0x5C, 1, 0},
    {TEST_MODE_5D_44HZ, Screen::Color16, 0x5D, 4, 0},  {TEST_MODE_5D_60HZ, Screen::Color16, 0x5D, 5, 0},
    {TEST_MODE_5D_70HZ, Screen::Color16, 0x5D, 6, 0},  {TEST_MODE_5F_60HZ, Screen::Color256, 0x5F, 3, 0},
    {TEST_MODE_5F_72HZ, Screen::Color256, 0x5F, 4, 1},  {TEST_MODE_60_44HZ, Screen::Color256, 0x60, 4, 0},
    {TEST_MODE_60_60HZ, Screen::Color256, 0x60, 5, 0},  {TEST_MODE_60_70HZ, Screen::Color256, 0x60, 6, 0},
    {TEST_MODE_64_60HZ, Screen::HiColor, 0x64, 3, 0},  {TEST_MODE_64_72HZ, Screen::HiColor, 0x64, 4, 1},
    {TEST_MODE_65_56HZ, Screen::HiColor, 0x65, 3, 0},  {TEST_MODE_66_60HZ, Screen::HiColor, 0x66, 3, 0},
    {TEST_MODE_66_72HZ, Screen::HiColor, 0x66, 4, 1},  {TEST_MODE_67_56HZ, Screen::HiColor, 0x67, 3, 0},
    {TEST_MODE_6C, Screen::Color16, 0x6C, 5, 0},  {TEST_MODE_6D, Screen::Color256, 0x6D, 5, 0},
    {TEST_MODE_6F, Screen::HiColor, 0x6F, 0, 0},  {TEST_MODE_70, Screen::TrueColor, 0x70, 0, 0},
    {TEST_MODE_71_60HZ, Screen::TrueColor, 0x71, 3, 0},  {TEST_MODE_74_44HZ, Screen::HiColor, 0x74, 1, 0},
    {TEST_MODE_5D_72HZ, Screen::Color16, 0x5D, 7, 0},  {TEST_MODE_60_72HZ, Screen::Color256, 0x60, 7, 0},
    {TEST_MODE_65_60HZ, Screen::HiColor, 0x65, 4, 0},  {TEST_MODE_72_56HZ, Screen::Bits32, 0x72, 2, 0},
    {TEST_MODE_72_60HZ, Screen::Bits32, 0x72, 4, 0},  {TEST_MODE_73_44HZ, Screen::Bits32, 0x73, 3, 0},
    {TEST_MODE_74_60HZ, Screen::HiColor, 0x74, 5, 0},  {TEST_MODE_74_70HZ, Screen::HiColor, 0x74, 6, 0},
    {TEST_MODE_74_72HZ, Screen::HiColor, 0x74, 7, 0},  {TEST_MODE_75_44HZ, Screen::Bits32, 0x75, 7, 0},
    {TEST_MODE_76_60HZ, Screen::Bits32, 0x76, 3, 0},  {TEST_MODE_76_72HZ, Screen::Bits32, 0x76, 7, 0},
    {TEST_MODE_65_72HZ, Screen::HiColor, 0x65, 5, 0},  {TEST_MODE_6D_60HZ, Screen::Color256, 0x6D, 7, 0},
    {TEST_MODE_6C_60HZ, Screen::Color16, 0x6C, 7, 0},
};

}  // namespace

// Index 28, for example, is TEST_MODE_5C_56HZ: its entry is Color256 with 5Ch, 1 and 3, so the
// call is test_256color_mode(0x5C, 1, 3). Index 29 makes the same call with variant 2.
void run_extended_screen_entry(uint16_t index) {
    // A linear search is needed because the indexes have gaps: 25 to 50, 86 to 88 and 109 to 120.
    for (const ScreenEntry& e : ENTRIES) {
        if (e.index != index) continue;
        switch (e.screen) {
            case Screen::Color16: test_16color_mode(e.mode, e.timing, e.variant); break;
            case Screen::Color256: test_256color_mode(e.mode, e.timing, e.variant); break;
            case Screen::HiColor: test_hicolor_mode(e.mode, e.timing, e.variant); break;
            case Screen::TrueColor: test_truecolor_mode(e.mode, e.timing, e.variant); break;
            // The variant column is dropped here; the zeros in the Bits32 entries only fill the
            // field.
            case Screen::Bits32: test_32bit_mode(e.mode, e.timing); break;
        }
        return;
    }
}
