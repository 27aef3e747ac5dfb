/*
 * Draws text, lines and rectangles straight into video memory for the mode the BIOS data area
 * reports, keeping window, position and colours in the one global `lib`. Drawing calls first run
 * follow_mode, which rereads the geometry when the mode has changed behind them. Shapes all come
 * down to span, which clips and then writes masked planar bytes or hands single pixels to plot;
 * glyphs go through draw_glyph instead. In text modes lines and rectangles draw nothing, while
 * scr_out_text and scr_clear write character and attribute cells. Planar drawing borrows VGA
 * registers and restores them in destructors.
 */
#include "output/screen_lib.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/bios_data_area.h"
#include "platform/operator_gone.h"
#include "platform/platform.h"
#include "video/vga_registers.h"

namespace {

// How pixels of the current mode sit in memory.
enum class Layout { Text, Cga4, Cga2, Planar16, Linear320, Packed256 };

struct Geometry {
    Layout layout = Layout::Text;
    int columns = 80;
    int rows = 25;
    int char_height = 16;
    int width = 640;       // pixels (graphics)
    int height = 480;
    int bytes_per_line = 80;
};

// What the BIOS data area says of the mode: when it changes behind the
// library's back (a mode set straight through the BIOS), the library's
// geometry and window follow it.
struct ModeSnapshot {
    // These defaults cannot match a mode in use, whose column count is not 0, so after scr_reset
    // the first follow_mode call loads the real geometry.
    uint8_t mode = 0xFF, columns = 0, rows_minus_1 = 0, char_height = 0;
    bool operator==(const ModeSnapshot&) const = default;
};

ModeSnapshot mode_snapshot() {
    return {bios_data_byte(bda::VIDEO_MODE), bios_data_byte(bda::COLUMNS), bios_data_byte(bda::ROWS_MINUS_1),
            bios_data_byte(bda::CHAR_HEIGHT)};
}

// Window edges are absolute screen cells, while row and column count from the window's own top
// left corner: with win_top 5, row 1 is screen row 5. The pen is in pixels and is kept unclipped.
struct LibraryState {
    bool first_mode_known = false;
    ModeSnapshot seen;  // the mode lib.geo was read for
    int first_mode = 3;
    Geometry geo;
    int win_top = 1, win_left = 1, win_bottom = 25, win_right = 80;
    int row = 1, column = 1;  // within the window
    int text_colour = 7;
    int background = 0;
    int draw_colour = 15;
    int pen_x = 0, pen_y = 0;
};

LibraryState lib;

Geometry read_geometry() {
    Geometry g;
    const uint8_t mode = bios_data_byte(bda::VIDEO_MODE) & 0x7F;
    g.columns = std::max<int>(1, bios_data_byte(bda::COLUMNS));
    g.rows = bios_data_byte(bda::ROWS_MINUS_1) + 1;
    g.char_height = std::max<int>(1, bios_data_byte(bda::CHAR_HEIGHT));
    const uint8_t misc_graphics = gc_read(gr::MISC);
    const uint8_t gc_mode = gc_read(gr::MODE);
    // The order decides the layout. Mode 0x13 must be tested before bit 6, the 256-colour shift
    // bit, because it sets that bit too and would otherwise be taken for the banked Packed256
    // layout.
    if ((misc_graphics & 1) == 0) {
        g.layout = Layout::Text;
    } else if (mode == 4 || mode == 5) {
        g.layout = Layout::Cga4;
    } else if (mode == 6) {
        g.layout = Layout::Cga2;
    } else if (mode == 0x13) {
        g.layout = Layout::Linear320;
    } else if (gc_mode & 0x40) {
        g.layout = Layout::Packed256;
    } else {
        g.layout = Layout::Planar16;
    }
    switch (g.layout) {
    case Layout::Text: g.width = g.columns * 8; break;
    case Layout::Cga4: g.width = 320; g.bytes_per_line = 80; break;
    case Layout::Cga2: g.width = 640; g.bytes_per_line = 80; break;
    case Layout::Planar16: g.width = g.columns * 8; g.bytes_per_line = g.columns; break;
    case Layout::Linear320: g.width = 320; g.bytes_per_line = 320; break;
    case Layout::Packed256: g.width = g.columns * 8; g.bytes_per_line = g.width; break;
    }
    g.height = g.rows * g.char_height;
    return g;
}

void whole_screen_window() {
    lib.seen = mode_snapshot();
    lib.geo = read_geometry();
    lib.win_top = 1;
    lib.win_left = 1;
    lib.win_bottom = lib.geo.rows;
    lib.win_right = lib.geo.columns;
}

// A mode set through the BIOS alone leaves the text position and the
// colours as they were, and gives the window the whole new screen.
void follow_mode() {
    if (mode_snapshot() == lib.seen) return;
    whole_screen_window();
    // The window now starts at 1, so its bottom and right edges are also its size. Without these
    // limits a position from a larger screen would address cells beyond the new one.
    lib.row = std::min(lib.row, lib.win_bottom);
    lib.column = std::min(lib.column, lib.win_right);
}

void reset_window_and_colours() {
    whole_screen_window();
    lib.row = 1;
    lib.column = 1;
    lib.text_colour = 7;
    lib.background = 0;
    lib.draw_colour = 15;
    lib.pen_x = lib.pen_y = 0;
}

// ---- Pixels ----

// Register state the planar writer changes, put back after each drawing.
struct PlanarWriter {
    uint8_t gc_mode, gc_function, gc_mask, seq_map_mask;
    PlanarWriter() {
        gc_mode = gc_read(gr::MODE);
        gc_function = gc_read(gr::ROTATE_FUNCTION);
        // The constructor leaves the bit mask alone, but put changes it for each byte, so it is
        // saved here for the destructor too.
        gc_mask = gc_read(gr::BIT_MASK);
        seq_map_mask = seq_read(sr::MAP_MASK);
        // In write mode 2 the low four bits of the written byte are a colour, one bit per plane,
        // spread over the pixels the bit mask lets through.
        gc_write(gr::MODE, static_cast<uint8_t>((gc_mode & ~gr::MODE_WRITE_MODE_BITS) | gr::WRITE_MODE_2));
        gc_write(gr::ROTATE_FUNCTION, 0x00);                                             // replace
        seq_write(sr::MAP_MASK, sr::MAP_MASK_ALL_PLANES);
    }
    ~PlanarWriter() {
        const OperatorGoneHeld held;
        gc_write(gr::MODE, gc_mode);
        gc_write(gr::ROTATE_FUNCTION, gc_function);
        gc_write(gr::BIT_MASK, gc_mask);
        seq_write(sr::MAP_MASK, seq_map_mask);
    }
    // The bits of `mask` in the byte at `offset` take `colour`.
    static void put(uint32_t offset, uint8_t mask, int colour) {
        // Pixels outside the mask are written back from the latches, so the read has to come
        // before the write at the same offset. Without it they would take whatever an earlier read
        // had latched.
        gc_write(gr::BIT_MASK, mask);
        (void)vram_read(static_cast<uint16_t>(offset));  // load the latches
        vram_write(static_cast<uint16_t>(offset), static_cast<uint8_t>(colour));
    }
};

// Switches banks just when the address crosses into another 64 KB. With 640 bytes per line, pixel
// (256, 102) is at 65536, which is bank 1, offset 0. The caller owns `current_bank` and puts bank
// 0 back after its run.
void select_bank_of(uint32_t linear, int& current_bank) {
    const int bank = static_cast<int>(linear >> 16);
    if (bank == current_bank) return;
    current_bank = bank;
    unlock_extended();
    select_bank_64k(static_cast<uint8_t>(bank));
}

// One pixel of the packed, linear and CGA layouts; `bank` is the 64 KB bank
// selected so far (-1: none yet).
void plot(int x, int y, int colour, int& bank) {
    const Geometry& g = lib.geo;
    switch (g.layout) {
    case Layout::Linear320:
        vram_write(static_cast<uint16_t>(y * 320 + x), static_cast<uint8_t>(colour));
        break;
    case Layout::Packed256: {
        const uint32_t linear = static_cast<uint32_t>(y) * static_cast<uint32_t>(g.bytes_per_line) + x;
        select_bank_of(linear, bank);
        vram_write(static_cast<uint16_t>(linear & 0xFFFF), static_cast<uint8_t>(colour));
        break;
    }
    case Layout::Cga4:
    case Layout::Cga2: {
        const bool four = g.layout == Layout::Cga4;
        // Even lines start at offset 0 and odd lines at 0x2000, 80 bytes each, with the leftmost
        // pixel in the top bits. In Cga4, pixel (5, 3) is in byte 0x2000 + 80 + 1 = 0x2051 at
        // shift 4, so bits 5-4 change and the byte's other three pixels are kept.
        const uint16_t offset = static_cast<uint16_t>((y & 1) * 0x2000 + (y >> 1) * 80 + (four ? x / 4 : x / 8));
        const int shift = four ? 6 - 2 * (x & 3) : 7 - (x & 7);
        const uint8_t bits = four ? 3 : 1;
        uint8_t byte = peek_byte(0xB800, offset);
        byte = static_cast<uint8_t>((byte & ~(bits << shift)) | ((colour & bits) << shift));
        poke_byte(0xB800, offset, byte);
        break;
    }
    case Layout::Text:
    case Layout::Planar16: break;
    }
}

// Sets one horizontal run of pixels [x1, x2] on row y, clipped to the mode.
void span(int x1, int x2, int y, int colour) {
    const Geometry& g = lib.geo;
    if (g.layout == Layout::Text || y < 0 || y >= g.height) return;
    if (x1 > x2) std::swap(x1, x2);
    x1 = std::max(x1, 0);
    x2 = std::min(x2, g.width - 1);
    if (x1 > x2) return;
    switch (g.layout) {
    case Layout::Planar16: {
        PlanarWriter writer;
        for (int x = x1; x <= x2;) {
            // x | 7 is the last pixel of the byte holding x, so each pass handles one byte. A run
            // from 5 to 18 writes the masks 0x07, 0xFF and 0xE0 to three neighbouring bytes.
            const int byte_end = std::min(x2, (x | 7));
            uint8_t mask = 0;
            for (int b = x; b <= byte_end; ++b) mask = static_cast<uint8_t>(mask | (0x80 >> (b & 7)));
            PlanarWriter::put(static_cast<uint32_t>(y * g.bytes_per_line + x / 8), mask, colour);
            x = byte_end + 1;
        }
        break;
    }
    case Layout::Linear320:
    case Layout::Packed256:
    case Layout::Cga4:
    case Layout::Cga2: {
        // Starting from -1 makes the first packed pixel select its bank, even bank 0. Layouts
        // without banks leave it at -1, so the reset below is skipped for them.
        int bank = -1;
        for (int x = x1; x <= x2; ++x) plot(x, y, colour, bank);
        if (bank > 0) gc_write(gr::BANK, 0);
        break;
    }
    case Layout::Text: break;
    }
}

void pixel(int x, int y, int colour) { span(x, x, y, colour); }

// ---- Text ----

uint16_t text_segment() { return text_screen_segment(); }

uint8_t text_attribute() {
    // Background goes to bits 4-6, colour to bits 0-3 and blinking to bit 7. Colour 23 on
    // background 4 gives 0x47, then 0xC7 with the blink bit.
    uint8_t attribute = static_cast<uint8_t>(((lib.background & 7) << 4) | (lib.text_colour & 0x0F));
    if (lib.text_colour >= 16) attribute |= 0x80;
    return attribute;
}

void sync_bios_cursor() {
    REGS r;
    r.ax = 0x0200;
    // BIOS function 2 takes the row in DH and the column in DL, both from 0. Two comes off because
    // window edge and position each count from 1: top 5 and row 1 give 4.
    r.dx = static_cast<uint16_t>((lib.win_top + lib.row - 2) << 8 | (lib.win_left + lib.column - 2));
    bios_video(r);
}

// The BIOS font of the mode's character height: its address and the bytes
// per glyph.
struct Font {
    uint16_t segment = 0;
    uint16_t offset = 0;
    int height = 16;
};

Font bios_font() {
    REGS r;
    r.ax = 0x1130;
    // Picks the tallest of the 16, 14 and 8 line fonts that fits, with 8 as the floor. The height
    // returned must match this choice, because draw_glyph multiplies the character code by it to
    // find the glyph.
    r.set_bh(lib.geo.char_height >= 16 ? 0x06 : lib.geo.char_height >= 14 ? 0x02 : 0x03);
    bios_video(r);
    return Font{r.es, r.bp, lib.geo.char_height >= 16 ? 16 : lib.geo.char_height >= 14 ? 14 : 8};
}

// Planar glyph rows: one byte write per row paints the whole 8-pixel cell.
// Set/reset forces the planes the colour leaves clear to 0, the other
// planes take the glyph's bits, so the cell is opaque without a latch read.
// The registers it changes are put back when it goes.
struct PlanarGlyphWriter {
    uint8_t set_reset, enable, gc_mode, gc_function, gc_mask, seq_map_mask;
    explicit PlanarGlyphWriter(int colour) {
        set_reset = gc_read(gr::SET_RESET);
        enable = gc_read(gr::ENABLE_SET_RESET);
        gc_mode = gc_read(gr::MODE);
        gc_function = gc_read(gr::ROTATE_FUNCTION);
        gc_mask = gc_read(gr::BIT_MASK);
        seq_map_mask = seq_read(sr::MAP_MASK);
        gc_write(gr::SET_RESET, 0x00);
        // Colour 4 enables set/reset for planes 0, 1 and 3 (0x0B), which then get 0, while plane 2
        // receives the glyph byte: its set bits show colour 4, its clear bits colour 0.
        gc_write(gr::ENABLE_SET_RESET, static_cast<uint8_t>(~colour & 0x0F));
        gc_write(gr::MODE, static_cast<uint8_t>(gc_mode & ~gr::MODE_WRITE_MODE_BITS));  // write mode 0
        gc_write(gr::ROTATE_FUNCTION, 0x00);                                   // replace, no rotation
        gc_write(gr::BIT_MASK, 0xFF);
        seq_write(sr::MAP_MASK, sr::MAP_MASK_ALL_PLANES);
    }
    ~PlanarGlyphWriter() {
        const OperatorGoneHeld held;
        gc_write(gr::SET_RESET, set_reset);
        gc_write(gr::ENABLE_SET_RESET, enable);
        gc_write(gr::MODE, gc_mode);
        gc_write(gr::ROTATE_FUNCTION, gc_function);
        gc_write(gr::BIT_MASK, gc_mask);
        seq_write(sr::MAP_MASK, seq_map_mask);
    }
};

// Cells are opaque: the pixels outside the glyph take colour 0.
void draw_glyph(const Font& font, uint8_t character, int screen_row, int screen_column) {
    const Geometry& g = lib.geo;
    const int x0 = (screen_column - 1) * 8;
    const int y0 = (screen_row - 1) * g.char_height;
    const int colour = lib.text_colour & 0x0F;
    const int rows = std::min(font.height, g.height - y0);
    const auto glyph_row = [&](int line) {
        return peek_byte(font.segment, static_cast<uint16_t>(font.offset + character * font.height + line));
    };
    if (g.layout == Layout::Planar16) {
        PlanarGlyphWriter writer(colour);
        for (int line = 0; line < rows; ++line)
            vram_write(static_cast<uint16_t>((y0 + line) * g.bytes_per_line + x0 / 8), glyph_row(line));
        return;
    }
    int bank = -1;
    for (int line = 0; line < rows; ++line) {
        const uint8_t bits = glyph_row(line);
        for (int b = 0; b < 8 && x0 + b < g.width; ++b)
            plot(x0 + b, y0 + line, (bits & (0x80 >> b)) ? colour : 0, bank);
    }
    if (bank > 0) gc_write(gr::BANK, 0);
}

}  // namespace

