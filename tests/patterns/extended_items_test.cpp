// The 62 extended pattern items and the two "Extended Mode Patterns" menus:
// the calls an item makes against the script name for the same screen, the
// lists each chip is offered, the seventy-five-hertz labels, and the
// menu's return codes with the highlight kept for the main menu.
#include "diag/patterns/extended_items.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/menu/menu_actions.h"
#include "driver/registry/dispatcher.h"
#include "patterns/pattern_board.h"
#include "session/session.h"
#include "video/bios_modes.h"

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

using Calls = std::vector<std::string>;

// On a KT-101 no extended mode is set but 800x600x16 (58h): an item makes
// its timing calls, its mode set fails and the frame goes back to mode 3
// without drawing.
Calls item_calls(int16_t item, const char* model = "KT-101") {
    // A fresh board for each call keeps one item's calls out of the list returned for the next.
    PatternBoard board({.model = model});
    run_extended_pattern_item(item);
    return board.log().timing_and_mode_calls();
}

// Runs a script name on the same model as item_calls, so that the two lists differ only by what
// the menu item and the script name send.
Calls script_calls(uint16_t index) {
    PatternBoard board({.model = "KT-101"});
    run_test(index);
    return board.log().timing_and_mode_calls();
}

// Tail of a refused mode: the not-available report sets mode 3 itself, and the return to text sets
// it once more.
const Calls NOT_SET = {"mode 03", "mode 03"};
// Tail of a mode that was set: after the picture there is only the return to text.
const Calls DRAWN = {"mode 03"};

// Takes the head by value, so appending leaves the caller's list alone. Three calls with the
// default tail make the five entries expected of a refused mode.
Calls with(Calls head, const Calls& tail = NOT_SET) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST(ExtendedItems, MenuAndScriptDifferWhereTheTablesSayAndNowhereElse) {
    struct Case {
        int16_t item;
        uint16_t script;
        Calls item_calls, script_calls;
    };
    // The first four rows differ in their timing calls, the next four are alike on both sides, and
    // the last differs only in its tail. Item 5, for example, sends 03 and 00 where script entry
    // 28 sends 01 and 03, yet both then ask for mode 5Ch.
    const Case cases[] = {
        {5, 28, with({"A2 al=03", "A3 al=00", "mode 5C"}), with({"A2 al=01", "A3 al=03", "mode 5C"})},
        {6, 29, with({"A2 al=04", "A3 al=00", "mode 5C"}), with({"A2 al=01", "A3 al=02", "mode 5C"})},
        {7, 30, with({"A2 al=05", "A3 al=00", "mode 5C"}), with({"A2 al=01", "A3 al=00", "mode 5C"})},
        {29, 119, with({"A4 al=03 ch=10", "mode 6D"}), with({"A2 al=07", "A3 al=00", "mode 6D"})},
        {13, 35, with({"A2 al=04", "A3 al=01", "mode 5F"}), with({"A2 al=04", "A3 al=01", "mode 5F"})},
        {43, 117, with({"A2 al=07", "A3 al=01", "mode 76"}), with({"A2 al=07", "A3 al=01", "mode 76"})},
        {28, 46, with({"A2 al=05", "A3 al=00", "mode 6D"}), with({"A2 al=05", "A3 al=00", "mode 6D"})},
        {41, 115, with({"A2 al=07", "A3 al=00", "mode 75"}), with({"A2 al=07", "A3 al=00", "mode 75"})},
        // Item 32 adds the odd-byte test (its own mode set, then mode 3);
        // the script name runs the 24-bit screen alone.
        {32, 49, with({"A2 al=03", "A3 al=00", "mode 71"}, {"mode 03", "mode 03", "mode 71", "mode 03", "mode 03"}),
         with({"A2 al=03", "A3 al=00", "mode 71"})},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(item_calls(c.item), ElementsAreArray(c.item_calls)) << "item " << c.item;
        EXPECT_THAT(script_calls(c.script), ElementsAreArray(c.script_calls)) << "script entry " << c.script;
    }
}

