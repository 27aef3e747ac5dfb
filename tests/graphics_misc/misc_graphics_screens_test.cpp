// The miscellaneous graphics screens on the simulated board: pictures and
// register values against hand-worked figures, and a fault per feature
// (character map select, pixel panning, line compare) showing in the frame
// where it should.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/screen_board.h"
#include "diag/graphics_misc/graphics_helpers.h"
#include "diag/graphics_misc/misc_graphics.h"
#include "driver/registry/dispatcher.h"
#include "display/chip_display.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_calls.h"
#include "video/bios_modes.h"
#include "video/dac_entries.h"
#include "video/vga_registers.h"

namespace {

constexpr uint64_t ONE_FRAME_NS = 20'000'000;  // longer than any frame of these modes

const sim::VgaState& chip_state(ScreenBoard& board) { return board.pc().machine().chip().state(); }

// The frame a little later than now: the latched registers taken in.
sim::RawFrame settled_frame(ScreenBoard& board) {
    sim::RawFrame f;
    sim::render_chip(board.pc().machine().chip(), board.pc().machine().clock().now_ns() + ONE_FRAME_NS, f);
    return f;
}

// The settled frame at each operator wait.
struct WaitFrames {
    std::vector<sim::RawFrame> frames;
    std::vector<sim::VgaState> states;
    explicit WaitFrames(ScreenBoard& board) {
        board.pc().platform().set_wait_hook([this, &board](const char*, const ScreenLabel&) {
            frames.push_back(settled_frame(board));
            states.push_back(chip_state(board));
        });
    }
};

// Pixel (x, y) of a glyph row as the monitor shows a text cell.
bool glyph_dot(uint8_t bits, int dot) { return dot < 8 && (bits & (0x80 >> dot)); }

TEST(CharacterSets, BothMapsOnOneScreen) {
    struct Case {
        const char* fault;
        bool right_is_8x8;
    };
    for (const Case& c : {Case{"", true}, Case{"SR03.2=0", false}}) {
        ScreenBoardOptions o;
        if (c.fault[0]) o.faults = {c.fault};
        ScreenBoard board(o);
        const REGS font8 = bios_video_bytes(0x11, 0x30, 0x03, 0, 0, 0, 0, 0);
        WaitFrames waits(board);
        test_512_characters();
        ASSERT_EQ(waits.frames.size(), 1u);
        const sim::RawFrame& f = waits.frames[0];
        const sim::VgaState& s = waits.states[0];
        EXPECT_EQ(s.attr[0x12] & 0x0F, 0x07);
        // 'A' (41h): chart row 10, columns 7 and 47 (1-based); nine-dot cells.
        for (int row = 0; row < 16; ++row) {
            const uint8_t left = board.glyph_row('A', row);
            const uint8_t right = !c.right_is_8x8 ? left
                                  : row < 8 ? peek_byte(font8.es, static_cast<uint16_t>(font8.bp + 8 * 'A' + row))
                                            : 0;
            for (int dot = 0; dot < 9; ++dot) {
                EXPECT_EQ(f.at(6 * 9 + dot, 9 * 16 + row), glyph_dot(left, dot) ? 7u : 0u) << c.fault << row;
                // Attribute 0Fh through colour plane enable 07h: grey, not white.
                EXPECT_EQ(f.at(46 * 9 + dot, 9 * 16 + row), glyph_dot(right, dot) ? 7u : 0u) << c.fault << row;
            }
        }
    }
}

TEST(CharacterSets, ChartCornersAndHeader) {
    ScreenBoard board;
    std::vector<uint16_t> cells;
    board.pc().platform().set_wait_hook([&](const char*, const ScreenLabel&) {
        for (auto [row, column] : {std::pair{5, 4}, {5, 44}, {20, 34}, {20, 74}, {0, 31}, {1, 0}, {23, 79}})
            cells.push_back(peek_word(0xB800, static_cast<uint16_t>((row * 80 + column) * 2)));
    });
    test_512_characters();
    EXPECT_EQ(cells, (std::vector<uint16_t>{0x0700, 0x0F00, 0x07FF, 0x0FFF, 0x3000 | '5', 0x17B3, 0x3020}));
}

TEST(LoadGlyphs, PlaneTwoThenTextAccessAgain) {
    ScreenBoard board;
    set_bios_mode(3);
    uint8_t glyph[64];
    for (int i = 0; i < 64; ++i) glyph[i] = static_cast<uint8_t>(i + 1);
    load_glyphs(glyph, 0x210, 2);
    const auto vram = board.pc().machine().chip().vram();
    EXPECT_EQ(vram[(0x210 * 32 + 0) * 4 + 2], 1);
    EXPECT_EQ(vram[(0x211 * 32 + 31) * 4 + 2], 64);
    EXPECT_EQ(vram[(0x210 * 32) * 4 + 0], 0x20) << "plane 0 untouched (a blank of the cleared screen)";
    EXPECT_EQ(seq_read(0x02), 0x03);
    EXPECT_EQ(seq_read(0x04), 0x02);  // 03h written; bit 0 does not exist
    EXPECT_EQ(gc_read(0x05), 0x10);
    EXPECT_EQ(gc_read(0x06), 0x0E);
}

// pan_to (317, 317) with 16-line characters on the 100-column screen:
// start 19 x 100 + 39, row scan 13, panning 5 (six dots of a nine-dot cell).
// AR13 bit 2 stuck low leaves panning 1: the picture sits four dots right.
TEST(PanAndScroll, LastStepAsHandWorked) {
    ScreenBoard good_board;
    WaitFrames good(good_board);
    test_pan_scroll();
    ASSERT_EQ(good.states.size(), 1u);
    const sim::VgaState& s = good.states[0];
    EXPECT_EQ(s.crtc[0x0C] << 8 | s.crtc[0x0D], 1939);
    EXPECT_EQ(s.crtc[0x08], 13);
    EXPECT_EQ(s.attr[0x13], 5);
    EXPECT_EQ(s.crtc[0x13], 50);

    ScreenBoard faulty_board({.faults = {"AR13.2=0"}});
    WaitFrames faulty(faulty_board);
    test_pan_scroll();
    ASSERT_EQ(faulty.frames.size(), 1u);
    const sim::RawFrame& g = good.frames[0];
    const sim::RawFrame& b = faulty.frames[0];
    // Text row 21 (1-based) is the second row on the screen, from scan
    // line 16 - 13 = 3.
    int lit = 0;
    for (int x = 0; x + 4 < g.width; ++x) {
        EXPECT_EQ(g.at(x, 11), b.at(x + 4, 11)) << x;
        lit += g.at(x, 11) != 0;
    }
    EXPECT_GT(lit, 20) << "the text is on that line";
}

// The start address is written during the display and taken at the next
// retrace, so a picture right after the write still shows the old one.
TEST(PanAndScroll, StartAddressWaitsForTheRetrace) {
    ScreenBoard board;
    set_bios_mode(3);
    for (uint16_t i = 0; i < 2000; ++i) poke_word(0xB800, static_cast<uint16_t>(2 * i), static_cast<uint16_t>(0x0700 | ('A' + i / 80 % 26)));
    const sim::RawFrame before = settled_frame(board);
    pan_to(0, 16);  // one text row down
    const sim::RawFrame now = board.frame_now();
    const sim::RawFrame later = settled_frame(board);
    EXPECT_EQ(now.pixels, before.pixels);
    // Panning 0 in nine-dot text shifts by one dot (8 is none).
    for (int x = 0; x + 1 < 720; ++x) EXPECT_EQ(later.at(x, 5), before.at(x + 1, 16 + 5)) << x;
}

// Line compare 200 splits below scan line 200: the lines after it show the
// screen from its top. CR18 bit 7 stuck low makes it 72.
TEST(SplitScreen, LineCompareSplitsWhereWritten) {
    struct Case {
        const char* fault;
        int split_after;
    };
    for (const Case& c : {Case{"", 200}, Case{"CR18.7=0", 72}}) {
        ScreenBoardOptions o;
        if (c.fault[0]) o.faults = {c.fault};
        ScreenBoard board(o);
        set_bios_mode(3);
        for (uint16_t i = 0; i < 2000; ++i)
            poke_word(0xB800, static_cast<uint16_t>(2 * i), static_cast<uint16_t>(0x0700 | ('A' + i / 80)));
        const sim::RawFrame whole = settled_frame(board);
        set_split_line(200);
        const sim::RawFrame split = settled_frame(board);
        for (int y : {0, c.split_after}) EXPECT_EQ(split.at(17, y), whole.at(17, y)) << c.fault << " line " << y;
        for (int row = 0; row < 6; ++row) {
            for (int x = 0; x < 72; ++x) {
                EXPECT_EQ(split.at(x, c.split_after + 1 + row), whole.at(x, row)) << c.fault << " " << x << "," << row;
            }
        }
    }
}

TEST(SplitScreen, SweepEndsBelowTheScreenAfterOneRetraceEach) {
    ScreenBoard board;
    WaitFrames waits(board);
    const uint32_t start = time_ms();
    test_split_screen();
    ASSERT_EQ(waits.states.size(), 1u);
    const sim::VgaState& s = waits.states[0];
    EXPECT_EQ(s.crtc[0x18], 480 & 0xFF);
    EXPECT_EQ(s.crtc[0x07] & 0x10, 0x10);
    EXPECT_EQ(s.crtc[0x09] & 0x40, 0);
    // 721 line values, each after the start of a retrace of a 70 Hz frame.
    EXPECT_GE(time_ms() - start, 720u * 14u);
}

// Without vertical retrace the waits give up instead of hanging.
TEST(RetraceWaits, BoundedOnABoardWithoutRetrace) {
    ScreenBoard board({.faults = {"STATUS.3=0"}});
    set_bios_mode(3);
    set_split_line(300);
    pan_to(9, 20);
    EXPECT_EQ(crtc_read(0x18), 300 & 0xFF);
    EXPECT_EQ(crtc_read(0x08), 4);
}

TEST(UnchainedMode, QuadrantsAndTitle) {
    ScreenBoard board;
    WaitFrames waits(board);
    test_360x480();
    ASSERT_EQ(waits.frames.size(), 1u);
    const sim::RawFrame& f = waits.frames[0];
    ASSERT_EQ(f.width, 360);
    ASSERT_EQ(f.height, 480);
    EXPECT_EQ(f.at(10, 100), 100u);
    EXPECT_EQ(f.at(200, 300), 20u);
    EXPECT_EQ(f.at(10, 300), 70u);
    EXPECT_EQ(f.at(200, 239), static_cast<uint32_t>((200 - 239 + 1) & 0xFF));
    EXPECT_EQ(f.at(359, 479), 179u);
    // The title's first character '3' at x 11, y 16.
    for (int row = 0; row < 16; ++row) {
        const uint8_t bits = board.glyph_row('3', row);
        for (int dot = 0; dot < 8; ++dot) {
            const uint32_t under = static_cast<uint32_t>(16 + row);  // top left quadrant: colour y
            EXPECT_EQ(f.at(11 + dot, 16 + row), glyph_dot(bits, dot) ? 15u : under) << row << " " << dot;
        }
    }
}

TEST(ScanLines, TwoHundredThreeFiftyFourHundred) {
    ScreenBoard board;
    WaitFrames waits(board);
    test_scan_lines();
    ASSERT_EQ(waits.frames.size(), 3u);
    const int heights[3] = {400, 350, 400};
    const int glyph_rows[3] = {8, 14, 16};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(waits.frames[i].height, heights[i]) << i;
        EXPECT_EQ((waits.states[i].crtc[0x09] & 0x1F) + 1, glyph_rows[i]) << i;
    }
}

