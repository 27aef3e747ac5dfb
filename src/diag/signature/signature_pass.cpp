#include "diag/signature/signature_pass.h"

#include "diag/signature/reference_file.h"
#include "output/console.h"
#include "output/run_journal.h"
#include "output/waits.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_modes.h"

const TestId SIGNATURE_PASS_LIST[SIGNATURE_PASS_TESTS] = {
    TEST_MODE_3_PAGES,  // slots 0-7
    TEST_MODE_7,
    TEST_MODE_1,
    TEST_MODE_54,
    TEST_MODE_55,
    TEST_MODE_4,
    TEST_MODE_6,
    TEST_MODE_10,
    TEST_MODE_12,
    TEST_MODE_11,
    TEST_MODE_13,
    TEST_MODE_13_PALETTE,
    TEST_MODE_58_56HZ,
    TEST_MODE_5D_44HZ,
    TEST_MODE_5F_60HZ,
    TEST_MODE_5C_56HZ,
    TEST_MODE_60_44HZ,
    TEST_MODE_64_60HZ,
    TEST_MODE_65_56HZ,
    TEST_MODE_66_60HZ,
    TEST_MODE_67_56HZ,
    TEST_MODE_6C,
    TEST_MODE_71_60HZ,
    TEST_BLT_LARGE_5F,
    TEST_BLT_LARGE_64,
    TEST_BLT_LARGE_71,
};

namespace {

// Under /t the step poll waits and answers STEP_TIMED_OUT when nobody
// pressed anything: that is no reason to stop, only a key or a click is.
bool operator_stopped() {
    const int key = poll_step_key();
    return key != 0 && key != STEP_TIMED_OUT;
}

void print_lines(const char* const* lines) {
    for (; *lines != nullptr; ++lines) console_text(*lines);
}

// A separate monochrome card keeps mode 7 from being set: a reference taken
// now would not fit a system without one. True when the operator goes on.
bool monochrome_card_accepted() {
    if (set_mode_checked(7)) return true;
    set_mode_checked(3);
    static const char* const QUESTION[] = {
        "\nA monochrome card is installed in your system. If the",
        "\nReference Signature is later used on a system without a",
        "\nmonochrome card, errors will be reported.",
        "\n\nIf you want to generate a Reference Signature that can be",
        "\nused on systems with/without a monochrome card, remove the",
        "\nmonochrome card in your system.",
        "\n\nContinue? [y/n]:",
        nullptr,
    };
    print_lines(QUESTION);
    for (;;) {
        const int key = read_key();
        if (key == 'y' || key == 'Y') return true;
        if (key == 'n' || key == 'N') return false;
    }
}

}  // namespace

ReferenceStore run_signature_pass(SignatureTestRunner run_test) {
    session.signature_last_key = 0;
    session.signature_slot = 0;
    session.signature_stalled = 0;
    journal_signature_pass_begin(session.store_reference    ? JournalSignatureKind::Capture
                                 : session.signature_output ? JournalSignatureKind::Show
                                                            : JournalSignatureKind::Compare);
    // A comparing pass reads the reference file before its first screen, so
    // that a damaged file is told on the text screen, not over a pattern
    // whose later pages are still to be judged (the hook then finds it read).
    if (!session.signature_output) load_reference_file();
    const uint16_t count = session.family_code >= 5 ? SIGNATURE_PASS_TESTS : SIGNATURE_PASS_TESTS_BEFORE_BITBLT;
    for (uint16_t i = 0; i < count; ++i) {
        run_test(SIGNATURE_PASS_LIST[i]);
        if (session.signature_last_key == KEY_ESC || session.signature_stalled || operator_stopped()) break;
    }
    // A capture that did not finish left its slot as it was: a reference
    // stored now would hold the old or zero values for it.
    const bool unfinished = session.signature_stalled != 0;
    session.signature_stalled = 0;
    ReferenceStore stored = ReferenceStore::NotAsked;
    if (session.store_reference) {
        stored = unfinished               ? ReferenceStore::Unfinished
                 : store_reference_file() ? ReferenceStore::Stored
                                          : ReferenceStore::NotWritten;
    }
    journal_signature_pass_end(session.signature_slot, unfinished, stored);
    return stored;
}

void capture_new_reference(SignatureTestRunner run_test) {
    if (!monochrome_card_accepted()) return;
    // Slots the pass does not reach keep their reference: the chip's old
    // section, when the file has one, is the table's starting point.
    load_reference_file();
    session.store_reference = 1;
    const ReferenceStore stored = run_signature_pass(run_test);
    session.store_reference = 0;
    session.reference_file_state = ReferenceFileState::NotTried;
    set_mode_checked(3);
    if (stored == ReferenceStore::Stored) {
        console_printf("\nA new Reference Signature for %s is generated, and is", session.model_text);
        console_printf("\nstored in file %s.", REFERENCE_FILE_NAME);
        console_printf("\n\nKeep the %s file in the same directory as this program", REFERENCE_FILE_NAME);
        console_text("\nfor future testing.");
    } else if (stored == ReferenceStore::Unfinished) {
        console_printf("\nNo new Reference Signature for %s is generated: the signature", session.model_text);
        console_printf("\ngenerator did not finish. File %s is left as it was.", REFERENCE_FILE_NAME);
    } else {
        // The rewrite failed: the old file, if any, is left whole.
        console_printf("\nA new Reference Signature for %s is generated, but it could", session.model_text);
        console_printf("\nnot be stored in file %s; the file is left as it was.", REFERENCE_FILE_NAME);
    }
    console_text("\n\nPress any key to continue....");
    name_screen_step("%s", stored == ReferenceStore::Stored ? "reference stored" : "reference not stored");
    wait_any_key();
}

void finish_signature_tests() {
    set_bios_mode(3);
    console_text("SIGNATURE GENERATOR TESTS COMPLETED...\n\n");
    console_text("  The following video mode will be tested manually:\n\n");
    console_text("      Mode 3, with cursor on and blinking attributes.\n\n");
    console_text("Press any key to start test.\n");
    name_screen_step("tests completed");
    wait_any_key();
}
