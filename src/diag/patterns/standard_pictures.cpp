/*
 * Draws a grid of four column bands by four row bands, a chart of 256 colours, and text screens
 * poked straight into video memory. A grid fills its first column with solid blocks, adds the
 * texts, then covers the other three columns with lines coloured through a pen. The text screens
 * are table driven and end by placing the hardware cursor. The mode 13h grid sets and leaves its
 * mode itself, the planar grid only when standalone; the chart and text screens rely on the mode
 * the caller set.
 */
#include "diag/patterns/standard_pictures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "diag/patterns/pattern_frame.h"
#include "platform/platform.h"
#include "video/register_map.h"
#include "output/screen_lib.h"

namespace {

// ---- Graphics grid ----

struct Bands {
    int x[5];  // column band edges: x0..x3 left edges, x4 the right edge
    int y[5];  // row band edges: y0..y3 tops, y4 the bottom
};

// For 640 x 480 the column edges are 0, 160, 320, 480, 639 and the row edges 0, 120, 240, 360,
// 479. The last edge is the last pixel, not one past it.
Bands bands_for(int width, int height) {
    return {{0, width / 4, width / 2, 3 * width / 4, width - 1}, {0, height / 4, height / 2, 3 * height / 4, height - 1}};
}

constexpr int BLOCK_COLOURS[4] = {0, 1, 4, 15};
// Column bands 2, 3 and 4 of the 16-colour grid, by row band.
constexpr int LINE_COLOURS[3][4] = {{5, 2, 14, 3}, {8, 11, 6, 10}, {7, 12, 9, 13}};
// The mode 13h grid: the first colour of each row band's ramp.
constexpr int RAMP_BASES[4] = {0x10, 0x20, 0x40, 0x50};

// Colours of the lines of one column band: one colour for all of them
// (16-colour grid), or the next colour of a ramp for each line (mode 13h).
struct LinePen {
    int base;
    bool ramp;
    int count = 0;
    void before_line() {
        // A ramp runs through 16 colours and starts over: base 10h gives 10h to 1Fh, then 10h
        // again on the 17th line. Without a ramp the caller must have set the colour.
        if (ramp) {
            scr_set_color(base + count);
            count = (count + 1) % 16;
        }
    }
};

void line(LinePen& pen, int x1, int y1, int x2, int y2) {
    pen.before_line();
    scr_move_to(x1, y1);
    scr_line_to(x2, y2);
}

// Two sets of 45-degree lines fill the cell, one starting along its top edge, one down its left
// edge. Each line is cut at the nearer border: in the top cell at 640 x 480, x = 161 gives d =
// min(159, 120) = 120 and x = 221 gives min(99, 120) = 99.
void draw_down_right(const Bands& g, int t, int b, LinePen& pen) {
    for (int x = g.x[1] + 1; x < g.x[2]; x += 3) {
        const int d = std::min(g.x[2] - x, b - t);
        line(pen, x, t, x + d, t + d);
    }
    for (int y = t + 2; y < b; y += 3) {
        const int d = std::min(b - y, g.x[2] - g.x[1]);
        line(pen, g.x[1], y, g.x[1] + d, y + d);
    }
}

void draw_straight(const Bands& g, int k, int t, int b, LinePen& pen) {
    if (k % 2 == 0) {
        for (int x = g.x[2]; x <= g.x[3]; x += 3) line(pen, x, t, x, b);
    } else {
        for (int y = t; y <= b; y += 3) line(pen, g.x[2], y, g.x[3], y);
    }
}

// Mirror image of draw_down_right: lines start on the top and right edges and stop at the left
// edge or the bottom.
void draw_down_left(const Bands& g, int t, int b, LinePen& pen) {
    for (int x = g.x[4] - 1; x > g.x[3]; x -= 3) {
        const int d = std::min(x - g.x[3], b - t);
        line(pen, x, t, x - d, t + d);
    }
    for (int y = t + 2; y < b; y += 3) {
        const int d = std::min(b - y, g.x[4] - g.x[3]);
        line(pen, g.x[4], y, g.x[4] - d, y + d);
    }
}

void draw_grid(int width, int height, const char* label, bool ramps) {
    char size_text[32];
    std::snprintf(size_text, sizeof size_text, "%d x %d", width, height);
    const Bands g = bands_for(width, height);

    // Each block reaches the first row of the next band, which the next
    // block overwrites.
    for (int k = 0; k < 4; ++k) {
        scr_set_color(BLOCK_COLOURS[k]);
        scr_rectangle(SCR_FILL_INTERIOR, g.x[0], g.y[k], g.x[1], g.y[k + 1]);
    }
    scr_out_text(size_text);
    if (label[0] != 0) {
        // Column 0 is taken as the first column: the label starts text row 2.
        scr_set_text_position(2, 0);
        scr_out_text(label);
    }
    for (int k = 0; k < 4; ++k) {
        const int t = g.y[k], b = g.y[k + 1];
        for (int band = 0; band < 3; ++band) {
            // A new pen for each cell restarts its ramp at the base, while both line sets within a
            // cell share one count.
            LinePen pen{ramps ? RAMP_BASES[k] : LINE_COLOURS[band][k], ramps};
            if (!ramps) scr_set_color(pen.base);
            switch (band) {
                case 0: draw_down_right(g, t, b, pen); break;
                case 1: draw_straight(g, k, t, b, pen); break;
                default: draw_down_left(g, t, b, pen); break;
            }
        }
    }
}

// ---- Text screen ----

struct TextScreen {
    uint16_t mode;
    uint16_t segment;
    int columns;
    int table_row_length;
    int table_rows;
    int blocks;
    int gap;
    int rows_drawn;
    const char* title;
    const char* cursor_text;
    uint16_t cursor_location;  // cell offset of the "*" of the cursor text
};

// Each cursor_location is the last column of the last drawn row: 077Fh is 1919 = 23 * 80 + 79.
// Title and cursor text need at least rows_drawn characters, and blocks may not exceed the length
// of the attribute table used for the mode.
constexpr TextScreen TEXT_SCREENS[] = {
    {0x01, 0xB800, 40, 32, 8, 3, 3, 24, "40 Column Text          ", "Cursor should be here |*", 0x03BF},
    {0x03, 0xB800, 80, 64, 4, 6, 7, 24, "80 Column Color Text    ", "Cursor should be here |*", 0x077F},
    {0x07, 0xB000, 80, 64, 4, 6, 7, 24, "80 Col. Monochrome Text ", "Cursor should be here |*", 0x077F},
    {0x54, 0xB800, 132, 64, 4, 11, 33, 43, "1 3 2   C o l u m n   T e x t              ",
     "C u r s o r  s h o u l d  b e  h e r e  ||*", 0x162B},
    {0x55, 0xB800, 132, 64, 4, 7, 33, 25, "132 Column Text            ", "Cursor should be here ||*  ", 0x0CE3},
};

constexpr uint8_t COLOUR_ATTRIBUTES[] = {0x0F, 0x9E, 0x52, 0x43, 0x6B, 0x70, 0x28, 0x3A,
                                         0x1C, 0x8D, 0x01, 0x42, 0x31, 0x5B, 0x4D};
constexpr uint8_t MONO_ATTRIBUTES[] = {0x0F, 0x8F, 0x70, 0xF0, 0x01, 0x81};
constexpr uint8_t SIDE_ATTRIBUTE = 0x0F;
constexpr uint8_t BLINK = 0x80;

const TextScreen* find_text_screen(uint16_t mode) {
    for (const TextScreen& screen : TEXT_SCREENS)
        if (screen.mode == mode) return &screen;
    return nullptr;
}

void put_cell(const TextScreen& s, int row, int column, uint8_t character, uint8_t attribute) {
    const auto offset = static_cast<uint16_t>((row * s.columns + column) * 2);
    poke_byte(s.segment, offset, character);
    poke_byte(s.segment, static_cast<uint16_t>(offset + 1), attribute);
}

void put_side(const TextScreen& s, int row, int column, char character, bool side_texts) {
    const auto offset = static_cast<uint16_t>((row * s.columns + column) * 2);
    // Without side texts the character already in the cell stays and only its attribute changes.
    if (side_texts) poke_byte(s.segment, offset, static_cast<uint8_t>(character));
    poke_byte(s.segment, static_cast<uint16_t>(offset + 1), SIDE_ATTRIBUTE);
}

}  // namespace

