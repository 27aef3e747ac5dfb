// The extended-mode pictures on the simulated board, byte by byte where a
// wrong reading would show: the masked planar bands, the high bytes that
// survive the four-ramp blocks, the 16-bit stream and its ramp lines, the
// counting picture's layout by the CRTC pitch, the 24-bit stream and grid,
// the odd-offset word fill, and the GR09 values each picture writes.
#include "diag/patterns/extended_pictures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "diag/patterns/extended_screens.h"
#include "diag/patterns/truecolor_pictures.h"
#include "patterns/extended_picture_board.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/vga_registers.h"

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

constexpr PatternBoardOptions ONE_MEGABYTE{.model = "KT-205"};  // mode 5Fh in 4 KB banks

// One pixel of a planar picture with its expected colour; the text names the rule it checks when a
// case fails.
struct PlanarCase {
    int x, y;
    uint8_t colour;
    const char* why;
};

TEST(SixteenColourPicture, BandsThroughMasksAndLatches) {
    PictureBoard pic(0x58);
    draw_16color_screen(0x58);
    // On 800 x 600 the bands are 200 pixels wide and the quarters 150 rows high. In band 2 the
    // mask moves one pixel a row and repeats every four rows. Row 150 tells a restart from a mask
    // that runs on: 150 mod 4 is 2, which would give 22h and leave pixel 200 dark, while a restart
    // at 88h lights it.
    const PlanarCase cases[] = {
        {10, 200, 1, "band 1, quarter 2"},
        {10, 460, 15, "band 1, quarter 4"},
        {200, 0, 5, "band 2: mask 88h on a quarter's first row"},
        {201, 0, 0, "band 2: unmasked pixels keep the latched 0"},
        {204, 0, 5, "band 2: 88h sets two pixels per byte"},
        {201, 1, 5, "band 2: the mask moves right a row down"},
        {203, 3, 5, "band 2: 11h on the fourth row"},
        {200, 4, 5, "band 2: 88h again after 11h"},
        {200, 150, 2, "band 2: each quarter starts at 88h"},
        {401, 10, 8, "band 3, quarter 1: mask CCh"},
        {402, 10, 0, "band 3, quarter 1: CCh leaves pixels 2, 3"},
        {400, 151, 11, "band 3, quarter 2: colours 11, 11"},
        {400, 152, 0, "band 3, quarter 2: then 0, 0"},
        {400, 448, 6, "band 3, quarter 3: its last row"},
        {402, 449, 10, "band 3, quarter 4 starts one row higher"},
        {400, 451, 0, "band 3, quarter 4: 10, 10, 0, 0"},
        {400, 598, 10, "band 3: the quarter ends a row higher too"},
        {400, 599, 0, "band 3: its last row is not written"},
        {603, 0, 7, "band 4: mask 11h on the first row"},
        {600, 0, 0, "band 4: left pixel not in 11h"},
        {602, 1, 7, "band 4: the mask moves left a row down"},
        {600, 3, 7, "band 4: 88h on the fourth row"},
    };
    for (const PlanarCase& c : cases) EXPECT_EQ(pic.planar_colour(c.x, c.y, 100), c.colour) << c.why;
    EXPECT_THAT(pic.bank_writes(), IsEmpty()) << "mode 58h never writes GR09";
    EXPECT_EQ(gc_read(0x05), 0x00) << "write mode 0 again";
}

