// The text-mode tests: two character sets on one screen, smooth panning
// over a 100-column virtual screen, the split screen, the 8 x 16 font on a
// 200-line screen and the three scan-line settings.
#include <initializer_list>

#include "diag/graphics_misc/graphics_helpers.h"
#include "diag/graphics_misc/misc_graphics.h"
#include "diag/patterns/standard_screens.h"
#include "output/console.h"
#include "output/screen_lib.h"
#include "output/toolkit/boxes.h"
#include "output/toolkit/text_cells.h"
#include "output/waits.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_calls.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {

constexpr uint8_t VERTICAL_LINE = 0xB3;

// Subfunction 36h takes 0 for refresh on and 1 for off, hence the turned-round values.
void refresh(bool on) { bios_video_bytes(0x12, on ? 0x00 : 0x01, 0, 0x36, 0, 0, 0, 0); }
// The BIOS only notes the setting here; it takes effect at the next text mode set, so call this
// before setting the mode.
void scan_lines(uint8_t setting) { bios_video_bytes(0x12, setting, 0, 0x30, 0, 0, 0, 0); }

void text_at(int row, int column, const char* text) {
    scr_set_text_position(row, column);
    scr_out_text(text);
}

}  // namespace

void restore_text_mode() {
    if (color_io_selected() == 1) {
        scr_set_video_mode(3);
    } else {
        set_bios_mode(7);
    }
}

void test_512_characters() {
    set_bios_mode(3);
    // The screen stays dark while text and fonts are being built, and must be turned on again
    // before the operator is asked to look.
    refresh(false);
    scr_set_background(0);
    scr_set_text_color(7);
    scr_clear(2);
    cursor_off();
    // The header and footer lines keep the colours of their rows.
    fill_row(1, 0x30);
    put_text("                               512 CHARACTER TEST                               ", 0, 0, 0x30);
    fill_row(2, 0x17);
    put_text("\xB3   9x16 Character Set (from Block 0)   \xB3   8x8 Character Set (from Block 1)   \xB3", 1, 0,
             0x17);
    static constexpr char LINE[2] = {static_cast<char>(VERTICAL_LINE), 0};
    for (int row = 3; row <= 23; ++row)
        for (int column : {1, 41, 80}) text_at(row, column, LINE);
    fill_row(24, 0x30);
    put_text("                                                                                ", 23, 0, 0x30);

    static constexpr uint8_t EMPTY_CELL[32] = {};
    // An 8 x 8 glyph fills only the first 8 lines of its 32-byte cell. The rows here are taller,
    // so without this clearing the old contents of the lines below would show under each
    // character.
    for (uint16_t n = 0x200; n <= 0x2FF; ++n) load_glyphs(EMPTY_CELL, n, 1);
    bios_video_bytes(0x11, 0x02, 0, 0x01, 0, 0, 0, 0);  // 8 x 8 set into block 1
    // With plane 3 masked off, attributes 07h and 0Fh show the same grey, so the halves differ
    // only in their font.
    bios_video_bytes(0x10, 0x00, 0x07, 0x12, 0, 0, 0, 0);  // colour planes 0-2: bit 3 selects the font only
    // In the value 04h the bits for attribute bit 3 set select block 1, and those for it clear
    // select block 0. The header colours 30h and 17h have bit 3 clear and so keep the 16-line
    // font.
    bios_video_bytes(0x11, 0x03, 0, 0x04, 0, 0, 0, 0);  // attribute bit 3: block 1, else block 0

    for (int half = 0; half < 2; ++half) {
        for (int k = 0; k < 256; ++k) {
            // Sixteen characters to a row, in every second column: k = 255 lands on row 21, column
            // 35 in the left half and 75 in the right.
            set_bios_cursor(6 + k / 16, (half ? 45 : 5) + 2 * (k % 16));
            bios_put_char(static_cast<uint8_t>(k), half ? 0x0F : 0x07);
        }
    }
    refresh(true);
    wait_continue();
    set_bios_mode(3);
}

void test_pan_scroll() {
    set_bios_mode(3);
    cursor_off();
    scr_set_background(0);
    scr_set_text_color(7);
    scr_set_text_window(1, 1, 25, 80);
    scr_clear(2);
    // The width must change before the text is written, or the teletype would place it for 80
    // columns.
    set_virtual_width(100);
    scr_set_text_position(21, 41);
    console_text("PANNING AND SCROLLING TEST");  // the BIOS teletype places it on the 100 columns
    // The retrace waits in pan_to are the only pacing: about one diagonal step per frame.
    for (uint16_t i = 0; i <= 317; ++i) pan_to(i, i);
    wait_continue();
    restore_text_mode();
}

void test_split_screen() {
    set_bios_mode(3);
    scr_set_video_mode(3);
    cursor_off();
    scr_set_background(0);
    int colour = 1;
    for (int row = 1; row <= 24; ++row) {
        scr_set_text_position(row, 1);
        scr_set_text_color(colour);
        scr_out_text("SPLIT SCREEN TEST    SPLIT SCREEN TEST    SPLIT SCREEN TEST    SPLIT SCREEN TEST");
        // Colours run from 1 to 15 and then start over at 1 on row 16; 0 is left out because it
        // would be black on black.
        colour = colour == 15 ? 1 : colour + 1;
    }
    for (int line = 480; line >= 121; --line) set_split_line(static_cast<uint16_t>(line));
    for (int line = 120; line <= 480; ++line) set_split_line(static_cast<uint16_t>(line));
    wait_continue();
    restore_text_mode();
}

void test_12x80_text() {
    session.no_side_texts = 1;
    scan_lines(0x00);  // 200 lines
    set_bios_mode(3);
    refresh(false);
    test_text_mode(3);
    session.no_side_texts = 0;
    // Must come before the mode set below, which would otherwise keep 200 lines.
    scan_lines(0x02);  // 400 lines
    restore_text_mode();
}

void test_scan_lines() {
    // The loop ends on setting 2, so the text mode restored afterwards has 400 lines.
    for (uint8_t setting = 0; setting <= 2; ++setting) {  // 200, 350, 400 lines at the next text mode set
        scan_lines(setting);
        static constexpr const char* LINES[] = {"200 scan lines", "350 scan lines", "400 scan lines"};
        name_screen_step("%s", LINES[setting]);
        test_text_mode(3);
    }
    restore_text_mode();
}
