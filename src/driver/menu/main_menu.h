// The interactive main menu (/m): a loop that draws the menu, waits for a
// key or a click and runs one item at a time. It never returns; the
// program ends through exit_program or an operator abort inside a test.
// Start-up shows the title screen and switches Num Lock off before it.
#pragma once

#include <cstdint>

// Sub-menus leave one of these in `menu_request` when they return: Esc
// (the main menu waits again without redrawing), or their own code after a
// test chosen with Enter, with which the main menu reopens them.
enum MenuRequest : uint16_t {
    MENU_REQUEST_NONE = 0,
    MENU_REQUEST_CURSOR = 3,
    MENU_REQUEST_EXT_PATTERNS_1 = 4,
    MENU_REQUEST_LEFT_WITH_ESC = 5,
    MENU_REQUEST_BITBLT = 6,
    MENU_REQUEST_WRITE_MODES = 7,
    MENU_REQUEST_MISC_GRAPHICS = 8,
    MENU_REQUEST_MMIO_BITBLT = 9,
    MENU_REQUEST_EXT_PATTERNS_2 = 14,
};

// run_main_menu (driver/run_modes.h) is the loop itself.

// One highlight move (step of the loop): `key` is an arrow scan code (or
// the letter with the same code: H, P, K, M); other keys only settle the
// highlight on a non-blank item.
void menu_move(int key);
