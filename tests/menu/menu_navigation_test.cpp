// Moving the main menu's highlight: key sequences in, row and column out,
// on chips whose columns are shortened; and what a click at a pixel hits.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "driver/menu/main_menu.h"
#include "driver/menu/menu_items.h"
#include "driver/menu/mouse_hit.h"
#include "driver/run_modes.h"
#include "session/session.h"

namespace {

// Checks how the main menu's highlight moves, which items a chip family loses, and which item a
// pixel belongs to. The menu tests start from a fresh session and call prepare_menu_items first,
// because it blanks the slots that moves must skip and sets the pixel limits that clicks are held
// to. Results come back through the session's row and column fields. The four constants are the
// arrow keys' scan codes, which are also the character codes of H, P, K and M.
constexpr int UP = 0x48, DOWN = 0x50, LEFT = 0x4B, RIGHT = 0x4D;

struct MoveCase {
    const char* title;
    uint16_t family_code;
    int start_row;
    uint16_t start_column;
    std::vector<int> keys;
    int row;
    uint16_t column;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.title; }

class MenuMove : public ::testing::TestWithParam<MoveCase> {};

// The items are prepared after the session reset, which would wipe the limits stored there, and
// the start position is set last. Wherever the keys lead, the highlight must not rest on a blank
// slot.
TEST_P(MenuMove, EndsOnTheExpectedItem) {
    const MoveCase& c = GetParam();
    session = TestSession{};
    prepare_menu_items(c.family_code);
    session.menu_row = static_cast<uint16_t>(c.start_row);
    session.menu_column = c.start_column;
    for (int key : c.keys) menu_move(key);
    EXPECT_EQ(session.menu_row, c.row);
    EXPECT_EQ(session.menu_column, c.column);
    EXPECT_FALSE(menu_item_blank(session.menu_column, session.menu_row));
}

// In the letters case the row goes 2, 3, 4 with the two P, M changes to the right column, H goes
// back up to 3 and K returns to the left. For family 20 the left column ends at row 15, so going
// left from row 22 settles there.
const MoveCase MOVE_CASES[] = {
    {"down from the last left item wraps to row 2", 20, 15, LEFT_COLUMN, {DOWN}, 2, LEFT_COLUMN},
    {"up from row 2 lands on the last left item", 20, 2, LEFT_COLUMN, {UP}, 15, LEFT_COLUMN},
    {"family 1: up from row 2 lands on row 13", 1, 2, LEFT_COLUMN, {UP}, 13, LEFT_COLUMN},
    {"family 1: down from row 13 wraps", 1, 13, LEFT_COLUMN, {DOWN}, 2, LEFT_COLUMN},
    {"family 1: right column ends at row 15", 1, 2, RIGHT_COLUMN, {UP}, 15, RIGHT_COLUMN},
    {"family 2: right column ends at row 17", 2, 17, RIGHT_COLUMN, {DOWN}, 2, RIGHT_COLUMN},
    {"family 3: up from 2 on the right lands on 20", 3, 2, RIGHT_COLUMN, {UP}, 20, RIGHT_COLUMN},
    {"family 5: right column ends at row 23", 5, 22, RIGHT_COLUMN, {DOWN, DOWN}, 2, RIGHT_COLUMN},
    {"family 10 keeps all 24 right items", 10, 24, RIGHT_COLUMN, {DOWN}, 25, RIGHT_COLUMN},
    {"family 10: down from 25 wraps", 10, 25, RIGHT_COLUMN, {DOWN}, 2, RIGHT_COLUMN},
    {"left from a low right row settles on row 15", 20, 22, RIGHT_COLUMN, {LEFT}, 15, LEFT_COLUMN},
    {"family 1: left from row 20 settles on row 13", 1, 15, RIGHT_COLUMN, {UP, UP, LEFT}, 13, LEFT_COLUMN},
    {"right keeps the row", 20, 7, LEFT_COLUMN, {RIGHT}, 7, RIGHT_COLUMN},
    {"the letters P, H, M, K are the arrows", 20, 2, LEFT_COLUMN, {'P', 'P', 'M', 'H', 'K'}, 3, LEFT_COLUMN},
    {"other keys move nothing", 20, 5, LEFT_COLUMN, {'x', 'V', 0x0D}, 5, LEFT_COLUMN},
};

INSTANTIATE_TEST_SUITE_P(Keys, MenuMove, ::testing::ValuesIn(MOVE_CASES));

// The last row that keeps its item in each column, with that row's pixel position. Rows start at 2
// and are 8 pixels high, so row 13 gives (13 - 2) * 8 + 16 = 104.
struct RemovalCase {
    uint16_t family_code;
    int last_left, last_right;
    uint16_t left_limit_y, right_limit_y;
};
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << "family " << c.family_code; }

class MenuRemoval : public ::testing::TestWithParam<RemovalCase> {};

