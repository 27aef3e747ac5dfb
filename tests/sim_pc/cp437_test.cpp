// Code page 437 to UTF-8 for the host's terminal.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace {

// Translates code page 437 bytes to UTF-8 in two ways: console text keeps control codes such as
// newline and bell as they are, while the single-glyph lookup gives the picture the screen would
// show for them.
TEST(Cp437, ConsoleTextBecomesWhatTheScreenShows) {
    struct Case {
        // A std::string rather than a char pointer, because one case is a lone zero byte, which a
        // C string would end at.
        std::string cp437;
        std::string utf8;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"v.5.11 \xE1" "3", "v.5.11 ß3"},
        {"\xC9\xCD\xBB\xBA\xC8\xBC", "╔═╗║╚╝"},
        {"\xDA\xC4\xBF\xB3\xC0\xD9", "┌─┐│└┘"},
        {"\xB0\xB1\xB2\xDB\xDC\xDF", "░▒▓█▄▀"},
        {"\x01\x1B\x7F", "☺←⌂"},
        {"\a\b\t\n\r", "\a\b\t\n\r"},
        {std::string("\x00", 1), " "},
        {"\x80\xFF", "Ç\u00A0"},
    };
    for (const Case& c : cases) EXPECT_EQ(cp437_to_utf8(c.cp437), c.utf8);
}

// Three bytes suffice for code points up to U+FFFF.
TEST(Cp437, EveryCodeHasOneGlyph) {
    for (int code = 0; code < 256; ++code) {
        const std::string_view glyph = cp437_glyph_utf8(static_cast<uint8_t>(code));
        EXPECT_FALSE(glyph.empty()) << code;
        EXPECT_LE(glyph.size(), 3u) << code;
    }
    EXPECT_EQ(cp437_glyph_utf8(0x07), "•") << "on screen the bell code is a glyph";
}

}  // namespace
