/*
 * Draws the main menu on an 80 x 50 text screen and repaints single items as the highlight moves.
 * The full draw sets the mode first, then loads the tab pieces into the character set, and lays
 * out title, frames, items, help box and tabs with the display off, so the operator sees only the
 * finished screen. Item texts come from the menu slots, and the highlighted position from
 * `menu_row` and `menu_column` in the session, which must be set beforehand. The tabs are drawn
 * over the help box and so must follow it.
 */
#include "driver/menu/menu_screen.h"
#include "output/toolkit/boxes.h"

#include <cstdio>
#include <cstring>

#include "driver/menu/menu_items.h"
#include "output/mouse.h"
#include "output/screen_lib.h"
#include "output/toolkit/text_cells.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_calls.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {

constexpr int LEFT_FRAME = 0;
constexpr int MIDDLE_FRAME = 33;
constexpr int RIGHT_FRAME = 79;
constexpr int FRAME_TOP_ROW = 1;
constexpr int FRAME_BOTTOM_ROW = 44;
constexpr int HELP_TOP_ROW = 45;
constexpr int HELP_BOTTOM_ROW = 49;
constexpr int TAB_TOP_ROW = 46;
constexpr int EXIT_TAB_COLUMN = 3;
constexpr int VIDEO_TAB_COLUMN = 14;
constexpr int VIDEO_TAB_WIDTH = 11;