TEST(SixteenColourPicture, BankFollowsTheLinearAddressPerBand) {
    struct Case {
        uint8_t mode;
        std::vector<uint8_t> banks;
    };
    // Each list is the windows of one band, written out four times, and a closing 0. One window
    // per band gives 4 + 1 = 5 writes, two give 9 and three give 13. The 10h is 64 KB in 4 KB
    // units.
    const Case cases[] = {
        {0x6A, {0, 0, 0, 0, 0}},
        {0x5D, {0, 0x10, 0, 0x10, 0, 0x10, 0, 0x10, 0}},
        {0x6C, {0, 0x10, 0x20, 0, 0x10, 0x20, 0, 0x10, 0x20, 0, 0x10, 0x20, 0}},
    };
    for (const Case& c : cases) {
        PictureBoard pic(c.mode);
        draw_16color_screen(c.mode);
        EXPECT_THAT(pic.bank_writes(), ElementsAreArray(c.banks)) << std::hex << int{c.mode};
    }
    // 1024 x 768: band 4, quarter 4 lies past 64 KB and keeps its colour.
    PictureBoard pic(0x5D);
    draw_16color_screen(0x5D);
    // Row 700 starts at 700 x 128 = 89600 in each plane, so this pixel is only reached with the
    // second window selected.
    EXPECT_EQ(pic.planar_colour(1003, 700, 128), 13);
}

// The runs store words while moving on one byte at a time, so the high byte of a run's last word
// falls on the pixel after it. The last run ends at pixel 639, and its high byte lands on pixel 0
// of the next line.
TEST(FourRamps, OnlyTheLastRunsHighByteSurvives) {
    PictureBoard pic(0x5F, ONE_MEGABYTE);
    fill_four_ramps(0, 0, 160, 320, 480, 98);
    EXPECT_EQ(pic.byte(1 * 640), 0x00) << "line 0 falls from 00FFh: its last high byte is 00h";
    for (int j = 2; j <= 95; ++j) EXPECT_EQ(pic.byte(j * 640), 0xFF) << "line " << j;
    EXPECT_EQ(pic.byte(50 * 640 + 1), 50) << "the constant run";
    EXPECT_EQ(pic.byte(50 * 640 + 159), 50);
    EXPECT_EQ(pic.byte(50 * 640 + 160), 50) << "the rising run starts at j";
    EXPECT_EQ(pic.byte(50 * 640 + 319), 50 + 159);
    EXPECT_EQ(pic.byte(50 * 640 + 320), 0) << "the counting run overwrote the rising run's high byte";
    EXPECT_EQ(pic.byte(50 * 640 + 480), 50) << "the falling run";
    // 50 - 159 is -109, which is 93h as a byte.
    EXPECT_EQ(pic.byte(50 * 640 + 639), static_cast<uint8_t>(50 - 159));
    EXPECT_EQ(pic.byte(0 * 640 + 480), 0xFF) << "line 0 falls from FFh";

    // The next block 15 units (61440 bytes, 96 lines) on, rotate 1.
    gc_write(0x09, 15);
    // Rotate 1 moves each run one place to the right and brings the falling run to the front:
    // falling from 0, constant from 160, rising from 320, counting from 480.
    fill_four_ramps(0, 1, 160, 320, 480, 98);
    const uint32_t line96 = 96 * 640;
    EXPECT_EQ(pic.byte(line96 + 0), 0xFF);
    EXPECT_EQ(pic.byte(line96 + 159), 0x60);
    for (int x : {160, 250, 320}) EXPECT_EQ(pic.byte(line96 + x), 0x00) << "pixel " << x;
    EXPECT_EQ(pic.byte(line96 + 321), 0x01);
    EXPECT_EQ(pic.byte(line96 + 479), 0x9F);
    EXPECT_EQ(pic.byte(line96 + 480), 0x00);
    EXPECT_EQ(pic.byte(line96 + 639), 0x9F);
    EXPECT_EQ(pic.byte(97 * 640), 0x00) << "rotate 1 ends on the counting run: 9Fh leaves 00h";
    EXPECT_EQ(pic.byte(97 * 640 + 1), 0x00) << "line 1 of rotate 1 falls from 1";
}

