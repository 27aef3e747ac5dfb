// Cursor, pages, scrolling and character output: functions 01h-0Ah, 0Eh, 0Fh.
#include <algorithm>

#include "platform/bios_data_area.h"
#include "bios/mode_table.h"
#include "bios/video_bios.h"

namespace sim {

using bios::Layout;

namespace {
// Must stay a power of two: callers use MAX_PAGES - 1 as a mask, so page 9 becomes page 1.
// set_active_page rejects such a number instead.
constexpr uint8_t MAX_PAGES = 8;
}

// CX is stored unmasked, so get_cursor_position hands back exactly what was set; just the values
// sent to the CRTC are masked.
void VideoBios::set_cursor_shape(REGS& r) {
    set_bda_word(bda::linear(bda::CURSOR_SHAPE), r.cx);
    const uint16_t crtc = crtc_port();
    write_indexed(crtc, 0x0A, static_cast<uint8_t>(r.ch() & 0x3F));  // bit 5 hides the cursor
    write_indexed(crtc, 0x0B, static_cast<uint8_t>(r.cl() & 0x1F));
}

// Sends the active page's stored cursor to the CRTC, which counts in character cells; hence the
// byte offset PAGE_START is halved. With PAGE_START 1000h, 80 columns, row 2 and column 5, the
// address is 800h + 165 = 8A5h, sent as 08h and A5h. Graphics modes have no hardware cursor to
// move.
void VideoBios::move_cursor_hardware() {
    const bios::ModeInfo* mode = current_mode();
    if (mode == nullptr || mode->layout != Layout::Text) return;
    const uint8_t page = bda_byte(bda::linear(bda::ACTIVE_PAGE));
    const uint16_t pos = bda_word(bda::linear(bda::CURSOR_POS) + 2u * page);
    const unsigned address =
        bda_word(bda::linear(bda::PAGE_START)) / 2u + (pos >> 8) * bda_word(bda::linear(bda::COLUMNS)) + (pos & 0xFF);
    const uint16_t crtc = crtc_port();
    write_indexed(crtc, 0x0E, static_cast<uint8_t>(address >> 8));
    write_indexed(crtc, 0x0F, static_cast<uint8_t>(address));
}

// Each page keeps its own position, row in the high byte and column in the low one. A page that is
// not shown just has its stored position updated; set_active_page brings the hardware cursor to it
// later.
void VideoBios::set_cursor_position(REGS& r) {
    const uint8_t page = r.bh() & (MAX_PAGES - 1);
    set_bda_word(bda::linear(bda::CURSOR_POS) + 2u * page, r.dx);
    if (page == bda_byte(bda::linear(bda::ACTIVE_PAGE))) move_cursor_hardware();
}

void VideoBios::get_cursor_position(REGS& r) {
    r.dx = bda_word(bda::linear(bda::CURSOR_POS) + 2u * (r.bh() & (MAX_PAGES - 1)));
    r.cx = bda_word(bda::linear(bda::CURSOR_SHAPE));
}

void VideoBios::set_active_page(REGS& r) {
    const bios::ModeInfo* mode = current_mode();
    if (mode == nullptr || r.al() >= MAX_PAGES) return;
    const uint32_t start = static_cast<uint32_t>(bda_word(bda::linear(bda::PAGE_SIZE))) * r.al();
    // PAGE_START is a 16-bit word, so a page beginning past 64 KB is refused before any state
    // changes: with 8000h-byte pages, page 2 would start at 10000h.
    if (start > 0xFFFF) return;
    set_bda_byte(bda::linear(bda::ACTIVE_PAGE), r.al());
    set_bda_word(bda::linear(bda::PAGE_START), static_cast<uint16_t>(start));
    // Text pages count in character cells (words), graphics pages in bytes.
    const uint32_t address = mode->layout == Layout::Text ? start / 2 : start;
    const uint16_t crtc = crtc_port();
    write_indexed(crtc, 0x0C, static_cast<uint8_t>(address >> 8));
    write_indexed(crtc, 0x0D, static_cast<uint8_t>(address));
    // Has to follow the two stores above, because move_cursor_hardware reads ACTIVE_PAGE and
    // PAGE_START back from the data area.
    move_cursor_hardware();
}

void VideoBios::get_mode(REGS& r) {
    r.set_al(static_cast<uint8_t>(bda_byte(bda::linear(bda::VIDEO_MODE)) | (bda_byte(bda::linear(bda::VIDEO_CONTROL)) & bda::CONTROL_NOT_CLEARED)));
    r.set_ah(static_cast<uint8_t>(bda_word(bda::linear(bda::COLUMNS))));
    r.set_bh(bda_byte(bda::linear(bda::ACTIVE_PAGE)));
}

// ---- text cells ----------------------------------------------------------

// Linear address of the character byte of a text cell; the attribute
// follows it. Pages wrap inside the 32 KB text buffer.
uint32_t VideoBios::text_cell(const bios::ModeInfo& mode, uint8_t page, unsigned row, unsigned col) {
    // With 1000h-byte pages and 80 columns, page 1, row 2, column 5 is 1000h + 165 x 2 = 114Ah, or
    // B914Ah in segment B800h. With 2D00h-byte pages, page 3 starts at 8700h and wraps to 0700h.
    const unsigned offset = bda_word(bda::linear(bda::PAGE_SIZE)) * page + (row * bda_word(bda::linear(bda::COLUMNS)) + col) * 2u;
    return (static_cast<uint32_t>(mode.segment) << 4) + (offset & 0x7FFF);
}

// In graphics modes page and with_attr have no effect and attr goes to draw_glyph as the colour.
// In text modes, with_attr false leaves the cell's old attribute in place.
void VideoBios::put_cell(uint8_t page, uint8_t row, uint8_t col, uint8_t ch, uint8_t attr, bool with_attr) {
    const bios::ModeInfo* mode = current_mode();
    if (mode == nullptr) return;
    if (mode->layout != Layout::Text) {
        draw_glyph(row, col, ch, attr);
        return;
    }
    const uint32_t address = text_cell(*mode, page, row, col);
    bus_.mem_write(address, ch);
    if (with_attr) bus_.mem_write(address + 1, attr);
}

void VideoBios::read_char_attr(REGS& r) {
    const bios::ModeInfo* mode = current_mode();
    if (mode == nullptr || mode->layout != Layout::Text) {
        r.ax = 0;  // characters drawn as pixels are not read back
        return;
    }
    const uint8_t page = r.bh() & (MAX_PAGES - 1);
    const uint16_t pos = bda_word(bda::linear(bda::CURSOR_POS) + 2u * page);
    const uint32_t address = text_cell(*mode, page, pos >> 8, pos & 0xFF);
    r.set_al(bus_.mem_read(address));
    r.set_ah(bus_.mem_read(address + 1));
}

// Returns a copy that callers may advance freely; the stored cursor moves when a caller writes it
// back, as teletype does and write_char does not.
VideoBios::CursorSpot VideoBios::cursor_spot(uint8_t page) {
    const uint16_t pos = bda_word(bda::linear(bda::CURSOR_POS) + 2u * page);
    return {static_cast<unsigned>(pos >> 8), static_cast<unsigned>(pos & 0xFF), bda_word(bda::linear(bda::COLUMNS)),
            bda_byte(bda::linear(bda::ROWS_MINUS_1)) + 1u};
}

// 09h / 0Ah: CX copies from the cursor on, cursor unchanged; in graphics
// modes BL is the colour (bit 7: XOR with the screen).
void VideoBios::write_char(REGS& r, bool with_attr) {
    const bios::ModeInfo* mode = current_mode();
    if (mode == nullptr) return;
    const bool text = mode->layout == Layout::Text;
    // Graphics modes use the cursor of page 0 whatever BH holds.
    const uint8_t page = text ? (r.bh() & (MAX_PAGES - 1)) : 0;
    CursorSpot at = cursor_spot(page);
    if (at.columns == 0) return;
    // Output ends at the bottom row even if CX asks for more; unlike teletype, this function does
    // not scroll.
    for (unsigned n = 0; n < r.cx && at.row < at.rows; ++n) {
        put_cell(page, static_cast<uint8_t>(at.row), static_cast<uint8_t>(at.col), r.al(), r.bl(), with_attr || !text);
        at.advance();
    }
}

// 0Eh: AL character, BL foreground colour in graphics modes. Bell,
// backspace, carriage return and line feed are obeyed; the line wraps and
// the screen scrolls at the bottom.
void VideoBios::teletype(REGS& r) {
    const bios::ModeInfo* mode = current_mode();
    if (mode == nullptr) return;
    const bool text = mode->layout == Layout::Text;
    const uint8_t page = text ? (r.bh() & (MAX_PAGES - 1)) : 0;
    CursorSpot at = cursor_spot(page);
    // References into at, so at.advance() in the default case moves row and col as well.
    unsigned& row = at.row;
    unsigned& col = at.col;
    const unsigned columns = at.columns;
    const unsigned rows = at.rows;
    switch (r.al()) {
        // Returns at once, so a bell neither scrolls nor touches the stored cursor.
        case 0x07: beep(); return;
        case 0x08: if (col > 0) --col; break;
        case 0x0D: col = 0; break;
        case 0x0A: ++row; break;
        default:
            put_cell(page, static_cast<uint8_t>(row), static_cast<uint8_t>(col), r.al(), r.bl(), !text);
            at.advance();
            break;
    }
    // The row is brought back on screen before the fill attribute is read, and the read comes
    // before the scroll, which overwrites that row. On a 25-row screen a line feed on row 24 gives
    // 25, goes back to 24 and scrolls the whole screen by one line.
    if (row >= rows) {
        row = rows - 1;
        uint8_t fill = 0;
        if (text) {  // the new line takes the attribute under the cursor
            fill = bus_.mem_read(text_cell(*mode, page, row, col) + 1);
        }
        scroll_window(true, 1, fill, 0, 0, static_cast<uint8_t>(rows - 1), static_cast<uint8_t>(columns - 1), page);
    }
    set_bda_word(bda::linear(bda::CURSOR_POS) + 2u * page, static_cast<uint16_t>(row << 8 | col));
    if (page == bda_byte(bda::linear(bda::ACTIVE_PAGE))) move_cursor_hardware();
}

// 06h / 07h: AL lines (0 clears), BH fill attribute, CH/CL top left,
// DH/DL bottom right, on the active page.
void VideoBios::scroll(REGS& r, bool up) {
    const unsigned columns = bda_word(bda::linear(bda::COLUMNS));
    const unsigned rows = bda_byte(bda::linear(bda::ROWS_MINUS_1)) + 1u;
    // Must precede the clamping below: columns - 1 is unsigned and would wrap to a huge limit at
    // zero.
    if (columns == 0) return;
    // Bottom and right are clamped, so DH = 255 on 25 rows means row 24. A top or left edge beyond
    // the clamped corner makes the call do nothing.
    const uint8_t bottom = static_cast<uint8_t>(std::min<unsigned>(r.dh(), rows - 1));
    const uint8_t right = static_cast<uint8_t>(std::min<unsigned>(r.dl(), columns - 1));
    if (r.ch() > bottom || r.cl() > right) return;
    scroll_window(up, r.al(), r.bh(), r.ch(), r.cl(), bottom, right, bda_byte(bda::linear(bda::ACTIVE_PAGE)));
}

// Shared by functions 06h/07h and teletype. Its null check also covers scroll_text, which
// dereferences current_mode() unchecked. The edges are inclusive and must already lie on the
// screen with top <= bottom.
void VideoBios::scroll_window(bool up, uint8_t lines, uint8_t attr, uint8_t top, uint8_t left, uint8_t bottom,
                              uint8_t right, uint8_t page) {
    const bios::ModeInfo* mode = current_mode();
    if (mode == nullptr) return;
    if (mode->layout == Layout::Text) {
        scroll_text(up, lines, attr, top, left, bottom, right, page);
    } else {
        scroll_graphics(up, lines, attr, top, left, bottom, right);
    }
}

void VideoBios::scroll_text(bool up, uint8_t lines, uint8_t attr, uint8_t top, uint8_t left, uint8_t bottom,
                            uint8_t right, uint8_t page) {
    const bios::ModeInfo& mode = *current_mode();
    const unsigned height = bottom - top + 1u;
    // Zero or too many lines become the full height, so no row meets the copy condition and the
    // window is blanked.
    if (lines == 0 || lines > height) lines = static_cast<uint8_t>(height);
    auto cell = [&](unsigned row, unsigned col) { return text_cell(mode, page, row, col); };
    for (unsigned i = 0; i < height; ++i) {
        // Rows are visited so that each source is read before it is overwritten. Scrolling rows
        // 0-24 down by 2 copies row 22 to 24 first, ends with row 0 to 2, then blanks rows 1 and
        // 0.
        const unsigned row = up ? top + i : bottom - i;
        const bool copy = i + lines < height;
        // For blanked rows this may lie outside the window, or wrap below zero when scrolling
        // down; copy is false then and the value goes unused.
        const unsigned from = up ? row + lines : row - lines;
        for (unsigned col = left; col <= right; ++col) {
            // Character and attribute move as one word, the attribute in the high byte: attribute
            // 07h fills with 0720h.
            const uint16_t value = copy ? bus_.mem_read_word(cell(from, col)) : static_cast<uint16_t>(attr << 8 | ' ');
            bus_.mem_write_word(cell(row, col), value);
        }
    }
}

}  // namespace sim
