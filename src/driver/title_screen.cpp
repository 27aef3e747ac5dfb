/*
 * Draws a framed title box in the 16-colour graphics mode 12h, waits for a left click or a key,
 * then sets text mode 3. draw_title_screen paints from back to front, each step over the one
 * before: background, shadow, box, frames, banner, text. The shapes go through the graphics
 * library, while the banner bytes go straight to video memory. mouse_reset has to come before the
 * wait, because mouse_button_clicked answers 0 as long as session.mouse_present is 0.
 */
#include "driver/title_screen.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "output/mouse.h"
#include "output/screen_lib.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/banner_image.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {

// The banner (video/banner_image.h), written in write mode 0 to all planes:
// FFh shows colour 15 and 00h colour 0.
// The fourth line starts at column 21 (x = 160); the inner frame's borders
// stand at x = 503-505, so it holds at most 42 characters (x 160-495).
constexpr const char FOURTH_LINE[] = "Factory test of the KT graphics boards";
// sizeof counts the closing zero byte, hence the minus one: the present text has 38 characters and
// ends at x = 160 + 38 * 8 - 1 = 463.
static_assert(sizeof FOURTH_LINE - 1 <= 42, "the fourth line must stay inside the inner frame");

void filled(int colour, int x1, int y1, int x2, int y2) {
    scr_set_color(colour);
    scr_rectangle(SCR_FILL_INTERIOR, x1, y1, x2, y2);
}

void border(int colour, int x1, int y1, int x2, int y2) {
    scr_set_color(colour);
    scr_rectangle(SCR_BORDER, x1, y1, x2, y2);
}

void polyline(int colour, std::initializer_list<std::pair<int, int>> points) {
    scr_set_color(colour);
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first)
            scr_move_to(x, y);
        else
            scr_line_to(x, y);
        first = false;
    }
}

// The corners fall on (130, 250) and (519, 410), the edges of the black box. Colour 9 lights the
// left and top, colour 1 darkens the right and bottom; colour 1 comes last and so takes the corner
// points both share.
void bevelled_frame() {
    const int x = 130, y = 250, w = 389, h = 160;
    polyline(9, {{x, y + h}, {x, y}, {x + w, y}, {x + w - 2, y + 2}, {x + 2, y + 2}, {x + 2, y + h - 2}, {x, y + h}});
    polyline(9, {{x + 1, y + h - 1}, {x + 1, y + 1}, {x + w - 1, y + 1}});
    polyline(1, {{x, y + h}, {x + w, y + h}, {x + w, y}, {x + w - 2, y + 2}, {x + w - 2, y + h - 2},
                 {x + 2, y + h - 2}, {x, y + h}});
}

// The image is a list of pairs, a byte value and its repeat count: FFh with 3 fills three bytes,
// or 24 pixels. BANNER_END is looked for only in the value position, so a count may equal it.
void store_banner() {
    uint16_t offset = BANNER_START;
    for (size_t i = 0; BANNER_IMAGE[i] != BANNER_END; i += 2)
        for (uint16_t n = 0; n < BANNER_IMAGE[i + 1]; ++n) vram_write(offset++, static_cast<uint8_t>(BANNER_IMAGE[i]));
}

void set_dac(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    REGS r;
    r.ax = 0x1010;
    r.bx = index;
    r.set_dh(red);
    r.set_ch(green);
    r.set_cl(blue);
    bios_video(r);
}

void text_at(int row, int column, const char* text) {
    scr_set_text_position(row, column);
    scr_out_text(text);
}

void wait_click_or_key() {
    operator_wait("title_screen", "title screen");
    for (;;) {
        if (mouse_button_clicked(MOUSE_LEFT)) return;
        if (key_pending()) {
            // Both bytes of an extended key, so none is left for the menu.
            if (read_key() == 0) read_key();
            return;
        }
    }
}

}  // namespace

void draw_title_screen() {
    scr_set_video_mode(0x12);
    screen_off();
    filled(15, 0, 0, 639, 479);
    // Ten pixels right of and below the black box drawn next, which leaves a strip of this one
    // showing as its shadow.
    filled(8, 140, 260, 529, 420);
    filled(0, 130, 250, 519, 410);
    border(9, 145, 265, 505, 397);
    border(1, 143, 263, 504, 396);
    border(1, 144, 264, 503, 395);
    bevelled_frame();
    store_banner();
    set_dac(0, 0, 0, 0x7F);
    set_dac(9, 0, 0x1F, 0x3F);
    scr_set_text_color(15);
    text_at(19, session.family_code == 4 ? 26 : 28, session.title_text);
    text_at(20, 36, LONG_VERSION_TEXT);
    text_at(22, 29, "Press any key to continue.");
    text_at(24, 21, FOURTH_LINE);
    screen_on();
    mouse_reset();
    wait_click_or_key();
    set_bios_mode(3);
}