void scr_reset() { lib = LibraryState{}; }

void scr_set_video_mode(int mode) {
    // Recorded before the BIOS call replaces it, and just once until scr_reset, so a later -1
    // still goes back to the mode from before the first set.
    if (!lib.first_mode_known) {
        lib.first_mode_known = true;
        lib.first_mode = bios_data_byte(bda::VIDEO_MODE);
    }
    REGS r;
    r.ax = static_cast<uint16_t>(mode == -1 ? lib.first_mode : mode);
    bios_video(r);
    reset_window_and_colours();
}

void scr_set_text_rows(int rows) {
    if (rows != 50) return;
    REGS r;
    r.ax = 0x1112;  // load the 8x8 font; the BIOS recomputes the rows
    r.bx = 0;
    bios_video(r);
    reset_window_and_colours();
}

void scr_set_text_window(int top, int left, int bottom, int right) {
    follow_mode();
    // Top and left are limited first because they are the lower bounds for bottom and right; the
    // window therefore keeps at least one cell and stays on the screen. A bottom of 50 on a 25-row
    // screen becomes 25. The BIOS cursor is not moved here.
    lib.win_top = std::clamp(top, 1, lib.geo.rows);
    lib.win_left = std::clamp(left, 1, lib.geo.columns);
    lib.win_bottom = std::clamp(bottom, lib.win_top, lib.geo.rows);
    lib.win_right = std::clamp(right, lib.win_left, lib.geo.columns);
    lib.row = 1;
    lib.column = 1;
}

