#include "output/toolkit/text_cells.h"

#include "output/mouse.h"
#include "platform/platform.h"

void put_cell(uint8_t character, int row, int column, uint8_t attribute) {
    poke_word(TEXT_SCREEN_SEGMENT, cell_offset(row, column), static_cast<uint16_t>(attribute << 8 | character));
}

namespace {
// Clipped at the right edge: a text never runs on into the next row.
void write_cells(const char* text, int row, int column, uint8_t attribute) {
    for (; *text != 0 && column < TEXT_COLUMNS; ++text, ++column)
        put_cell(static_cast<uint8_t>(*text), row, column, attribute);
}
}  // namespace

void put_text(const char* text, int row, int column, uint8_t attribute) {
    mouse_cursor(MOUSE_HIDE);  // the pointer must not be caught in the cells
    write_cells(text, row, column, attribute);
    mouse_cursor(MOUSE_SHOW);
}

void put_text_padded(const char* text, int row, int column, uint8_t attribute, int width) {
    mouse_cursor(MOUSE_HIDE);  // the pointer must not be caught in the cells
    for (int c = column; c <= column + width && c < TEXT_COLUMNS; ++c) put_cell(' ', row, c, attribute);
    write_cells(text, row, column + 1, attribute);
    mouse_cursor(MOUSE_SHOW);
}
