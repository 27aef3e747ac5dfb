/*
 * Turns the session's counters into the closing result of the passes. A verbose run gets itemised
 * counts and then a done line; other runs get one verdict line, or none when failures ended in an
 * abort.
 */
#include <cstdio>

#include "driver/run_modes.h"
#include "output/message_router.h"
#include "session/session.h"

void print_summary() {
    char text[100];
    if (session.verbose) {
        verbose_out("\n");
        if (session.passes_done > 1) {
            std::snprintf(text, sizeof text, "COMPLETED %d PASSES\n", session.passes_done);
            verbose_out(text);
        }
        // total_failures alone picks this branch, so single counts below may print as 0, for
        // example memory errors when a register failed.
        if (session.total_failures != 0) {
            std::snprintf(text, sizeof text, "%d REGISTER(S) FAILED READ/COMPARE TESTS", session.failed_registers);
            verbose_out(text);
            std::snprintf(text, sizeof text, "TOTAL REGISTER WRITE/READ/COMPARE ERRORS: %d",
                          session.register_compare_errors);
            verbose_out(text);
            std::snprintf(text, sizeof text, "%ld MEMORY LOCATIONS FAILED WRITE/READ/COMPARE TESTS",
                          static_cast<long>(session.failed_memory_locations));
            verbose_out(text);
            std::snprintf(text, sizeof text, "TOTAL MEMORY READ/COMPARE ERRORS: %ld",
                          static_cast<long>(session.memory_compare_errors));
            verbose_out(text);
            std::snprintf(text, sizeof text, "TOTAL FAILURES DURING TESTING: %ld\n",
                          static_cast<long>(session.total_failures));
            verbose_out(text);
        } else {
            verbose_out("\nNO ERRORS DETECTED, ALL TESTS PASSED");
        }
        message_out("ALL DONE.\n");
    } else if (session.total_failures != 0) {
        // An aborted run with failures prints no verdict here, so nothing claims that testing was
        // completed.
        if (!session.aborted) message_out("\nTESTING COMPLETE, *** ERRORS WERE DETECTED ***\n");
    } else {
        message_out("\nTESTING COMPLETE, ALL TESTS PASSED (NO ERRORS FOUND)\n");
    }
    // The form feed ends the page for a report file or printer; a COM port alone does not bring it
    // about.
    if (session.verbose && (session.file_output || session.lpt_port)) verbose_out("\f");
}