TEST(TwelveRows, EightBySixteenOnTwoHundredLines) {
    ScreenBoard board;
    WaitFrames waits(board);
    test_12x80_text();
    ASSERT_EQ(waits.frames.size(), 1u);
    EXPECT_EQ(waits.frames[0].height, 400);  // 200 lines, each shown twice
    EXPECT_EQ(waits.states[0].crtc[0x09] & 0x9F, 0x8F);
    EXPECT_EQ(session.no_side_texts, 0);
    EXPECT_EQ(bios_data_byte(0x89) & 0x90, 0x10) << "400 lines again for the next text mode";
}

TEST(GraySumming, ChartInGreyThenSummingOff) {
    ScreenBoard board;
    WaitFrames waits(board);
    test_gray_summing();
    ASSERT_FALSE(waits.states.empty());
    const sim::VgaState& s = waits.states.back();
    int coloured = 0;
    for (const auto& e : s.dac) coloured += !(e[0] == e[1] && e[1] == e[2]);
    EXPECT_EQ(coloured, 0);
    EXPECT_EQ(bios_data_byte(0x89) & 0x02, 0) << "summing off";
    EXPECT_EQ(session.gray_sum_on, 0);
}

TEST(StaticDac, WheelThenRamps) {
    ScreenBoard board;
    WaitFrames waits(board);
    test_static_dac_screens();
    ASSERT_EQ(waits.frames.size(), 2u);
    for (const sim::RawFrame& f : waits.frames) {
        EXPECT_EQ(f.at(29, 0), 0u);
        EXPECT_EQ(f.at(30, 0), 1u);
        EXPECT_EQ(f.at(284, 199), 255u);
        EXPECT_EQ(f.at(285, 100), 0u);
        EXPECT_EQ(f.at(286, 100), 1u);
    }
    const auto& wheel = waits.states[0].dac;
    EXPECT_EQ(std::vector<int>(wheel[40], wheel[40] + 3), (std::vector<int>{63, 16, 0}));
    EXPECT_EQ(std::vector<int>(wheel[230], wheel[230] + 3), (std::vector<int>{51, 51, 51}));
    const auto& ramps = waits.states[1].dac;
    EXPECT_EQ(std::vector<int>(ramps[70], ramps[70] + 3), (std::vector<int>{0, 6, 0}));
    EXPECT_EQ(std::vector<int>(ramps[200], ramps[200] + 3), (std::vector<int>{8, 8, 8}));
}

