// Cursor, teletype, scrolling and character output in text modes.
#include <gtest/gtest.h>

#include "bios_rig.h"

using bios_test::BiosRig;

namespace {

// Function 03h takes the page in BH and returns the row in DH and the column in DL: row 5, column
// 16 comes back as 0510h.
uint16_t cursor(BiosRig& rig, uint8_t page = 0) { return rig.call(0x0300, static_cast<uint16_t>(page << 8)).dx; }

// The CRTC holds the position as a count of cells from the start of display memory, not as bytes
// and not relative to the active page.
uint16_t hardware_cursor(BiosRig& rig) {
    return static_cast<uint16_t>(rig.state().crtc[0x0E] << 8 | rig.state().crtc[0x0F]);
}

TEST(Teletype, ControlCharacters) {
    struct Case {
        const char* text;
        uint16_t cursor;  // row << 8 | column
        const char* row0;
    };
    const Case cases[] = {
        {"abc", 0x0003, "abc"},
        {"abc\r", 0x0000, "abc"},
        {"abc\rX", 0x0001, "Xbc"},
        {"ab\n", 0x0102, "ab"},
        {"ab\bX", 0x0002, "aX"},
        {"\b\bX", 0x0001, "X"},  // backspace stops at column 0
        {"a\a", 0x0001, "a"},    // the bell prints nothing
    };
    // A new rig for each case puts the cursor back at row 0, column 0, which the expected
    // positions count from.
    for (const Case& c : cases) {
        BiosRig rig;
        rig.print(c.text);
        EXPECT_EQ(cursor(rig), c.cursor) << c.text;
        for (size_t i = 0; c.row0[i]; ++i) EXPECT_EQ(rig.text_char(0, i), c.row0[i]) << c.text;
        // Unpacks the expected position into a cell number: 0102h is 1 * 80 + 2 = 82.
        EXPECT_EQ(hardware_cursor(rig), (c.cursor >> 8) * 80 + (c.cursor & 0xFF)) << c.text;
    }
}

TEST(Teletype, BellSoundsTheSpeaker) {
    BiosRig rig;
    // Power-on writes ports too, so the list is emptied to leave only what the bell writes.
    rig.bus.ports_written.clear();
    const uint64_t before = rig.clock.now_ns();
    rig.print("\a");
    const auto& ports = rig.bus.ports_written;
    // Port 42h sets the tone in timer channel 2, and port 61h gates it to the speaker.
    EXPECT_NE(std::find(ports.begin(), ports.end(), 0x42), ports.end());
    EXPECT_NE(std::find(ports.begin(), ports.end(), 0x61), ports.end());
    EXPECT_GE(rig.clock.now_ns() - before, 100'000'000u);
}

TEST(Teletype, WrapsAtTheEndOfTheLine) {
    BiosRig rig;
    // The 80 x's fill row 0 exactly, so the y is the first character on row 1 and leaves the
    // cursor at column 1.
    rig.print(std::string(80, 'x') + "y");
    EXPECT_EQ(rig.text_char(0, 79), 'x');
    EXPECT_EQ(rig.text_char(1, 0), 'y');
    EXPECT_EQ(cursor(rig), 0x0101);
}

TEST(Teletype, ScrollsAtTheBottomKeepingTheAttribute) {
    BiosRig rig;
    rig.print("first\r\n");
    // The cursor starts on row 1, so 23 line feeds reach row 24 without scrolling yet.
    for (int i = 1; i < 24; ++i) rig.print("\n");
    // Cursor on the last row; colour the cell it sits on.
    rig.call(0x0920, 0x001E, 1);  // blank, yellow on blue, once
    // The line feed comes at column 4, after the text. The cell coloured above is column 0, so the
    // attribute under the cursor is still 07h, and that is what the new row must get.
    rig.print("last\n");
    EXPECT_EQ(cursor(rig), 0x1804);
    EXPECT_EQ(rig.text_char(0, 0), ' ') << "row 0 scrolled away";
    EXPECT_EQ(rig.text_char(23, 0), 'l');
    EXPECT_EQ(rig.text_char(24, 0), ' ');
    EXPECT_EQ(rig.text_attr(24, 4), 0x07) << "new line takes the attribute under the cursor";
}

TEST(Teletype, ColumnsFollowTheMode) {
    BiosRig rig;
    rig.set_mode(0x54);
    rig.print(std::string(132, '-') + "+");
    EXPECT_EQ(rig.text_char(0, 131, 132), '-');
    EXPECT_EQ(rig.text_char(1, 0, 132), '+');
    // From row 1, 50 line feeds run well past the bottom; the cursor has to stop at row 42, the
    // last of 43.
    for (int i = 0; i < 50; ++i) rig.print("\n");
    EXPECT_EQ(cursor(rig) >> 8, 42);
}

TEST(Cursor, PositionsArePerPage) {
    BiosRig rig;
    rig.call(0x0200, 0x0000, 0, 0x0510);  // page 0: row 5, column 16
    rig.call(0x0200, 0x0300, 0, 0x0102);  // page 3
    EXPECT_EQ(cursor(rig, 0), 0x0510);
    EXPECT_EQ(cursor(rig, 3), 0x0102);
    // The data area keeps one word per page from 50h on, column in the low byte, so page 3 is at
    // 50h + 3 * 2 = 56h.
    EXPECT_EQ(rig.bda_word(0x50), 0x0510);
    EXPECT_EQ(rig.bda_word(0x56), 0x0102);
    EXPECT_EQ(hardware_cursor(rig), 5 * 80 + 16) << "only the active page moves the hardware cursor";
}

TEST(Cursor, ShapeAndHiding) {
    BiosRig rig;
    // CH goes to the cursor start register, where bit 5 turns the cursor off.
    rig.call(0x0100, 0, 0x2000);
    EXPECT_EQ(rig.state().crtc[0x0A] & 0x20, 0x20);
    rig.call(0x0100, 0, 0x060E);
    EXPECT_EQ(rig.state().crtc[0x0A], 0x06);
    EXPECT_EQ(rig.state().crtc[0x0B], 0x0E);
    EXPECT_EQ(rig.bda_word(0x60), 0x060E);
    EXPECT_EQ(rig.call(0x0300).cx, 0x060E);
}

TEST(Pages, ActivePageMovesTheStartAddress) {
    BiosRig rig;
    // Page 2 gets its cursor while page 0 is still shown, so the page switch itself must load the
    // stored position into the CRTC.
    rig.call(0x0200, 0x0200, 0, 0x0001);
    rig.call(0x0502);
    EXPECT_EQ(rig.bda(0x62), 2);
    // The data area gives the page start in bytes, the CRTC in cells of two bytes: 2000h against
    // 1000h. The cursor at column 1 is then cell 1001h.
    EXPECT_EQ(rig.bda_word(0x4E), 0x2000);
    const unsigned start = rig.state().crtc[0x0C] << 8 | rig.state().crtc[0x0D];
    EXPECT_EQ(start, 0x1000u);
    EXPECT_EQ(hardware_cursor(rig), 0x1001);
    EXPECT_EQ(rig.call(0x0F00).bh(), 2);
    // Writing on page 2 lands in its part of the buffer.
    rig.call(0x0E41, 0x0200);
    // Column 1 is 2 bytes into the page, as each cell is a character byte followed by its
    // attribute.
    EXPECT_EQ(rig.bus.mem_read(0xB8000 + 0x2000 + 2), 'A');
}

TEST(Characters, WriteWithAndWithoutAttribute) {
    BiosRig rig;
    rig.call(0x0200, 0, 0, 0x0203);
    rig.call(0x0941, 0x004F, 3);  // 'A' on red, 3 times
    EXPECT_EQ(cursor(rig), 0x0203) << "09h leaves the cursor";
    for (int c = 3; c < 6; ++c) {
        EXPECT_EQ(rig.text_char(2, c), 'A');
        EXPECT_EQ(rig.text_attr(2, c), 0x4F);
    }
    EXPECT_EQ(rig.text_char(2, 6), ' ');
    // BL carries 70h on purpose: if 0Ah used it, the attribute check below would see it in place
    // of 4Fh.
    rig.call(0x0A42, 0x0070, 1);
    EXPECT_EQ(rig.text_char(2, 3), 'B');
    EXPECT_EQ(rig.text_attr(2, 3), 0x4F) << "0Ah keeps the attribute";
    const REGS r = rig.call(0x0800);
    EXPECT_EQ(r.al(), 'B');
    EXPECT_EQ(r.ah(), 0x4F);
}

TEST(Characters, CountWrapsOntoTheNextRows) {
    BiosRig rig;
    // Starts at column 78, so four stars fill columns 78 and 79 of row 0 and columns 0 and 1 of
    // row 1.
    rig.call(0x0200, 0, 0, 0x004E);
    rig.call(0x092A, 0x0007, 4);
    EXPECT_EQ(rig.text_char(0, 79), '*');
    EXPECT_EQ(rig.text_char(1, 1), '*');
    EXPECT_EQ(rig.text_char(1, 2), ' ');
}

TEST(Scroll, WindowUpDownAndClear) {
    BiosRig rig;
    // Fills columns 0 to 9 of each row with the row's own digit, so a moved cell shows which row
    // it came from.
    for (int row = 0; row < 5; ++row) {
        rig.call(0x0200, 0, 0, static_cast<uint16_t>(row << 8));
        rig.call(static_cast<uint16_t>(0x0930 + row), 0x0007, 10);
    }
    // Rows 1-3, columns 2-5 up by one, blank lines in attribute 1Fh.
    rig.call(0x0601, 0x1F00, 0x0102, 0x0305);
    // Inside the window row 1 now shows row 2's digit, row 2 shows row 3's, and row 3 is blank.
    EXPECT_EQ(rig.text_char(1, 2), '2');
    EXPECT_EQ(rig.text_char(2, 5), '3');
    EXPECT_EQ(rig.text_char(3, 2), ' ');
    EXPECT_EQ(rig.text_attr(3, 2), 0x1F);
    EXPECT_EQ(rig.text_char(1, 1), '1') << "outside the window";
    EXPECT_EQ(rig.text_char(1, 6), '1');
    EXPECT_EQ(rig.text_char(4, 2), '4');
    // The window is rows 0-4, columns 0-9: rows 0 to 2 move to rows 2 to 4, and rows 0 and 1
    // become blank.
    rig.call(0x0702, 0x0700, 0x0000, 0x0409);  // down by two
    EXPECT_EQ(rig.text_char(2, 0), '0');
    EXPECT_EQ(rig.text_char(0, 0), ' ');
    rig.call(0x0600, 0x4700, 0x0000, 0x184F);  // AL = 0: clear
    EXPECT_EQ(rig.text_char(4, 9), ' ');
    EXPECT_EQ(rig.text_attr(4, 9), 0x47);
}

TEST(Scroll, BadWindowDoesNothing) {
    BiosRig rig;
    rig.print("keep");
    rig.call(0x0601, 0x0700, 0x0505, 0x0101);  // top below bottom
    EXPECT_EQ(rig.text_char(0, 0), 'k');
}

}  // namespace