TEST(ExtendedItems, RateRowsAndWideScreens) {
    struct Case {
        int16_t item;
        Calls calls;
    };
    // Item 52 is the one row with the DRAWN tail, because 58h is the extended mode this board does
    // set. Item 0 makes no timing call at all and goes straight to mode 54h.
    const Case cases[] = {
        {48, with({"A4 al=10", "AF al=02", "mode 5F"})},
        {49, with({"A4 al=01 bh=04", "mode 65"})},
        {50, with({"A4 al=03 ch=30", "mode 6D"})},
        {51, with({"A4 al=02 bh=50", "mode 60"})},
        {52, with({"A4 al=01 bh=04", "mode 58"}, DRAWN)},
        {53, with({"A4 al=10", "AF al=02", "mode 64"})},
        {33, with({"A2 al=02", "A3 al=00", "mode 72"})},
        {30, with({"A2 al=00", "A3 al=00", "mode 6F"})},
        {44, with({"mode 78"})},  // the wide screens time after a mode set that took
        {57, with({"mode 7E"})},
        {0, {"mode 54", "mode 03"}},
    };
    for (const Case& c : cases) EXPECT_THAT(item_calls(c.item), ElementsAreArray(c.calls)) << "item " << c.item;
}

// The numbers cover rows of the table that have no call, such as 35 and 55, the first number past
// its end (62), a negative one and one far outside. An empty log means not even mode 3 is set for
// them.
TEST(ExtendedItems, ItemsWithoutACallAndNumbersOutsideTheTableRunNothing) {
    for (const int16_t item : {35, 55, 58, 62, -1, 1000}) EXPECT_THAT(item_calls(item), IsEmpty()) << item;
    // A row without a call still has a label, here a single space, while a number past the table
    // gives a null pointer. Code that prints labels has to tell the two apart.
    EXPECT_EQ(extended_item_label(55), std::string(" "));
    EXPECT_EQ(extended_item_label(62), nullptr);
}

TEST(ExtendedItems, SignatureFlagKeptOnlyAtOneAndMmioCleared) {
    PatternBoard board({.model = "KT-101"});
    // Item 35 runs nothing, so both changes come from the entry code and not from a picture. A
    // flag of 2 drops to 0, whereas the 1 set further down stays 1.
    session.signature_tests = 2;
    session.use_mmio = 1;
    run_extended_pattern_item(35);
    EXPECT_EQ(session.signature_tests, 0);
    EXPECT_EQ(session.use_mmio, 0);
    session.signature_tests = 1;
    run_extended_pattern_item(35);
    EXPECT_EQ(session.signature_tests, 1);
}

// The timing call can only be seen on a board that takes mode 7Eh, because it follows the mode
// set. It is the call that item 50 sends before mode 6Dh.
TEST(ExtendedItems, Mode7EAt75HzAsksForTheLargeScreens75HzRate) {
    PatternBoard board;
    run_extended_pattern_item(57);
    const Calls calls = board.log().timing_and_mode_calls();
    // Stops the test on a short list, since the next lines index its first two entries.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "mode 7E");
    EXPECT_EQ(calls[1], "A4 al=03 ch=30");
}

TEST(ExtendedItems, Mode72hIsReportedNotAvailableAndWaitedOn) {
    PatternBoard board;
    run_extended_pattern_item(34);
    EXPECT_THAT(board.pc().console(), HasSubstr("800x600, 16M (32-bit), (Mode 72h), is not available...\n"));
    EXPECT_THAT(board.pc().waits(), testing::Contains(testing::StartsWith("wait_continue")));
    EXPECT_EQ(board.bda_mode(), 3);
}