TEST(RotateDac, EntryZeroGoesToTheTop) {
    ScreenBoard board;
    set_bios_mode(0x13);
    dac_write_entry(0, {1, 2, 3});
    rotate_dac_entry(0);
    port_out(0x3C7, 0xFF);
    EXPECT_EQ(port_in(0x3C9), 1);
    EXPECT_EQ(port_in(0x3C9), 2);
    EXPECT_EQ(port_in(0x3C9), 3);
}

TEST(RotateDac, PictureRotatesForTwoSecondsUnderSlashT) {
    ScreenBoard board;
    WaitFrames waits(board);
    const uint32_t start = time_ms();
    test_rotate_dac();
    ASSERT_EQ(waits.frames.size(), 1u);
    const sim::RawFrame& f = waits.frames[0];
    EXPECT_EQ(f.at(0, 0), 0u);
    EXPECT_EQ(f.at(300, 198), 300u - 256);
    // Row 199 of the picture is the last pair of the 400 scan lines.
    EXPECT_EQ(f.at(0, 399), 1u);
    EXPECT_EQ(f.at(1, 399), 0u);
    EXPECT_EQ(f.at(300, 397), 300u - 256);
    EXPECT_GE(time_ms() - start, 2000u);
    EXPECT_EQ(get_bios_mode(), 3);
    port_out(0x3C7, 0xF7);
    for (int i = 0; i < 27; ++i) EXPECT_EQ(port_in(0x3C9), 0) << i;
}

