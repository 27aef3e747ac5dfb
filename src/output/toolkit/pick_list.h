// Pick lists: a column of items, one highlighted, chosen with the arrow
// keys and Enter (Esc leaves) or with a left click. The item and the key
// that ended the list are left in the session's `selection_index` and
// `last_menu_key` (0Dh chosen, 1Bh left). A chosen item's text becomes the
// current test name (cut to its 40 characters), so that a screen run from a
// menu waits under the item's name unless the test names itself.
//
// `column` and `row` (1-based) place the first item; `bottom` and `right`
// bound the clickable rectangle; each item is drawn `width` + 1 wide.
#pragma once

#include <cstdint>

void menu_select(int count, int selected, int column, int row, int bottom, int right, const char* const* items,
                 int width);
// The same over a table of texts chosen by a list of 16-bit indexes.
void menu_select_indexed(int count, int selected, int column, int row, int bottom, int right,
                         const uint16_t* indexes, const char* const* names, int width);
