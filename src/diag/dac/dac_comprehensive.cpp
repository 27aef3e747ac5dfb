/*
 * Runs the palette sub-tests in a mode the operator picks and reports the result as text. The
 * chosen mode is set and checked, its picture drawn, and an error run opened around the sub-tests,
 * which log bad read-backs into it. The verdict and the journal read that run's count, so both
 * must come before end_dac_error_run resets it.
 */
#include "diag/dac/dac_comprehensive.h"

#include <algorithm>
#include <iterator>

#include "diag/dac/dac_error_log.h"
#include "diag/dac/dac_screen.h"
#include "diag/dac/dac_subtests.h"
#include "session/session.h"
#include "output/console.h"
#include "output/message_router.h"
#include "output/run_journal.h"
#include "output/toolkit/hex_dialog.h"
#include "output/waits.h"
#include "platform/platform.h"
#include "video/bios_modes.h"

namespace {

constexpr uint16_t VALID_MODES[] = {0x13, 0x5C, 0x5F, 0x60, 0x6D};

bool is_valid_mode(uint16_t mode) {
    return std::find(std::begin(VALID_MODES), std::end(VALID_MODES), mode) != std::end(VALID_MODES);
}

void print_verdict() {
    if (dac_error_count() == 0) {
        message_out("\nTESTING COMPLETE, ALL DAC TESTS PASSED (NO ERRORS FOUND)\n");
        return;
    }
    // Raised only after the sub-tests, so the first failing run still sees 0 and starts the error
    // file afresh, while later ones append.
    ++session.dac_error_runs;
    message_out("\nTESTING COMPLETE, ERRORS FOUND...\n");
    message_out("SEE OUTPUT FILE 'DACTEST.ERR' FOR ERROR LIST.\n");
    dos_console_bell();
}

}  // namespace

uint16_t ask_dac_test_mode() {
    HexDialog dialog{"Enter a valid 256 Color mode (in hex):          "};
    dialog.accept = is_valid_mode;
    uint16_t mode = 0;
    return hex_entry_dialog(dialog, mode) ? mode : DAC_DIALOG_CANCELLED;
}

void test_dac_comprehensive() {
    const uint16_t mode = ask_dac_test_mode();
    if (mode == DAC_DIALOG_CANCELLED || mode == 0x99) {
        session.menu_chain = 1;
        return;
    }
    set_bios_mode(static_cast<uint8_t>(mode));
    if (!bios_mode_is(mode)) {
        set_bios_mode(3);
        console_printf("Mode %Xh is not available...\n", mode);
        name_screen_step("mode %Xh", mode);
        mark_screen_not_available();
    } else {
        draw_dac_test_screen(static_cast<uint8_t>(mode));
        begin_dac_error_run();
        run_dac_subtests();
        // Text mode returns once the sub-tests are over, not sooner: the error file's heading
        // takes its mode number from the BIOS data area at the first error.
        set_bios_mode(3);
        print_verdict();
        journal_dac_run(mode, dac_error_count());
        // The verdict sends the technician to the file: say when it lacks lines.
        if (!end_dac_error_run()) message_out("THE ERROR LIST COULD NOT BE WRITTEN COMPLETELY TO 'DACTEST.ERR'.");
        name_screen_step("verdict, mode %Xh", mode);
    }
    end_dac_error_run();
    session.menu_chain = 0;
    wait_continue();
    set_bios_mode(3);
}
