// Boxes with a single-line frame, drawn through the screen library.
// Rows and columns are 1-based; the frame lies on the given rectangle.
#pragma once

#include <cstdint>

// Light grey box with a black frame; the text cursor is switched off.
void draw_box(int top, int left, int bottom, int right);
// The same box in the given background and text (frame) colours.
void popup_box(int top, int left, int bottom, int right, int background, int text_color);
// Blanks of `attribute` across the 80 columns of `row` (1-based), one BIOS
// character write per column.
void fill_row(int row, uint8_t attribute);
