// The screen library: text cells, windows and colours in text mode, lines
// and rectangles in a 256-colour mode (where a pixel is one byte).
#include <gtest/gtest.h>

#include <string>

#include "fake_pc.h"
#include "output/screen_lib.h"
#include "output/toolkit/boxes.h"
#include "video/bios_calls.h"

namespace {

// Drives the screen library against the fake PC and reads the result straight from its video
// memory and its log of BIOS calls. The text tests start in mode 3, where a cell is a character
// byte followed by an attribute byte, 80 cells to a row; the helpers take positions counted from
// 1, as the library does. The graphics tests use mode 13h, where one byte is one pixel, so shapes
// can be checked by counting bytes. The library keeps its own state between tests, so scr_reset
// has to run before a mode is set.
class TextScreen : public ::testing::Test {
protected:
    FakePc pc;
    void SetUp() override {
        scr_reset();
        scr_set_video_mode(3);
    }
    uint8_t character(int row, int column) { return pc.memory[0xB8000 + ((row - 1) * 80 + column - 1) * 2]; }
    uint8_t attribute(int row, int column) { return pc.memory[0xB8000 + ((row - 1) * 80 + column - 1) * 2 + 1]; }
    std::string text(int row, int column, int length) {
        std::string t;
        for (int i = 0; i < length; ++i) t += static_cast<char>(character(row, column + i));
        return t;
    }
    // Searches from the newest call back for function 02h, set cursor position, and returns a
    // default REGS when there was none.
    REGS last_cursor_call() {
        for (auto it = pc.video_calls.rbegin(); it != pc.video_calls.rend(); ++it)
            if (it->ah() == 0x02) return *it;
        return REGS{};
    }
};

TEST_F(TextScreen, TextGoesToItsCellInTheColoursAndMovesTheCursor) {
    scr_set_text_color(14);
    scr_set_background(1);
    scr_set_text_position(3, 10);
    scr_out_text("Hi");
    EXPECT_EQ(text(3, 10, 2), "Hi");
    // The background goes in the high four bits and the text colour in the low four: 1 and 14 give
    // 1EH.
    EXPECT_EQ(attribute(3, 10), 0x1E);
    const REGS cursor = last_cursor_call();
    EXPECT_EQ(cursor.dh(), 2);
    // The BIOS counts from 0: after two characters from column 10 the cursor is at column 12,
    // which is 11 here.
    EXPECT_EQ(cursor.dl(), 11);
}

TEST_F(TextScreen, BlinkingColoursSetBit7) {
    scr_set_text_color(23);
    scr_out_text("x");
    // Colour 23 is 16 + 7: the 16 asks for blinking and becomes bit 7, the 7 stays as the colour,
    // giving 87H.
    EXPECT_EQ(attribute(1, 1), 0x87);
}

TEST_F(TextScreen, PositionsAreRelativeToTheWindowAndTextWrapsInsideIt) {
    scr_set_text_window(5, 20, 6, 23);
    // Row 1, column 3 of the window is screen cell (5, 22). Two characters fit up to column 23,
    // and the rest continue at (6, 20).
    scr_set_text_position(1, 3);
    scr_out_text("abcd");
    EXPECT_EQ(text(5, 22, 2), "ab");
    EXPECT_EQ(text(6, 20, 2), "cd");
    EXPECT_EQ(character(5, 24), 0) << "nothing right of the window";
}

TEST_F(TextScreen, ClearingTheWindowLeavesTheRestAlone) {
    scr_out_text("keep");
    scr_set_text_window(10, 10, 11, 12);
    scr_set_background(4);
    scr_clear(SCR_CLEAR_WINDOW);
    EXPECT_EQ(text(1, 1, 4), "keep");
    EXPECT_EQ(character(10, 10), ' ');
    EXPECT_EQ(attribute(11, 12), 0x47);
    EXPECT_EQ(attribute(11, 13), 0x00);
    EXPECT_EQ(attribute(9, 10), 0x00);
}

TEST_F(TextScreen, FillRowPutsBlanksOfTheAttributeAtEveryColumn) {
    fill_row(1, 0x30);
    int char_calls = 0;
    for (const REGS& r : pc.video_calls)
        if (r.ah() == 0x09) {
            ++char_calls;
            EXPECT_EQ(r.al(), ' ');
            EXPECT_EQ(r.bl(), 0x30);
            EXPECT_EQ(r.cx, 1);
        }
    // One call for each of the 80 columns, each with a count of 1, so the cursor has to be moved
    // between them and ends at column 79.
    EXPECT_EQ(char_calls, 80);
    EXPECT_EQ(last_cursor_call().dl(), 79);
}

// A mode set straight through the BIOS (80x50 here, rows in 0484h): the
// library's rows follow it, whether the library set a mode before or has
// set none since the start of the run.
TEST(TextScreenFollowsTheBios, RowsOfAModeSetBehindTheLibrary) {
    for (const bool library_set_a_mode : {true, false}) {
        FakePc pc;
        scr_reset();
        if (library_set_a_mode) {
            scr_set_video_mode(3);
            scr_set_text_color(14);
        }
        // The BIOS keeps the number of rows less one here, so 49 means 50 rows. Row 40 exists only
        // if the library reads this again.
        pc.memory[0x484] = 49;
        pc.memory[0x485] = 8;
        scr_set_text_position(40, 2);
        scr_out_text("x");
        EXPECT_EQ(pc.memory[0xB8000 + (39 * 80 + 1) * 2], 'x') << library_set_a_mode;
        if (library_set_a_mode) {
            EXPECT_EQ(pc.memory[0xB8000 + (39 * 80 + 1) * 2 + 1], 0x0E) << "colours kept";
        }
    }
}

TEST_F(TextScreen, MinusOneRestoresTheModeFoundFirst) {
    FakePc other;
    other.memory[0x449] = 7;
    // SetUp has already set a mode on the first PC. The reset makes the library forget what it
    // found there, so that mode 7 of this PC is the first one found.
    scr_reset();
    scr_set_video_mode(0x12);
    scr_set_video_mode(3);
    scr_set_video_mode(-1);
    EXPECT_EQ(other.memory[0x449], 7);
}

class Mode13 : public ::testing::Test {
protected:
    FakePc pc;
    void SetUp() override {
        scr_reset();
        pc.gc[0x06] = 0x01;  // graphics
        // 25 rows of 8 lines and 40 columns of 8 dots describe the 320 by 200 screen.
        pc.memory[0x484] = 24;
        pc.memory[0x485] = 8;
        pc.memory[0x44A] = 40;
        scr_set_video_mode(0x13);
    }
    uint8_t at(int x, int y) { return pc.memory[0xA0000 + y * 320 + x]; }
    // Scans the whole screen, so a stray pixel outside the expected shape also breaks the count.
    int count(uint8_t colour) {
        int n = 0;
        for (int i = 0; i < 320 * 200; ++i) n += pc.memory[0xA0000 + i] == colour;
        return n;
    }
};

TEST_F(Mode13, FilledRectangleCoversCornersInclusive) {
    scr_set_color(5);
    scr_rectangle(SCR_FILL_INTERIOR, 10, 20, 13, 22);
    EXPECT_EQ(count(5), 4 * 3);
    EXPECT_EQ(at(10, 20), 5);
    EXPECT_EQ(at(13, 22), 5);
}

TEST_F(Mode13, BorderRectangleIsOnlyTheFrame) {
    scr_set_color(9);
    scr_rectangle(SCR_BORDER, 0, 0, 4, 3);
    // A frame 5 wide and 4 high: two full rows of 5, and two sides of 2 once the corners are
    // taken.
    EXPECT_EQ(count(9), 5 + 5 + 2 + 2);
    EXPECT_EQ(at(2, 1), 0);
}

TEST_F(Mode13, LinesIncludeBothEndsAndMoveThePen) {
    scr_set_color(7);
    scr_move_to(0, 0);
    scr_line_to(9, 3);
    scr_line_to(9, 9);
    EXPECT_EQ(at(0, 0), 7);
    EXPECT_EQ(at(9, 3), 7);
    EXPECT_EQ(at(9, 9), 7);
    // The first line has 10 pixels, one for each x. The second has 7, but shares (9, 3) with the
    // first and adds 6.
    EXPECT_EQ(count(7), 10 + 6);
}

TEST_F(Mode13, DrawingIsClippedToTheScreen) {
    scr_set_color(3);
    scr_rectangle(SCR_FILL_INTERIOR, 318, 198, 400, 300);
    EXPECT_EQ(count(3), 4);
}

}  // namespace
