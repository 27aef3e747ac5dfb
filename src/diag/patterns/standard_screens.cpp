/*
 * Runs one test screen per call: the mode is set, the picture drawn, and finish_pattern called for
 * that mode before it is left. The grid modes hand that whole sequence to the drawing functions,
 * while the text, page and palette screens change modes here and go to the video BIOS directly.
 * Flags in the shared session choose the variants, such as side texts, the signature pass and gray
 * summing.
 */
#include "diag/patterns/standard_screens.h"

#include "diag/patterns/pattern_frame.h"
#include "diag/patterns/standard_pictures.h"
#include "diag/registers/register_engine.h"
#include "session/session.h"
#include "output/console.h"
#include "platform/platform.h"
#include "output/screen_lib.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {


void bios(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0) {
    REGS r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    bios_video(r);
}

// The monochrome mode did not take: say so on the colour screen.
void report_no_mode7() {
    set_bios_mode(3);
    console_text("Unable to run Mode 7 test.\n");
    port_out(SEQ_INDEX_PORT, sr::EEPROM);
    if (port_in(SEQ_INDEX_PORT + 1) & sr::EEPROM_BIT6) console_text("An MDA card is installed in the system!\n");
    if (session.signature_tests != 1) dos_console_bell();
}

}  // namespace

void test_text_mode(uint16_t mode) {
    set_bios_mode(static_cast<uint8_t>(mode));
    // Mode 7 alone is checked after setting. When it did not take, the message appears in mode 3,
    // yet finish_pattern below still gets 7.
    if (mode == 0x07 && !bios_mode_is(0x07)) {
        report_no_mode7();
    } else {
        const bool side_texts = session.no_side_texts == 0;
        draw_text_screen(mode, session.signature_tests == 1, side_texts);
        if (!side_texts) {
            bios(0x1114, 0x0000);  // the 8 x 16 character set into block 0
            bios(0x1200, 0x0036);  // display refresh on
        }
    }
    finish_pattern(mode);
    set_bios_mode(3);
}

void test_mode3_pages() {
    set_bios_mode(3);
    for (uint16_t page = 0; page < 8; ++page) {
        scr_set_text_position(1, 1);
        // Function 09h repeats one character CX times: 07D0h is 2000, the 80 x 25 cells of a page.
        // Page 3 gives AX 0933h and BX 0307h.
        bios(static_cast<uint16_t>(0x0900 | ('0' + page)), static_cast<uint16_t>(page << 8 | 0x07), 0x07D0);
    }
    for (uint16_t page = 0; page < 8; ++page) {
        bios(static_cast<uint16_t>(0x0500 | page));
        name_screen_step("page %u", page);
        finish_pattern(3);
    }
    set_bios_mode(3);
    bios(0x0500);
}

void test_mode_04h() { draw_planar_grid(0x04, 320, 200, "(mode 4)", 1); }
void test_mode_06h() { draw_planar_grid(0x06, 640, 200, "(mode 6)", 1); }
void test_mode_10h() { draw_planar_grid(0x10, 640, 350, "(mode 10)", 1); }
void test_mode_12h() { draw_planar_grid(0x12, 640, 480, "(mode 12)", 1); }
void test_mode_11h() { draw_planar_grid(0x11, 640, 480, "(mode 11)", 1); }
void test_mode_13h() { draw_mode13_screen(0x13, 320, 200, "256 color\n(mode 13)"); }

void test_mode13_palette(uint16_t hidden_dac) {
    scr_set_video_mode(0x13);
    if (hidden_dac != 0) screen_off();
    // Summing acts when the BIOS loads a palette, so the mode is set a second time, before the
    // chart because a mode set clears the picture.
    if (session.gray_sum_on == 1) {
        bios(0x1200, 0x0033);  // gray-scale summing on
        set_bios_mode(0x13);   // the BIOS loads the palette summed
    }
    draw_palette_chart();
    if (hidden_dac != 0) {
        // Port 3C6h is normally the pixel mask. This call makes the next write there reach the
        // hidden register, so keep the two adjacent.
        hidden_dac_access();
        port_out(0x3C6, static_cast<uint8_t>(hidden_dac));
        screen_on();
    }
    finish_pattern(0x13);
    scr_set_video_mode(-1);
}
