// The main menu's screen as drawn on the simulated board: title bar, frame,
// items, help box, tabs and the tab glyphs in the character generator.
#include <gtest/gtest.h>

#include <string>

#include "common/simulated_pc.h"
#include "driver/menu/menu_screen.h"
#include "driver/run_modes.h"
#include "session/session.h"
#include "text_screen.h"
#include "video/chip_id.h"
#include "video/vga_registers.h"

namespace {

// Draws the main menu on a simulated KT-205 before each test and then checks the result cell by
// cell. A cell is a word with the attribute in the high byte and the character code in the low
// byte, so 3445h is the letter E in attribute 34h. The last test goes below the text to the font
// in video memory and to the VGA registers, which the drawing must leave set for text mode.
class MenuScreen : public ::testing::Test {
protected:
    SimulatedPc pc{{.model = "KT-205"}};
    // The order counts: identify_chip comes before the items are prepared because they depend on
    // the family code. The highlight is set after reset_session, and drawing comes last since it
    // shows the state as it is then.
    void SetUp() override {
        session = TestSession{};
        identify_chip();
        reset_session();
        prepare_menu_items(session.family_code);
        session.menu_row = 4;
        session.menu_column = 34;
        draw_main_menu();
    }
};

// The codes are the double-line box characters of the PC character set: C9h, CBh and BBh along the
// top, BAh for the sides, C8h, CAh and BCh along the bottom. Column 33 carries the divider between
// the two item columns.
TEST_F(MenuScreen, TitleBarAndFrame) {
    EXPECT_EQ(screen_cell(0, 0), 0x30FE);
    EXPECT_EQ(screen_cell(0, 1), 0x30DD);
    EXPECT_EQ(screen_text(0, 2, 20), " DARVELMONTEK, INC. ");
    EXPECT_EQ(screen_attr(0, 79), 0x30);
    EXPECT_EQ(screen_cell(1, 0), 0x17C9);
    EXPECT_EQ(screen_cell(1, 33), 0x17CB);
    EXPECT_EQ(screen_cell(1, 79), 0x17BB);
    EXPECT_NE(screen_text(1, 1, 32).find(" REGISTER TESTS "), std::string::npos);
    EXPECT_NE(screen_text(1, 34, 45).find(" DISPLAY PATTERNS "), std::string::npos);
    for (int row : {2, 25, 43}) {
        EXPECT_EQ(screen_cell(row, 0), 0x17BA) << row;
        EXPECT_EQ(screen_cell(row, 33), 0x17BA) << row;
        EXPECT_EQ(screen_cell(row, 79), 0x17BA) << row;
    }
    EXPECT_EQ(screen_cell(44, 0), 0x17C8);
    EXPECT_EQ(screen_cell(44, 33), 0x17CA);
    EXPECT_EQ(screen_cell(44, 79), 0x17BC);
}

TEST_F(MenuScreen, ItemsWithTheCurrentOneHighlighted) {
    EXPECT_EQ(screen_text(2, 1, 32), " Write Mode 2, Read Mode 1 Test ");
    EXPECT_EQ(screen_attr(2, 1), 0x17);
    EXPECT_EQ(screen_text(4, 34, 31), " 80 column text mode 7 (mono)  ");
    // The highlight must fill the column from 34 up to the frame at 79, not just the cells that
    // hold text.
    for (int c = 34; c <= 78; ++c) EXPECT_EQ(screen_attr(4, c), 0x4F) << c;
    EXPECT_EQ(screen_attr(5, 34), 0x17);
    // Family 5: the last two right items are gone.
    EXPECT_EQ(screen_text(24, 35, 6), "      ");
    EXPECT_EQ(screen_text(23, 35, 8), "Variable");
}

TEST_F(MenuScreen, HelpBoxAndTabs) {
    EXPECT_EQ(screen_cell(45, 0), 0x70C9);
    EXPECT_EQ(screen_cell(49, 79), 0x70BC);
    EXPECT_EQ(screen_text(46, 28, 39), "ARROW KEYS:      HIGHLIGHT AN OPTION...");
    EXPECT_EQ(screen_text(48, 28, 50), "ESC KEY:         TERMINATE PROGRAM, EXIT TO DOS...");
    // D1h to D8h are drawn as tab edges only because their glyphs are replaced in the font.
    EXPECT_EQ(screen_text(46, 3, 10), "\xD1\xD6\xD6\xD6\xD6\xD6\xD6\xD6\xD6\xD2");
    EXPECT_EQ(screen_text(47, 3, 10), "\xD5  Exit  \xD7");
    EXPECT_EQ(screen_text(48, 14, 11), "\xD4\xD8\xD8\xD8\xD8\xD8\xD8\xD8\xD8\xD8\xD3");
    // The E of Exit and, below, the V of the other tab have attribute 34h against the tab's 30h,
    // which marks the letter that works as a key.
    EXPECT_EQ(screen_cell(47, 6), 0x3445);
    EXPECT_EQ(screen_cell(47, 17), 0x3456);
    EXPECT_EQ(screen_attr(47, 14), 0x30);
}

TEST_F(MenuScreen, TabGlyphsAreInTheFontAndTextModeIsBack) {
    const auto vram = pc.machine().chip().vram();
    // The font lives in plane 2 with 32 bytes per character, and the four planes are interleaved
    // byte by byte. Row 1 of D1h is at (209 * 32 + 1) * 4 + 2 = 26758.
    auto glyph_row = [&](uint8_t code, int row) { return vram[static_cast<size_t>((code * 32 + row) * 4 + 2)]; };
    EXPECT_EQ(glyph_row(0xD1, 0), 0xFF);
    EXPECT_EQ(glyph_row(0xD1, 1), 0xC0);
    EXPECT_EQ(glyph_row(0xD3, 7), 0xFF);
    EXPECT_EQ(glyph_row(0xD8, 2), 0x00);
    EXPECT_EQ(glyph_row(0xD8, 3), 0xFF);
    // Reaching the font plane needs other sequencer and graphics controller settings than text
    // does. These four values are those of text mode: writes to planes 0 and 1, odd/even
    // addressing and the window at B800h. Left otherwise, later text output would go astray.
    EXPECT_EQ(seq_read(0x02), 0x03);
    EXPECT_EQ(seq_read(0x04), 0x02);
    EXPECT_EQ(gc_read(0x05), 0x10);
    EXPECT_EQ(gc_read(0x06), 0x0E);
}

}  // namespace
