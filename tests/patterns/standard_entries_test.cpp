// The standard-mode screens reached through the dispatcher (script names)
// and the main menu's right column: the same screens, named after their
// tests at the operator's wait.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/menu/menu_actions.h"
#include "driver/registry/dispatcher.h"
#include "driver/registry/test_table.h"
#include "session/session.h"
#include "patterns/pattern_board.h"

namespace {

struct EntryCase {
    uint16_t index;
    int menu_row;        // right column row running the same screen; 0: none
    uint8_t mode;        // the screen's own mode set
    size_t waits;
};

const EntryCase ENTRIES[] = {
    {12, 2, 0x03, 1},  {13, 3, 0x03, 8},  {14, 4, 0x07, 1},  {15, 5, 0x01, 1},  {16, 6, 0x04, 1},
    {17, 7, 0x06, 1},  {18, 8, 0x10, 1},  {19, 9, 0x12, 1},  {20, 10, 0x11, 1}, {21, 11, 0x13, 1},
    {22, 12, 0x13, 1}, {23, 0, 0x54, 1},  {24, 0, 0x55, 1},
};

void expect_screen(PatternBoard& board, const EntryCase& c) {
    std::vector<uint8_t> modes;
    for (const REGS& r : board.log().calls)
        if (r.ah() == 0x00) modes.push_back(r.al());
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes.front(), c.mode);
    EXPECT_EQ(modes.back(), 0x03);
    ASSERT_EQ(board.pc().waits().size(), c.waits);
    // A test of several screens names each by its step.
    for (size_t n = 0; n < c.waits; ++n) {
        std::string expected = std::string("wait_continue|") + test_name(c.index);
        if (c.waits > 1) expected += ", page " + std::to_string(n);
        EXPECT_EQ(board.pc().waits()[n], expected);
    }
    ASSERT_EQ(board.snapshots().size(), c.waits);
    EXPECT_EQ(board.snapshots()[0].mode, c.mode);
}

TEST(StandardEntries, ScriptNamesRunTheirScreens) {
    for (const EntryCase& c : ENTRIES) {
        SCOPED_TRACE(test_name(c.index));
        PatternBoard board;
        run_test(c.index);
        expect_screen(board, c);
    }
}

TEST(StandardEntries, MenuRowsRunTheSameScreens) {
    for (const EntryCase& c : ENTRIES) {
        if (c.menu_row == 0) continue;
        SCOPED_TRACE(test_name(c.index));
        PatternBoard board;
        session.menu_mode = 1;
        run_right_item(c.menu_row);
        expect_screen(board, c);
    }
}

}  // namespace