TEST(TwoFiftySixColourPicture, BankStepsAsTheLowEightBits) {
    PictureBoard pic(0x7C);
    draw_256color_screen(0x7C);
    std::vector<uint8_t> expected;
    // Block 0 is drawn without a write, so the list begins at 15. The nineteenth value, 285, is
    // the step taken after the last block and arrives as 1Dh.
    for (int i = 1; i <= 19; ++i) expected.push_back(static_cast<uint8_t>(15 * i));
    expected.push_back(0);
    EXPECT_THAT(pic.bank_writes(), ElementsAreArray(expected));
    EXPECT_EQ(pic.bank_writes()[17], 0x0E) << "the last block's 270 reaches GR09 as 0Eh";
}

// The picture steps GR09 by 15 in 4 KB units whatever memory the board
// has; a board that banked 5Fh in 16 KB units would leave rows 96 to 383
// black. Every memory size shows the 1 MB board's picture.
TEST(TwoFiftySixColourPicture, Mode5FIsTheSamePictureOnEveryMemorySize) {
    constexpr uint32_t SCREEN = 640 * 480;
    std::vector<uint8_t> one_megabyte;
    for (uint32_t memory_kb : {1024u, 2048u, 4096u}) {
        PictureBoard pic(0x5F, {.memory_kb = memory_kb});
        EXPECT_EQ(gc_read(0x0B) & 0x20, 0) << memory_kb << " KB: mode 5Fh banks in 4 KB units";
        draw_256color_screen(0x5F);
        const uint32_t line96 = 96 * 640;
        EXPECT_EQ(pic.byte(line96 + 0), 0xFF) << memory_kb << " KB: line 96 is line 0 of block 1";
        EXPECT_EQ(pic.byte(line96 + 159), 0x60) << memory_kb << " KB";
        EXPECT_EQ(pic.byte(line96 + 479), 0x9F) << memory_kb << " KB";
        // 383 - 3 x 96 = 95, and pixel 200 lies in the constant run of a block with rotate 1,
        // which holds the line number.
        EXPECT_EQ(pic.byte(383 * 640 + 200), 95) << memory_kb << " KB: line 383 is line 95 of block 3";
        std::vector<uint8_t> shown(SCREEN);
        for (uint32_t i = 0; i < SCREEN; ++i) shown[i] = pic.byte(i);
        // The first pass keeps the 1 MB picture, and the larger boards are then compared with it.
        // The order of the sizes matters for that reason.
        if (one_megabyte.empty()) one_megabyte = shown;
        EXPECT_TRUE(shown == one_megabyte) << memory_kb << " KB draws another picture than 1 MB";
    }
}

TEST(TwoFiftySixColourPicture, RotateStaysOneInMode6D) {
    PictureBoard pic(0x6D);  // 16 KB banks: a step of 4 is 64 KB
    draw_256color_screen(0x6D);
    for (uint32_t i = 1; i <= 3; ++i) {
        // The addresses read are 65600, 131200 and 196800: one 64 KB step per block and 64 bytes
        // more each time.
        EXPECT_EQ(pic.byte(i * 65536 + 64 * i), 0xFF) << "block " << i << " starts with a falling run";
    }
    // Mode 5Ch is the contrast: its rotate goes back to 0 in block 2, where mode 6Dh stays at 1.
    PictureBoard other(0x5C);
    draw_256color_screen(0x5C);
    EXPECT_EQ(other.byte(1 * 61440 + 160), 0xFF) << "block 1: rotate 1";
    EXPECT_EQ(other.byte(2 * 61440 + 320), 0x00) << "block 2: rotate 0 again";
}

TEST(HiColourPicture, StreamRepeatsAndMarkedLowBytes) {
    PictureBoard pic(0x6F);
    session.signature_tests = 1;  // no texts over the stream
    draw_hicolor_screen(0x6F);
    struct Case {
        uint32_t pixel;
        uint16_t value;
    };
    // Low values take two pixels each, so pixel 61 holds 61 / 2 = 30 = 1Eh. At 1Fh the stream
    // lingers: pixel 79 still reads 1Fh, where plain doubling would give 27h. The stream starts
    // again after 81920 pixels.
    const Case cases[] = {
        {0, 0x0000},  {1, 0x0000},  {2, 0x0001},   {61, 0x001E},    {62, 0x001F},
        {79, 0x001F}, {80, 0x0020}, {640, 0x0200}, {81919, 0xFEFF}, {81920, 0x0000},
    };
    for (const Case& c : cases) EXPECT_EQ(pic.pixel(2 * c.pixel, 2), c.value) << "pixel " << c.pixel;
    // Pixel 81920 is at byte 163840, in the third 64 KB window, which is the one selected by 32.
    EXPECT_THAT(pic.bank_writes(), ElementsAreArray({16, 32, 0}));
}

