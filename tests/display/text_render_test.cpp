// Text modes: glyphs from plane 2, the ninth dot, blink, cursor, underline,
// character maps, preset row scan and panning, against hand-worked dots.
#include <gtest/gtest.h>

#include "common/vga_fixture.h"

namespace {

using display_test::StandardMode;
using display_test::VgaBoard;

// About 14.27 ms, or 70 frames a second. The cases give their times as multiples of it, so N *
// FRAME_NS is the start of frame N and picks a blink phase exactly.
constexpr uint64_t FRAME_NS = 14268000;  // the renderer's default frame period

// Bit 5 of CR0A turns the cursor off, so no cursor dot can fall on a pixel that a glyph or
// attribute case samples. A test of the cursor builds its own board instead.
VgaBoard text_board() {
    VgaBoard board(StandardMode::Text3);
    board.state.crtc[0x0A] = 0x20;  // cursor off unless a test wants it
    return board;
}

// 80 cells of 9 dots give 720, and 25 rows of 16 lines give 400.
TEST(TextRender, ModeThreeIsNineDotsWideAndSixteenLinesARow) {
    VgaBoard board = text_board();
    const sim::RawFrame frame = board.render();
    EXPECT_EQ(frame.width, 720);
    EXPECT_EQ(frame.height, 400);
    EXPECT_EQ(frame.dot_width, 1);
    // 80 cells of 8 dots give 640. The bit stays set for the check after it, which adds the halved
    // dot clock on top.
    board.state.seq[0x01] |= 0x01;  // eight-dot characters
    EXPECT_EQ(board.render().width, 640);
    board.state.seq[0x01] |= 0x08;  // halved dot clock: 40-column text on the same monitor
    EXPECT_EQ(board.render().dot_width, 2);
}

// Cell 0 holds the line character C4h blinking, cell 1 the letter A; both
// have glyph line 5 fully set, so only the ninth dot tells them apart.
TEST(TextRender, NinthDotAndBlinkPhase) {
    // x and y are dots in the rendered frame. The expected value is what the attribute palette
    // gives, not the attribute nibble itself: nibble 1 comes out as 01h, 9 as 39h and Eh as 3Eh.
    struct Case {
        const char* what;
        uint8_t ar10;
        uint64_t now_ns;
        int x, y;
        uint32_t expected;
    };
    // Cell 0 covers x 0 to 8 and cell 1 covers x 9 to 17, so x = 8 and x = 17 are the two ninth
    // dots and x = 12 is the fourth dot of the letter. In AR10, bit 2 is line graphics and bit 3
    // is blink: 0Ch sets both, 08h only blink, 04h only line graphics. Characters show for 16
    // frames and hide for 16, hence the edges at frames 15, 16 and 32. Row y = 0 has no glyph dots
    // set, so it shows the bare background.
    const Case cases[] = {
        {"line character: ninth dot repeats the eighth", 0x0C, 0, 8, 5, 0x3E},
        {"letter: ninth dot is background", 0x0C, 0, 17, 5, 0x01},
        {"letter: eighth dot is foreground", 0x0C, 0, 16, 5, 0x3E},
        {"line graphics off: ninth dot is background", 0x08, 0, 8, 5, 0x01},
        {"blink off phase hides the blinking character", 0x0C, 16 * FRAME_NS, 3, 5, 0x01},
        {"blink off phase hides its ninth dot too", 0x0C, 16 * FRAME_NS, 8, 5, 0x01},
        {"blink off phase leaves the steady character", 0x0C, 16 * FRAME_NS, 12, 5, 0x3E},
        {"frame 15 still in the on phase", 0x0C, 15 * FRAME_NS, 3, 5, 0x3E},
        {"frame 32 back on", 0x0C, 32 * FRAME_NS, 3, 5, 0x3E},
        {"blink enabled: bit 7 is not background intensity", 0x0C, 0, 3, 0, 0x01},
        {"blink disabled: bit 7 is background intensity", 0x04, 0, 3, 0, 0x39},
        {"blink disabled: the character never blinks", 0x04, 16 * FRAME_NS, 3, 5, 0x3E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VgaBoard board = text_board();
        // 9Eh is bit 7 plus background 1 and foreground Eh. The letter's 1Eh differs only in bit
        // 7, so it is the steady counterpart in the same frame.
        board.put_cell(0, 0xC4, 0x9E);
        board.put_cell(1, 'A', 0x1E);
        board.put_glyph_line(0xC4, 5, 0xFF);
        board.put_glyph_line('A', 5, 0xFF);
        board.state.attr[0x10] = c.ar10;
        EXPECT_EQ(board.render(c.now_ns).at(c.x, c.y), c.expected);
    }
}

// The cursor blinks twice as fast as characters do: 8 frames on, 8 off.
TEST(TextRender, CursorFollowsLocationShapeAndBlink) {
    struct Case {
        const char* what;
        uint8_t start, end;
        uint16_t location;
        uint64_t now_ns;
        int x, y;
        uint32_t expected;
    };
    const Case cases[] = {
        {"on its first line", 13, 14, 0, 0, 4, 13, 0x07},
        {"on its last line, ninth dot included", 13, 14, 0, 0, 8, 14, 0x07},
        {"not above its start", 13, 14, 0, 0, 4, 12, 0x00},
        {"off phase after 8 frames", 13, 14, 0, 8 * FRAME_NS, 4, 13, 0x00},
        {"on again after 16 frames", 13, 14, 0, 16 * FRAME_NS, 4, 13, 0x07},
        {"disabled by CR0A bit 5", 0x20 | 13, 14, 0, 0, 4, 13, 0x00},
        {"end before start shows no cursor", 14, 13, 0, 0, 4, 13, 0x00},
        {"location 81 is row 1, column 1", 0, 15, 81, 0, 9 + 2, 16, 0x07},
        {"skew 1 moves it one cell right", 13, 0x20 | 14, 0, 0, 9 + 4, 13, 0x07},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VgaBoard board(StandardMode::Text3);
        // Blank cells with foreground 7 make a lit dot the cursor's own: 07h where it is drawn,
        // 00h elsewhere. 100 cells reach past location 81, the furthest one used.
        for (uint32_t i = 0; i < 100; ++i) board.put_cell(i, ' ', 0x07);
        board.state.crtc[0x0A] = c.start;
        board.state.crtc[0x0B] = c.end;
        board.state.crtc[0x0E] = static_cast<uint8_t>(c.location >> 8);
        board.state.crtc[0x0F] = static_cast<uint8_t>(c.location);
        EXPECT_EQ(board.render(c.now_ns).at(c.x, c.y), c.expected);
    }
}

// Both cells hold a blank with foreground 9, so only the background decides. 09h & 77h is 01h and
// gets the line in colour 39h; 19h & 77h is 11h and stays plain background.
TEST(TextRender, UnderlineOnlyForForegroundOneOnBackgroundZero) {
    VgaBoard board = text_board();
    board.state.crtc[0x14] = 0x05;  // underline on glyph line 5
    board.put_cell(0, ' ', 0x09);   // underlined: (attribute & 77h) == 01h
    board.put_cell(1, ' ', 0x19);   // background 1: not underlined
    const sim::RawFrame frame = board.render();
    EXPECT_EQ(frame.at(0, 5), 0x39u);
    EXPECT_EQ(frame.at(8, 5), 0x39u) << "underline spans the ninth dot";
    EXPECT_EQ(frame.at(0, 4), 0x00u);
    EXPECT_EQ(frame.at(9, 5), 0x01u);
}

TEST(TextRender, AttributeBitThreeSelectsCharacterMap) {
    VgaBoard board = text_board();
    board.state.seq[0x03] = 0x04;  // map A = 1 (plane 2 at 16 KB), map B = 0
    board.put_glyph_line('A', 0, 0x80, 0x4000);
    board.put_glyph_line('A', 0, 0x01, 0x0000);
    board.put_cell(0, 'A', 0x0F);  // bit 3 set: map A
    board.put_cell(1, 'A', 0x07);  // bit 3 clear: map B
    const sim::RawFrame frame = board.render();
    EXPECT_EQ(frame.at(0, 0), 0x3Fu);
    EXPECT_EQ(frame.at(7, 0), 0x00u);
    EXPECT_EQ(frame.at(9, 0), 0x00u);
    EXPECT_EQ(frame.at(16, 0), 0x07u);
}

TEST(TextRender, PresetRowScanBytePanningAndDotPanning) {
    struct Case {
        const char* what;
        uint8_t cr08, ar13;
        int x, y;
        uint32_t expected;
    };
    // Cell 0 and cell 80 (row 1): 'x' with glyph line 0 = 40h (second dot),
    // line 3 = 80h (first dot); cell 1 is a full block.
    const Case cases[] = {
        {"no panning", 0x00, 0x08, 0, 3, 0x07},
        {"preset row scan 3 starts the first row at glyph line 3", 0x03, 0x08, 0, 0, 0x07},
        {"without preset the first line is glyph line 0", 0x00, 0x08, 0, 0, 0x00},
        {"preset row scan shortens only the first row", 0x03, 0x08, 1, 13, 0x07},
        {"without preset line 13 is still the first row", 0x00, 0x08, 1, 13, 0x00},
        {"byte panning 1 starts the line at cell 1", 0x20, 0x08, 0, 7, 0x3F},
        {"AR13 = 0 shifts nine-dot text by one dot", 0x00, 0x00, 8, 7, 0x3F},
        {"AR13 = 7 shifts by eight dots", 0x00, 0x07, 1, 7, 0x3F},
        {"AR13 = 8 is no shift", 0x00, 0x08, 8, 7, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VgaBoard board = text_board();
        board.put_cell(0, 'x', 0x07);
        // Cell 80 opens row 1, so the same glyph is there to be found when the preset moves that
        // row up.
        board.put_cell(80, 'x', 0x07);
        board.put_glyph_line('x', 0, 0x40);
        board.put_glyph_line('x', 3, 0x80);
        board.put_cell(1, 0xDB, 0x0F);
        for (int line = 0; line < 16; ++line) board.put_glyph_line(0xDB, line, 0xFF);
        board.state.crtc[0x08] = c.cr08;
        board.state.attr[0x13] = c.ar13;
        EXPECT_EQ(board.render().at(c.x, c.y), c.expected);
    }
}

}  // namespace