// Checks the length, bar width and both ends of each list; the items in between are not compared.
TEST(ExtendedMenus, ListsPerChip) {
    struct Case {
        const char* model;
        uint32_t memory_kb;
        int which;
        int count, bar;
        uint16_t first, last;
    };
    // The item numbers are not positions in the list. With 1024 KB the KT-201 gets 12 entries
    // ending in item 14, so some numbers are skipped, and the KT-305's second list starts at item
    // 21.
    const Case cases[] = {
        {"KT-101", 0, 0, 3, 42, 0, 2},
        {"KT-201", 0, 0, 11, 42, 0, 10},     // 512 KB
        {"KT-201", 1024, 0, 12, 42, 0, 14},
        {"KT-201-B", 1024, 0, 15, 42, 0, 22},
        {"KT-202", 0, 0, 25, 42, 0, 32},
        {"KT-204", 0, 0, 27, 42, 0, 32},
        {"KT-205", 0, 0, 29, 42, 0, 37},
        {"KT-207", 0, 0, 29, 42, 0, 37},
        {"KT-302", 0, 0, 41, 42, 0, 44},
        {"KT-302", 0, 1, 41, 42, 0, 44},
        {"KT-305", 0, 0, 21, 23, 2, 20},
        {"KT-305", 0, 1, 21, 23, 21, 57},
        {"KT-U303", 0, 1, 21, 23, 21, 57},
        {"KT-50X", 0, 1, 41, 42, 0, 44},
    };
    for (const Case& c : cases) {
        PatternBoard board({.model = c.model, .memory_kb = c.memory_kb});
        const ExtendedMenuLayout layout = extended_menu_layout(c.which);
        EXPECT_EQ(layout.count, c.count) << c.model << " " << c.memory_kb;
        EXPECT_EQ(layout.bar_width, c.bar) << c.model;
        EXPECT_EQ(layout.items[0], c.first) << c.model;
        EXPECT_EQ(layout.items[layout.count - 1], c.last) << c.model;
    }
}

// The highlight bar is as many cells wide as the chip's bar width, from
// column 20 on; the box's right frame in column 62 stays. (The 23-cell bar
// of the KT-305's lists is shorter than their labels, which run on past it.)
TEST(ExtendedMenus, HighlightBarIsTheBarWidthInsideTheFrame) {
    // Esc closes the menu without running an item, so the first snapshot shows the highlight on
    // the top row.
    PatternBoard board({.model = "KT-302", .keys = "Esc"});
    set_bios_mode(3);
    session.selection_index = 0;
    run_extended_patterns_menu(0);
    ASSERT_FALSE(board.snapshots().empty());
    const WaitSnapshot& shot = board.snapshots()[0];
    int first = -1, last = -1;
    // Finds the outermost cells of the row with attribute 4Fh, bright white on red. Columns count
    // from 0 here, so a 42-cell bar starting at 19 ends at 19 + 42 - 1 = 60, one cell short of the
    // frame.
    for (int column = 0; column < 80; ++column) {
        if (shot.attribute(2, column, 80) != 0x4F) continue;
        if (first < 0) first = column;
        last = column;
    }
    EXPECT_EQ(first, 19);
    EXPECT_EQ(last, 19 + 42 - 1);
    // B3h is the single vertical line of the PC character set.
    EXPECT_EQ(shot.character(2, 61, 80), 0xB3) << "the right frame";
}

// Two Downs move the highlight from 0 to 2, and entry 2 of the KT-101's list is the 58h screen,
// which this board draws. The menu does not loop by itself: it leaves a request of 4 for its
// caller.
TEST(ExtendedMenus, EnterRunsTheItemAndAsksToReopenWithTheHighlightKept) {
    PatternBoard board({.model = "KT-101", .keys = "Down Down Enter"});
    set_bios_mode(3);
    // Drops the mode 03 logged by the set_bios_mode call above, which would otherwise head the
    // list compared below.
    board.log().calls.clear();
    session.selection_index = 0;
    run_extended_patterns_menu(0);
    EXPECT_EQ(session.menu_request, 4);
    EXPECT_EQ(session.selection_index, 2);
    EXPECT_THAT(board.log().timing_and_mode_calls(), ElementsAreArray(with({"A2 al=03", "A3 al=00", "mode 58"}, DRAWN)));
}

