/*
 * Steps the hardware cursor's pattern, colours or position over a prepared screen while someone
 * watches. A test sets up its screen, places the cursor, changes it step by step and finishes
 * through cursor_end_test, even after an early stop or a refused mode. The tests share
 * session.cursor_variant: its low two bits pick the test and 4 and up the 64x64 size, which the
 * register helpers look up on each call, so it must be set before them.
 */
#include "diag/cursor/cursor_tests.h"

#include "diag/cursor/cursor_frame.h"
#include "diag/cursor/cursor_mode_screen.h"
#include "diag/cursor/cursor_patterns.h"
#include "diag/cursor/cursor_registers.h"
#include "output/console.h"
#include "output/mouse.h"
#include "output/screen_lib.h"
#include "output/waits.h"
#include "platform/bios_data_area.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {

constexpr uint16_t CENTRE_X = 319, CENTRE_Y = 239;
constexpr int DIAGONAL_STEPS = 480;

// The default set runs outside the dispatcher, so it names each test itself.
void run_named_variant(uint16_t variant) {
    set_current_test_name(cursor_test_name(variant));
    run_cursor_variant(variant);
}

void run_named_xy_mode(uint8_t mode, uint16_t variant) {
    set_current_test_name(cursor_test_name(variant));
    cursor_test_xy_mode(mode, variant);
}

void start_in_mode_12h() {
    cursor_setup_screen();
    cursor_black_and_white();
    cursor_set_pattern(0);
}

// From (639, 0) one step per frame, an extra step left every third line:
// the last position is (1, 479).
void diagonal_loop() {
    uint16_t x = 639;
    for (int y = 0; y < DIAGONAL_STEPS; ++y) {
        cursor_set_position(x, static_cast<uint16_t>(y));
        --x;
        wait_retrace_start();
        if (y % 3 == 2) --x;
        if (cursor_loop_should_stop()) break;
    }
}

bool mode_set_took(uint8_t mode) {
    if (bios_mode_is(mode)) return true;
    set_bios_mode(3);
    console_printf("Mode %Xh is not available...\n", mode);
    return false;
}

// INT 33h function 3 returns the pointer's column in CX and its row in DX; both go to the cursor
// unscaled.
void position_at_mouse() {
    const REGS r = mouse_function(3);
    cursor_set_position(r.cx, r.dx);
}

}  // namespace

void cursor_test_pattern_address(int count) {
    cursor_setup_screen();
    cursor_black_and_white();
    cursor_set_pattern(static_cast<uint8_t>(count - 1));
    cursor_set_position(CENTRE_X, CENTRE_Y);
    cursor_enable(true);
    for (int i = 0; i < count; ++i) {
        // cursor_set_pattern multiplies by 4 at 64x64, so i counts whole patterns in both sizes:
        // pattern 15 becomes 60 in SR13.
        cursor_set_pattern(static_cast<uint8_t>(i));
        cursor_step_wait();
        if (cursor_loop_should_stop()) break;
    }
    cursor_end_test();
}

