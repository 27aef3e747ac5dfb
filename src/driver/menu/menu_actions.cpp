#include "driver/menu/menu_actions.h"

#include <initializer_list>

#include "diag/bitblt/blt_menu.h"
#include "diag/clocks/clock_tests.h"
#include "diag/cursor/cursor_menu.h"
#include "diag/dac/dac_comprehensive.h"
#include "diag/graphics_misc/misc_graphics.h"
#include "diag/memory/memory_tests.h"
#include "diag/patterns/extended_items.h"
#include "diag/patterns/standard_screens.h"
#include "diag/registers/dac_palette_test.h"
#include "diag/registers/extended_tests.h"
#include "diag/registers/retrace_test.h"
#include "diag/registers/standard_tests.h"
#include "diag/signature/signature_pass.h"
#include "diag/writemodes/write_mode_menu.h"
#include "driver/menu/main_menu.h"
#include "driver/registry/dispatcher.h"
#include "driver/registry/test_table.h"
#include "output/console.h"
#include "output/error_report.h"
#include "output/waits.h"
#include "session/session.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {

using SelfCheck = uint8_t (*)();

// The end of every left item: the result flushed, then the operator
// continues (verbose is forced on by the menu, so each item shows its pass
// line or its report). Menu runs are never counted in failed_registers and
// run whether or not the error limit was reached.
void flush_and_wait(uint8_t result) {
    session.last_result = result;
    report_flush(result);
    if (session.verbose) wait_continue();
}

void run_blanked(SelfCheck test) {
    screen_off();
    const uint8_t result = test();
    set_bios_mode(3);
    screen_on();
    flush_and_wait(result);
}

void run_memory_test(SelfCheck test) {
    const uint8_t result = test();
    set_bios_mode(3);
    flush_and_wait(result);
}

void run_input_status() {
    const uint8_t result = test_input_status();
    copy_retrace_report();
    set_bios_mode(3);
    flush_and_wait(result);
}

void run_extended_register_tests() {
    unlock_extended();
    for (SelfCheck test : {test_ext_sequencer, test_ext_graphics_controller, test_ext_crtc}) {
        screen_off();
        const uint8_t result = test();
        set_bios_mode(3);
        screen_on();
        session.last_result = result;
        report_flush(result);
        console_text("\n\nPress Enter Key to Continue...");
        if (session.verbose) wait_continue();
    }
    if (session.family_code >= 3 || session.is_201b) run_blanked(test_hidden_pel_mask);
}

// The signature items: a comparing pass, a pass that shows each screen's
// signatures, or the capture of a new reference; quietly, and with the
// menu's verbose back on afterwards.
void run_signature_item(bool output, bool new_reference) {
    session.verbose = 0;
    session.signature_tests = 1;
    session.signature_output = output;
    if (new_reference) {
        capture_new_reference(run_test);
    } else {
        run_signature_pass(run_test);
    }
    session.signature_output = 0;
    session.signature_tests = 0;
    session.verbose = 1;
}

// The right-column rows that are screens of the test table: named after
// their test and run by its runner (none of them has a gate).
struct TableItem {
    int row;
    TestId test;
};

constexpr TableItem TABLE_ITEMS[] = {
    {2, TEST_MODE_3},   {3, TEST_MODE_3_PAGES}, {4, TEST_MODE_7},   {5, TEST_MODE_1},
    {6, TEST_MODE_4},   {7, TEST_MODE_6},       {8, TEST_MODE_10},  {9, TEST_MODE_12},
    {10, TEST_MODE_11}, {11, TEST_MODE_13},     {12, TEST_MODE_13_PALETTE}, {15, TEST_ROTATE_DAC},
};

}  // namespace

void run_left_item(int row) {
    switch (row) {
    case 2: run_memory_test(memory_test_1); break;
    case 3: run_memory_test(memory_test_2); break;
    case 4: run_input_status(); break;
    case 5: run_blanked(test_sequencer); break;
    case 6: run_blanked(test_crtc); break;
    case 7: run_blanked(test_graphics_controller); break;
    case 8: run_blanked(test_attribute_controller); break;
    case 9: run_blanked(test_misc_output); break;
    case 10: run_blanked(test_feature_control); break;
    case 11: run_blanked(test_dac_state); break;
    case 12: run_blanked(test_pel_mask); break;
    case 13:
        set_bios_mode(3);
        flush_and_wait(test_dac_palette());
        break;
    case 14: run_extended_register_tests(); break;
    case 15: test_dac_comprehensive(); break;
    default: break;
    }
}

// The right column: display patterns and test groups. Rows whose test is
// not built yet do nothing and the menu stays up; each row's entry goes here
// as it lands (setting selection_index, use_mmio and the signature flags
// around the call as the item requires).
void run_right_item(int row) {
    for (const TableItem& item : TABLE_ITEMS) {
        if (item.row != row) continue;
        const TestRow* test = find_test(item.test);
        set_current_test_name(test->name);
        test->run(item.test);
        return;
    }
    switch (row) {
    case 13:
        session.selection_index = 0;
        run_extended_patterns_menu(0);
        break;
    case 14:
        if (!session.has_ext_patterns_2) break;
        session.selection_index = 0;
        run_extended_patterns_menu(1);
        break;
    case 16:
        session.selection_index = 0;
        run_misc_graphics_menu(run_test);
        break;
    case 17:
        session.selection_index = 0;
        run_cursor_menu();
        break;
    case 18:
        session.selection_index = 0;
        write_mode_menu(run_test);
        break;
    case 19: run_signature_item(false, false); break;  // Signature Generator Tests
    case 20: run_signature_item(true, false); break;   // Signature Generator Output
    case 21: run_signature_item(true, true); break;    // Capture New Reference Signature
    case 22:
        session.use_mmio = 0;
        session.selection_index = 0;
        run_bitblt_menu();
        break;
    case 23: run_vclk_test(); break;
    case 24: run_mclk_test(); break;
    case 25:
        session.use_mmio = 1;
        session.selection_index = 0;
        run_bitblt_menu();
        session.use_mmio = 0;
        break;
    default: break;
    }
}

// The sub-menus that reopen through menu_request. Not built yet: BitBLT 6
// and 9.
bool run_menu_request(uint16_t request) {
    switch (request) {
    case MENU_REQUEST_CURSOR: run_cursor_menu(); return true;
    case 6: run_bitblt_menu(); return true;
    case 7: write_mode_menu(run_test); return true;
    case 8: run_misc_graphics_menu(run_test); return true;
    case MENU_REQUEST_EXT_PATTERNS_1: run_extended_patterns_menu(0); return true;
    case MENU_REQUEST_EXT_PATTERNS_2: run_extended_patterns_menu(1); return true;
    case 9:
        session.use_mmio = 1;
        run_bitblt_menu();
        return true;
    default: return false;
    }
}
