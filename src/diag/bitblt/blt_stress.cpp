// The long-running BitBLT tests: the stress test over a grid of boxes in
// mode 60h, the raster-op variant of it, the large mode-76h transfer; and
// the tests that move a box around mode 5Fh (motion, freestyle).
#include <cstdlib>

#include "diag/bitblt/blt_driver.h"
#include "diag/bitblt/blt_frame.h"
#include "diag/bitblt/blt_pictures.h"
#include "diag/bitblt/blt_tests.h"
#include "diag/patterns/extended_pictures.h"
#include "session/session.h"
#include "output/console.h"
#include "output/mouse.h"
#include "output/toolkit/hex_dialog.h"
#include "output/waits.h"
#include "platform/bios_data_area.h"
#include "platform/platform.h"
#include "output/screen_lib.h"
#include "video/bios_calls.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {

constexpr uint8_t MODE_5F = 0x5F, MODE_60 = 0x60;
constexpr uint32_t STRESS_BOX_STORE = 917504;  // E0000h, pitch 1024
constexpr uint32_t MOTION_BOX_STORE = 524288;  // 80000h, pitch 640
constexpr uint32_t STRESS_PITCH = 1024, MOTION_PITCH = 640;
constexpr int STRESS_ROWS = 12, STRESS_COLUMNS = 15, STRESS_BOXES = STRESS_ROWS * STRESS_COLUMNS;
constexpr int RANDOM_TRANSFERS = 12 * 16;
constexpr uint16_t BOX_WORDS_64 = 2048;

// The top-left corners (65k + 1, 65g + 1) of 64x64 boxes with one-pixel
// gaps, 15 to a row; the last row reaches below the 768 visible lines.
struct StressGrid {
    uint32_t address[STRESS_BOXES];
};

StressGrid build_stress_grid() {
    StressGrid grid{};
    for (int g = 0; g < STRESS_ROWS; ++g)
        for (int k = 0; k < STRESS_COLUMNS; ++k)
            grid.address[STRESS_COLUMNS * g + k] = (65u * g + 1) * STRESS_PITCH + 65u * k + 1;
    return grid;
}

// One 64x64 transfer from the box store; from system memory the CPU
// feeds it right after the start.
void stress_box(uint8_t source, uint32_t dst, uint8_t rop) {
    blt_transfer(64, 64, STRESS_PITCH, STRESS_BOX_STORE, dst, source, rop);
    if (source == BLT_SRC_SYSTEM) blt_host_write(system_buffer_segment(), BOX_WORDS_64);
    if (mouse_left_pressed()) session.last_key = 1;
}

void stress_cycle(uint8_t source, const StressGrid& grid) {
    for (int i = 0; i < RANDOM_TRANSFERS; ++i) stress_box(source, grid.address[std::rand() % STRESS_BOXES], ROP_COPY);
    for (uint32_t dst : grid.address) stress_box(source, dst, ROP_COPY);
    stress_box(source, 0, ROP_BLACK);
    for (uint32_t dst : grid.address) stress_box(source, dst, ROP_BLACK);
}

uint32_t motion_address(uint32_t x, uint32_t y) { return y * MOTION_PITCH + x; }

void motion_box(uint32_t x, uint32_t y) {
    blt_transfer(160, 120, MOTION_PITCH, MOTION_BOX_STORE, motion_address(x, y), 0x00, ROP_COPY);
}

void motion_erase(uint32_t width, uint32_t height, uint32_t x, uint32_t y) {
    blt_transfer(width, height, MOTION_PITCH, MOTION_BOX_STORE, motion_address(x, y), 0x00, ROP_BLACK);
}

// The box drawn at the top left, kept in the store, cleared from the screen.
void prepare_motion_box() {
    fill_box(3, 0);
    blt_transfer(160, 120, MOTION_PITCH, 0, MOTION_BOX_STORE, 0x00, ROP_COPY);
    blt_transfer(160, 120, MOTION_PITCH, MOTION_BOX_STORE, 0, 0x00, ROP_BLACK);
}

