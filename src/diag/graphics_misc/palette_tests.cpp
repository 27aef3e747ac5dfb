// The palette tests: grey summing of the mode 13h chart, the two static DAC
// screens and the rotating palette.
#include "diag/graphics_misc/graphics_helpers.h"
#include "diag/graphics_misc/misc_graphics.h"
#include "diag/patterns/standard_screens.h"
#include "output/mouse.h"
#include "output/program_end.h"
#include "output/waits.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_calls.h"
#include "video/bios_modes.h"

namespace {

constexpr int LOOK_EVERY_CALLS = 11;
// Without /t the rotation looks at the input for this long every eleven
// entries: long enough that a run without an operator whose key script has
// run out sees its end like any other wait, short enough not to slow the
// rotation much.
constexpr uint32_t INPUT_LOOK_MS = 1;

// A key during the rotation: Esc outside the menu ends the program,
// anything else ends the rotation.
bool key_stops(int key) {
    if (key == 0x1B && !session.menu_mode) operator_abort();
    return true;
}

// Without /t, after every eleven entries: true when the operator stopped it.
bool operator_stops() {
    const uint32_t look_start = time_ms();
    do {
        if (mouse_button_clicked(MOUSE_LEFT)) return true;
        if (!session.menu_mode && mouse_button_clicked(MOUSE_RIGHT)) operator_abort();
        if (key_pending()) {
            const int key = read_key();
            if (key == 0) read_key();
            return key_stops(key);
        }
    } while (time_ms() - look_start < INPUT_LOOK_MS);
    return false;
}

}  // namespace

void test_gray_summing() {
    session.gray_sum_on = 1;
    test_mode13_palette(0);
    bios_video_bytes(0x12, 0x01, 0, 0x33, 0, 0, 0, 0);  // summing off
    restore_text_mode();
    session.gray_sum_on = 0;
}

void test_static_dac_screens() {
    set_bios_mode(0x13);
    load_color_wheel();
    draw_palette_bars();
    name_screen_step("colour wheel");
    wait_continue();
    set_bios_mode(0x13);  // the BIOS loads its own palette again
    load_rgb_ramps();
    draw_palette_bars();
    name_screen_step("RGB ramps");
    wait_continue();
    restore_text_mode();
}

void test_rotate_dac() {
    bios_video_bytes(0x00, 0x13, 0, 0, 0, 0, 0, 0);
    load_color_wheel();
    // Each colour stored as the word x at its byte address: the next store
    // overwrites the high byte, so only the last one of row 198 survives,
    // as colour 1 in the first pixel of row 199.
    for (uint16_t y = 0; y < 199; ++y)
        for (uint16_t x = 0; x < 320; ++x) vram_write_word(static_cast<uint16_t>(320 * y + x), x);

    const uint32_t start = begin_timed_wait("rotate_dac");
    uint8_t n = 1;
    for (int calls = 1;; ++calls, ++n) {
        rotate_dac_entry(n);
        if (session.script_delay) {
            if (timed_wait_over(start)) break;
            if (key_pending()) {
                const int key = read_key();
                if (key == 0) read_key();
                if (key_stops(key)) break;
            }
        } else if (calls % LOOK_EVERY_CALLS == 0 && operator_stops()) {
            break;
        }
    }
    set_bios_mode(3);
    for (uint8_t entry = 0xF7; entry != 0; ++entry) bios_video_bytes(0x10, 0x10, 0, entry, 0, 0, 0, 0);
}
