#include "diag/signature/signature_hook.h"

#include "diag/signature/reference_file.h"
#include "diag/signature/reference_tables.h"
#include "diag/signature/signature_capture.h"
#include "diag/signature/signature_screens.h"
#include "output/run_journal.h"
#include "output/waits.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_modes.h"

namespace {

void compare_with(const SignatureSet& expected, uint16_t mode) {
    for (int bit = 0; bit < 8; ++bit) {
        const uint16_t read = session.signatures.bit[bit];
        if (read == expected.bit[bit]) continue;
        journal_signature_mismatch({session.signature_slot, mode, bit, read, expected.bit[bit]});
        report_signature_mismatch(read, expected.bit[bit], bit, mode);
    }
}

// The screen of `mode` is up: capture it and store, show or compare it.
// A call past the last slot has no reference to compare with and no room
// to be stored in; its signatures are still captured and shown on request.
void judge_screen(uint16_t mode) {
    const int stalled_bit = capture_signatures(mode);
    if (stalled_bit >= 0) {
        // Every later capture would wait as long: the pass ends after this test.
        session.signature_stalled = 1;
        report_signature_stalled(stalled_bit, mode);
        return;
    }
    const uint16_t slot = session.signature_slot;
    const bool in_table = slot < SIGNATURE_SLOTS;
    if (session.signature_output) {
        if (!session.store_reference) {
            show_signatures(mode);
            const ScreenStepScope named("signatures shown");
            session.signature_last_key = static_cast<uint8_t>(wait_step_key());
        } else if (in_table) {
            session.reference_table[slot] = session.signatures;
        }
        return;
    }
    const SignatureSet* table = load_reference_file() ? session.reference_table : builtin_reference_table();
    if (session.data_generator || !in_table) return;
    compare_with(table[slot], mode);
}

}  // namespace

void signature_hook(uint16_t mode) {
    // A pattern whose mode could not be set leaves another mode current: it
    // records nothing, but still uses up its slot.
    if (bios_mode_is(mode) && !session.signature_stalled) judge_screen(mode);
    ++session.signature_slot;
}