TEST(HiColourPicture, RampLinesFromLine512AreEightHundredPixels) {
    PictureBoard pic(0x65);
    draw_hicolor_screen(0x65);
    struct Case {
        int x;
        uint16_t value;
    };
    // A line is 80 black pixels, five runs of 128 and 80 black pixels again, 800 in all. Each run
    // holds a level for four pixels: x = 84 is level 1 and x = 207 is (207 - 80) / 4 = 31 = 1Fh.
    // In the second run green rises as blue falls, so x = 332 is 03E0h.
    const Case cases[] = {
        {79, 0x0000}, {83, 0x0000}, {84, 0x0001},  {207, 0x001F}, {208, 0x001F}, {332, 0x03E0},
        {464, 0xF841}, {588, 0xFFDF}, {592, 0xFFFF}, {719, 0x0020}, {720, 0x0000}, {799, 0x0000},
    };
    for (int y : {512, 513, 602}) {
        for (const Case& c : cases) EXPECT_EQ(pic.pixel(y * 1600u + 2 * c.x, 2), c.value) << "(" << c.x << ", " << y << ")";
    }
    EXPECT_EQ(pic.pixel(511 * 1600u + 2 * 799, 2), 0xFFFF) << "the main part ends at line 511";
}

TEST(HiColourPicture, MixedLinesAndTheirTextColour) {
    PictureBoard pic(0x66);
    draw_hicolor_screen(0x66);
    // A mixed pixel has bit 15 set and the low eight bits of x below it: 300 - 256 = 44 = 2Ch
    // gives 802Ch, and x = 639 gives 807Fh.
    EXPECT_EQ(pic.pixel(256 * 1280u + 2 * 300, 2), 0x802C) << "mixed lines from line 256";
    EXPECT_EQ(pic.pixel(509 * 1280u + 2 * 639, 2), 0x807F);
    EXPECT_EQ(pic.pixel(510 * 1280u, 2), 0x0000) << "2 x 127 mixed lines";
    // The text is 7FFFh (5-5-5 white) on black; somewhere in "640" a dot is set.
    bool white = false;
    // Scans one row of the three 8-pixel characters, so the check does not depend on the shape of
    // the font.
    for (int x = 0; x < 24; ++x) white = white || pic.pixel(8 * 1280u + 2 * x, 2) == 0x7FFF;
    EXPECT_TRUE(white);
}

TEST(CountingPicture, FollowsTheCrtcPitchAndBankUnit) {
    struct Case {
        uint8_t mode;
        int x, y;
        uint32_t pitch, bytes;
        uint32_t value;
    };
    const Case cases[] = {
        {0x73, 500, 100, 4096, 4, 0x000064F4}, {0x73, 10, 300, 4096, 4, 0x00FF2C0A},
        {0x73, 10, 600, 4096, 4, 0x0000580A},  {0x71, 639, 479, 2048, 3, 0xFFDF7F},
        {0x75, 300, 700, 2560, 2, 0xBC2C},     {0x75, 1279, 1023, 2560, 2, 0xFFFF},
        {0x74, 1023, 767, 2048, 2, 0xFFFF},
    };
    for (const Case& c : cases) {
        PictureBoard pic(c.mode);
        draw_32bit_screen(c.mode);
        EXPECT_EQ(pic.pixel(c.y * c.pitch + c.x * c.bytes, static_cast<int>(c.bytes)), c.value)
            << std::hex << int{c.mode} << " (" << std::dec << c.x << ", " << c.y << ")";
    }
    PictureBoard pic(0x73);  // 3 MB in 16 KB units: 4 per 64 KB
    draw_32bit_screen(0x73);
    const std::vector<uint8_t>& banks = pic.bank_writes();
    // 3 MB fill 48 windows, so the values 0 to 4 x 47 draw the picture and 4 x 48 is the step past
    // its end. The 0 after them makes 50 writes, the least needed for the indexing below.
    ASSERT_GE(banks.size(), 50u);
    for (int i = 0; i <= 48; ++i) EXPECT_EQ(banks[i], 4 * i) << "write " << i;
    EXPECT_EQ(banks[49], 0) << "GR09 = 0 before the texts";
}