TEST(RotateDac, AKeyStopsItWithoutSlashT) {
    ScreenBoard board({.keys = "Space", .timed_waits = false});
    test_rotate_dac();
    EXPECT_EQ(get_bios_mode(), 3);
}

TEST(Menu, EightOrTwelveItems) {
    struct Case {
        const char* model;
        int items;
        const char* last;
    };
    for (const Case& c : {Case{"KT-304", 8, "Reset DAC, Display Static Screens"},
                          Case{"KT-60X", 12, "Hidden DAC Register: 3-3-2, 8-bit RGB test"}}) {
        ScreenBoard board({.model = c.model, .keys = "Esc"});
        set_bios_mode(3);
        std::string last, below;
        board.pc().platform().set_wait_hook([&](const char*, const ScreenLabel&) {
            for (int i = 0; i < 44; ++i) {
                last += static_cast<char>(peek_byte(0xB800, static_cast<uint16_t>(((8 + c.items - 1) * 80 + 17 + i) * 2)));
            }
        });
        session.selection_index = 0;
        run_misc_graphics_menu(run_test);
        EXPECT_EQ(session.menu_request, 5);
        EXPECT_EQ(last.substr(0, std::string(c.last).size()), c.last) << c.model;
    }
}

// The highlight bar is 48 cells wide, columns 17 to 64; the box's right
// frame in column 65 stays.
TEST(Menu, HighlightBarInsideTheFrame) {
    ScreenBoard board({.model = "KT-304", .keys = "Esc"});
    set_bios_mode(3);
    std::vector<uint16_t> row9;
    board.pc().platform().set_wait_hook([&](const char*, const ScreenLabel&) {
        for (int column = 0; column < 80; ++column)
            row9.push_back(peek_word(0xB800, static_cast<uint16_t>((8 * 80 + column) * 2)));
    });
    session.selection_index = 0;
    run_misc_graphics_menu(run_test);
    ASSERT_EQ(row9.size(), 80u);
    int first = -1, last = -1;
    for (int column = 0; column < 80; ++column) {
        if ((row9[column] >> 8) != 0x4F) continue;
        if (first < 0) first = column;
        last = column;
    }
    EXPECT_EQ(first, 16);
    EXPECT_EQ(last, 63);
    EXPECT_EQ(row9[64] & 0xFF, 0xB3) << "the right frame";
}