// A slot must be blank exactly when its row lies past the column's last one, so gaps in the middle
// would fail as well as a wrong end.
TEST_P(MenuRemoval, BlanksWhatTheChipCannotRun) {
    const RemovalCase& c = GetParam();
    session = TestSession{};
    prepare_menu_items(c.family_code);
    for (int row = MENU_FIRST_ROW; row <= MENU_LAST_ROW; ++row) {
        EXPECT_EQ(menu_item_blank(LEFT_COLUMN, row), row > c.last_left) << "left row " << row;
        EXPECT_EQ(menu_item_blank(RIGHT_COLUMN, row), row > c.last_right) << "right row " << row;
    }
    EXPECT_EQ(session.left_limit_y, c.left_limit_y);
    EXPECT_EQ(session.right_limit_y, c.right_limit_y);
    // The limits are the last clickable item's pixel rows.
    EXPECT_EQ((session.left_limit_y - 16) / 8 + 2, c.last_left);
    // The mapping run backwards: a limit of 120 gives (120 - 16) / 8 + 2 = 15.
    EXPECT_EQ((session.right_limit_y - 16) / 8 + 2, c.last_right);
}

INSTANTIATE_TEST_SUITE_P(Families, MenuRemoval,
                         ::testing::Values(RemovalCase{1, 13, 15, 104, 120}, RemovalCase{2, 15, 17, 120, 136},
                                           RemovalCase{3, 15, 20, 120, 160}, RemovalCase{4, 15, 20, 120, 160},
                                           RemovalCase{5, 15, 23, 120, 184}, RemovalCase{7, 15, 23, 120, 184},
                                           RemovalCase{10, 15, 25, 120, 200}, RemovalCase{20, 15, 25, 120, 200}));

// Preparing for a fuller chip after a reduced one must restore the texts, so removals cannot pile
// up from one call to the next.
TEST(MenuRemoval, RemovedSlotHoldsTwoBlanks) {
    session = TestSession{};
    prepare_menu_items(1);
    EXPECT_STREQ(menu_item_text(LEFT_COLUMN, 14), "  ");
    EXPECT_STREQ(menu_item_text(RIGHT_COLUMN, 25), "  ");
    EXPECT_STREQ(menu_item_text(LEFT_COLUMN, 13), "DAC Palette Reg Test");
    // Preparing again for another chip brings the items back.
    prepare_menu_items(20);
    EXPECT_STREQ(menu_item_text(LEFT_COLUMN, 15), "DAC Comprehensive Reg Test");
    EXPECT_STREQ(menu_item_text(RIGHT_COLUMN, 25), "Memory Mapped I/O Bitblt Tests");
}

struct HitCase {
    const char* title;
    uint16_t family_code;
    int x, y;
    int item;
    uint16_t column;  // when an item is hit
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.title; }

class MainMenuHit : public ::testing::TestWithParam<HitCase> {};

// The column is checked only on a hit, as a miss has no column to report.
TEST_P(MainMenuHit, GivesTheItemUnderThePointer) {
    const HitCase& c = GetParam();
    session = TestSession{};
    prepare_menu_items(c.family_code);
    // A leftover value, so that a hit passes only if mouse_hit stores the column itself.
    session.mouse_column = 77;
    EXPECT_EQ(mouse_hit(c.x, c.y, MOUSE_HIT_MAIN_MENU, 0, 0, 0, 0), c.item);
    if (c.item != MOUSE_NO_ITEM) {
        EXPECT_EQ(session.mouse_column, c.column);
    }
}

// An item is y / 8 - 2, so y = 120 gives 13. The limit is the item's top pixel line: 121 lies in
// the same 8-pixel row but already misses. At x = 264 the pointer is on character column 264 / 8 =
// 33, the frame between the two columns.
const HitCase HIT_CASES[] = {
    {"first left item", 20, 8, 16, 0, LEFT_COLUMN},
    {"last left item's bottom line", 20, 256, 120, 13, LEFT_COLUMN},
    {"below the last left item", 20, 100, 121, MOUSE_NO_ITEM, 0},
    {"family 1: beyond the shortened left column", 1, 100, 112, MOUSE_NO_ITEM, 0},
    {"family 1: last left item", 1, 100, 104, 11, LEFT_COLUMN},
    {"right column", 20, 272, 200, 23, RIGHT_COLUMN},
    {"family 3: below the last right item", 3, 400, 168, MOUSE_NO_ITEM, 0},
    {"the title bar", 20, 100, 15, MOUSE_NO_ITEM, 0},
    {"the middle frame", 20, 264, 40, MOUSE_NO_ITEM, 0},
    {"the left frame", 20, 7, 40, MOUSE_NO_ITEM, 0},
};

INSTANTIATE_TEST_SUITE_P(Pixels, MainMenuHit, ::testing::ValuesIn(HIT_CASES));

// The rectangle is passed as top 80, left 40, bottom 120, right 200, with its edges included.
// Items are 8 pixels high, so y = 120 gives (120 - 80) / 8 = 5, while x = 39 and y = 121 fall just
// outside.
TEST(RectangleHit, CountsItemsFromTheTop) {
    EXPECT_EQ(mouse_hit(40, 80, MOUSE_HIT_RECTANGLE, 80, 40, 120, 200), 0);
    EXPECT_EQ(mouse_hit(200, 120, MOUSE_HIT_RECTANGLE, 80, 40, 120, 200), 5);
    EXPECT_EQ(mouse_hit(39, 100, MOUSE_HIT_RECTANGLE, 80, 40, 120, 200), MOUSE_NO_ITEM);
    EXPECT_EQ(mouse_hit(100, 121, MOUSE_HIT_RECTANGLE, 80, 40, 120, 200), MOUSE_NO_ITEM);
    EXPECT_EQ(mouse_hit(5, 5, 4, 0, 0, 0, 0), 3) << "other modes give mode - 1";
}

}  // namespace
