// What the items of the main menu run.
#pragma once

#include <cstdint>

// Runs the item at `row` (2..25) of the left or the right column.
void run_left_item(int row);
void run_right_item(int row);
// Opens the sub-menu a `menu_request` code asks for; false for none.
bool run_menu_request(uint16_t request);
