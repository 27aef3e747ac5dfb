// Saving a screen area before a dialog covers it, and putting it back.
// Save buffers live in text video memory beyond the displayed page; a
// buffer keeps each saved cell at the same offset it has on the screen.
// Rows and columns are the screen library's, 1-based.
#pragma once

#include <cstdint>

struct SaveBuffer {
    uint16_t segment;
    uint16_t offset;
};

constexpr SaveBuffer STATUS_SAVE_BUFFER{0xB800, 0x2000};
constexpr SaveBuffer ERROR_BOX_SAVE_BUFFER{0xB800, 0x3000};
constexpr SaveBuffer ENTRY_DIALOG_SAVE_BUFFER{0xB800, 0x5000};

// Saves rows top..bottom, columns left..right + 1, then blanks the area
// (top..bottom - 1, left..right - 1) and shades a one-row, two-column
// shadow below and to its right.
void save_region(int top, int left, int bottom, int right, SaveBuffer buffer);
// Puts the saved cells back and blanks the characters kept in the buffer.
void restore_region(int top, int left, int bottom, int right, SaveBuffer buffer);