void cursor_test_colors() {
    cursor_setup_screen();
    cursor_set_color(0, 0, 0, 0);
    cursor_set_color(1, 0, 0, 0);
    cursor_set_pattern(0);
    cursor_set_position(CENTRE_X, CENTRE_Y);
    cursor_enable(true);
    // Eight ramps of 32 steps make 256 settings per colour: black to red, yellow, green, cyan,
    // blue, magenta and white, then down through the greys to 1, 1, 1. Colour 0 stays at that
    // near-black while colour 1 runs.
    for (int colour = 0; colour < 2; ++colour) {
        auto set = [colour](int r, int g, int b) {
            cursor_set_color(colour, static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
        };
        for (int s = 0; s <= 62; s += 2) set(s, 0, 0);
        for (int s = 0; s <= 62; s += 2) set(63, s, 0);
        for (int s = 63; s >= 1; s -= 2) set(s, 63, 0);
        for (int s = 0; s <= 62; s += 2) set(0, 63, s);
        for (int s = 63; s >= 1; s -= 2) set(0, s, 63);
        for (int s = 0; s <= 62; s += 2) set(s, 0, 63);
        for (int s = 0; s <= 62; s += 2) set(63, s, 63);
        for (int s = 63; s >= 1; s -= 2) set(s, s, s);
    }
    cursor_end_test();
}

void cursor_test_inverted() {
    start_in_mode_12h();
    cursor_set_position(CENTRE_X, CENTRE_Y);
    cursor_enable(true);
    // 24 stops, 21 pixels apart: 67, 88 and so on to 550, since 571 would pass the limit.
    for (uint16_t x = 67; x <= 560; x += 21) {
        cursor_set_position(x, CENTRE_Y);
        cursor_step_wait();
        if (cursor_loop_should_stop()) break;
    }
    cursor_end_test();
}

void cursor_test_xy() {
    start_in_mode_12h();
    cursor_set_position(0, 0);
    cursor_enable(true);
    diagonal_loop();
    cursor_end_test();
}

void cursor_test_xy_mode(uint8_t mode, uint16_t variant) {
    session.cursor_variant = variant;
    session.cursor_aborted = 0;
    set_bios_mode(mode);
    if (mode_set_took(mode)) {
        unlock_extended();
        draw_cursor_mode_screen(mode);
        write_mode_numbered_patterns();
        cursor_black_and_white();
        cursor_set_pattern(0);
        cursor_set_position(0, 0);
        cursor_enable(true);
        diagonal_loop();
    }
    cursor_end_test();
}

void cursor_test_freestyle(uint8_t mode) {
    session.cursor_aborted = 0;
    mouse_left_pressed();
    if (mode < 0x13) {
        scr_set_video_mode(mode);
    } else {
        set_bios_mode(mode);
    }
    if (mode_set_took(mode)) {
        unlock_extended();
        draw_cursor_mode_screen(mode);
        write_mode_numbered_patterns();
        mouse_function(7, 0, 0, static_cast<uint16_t>(bios_data_byte(bda::COLUMNS) * 8));
        mouse_function(8, 0, 0,
                       static_cast<uint16_t>((bios_data_byte(bda::CHAR_HEIGHT) + 1) * bios_data_byte(bda::ROWS_MINUS_1) - 1));
        uint8_t image[PATTERN_64_BYTES];
        // This image takes pattern 0's place in the store, so it is written after the numbered
        // patterns. At 32x32 just the first 256 bytes of the buffer are passed on.
        const size_t size = build_freestyle_pattern(cursor_is_64x64(), image);
        if (seq_read(sr::EXTENDED_PIXEL) & sr::EXTENDED_PIXEL_PACKED) {
            write_store_packed(session.is_60x ? PACKED_STORE_OFFSET_60X : PACKED_STORE_OFFSET, {image, size});
        } else {
            write_store_planar(PLANAR_STORE_OFFSET, {image, size});
        }
        cursor_black_and_white();
        cursor_set_pattern(0);
        position_at_mouse();
        cursor_enable(true);
        const uint32_t wait_start = begin_timed_wait("wait_freestyle");
        // Polls until a click, a key or the time limit; of the three, a click alone marks the test
        // as aborted.
        for (;;) {
            if (mouse_left_pressed()) {
                session.cursor_aborted = 1;
                break;
            }
            if (key_pending()) break;
            if (timed_wait_over(wait_start)) break;
            unlock_extended();
            position_at_mouse();
        }
    }
    cursor_end_test();
}

const char* cursor_test_name(uint16_t variant) { return CURSOR_VARIANT_NAMES[variant & 7]; }

void run_cursor_variant(uint16_t variant) {
    session.cursor_variant = variant;
    // Variant 6 gives 6 & 3 = 2, the inverted test, at 64x64. A 64x64 pattern takes four times the
    // store bytes, hence 16 patterns instead of 64.
    switch (variant & 3) {
    case 0: cursor_test_pattern_address(variant >= 4 ? 16 : 64); break;
    case 1: cursor_test_colors(); break;
    case 2: cursor_test_inverted(); break;
    default: cursor_test_xy(); break;
    }
}

void run_cursor_default(bool full_set) {
    if (session.is_60x) {
        // A KT-60X runs just the X/Y test in extended modes: six runs in the full set, three modes
        // at 32x32 and then at 64x64, or two in mode 5Fh.
        if (full_set) {
            for (uint16_t variant : {3, 7})
                for (uint8_t mode : {0x5F, 0x64, 0x66}) run_named_xy_mode(mode, variant);
        } else {
            run_named_xy_mode(0x5F, 3);
            run_named_xy_mode(0x5F, 7);
        }
        return;
    }
    // Both codes must be high enough for the 64x64 tests; without them the short set is variant 3
    // alone and the full set 0 to 3.
    const bool large_too = session.family_code >= 3 && session.memory_code >= 2;
    if (!full_set) {
        run_named_variant(3);
        if (large_too) run_named_variant(7);
        return;
    }
    for (uint16_t variant = 0; variant < 4; ++variant) run_named_variant(variant);
    if (large_too)
        for (uint16_t variant = 4; variant < 8; ++variant) run_named_variant(variant);
}