void scr_set_text_position(int row, int column) {
    follow_mode();
    lib.row = std::clamp(row, 1, lib.win_bottom - lib.win_top + 1);
    lib.column = std::clamp(column, 1, lib.win_right - lib.win_left + 1);
    sync_bios_cursor();
}

void scr_out_text(const char* text) {
    follow_mode();
    const int window_rows = lib.win_bottom - lib.win_top + 1;
    const int window_columns = lib.win_right - lib.win_left + 1;
    Font font;
    bool font_known = false;
    for (const char* p = text; *p != 0; ++p) {
        // Newline is the one control character handled; others are drawn like letters. On the
        // window's last row it just returns to column 1, as nothing scrolls.
        if (*p == '\n') {
            lib.column = 1;
            if (lib.row < window_rows) ++lib.row;
            continue;
        }
        const int screen_row = lib.win_top + lib.row - 1;
        const int screen_column = lib.win_left + lib.column - 1;
        if (lib.geo.layout == Layout::Text) {
            // Each cell is two bytes, character then attribute, counted from the page start: row
            // 2, column 3 of an 80-column screen is 164 bytes in.
            const uint16_t cell = static_cast<uint16_t>(((screen_row - 1) * lib.geo.columns + screen_column - 1) * 2 +
                                                        bios_data_word(bda::PAGE_START));
            poke_byte(text_segment(), cell, static_cast<uint8_t>(*p));
            poke_byte(text_segment(), static_cast<uint16_t>(cell + 1), text_attribute());
        } else {
            if (!font_known) {
                font = bios_font();
                font_known = true;
            }
            draw_glyph(font, static_cast<uint8_t>(*p), screen_row, screen_column);
        }
        // Past the right edge of the window the text goes on at the start
        // of the next row; at the bottom row it stays on that row.
        if (++lib.column > window_columns) {
            lib.column = 1;
            if (lib.row < window_rows) ++lib.row;
        }
    }
    sync_bios_cursor();
}

