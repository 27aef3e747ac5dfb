#include "driver/menu/menu_actions.h"

#include "driver/menu/main_menu.h"

// The self-checking tests of the left column are wired as they land.
void run_left_item(int row) {
    switch (row) {
    default: break;
    }
}

// The display patterns and test groups of the right column are not built
// yet: their items do nothing and the menu stays up. Each row's entry goes
// here as it lands (setting selection_index, use_mmio and the signature
// flags around the call as the item requires).
void run_right_item(int row) {
    switch (row) {
    default: break;
    }
}

// The sub-menus that reopen through menu_request (cursor 3, extended
// patterns 4 and 14, BitBLT 6 and 9, write modes 7, miscellaneous
// graphics 8) are not built yet.
bool run_menu_request(uint16_t request) {
    switch (request) {
    default: return false;
    }
}
