/*
 * Shows the mouse pointer by altering one screen cell and putting its saved word back when the
 * pointer moves or hides. At most one cell is altered at a time, so draw erases the old one before
 * saving the next.
 */
#include "pc/text_pointer.h"

#include <algorithm>

#include "pc/bios_data_area.h"
#include "pc/system_memory.h"

namespace sim {

namespace {
constexpr uint32_t COLOUR_TEXT_BASE = 0xB8000;
constexpr uint32_t MONO_TEXT_BASE = 0xB0000;
}  // namespace

uint32_t TextPointer::cell_address(int x, int y) const {
    const uint8_t mode = memory_.read(bda::linear(bda::VIDEO_MODE));
    uint32_t base = 0;
    if (mode <= 3)
        base = COLOUR_TEXT_BASE;
    else if (mode == 7)
        base = MONO_TEXT_BASE;
    else
        return 0;
    const int columns = std::max<int>(memory_.read_word(bda::linear(bda::COLUMNS)), 1);
    const int rows = memory_.read(bda::linear(bda::ROWS_MINUS_1)) + 1;
    // 40-column modes keep the 640-unit virtual screen: 16 units per cell.
    const int units_per_column = columns <= 40 ? 16 : 8;
    const int column = std::clamp(x / units_per_column, 0, columns - 1);
    const int row = std::clamp(y / 8, 0, rows - 1);
    // Two bytes a cell: with 80 columns, x = 100 and y = 50 fall in column 12, row 6, which is 984
    // bytes past the page start.
    return base + memory_.read_word(bda::linear(bda::PAGE_START)) + static_cast<uint32_t>((row * columns + column) * 2);
}

void TextPointer::draw(int x, int y) {
    if (bus_ == nullptr) return;
    const uint32_t at = cell_address(x, y);
    if (drawn_ && at == drawn_at_) return;
    erase();
    // Address 0 means the mode has no text cells.
    if (at == 0) return;
    saved_ = bus_->mem_read_word(at);
    bus_->mem_write_word(at, static_cast<uint16_t>((saved_ & SCREEN_MASK) ^ CURSOR_MASK));
    drawn_ = true;
    drawn_at_ = at;
}

void TextPointer::erase() {
    if (!drawn_ || bus_ == nullptr) return;
    bus_->mem_write_word(drawn_at_, saved_);
    drawn_ = false;
}

}  // namespace sim
