// The cursor tests as the operator meets them: from the dispatcher with the
// chip gates, from the cursor menu with the items of each chip, the mouse
// test with and without a driver, a click or a key during a loop, and the
// default set of the display sequence.
#include <gtest/gtest.h>

#include <string>

#include "cursor/cursor_board.h"
#include "diag/cursor/cursor_items.h"
#include "diag/cursor/cursor_menu.h"
#include "diag/cursor/cursor_tests.h"
#include "driver/program_main.h"
#include "driver/registry/dispatcher.h"
#include "menu/text_screen.h"
#include "platform/bios_data_area.h"
#include "platform/platform.h"
#include "session/session.h"

namespace {

using cursor_test::CursorBoard;
using cursor_test::WaitShot;

std::vector<WaitShot> waits_named(const CursorBoard& board, const std::string& name) {
    std::vector<WaitShot> out;
    for (const WaitShot& s : board.shots)
        if (s.wait == name) out.push_back(s);
    return out;
}

TEST(CursorDispatch, XyTestEndsOnTheLastDiagonalStep) {
    CursorBoard board;
    run_test(63);
    const auto waits = waits_named(board, "wait_continue");
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0].mode, 0x12);
    EXPECT_TRUE(waits[0].cursor.enabled);
    EXPECT_FALSE(waits[0].cursor.large);
    EXPECT_EQ(waits[0].cursor.x, 1);
    EXPECT_EQ(waits[0].cursor.y, 479);
    EXPECT_EQ(session.cursor_variant, 3);
    EXPECT_EQ(board.bios_mode(), 0x03);
    EXPECT_FALSE(board.chip().state().cursor.enabled) << "every test leaves the cursor off";
}

TEST(CursorDispatch, SixtyFourBySixtyFourOnlyWhereChipAndMemoryAllow) {
    struct Row {
        const char* model;
        uint32_t memory_kb;
        bool runs;
    };
    const Row rows[] = {{"KT-202", 512, false}, {"KT-102", 1024, false}, {"KT-202", 1024, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.model) + " " + std::to_string(r.memory_kb) + " KB");
        CursorBoard board({.model = r.model, .memory_kb = r.memory_kb});
        run_test(67);
        const auto waits = waits_named(board, "wait_continue");
        ASSERT_EQ(waits.size(), r.runs ? 1u : 0u);
        if (r.runs) {
            EXPECT_TRUE(waits[0].cursor.large);
            EXPECT_EQ(waits[0].cursor.y, 479);
        }
    }
}

TEST(CursorDispatch, PatternAddressTestEndsOnTheLastPattern) {
    CursorBoard board({.model = "KT-202", .memory_kb = 1024});
    run_test(64);  // 16 patterns of 64x64, one a second
    const auto waits = waits_named(board, "wait_continue");
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0].cursor.pattern_offset, 15u * 1024) << "SR13 = 4 x 15";
    EXPECT_EQ(waits[0].cursor.x, 319);
    EXPECT_EQ(waits[0].cursor.y, 239);
}

struct MenuCase {
    const char* model;
    uint32_t memory_kb;
    int first, count;
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.model << " " << c.memory_kb << " KB"; }

class CursorMenuItems : public ::testing::TestWithParam<MenuCase> {};

TEST_P(CursorMenuItems, ShowWhatTheChipCanRun) {
    const MenuCase& c = GetParam();
    CursorBoard board({.model = c.model, .memory_kb = c.memory_kb, .keys = "Esc"});
    std::vector<std::string> lines;
    board.pc().platform().set_wait_hook([&](const char* wait, const ScreenLabel&) {
        if (std::string(wait) != "menu_select") return;
        for (int row = 10; row < 10 + 19; ++row) lines.push_back(screen_text(row, 15, 50));
    });
    session.selection_index = 0;
    EXPECT_EQ(run_cursor_menu(), 5) << "Esc goes back to the main menu";
    ASSERT_EQ(lines.size(), 19u);
    for (int i = 0; i < c.count; ++i) {
        EXPECT_NE(lines[i].find(CURSOR_ITEMS[c.first + i]), std::string::npos) << "line " << i << ": " << lines[i];
    }
    for (const char* item : CURSOR_ITEMS)
        EXPECT_EQ(lines[c.count].find(item), std::string::npos) << "below the last item: " << item;
}

