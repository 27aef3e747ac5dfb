// The standard-mode screens on the simulated board, checked cell by cell
// and pixel by pixel at the operator's wait, against values worked out by
// hand from the screen layouts.
#include "diag/patterns/standard_screens.h"

#include "diag/patterns/standard_pictures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/session.h"
#include "patterns/pattern_board.h"
#include "output/screen_lib.h"

using ::testing::HasSubstr;

namespace {

// One cell and the two bytes it must hold; character 00h is an expected table entry, not a missing
// value. In the 80 and 132 column modes a table row holds 64 characters, so mode 54h, row 42,
// column 34 is the third row of the block starting at row 40 and holds 80h. Mode 1 has 32 to a
// row.
struct CellCase {
    uint16_t mode;
    int row, column;
    uint8_t character, attribute;
};

// Knows only the modes used in these tests: 40 columns for mode 1, 132 from 54h up, 80 for the
// rest.
int columns_of(uint16_t mode) { return mode == 0x01 ? 40 : mode >= 0x54 ? 132 : 80; }

// Blocks of 4 table rows (8 in mode 1); gaps of 7, 3 or 33 cells are left
// as the mode set cleared them (20h, 07h).
const CellCase CELLS[] = {
    {0x03, 0, 0, '8', 0x0F},   {0x03, 23, 0, ' ', 0x0F},  {0x03, 0, 79, 'C', 0x0F},
    {0x03, 22, 79, '|', 0x0F}, {0x03, 23, 79, '*', 0x0F}, {0x03, 0, 8, 0x00, 0x0F},
    {0x03, 0, 71, 0x3F, 0x0F}, {0x03, 3, 71, 0xFF, 0x0F}, {0x03, 4, 8, 0x00, 0x9E},
    {0x03, 23, 71, 0xFF, 0x70}, {0x03, 0, 1, ' ', 0x07},  {0x03, 0, 7, ' ', 0x07},
    {0x03, 0, 72, ' ', 0x07},  {0x03, 24, 0, ' ', 0x07},
    {0x01, 0, 0, '4', 0x0F},   {0x01, 0, 4, 0x00, 0x0F},  {0x01, 0, 35, 0x1F, 0x0F},
    {0x01, 7, 35, 0xFF, 0x0F}, {0x01, 8, 4, 0x00, 0x9E},  {0x01, 23, 35, 0xFF, 0x52},
    {0x01, 0, 3, ' ', 0x07},   {0x01, 0, 36, ' ', 0x07},  {0x01, 23, 39, '*', 0x0F},
    {0x07, 4, 8, 0x00, 0x8F},  {0x07, 8, 8, 0x00, 0x70},  {0x07, 12, 8, 0x00, 0xF0},
    {0x07, 16, 8, 0x00, 0x01}, {0x07, 20, 8, 0x00, 0x81}, {0x07, 0, 0, '8', 0x0F},
    {0x07, 23, 79, '*', 0x0F},
    {0x55, 0, 34, 0x00, 0x0F}, {0x55, 0, 33, ' ', 0x07},  {0x55, 23, 97, 0xFF, 0x70},
    {0x55, 24, 34, 0x00, 0x28}, {0x55, 24, 97, 0x3F, 0x28}, {0x55, 24, 0, ' ', 0x0F},
    {0x55, 24, 131, '*', 0x0F}, {0x55, 23, 131, '|', 0x0F},
    {0x54, 0, 0, '1', 0x0F},   {0x54, 39, 97, 0xFF, 0x8D}, {0x54, 40, 34, 0x00, 0x01},
    {0x54, 42, 34, 0x80, 0x01}, {0x54, 42, 131, '*', 0x0F}, {0x54, 42, 98, ' ', 0x07},
};

TEST(TextScreens, CellsAsLaidOut) {
    for (uint16_t mode : {0x01, 0x03, 0x07, 0x54, 0x55}) {
        PatternBoard board;
        test_text_mode(mode);
        // Has to be an assertion that stops the test, since the next line takes element 0.
        ASSERT_EQ(board.snapshots().size(), 1u);
        const WaitSnapshot& shot = board.snapshots()[0];
        EXPECT_EQ(shot.mode, mode);
        for (const CellCase& c : CELLS) {
            // The table holds the cells of all modes mixed, so each pass picks out its own.
            if (c.mode != mode) continue;
            SCOPED_TRACE(::testing::Message() << "mode " << std::hex << mode << std::dec << " row " << c.row
                                              << " column " << c.column);
            EXPECT_EQ(shot.character(c.row, c.column, columns_of(mode)), c.character);
            EXPECT_EQ(shot.attribute(c.row, c.column, columns_of(mode)), c.attribute);
        }
        // The cursor sits on the "*" of the cursor text.
        const int cols = columns_of(mode);
        // The cursor location counts cells, not bytes: in mode 3 the "*" at row 23, column 79 is
        // 23 * 80 + 79 = 1919. The start address is 0 for these screens, so row and column follow
        // by division.
        EXPECT_EQ(shot.character(shot.cursor_location / cols, shot.cursor_location % cols, cols), '*');
        EXPECT_EQ(shot.cursor_location % cols, cols - 1);
        EXPECT_EQ(board.bda_mode(), 3);
    }
}

TEST(TextScreens, NoCellBlinksDuringASignaturePass) {
    for (uint16_t mode : {0x03, 0x07}) {
        // There is no wait in a signature pass, so the only chance to see the picture is just
        // before the mode set that clears it.
        PatternBoard board({.snapshot_mode_sets = true});
        session.signature_tests = 1;
        // Storing a reference: the hook itself neither shows nor reports anything.
        session.signature_output = 1;
        session.store_reference = 1;
        test_text_mode(mode);
        EXPECT_TRUE(board.pc().waits().empty());
        // Snapshots: before the screen's mode set, before the mode 3 after it.
        ASSERT_EQ(board.snapshots().size(), 2u);
        // Snapshot 0 was taken before the screen existed; number 1 holds the finished picture.
        const WaitSnapshot& shot = board.snapshots()[1];
        // Bit 7 of an attribute makes a cell blink, and these are the values with it clear: 9Eh
        // becomes 1Eh in mode 3, and 8Fh, F0h and 81h become 0Fh, 70h and 01h in mode 7. A
        // blinking cell would give a different picture from one moment to the next.
        const std::vector<std::pair<int, uint8_t>> expected =
            mode == 0x03 ? std::vector<std::pair<int, uint8_t>>{{4, 0x1E}, {8, 0x52}}
                         : std::vector<std::pair<int, uint8_t>>{{4, 0x0F}, {12, 0x70}, {20, 0x01}};
        for (auto [row, attribute] : expected) EXPECT_EQ(shot.attribute(row, 8, 80), attribute) << row;
    }
}

TEST(TextScreens, WithoutSideTextsOnlyTheirAttributeIsWritten) {
    PatternBoard board;
    session.no_side_texts = 1;
    test_text_mode(0x03);
    const WaitSnapshot& shot = board.snapshots().at(0);
    // The text is left out but its cells still get the attribute: 0Fh here, where a cell untouched
    // since the mode set would have 07h.
    EXPECT_EQ(shot.character(0, 0, 80), ' ');
    EXPECT_EQ(shot.attribute(0, 0, 80), 0x0F);
    EXPECT_EQ(shot.character(23, 79, 80), ' ');
    EXPECT_EQ(shot.attribute(23, 79, 80), 0x0F);
    // The character table is unaffected by the flag: the second table row starts at 64 because the
    // first holds 0 to 63.
    EXPECT_EQ(shot.character(1, 8, 80), 64);
    bool font_loaded = false, refresh_on = false;
    for (const REGS& r : board.log().calls) {
        if (r.ax == 0x1114 && r.bl() == 0) font_loaded = true;
        // Copies font_loaded instead of setting true, so refresh being enabled counts only after
        // the font load. AX=1114h loads the ROM 8x16 font, and AX=1200h with BL=36h turns video
        // refresh on.
        if (r.ax == 0x1200 && r.bl() == 0x36) refresh_on = font_loaded;
    }
    EXPECT_TRUE(font_loaded);
    EXPECT_TRUE(refresh_on);
}

// One refusal of mode 7: whether SR08 bit 6 is set beforehand, the signature flag, the exact
// console text and the number of waits. A signature pass is expected to print without the bell and
// not to wait.
struct Mode7Case {
    bool mda_bit;
    uint16_t signature_tests;
    const char* console;
    size_t waits;
};

// With a monochrome adapter in the PC the board cannot take mode 7.
const Mode7Case MODE7_CASES[] = {
    {false, 0, "Unable to run Mode 7 test.\n\a", 1},
    {true, 0, "Unable to run Mode 7 test.\nAn MDA card is installed in the system!\n\a", 1},
    {true, 1, "Unable to run Mode 7 test.\nAn MDA card is installed in the system!\n", 0},
};

TEST(TextScreens, Mode7UnavailableSaysSoOnTheColourScreen) {
    for (const Mode7Case& c : MODE7_CASES) {
        SCOPED_TRACE(c.console);
        PatternBoard board({.mono_adapter = true});
        if (c.mda_bit) {
            // Selects SR08 through the index port, then reads and writes it through the data port.
            // The register is read first so that only bit 6 changes and the others stay as the
            // board had them.
            board.pc().platform().port_out(0x3C4, 0x08);
            const uint8_t sr08 = board.pc().platform().port_in(0x3C5);
            board.pc().platform().port_out(0x3C5, static_cast<uint8_t>(sr08 | 0x40));
        }
        session.signature_tests = c.signature_tests;
        board.pc().clear_console();
        test_text_mode(0x07);
        EXPECT_EQ(board.pc().console(), c.console);
        EXPECT_EQ(board.pc().waits().size(), c.waits);
        // Without a wait there is no snapshot, and at(0) would throw.
        if (c.waits == 1) {
            EXPECT_EQ(board.snapshots().at(0).mode, 3);
        }
        EXPECT_EQ(board.bda_mode(), 3);
    }
}

TEST(TextScreens, EightPagesEachFullOfItsDigit) {
    PatternBoard board;
    test_mode3_pages();
    ASSERT_EQ(board.snapshots().size(), 8u);
    for (int page = 0; page < 8; ++page) {
        SCOPED_TRACE(page);
        const WaitSnapshot& shot = board.snapshots()[page];
        // The start address counts character cells, and a page takes 800h of them, that is 1000h
        // bytes: page 3 starts at cell 1800h and at byte 3000h of the text window. Eight such
        // pages fill the 32 KB the snapshot holds.
        EXPECT_EQ(shot.start_address, page * 0x800);
        const size_t base = page * 0x1000;
        EXPECT_EQ(shot.text[base], '0' + page);
        EXPECT_EQ(shot.text[base + 1], 0x07);
        // 80 by 25 is 2000 cells, so 1999 is the last one on the page and must have the digit.
        // Cell 2000 lies in the unused rest of the page and must still be blank, which shows that
        // the fill stops in time.
        EXPECT_EQ(shot.text[base + 1999 * 2], '0' + page);
        EXPECT_EQ(shot.text[base + 2000 * 2], ' ');
    }
    // The BIOS data area must be back on page 0: 0462h is the active page number and 044Eh the
    // offset of its start.
    EXPECT_EQ(board.pc().platform().peek_byte(0x40, 0x62), 0);
    EXPECT_EQ(board.pc().platform().peek_word(0x40, 0x4E), 0);
}

// ---- Graphics grid ----

enum class Read { Planar, Packed, Cga2Bit, Cga1Bit };

struct PixelCase {
    int x, y, colour;
};

// A screen, the mode it must be in at the wait and the way its pixels are read. Mode 11h is read
// as four planes like mode 12h, so its expected values are plane contents and may exceed 1.
struct GridScreen {
    const char* name;
    void (*test)();
    uint8_t mode;
    Read read;
    std::vector<PixelCase> pixels;
};

// The layouts assume the widths used here: 80 bytes per line for the planar modes and 320 pixels
// for the packed one.
int pixel_of(const WaitSnapshot& shot, Read read, int x, int y) {
    switch (read) {
        case Read::Planar: return shot.planar_pixel(x, y);
        case Read::Packed: return shot.packed_pixel(x, y, 320);
        case Read::Cga2Bit: return shot.cga_pixel(x, y, 2);
        case Read::Cga1Bit: return shot.cga_pixel(x, y, 1);
    }
    // Reached only by a value outside the enumeration; -1 matches no colour.
    return -1;
}

// Edges 640 x 480: x 0, 160, 320, 480, 639; y 0, 120, 240, 360, 479.
// 640 x 350: y 0, 87, 175, 262, 349. 320 x 200: x 0, 80, 160, 240, 319;
// y 0, 50, 100, 150, 199.
const GridScreen GRIDS[] = {
    {"mode 12h", test_mode_12h, 0x12, Read::Planar,
     {
         {100, 50, 0},   {100, 130, 1},  {100, 120, 1},   // a block's last row is the next block's first
         {160, 122, 2},  {160, 123, 1},  {160, 239, 2},  {160, 240, 4},
         {171, 10, 5},   {172, 10, 0},   {281, 120, 2},   // a band's end point under the next band's start
         {323, 60, 8},   {321, 60, 0},   {479, 60, 8},   {480, 2, 7},
         {400, 123, 11}, {400, 121, 0},  {323, 120, 11}, {323, 240, 6}, {324, 240, 11},
         {639, 2, 7},    {638, 3, 7},    {100, 479, 15}, {0, 470, 15},
     }},
    {"mode 11h", test_mode_11h, 0x11, Read::Planar, {{100, 130, 1}, {171, 10, 5}, {400, 123, 11}}},
    {"mode 10h", test_mode_10h, 0x10, Read::Planar,
     {{100, 86, 0}, {100, 87, 1}, {100, 261, 4}, {100, 262, 15}, {100, 349, 15}, {160, 89, 2}, {160, 90, 1}}},
    {"mode 13h", test_mode_13h, 0x13, Read::Packed,
     {
         {81, 0, 0x10},  {85, 1, 0x11},  {129, 0, 0x10}, {159, 0, 0x1A},  // ramp of 16, then again
         {80, 2, 0x1B},  {80, 5, 0x1C},                                   // second group carries the count on
         {160, 30, 0x10}, {163, 30, 0x11}, {208, 30, 0x10},
         {318, 0, 0x10}, {317, 1, 0x10}, {315, 0, 0x11},
         {200, 50, 0x20}, {200, 53, 0x21}, {200, 98, 0x20}, {200, 51, 0},
         {40, 60, 1},    {40, 199, 15},
     }},
    {"mode 4", test_mode_04h, 0x04, Read::Cga2Bit, {{40, 60, 1}, {40, 120, 0}, {40, 199, 3}, {81, 0, 1}, {82, 0, 0}}},
    {"mode 6", test_mode_06h, 0x06, Read::Cga1Bit, {{100, 60, 1}, {100, 110, 0}, {100, 199, 1}, {161, 0, 1}}},
};

TEST(GridScreens, PixelsAsLaidOut) {
    for (const GridScreen& screen : GRIDS) {
        SCOPED_TRACE(screen.name);
        // A new board for every screen, so pixels left by the one before cannot satisfy a check.
        PatternBoard board;
        screen.test();
        ASSERT_EQ(board.snapshots().size(), 1u);
        const WaitSnapshot& shot = board.snapshots()[0];
        EXPECT_EQ(shot.mode, screen.mode);
        for (const PixelCase& p : screen.pixels) {
            EXPECT_EQ(pixel_of(shot, screen.read, p.x, p.y), p.colour) << "at " << p.x << ", " << p.y;
        }
        EXPECT_EQ(board.bda_mode(), 3);
    }
}

TEST(GridScreens, ThePlanarGridDrawsIntoTheCurrentModeWhenNotStandalone) {
    PatternBoard board;
    scr_set_video_mode(0x12);  // as the cursor tests set it
    // Forgets the mode set made just above, so that the loop below finds only calls made by the
    // drawing itself.
    board.log().calls.clear();
    draw_planar_grid(0x12, 640, 480, "", 0);
    for (const REGS& r : board.log().calls) EXPECT_NE(r.ah(), 0x00) << "a mode set";
    EXPECT_TRUE(board.pc().waits().empty());
    // Read straight from the board: the picture is there, nobody waited.
    WaitSnapshot shot;
    // No wait means no snapshot, so the video memory is copied by hand. The other members keep
    // their defaults, which is enough for planar_pixel(), as it reads nothing but vram.
    const auto vram = board.pc().machine().chip().vram();
    shot.vram.assign(vram.begin(), vram.end());
    EXPECT_EQ(shot.planar_pixel(171, 10), 5);
    EXPECT_EQ(shot.planar_pixel(100, 130), 1);
}

// ---- Palette chart ----

TEST(PaletteChart, RectanglesInOrderTheLaterOneWinningTheSharedBorder) {
    PatternBoard board;
    test_mode13_palette(0);
    const WaitSnapshot& shot = board.snapshots().at(0);
    // The chart has 32 rectangles across and 8 down, each 10 by 25 pixels, so the colour is y / 25
    // * 32 + x / 10: pixel 10, 25 gives 33 and 319, 199 gives 255. The points lie on either side
    // of the borders, where an edge one pixel off would show: x 9 still belongs to colour 0 and x
    // 10 to colour 1.
    const PixelCase cases[] = {{0, 0, 0},     {9, 24, 0},     {10, 0, 1},     {10, 24, 1},   {10, 25, 33},
                               {319, 199, 255}, {310, 175, 255}, {309, 199, 254}, {0, 199, 224}, {9, 175, 224},
                               {10, 175, 225}};
    for (const PixelCase& p : cases) EXPECT_EQ(shot.packed_pixel(p.x, p.y, 320), p.colour) << p.x << ", " << p.y;
    EXPECT_EQ(board.bda_mode(), 3);
}

TEST(PaletteChart, HiddenDacValueWrittenWhileTheScreenIsOff) {
    PatternBoard board;
    test_mode13_palette(0x20);
    const WaitSnapshot& shot = board.snapshots().at(0);
    EXPECT_EQ(shot.hidden_pel, 0x20);
    // SR01 bit 5 is the VGA screen-off bit; left set, the operator would wait in front of a dark
    // screen.
    EXPECT_EQ(shot.sr01 & 0x20, 0);  // the screen is on again
    // The hidden DAC value must not disturb the chart, whose pixels are the same as with 0.
    EXPECT_EQ(shot.packed_pixel(10, 25, 320), 33);
}

TEST(PaletteChart, GraySummingReloadsThePaletteSummed) {
    PatternBoard board;
    // Set after the board is built, as its constructor runs the session start-up, and before the
    // screen that reads it.
    session.gray_sum_on = 1;
    test_mode13_palette(0);
    std::vector<std::string> calls;
    for (const REGS& r : board.log().calls) {
        // Both kinds of call go into one list because their order is what matters. Numbers are
        // decimal, so mode 13h appears as "mode 19".
        if (r.ah() == 0x12 && r.bl() == 0x33) calls.push_back("summing " + std::to_string(r.al()));
        if (r.ah() == 0x00) calls.push_back("mode " + std::to_string(r.al()));
    }
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "mode 19");
    // AL=0 with BL=33h switches summing on. It acts when the BIOS loads a palette, so the mode has
    // to be set a second time for the DAC to hold grays.
    EXPECT_EQ(calls[1], "summing 0");
    EXPECT_EQ(calls[2], "mode 19");
    const WaitSnapshot& shot = board.snapshots().at(0);
    // A gray has equal red, green and blue; the entries are samples from different parts of the
    // palette.
    for (int entry : {1, 4, 40, 200}) {
        EXPECT_EQ(shot.dac[entry][0], shot.dac[entry][1]) << entry;
        EXPECT_EQ(shot.dac[entry][1], shot.dac[entry][2]) << entry;
    }
    // An all-black palette would pass the equality checks too, so one entry must be other than
    // zero.
    EXPECT_NE(shot.dac[1][0], 0);
}

}  // namespace
