// An 80x50 text screen on an 80x24 terminal: the view scrolls to keep the
// hardware cursor, or a menu's moving highlight, in sight, and the clip
// note fits the terminal's width and names the rows shown.
#include <gtest/gtest.h>

#include <string>

#include "display/text_cells.h"
#include "frontend/terminal_grid.h"
#include "frontend/terminal_picture.h"

namespace {

constexpr int COLUMNS = 80, ROWS = 24, SCREEN_ROWS = 50;

// Row r holds the letter 'A' + r % 26 in its first cell; the highlight is
// attribute 70h over the whole of row `bar` (none for -1).
sim::TextScreen menu_screen(int bar) {
    sim::TextScreen text;
    text.columns = COLUMNS;
    text.rows = SCREEN_ROWS;
    text.cells.resize(static_cast<size_t>(COLUMNS) * SCREEN_ROWS);
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        for (int c = 0; c < COLUMNS; ++c) {
            sim::TextCell& cell = text.cells[static_cast<size_t>(r) * COLUMNS + c];
            cell.code = c == 0 ? static_cast<uint8_t>('A' + r % 26) : ' ';
            cell.attribute = r == bar ? 0x70 : 0x07;
        }
    }
    return text;
}

std::string row_text(const frontend::TerminalGrid& grid, int row) {
    std::string text;
    for (int c = 0; c < grid.columns; ++c) text += grid.at(row, c).glyph;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The screen row the terminal's row `row` shows, from its first letter.
bool shows_screen_row(const frontend::TerminalGrid& grid, int row, int screen_row) {
    return grid.at(row, 0).glyph == std::string(1, static_cast<char>('A' + screen_row % 26));
}

TEST(ClippedTextView, FollowsTheHardwareCursor) {
    frontend::TextView view;
    frontend::TerminalGrid grid;
    sim::TextScreen text = menu_screen(-1);
    text.cursor_shown = true;
    text.cursor_row = 40;
    text.cursor_column = 7;
    const frontend::PictureArea area = frontend::compose_text(text, COLUMNS, ROWS, grid, view);
    ASSERT_TRUE(grid.cursor_shown);
    EXPECT_EQ(grid.cursor_row, 40 - area.first_row);
    EXPECT_EQ(grid.cursor_column, 7);
    EXPECT_TRUE(shows_screen_row(grid, grid.cursor_row, 40));
    EXPECT_EQ(area.screen_rows, SCREEN_ROWS);
}

TEST(ClippedTextView, FollowsAHighlightMovingDownAndBackUp) {
    frontend::TextView view;
    frontend::TerminalGrid grid;
    frontend::compose_text(menu_screen(20), COLUMNS, ROWS, grid, view);
    EXPECT_EQ(view.first_row, 0) << "a first screen is shown from its top";
    for (int bar = 21; bar <= 30; ++bar) frontend::compose_text(menu_screen(bar), COLUMNS, ROWS, grid, view);
    EXPECT_LE(view.first_row, 29);
    EXPECT_GE(view.first_row + ROWS - 2, 30) << "row 30 is on the 23 rows above the note";
    EXPECT_TRUE(shows_screen_row(grid, 30 - view.first_row, 30));
    for (int bar = 29; bar >= 2; --bar) frontend::compose_text(menu_screen(bar), COLUMNS, ROWS, grid, view);
    EXPECT_LE(view.first_row, 2);
}

TEST(ClippedTextView, ANewScreenKeepsTheView) {
    frontend::TextView view;
    frontend::TerminalGrid grid;
    frontend::compose_text(menu_screen(-1), COLUMNS, ROWS, grid, view);
    frontend::compose_text(menu_screen(45), COLUMNS, ROWS, grid, view);
    const int scrolled = view.first_row;
    EXPECT_GT(scrolled, 0);
    sim::TextScreen other = menu_screen(-1);
    for (sim::TextCell& cell : other.cells) cell.code = 'x';
    frontend::compose_text(other, COLUMNS, ROWS, grid, view);
    EXPECT_EQ(view.first_row, scrolled);
}

TEST(ClippedTextView, TheNoteFitsAnEightyColumnTerminalAndNamesTheRowsShown) {
    frontend::TextView view;
    frontend::TerminalGrid grid;
    frontend::compose_text(menu_screen(-1), COLUMNS, ROWS, grid, view);
    EXPECT_EQ(row_text(grid, ROWS - 1), "80x50 screen, rows 1-23 shown: enlarge the terminal");
    // A wide terminal has room for the whole sentence.
    frontend::compose_text(menu_screen(-1), 132, ROWS, grid, view);
    EXPECT_EQ(row_text(grid, ROWS - 1),
              "The 80x50 text screen is clipped to this 132x24 terminal (rows 1-23 shown): enlarge the terminal to "
              "see all of it.");
}

}  // namespace