TEST(CountingPicture, TextWriterStoresThreeBytesEvenAtTwoBytesAPixel) {
    PictureBoard pic(0x75);
    draw_32bit_screen(0x75);
    // "1280 x 1024 " is 96 pixels; the third byte of pixel 95 (background
    // 00h) lands on the low byte of pixel 96.
    EXPECT_EQ(pic.pixel(5 * 2560 + 2 * 96, 2), 0x0500);
    // Pixel 97 shows the plain count, 05h for the line and 61h for x. Pixel 96 would have been
    // 0560h.
    EXPECT_EQ(pic.pixel(5 * 2560 + 2 * 97, 2), 0x0561);
}

TEST(LinePitch, FromTheCrtcOfEachMode) {
    struct Case {
        uint8_t mode;
        uint16_t pitch;
    };
    // The pitch does not follow from the width: 640 pixels of three bytes are 1920 bytes in mode
    // 71h, yet its lines are 2048 apart.
    const Case cases[] = {{0x71, 2048}, {0x72, 3200}, {0x73, 4096}, {0x74, 2048},
                          {0x75, 2560}, {0x76, 2560}, {0x79, 3072}, {0x5F, 640}};
    for (const Case& c : cases) {
        PictureBoard pic(c.mode);
        EXPECT_EQ(line_pitch(), c.pitch) << std::hex << int{c.mode};
    }
}

TEST(TrueColourStream, FallingRedOfTheThirdRun) {
    PictureBoard pic(0x70);
    session.signature_tests = 1;
    draw_truecolor_stream(0x70);
    // Third run pixel k of value n: red FFh - 2 min(k, (255 - n) / 4 + 1).
    struct Case {
        int n, k;
        uint8_t red;
    };
    // For n = 199 the fall stops after 56 / 4 + 1 = 15 steps, so pixels 15 and 20 both read FFh -
    // 30 = E1h. For n = 0 the limit is 64, and pixel 63 is still falling: FFh - 126 = 81h.
    const Case cases[] = {{0, 0, 0xFF}, {0, 1, 0xFD}, {0, 63, 0x81}, {199, 15, 0xE1}, {199, 20, 0xE1}, {100, 63, 0xB1}};
    for (const Case& c : cases) {
        // The first two runs take 128 pixels each, so the third starts at pixel 256. It is 64
        // pixels long, and the gap checked below starts at byte 3 x 320 = 960.
        const uint32_t at = c.n * 2048u + 3u * (256 + c.k);
        EXPECT_EQ(pic.pixel(at, 3), uint32_t{c.red} << 16 | 0xFF00 | c.n) << "n " << c.n << " k " << c.k;
    }
    EXPECT_EQ(pic.pixel(5 * 2048 + 3 * 10, 3), 0x140005u) << "first run: (v, 0, x) with x stepping by 2";
    EXPECT_EQ(pic.pixel(5 * 2048 + 3 * 138, 3), 0xFF1405u) << "second run: (v, x, FFh)";
    EXPECT_EQ(pic.pixel(5 * 2048 + 960, 3), 0u) << "the gap stays black";
    EXPECT_THAT(pic.bank_writes(), ElementsAreArray({16, 32, 48, 64, 80, 96, 0}));
}

