// Code page 437, the character set of the board's text modes and of the
// program's own texts, to UTF-8 for the host's terminal and logs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The console text as a terminal should show it: bell, backspace, tab,
// line feed and carriage return stay control characters; every other code,
// the other control codes included, becomes the glyph the screen shows
// (E1h "ß", B3h "│", C9h "╔", 01h "☺").
std::string cp437_to_utf8(std::string_view text);

// The glyph of one code, control codes included.
std::string_view cp437_glyph_utf8(uint8_t code);

