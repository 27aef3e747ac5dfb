// Looking at the colour text buffer of the installed platform (0-based
// rows and columns, 80 columns), for the toolkit and menu tests.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

inline uint16_t screen_cell(int row, int column) {
    return peek_word(0xB800, static_cast<uint16_t>((row * 80 + column) * 2));
}
inline uint8_t screen_char(int row, int column) { return static_cast<uint8_t>(screen_cell(row, column)); }
inline uint8_t screen_attr(int row, int column) { return static_cast<uint8_t>(screen_cell(row, column) >> 8); }
// `length` characters from (row, column).
inline std::string screen_text(int row, int column, int length) {
    std::string s;
    for (int i = 0; i < length; ++i) s += static_cast<char>(screen_char(row, column + i));
    return s;
}
