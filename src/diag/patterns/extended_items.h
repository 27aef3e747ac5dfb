// The extended pattern items: 62 screens the "Extended Mode Patterns" menus
// offer (numbered 0 to 61), each a label and one call, and the menus that
// show them.
#pragma once

#include <cstdint>

constexpr int EXTENDED_ITEM_COUNT = 62;

// The label of an item as the menus show it (the seventy-five-hertz labels
// once they are in force); nullptr outside 0..61.
const char* extended_item_label(int item);

// From now on, for the rest of the run, items 13, 19, 24 and 43 are
// labelled 75 Hz (their calls stay).
void apply_75hz_labels();

// signature_tests is cleared unless it is 1, use_mmio cleared, then the
// item's call runs (item 32: the 24-bit screen, then the odd-byte test).
// Items 35, 55 and 58, and any number outside 0..61, run nothing.
void run_extended_pattern_item(int16_t item);

// The list of items one of the two menus shows on this chip.
struct ExtendedMenuLayout {
    const uint16_t* items;
    int count;       // items shown
    int bar_width;   // cells of the highlight bar
};
// which: 0 first menu, 1 second menu. Asks the BIOS for the chip ID.
ExtendedMenuLayout extended_menu_layout(int which);

// The "Extended Mode Patterns" menu: the item chosen with Enter runs, and
// menu_request = 4 (first menu) or 14 (second) asks the main menu to open it
// again with the highlight on that item; Esc leaves menu_request = 5.
void run_extended_patterns_menu(int which);
