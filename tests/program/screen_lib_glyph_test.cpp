// The screen library's text in graphics modes on the simulated board: each
// cell is the BIOS font's glyph in the text colour on colour 0, whatever lay
// under it, and the registers the drawing borrows are given back.
#include <gtest/gtest.h>

#include <cstdint>

#include "common/simulated_pc.h"
#include "output/screen_lib.h"
#include "platform/platform.h"
#include "video/vga_registers.h"

namespace {

int bios_pixel(int x, int y) {
    REGS r;
    r.ax = 0x0D00;
    r.cx = static_cast<uint16_t>(x);
    r.dx = static_cast<uint16_t>(y);
    bios_video(r);
    return r.al();
}

struct GlyphCase {
    uint8_t mode;
    int text_colour;  // drawn colour: text_colour & 0x0F, limited by the mode
    int expected_colour;
    int glyph_height;
    uint8_t font_selector;  // int 10h AX=1130h BH
};

void PrintTo(const GlyphCase& c, std::ostream* os) { *os << "mode " << std::hex << int(c.mode); }

class GraphicsText : public ::testing::TestWithParam<GlyphCase> {
protected:
    SimulatedPc pc;
};

TEST_P(GraphicsText, CellIsTheFontGlyphOnColourZero) {
    const GlyphCase& c = GetParam();
    scr_reset();
    scr_set_video_mode(c.mode);
    scr_set_color(c.mode == 0x04 ? 2 : 5);
    scr_rectangle(SCR_FILL_INTERIOR, 0, 0, 200, 100);
    const uint8_t before[] = {gc_read(0x00), gc_read(0x01), gc_read(0x03),
                              gc_read(0x05), gc_read(0x08), seq_read(0x02)};

    scr_set_text_color(c.text_colour);
    scr_set_text_position(3, 2);
    scr_out_text("A\xDB");

    const uint8_t after[] = {gc_read(0x00), gc_read(0x01), gc_read(0x03),
                             gc_read(0x05), gc_read(0x08), seq_read(0x02)};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(after[i], before[i]) << "register " << i;

    REGS font;
    font.ax = 0x1130;
    font.set_bh(c.font_selector);
    bios_video(font);
    const uint8_t characters[] = {'A', 0xDB};
    for (int k = 0; k < 2; ++k) {
        const int x0 = (1 + k) * 8;
        const int y0 = 2 * c.glyph_height;
        for (int line = 0; line < c.glyph_height; ++line) {
            const uint8_t bits = peek_byte(font.es, static_cast<uint16_t>(font.bp + characters[k] * c.glyph_height + line));
            for (int b = 0; b < 8; ++b)
                ASSERT_EQ(bios_pixel(x0 + b, y0 + line), (bits & (0x80 >> b)) ? c.expected_colour : 0)
                    << "character " << k << " line " << line << " dot " << b;
        }
    }
    EXPECT_EQ(bios_pixel(3 * 8, 2 * c.glyph_height), c.mode == 0x04 ? 2 : 5) << "the next cell is untouched";
}

const GlyphCase CASES[] = {
    {0x12, 10, 10, 16, 0x06},  // planar
    {0x13, 12, 12, 8, 0x03},   // one byte per pixel
    {0x5F, 11, 11, 16, 0x06},  // packed 256 colours through the bank
    {0x04, 3, 3, 8, 0x03},     // CGA, two bits per pixel
};

INSTANTIATE_TEST_SUITE_P(Layouts, GraphicsText, ::testing::ValuesIn(CASES));

}  // namespace