void scr_set_text_color(int colour) { lib.text_colour = colour & 0x1F; }
void scr_set_background(int colour) { lib.background = colour; }

void scr_clear(int area) {
    follow_mode();
    // Any value but SCR_CLEAR_WINDOW clears the whole screen, yet the window stays set and the
    // position ends at its first cell either way. Graphics modes are filled with colour 0, not the
    // background colour.
    const bool whole = area != SCR_CLEAR_WINDOW;
    const int top = whole ? 1 : lib.win_top;
    const int left = whole ? 1 : lib.win_left;
    const int bottom = whole ? lib.geo.rows : lib.win_bottom;
    const int right = whole ? lib.geo.columns : lib.win_right;
    if (lib.geo.layout == Layout::Text) {
        const uint8_t attribute = text_attribute();
        const uint16_t page = bios_data_word(bda::PAGE_START);
        for (int row = top; row <= bottom; ++row)
            for (int column = left; column <= right; ++column) {
                const uint16_t cell = static_cast<uint16_t>(((row - 1) * lib.geo.columns + column - 1) * 2 + page);
                poke_byte(text_segment(), cell, ' ');
                poke_byte(text_segment(), static_cast<uint16_t>(cell + 1), attribute);
            }
    } else {
        for (int y = (top - 1) * lib.geo.char_height; y < bottom * lib.geo.char_height; ++y)
            span((left - 1) * 8, right * 8 - 1, y, 0);
    }
    lib.row = 1;
    lib.column = 1;
    sync_bios_cursor();
}

