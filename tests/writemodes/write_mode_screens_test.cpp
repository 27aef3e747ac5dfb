// The write mode screens on the simulated board: each picture against
// hand-worked pixels, stuck register bits showing where they should, the
// unavailable-mode screen, the scroll's ends, run all and the menu.
#include <gtest/gtest.h>

#include <string>

#include "diag/writemodes/write_mode_menu.h"
#include "diag/writemodes/write_mode_tests.h"
#include "driver/registry/dispatcher.h"
#include "session/session.h"
#include "platform/operator_gone.h"
#include "menu/text_screen.h"
#include "output/waits.h"
#include "common/screen_board.h"
#include "video/bios_modes.h"

namespace {

constexpr uint8_t BAND_BASES[3] = {0x00, 0x50, 0xA0};

// The band picture: band n (16 rows) in base BAND_BASES[n % 3], group k of
// eight pixels in base + k.
uint32_t band_pixel(int band, int x) { return static_cast<uint32_t>(BAND_BASES[band % 3] + x / 8); }

TEST(FillScreen, TwentyNineBandsOfExpandedColour) {
    ScreenBoard board;
    test_wm4_fill(0x5F, 0xFF);
    // Under /t the screen's look for a key is a wait of its own.
    ASSERT_EQ(board.wait_names(), (std::vector<std::string>{"wait_step_key", "wait_step_key"}));
    const sim::RawFrame& f = board.frames()[1];
    ASSERT_EQ(f.width, 640);
    for (int y : {0, 15, 16, 40, 200, 463}) {
        for (int x : {0, 7, 8, 100, 639}) EXPECT_EQ(f.at(x, y), band_pixel(y / 16, x)) << x << "," << y;
    }
    EXPECT_EQ(f.at(0, 464), 0u);
    EXPECT_EQ(f.at(639, 479), 0u);
    EXPECT_EQ(session.write_mode_last_key, STEP_TIMED_OUT);
}

TEST(FillScreen, MaskScreensAddTheirPixels) {
    ScreenBoard board;
    test_wm4_fill(0x5F, 0x55);
    ASSERT_EQ(board.frames().size(), 4u);
    // 55h draws the odd pixels of each group; AAh then the even ones.
    EXPECT_EQ(board.frames()[1].at(1, 16), 0x50u);
    EXPECT_EQ(board.frames()[1].at(0, 16), 0u);
    EXPECT_EQ(board.frames()[3].at(0, 16), 0x50u);
    EXPECT_EQ(board.frames()[3].at(9, 40), 0xA1u);
}

TEST(MaskScreens, FiveFillsInForegroundAndBackground) {
    struct Case {
        uint8_t mode;
        uint32_t fg, bg;
    };
    for (const Case& c : {Case{0x5F, 0x02, 0x04}, Case{0x64, 0x0404, 0xA0A0}}) {
        ScreenBoard board;
        test_wm5_masks(c.mode);
        ASSERT_EQ(board.frames().size(), 5u);
        const uint8_t masks[5] = {0x00, 0x33, 0x66, 0xCC, 0xFF};
        for (int s = 0; s < 5; ++s) {
            for (int x = 0; x < 8; ++x) {
                const uint32_t expected = (masks[s] & (0x80 >> x)) ? c.fg : c.bg;
                EXPECT_EQ(board.frames()[s].at(x + 320, 479), expected) << "mode " << int(c.mode) << " screen " << s;
            }
        }
    }
}

TEST(TextScreen, GlyphsOfTheBiosFontInTheirCells) {
    struct Case {
        uint8_t mode, write_mode;
        uint32_t glyph, clear;
    };
    for (const Case& c : {Case{0x5F, 4, 0x0F, 0x02}, Case{0x5F, 5, 0x0F, 0x04}, Case{0x64, 5, 0xFFFF, 0xA0A0}}) {
        ScreenBoard board;
        test_text_write(c.mode, c.write_mode);
        ASSERT_EQ(board.frames().size(), 1u);
        const sim::RawFrame& f = board.frames()[0];
        // 'A' (41h): grid row 4, column 1: x = 72 + 32, y = 96 + 18 * 4.
        for (int row = 0; row < 16; ++row) {
            const uint8_t bits = board.glyph_row('A', row);
            for (int j = 0; j < 8; ++j) {
                EXPECT_EQ(f.at(104 + j, 168 + row), (bits & (0x80 >> j)) ? c.glyph : c.clear)
                    << "mode " << int(c.mode) << " wm " << int(c.write_mode) << " row " << row << " dot " << j;
            }
        }
        EXPECT_EQ(f.at(0, 0), 0x02u * (c.mode == 0x64 ? 0x0202 : 1)) << "the fill's foreground";
    }
}

TEST(BitmapScreen, InvertedBannerFromRowNinety) {
    ScreenBoard board;
    test_bitmap_conversion(0x5F);
    ASSERT_EQ(board.frames().size(), 1u);
    const sim::RawFrame& f = board.frames()[0];
    // Offset 1C21h is row 90, group 1; the banner opens with two rows of 00h,
    // drawn inverted, so in colour 0Fh up to group 0 of row 92.
    EXPECT_EQ(f.at(7, 90), 0x02u);
    EXPECT_EQ(f.at(8, 90), 0x0Fu);
    EXPECT_EQ(f.at(639, 91), 0x0Fu);
    EXPECT_EQ(f.at(0, 92), 0x0Fu);
    EXPECT_EQ(f.at(8, 92), 0x02u);  // FFh rows: nothing drawn
    EXPECT_EQ(f.at(8, 89), 0x02u);
}

TEST(RasterOps, LatchFunctionsOnEveryPixel) {
    ScreenBoard board;
    test_raster_ops();
    ASSERT_EQ(board.frames().size(), 4u);
    const uint32_t expected[4] = {0x0F, 0x04, 0x2F, 0x01};  // replace, AND, OR, XOR with 0Fh
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(board.frames()[s].at(0, 0), expected[s]) << s;
        EXPECT_EQ(board.frames()[s].at(319, 199), expected[s]) << s;
    }
}

