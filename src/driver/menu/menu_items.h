// The two columns of the main menu: register tests on the left, display
// patterns and test groups on the right, one item per screen row 2..25.
// The texts live in fixed slots of the session; items a chip cannot run
// are removed at start-up by blanking their slots.
#pragma once

#include <cstddef>
#include <cstdint>

#include "session/session.h"

constexpr int MENU_FIRST_ROW = 2;
constexpr int MENU_LAST_ROW = 25;
constexpr int MENU_ROWS = static_cast<int>(MENU_ITEM_ROWS);
constexpr uint16_t LEFT_COLUMN = 0;
constexpr uint16_t RIGHT_COLUMN = 34;
constexpr int LEFT_ITEM_WIDTH = 31;
constexpr int RIGHT_ITEM_WIDTH = 44;

// prepare_menu_items (driver/run_modes.h) fills the slots for the chip
// family, removes what it cannot run and sets the clickable limits of both
// columns (start-up reads the memory size first on family 2 and above).

// The item text at a screen row of a column (LEFT_COLUMN or RIGHT_COLUMN).
const char* menu_item_text(uint16_t column, int row);
// Empty, or a blank second character: nothing to highlight or run.
bool menu_item_blank(uint16_t column, int row);
