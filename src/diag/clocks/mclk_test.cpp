/*
 * Steps the memory clock field of SR1F with the arrow keys and redraws a text screen after each
 * change, so the operator sees the new clock at work. The starting value is read from the register
 * itself, and the byte saved at entry goes back on Esc before the closing mode set.
 */
#include "diag/clocks/clock_keys.h"
#include "diag/clocks/clock_tests.h"
#include "output/console.h"
#include "output/screen_lib.h"
#include "video/bios_calls.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"
#include "session/session.h"

namespace {

constexpr double MCLK_UNIT_MHZ = 1.7897725;
constexpr int MCLK_LOWEST = 21;   // 37.585 MHz
constexpr int MCLK_HIGHEST = 45;  // 80.540 MHz
constexpr uint8_t FULL_BLOCK = 0xDB;

void show_mclk(int value) {
    draw_clock_text_screen();
    scr_set_text_position(1, 1);
    console_printf("Mode 3, MCLK @ %3.3f MHz, SR1F [5:0] = %Xh\n", value * MCLK_UNIT_MHZ, value);
    console_text("To adjust MHz, use the left and right arrow keys.\n");
    console_text("Note:  Mode 3 is reset after each adjustment.\n");
    name_screen_step("%.3f MHz", value * MCLK_UNIT_MHZ);
}

}  // namespace

void draw_clock_text_screen() {
    set_bios_mode(3);
    bios_video_bytes(0x10, 0x01, 0x04, 0, 0, 0, 0, 0);  // border colour 4
    for (int row = 6; row <= 21; ++row) {
        for (int column = 3; column <= 18; ++column) {
            set_bios_cursor(row, column);
            bios_put_char(FULL_BLOCK, static_cast<uint8_t>(column - 3));
        }
    }
    int character = 0;
    for (int row = 6; row <= 21; ++row) {
        // Columns 27, 30 and so on up to 72 give 16 cells a row, so 16 rows take the counter
        // through 0 to 255 once.
        for (int column = 27; column <= 72; column += 3) {
            set_bios_cursor(row, column);
            bios_put_char(static_cast<uint8_t>(character++), 0x07);
        }
    }
}

void run_mclk_test() {
    const uint8_t saved = seq_read(sr::MCLK);
    int value = saved & sr::MCLK_BITS;
    show_mclk(value);
    for (int key = next_clock_key(); key != 0x1B; key = next_clock_key()) {
        // A start value of 50 lies above the range: the right arrow beeps and writes nothing,
        // while the left arrow steps to 49.
        if (!step_clock_value(key, value, MCLK_LOWEST, MCLK_HIGHEST)) continue;
        seq_write(sr::MCLK, static_cast<uint8_t>(value));  // bits 7 and 6 written as 0
        show_mclk(value);
    }
    seq_write(sr::MCLK, saved);
    scr_set_video_mode(3);
}
