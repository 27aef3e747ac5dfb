// Pixels, characters and scrolling in the graphics modes.
#include <gtest/gtest.h>

#include "bios/font_data.h"
#include "bios_rig.h"

using bios_test::BiosRig;

namespace {

// Draws pixels and teletype text through the video BIOS in graphics modes and checks the picture,
// mostly by reading pixels back with function 0Dh and otherwise by looking at the planes or at
// video memory. Each test starts from a fresh rig and sets its mode before drawing, since the mode
// decides the memory layout and the character height. PixelCase feeds the one parameterised test;
// the others print characters and also check the cursor or the chip registers that drawing has to
// put back.
struct PixelCase {
    uint8_t mode;
    uint16_t x, y;
    uint8_t colour;   // written
    uint8_t read;     // read back (the mode's colour depth)
};
// The cast to int matters: a uint8_t would be streamed as a character.
void PrintTo(const PixelCase& c, std::ostream* os) {
    *os << "mode " << std::hex << int{c.mode} << "h (" << std::dec << c.x << ", " << c.y << ")";
}

class PixelTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PixelTest, WriteReadAndNeighboursUntouched) {
    const PixelCase& c = GetParam();
    BiosRig rig;
    rig.set_mode(c.mode);
    ASSERT_EQ(rig.mode(), c.mode);
    rig.call(static_cast<uint16_t>(0x0C00 | c.colour), 0, c.x, c.y);
    EXPECT_EQ(rig.call(0x0D00, 0, c.x, c.y).al(), c.read);
    // In mode 13h x is 319, the last column, so x + 1 = 320 lies past the line's end and must
    // still read 0.
    EXPECT_EQ(rig.call(0x0D00, 0, c.x + 1, c.y).al(), 0);
    EXPECT_EQ(rig.call(0x0D00, 0, c.x - 1, c.y).al(), 0);
    EXPECT_EQ(rig.call(0x0D00, 0, c.x, c.y + 1).al(), 0);
    // XOR with bit 7 takes it back to 0.
    rig.call(static_cast<uint16_t>(0x0C00 | 0x80 | (c.read & 0x7F)), 0, c.x, c.y);
    EXPECT_EQ(rig.call(0x0D00, 0, c.x, c.y).al(), 0);
}

// Positions are picked for their addresses: mode 5Fh at (600, 470) is byte 470 x 640 + 600 =
// 301400, and mode 5Dh at (1000, 700) is plane offset 700 x 128 + 125 = 89725, both beyond 64 KB.
INSTANTIATE_TEST_SUITE_P(Modes, PixelTest,
                         ::testing::Values(PixelCase{0x04, 101, 51, 0x02, 0x02}, PixelCase{0x06, 333, 77, 0x01, 0x01},
                                           PixelCase{0x0D, 150, 99, 0x0C, 0x0C}, PixelCase{0x12, 637, 478, 0x09, 0x09},
                                           PixelCase{0x13, 319, 100, 0x7E, 0x7E}, PixelCase{0x5D, 1000, 700, 0x05, 0x05},
                                           PixelCase{0x5F, 600, 470, 0x55, 0x55}));

TEST(GraphicsText, PlanarGlyphInTheForegroundColour) {
    BiosRig rig;
    rig.set_mode(0x12);
    rig.print("A", 0x0C);  // light red: planes 2 and 3
    for (unsigned line = 0; line < 16; ++line) {
        const uint8_t bits = sim::fonts::FONT_8X16['A' * 16 + line];
        EXPECT_EQ(rig.plane(0, line * 80), 0) << line;
        EXPECT_EQ(rig.plane(1, line * 80), 0) << line;
        EXPECT_EQ(rig.plane(2, line * 80), bits) << line;
        EXPECT_EQ(rig.plane(3, line * 80), bits) << line;
    }
    EXPECT_EQ(rig.call(0x0300).dx, 0x0001);
    // The caller's graphics controller state survives the drawing.
    EXPECT_EQ(rig.state().gc[0x05], 0x00);
    EXPECT_EQ(rig.state().gc[0x08], 0xFF);
}

TEST(GraphicsText, PackedGlyphBytes) {
    BiosRig rig;
    rig.set_mode(0x13);
    rig.call(0x0200, 0, 0, 0x0102);  // row 1, column 2
    rig.print("#", 0x21);
    for (unsigned line = 0; line < 8; ++line) {
        const uint8_t bits = sim::fonts::FONT_8X8['#' * 8 + line];
        for (unsigned bit = 0; bit < 8; ++bit) {
            // Column 2 and row 1 of 8x8 cells start at pixel (16, 8); the glyph's top bit is the
            // leftmost pixel.
            const unsigned x = 16 + bit, y = 8 + line;
            EXPECT_EQ(rig.call(0x0D00, 0, x, y).al(), (bits >> (7 - bit)) & 1 ? 0x21 : 0) << x << "," << y;
        }
    }
}

TEST(GraphicsText, BankedModeKeepsTheCallersBank) {
    BiosRig rig;
    rig.set_mode(0x5F);
    rig.bus.io_write(0x3CE, 0x09);
    rig.bus.io_write(0x3CF, 0x08);
    rig.call(0x0200, 0, 0, 0x1D00);  // last row: lines 464-479, beyond the first 64 KB
    rig.print("W", 0x0F);
    // Checked before the pixel reads below, so the result reflects the text output alone.
    EXPECT_EQ(rig.state().gc[0x09], 0x08);
    bool drawn = false;
    for (unsigned line = 0; line < 16; ++line) drawn |= rig.call(0x0D00, 0, 1, 464 + line).al() == 0x0F;
    EXPECT_TRUE(drawn);
}

TEST(GraphicsText, TeletypeScrollsThePicture) {
    for (uint8_t mode : {0x04, 0x06, 0x0D, 0x10, 0x12, 0x13, 0x5D, 0x5F}) {
        BiosRig rig;
        rig.set_mode(mode);
        const unsigned rows = rig.bda(0x84) + 1u, height = rig.bda_word(0x85);
        const unsigned last = (rows - 1) * height;  // in the banked modes beyond the first 64 KB
        rig.call(0x0C01, 0, 0, static_cast<uint16_t>(height));
        rig.call(0x0C01, 0, 9, static_cast<uint16_t>(last + 3));
        rig.call(static_cast<uint16_t>(0x0200), 0, 0, static_cast<uint16_t>((rows - 1) << 8));
        rig.print("\n");
        EXPECT_EQ(rig.call(0x0D00, 0, 0, 0).al(), 1) << "mode " << int(mode) << ": row 1 moved up";
        EXPECT_EQ(rig.call(0x0D00, 0, 0, static_cast<uint16_t>(height)).al(), 0) << "mode " << int(mode);
        EXPECT_EQ(rig.call(0x0D00, 0, 9, static_cast<uint16_t>(last - height + 3)).al(), 1) << "mode " << int(mode);
        EXPECT_EQ(rig.call(0x0D00, 0, 9, static_cast<uint16_t>(last + 3)).al(), 0) << "mode " << int(mode);
        EXPECT_EQ(rig.call(0x0300).dx >> 8, rows - 1);
    }
}

TEST(GraphicsText, DirectColourModesDrawNoText) {
    BiosRig rig;
    rig.set_mode(0x64);
    rig.print("A");
    // The cursor still advances one column although no pixel is written.
    EXPECT_EQ(rig.call(0x0300).dx, 0x0001);
    for (unsigned i = 0; i < 16 * 4; ++i) EXPECT_EQ(rig.bus.chip.vram()[i], 0);
}

}  // namespace