// Position 8 of the menu, with the mode entry cancelled (Esc) or 99 entered.
TEST(DataGenerator, CancelledEntryTestsNothing) {
    for (const char* keys : {"Enter Esc", "Enter \"99\" Enter"}) {
        ScreenBoard board({.model = "KT-60X", .keys = keys});
        set_bios_mode(3);
        session.selection_index = 8;
        run_misc_graphics_menu(run_test);
        EXPECT_EQ(session.menu_chain, 1) << keys;
        EXPECT_EQ(session.menu_request, 8) << keys;
        EXPECT_EQ(session.verbose, 1);
        EXPECT_EQ(session.data_generator, 0);
        EXPECT_EQ(session.signature_tests, 0);
        EXPECT_EQ(session.signature_output, 0);
    }
}

// A mode the board does not set: said on the text screen with the bell,
// one wait, and the flags as the entry found them.
TEST(DataGenerator, OutputOfAModeTheBoardLacksIsReported) {
    ScreenBoard board({.model = "KT-60X", .keys = "Enter \"2A\" Enter"});
    set_bios_mode(3);
    board.pc().clear_console();
    std::vector<std::string> waits;
    board.pc().platform().set_wait_hook([&](const char* wait, const ScreenLabel&) {
        // Leave out the menu's and the entry field's own waits.
        if (std::string(wait) != "menu_select" && std::string(wait) != "wait_step_key") waits.emplace_back(wait);
    });
    session.selection_index = 8;
    run_misc_graphics_menu(run_test);
    EXPECT_EQ(board.pc().console(), "Mode 2Ah is not available...\n\a");
    EXPECT_EQ(waits, (std::vector<std::string>{"wait_key_or_click"}));
    EXPECT_EQ(board.bios_mode(), 3);
    EXPECT_EQ(session.menu_chain, 0);
    EXPECT_EQ(session.verbose, 1);
    EXPECT_EQ(session.data_generator, 0);
    EXPECT_EQ(session.signature_tests, 0);
    EXPECT_EQ(session.signature_output, 0);
}

}  // namespace