INSTANTIATE_TEST_SUITE_P(PerChip, CursorMenuItems,
                         ::testing::Values(MenuCase{"KT-102", 512, 0, 4}, MenuCase{"KT-202", 512, 0, 4},
                                           MenuCase{"KT-202", 1024, 0, 16}, MenuCase{"KT-302", 2048, 0, 18},
                                           MenuCase{"KT-303", 2048, 0, 16}, MenuCase{"KT-60X", 2048, 8, 8}));

TEST(CursorMenu, KtSixtyXKeepsTheSelectionInTheFullTable) {
    CursorBoard board({.model = "KT-60X", .keys = "Down Enter"});
    session.selection_index = 8;
    EXPECT_EQ(run_cursor_menu(), 3) << "after a test the main menu opens the cursor menu again";
    EXPECT_EQ(session.selection_index, 9);
    const auto waits = waits_named(board, "wait_continue");
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0].mode, 0x64) << "item 9: the X/Y test in mode 64h";
    EXPECT_EQ(waits[0].cursor.store_base, 0x1FE000u);
}

TEST(CursorMenu, MouseTestWithoutADriverSaysSoAndTakesAKey) {
    // An extended key is taken whole: its scan code would move the menu's bar.
    for (const char* keys : {"Enter Space", "Enter Down"}) {
        CursorBoard board({.keys = keys, .mouse_driver = false});
        session.selection_index = 14;
        EXPECT_EQ(run_cursor_menu(), 3);
        EXPECT_NE(board.pc().console().find("ERROR:  This test requires a Microsoft compatible\n"
                                            "        mouse driver be loaded first!\n\n"
                                            "Press almost any key to continue..."),
                  std::string::npos);
        EXPECT_EQ(board.bios_mode(), 0x03);
        EXPECT_FALSE(key_pending()) << keys << ": the key was taken";
    }
}

TEST(CursorMenu, MouseTestFollowsThePointer) {
    // Item 14, mode 5Fh; while the loop runs the mouse moves, then a key
    // ends it and the wait after it shows the cursor where the mouse is.
    CursorBoard board({.keys = "Down*14 Enter \"5F\" Enter", .timed_waits = false});
    sim::Machine& m = board.pc().machine();
    int polls = 0;
    board.pc().platform().set_idle_hook([&] {
        if (!m.chip().state().cursor.enabled) return;
        ++polls;
        if (polls == 100) m.mouse().move_to(200, 100);
        if (polls == 200) m.keyboard().press({0x0D, 0x1C});
    });
    session.selection_index = 0;
    EXPECT_EQ(run_cursor_menu(), 3);
    const auto waits = waits_named(board, "wait_continue");
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0].mode, 0x5F);
    EXPECT_EQ(waits[0].cursor.x, 200);
    EXPECT_EQ(waits[0].cursor.y, 100);
    EXPECT_FALSE(waits[0].cursor.large);
    EXPECT_EQ(session.cursor_variant, 3);
}

// A program run in the main menu, driven by keys: the title screen, the
// cursor menu (right column, row 17), then `items` (each ends with its
// test's continue key), back and out. The name and mode at each wait the
// tests make, in order.
struct NamedWait {
    std::string name;
    uint8_t mode;
    bool operator==(const NamedWait&) const = default;
};

void PrintTo(const NamedWait& w, std::ostream* os) { *os << "\"" << w.name << "\" mode " << std::hex << int(w.mode); }

std::vector<NamedWait> menu_session_waits(const char* model, const std::string& items) {
    SimulatedPc pc({.model = model,
                    .keys = "Space Right Down*15 Enter " + items + " Esc Esc"});
    std::vector<NamedWait> waits;
    pc.platform().set_wait_hook([&](const char* wait, const ScreenLabel& screen) {
        const char* context = screen.title;
        const std::string w = wait;
        if (w == "wait_continue") waits.push_back({context, peek_byte(0x40, bda::VIDEO_MODE)});
    });
    const char* argv[] = {"kalvix", "/m"};
    EXPECT_EQ(program_main(2, argv), 0);
    pc.platform().set_wait_hook({});
    return waits;
}

