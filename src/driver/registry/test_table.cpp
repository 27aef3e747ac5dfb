/*
 * Holds the table that turns a test index into a name, a kind, an optional chip gate and a
 * handler, and answers lookups into it. find_test hands a row to run_test, which checks the gate
 * and, for self-checks, the error limit before it calls the handler with the index; run_script
 * matches its lines against test_name. Handlers shared by several rows use the index to pick their
 * test, and those written for one row ignore it. Gates read the chip codes in the session, and
 * some handlers set session flags around a test. Static assertions tie each row's position to its
 * index, so lookups need no search.
 */
#include "driver/registry/test_table.h"

#include "diag/bitblt/blt_tests.h"
#include "diag/cursor/cursor_tests.h"
#include "diag/graphics_misc/misc_graphics.h"
#include "diag/patterns/standard_screens.h"
#include "diag/signature/signature_pass.h"
#include "diag/writemodes/write_mode_tests.h"
#include "driver/registry/dispatcher.h"
#include "driver/registry/extended_screen_entries.h"
#include "driver/registry/self_check_steps.h"
#include "driver/registry/self_check_tests.h"
#include "output/waits.h"
#include "session/session.h"
#include "video/bios_modes.h"

namespace {

// ---- Runners shared by several rows ----

void run_memory_test(uint16_t index) {
    // Any index other than TEST_MEMORY_1 gets the second test, so index 0 runs memory_test_1 and
    // index 89 runs memory_test_2. A third memory row would need its own case here. The shared
    // step checks the error limit, sets text mode 3 again and flushes the result.
    run_memory_test_flushed(index == TEST_MEMORY_1 ? memory_test_1 : memory_test_2);
}

// A passing input status test is not flushed: it prints no pass line.
void run_input_status(uint16_t) {
    // The result is stored in the session before it is examined, so a pass is recorded there even
    // though nothing is printed for it. Neither this handler nor run_test skips the test after the
    // error limit: run_test exempts TEST_INPUT_STATUS by name.
    session.retrace_result = test_input_status();
    if (session.retrace_result == 1) report_retrace_failure();
}

// The standard register tests run with the screen blanked, in the order of
// STANDARD_REGISTER_TESTS from the sequencer on.
void run_standard_register_test(uint16_t index) {
    // The subtraction turns a test index into an array position: index 2, the sequencer, gives 0,
    // and index 9, the PEL mask, gives 9 - 2 = 7, the last of the eight elements. There is no
    // range check, so only rows 2 to 9 may use this handler, and their order must stay that of the
    // array.
    run_counted_test(STANDARD_REGISTER_TESTS[index - TEST_SEQUENCER], true, false);
}

// The screen is neither blanked nor unlocked for this test, and the video mode is left as the
// previous test set it. That is the difference from run_dac_palette_in_text_mode, which sets mode
// 3 first.
void run_dac_palette(uint16_t) { run_counted_test(test_dac_palette, false, false); }

// Adapts a function without parameters to the handler signature of the table. The row's gate is
// checked once for the whole group; the hidden PEL mask test inside it has a further chip
// condition of its own.
void run_extended_group(uint16_t) { run_extended_register_tests(); }

// The row's kind is Delay, so run_test neither skips the pause after the error limit nor changes
// the current test name for it. A script may therefore repeat the line between two screens without
// affecting how they are named.
void run_delay(uint16_t) { timed_pause(1); }

// "Signature Generator Tests": the comparing pass, quietly.
void run_signature_tests(uint16_t) {
    // Text mode is set before the pass begins, whatever mode an earlier test left behind. By this
    // time run_test has already set the current test name to this row's name, because the row is
    // Interactive.
    set_bios_mode(3);
    // Kept in a local because the session field is cleared for the whole pass and is put back at
    // the end.
    const uint8_t verbose = session.verbose;
    session.verbose = 0;
    // Has to be 1 before the pass starts: run_test clears any other value at its beginning but
    // leaves a 1 alone. That is how the flag survives the tests that the pass runs through
    // run_test.
    session.signature_tests = 1;
    // run_test is handed over as the callback, so a test started by the pass goes through the same
    // gate, error limit and naming steps as one started from a script. Each such call also sets
    // use_mmio back to 0.
    run_signature_pass(run_test);
    // run_test does not clear a 1, so without this line the flag could stay set and later tests
    // would run as if they still belonged to a signature pass.
    session.signature_tests = 0;
    // Writes back the exact saved value, not merely 1. If it was 0 there is nothing to put back,
    // since the field was set to 0 above.
    if (verbose) session.verbose = verbose;
}

// The BitBLT tests with system memory run with host_transfer set.
void with_host_transfer(void (*test)()) {
    // The tests passed in take no arguments, so the setting reaches them through the session and
    // has to be in place before the call. Three rows use this wrapper: both system-to-screen tests
    // and the screen-to-system test.
    session.host_transfer = 1;
    test();
    // Set to 0 rather than to its earlier value, so the BitBLT rows that call their test directly
    // do not inherit the setting. For the same reason the wrapper should not be nested: the inner
    // call would clear the flag for the rest of the outer test.
    session.host_transfer = 0;
}

// ---- Chip gates ----

bool has_extended_registers() { return session.family_code >= 2; }
// Both conditions must hold: family code 3 with memory code 1 is refused, while 3 with 2 is
// accepted. The 32x32 cursor rows have no gate, so on a refused board the four 64x64 rows are
// passed over and the others still run.
bool has_64x64_cursor() { return session.family_code >= 3 && session.memory_code >= 2; }
// Guards one row, the signature tests. The tests that the pass starts through run_test are still
// checked against their own gates.
bool has_signature_generator() { return session.family_code >= 3; }
// Guards the whole BitBLT group, indexes 69 to 85. When it returns false, run_test returns before
// it sets the test name, so the skipped test leaves the previous name in place.
bool has_bitblt_engine() { return session.family_code >= 5; }
// For whole-number codes this is the same limit as has_signature_generator: 2 is refused and 3 is
// accepted. It guards the mode 64h write-mode rows, while the mode 5Fh ones need only
// has_extended_registers and so also run with family code 2.
bool has_wide_write_modes() { return session.family_code > 2; }

using K = EntryKind;

// One row per test, in index order (checked below).
constexpr TestRow TABLE[] = {
    {TEST_MEMORY_1, "Memory Test1, Write Mode 2, Read Mode 1", K::SelfCheck, nullptr, run_memory_test},
    {TEST_INPUT_STATUS, "Input Status Reg 1 Test", K::SelfCheck, nullptr, run_input_status},
    {TEST_SEQUENCER, "Sequencer Reg Test", K::SelfCheck, nullptr, run_standard_register_test},
    {TEST_CRTC, "CRTC Reg Test", K::SelfCheck, nullptr, run_standard_register_test},
    {TEST_GRAPHICS_CONTROLLER, "Graphics Controller Reg Test", K::SelfCheck, nullptr, run_standard_register_test},
    {TEST_ATTRIBUTE_CONTROLLER, "Attribute Controller Reg Test", K::SelfCheck, nullptr, run_standard_register_test},
    {TEST_MISC_OUTPUT, "Misc. Output Reg Test", K::SelfCheck, nullptr, run_standard_register_test},
    {TEST_FEATURE_CONTROL, "Feature Control Reg Test", K::SelfCheck, nullptr, run_standard_register_test},
    {TEST_DAC_STATE, "DAC State Reg Test", K::SelfCheck, nullptr, run_standard_register_test},
    {TEST_PEL_MASK, "PEL Mask Reg Test", K::SelfCheck, nullptr, run_standard_register_test},
    {TEST_DAC_PALETTE, "DAC Palette Reg Test", K::SelfCheck, nullptr, run_dac_palette},
    {TEST_EXTENDED_REGISTERS, "Extended Reg Test", K::SelfCheck, has_extended_registers, run_extended_group},
    {TEST_MODE_3, "Mode 3 Test Screen", K::Display, nullptr, [](uint16_t) { test_text_mode(0x03); }},
    {TEST_MODE_3_PAGES, "Mode 3 Test Screen, 8 pages", K::Display, nullptr, [](uint16_t) { test_mode3_pages(); }},
    {TEST_MODE_7, "Mode 7 Test Screen", K::Display, nullptr, [](uint16_t) { test_text_mode(0x07); }},
    {TEST_MODE_1, "Mode 1 Test Screen", K::Display, nullptr, [](uint16_t) { test_text_mode(0x01); }},
    {TEST_MODE_4, "Mode 4 Test Screen", K::Display, nullptr, [](uint16_t) { test_mode_04h(); }},
    {TEST_MODE_6, "Mode 6 Test Screen", K::Display, nullptr, [](uint16_t) { test_mode_06h(); }},
    {TEST_MODE_10, "Mode 10 Test Screen", K::Display, nullptr, [](uint16_t) { test_mode_10h(); }},
    {TEST_MODE_12, "Mode 12 Test Screen", K::Display, nullptr, [](uint16_t) { test_mode_12h(); }},
    {TEST_MODE_11, "Mode 11 Test Screen", K::Display, nullptr, [](uint16_t) { test_mode_11h(); }},
    {TEST_MODE_13, "Mode 13 Test Screen", K::Display, nullptr, [](uint16_t) { test_mode_13h(); }},
    {TEST_MODE_13_PALETTE, "Mode 13 Palette", K::Display, nullptr, [](uint16_t) { test_mode13_palette(0); }},
    {TEST_MODE_54, "Mode 54 Test Screen", K::Display, nullptr, [](uint16_t) { test_text_mode(0x54); }},
    {TEST_MODE_55, "Mode 55 Test Screen", K::Display, nullptr, [](uint16_t) { test_text_mode(0x55); }},
    {TEST_MODE_58_56HZ, "Mode 58_56Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_58_60HZ, "Mode 58_60Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_58_72HZ, "Mode 58_72Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_5C_56HZ, "Mode 5C_56Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_5C_60HZ, "Mode 5C_60Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_5C_72HZ, "Mode 5C_72Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_5D_44HZ, "Mode 5D_44Hz Intl. Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_5D_60HZ, "Mode 5D_60Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_5D_70HZ, "Mode 5D_70Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_5F_60HZ, "Mode 5F_60Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_5F_72HZ, "Mode 5F_72Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_60_44HZ, "Mode 60_44Hz Intl. Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_60_60HZ, "Mode 60_60Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_60_70HZ, "Mode 60_70Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_64_60HZ, "Mode 64_60Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_64_72HZ, "Mode 64_72Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_65_56HZ, "Mode 65_56Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_66_60HZ, "Mode 66_60Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_66_72HZ, "Mode 66_72Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_67_56HZ, "Mode 67_56Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_6C, "Mode 6C Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_6D, "Mode 6D Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_6F, "Mode 6F Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_70, "Mode 70 Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_71_60HZ, "Mode 71_60Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_74_44HZ, "Mode 74_44Hz Intl. Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_ROTATE_DAC, "Rotate DAC Test", K::Display, nullptr, [](uint16_t) { test_rotate_dac(); }},
    {TEST_512_CHARACTERS, "512 Character Test", K::Display, nullptr, [](uint16_t) { test_512_characters(); }},
    {TEST_PAN_SCROLL, "Pan and Scroll Test", K::Display, nullptr, [](uint16_t) { test_pan_scroll(); }},
    {TEST_SPLIT_SCREEN, "Split Screen Test", K::Display, nullptr, [](uint16_t) { test_split_screen(); }},
    {TEST_360X480, "360x480x256 Test Screen", K::Display, nullptr, [](uint16_t) { test_360x480(); }},
    {TEST_GRAY_SUMMING, "Summing to Gray Scale Test", K::Display, nullptr, [](uint16_t) { test_gray_summing(); }},
    {TEST_12X80_TEXT, "12x80 Text Mode Test", K::Display, nullptr, [](uint16_t) { test_12x80_text(); }},
    {TEST_SCAN_LINES, "Select Scan Lines Test Screens", K::Display, nullptr, [](uint16_t) { test_scan_lines(); }},
    {TEST_STATIC_DAC_SCREENS, "Reset DAC, Display Static Screens",
     K::Display, nullptr, [](uint16_t) { test_static_dac_screens(); }},
    {TEST_CURSOR_32_PATTERN_ADDRESS, CURSOR_VARIANT_NAMES[0],
     K::Interactive, nullptr, [](uint16_t) { run_cursor_variant(0); }},
    {TEST_CURSOR_32_ATTRIBUTES, CURSOR_VARIANT_NAMES[1],
     K::Interactive, nullptr, [](uint16_t) { run_cursor_variant(1); }},
    {TEST_CURSOR_32_INVERTED, CURSOR_VARIANT_NAMES[2],
     K::Interactive, nullptr, [](uint16_t) { run_cursor_variant(2); }},
    {TEST_CURSOR_32_POSITION, CURSOR_VARIANT_NAMES[3],
     K::Interactive, nullptr, [](uint16_t) { run_cursor_variant(3); }},
    {TEST_CURSOR_64_PATTERN_ADDRESS, CURSOR_VARIANT_NAMES[4],
     K::Interactive, has_64x64_cursor, [](uint16_t) { run_cursor_variant(4); }},
    {TEST_CURSOR_64_ATTRIBUTES, CURSOR_VARIANT_NAMES[5],
     K::Interactive, has_64x64_cursor, [](uint16_t) { run_cursor_variant(5); }},
    {TEST_CURSOR_64_INVERTED, CURSOR_VARIANT_NAMES[6],
     K::Interactive, has_64x64_cursor, [](uint16_t) { run_cursor_variant(6); }},
    {TEST_CURSOR_64_POSITION, CURSOR_VARIANT_NAMES[7],
     K::Interactive, has_64x64_cursor, [](uint16_t) { run_cursor_variant(7); }},
    {TEST_SIGNATURE_GENERATOR, "Signature Generator Tests",
     K::Interactive, has_signature_generator, run_signature_tests},
    {TEST_BLT_SCREEN_TO_SCREEN, "BITBLT Screen to Screen Test",
     K::Interactive, has_bitblt_engine, [](uint16_t) { blt_test_screen_to_screen(); }},
    {TEST_BLT_OVERLAP, "BITBLT Screen to Screen, Overlap",
     K::Interactive, has_bitblt_engine, [](uint16_t) { blt_test_overlap(); }},
    {TEST_BLT_LARGE_5F, "Large Bitblt (Mode 5fh)",
     K::Interactive, has_bitblt_engine, [](uint16_t) { blt_test_large_5f(); }},
    {TEST_BLT_LARGE_64, "Large Bitblt (Mode 64h)",
     K::Interactive, has_bitblt_engine, [](uint16_t) { blt_test_large_64(); }},
    {TEST_BLT_LARGE_71, "Large Bitblt (Mode 71h)",
     K::Interactive, has_bitblt_engine, [](uint16_t) { blt_test_large_71(); }},
    {TEST_BLT_FULL_SCREEN, "Full Screen Bitblt (Mode 5fh)",
     K::Interactive, has_bitblt_engine, [](uint16_t) { blt_test_full_screen(); }},
    {TEST_BLT_OFFSCREEN, "BITBLT Screen to off-screen to screen",
     K::Interactive, has_bitblt_engine, [](uint16_t) { blt_test_offscreen(); }},
    {TEST_BLT_SYSTEM_9X4, "BITBLT System to Screen (9x4 boxes)",
     K::Interactive, has_bitblt_engine, [](uint16_t) { with_host_transfer(blt_test_system_9x4); }},
    {TEST_BLT_SYSTEM_160X120, "BITBLT System to Screen (160x120 boxes)",
     K::Interactive, has_bitblt_engine, [](uint16_t) { with_host_transfer(blt_test_system_160x120); }},
    {TEST_BLT_PATTERN_8, "BITBLT Pattern Copy, 8-bits (Mode 5fh)",
     K::Interactive, has_bitblt_engine, [](uint16_t) { blt_test_pattern_8(); }},
    {TEST_BLT_PATTERN_16, "BITBLT Pattern Copy, 16-bits (Mode 64h)",
     K::Interactive, has_bitblt_engine, [](uint16_t) { blt_test_pattern_16(); }},
    {TEST_BLT_SCREEN_TO_SYSTEM, "BITBLT Screen to System (160x120 box)",
     K::Interactive, has_bitblt_engine, [](uint16_t) { with_host_transfer(blt_test_screen_to_system); }},
    {TEST_BLT_RASTER_OP, "BITBLT Raster Op test (160x120 box)",
     K::Interactive, has_bitblt_engine, [](uint16_t) { blt_test_raster_op(); }},
    {TEST_BLT_EXPAND_8, "BITBLT Pattern Copy, Color Expand, 8-bit",
     K::Interactive, has_bitblt_engine, [](uint16_t) { blt_test_expand_8(); }},
    {TEST_BLT_EXPAND_16, "BITBLT Pattern Copy, Color Expand, 16-bit",
     K::Interactive, has_bitblt_engine, [](uint16_t) { blt_test_expand_16(); }},
    {TEST_BLT_TRANSPARENCY_8, "BITBLT Transparency Compare, 8-bit",
     K::Interactive, has_bitblt_engine, [](uint16_t) { blt_test_transparency_8(); }},
    {TEST_BLT_TRANSPARENCY_16, "BITBLT Transparency Compare, 16-bit",
     K::Interactive, has_bitblt_engine, [](uint16_t) { blt_test_transparency_16(); }},
    {TEST_MODE_5D_72HZ, "Mode 5D_72Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_60_72HZ, "Mode 60_72Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_65_60HZ, "Mode 65_60Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MEMORY_2, "Memory Test2, Write Mode 0, Read Mode 0", K::SelfCheck, nullptr, run_memory_test},
    {TEST_WM1_5F, "Write Mode 1, standard addr & latches (Mode 5Fh)",
     K::Display, has_extended_registers, [](uint16_t) { test_wm1_scroll(0x5F, ADDRESSING_STANDARD, BANDS_CPU); }},
    {TEST_WM1_X8_5F, "Write Mode 1, x8 addr & 8-byte wide latches (Mode 5Fh)",
     K::Display, has_extended_registers, [](uint16_t) { test_wm1_scroll(0x5F, ADDRESSING_X8, BANDS_CPU); }},
    {TEST_WM4_FILL_5F, "Write Mode 4,x8 addressing,8-byte wide latches (Mode 5Fh) Fill Test",
     K::Display, has_extended_registers, [](uint16_t) { test_wm4_fill(0x5F, 0xFF); }},
    {TEST_WM4_MASKS_5F, "Write Mode 4,x8 addr,8-byte latches (Mode 5Fh) Mask Tests (55h,AAh)",
     K::Display, has_extended_registers, [](uint16_t) { test_wm4_fill(0x5F, 0x55); }},
    {TEST_WM5_MASKS_5F, "Write Mode 5,x8 addr,8-byte latches (Mode 5Fh) Mask Tests (5 screens)",
     K::Display, has_extended_registers, [](uint16_t) { test_wm5_masks(0x5F); }},
    {TEST_WM4_TEXT_5F, "Write Mode 4, Text Write Test, x8 addressing (Mode 5Fh)",
     K::Display, has_extended_registers, [](uint16_t) { test_text_write(0x5F, 4); }},
    {TEST_WM5_TEXT_5F, "Write Mode 5, Text Write Test, x8 addressing (Mode 5Fh)",
     K::Display, has_extended_registers, [](uint16_t) { test_text_write(0x5F, 5); }},
    {TEST_WM4_FILL_WM1_SCROLL_5F, "Write Mode 4 Fill, Write Mode 1 Scroll w/8 byte latches (Mode 5Fh)",
     K::Display, has_extended_registers, [](uint16_t) { test_wm1_scroll(0x5F, ADDRESSING_X8, BANDS_EXPAND); }},
    {TEST_WM4_BITMAP_5F, "Write Mode 4 Monochrome Bitmap Conversion Test (Mode 5Fh)",
     K::Display, has_extended_registers, [](uint16_t) { test_bitmap_conversion(0x5F); }},
    {TEST_WM0_RASTER_OPS, "Write Mode 0, with Raster op's (4 screens in Mode 13h)",
     K::Display, nullptr, [](uint16_t) { test_raster_ops(); }},
    {TEST_WM0_DATA_ROTATOR, "Write Mode 0, Data Rotator Test (8 screens)",
     K::Display, nullptr, [](uint16_t) { test_data_rotator(); }},
    {TEST_WM1_X8_64, "Write Mode 1, x8 addr & 8-byte wide latches (Mode 64h)",
     K::Display, has_wide_write_modes, [](uint16_t) { test_wm1_scroll(0x64, ADDRESSING_X8, BANDS_CPU); }},
    {TEST_WM4_FILL_64, "Write Mode 4,x16 addressing,8-byte wide latches (Mode 64h) Fill Test",
     K::Display, has_wide_write_modes, [](uint16_t) { test_wm4_fill(0x64, 0xFF); }},
    {TEST_WM4_MASKS_64, "Write Mode 4,x16 addr,8-byte latches (Mode 64h) Mask Tests (55h,AAh)",
     K::Display, has_wide_write_modes, [](uint16_t) { test_wm4_fill(0x64, 0x55); }},
    {TEST_WM5_MASKS_64, "Write Mode 5,x16 addr,8-byte latches (Mode 64h) Mask Tests (5 screens)",
     K::Display, has_wide_write_modes, [](uint16_t) { test_wm5_masks(0x64); }},
    {TEST_WM4_TEXT_64, "Write Mode 4, Text Write Test, x16 addressing (Mode 64h)",
     K::Display, has_wide_write_modes, [](uint16_t) { test_text_write(0x64, 4); }},
    {TEST_WM5_TEXT_64, "Write Mode 5, Text Write Test, x16 addressing (Mode 64h)",
     K::Display, has_wide_write_modes, [](uint16_t) { test_text_write(0x64, 5); }},
    {TEST_WM4_FILL_WM1_SCROLL_64, "Write Mode 4 Fill, Write Mode 1 Scroll w/8 byte latches (Mode 64h)",
     K::Display, has_wide_write_modes, [](uint16_t) { test_wm1_scroll(0x64, ADDRESSING_X8, BANDS_EXPAND); }},
    {TEST_WM4_BITMAP_64, "Write Mode 4 Monochrome Bitmap Conversion Test (Mode 64h)",
     K::Display, has_wide_write_modes, [](uint16_t) { test_bitmap_conversion(0x64); }},
    {TEST_MODE_72_56HZ, "Mode 72_56Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_72_60HZ, "Mode 72_60Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_73_44HZ, "Mode 73_44Hz Intl. Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_74_60HZ, "Mode 74_60Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_74_70HZ, "Mode 74_70Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_74_72HZ, "Mode 74_72Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_75_44HZ, "Mode 75_44Hz Intl. Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_76_60HZ, "Mode 76_60Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_76_72HZ, "Mode 76_72Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_65_72HZ, "Mode 65_72Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_6D_60HZ, "Mode 6D_60Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_MODE_6C_60HZ, "Mode 6C_60Hz Test Screen", K::Display, nullptr, run_extended_screen_entry},
    {TEST_DELAY, "delay", K::Delay, nullptr, run_delay},
};

// Evaluated by the compiler through the assertion below, so it costs nothing at run time. It
// compares each row's own index with its position: if two neighbouring rows were swapped, the
// first of them would already differ and the build would stop.
constexpr bool rows_in_index_order() {
    for (uint16_t i = 0; i < TEST_COUNT; ++i)
        if (TABLE[i].index != i) return false;
    return true;
}
// Catches a row that was added or removed without changing TEST_COUNT. The table has 122 rows, for
// indexes 0 to 121.
static_assert(sizeof TABLE / sizeof TABLE[0] == TEST_COUNT, "one row per test");
// Together with the row count this is what allows find_test and test_name to use the index as a
// position. Without it a misplaced row would silently run a different test from the one asked for.
// It does not compare names, so a wrong string in a row still compiles.
static_assert(rows_in_index_order(), "a row's place is its index");

}  // namespace

// Index 121 gives the "delay" row and 122 gives nullptr, which run_test takes as nothing to do.
// The pointer refers to the constant table itself, so it stays valid for the whole run and must
// not be freed.
const TestRow* find_test(uint16_t index) { return index < TEST_COUNT ? &TABLE[index] : nullptr; }

// Past the table the result is an empty string instead of a null pointer, so the caller can read
// it without a check. The names in the rows are also what scripts must spell out in full; changing
// one breaks the scripts that use it, apart from differences in letter case.
const char* test_name(uint16_t index) { return index < TEST_COUNT ? TABLE[index].name : ""; }

// Describes a row's gate in words by comparing function addresses; the gate is not called, so the
// answer does not depend on the chip present. The texts are written by hand: when a gate's
// condition changes, its text here must change with it.
const char* test_gate_text(const TestRow& row) {
    if (row.gate == has_extended_registers) return "every chip but the KT-101";
    // The memory part of the text corresponds to the memory_code >= 2 condition in the gate. Rows
    // 64 to 67 get this text.
    if (row.gate == has_64x64_cursor) return "KT-202 and later, with 1 MB or more";
    // Two gates share one text because they accept the same family codes, from 3 upward.
    if (row.gate == has_signature_generator || row.gate == has_wide_write_modes) return "KT-202 and later";
    if (row.gate == has_bitblt_engine) return "KT-205 and later (KT-205, KT-206, KT-207, KT-301, KT-30x, KT-304, KT-60X, KT-50X)";
    // Reached for rows without a gate, and also for a gate that has no line above. A new gate
    // function therefore needs a text here, or its rows will look as if they had no chip
    // condition.
    return "";
}
