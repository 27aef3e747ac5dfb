/*
 * Puts a failure on screen immediately and waits for a key.
 */
#include "diag/registers/present_failure.h"

#include "output/console.h"
#include "output/error_report.h"
#include "output/waits.h"
#include "session/session.h"
#include "video/bios_modes.h"

bool present_failure_now() {
    // Read before the flush, so that an abort already pending does not count as new.
    const bool was_aborted = session.aborted != 0;
    set_bios_mode(3);
    report_flush(1);
    console_text("\nPress any key to continue...");
    wait_any_key();
    session.report_shown = 1;
    return !was_aborted && session.aborted != 0;
}
