/*
 * Maps a test index to the code that runs it. ROWS splits the indexes 0 to 121 into consecutive
 * ranges, and find_dispatch_entry returns the row that holds an index. A row carries a kind, an
 * optional chip gate and a handler, which gets the index so that one handler can serve a whole
 * range. Handlers pick the actual test by a switch or by subtracting the range's first index, so
 * row bounds, case labels and array order must change together. Some handlers also set session
 * flags around the test they start.
 */
#include "driver/registry/dispatch_table.h"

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
#include "driver/registry/test_names.h"
#include "output/waits.h"
#include "session/session.h"
#include "video/bios_modes.h"

namespace {

// ---- Self-checking entries ----

void run_memory_test(uint16_t index) {
    // The rows for 0 and 89 share this handler, and the index decides which of the two memory
    // tests runs.
    run_memory_test_flushed(index == TEST_MEMORY_1 ? memory_test_1 : memory_test_2);
}

// A passing input status test is not flushed: it prints no pass line.
void run_input_status(uint16_t) {
    // A result of 1 means failure; it is stored in the session as well as being reported here.
    session.retrace_result = test_input_status();
    if (session.retrace_result == 1) report_retrace_failure();
}

// The standard register tests run with the screen blanked.
void run_standard_register_test(uint16_t index) {
    // The subscript counts from TEST_SEQUENCER, so STANDARD_REGISTER_TESTS must keep the order of
    // the indexes 2 to 9.
    run_counted_test(STANDARD_REGISTER_TESTS[index - TEST_SEQUENCER], true, false);
}

void run_dac_palette(uint16_t) { run_counted_test(test_dac_palette, false, false); }

void run_extended_group(uint16_t) { run_extended_register_tests(); }

void run_delay(uint16_t) { timed_pause(1); }

// ---- Standard-mode screens ----

void run_standard_screen(uint16_t index) {
    // The labels cover the row 12 to 24. Index 13 shows the pages of mode 3, so the text modes are
    // not numbered in one run.
    switch (index) {
        case 12: test_text_mode(0x03); break;
        case 13: test_mode3_pages(); break;
        case 14: test_text_mode(0x07); break;
        case 15: test_text_mode(0x01); break;
        case 16: test_mode_04h(); break;
        case 17: test_mode_06h(); break;
        case 18: test_mode_10h(); break;
        case 19: test_mode_12h(); break;
        case 20: test_mode_11h(); break;
        case 21: test_mode_13h(); break;
        case 22: test_mode13_palette(0); break;
        case 23: test_text_mode(0x54); break;
        case 24: test_text_mode(0x55); break;
        default: break;
    }
}

// ---- Miscellaneous graphics tests ----

void run_misc_graphics_test(uint16_t index) {
    static void (*const TESTS[])() = {test_rotate_dac,  test_512_characters, test_pan_scroll,
                                      test_split_screen, test_360x480,       test_gray_summing,
                                      test_12x80_text,  test_scan_lines,     test_static_dac_screens};
    // Index 51 gives slot 0, test_rotate_dac, and 59 gives slot 8, test_static_dac_screens; a test
    // inserted in the middle would shift those after it.
    TESTS[index - 51]();
}

// ---- Write mode tests ----

void run_write_mode_test(uint16_t index) {
    // Three rows lead here. Mode 64h repeats the mode 5Fh tests 91 to 98 ten indexes higher, so 95
    // and 105 are the same text test in different modes; 90, with standard addressing, has no such
    // partner. Tests 99 and 100 take no mode.
    switch (index) {
    case 90: test_wm1_scroll(0x5F, ADDRESSING_STANDARD, BANDS_CPU); break;
    case 91: test_wm1_scroll(0x5F, ADDRESSING_X8, BANDS_CPU); break;
    case 92: test_wm4_fill(0x5F, 0xFF); break;
    case 93: test_wm4_fill(0x5F, 0x55); break;
    case 94: test_wm5_masks(0x5F); break;
    case 95: test_text_write(0x5F, 4); break;
    case 96: test_text_write(0x5F, 5); break;
    case 97: test_wm1_scroll(0x5F, ADDRESSING_X8, BANDS_EXPAND); break;
    case 98: test_bitmap_conversion(0x5F); break;
    case 99: test_raster_ops(); break;
    case 100: test_data_rotator(); break;
    case 101: test_wm1_scroll(0x64, ADDRESSING_X8, BANDS_CPU); break;
    case 102: test_wm4_fill(0x64, 0xFF); break;
    case 103: test_wm4_fill(0x64, 0x55); break;
    case 104: test_wm5_masks(0x64); break;
    case 105: test_text_write(0x64, 4); break;
    case 106: test_text_write(0x64, 5); break;
    case 107: test_wm1_scroll(0x64, ADDRESSING_X8, BANDS_EXPAND); break;
    case 108: test_bitmap_conversion(0x64); break;
    default: break;
    }
}

// "Signature Generator Tests": the comparing pass, quietly.
void run_signature_tests(uint16_t) {
    set_bios_mode(3);
    // Saved because the pass runs with verbose off and the user's setting has to survive it.
    const uint8_t verbose = session.verbose;
    session.verbose = 0;
    session.signature_tests = 1;
    // The pass is handed the dispatcher's run_test as a callback, and signature_tests is set while
    // it runs.
    run_signature_pass(run_test);
    session.signature_tests = 0;
    // verbose is already 0 here, so a saved 0 needs no writing back.
    if (verbose) session.verbose = verbose;
}

// The hardware cursor tests in mode 12h, cursor_variant = index - 60.
void run_cursor_entry(uint16_t index) { run_cursor_variant(static_cast<uint16_t>(index - 60)); }

// The BitBLT tests in the order of their names (69-85); the system-memory
// ones run with host_transfer set.
void run_bitblt_test(uint16_t index) {
    static constexpr void (*TESTS[])() = {
        blt_test_screen_to_screen, blt_test_overlap,        blt_test_large_5f,       blt_test_large_64,
        blt_test_large_71,         blt_test_full_screen,    blt_test_offscreen,      blt_test_system_9x4,
        blt_test_system_160x120,   blt_test_pattern_8,      blt_test_pattern_16,     blt_test_screen_to_system,
        blt_test_raster_op,        blt_test_expand_8,       blt_test_expand_16,      blt_test_transparency_8,
        blt_test_transparency_16,
    };
    // These are slots 7, 8 and 11 of TESTS: the two system-memory sources and the screen-to-system
    // copy. Moving a test in the array means changing these numbers too.
    const bool host = index == 76 || index == 77 || index == 80;
    if (host) session.host_transfer = 1;
    TESTS[index - 69]();
    // Cleared so that a later test does not inherit host transfers; for other indexes the flag is
    // left as it was.
    if (host) session.host_transfer = 0;
}

// ---- Chip gates ----

bool has_extended_registers() { return session.family_code >= 2; }
// Looks at memory as well as the chip: family 3 with memory_code 1 does not qualify.
bool has_64x64_cursor() { return session.family_code >= 3 && session.memory_code >= 2; }
bool has_signature_generator() { return session.family_code >= 3; }
// Families 3 and 4 pass the signature gate but not this one.
bool has_bitblt_engine() { return session.family_code >= 5; }
// Family 2 therefore gets the mode 5Fh write tests, 90 to 98, but not the mode 64h ones, 101 to
// 108.
bool has_wide_write_modes() { return session.family_code > 2; }

// Display and interactive entries are wired here as their tests are built;
// an entry without a handler does nothing.
const DispatchEntry ROWS[] = {
    {0, 0, EntryKind::SelfCheck, nullptr, run_memory_test},
    {1, 1, EntryKind::SelfCheck, nullptr, run_input_status},
    {2, 9, EntryKind::SelfCheck, nullptr, run_standard_register_test},
    {10, 10, EntryKind::SelfCheck, nullptr, run_dac_palette},
    {11, 11, EntryKind::SelfCheck, has_extended_registers, run_extended_group},
    {12, 24, EntryKind::Display, nullptr, run_standard_screen},
    {25, 50, EntryKind::Display, nullptr, run_extended_screen_entry},  // extended-mode screens
    {51, 59, EntryKind::Display, nullptr, run_misc_graphics_test},  // miscellaneous graphics tests
    {60, 63, EntryKind::Interactive, nullptr, run_cursor_entry},  // 32x32 hardware cursor
    {64, 67, EntryKind::Interactive, has_64x64_cursor, run_cursor_entry},
    {68, 68, EntryKind::Interactive, has_signature_generator, run_signature_tests},
    {69, 85, EntryKind::Interactive, has_bitblt_engine, run_bitblt_test},
    {86, 88, EntryKind::Display, nullptr, run_extended_screen_entry},  // extended-mode screens
    {89, 89, EntryKind::SelfCheck, nullptr, run_memory_test},
    {90, 98, EntryKind::Display, has_extended_registers, run_write_mode_test},  // write modes, mode 5Fh
    {99, 100, EntryKind::Display, nullptr, run_write_mode_test},                // raster ops, rotator
    {101, 108, EntryKind::Display, has_wide_write_modes, run_write_mode_test},  // write modes, mode 64h
    {109, 120, EntryKind::Display, nullptr, run_extended_screen_entry},  // extended-mode screens
    {121, 121, EntryKind::Delay, nullptr, run_delay},
};

}  // namespace

// count is written unconditionally and must point to a variable. The rows are static, so the
// caller may keep the pointer but must not free it.
const DispatchEntry* dispatch_rows(uint16_t* count) {
    *count = static_cast<uint16_t>(sizeof ROWS / sizeof ROWS[0]);
    return ROWS;
}

// Both bounds are inclusive and the ranges do not overlap, so row order does not affect the
// result. Index 72 falls in the row 69 to 85, whose handler then takes slot 3, blt_test_large_64.
// The gate is not consulted here; a row is returned whatever the chip.
const DispatchEntry* find_dispatch_entry(uint16_t index) {
    for (const DispatchEntry& row : ROWS) {
        if (index >= row.first && index <= row.last) return &row;
    }
    // Reached for an index above 121, so callers have to expect a null pointer.
    return nullptr;
}
