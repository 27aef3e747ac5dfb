#include "driver/run_modes.h"

#include <initializer_list>

#include "diag/cursor/cursor_tests.h"
#include "diag/patterns/extended_screens.h"
#include "diag/signature/signature_pass.h"
#include "driver/registry/dispatcher.h"
#include "driver/registry/test_table.h"
#include "output/console.h"
#include "output/waits.h"
#include "session/session.h"
#include "video/bios_calls.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {

// Screens the sequence shows outside the test-name table. Each is wired
// here once its test is built; until then it is skipped.
struct DisplayHooks {
    void (*mode_58h_screen)();         // family 1: the 16-colour mode 58h screen, default timing
    void (*cursor_default)();          // the default hardware cursor set (all of it under /+)
    void (*signature_pass)();          // the signature generator pass
};
// Family 1 asks for the 16-colour mode 58h screen by its mode alone. It gets
// the timing of the mode 58h 56 Hz test, and its name: 56 Hz (monitor class 3), the
// one 800x600 rate every monitor class is offered and that the KT-101's
// fixed oscillator makes.
void mode_58h_screen() {
    set_current_test_name(test_name(TEST_MODE_58_56HZ));
    test_16color_mode(0x58, 3, 0);
}
void signature_pass() { run_signature_pass(run_test); }
void cursor_default_set() { run_cursor_default(session.extended_tests != 0); }

constexpr DisplayHooks HOOKS = {mode_58h_screen, cursor_default_set, signature_pass};

void call(void (*hook)()) {
    if (hook != nullptr) hook();
}

void run_all(std::initializer_list<uint16_t> indexes) {
    for (uint16_t index : indexes) run_test(index);
}

void run_misc_graphics_tests() {
    for (uint16_t index = TEST_512_CHARACTERS; index <= TEST_STATIC_DAC_SCREENS; ++index) run_test(index);
}

void tail_a() {
    if (session.extended_tests) run_misc_graphics_tests();
    run_test(TEST_MODE_3_PAGES);
}

void tail_b() {
    call(HOOKS.cursor_default);
    run_all({TEST_WM4_FILL_WM1_SCROLL_5F, TEST_WM4_TEXT_5F, TEST_WM5_TEXT_5F, TEST_WM4_FILL_WM1_SCROLL_64,
             TEST_WM4_TEXT_64, TEST_WM5_TEXT_64});
    run_test(TEST_ROTATE_DAC);
    if (session.extended_tests) run_misc_graphics_tests();
}

void sequence_family_1() {
    run_all({TEST_MODE_3, TEST_MODE_7, TEST_MODE_1, TEST_MODE_55, TEST_MODE_4, TEST_MODE_6, TEST_MODE_12});
    call(HOOKS.mode_58h_screen);
    tail_a();
}

void sequence_family_2() {
    run_all({TEST_MODE_3, TEST_MODE_7, TEST_MODE_1, TEST_MODE_55, TEST_MODE_54, TEST_MODE_4, TEST_MODE_6,
             TEST_MODE_10, TEST_MODE_12, TEST_MODE_11, TEST_MODE_13, TEST_MODE_13_PALETTE});
    save_scratch_registers();
    run_all({TEST_MODE_58_56HZ, TEST_MODE_5D_44HZ, TEST_MODE_5F_60HZ, TEST_MODE_5C_56HZ, TEST_WM4_FILL_WM1_SCROLL_5F,
             TEST_WM4_TEXT_5F, TEST_WM5_TEXT_5F});
    if ((session.is_201 || session.is_201b) && session.memory_code == 2) run_test(TEST_MODE_60_44HZ);
    if (session.is_201b && session.memory_code == 2) run_all({TEST_MODE_60_70HZ, TEST_MODE_64_60HZ, TEST_MODE_66_60HZ});
    restore_scratch_registers();
    call(HOOKS.cursor_default);
    run_test(TEST_ROTATE_DAC);
    tail_a();
}

// The prompt and the closing screen are the signature tests' own screens,
// and are named so.
void sequence_with_signatures() {
    set_bios_mode(3);
    set_current_test_name(test_name(TEST_SIGNATURE_GENERATOR));
    console_text("SIGNATURE GENERATOR TESTS\n\n");
    console_text("Press any key to start tests.\n");
    name_screen_step("prompt");
    wait_any_key();
    call(HOOKS.signature_pass);
    set_current_test_name(test_name(TEST_SIGNATURE_GENERATOR));
    finish_signature_tests();
    session.signature_tests = 0;
    run_test(TEST_MODE_3);
    tail_b();
}

void sequence_newer_chips() {
    const uint16_t chip_id = bios_chip_id();
    run_test(TEST_MODE_3);
    if (chip_id != 0x39) run_test(TEST_MODE_7);
    run_test(TEST_MODE_1);
    if (chip_id != 0x36 && chip_id != 0x38 && chip_id != 0x39) run_all({TEST_MODE_55, TEST_MODE_54});
    run_all({TEST_MODE_4, TEST_MODE_6, TEST_MODE_10, TEST_MODE_12, TEST_MODE_11, TEST_MODE_13, TEST_MODE_13_PALETTE});
    save_scratch_registers();
    run_all({TEST_MODE_58_56HZ, TEST_MODE_5D_44HZ, TEST_MODE_6C, TEST_MODE_5F_60HZ, TEST_MODE_5C_60HZ,
             TEST_MODE_60_44HZ});
    if (session.family_code >= 5) run_test(TEST_MODE_6D);
    run_all({TEST_MODE_64_60HZ, TEST_MODE_65_56HZ, TEST_MODE_66_60HZ, TEST_MODE_67_56HZ, TEST_MODE_71_60HZ});
    if (session.family_code >= 5) run_test(TEST_MODE_74_44HZ);
    restore_scratch_registers();
    if (session.family_code >= 5) {
        session.use_mmio = 0;
        run_all({TEST_BLT_LARGE_5F, TEST_BLT_LARGE_64, TEST_BLT_LARGE_71});
    }
    run_test(TEST_MODE_3_PAGES);
    tail_b();
}

}  // namespace

void run_display_sequence() {
    if (!session.quiet) {
        name_screen("Display tests prompt");
        if (session.pattern_seconds == 0) console_text("Press any key to start display tests ...\n");
        wait_continue();
    }
    switch (session.family_code) {
        case 1:
            sequence_family_1();
            break;
        case 2:
            sequence_family_2();
            break;
        case 3: case 4: case 5: case 7: case 10: case 20:
            if (session.signature_tests) {
                sequence_with_signatures();
            } else {
                sequence_newer_chips();
            }
            break;
        default:
            break;  // no display sequence for other chips
    }
}