TEST(TrueColourStream, TwoLinesPerValueBelowTheScreenToo) {
    PictureBoard pic(0x71);
    draw_truecolor_stream(0x71);
    EXPECT_EQ(pic.pixel(500 * 2048 + 3 * 255, 3), 0xFF00FAu) << "line 500 is value 250";
    EXPECT_EQ(pic.pixel(501 * 2048 + 3 * 255, 3), 0xFF00FAu);
    EXPECT_EQ(pic.pixel(511 * 2048 + 3 * 639, 3), 0xFEFFFFu) << "value 255: red falls once, to FEh";
}

TEST(TrueColourGrid, LinesBarsAndThePitch) {
    struct Case {
        uint8_t mode;
        int x, y;
        uint32_t colour;
        const char* why;
    };
    // Bars lie 20 rows apart but are 21 rows high, so each next bar covers the extra row and only
    // bar 8 keeps it. They start 70 rows above the middle: 300 - 70 = 230 and 432 - 70 = 362.
    // Colours come from the low byte of x: 799 gives 1Fh, and a falling bar at x = 10 gives FFh -
    // 0Ah = F5h.
    const Case cases[] = {
        {0x78, 0, 30, 0xFFFFFF, "left line"},
        {0x78, 1, 30, 0x000000, "black between lines"},
        {0x78, 20, 30, 0xFFFFFF, "a line every 20 pixels"},
        {0x78, 799, 30, 0xFFFFFF, "the right column"},
        {0x78, 5, 599, 0xFFFFFF, "the bottom row"},
        {0x78, 5, 598, 0x000000, "above the bottom row"},
        {0x78, 10, 231, 0x000A00, "bar 0 green"},
        {0x78, 20, 240, 0x001400, "a bar covers the grid"},
        {0x78, 10, 251, 0xF50000, "bar 1 red, falling"},
        {0x78, 10, 271, 0x00000A, "bar 2 blue"},
        {0x78, 10, 410, 0x00000A, "bar 8 keeps its 21st row"},
        {0x78, 10, 411, 0x000000, "below the bars"},
        {0x78, 799, 231, 0x001F00, "the last step repaints the last column"},
        {0x7E, 1151, 30, 0xFFFFFF, "1152 pixels on a 3456-byte line"},
        {0x7E, 1150, 30, 0x000000, "left of the right line"},
        {0x7E, 10, 363, 0x000A00, "bar 0 around the middle"},
    };
    for (const uint8_t mode : {0x78, 0x7E}) {
        PictureBoard pic(mode);
        // Leaves the texts out, so that they cannot cover the pixels checked.
        session.signature_tests = 1;
        const bool wide = mode == 0x7E;
        draw_truecolor_grid(mode, wide ? 1152 : 800, wide ? 864 : 600);
        for (const Case& c : cases) {
            if (c.mode != mode) continue;
            const uint32_t pitch = wide ? 3456 : 3072;
            // Blue, green, red in memory: red in bits 23-16 of the value.
            EXPECT_EQ(pic.pixel(c.y * pitch + 3u * c.x, 3), c.colour) << std::hex << int{mode} << ": " << c.why;
        }
    }
}

TEST(OddByteStart, WordStoresFromOffsetOneFillTheWindowButItsFirstByte) {
    PictureBoard pic(0x71);
    fill_window_odd();
    EXPECT_EQ(pic.byte(0), 0x00) << "pixel (0, 0) keeps blue 00h";
    // 32766 words from offset 1 end at 65532. The assertion stops at the first wrong byte instead
    // of reporting thousands.
    for (uint32_t at = 1; at <= 65532; ++at) ASSERT_EQ(pic.byte(at), 0xFF) << at;
    EXPECT_EQ(pic.byte(65533), 0x00);
    EXPECT_EQ(pic.byte(65536), 0x00) << "nothing beyond the window's bank";
}

