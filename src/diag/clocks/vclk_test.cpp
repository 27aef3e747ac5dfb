#include <cstdio>
#include <initializer_list>

#include "diag/bitblt/blt_pictures.h"
#include "diag/clocks/clock_keys.h"
#include "diag/clocks/clock_tests.h"
#include "diag/clocks/vclk_table.h"
#include "diag/patterns/extended_pictures.h"
#include "diag/patterns/pattern_frame.h"
#include "output/screen_lib.h"
#include "output/waits.h"
#include "platform/platform.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"
#include "session/session.h"

namespace {

constexpr uint8_t VCLK_TEST_MODE = 0x71;  // 640x480, 24-bit colour
constexpr int SPECTRUM_ROW_PAIRS = 256;
constexpr int PANEL_X = 10;
constexpr int MODE_TEXT_Y = 10;
constexpr int PANEL_WIDTH = 51;  // characters of the black bars behind the texts
constexpr uint8_t FULL_BLOCK = 0xDB;
constexpr uint8_t TEXT_SHADE = 0x7F;

// One line of the panel: scale 1, the 8-line character set, drawn with a
// black background, every glyph row.
void panel_text(int y, const char* text, uint8_t shade) {
    TextStyle style;
    style.fg[0] = style.fg[1] = style.fg[2] = shade;
    style.all_rows = false;
    draw_text_direct(PANEL_X, static_cast<int16_t>(y), text, style);
}

void draw_mode_text(int mhz) {
    char text[64];
    std::snprintf(text, sizeof text, " Mode 71h (640x480, 24-bit color) @ %d MHz ", mhz);
    panel_text(MODE_TEXT_Y, text, TEXT_SHADE);
    name_screen_step("%d MHz", mhz);
}

void draw_panel() {
    char blocks[PANEL_WIDTH + 1];
    for (int i = 0; i < PANEL_WIDTH; ++i) blocks[i] = static_cast<char>(FULL_BLOCK);
    blocks[PANEL_WIDTH] = 0;
    for (int y : {5, 10, 15, 20, 25}) panel_text(y, blocks, 0x00);
    draw_mode_text(VCLK_START_MHZ);
    panel_text(20, " To adjust MHz, use the left and right arrow keys. ", TEXT_SHADE);
}

}  // namespace

void set_vclk_pair(uint8_t numerator, uint8_t denominator) {
    port_out(SEQ_INDEX_PORT, sr::VCLK_SELECT);
    seq_write(sr::VCLK_NUMERATOR, numerator);
    seq_write(sr::VCLK_DENOMINATOR, denominator);
    port_out(SEQ_INDEX_PORT, sr::VCLK_SELECT);
}

// Mode 71h keeps its own clock until the first step, so the first picture
// is the mode as the BIOS sets it. The clock registers are not written back
// at the end: the final mode set selects and programs the standard clocks.
void run_vclk_test() {
    set_bios_mode(VCLK_TEST_MODE);
    if (bios_mode_supported(VCLK_TEST_MODE) != 1) {
        mark_screen_not_available();
        wait_any_key();
    } else {
        fill_spectrum_24(SPECTRUM_ROW_PAIRS);
        draw_panel();
        int mhz = VCLK_START_MHZ;
        for (int key = next_clock_key(); key != 0x1B; key = next_clock_key()) {
            if (!step_clock_value(key, mhz, VCLK_LOWEST_MHZ, VCLK_HIGHEST_MHZ)) continue;
            const VclkPair pair = vclk_pair(mhz);
            set_vclk_pair(pair.numerator, pair.denominator);
            draw_mode_text(mhz);
        }
    }
    scr_set_video_mode(3);
}
