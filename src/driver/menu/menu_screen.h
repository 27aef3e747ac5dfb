// The main menu's screen: 80 x 50 text, the two framed columns, the help
// lines and the Exit and Video tabs at the bottom.
#pragma once

#include <cstdint>

constexpr uint8_t ATTR_MENU = 0x17;       // grey on blue
constexpr uint8_t ATTR_MENU_BAR = 0x30;   // black on cyan
constexpr uint8_t ATTR_TAB_KEY = 0x34;    // red on cyan
constexpr uint8_t ATTR_HELP = 0x70;

// Sets mode 3 with 50 rows and draws the whole menu with the current item
// highlighted; `menu_key` is 0 afterwards.
void draw_main_menu();
// The current item (menu_row, menu_column) in `attribute`.
void draw_current_item(uint8_t attribute);
// The Video tab shown pressed for a moment, then drawn again.
void press_video_tab();
// Character codes D1h-D8h become the pieces of the tabs.
void load_tab_glyphs();