namespace {

// Menu positions 10 and 11: the palette chart with the hidden DAC register
// making the monitor take each byte as a grey level or as 3-3-2 RGB.
TEST(HiddenDac, PixelFormatsTheMonitorShows) {
    struct Case {
        int16_t position;
        sim::PixelFormat format;
    };
    for (const Case& c : {Case{10, sim::PixelFormat::Grey8}, Case{11, sim::PixelFormat::Rgb332}}) {
        ScreenBoard board({.model = "KT-60X", .keys = "Enter"});
        set_bios_mode(3);
        WaitFrames waits(board);
        session.selection_index = c.position;
        run_misc_graphics_menu(run_test);
        ASSERT_GE(waits.frames.size(), 2u);
        EXPECT_EQ(waits.frames.back().format, c.format) << c.position;
        EXPECT_EQ(session.menu_request, 8);
    }
}

}  // namespace

namespace {

// Position 9 runs the data generator over every mode of its list the board
// sets and leaves the signature flags as it found them, verbose on.
TEST(DataGenerator, TestsRunThroughTheModeList) {
    ScreenBoard board({.model = "KT-60X", .keys = "Enter"});
    set_bios_mode(3);
    session.selection_index = 9;
    run_misc_graphics_menu(run_test);
    EXPECT_EQ(session.menu_request, 8);
    EXPECT_EQ(session.verbose, 1);
    EXPECT_EQ(session.data_generator, 0);
    EXPECT_EQ(session.signature_tests, 0);
    EXPECT_EQ(session.signature_output, 0);
}

}  // namespace

namespace {

// A test chosen from the menu waits (and is photographed) under its own
// name: the dispatcher's test name where it has one, as from a script,
// else the name of its menu item.
TEST(MiscGraphicsMenu, EachTestWaitsUnderItsOwnName) {
    const char* const NAMES[] = {
        "512 Character Test",         "Pan and Scroll Test",
        "Split Screen Test",          "360x480x256 Test Screen",
        "Summing to Gray Scale Test", "12x80 Text Mode Test",
        "Select Scan Lines Test Screens", "Reset DAC, Display Static Screens",
        "Data Generator Output",      "Data Generator Tests",
        "Hidden DAC 8-bit Gray Scale Test", "Hidden DAC 3-3-2 8-bit RGB Test",
    };
    for (int16_t position = 0; position < 12; ++position) {
        ScreenBoard board({.model = "KT-60X", .keys = position == 8 ? "Enter \"13\" Enter" : "Enter"});
        set_bios_mode(3);
        set_current_test_name("");
        std::vector<std::string> contexts;  // the menu's own waits left out
        board.pc().platform().set_wait_hook([&](const char* wait, const ScreenLabel& screen) {
        const char* context = screen.title;
            if (std::string(wait) != "menu_select") contexts.emplace_back(context);
        });
        session.selection_index = position;
        run_misc_graphics_menu(run_test);
        const size_t waits = contexts.size();
        for (const std::string& context : contexts) EXPECT_EQ(context, NAMES[position]);
        if (position != 9) {
            EXPECT_GT(waits, 0u) << NAMES[position];
        }
    }
}

}  // namespace
