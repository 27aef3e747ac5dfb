/*
 * Runs self-checking tests and turns their result into session counts and a flushed report. Most
 * steps end in flush_result, after the result has been counted and the screen or text mode
 * restored. The session's aborted flag is looked at before each test starts, so a group stops part
 * way once it is set.
 */
#include "driver/registry/self_check_steps.h"

#include "driver/registry/self_check_tests.h"
#include "output/error_report.h"
#include "session/session.h"
#include "video/bios_calls.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

// run_standard_register_test in test_table.cpp indexes this array by distance from TEST_SEQUENCER,
// so a change of order here must be matched by the test indexes.
const SelfCheckTest STANDARD_REGISTER_TESTS[STANDARD_REGISTER_TEST_COUNT] = {
    test_sequencer,   test_crtc,            test_graphics_controller, test_attribute_controller,
    test_misc_output, test_feature_control, test_dac_state,           test_pel_mask,
};

void count_register_result(uint8_t result) {
    if (result == 1) {
        session.pass_failed = 1;
        ++session.failed_registers;
    }
}

void flush_result(uint8_t result) {
    session.last_result = result;
    report_flush(result);
}

// The result is kept in a local because the screen has to come back on between the test and its
// report; the skip comes first, so an aborted run touches neither the lock nor the screen.
void run_counted_test(SelfCheckTest test, bool blank_screen, bool unlock_first) {
    if (session.aborted) return;
    if (unlock_first) unlock_extended();
    if (blank_screen) screen_off();
    const uint8_t result = test();
    count_register_result(result);
    if (blank_screen) screen_on();
    flush_result(result);
}

// There is no aborted check, in line with run_test, which lets the input status test through after
// the error limit. The report is copied before the flush, since flushing is what hands it on.
void report_retrace_failure() {
    count_register_result(1);
    copy_retrace_report();
    flush_result(1);
}

void run_memory_test_flushed(SelfCheckTest test) {
    if (session.aborted) return;
    const uint8_t result = test();
    // failed_registers is left alone here, unlike in count_register_result, because the failure is
    // not a register failure.
    if (result == 1) session.pass_failed = 1;
    set_bios_mode(3);
    flush_result(result);
}

void run_extended_register_tests() {
    run_counted_test(test_ext_sequencer, true, true);
    run_counted_test(test_ext_graphics_controller, true, true);
    run_counted_test(test_ext_crtc, true, true);
    // The aborted flag is checked again inside each call, so a limit reached in the first test
    // skips the remaining ones.
    if (session.family_code > 3 || session.is_201b) run_counted_test(test_hidden_pel_mask, true, false);
}

void run_dac_palette_in_text_mode() {
    // Checked here as well as in run_counted_test, so that a skipped test does not change the
    // video mode either.
    if (session.aborted) return;
    set_bios_mode(3);
    run_counted_test(test_dac_palette, false, false);
}