// The tab pieces, 8 rows each from the top, bit 7 leftmost.
constexpr uint8_t TAB_GLYPHS[8][8] = {
    {0xFF, 0xC0, 0xA0, 0x90, 0x8F, 0x84, 0x84, 0x84},  // D1h top left
    {0xFF, 0x03, 0x07, 0x0F, 0xFF, 0x1F, 0x1F, 0x1F},  // D2h top right
    {0x1F, 0x1F, 0x1F, 0xEF, 0xF7, 0xFB, 0xFD, 0xFF},  // D3h bottom right
    {0x84, 0x84, 0x84, 0x8F, 0x9F, 0xBF, 0xFF, 0xFF},  // D4h bottom left
    {0x84, 0x84, 0x84, 0x84, 0x84, 0x84, 0x84, 0x84},  // D5h left side
    {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // D6h top
    {0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F},  // D7h right side
    {0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // D8h bottom
};
// Codes D1h-D8h lose their usual line-drawing shapes while the menu is up; the frames use none of
// them, and new frame characters must avoid them too.
constexpr uint8_t FIRST_TAB_GLYPH = 0xD1;
// The VGA character generator keeps 32 bytes for each character whatever its height; only the
// first 8 are written, enough for the 8-line cells of 50 rows.
constexpr int FONT_BYTES_PER_CHAR = 32;

// A line of `fill` between two end characters, with `words` centred on
// each part split at the middle frame.
void frame_line(int row, char left, char fill, char middle, char right, const char* left_words,
                const char* right_words) {
    char line[TEXT_COLUMNS + 1];
    std::memset(line, fill, TEXT_COLUMNS);
    line[TEXT_COLUMNS] = 0;
    line[LEFT_FRAME] = left;
    line[MIDDLE_FRAME] = middle;
    line[RIGHT_FRAME] = right;
    auto centre = [&](int from, int to, const char* words) {
        const int n = static_cast<int>(std::strlen(words));
        // The 16 characters of the left heading in the 32 cells from column 1 to 32 start at 1 +
        // (32 - 16) / 2 = 9. Words wider than their part would run over the frame.
        std::memcpy(line + from + (to - from + 1 - n) / 2, words, static_cast<size_t>(n));
    };
    if (left_words != nullptr) centre(LEFT_FRAME + 1, MIDDLE_FRAME - 1, left_words);
    if (right_words != nullptr) centre(MIDDLE_FRAME + 1, RIGHT_FRAME - 1, right_words);
    put_text(line, row, 0, ATTR_MENU);
}

void draw_help_box() {
    static const char* const HELP_LINES[3] = {
        "ARROW KEYS:      HIGHLIGHT AN OPTION...",
        "ENTER KEY:       EXECUTE A HIGHLIGHTED OPTION...",
        "ESC KEY:         TERMINATE PROGRAM, EXIT TO DOS...",
    };
    char line[TEXT_COLUMNS + 1];
    for (int row = HELP_TOP_ROW; row <= HELP_BOTTOM_ROW; ++row) {
        const bool edge = row == HELP_TOP_ROW || row == HELP_BOTTOM_ROW;
        std::memset(line, edge ? '\xCD' : ' ', TEXT_COLUMNS);
        line[TEXT_COLUMNS] = 0;
        line[0] = row == HELP_TOP_ROW ? '\xC9' : row == HELP_BOTTOM_ROW ? '\xC8' : '\xBA';
        line[79] = row == HELP_TOP_ROW ? '\xBB' : row == HELP_BOTTOM_ROW ? '\xBC' : '\xBA';
        if (!edge) {
            const char* text = HELP_LINES[row - HELP_TOP_ROW - 1];
            // Text starts at column 28, right of both tabs, and may be at most 51 characters long
            // before it overwrites the border at column 79.
            std::memcpy(line + 28, text, std::strlen(text));
        }
        put_text(line, row, 0, ATTR_HELP);
    }
}

// A tab `width` cells wide around `label`, rows 46-48.
void draw_tab(int column, int width, const char* label) {
    // The terminator goes at index `width`, so a tab can be at most 15 cells wide. The label must
    // supply at least width - 2 characters, since exactly that many are copied: 9 for the Video
    // tab.
    char top[16], middle[16], bottom[16];
    const int inner = width - 2;
    top[0] = '\xD1', middle[0] = '\xD5', bottom[0] = '\xD4';
    std::memset(top + 1, '\xD6', static_cast<size_t>(inner));
    std::memset(bottom + 1, '\xD8', static_cast<size_t>(inner));
    std::memcpy(middle + 1, label, static_cast<size_t>(inner));
    top[width - 1] = '\xD2', middle[width - 1] = '\xD7', bottom[width - 1] = '\xD3';
    top[width] = middle[width] = bottom[width] = 0;
    put_text(top, TAB_TOP_ROW, column, ATTR_MENU_BAR);
    put_text(middle, TAB_TOP_ROW + 1, column, ATTR_MENU_BAR);
    put_text(bottom, TAB_TOP_ROW + 2, column, ATTR_MENU_BAR);
}

void draw_video_tab() {
    draw_tab(VIDEO_TAB_COLUMN, VIDEO_TAB_WIDTH, "  Video  ");
    // The key letter is painted over the label in its own colour: the tab starts at 14, then come
    // one edge cell and two blanks, so V is at column 17.
    put_text("V", 47, 17, ATTR_TAB_KEY);
}

// Padding to the full item width lets a highlight cover the same cells whatever the text, and lets
// the plain attribute erase all of it again.
void draw_item(uint16_t column, int row, uint8_t attribute) {
    if (column == LEFT_COLUMN)
        put_text_padded(menu_item_text(column, row), row, 1, attribute, LEFT_ITEM_WIDTH);
    else
        put_text_padded(menu_item_text(column, row), row, RIGHT_COLUMN, attribute, RIGHT_ITEM_WIDTH);
}

}  // namespace

// Must run after the mode is set, because a BIOS mode set reloads the character set and would wipe
// these glyphs.
void load_tab_glyphs() {
    // Plane 2 holds the character generator: open it for linear writes at
    // A000h, write the glyphs, then put the text-mode values back.
    const uint8_t map_mask = seq_read(sr::MAP_MASK), memory_mode = seq_read(sr::MEMORY_MODE);
    const uint8_t enable_set_reset = gc_read(gr::ENABLE_SET_RESET), mode = gc_read(gr::MODE), misc = gc_read(gr::MISC),
                  bit_mask = gc_read(gr::BIT_MASK);
    // The registers have to be read before this call, which changes them; otherwise the
    // font-access values would be written back and text would not display properly.
    open_font_plane();
    for (int g = 0; g < 8; ++g)
        for (int line = 0; line < 8; ++line)
            vram_write(static_cast<uint16_t>((FIRST_TAB_GLYPH + g) * FONT_BYTES_PER_CHAR + line), TAB_GLYPHS[g][line]);
    seq_write(sr::MAP_MASK, map_mask);
    seq_write(sr::MEMORY_MODE, memory_mode);
    gc_write(gr::ENABLE_SET_RESET, enable_set_reset);
    gc_write(gr::MODE, mode);
    gc_write(gr::MISC, misc);
    gc_write(gr::BIT_MASK, bit_mask);
}

// Besides drawing, this forces `verbose` on, so every return to a redrawn menu undoes a quiet
// setting left by an item.
void draw_main_menu() {
    set_bios_mode(3);
    scr_set_video_mode(3);
    scr_set_text_rows(50);
    session.verbose = 1;
    bios_display_refresh(false);
    load_tab_glyphs();

    scr_set_background(1);
    scr_set_text_color(7);
    scr_clear(SCR_CLEAR_WINDOW);
    cursor_off();
    scr_set_text_position(2, 1);
    fill_row(1, ATTR_MENU_BAR);

    char title[128];  // clipped to the line by put_text
    // The blank after \xDD also ends the hex escape; without it the D and A that follow would be
    // read as more hex digits.
    std::snprintf(title, sizeof title, "\xFE\xDD DARVELMONTEK, INC.    %s         %s  ", session.title_text,
                  LONG_VERSION_TEXT);
    put_text(title, 0, 0, ATTR_MENU_BAR);

    frame_line(FRAME_TOP_ROW, '\xC9', '\xCD', '\xCB', '\xBB', " REGISTER TESTS ", " DISPLAY PATTERNS ");
    for (int row = MENU_FIRST_ROW; row <= MENU_LAST_ROW; ++row) {
        draw_item(LEFT_COLUMN, row, ATTR_MENU);
        draw_item(RIGHT_COLUMN, row, ATTR_MENU);
    }
    // The side bars run through row 43 although items end at 25, joining the bottom line at row
    // 44. Items fill columns 1-31 and 34-77, so they never touch the bars.
    for (int row = MENU_FIRST_ROW; row <= FRAME_BOTTOM_ROW - 1; ++row) {
        put_text("\xBA", row, LEFT_FRAME, ATTR_MENU);
        put_text("\xBA", row, MIDDLE_FRAME, ATTR_MENU);
        put_text("\xBA", row, RIGHT_FRAME, ATTR_MENU);
    }
    frame_line(FRAME_BOTTOM_ROW, '\xC8', '\xCD', '\xCA', '\xBC', nullptr, nullptr);
    draw_help_box();

    draw_tab(EXIT_TAB_COLUMN, 10, "  Exit  ");
    draw_video_tab();
    put_text("E", 47, 6, ATTR_TAB_KEY);

    draw_current_item(0x4F);
    session.menu_key = 0;
    bios_display_refresh(true);
    // The pointer is shown only when all drawing is done, so nothing here is painted beneath it.
    mouse_reset();
    mouse_cursor(MOUSE_SHOW);
}

void draw_current_item(uint8_t attribute) { draw_item(session.menu_column, session.menu_row, attribute); }

void press_video_tab() {
    // The repeats serve as the delay: 101 rounds of 33 cells keep the tab black for as long as the
    // writes take, so the time depends on the machine's speed.
    for (int repeat = 0; repeat < 101; ++repeat)
        for (int row = TAB_TOP_ROW; row < TAB_TOP_ROW + 3; ++row)
            for (int column = VIDEO_TAB_COLUMN; column < VIDEO_TAB_COLUMN + VIDEO_TAB_WIDTH; ++column)
                put_text(" ", row, column, 0x0F);
    draw_video_tab();
}
