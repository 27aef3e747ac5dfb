// Direct writes into the colour text buffer: one cell is a character byte
// followed by its attribute byte. Rows and columns here are 0-based, on the
// 80-column screen.
#pragma once

#include <cstdint>

constexpr uint16_t TEXT_SCREEN_SEGMENT = 0xB800;
constexpr int TEXT_COLUMNS = 80;

// Attributes of the menus and dialogs.
constexpr uint8_t ATTR_LIST_ITEM = 0x70;     // black on light grey
constexpr uint8_t ATTR_HIGHLIGHT = 0x4F;     // bright white on red
constexpr uint8_t ATTR_FIELD_BRACKET = 0xC7;
constexpr uint8_t ATTR_SHADOW = 0x08;

// Byte offset of a cell in the text buffer (character byte; +1 attribute).
constexpr uint16_t cell_offset(int row, int column) {
    return static_cast<uint16_t>((row * TEXT_COLUMNS + column) * 2);
}

void put_cell(uint8_t character, int row, int column, uint8_t attribute);
// The text in consecutive cells, the mouse pointer hidden meanwhile.
void put_text(const char* text, int row, int column, uint8_t attribute);
// width + 1 blanks from `column`, then the text from column + 1.
void put_text_padded(const char* text, int row, int column, uint8_t attribute, int width);
