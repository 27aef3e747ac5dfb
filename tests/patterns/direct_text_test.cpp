// The text writer of the 16- and 24-bit modes, pixel by pixel against the
// BIOS glyphs: the scale across and down (below 1: one pixel across, two
// rows down), the character set by height, the background drawn only when
// asked, all-zero glyph rows skipped without all_rows, and the layout of
// each mode (bytes per pixel, pitch, GR09 units per 64 KB) past the first
// 64 KB of the window.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "diag/patterns/extended_pictures.h"
#include "patterns/extended_picture_board.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/vga_registers.h"

namespace {

constexpr uint8_t MARK = 0x5A;  // what was there before the text

struct Layout {
    uint8_t mode;
    uint32_t bytes, pitch;
};

struct Style {
    int16_t scale, height, with_background, all_rows;
    const char* why;
};

uint8_t glyph_row(uint8_t code, int height, int row) {
    const uint16_t table = height == 8 ? session.font_8x8 : height == 14 ? session.font_8x14 : session.font_8x16;
    return peek_byte(session.font_segment, static_cast<uint16_t>(table + code * height + row));
}

// The first byte of pixel (x, y) as the writer should leave it: FFh where a
// glyph bit is set, 11h where a clear bit is drawn, MARK where nothing is.
uint8_t expected(const std::string& text, int x0, int y0, const Style& s, int x, int y) {
    const int across = s.scale < 1 ? 1 : s.scale;
    const int down = s.scale < 1 ? 2 : s.scale;
    if (x < x0 || y < y0) return MARK;
    const int ch = (x - x0) / (8 * across), bit = (x - x0) % (8 * across) / across, row = (y - y0) / down;
    if (ch >= static_cast<int>(text.size()) || row >= s.height) return MARK;
    const uint8_t bits = glyph_row(static_cast<uint8_t>(text[ch]), s.height, row);
    if (bits == 0 && s.all_rows == 0) return MARK;
    if ((bits >> (7 - bit)) & 1) return 0xFF;
    return s.with_background == 1 ? 0x11 : MARK;
}

TEST(DirectText, GlyphsScaledAndLaidOutByMode) {
    const Layout layouts[] = {{0x64, 2, 1280}, {0x71, 3, 2048}, {0x74, 2, 2048}, {0x6F, 2, 640}};
    const Style styles[] = {
        {1, 16, 1, 1, "8 x 16, background"},
        {2, 16, 1, 1, "scale 2: each bit 2 x 2 pixels"},
        {0, 8, 1, 1, "scale 0: one pixel across, two rows down, 8 x 8 set"},
        {1, 14, 0, 1, "8 x 14 without background: clear bits left alone"},
        {1, 16, 1, 0, "all_rows 0: blank glyph rows not drawn, not even their background"},
        {-3, 8, 0, 0, "negative scale counts as 1 across, 2 down"},
    };
    const std::string text = "Ag";
    for (const Layout& l : layouts) {
        for (const Style& s : styles) {
            PictureBoard pic(l.mode);
            // A few rows on, so that the text lies past the first 64 KB of
            // the wider layouts (row 40 at pitch 2048 is 81920).
            const int x0 = 3, y0 = l.pitch >= 2048 ? 40 : 4;
            const int rows = s.height * (s.scale < 1 ? 2 : s.scale) + 2, columns = 8 * 2 * (s.scale > 1 ? s.scale : 1) + 6;
            const auto at = [&](int x, int y) { return static_cast<uint32_t>(y) * l.pitch + static_cast<uint32_t>(x) * l.bytes; };
            // The marker over the area, through the window bank by bank.
            for (int y = y0 - 1; y < y0 + rows; ++y)
                for (int x = 0; x < x0 + columns; ++x)
                    for (uint32_t b = 0; b < l.bytes; ++b) {
                        const uint32_t a = at(x, y) + b;
                        select_bank_64k(static_cast<uint8_t>(a >> 16));
                        vram_write(static_cast<uint16_t>(a & 0xFFFF), MARK);
                    }
            TextStyle style;
            style.bg[0] = style.bg[1] = style.bg[2] = 0x11;
            style.scale = s.scale;
            style.height = s.height;
            style.with_background = s.with_background == 1;
            style.all_rows = s.all_rows != 0;
            ASSERT_TRUE(draw_text_direct(static_cast<int16_t>(x0), static_cast<int16_t>(y0), text.c_str(), style));
            int wrong = 0;
            for (int y = y0 - 1; y < y0 + rows; ++y)
                for (int x = 0; x < x0 + columns; ++x)
                    for (uint32_t b = 0; b < l.bytes; ++b)
                        if (pic.byte(at(x, y) + b) != expected(text, x0, y0, s, x, y)) ++wrong;
            EXPECT_EQ(wrong, 0) << "mode " << std::hex << int{l.mode} << std::dec << ": " << s.why;
        }
    }
}

// Mode 5Fh (8-bit) has no direct text layout: the writer refuses it and
// touches nothing, instead of drawing with the layout a mode before it left.
TEST(DirectText, AModeWithoutALayoutIsRefusedAndDrawsNothing) {
    PictureBoard earlier(0x64);
    ASSERT_TRUE(draw_text_direct(0, 0, "A", WHITE_TEXT));
    PictureBoard pic(0x5F);
    pic.bank_writes().clear();
    EXPECT_FALSE(draw_text_direct(0, 0, "A", WHITE_TEXT));
    EXPECT_TRUE(pic.bank_writes().empty());
    for (uint32_t a = 0; a < 16 * 1280; ++a) ASSERT_EQ(pic.byte(a), 0) << a;
}

}  // namespace
