#include "diag/cursor/cursor_menu.h"

#include "diag/cursor/cursor_items.h"
#include "diag/cursor/cursor_tests.h"
#include "diag/patterns/pattern_frame.h"
#include "output/console.h"
#include "output/mouse.h"
#include "output/screen_lib.h"
#include "output/toolkit/boxes.h"
#include "output/toolkit/hex_dialog.h"
#include "output/toolkit/pick_list.h"
#include "output/toolkit/screen_regions.h"
#include "output/waits.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_modes.h"

namespace {

// The main menu's request codes (driver/menu/main_menu.h).
constexpr uint16_t REOPEN_CURSOR_MENU = 3;
constexpr uint16_t BACK_TO_MAIN_MENU = 5;

constexpr int ITEM_COLUMN = 17, FIRST_ITEM_ROW = 11, RIGHT_COLUMN = 65, BAR_WIDTH = 47;
constexpr int FREESTYLE_32 = 14, FREESTYLE_64 = 15;
constexpr int ITEMS_60X_FIRST = 8;

// Which items the chip shows, first match wins.
struct ShownItems {
    int first, count, bottom_row;
};

ShownItems shown_items() {
    const TestSession& s = session;
    if (s.is_60x) return {ITEMS_60X_FIRST, 8, 19};
    if (s.family_code >= 10) return s.has_ext_patterns_2 ? ShownItems{0, 16, 27} : ShownItems{0, 18, 29};
    if (s.family_code >= 3 && s.memory_code >= 2) return {0, 16, 27};
    return {0, 4, 15};
}

struct ModeItem {
    uint8_t mode;
    uint16_t variant;
};
constexpr ModeItem MODE_ITEMS[] = {  // items 8 to 13, then 16 and 17
    {0x5F, 3}, {0x64, 3}, {0x66, 3}, {0x5F, 7}, {0x64, 7}, {0x66, 7}, {0, 0}, {0, 0}, {0x76, 3}, {0x76, 7},
};

// The mouse tests have no dispatcher entry; their names follow the
// entries' names of the other cursor tests.
constexpr const char* FREESTYLE_NAME_32 = "32x32 HWC Freestyle Test";
constexpr const char* FREESTYLE_NAME_64 = "64x64 HWC Freestyle Test";

void run_freestyle_item(int item) {
    set_current_test_name(item == FREESTYLE_32 ? FREESTYLE_NAME_32 : FREESTYLE_NAME_64);
    if (!session.mouse_present) {
        report_no_mouse_driver();
        return;
    }
    HexDialog dialog{"Enter a valid Hardware Cursor VGA mode (in hex):          ", 12, 67,
                     [](uint16_t mode) { return bios_mode_supported(mode) != 0; }};
    uint16_t mode = 0;
    if (!hex_entry_dialog(dialog, mode)) return;
    if (session.is_60x && (mode < 0x5E || mode == 0x6A)) return;
    if (mode == 0x99) return;
    session.cursor_variant = item == FREESTYLE_32 ? 3 : 7;
    cursor_test_freestyle(static_cast<uint8_t>(mode));
}

// Each test runs under its own name, as from the dispatcher or the default
// set, not the name of whatever ran before the menu.
void run_item(int item) {
    if (item < 8) {
        set_current_test_name(cursor_test_name(static_cast<uint16_t>(item)));
        run_cursor_variant(static_cast<uint16_t>(item));
    } else if (item == FREESTYLE_32 || item == FREESTYLE_64) {
        run_freestyle_item(item);
    } else {
        const ModeItem& m = MODE_ITEMS[item - 8];
        set_current_test_name(cursor_test_name(m.variant));
        cursor_test_xy_mode(m.mode, m.variant);
    }
}

}  // namespace

uint16_t run_cursor_menu() {
    TestSession& s = session;
    const ShownItems shown = shown_items();
    save_region(9, 15, shown.bottom_row, 65, STATUS_SAVE_BUFFER);
    draw_box(10, 16, shown.bottom_row, 65);
    scr_set_text_color(0);
    scr_set_text_position(10, 25);
    scr_out_text(" Hardware Graphics Cursor Tests ");
    // The selection word names a row of the full item table; the KT-60X
    // shows items 8 to 15 as its first eight lines.
    if (s.is_60x && s.selection_index > 7) s.selection_index = static_cast<int16_t>(s.selection_index - 8);
    menu_select(shown.count, s.selection_index, ITEM_COLUMN, FIRST_ITEM_ROW, shown.bottom_row, RIGHT_COLUMN,
                CURSOR_ITEMS + shown.first, BAR_WIDTH);
    if (s.is_60x) s.selection_index = static_cast<int16_t>(s.selection_index + 8);
    restore_region(9, 15, shown.bottom_row, 65, STATUS_SAVE_BUFFER);
    if (s.last_menu_key != KEY_ENTER) {
        s.menu_request = BACK_TO_MAIN_MENU;
        return s.menu_request;
    }
    s.cursor_aborted = 0;
    mouse_left_pressed();
    s.cursor_variant = static_cast<uint16_t>(s.selection_index);
    run_item(s.selection_index);
    s.menu_request = REOPEN_CURSOR_MENU;
    return s.menu_request;
}

void report_no_mouse_driver() {
    set_bios_mode(3);
    console_text("ERROR:  This test requires a Microsoft compatible\n");
    console_text("        mouse driver be loaded first!\n\n");
    console_text("Press almost any key to continue...");
    dos_console_bell();
    read_keystroke();
}