bool motion_stopped() { return mouse_left_pressed() || key_pending(); }

// The key that ends a test is taken whole: an extended key's scan code
// left behind would reach the menu as a second key (50h moves its bar).
void discard_keystroke() {
    if (read_key() == 0) read_key();
}

// The path of the motion test; false when a click or key ended it.
bool run_motion_path() {
    for (uint32_t x = 0; x <= 479; ++x) {
        motion_box(x, 0);
        motion_erase(2, 120, x, 0);
        if (motion_stopped()) return false;
    }
    for (uint32_t y = 0; y <= 359; ++y) {
        motion_box(480, y);
        motion_erase(160, 2, 480, y);
        if (motion_stopped()) return false;
    }
    for (uint32_t x = 480; x >= 1; --x) {
        motion_box(x, 360);
        motion_erase(2, 120, x + 159, 360);
        if (motion_stopped()) return false;
    }
    for (uint32_t y = 360; y >= 1; --y) {
        motion_box(0, y);
        motion_erase(160, 2, 0, y + 119);
        if (motion_stopped()) return false;
    }
    for (uint32_t d = 0; d <= 360; ++d) {
        motion_box(d, d);
        motion_erase(160, 2, d, d);
        if (motion_stopped()) return false;
    }
    for (uint32_t x = 361; x >= 121; --x) {
        motion_box(x, 361);
        motion_erase(2, 120, x + 159, 361);
        if (motion_stopped()) return false;
    }
    for (uint32_t x = 120, y = 361; x <= 480; ++x, --y) {
        motion_box(x, y);
        motion_erase(160, 2, x, y + 119);
        if (motion_stopped()) return false;
    }
    motion_erase(160, 120, 480, 1);
    for (uint32_t y = 0; y <= 359; ++y) {
        for (uint32_t x = 0; x <= 639; ++x) {
            motion_box(x, y);
            if (motion_stopped()) return false;
        }
    }
    return true;
}

bool rop_in_table(uint16_t code) {
    for (uint8_t rop : ROP_TABLE)
        if (rop == code) return true;
    return false;
}

// The codes that leave the source itself on a black destination are
// erased with black, the others by copying the box over them.
uint8_t rop_stress_eraser(uint8_t rop) {
    return (rop == 0x09 || rop == 0x0D || rop == 0x59 || rop == 0x6D) ? ROP_BLACK : ROP_COPY;
}

void teletype_char(uint8_t c, uint8_t attribute) {
    REGS r;
    r.ax = static_cast<uint16_t>(0x0E00 | c);
    r.bx = attribute;
    bios_video(r);
}

}  // namespace

void blt_test_stress(uint8_t source) {
    if (source == BLT_SRC_SYSTEM && session.is_30x) {
        set_bios_mode(3);
        console_text("System to Screen BitBlt Stress Test not available for KT-30X family\n");
        mark_screen_not_available();
        blt_end_test();
        return;
    }
    if (source == BLT_SRC_SYSTEM && blt_system_buffer_missing("System to Screen BitBlt Stress Test")) return;
    const StressGrid grid = build_stress_grid();
    blt_enter_mode(MODE_60, 1);
    if (!blt_check_mode(MODE_60)) {
        session.last_key = static_cast<uint8_t>(wait_step_key());
        blt_back_to_text();
        return;
    }
    blt_sr08_clear();
    if (source == BLT_SRC_SYSTEM) {
        fill_system_buffer(4);
    } else {
        fill_box(4, 0);
        blt_transfer(64, 64, STRESS_PITCH, 0, STRESS_BOX_STORE, 0x00, ROP_COPY);
    }
    // The wait for the operator begins once the first cycle has filled the
    // grid; under /t it ends by itself.
    session.last_key = 0;
    bool waiting = false;
    uint32_t wait_start = 0;
    do {
        stress_cycle(source, grid);
        if (!waiting) {
            wait_start = begin_timed_wait("wait_stress");
            waiting = true;
        }
        if (key_pending()) {
            session.last_key = static_cast<uint8_t>(read_key());
        } else if (session.last_key == 0 && timed_wait_over(wait_start)) {
            session.last_key = STEP_TIMED_OUT;
        }
    } while (session.last_key == 0);
    blt_sr08_restore();
    blt_back_to_text();
}

