// The two "Extended Mode Patterns" menus: which items a chip is offered,
// and the pick list over them.
#include <iterator>

#include "diag/patterns/extended_items.h"
#include "output/screen_lib.h"
#include "output/toolkit/boxes.h"
#include "output/toolkit/pick_list.h"
#include "output/toolkit/screen_regions.h"
#include "session/session.h"
#include "video/bios_calls.h"

namespace {

// The main menu's reopen codes (driver/menu/main_menu.h).
constexpr uint16_t REQUEST_FIRST_MENU = 4;
constexpr uint16_t REQUEST_SECOND_MENU = 14;
constexpr uint16_t REQUEST_LEFT_WITH_ESC = 5;

// Each list holds item numbers in the order the menu shows them, which need not be rising: LIST_2
// puts item 12 (mode 5Fh) between 4 and 5.
constexpr uint16_t LIST_1[] = {0, 1, 2};
// The order matters for cutting the list short: the first 11 entries end at item 10, a count of 12
// adds item 14, and 15 adds items 15, 18 and 22.
constexpr uint16_t LIST_2[] = {0, 1, 2, 3, 4, 12, 5, 6, 8, 9, 10, 14, 15, 18, 22};
constexpr uint16_t LIST_3[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 18, 19, 20, 21, 23, 24, 25, 26, 32};
constexpr uint16_t LIST_4[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                               14, 15, 16, 17, 18, 19, 20, 21, 23, 24, 25, 26, 32};
constexpr uint16_t LIST_5[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                               15, 16, 17, 18, 19, 20, 21, 23, 24, 25, 26, 28, 32, 37};
constexpr uint16_t LIST_6[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                               21, 22, 23, 24, 25, 26, 27, 28, 29, 32, 33, 34, 36, 37, 38, 39, 40, 41, 42, 44};
constexpr uint16_t LIST_7[] = {2, 3, 4, 52, 5, 6, 7, 8, 9, 10, 11, 12, 48, 14, 15, 16, 17, 51, 18, 53, 20};
constexpr uint16_t LIST_8[] = {21, 22, 49, 23, 25, 61, 59, 26, 28, 29, 60, 32, 37, 38, 39, 41, 45, 47, 54, 56, 57};

// extended_menu_layout gives the counts as plain numbers, so a list that grows or shrinks must
// stop the build until both places are changed.
static_assert(std::size(LIST_1) == 3 && std::size(LIST_2) == 15 && std::size(LIST_3) == 25 &&
              std::size(LIST_4) == 27 && std::size(LIST_5) == 29 && std::size(LIST_6) == 41 &&
              std::size(LIST_7) == 21 && std::size(LIST_8) == 21);

constexpr int WIDE_BAR = 42;
constexpr int NARROW_BAR = 23;

// KT-303, KT-U303 and KT-305: two menus of their own.
bool has_own_menu_pair(uint16_t chip_id) { return chip_id == 0x36 || chip_id == 0x38 || chip_id == 0x39; }

// The is_201b test comes first, so it wins if both flags are set. Any memory code other than 2
// gives 11.
int family_2_count() {
    if (session.memory_code == 2 && session.is_201b) return 15;
    if (session.memory_code == 2 && session.is_201) return 12;
    return 11;
}

constexpr SaveBuffer MENU_SAVE{0xB800, 0x3000};
constexpr int TOP_ROW = 1, LEFT = 18, RIGHT = 62;
constexpr int ITEM_COLUMN = 20, FIRST_ITEM_ROW = 3;

}  // namespace

// Only a chip with its own menu pair makes use of `which`, where any value but 1 means the first
// menu. The BIOS is asked only from family 10 up.
ExtendedMenuLayout extended_menu_layout(int which) {
    const uint16_t family = session.family_code;
    if (family >= 10) {
        // Only the low byte of the chip ID is compared.
        if (has_own_menu_pair(static_cast<uint16_t>(bios_chip_id() & 0xFF))) {
            return which == 1 ? ExtendedMenuLayout{LIST_8, 21, NARROW_BAR} : ExtendedMenuLayout{LIST_7, 21, NARROW_BAR};
        }
        return {LIST_6, 41, WIDE_BAR};
    }
    // Chips below family 10 have the first list of their family in either
    // menu (the main menu offers the second only where it is meant).
    switch (family) {
        case 0:
        case 1: return {LIST_1, 3, WIDE_BAR};
        case 2: return {LIST_2, family_2_count(), WIDE_BAR};
        case 3: return {LIST_3, 25, WIDE_BAR};
        case 4: return {LIST_4, 27, WIDE_BAR};
        // Families 5 to 9 end up here, as 10 and above have already returned.
        default: return {LIST_5, 29, WIDE_BAR};
    }
}

void run_extended_patterns_menu(int which) {
    session.menu_request = 0;
    // Must precede the label loop below, which reads the flag this sets.
    if (session.family_code >= 10) apply_75hz_labels();
    const ExtendedMenuLayout layout = extended_menu_layout(which);
    // The row just below the last item: 3 items fill rows 3 to 5 and the box closes on row 6.
    const int bottom = layout.count + 3;

    save_region(TOP_ROW, LEFT, bottom, RIGHT, MENU_SAVE);
    draw_box(TOP_ROW + 1, LEFT + 1, bottom, RIGHT);
    scr_set_text_position(2, 29);
    scr_set_text_color(0);
    scr_out_text(" Extended Mode Patterns ");

    const char* labels[EXTENDED_ITEM_COUNT];
    // Filled for all items, not just those shown, because the array is indexed by item number
    // while layout.items gives the number for each row.
    for (int i = 0; i < EXTENDED_ITEM_COUNT; ++i) labels[i] = extended_item_label(i);
    // The pick list draws an item one cell wider than the width it is given.
    menu_select_indexed(layout.count, session.selection_index, ITEM_COLUMN, FIRST_ITEM_ROW, bottom, RIGHT,
                        layout.items, labels, layout.bar_width - 1);
    // Takes the same rectangle and buffer as the save, and comes before the chosen test gets to
    // change the screen.
    restore_region(TOP_ROW, LEFT, bottom, RIGHT, MENU_SAVE);

    if (session.last_menu_key == 0x0D) {
        // The selection is a row of the list, not an item number: row 3 of LIST_7 is item 52.
        const int16_t chosen = session.selection_index;
        if (chosen >= 0 && chosen < layout.count) run_extended_pattern_item(static_cast<int16_t>(layout.items[chosen]));
        // Set after the item has run, so this value stands whatever the test did to the field.
        session.menu_request = which == 1 ? REQUEST_SECOND_MENU : REQUEST_FIRST_MENU;
    } else {
        // Any last key other than Enter (0Dh) ends here.
        session.menu_request = REQUEST_LEFT_WITH_ESC;
    }
}