// Each test chosen from the menu waits (and is photographed) under its own
// name, the dispatcher's name of its variant's entry, not the name of what
// ran before it.
TEST(CursorMenuSession, EachTestWaitsUnderItsOwnName) {
    EXPECT_EQ(menu_session_waits("KT-50X", "Down Enter Space Down*10 Enter Space"),
              (std::vector<NamedWait>{{"32x32 HWC Cursor Attributes Test", 0x12},
                                      {"64x64 HWC Cursor X/Y Position Test", 0x5F}}));
    // The KT-60X's first line is item 8, the X/Y test in mode 5Fh.
    EXPECT_EQ(menu_session_waits("KT-60X", "Enter Space"),
              (std::vector<NamedWait>{{"32x32 HWC Cursor X/Y Position Test", 0x5F}}));
    // The mouse test has no entry: a name of its own.
    EXPECT_EQ(menu_session_waits("KT-50X", "Down*15 Enter \"5F\" Enter Space"),
              (std::vector<NamedWait>{{"64x64 HWC Freestyle Test", 0x5F}}));
}

// The mouse test's loop is an operator wait of its own: under /t it ends
// at the time-out, and the continue wait follows.
TEST(CursorLoops, MouseTestEndsAtTheTimeOutUnderSlashT) {
    CursorBoard board;
    const uint32_t start = time_seconds();
    cursor_test_freestyle(0x12);
    EXPECT_GE(time_seconds() - start, 3u);
    std::vector<std::string> names;
    for (const WaitShot& s : board.shots) names.push_back(s.wait);
    EXPECT_EQ(names, (std::vector<std::string>{"wait_freestyle", "wait_continue"}));
    EXPECT_EQ(board.bios_mode(), 0x03);
}

TEST(CursorLoops, AClickEndsTheLoopAndSkipsTheWait) {
    CursorBoard board({.timed_waits = false});
    sim::Machine& m = board.pc().machine();
    bool clicked = false;
    board.pc().platform().set_idle_hook([&] {
        if (!clicked && m.chip().state().cursor.enabled && m.chip().state().cursor.y >= 100) {
            m.mouse().click(sim::MouseButton::Left);
            clicked = true;
        }
    });
    run_test(63);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(session.cursor_aborted, 1);
    EXPECT_TRUE(waits_named(board, "wait_continue").empty());
    EXPECT_EQ(board.bios_mode(), 0x03);

    // The next test is not cut short by that click.
    board.pc().platform().set_idle_hook(nullptr);
    CursorBoard again({.keys = "Enter", .timed_waits = false});
    run_test(63);
    EXPECT_EQ(session.cursor_aborted, 0);
    EXPECT_EQ(waits_named(again, "wait_continue").size(), 1u);
}

TEST(CursorLoops, AKeyEndsTheLoopAndTheWaitTakesIt) {
    CursorBoard board({.timed_waits = false});
    sim::Machine& m = board.pc().machine();
    uint16_t y_at_key = 0;
    board.pc().platform().set_idle_hook([&] {
        if (y_at_key == 0 && m.chip().state().cursor.enabled && m.chip().state().cursor.y >= 50) {
            y_at_key = m.chip().state().cursor.y;
            m.keyboard().press({0x0D, 0x1C});
        }
    });
    run_test(63);  // the wait gets the key; nothing is left to read
    const auto waits = waits_named(board, "wait_continue");
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0].cursor.y, y_at_key) << "the loop stopped at the step the key came in";
    EXPECT_FALSE(m.keyboard().has_key());
}

TEST(CursorDefault, TheSetOfEachChip) {
    struct Row {
        const char* model;
        uint32_t memory_kb;
        bool full;
        std::vector<std::pair<uint8_t, bool>> screens;  // mode and 64x64 at each wait
    };
    const Row rows[] = {
        {"KT-102", 512, false, {{0x12, false}}},
        {"KT-202", 1024, false, {{0x12, false}, {0x12, true}}},
        {"KT-60X", 2048, false, {{0x5F, false}, {0x5F, true}}},
        {"KT-102", 512, true, {{0x12, false}, {0x12, false}, {0x12, false}, {0x12, false}}},
        {"KT-60X", 2048, true,
         {{0x5F, false}, {0x64, false}, {0x66, false}, {0x5F, true}, {0x64, true}, {0x66, true}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.model) + (r.full ? " full set" : ""));
        CursorBoard board({.model = r.model, .memory_kb = r.memory_kb});
        run_cursor_default(r.full);
        const auto waits = waits_named(board, "wait_continue");
        ASSERT_EQ(waits.size(), r.screens.size());
        for (size_t i = 0; i < waits.size(); ++i) {
            EXPECT_EQ(waits[i].mode, r.screens[i].first) << i;
            EXPECT_EQ(waits[i].cursor.large, r.screens[i].second) << i;
        }
    }
}

}  // namespace