void blt_test_motion() {
    blt_enter_mode(MODE_5F, 1);
    if (blt_check_mode(MODE_5F)) {
        prepare_motion_box();
        run_motion_path();
        if (key_pending()) discard_keystroke();
    }
    blt_back_to_text();
}

void blt_test_freestyle() {
    mouse_left_pressed();
    blt_enter_mode(MODE_5F, 1);
    if (!bios_mode_is(MODE_5F)) {
        blt_enter_mode(3, 0);
        console_text("Mode 5Fh is not available...\n");
    } else {
        // The box's corner stays where the whole box fits: x and y ranges.
        mouse_function(7, 0, 0, static_cast<uint16_t>(bios_data_byte(bda::COLUMNS) * 8 - 160));
        mouse_function(8, 0, 0,
                       static_cast<uint16_t>((bios_data_byte(bda::CHAR_HEIGHT) + 1) * bios_data_byte(bda::ROWS_MINUS_1) - 131));

        screen_off();
        prepare_motion_box();
        screen_on();

        bool have_previous = false;
        uint32_t previous_x = 0, previous_y = 0;
        const uint32_t wait_start = begin_timed_wait("wait_freestyle");
        for (;;) {
            unlock_extended();
            const REGS position = mouse_function(3);
            const uint32_t x = position.cx, y = position.dx;
            motion_box(x, y);
            if (have_previous && (x != previous_x || y != previous_y)) motion_erase(160, 120, previous_x, previous_y);
            have_previous = true;
            previous_x = x;
            previous_y = y;
            if (mouse_left_pressed()) break;
            if (key_pending()) {
                discard_keystroke();
                break;
            }
            if (timed_wait_over(wait_start)) break;
        }
    }
    blt_enter_mode(3, 0);
    scr_set_video_mode(3);
}

void blt_test_rop_stress() {
    HexDialog dialog{"Enter a valid Raster Op (in hex):          ", 22, 57, rop_in_table, "Invalid RasterOp..."};
    uint16_t code = 0;
    if (!hex_entry_dialog(dialog, code)) return;
    const auto rop = static_cast<uint8_t>(code);
    const StressGrid grid = build_stress_grid();
    if (!blt_begin(MODE_60)) {
        session.last_key = static_cast<uint8_t>(wait_step_key());
        blt_back_to_text();
        return;
    }
    bios_display_refresh(false);
    fill_box(4, 0);
    blt_transfer(64, 64, STRESS_PITCH, 0, STRESS_BOX_STORE, 0x00, ROP_COPY);
    blt_transfer(64, 64, STRESS_PITCH, STRESS_BOX_STORE, 0, 0x00, ROP_BLACK);
    for (int i = 0; i < 6144; ++i) teletype_char('H', 0x07);
    bios_display_refresh(true);
    constexpr int ENTRIES = 7 * 17;
    for (;;) {
        for (int i = 0; i < ENTRIES; ++i) blt_transfer(64, 64, STRESS_PITCH, STRESS_BOX_STORE, grid.address[i], 0x00, rop);
        for (int i = 0; i < ENTRIES; ++i)
            blt_transfer(64, 64, STRESS_PITCH, STRESS_BOX_STORE, grid.address[i], 0x00, rop_stress_eraser(rop));
        if (mouse_left_pressed()) break;
        if (key_pending()) {
            discard_keystroke();
            break;
        }
    }
    blt_back_to_text();
}

void blt_test_large_76() {
    if (blt_begin(0x76)) {
        fill_32bit_half();
        blt_transfer(2048, 480, 2048, 0, 614400, 0x00, ROP_COPY);
    }
    blt_end_test();
}
