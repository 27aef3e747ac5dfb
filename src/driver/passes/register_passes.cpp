#include <cstdio>

#include "driver/passes/pass_loop.h"
#include "driver/registry/dispatcher.h"
#include "driver/registry/self_check_steps.h"
#include "driver/registry/self_check_tests.h"
#include "driver/registry/test_table.h"
#include "driver/run_modes.h"
#include "output/message_router.h"
#include "output/run_journal.h"
#include "session/session.h"
#include "video/bios_calls.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {

// The retrace test runs first but reports after the memory test, unless
// its failure is the one that reaches the error limit: then it reports at
// once, and the memory test is skipped.
void run_pass_with_extended_registers() {
    if (!session.aborted) {
        session.retrace_result = test_input_status();
        if (session.retrace_result == 1 &&
            session.failed_registers + session.failed_memory_locations == session.max_errors - 1u) {
            report_retrace_failure();
        } else {
            journal_hold_counts();  // the memory test's record must not carry them
        }
    }
    if (!session.aborted) {
        const uint8_t result = memory_test_2();
        if (result == 1) session.pass_failed = 1;
        set_bios_mode(3);  // the memory test leaves its graphics mode
        set_current_test_name(test_name(TEST_MEMORY_1));
        flush_result(result);
        // A memory failure that reached the limit ends the self-checks here:
        // no line follows the abort message for the retrace test.
        if (!session.aborted) {
            set_current_test_name("Input Status Register 1");
            journal_release_counts();
            if (session.retrace_result == 1) {
                report_retrace_failure();
            } else {
                flush_result(0);
            }
        }
    }
    for (SelfCheckTest test : STANDARD_REGISTER_TESTS) run_counted_test(test, true, false);
    run_dac_palette_in_text_mode();
    run_extended_register_tests();
}

// A chip without extended registers: the rotating palette screen runs in
// every pass, whatever the error limit says.
void run_pass_standard_only() {
    run_test(TEST_ROTATE_DAC);
    run_memory_test_flushed(memory_test_2);
    run_counted_test(test_attribute_controller, true, false);
    run_counted_test(test_pel_mask, true, false);
    run_dac_palette_in_text_mode();
}

}  // namespace

void run_register_passes() {
    char text[80];
    while (start_next_pass()) {
        if (session.family_code >= 2) {
            run_pass_with_extended_registers();
        } else {
            run_pass_standard_only();
        }
        if (session.pass_count > 1) {
            if (session.pass_failed) {
                std::snprintf(text, sizeof text, "\nPASS %d COMPLETE, *** ERRORS OCCURRED IN THIS PASS ***\n",
                              session.passes_done);
            } else {
                std::snprintf(text, sizeof text,
                              "\nPASS %d COMPLETED SUCCESSFULLY, NO ERRORS OCCURRED IN THIS PASS\n",
                              session.passes_done);
            }
            message_out(text);
        }
    }
}