TEST(DataRotator, OneLineMovesRightThroughEachByte) {
    ScreenBoard board;
    test_data_rotator();
    ASSERT_EQ(board.frames().size(), 8u);
    for (int n = 0; n < 8; ++n) {
        const sim::RawFrame& f = board.frames()[n];
        EXPECT_EQ(f.overscan, 1);
        for (int x = 0; x < 16; ++x) EXPECT_EQ(f.at(x, 240), x % 8 == n ? 63u : 0u) << n << " x " << x;
    }
}

// Mode 64h needs 600 KB: a 512 KB board cannot set it.
TEST(UnavailableMode, SaysSoAndWaitsForAKey) {
    ScreenBoard board({.model = "KT-201", .keys = "q"});
    test_text_write(0x64, 4);
    EXPECT_NE(board.pc().console().find("Unable to run test!\nMode 64h is unavailable.\nPress any key to continue...\n"),
              std::string::npos);
    EXPECT_EQ(session.write_mode_last_key, 'q');
    ASSERT_EQ(board.wait_names().size(), 1u);
    EXPECT_EQ(board.wait_names()[0], "wait_step_key");
}

// One scroll step: everything moves up 16 rows, what was below the screen
// comes in at the bottom. With the eight-byte latches stuck off, only the
// first four pixels of each group move.
TEST(ScrollScreen, LatchCopiesMoveTheScreenUp) {
    struct Case {
        const char* fault;
        bool wide;
    };
    for (const Case& c : {Case{"", true}, Case{"GR0B.3=0", false}}) {
        ScreenBoardOptions o;
        o.keys = "x";
        if (c.fault[0]) o.faults = {c.fault};
        ScreenBoard board(o);
        board.capture_after_next_wait();
        test_wm1_scroll(0x5F, ADDRESSING_X8, BANDS_CPU);
        EXPECT_EQ(session.write_mode_last_key, 'x');
        ASSERT_EQ(board.wait_names(), std::vector<std::string>{"wait_scroll"});
        const sim::RawFrame& f = board.frame_after_wait();
        ASSERT_EQ(f.width, 640);
        for (int y : {0, 100, 447}) {
            for (int x : {0, 3, 4, 7, 200}) {
                const int band = (x % 8 < 4 || c.wide) ? y / 16 + 1 : y / 16;
                EXPECT_EQ(f.at(x, y), band_pixel(band, x)) << c.fault << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(f.at(8, 452), band_pixel(29, 8));
        if (c.wide) {
            EXPECT_EQ(f.at(8, 470), 0u);
        }
    }
}

TEST(ScrollScreen, StandardAddressingMovesTheSame) {
    ScreenBoard board({.keys = "x"});
    board.capture_after_next_wait();
    test_wm1_scroll(0x5F, ADDRESSING_STANDARD, BANDS_CPU);
    const sim::RawFrame& f = board.frame_after_wait();
    for (int y : {0, 150, 447}) EXPECT_EQ(f.at(77, y), band_pixel(y / 16 + 1, 77)) << y;
}

TEST(ScrollScreen, SixteenBitBandsScrollInModeSixtyFour) {
    ScreenBoard board({.keys = "x"});
    board.capture_after_next_wait();
    test_wm1_scroll(0x64, ADDRESSING_X8, BANDS_EXPAND);
    const sim::RawFrame& f = board.frame_after_wait();
    for (int y : {0, 300}) EXPECT_EQ(f.at(77, y), band_pixel(y / 16 + 1, 77) * 0x0101) << y;
}

TEST(ScrollScreen, EndsAtTheTimeOutUnderSlashT) {
    ScreenBoard board;
    const uint32_t start = time_seconds();
    test_wm1_scroll(0x5F, ADDRESSING_X8, BANDS_EXPAND);
    EXPECT_EQ(session.write_mode_last_key, STEP_TIMED_OUT);
    EXPECT_GE(time_seconds() - start, 3u);
    EXPECT_LE(time_seconds() - start, 5u);
}

TEST(ScrollScreen, UsedUpScriptEndsTheRunLikeOtherWaits) {
    ScreenBoard board({.keys = "Wait:1s", .timed_waits = false});
    EXPECT_THROW(test_wm1_scroll(0x5F, ADDRESSING_X8, BANDS_EXPAND), OperatorGone);
}

// A stuck GR05 bit 2 leaves write mode 0: under x8 addressing each data
// byte FFh fills its whole block, whatever the colour registers hold.
TEST(FillScreen, StuckWriteModeBitShowsAsWhiteBands) {
    ScreenBoard board({.faults = {"GR05.2=0"}});
    test_wm4_fill(0x5F, 0xFF);
    ASSERT_EQ(board.frames().size(), 2u);
    EXPECT_EQ(board.frames()[1].at(100, 40), 0xFFu);
    EXPECT_EQ(board.frames()[1].at(100, 470), 0u);
}

TEST(RunAll, EscStopsAfterTheTestItEnded) {
    ScreenBoard board({.keys = "Esc"});
    run_all_write_mode_tests(run_test);
    EXPECT_EQ(board.wait_names(), std::vector<std::string>{"wait_scroll"});
}

TEST(RunAll, CoversNinetyOneToOneHundredOnFamilyTwo) {
    ScreenBoard board({.model = "KT-201-B"});
    run_all_write_mode_tests(run_test);
    // 91 scroll, 92 fill, 93 two masks (each a poll and a wait under /t),
    // 94 five, 95, 96, 97 scroll, 98, then 99 four and 100 eight.
    size_t scrolls = 0, continues = 0;
    for (const std::string& w : board.wait_names()) {
        scrolls += w == "wait_scroll";
        continues += w == "wait_continue";
    }
    EXPECT_EQ(scrolls, 2u);
    EXPECT_EQ(continues, 12u);
    EXPECT_EQ(get_bios_mode(), 3);
}

TEST(Menu, FamilyTwoShowsItsTenTestsAndRunAll) {
    struct Case {
        const char* model;
        int items;
    };
    for (const Case& c : {Case{"KT-201", 11}, Case{"KT-50X", 19}}) {
        ScreenBoard board({.model = c.model, .keys = "Esc"});
        set_bios_mode(3);
        std::string last_item;
        board.pc().platform().set_wait_hook([&](const char*, const ScreenLabel&) {
            last_item = screen_text(4 + c.items - 1, 4, 39);
        });
        session.selection_index = 0;
        write_mode_menu(run_test);
        EXPECT_EQ(session.menu_request, 5);
        EXPECT_EQ(last_item, " Run all Write Mode tests listed above.") << c.model;
    }
}

}  // namespace