TEST(OddByteStart, WaitsAlsoDuringASignaturePass) {
    PatternBoard board;
    session.signature_tests = 1;
    test_odd_byte_start(0x71);
    EXPECT_THAT(board.pc().waits(), testing::Contains(testing::StartsWith("wait_continue")));
    EXPECT_EQ(board.bda_mode(), 3);
}

TEST(OddByteStart, ABoardWithoutTheModeSaysSo) {
    // This model does not set mode 71h, so the test has to report that and still end in text mode.
    PatternBoard board({.model = "KT-102"});
    test_odd_byte_start(0x71);
    EXPECT_THAT(board.pc().console(), testing::HasSubstr("Unable to run second test.  Mode 0x71 is not available.\a"));
    EXPECT_EQ(board.bda_mode(), 3);
}

TEST(WindowWordStore, AtFFFFhTheHighByteWrapsToOffsetZeroOfTheSameBank) {
    PictureBoard pic(0x5F, ONE_MEGABYTE);
    gc_write(0x09, 1);  // window at 4 KB
    vram_write_word(0xFFFF, 0xBEEF);
    // The low byte goes to 4096 + 65535 = 69631. A linear store would put the high byte at 69632,
    // but the offset wraps inside the window and it lands at 4096.
    EXPECT_EQ(pic.byte(0x1000 + 0xFFFF), 0xEF);
    EXPECT_EQ(pic.byte(0x1000), 0xBE);
    EXPECT_EQ(pic.byte(0x1000 + 0x10000), 0x00);
    vram_write_word(0x1235, 0xA55A);  // an odd offset: two bytes, one cycle
    EXPECT_EQ(pic.pixel(0x1000 + 0x1235, 2), 0xA55Au);
}

TEST(TrueColourGrid, ARowCrossingA64KBankSplitsItsPixelBetweenBanks) {
    PictureBoard pic(0x78);
    // The three entries are stored in this order in memory, so the pixel reads back as 332211h.
    session.colour_24[0] = 0x11;
    session.colour_24[1] = 0x22;
    session.colour_24[2] = 0x33;
    // Row 21 starts at 64512: pixel 341 has its blue byte at offset FFFFh
    // of bank 0 and its green and red bytes at 0 and 1 of the next.
    fill_rect_24(340, 21, 342, 21);
    for (int x = 340; x <= 342; ++x) EXPECT_EQ(pic.pixel(21 * 3072 + 3u * x, 3), 0x332211u) << x;
    EXPECT_EQ(pic.pixel(21 * 3072 + 3u * 343, 3), 0u);
    EXPECT_THAT(pic.bank_writes(), ElementsAreArray({0, 4})) << "16 KB units in mode 78h";
    pic.bank_writes().clear();
    // The first rectangle ends left of its start and the second above it; neither may even select
    // a bank.
    fill_rect_24(5, 3, 4, 3);
    fill_rect_24(3, 5, 3, 4);
    EXPECT_THAT(pic.bank_writes(), IsEmpty()) << "an empty rectangle writes nothing";
}

TEST(Mode76Texts, OnlyTextsInTheLayoutOf640x480At4Bytes) {
    PictureBoard pic(0x76);
    draw_mode76_screen(0x78);
    bool lit = false;
    for (int y = 24; y < 32; ++y) {
        // Compares three bytes of each four-byte pixel, so the fourth byte of a text pixel is not
        // tested; the blank line below is checked with all four.
        for (int x = 0; x < 152; ++x) lit = lit || pic.pixel(y * 2560u + 4u * x, 3) == 0xFFFFFFu;
    }
    EXPECT_TRUE(lit) << "NO DISPLAY PATTERN at y = 24";
    for (int x = 0; x < 640; ++x) ASSERT_EQ(pic.pixel(100 * 2560u + 4u * x, 4), 0u) << "no pixels beyond the texts";
}

}  // namespace