void draw_planar_grid(uint16_t mode, int width, int height, const char* label, int standalone) {
    if (standalone == 1) scr_set_video_mode(mode);
    draw_grid(width, height, label, false);
    if (standalone == 1) {
        finish_pattern(mode);
        scr_set_video_mode(-1);
    }
}

void draw_mode13_screen(uint16_t mode, int width, int height, const char* label) {
    scr_set_video_mode(mode);
    draw_grid(width, height, label, true);
    finish_pattern(mode);
    scr_set_video_mode(-1);
}

void draw_palette_chart() {
    for (int n = 0; n < 256; ++n) {
        const int row = n / 32, column = n % 32;
        scr_set_color(n);
        // Colour 33 falls at row 1, column 1, and fills (10, 25) to (20, 50); the shared edges are
        // painted over by later cells.
        scr_rectangle(SCR_FILL_INTERIOR, 10 * column, 25 * row, 10 * column + 10, 25 * row + 25);
    }
}

bool draw_text_screen(uint16_t mode, bool no_blink, bool side_texts) {
    const TextScreen* screen = find_text_screen(mode);
    if (screen == nullptr) return false;
    const TextScreen& s = *screen;
    const uint8_t* attributes = mode == 0x07 ? MONO_ATTRIBUTES : COLOUR_ATTRIBUTES;

    int row = 0;
    // A block shows all 256 character codes in one attribute unless rows_drawn cuts it: mode 55h
    // has 7 blocks of 4 rows but draws 25 rows, so its last block shows a single row.
    for (int block = 0; block < s.blocks && row < s.rows_drawn; ++block) {
        uint8_t attribute = attributes[block];
        if (no_blink) attribute &= static_cast<uint8_t>(~BLINK);
        for (int table_row = 0; table_row < s.table_rows && row < s.rows_drawn; ++table_row, ++row) {
            put_side(s, row, 0, s.title[row], side_texts);
            const int first = 1 + s.gap;
            for (int i = 0; i < s.table_row_length; ++i) {
                put_cell(s, row, first + i, static_cast<uint8_t>(table_row * s.table_row_length + i), attribute);
            }
            put_side(s, row, s.columns - 1, s.cursor_text[row], side_texts);
        }
    }

    // The CRTC takes the cursor as a cell offset, not a byte offset, split over two index and data
    // pairs: 077Fh goes out as 07h and 7Fh. Monochrome mode 7 has its CRTC ports at 3B4h.
    const uint16_t crtc = mode == 0x07 ? 0x3B4 : 0x3D4;
    port_out(crtc, cr::CURSOR_HIGH);
    port_out(static_cast<uint16_t>(crtc + 1), static_cast<uint8_t>(s.cursor_location >> 8));
    port_out(crtc, cr::CURSOR_LOW);
    port_out(static_cast<uint16_t>(crtc + 1), static_cast<uint8_t>(s.cursor_location & 0xFF));
    return true;
}