void scr_set_color(int colour) { lib.draw_colour = colour; }

void scr_move_to(int x, int y) {
    lib.pen_x = x;
    lib.pen_y = y;
}

void scr_line_to(int x, int y) {
    follow_mode();
    // Bresenham, both end points included.
    int x0 = lib.pen_x, y0 = lib.pen_y;
    // `error` weighs the x and y steps still owed; dy is kept negative. From (0, 0) to (4, 2) it
    // starts at 4 - 2 = 2 and the pixels are (0,0), (1,1), (2,1), (3,2), (4,2). A flat line skips
    // this and goes out as one span.
    const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
    const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
    int error = dx + dy;
    if (dy == 0) {
        span(x0, x, y0, lib.draw_colour);
    } else {
        for (;;) {
            pixel(x0, y0, lib.draw_colour);
            if (x0 == x && y0 == y) break;
            const int e2 = 2 * error;
            if (e2 >= dy) { error += dy; x0 += sx; }
            if (e2 <= dx) { error += dx; y0 += sy; }
        }
    }
    lib.pen_x = x;
    lib.pen_y = y;
}

void scr_rectangle(int fill, int x1, int y1, int x2, int y2) {
    follow_mode();
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (fill == SCR_FILL_INTERIOR) {
        for (int y = y1; y <= y2; ++y) span(x1, x2, y, lib.draw_colour);
        return;
    }
    // Any other fill value draws the outline. The sides leave out rows y1 and y2, which the two
    // spans already cover, corners included. The pen does not move.
    span(x1, x2, y1, lib.draw_colour);
    span(x1, x2, y2, lib.draw_colour);
    for (int y = y1 + 1; y < y2; ++y) {
        pixel(x1, y, lib.draw_colour);
        pixel(x2, y, lib.draw_colour);
    }
}