TEST(ExtendedMenus, TheSecondMenuReopensAsFourteenAndEscLeavesWithFive) {
    // One key string serves both menu calls: Up and Enter choose item 57, Space answers the wait
    // of its report, and Esc is left for the second call.
    PatternBoard board({.model = "KT-305", .keys = "Up Enter Space Esc"});
    set_bios_mode(3);
    board.log().calls.clear();
    session.selection_index = 0;
    run_extended_patterns_menu(1);
    EXPECT_EQ(session.menu_request, 14);
    EXPECT_EQ(session.selection_index, 20) << "Up from the first item wraps to the last";
    EXPECT_THAT(board.pc().console(), HasSubstr("1152x864, 16M (24-bit), (Mode 7Eh), is not available...\n"))
        << "item 57 on a 2 MB board";
    // Cleared so that the empty list below proves that Esc sets no mode.
    board.log().calls.clear();
    run_extended_patterns_menu(1);
    EXPECT_EQ(session.menu_request, 5);
    EXPECT_THAT(board.log().timing_and_mode_calls(), IsEmpty());
}

// The labels are shared state changed by opening the menu, even when Esc leaves it at once. The
// label of item 13 is therefore read before and after, and item 12 shows that a 60Hz row keeps its
// text.
TEST(ExtendedMenus, SeventyFiveHertzLabelsOnceAFamilyTenMenuWasOpened) {
    PatternBoard board({.model = "KT-302", .keys = "Esc"});
    EXPECT_EQ(extended_item_label(13), std::string("Mode 5Fh, 640x480x256, 72Hz"));
    set_bios_mode(3);
    board.log().calls.clear();
    run_extended_patterns_menu(0);
    EXPECT_EQ(extended_item_label(13), std::string("Mode 5Fh, 640x480x256, 75Hz"));
    EXPECT_EQ(extended_item_label(19), std::string("Mode 64h, 640x480, 64K color, 75Hz"));
    EXPECT_EQ(extended_item_label(24), std::string("Mode 66h, 640x480, Mixed, 75Hz"));
    EXPECT_EQ(extended_item_label(43), std::string("Mode 76h, 640x480, 16M/32-bit , 75Hz"));
    EXPECT_EQ(extended_item_label(12), std::string("Mode 5Fh, 640x480x256, 60Hz"));
    // Only the text has changed: item 13 still sends 04 and 01, as it does on the KT-101.
    board.log().calls.clear();
    run_extended_pattern_item(13);
    EXPECT_THAT(board.log().timing_and_mode_calls(), ElementsAreArray({"A2 al=04", "A3 al=01", "mode 5F", "mode 03"}));
}

// The highlight is set to 2 beforehand to show that row 13 resets it: Enter then runs item 0,
// which sets mode 54h, and not the 58h screen.
TEST(MainMenuExtendedEntries, RowThirteenStartsAtTheTopRowFourteenNeedsTheSecondMenu) {
    PatternBoard board({.model = "KT-101", .keys = "Enter"});
    set_bios_mode(3);
    board.log().calls.clear();
    session.selection_index = 2;
    run_right_item(13);
    EXPECT_EQ(session.selection_index, 0);
    EXPECT_EQ(session.menu_request, 4);
    EXPECT_THAT(board.log().timing_and_mode_calls(), ElementsAreArray({"mode 54", "mode 03"}));

    board.log().calls.clear();
    // Clears the 4 left by row 13, so that a 0 afterwards shows row 14 requested nothing.
    session.menu_request = 0;
    run_right_item(14);  // the KT-101 has no second menu
    EXPECT_EQ(session.menu_request, 0);
    EXPECT_THAT(board.log().calls, IsEmpty());
}

// The counterpart of row 13: the same keys and the same starting highlight, but a request of 4
// leaves the highlight at 2, so Enter runs the 58h screen.
TEST(MainMenuExtendedEntries, AReopenRequestKeepsTheHighlight) {
    PatternBoard board({.model = "KT-101", .keys = "Enter"});
    set_bios_mode(3);
    board.log().calls.clear();
    session.selection_index = 2;
    EXPECT_TRUE(run_menu_request(4));
    EXPECT_EQ(session.selection_index, 2);
    EXPECT_EQ(session.menu_request, 4);
    EXPECT_THAT(board.log().timing_and_mode_calls(), ElementsAreArray(with({"A2 al=03", "A3 al=00", "mode 58"}, DRAWN)));
}

}  // namespace
