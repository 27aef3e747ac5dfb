/*
 * Shows a boxed pick list of write mode tests, runs the chosen one and leaves word in the session
 * whether the main menu should reopen this list. A single test is called straight from the item
 * table, while run all steps through test numbers and hands each to the runner supplied by the
 * caller. The tests report back through session.write_mode_last_key, which is how Esc on a test
 * screen ends the whole run. On a family code 2 chip both the list and the run stop short of the
 * mode 64h tests.
 */
#include "diag/writemodes/write_mode_menu.h"

#include <iterator>

#include "diag/test_ids.h"
#include "diag/writemodes/write_mode_tests.h"
#include "session/session.h"
#include "output/mouse.h"
#include "output/toolkit/boxes.h"
#include "output/toolkit/pick_list.h"
#include "output/toolkit/screen_regions.h"
#include "output/waits.h"
#include "output/screen_lib.h"

namespace {

// Run all counts from the first number to the last, so these test numbers must stay consecutive.
// The family code 2 limit has to match FIRST_16BIT_ITEM: tests 91 to 100 are items 0 to 9.
constexpr uint16_t FIRST_RUN_ALL_TEST = TEST_WM1_X8_5F, LAST_TEST = TEST_WM4_BITMAP_64,
                   LAST_FAMILY_2_TEST = TEST_WM0_DATA_ROTATOR;
constexpr uint16_t REQUEST_REOPEN = 7, REQUEST_BACK = 5;
constexpr int TOP = 4, LEFT = 4, RIGHT = 76, FIRST_ITEM_ROW = 5, ITEM_WIDTH = 70;

// MenuItem::run takes no arguments, so the runner reaches run_all through this variable.
TestRunner dispatcher = nullptr;  // for the run-all item, while the menu runs

void run_all() { run_all_write_mode_tests(dispatcher); }

struct MenuItem {
    const char* label;
    void (*run)();
};

const MenuItem ITEMS[] = {
    {"Write Mode 1, x8 addressing,8-byte wide latches (Mode 5Fh) w/Scroll",
     [] { test_wm1_scroll(0x5F, ADDRESSING_X8, BANDS_CPU); }},
    {"Write Mode 4, x8 addressing, (Mode 5Fh) Fill Test", [] { test_wm4_fill(0x5F, 0xFF); }},
    {"Write Mode 4, x8 addr, (Mode 5Fh) Mask Tests (2 screens: 55h,AAh)", [] { test_wm4_fill(0x5F, 0x55); }},
    {"Write Mode 5, x8 addressing, (Mode 5Fh) Mask Tests (5 screens)", [] { test_wm5_masks(0x5F); }},
    {"Write Mode 4, Text Write Test, x8 addressing (Mode 5Fh)", [] { test_text_write(0x5F, 4); }},
    {"Write Mode 5, Text Write Test, x8 addressing (Mode 5Fh)", [] { test_text_write(0x5F, 5); }},
    {"Write Mode 4 Fill, Write Mode 1 Scroll w/8 byte latches (Mode 5Fh)",
     [] { test_wm1_scroll(0x5F, ADDRESSING_X8, BANDS_EXPAND); }},
    {"Write Mode 4 Monochrome Bitmap Conversion Test (Mode 5Fh)", [] { test_bitmap_conversion(0x5F); }},
    {"Write Mode 0, with Raster op's (4 screens in Mode 13h)", test_raster_ops},
    {"Write Mode 0, Data Rotator Test (8 screens)", test_data_rotator},
    {"Write Mode 1, 8-byte wide latches (Mode 64h) w/Scroll", [] { test_wm1_scroll(0x64, ADDRESSING_X8, BANDS_CPU); }},
    {"Write Mode 4, x16 addressing, (Mode 64h) Fill Test", [] { test_wm4_fill(0x64, 0xFF); }},
    {"Write Mode 4, x16 addr, (Mode 64h) Mask Tests (2 screens: 55h,AAh)", [] { test_wm4_fill(0x64, 0x55); }},
    {"Write Mode 5, x16 addressing, (Mode 64h) Mask Tests (5 screens)", [] { test_wm5_masks(0x64); }},
    {"Write Mode 4, Text Write Test, x16 addressing (Mode 64h)", [] { test_text_write(0x64, 4); }},
    {"Write Mode 5, Text Write Test, x16 addressing (Mode 64h)", [] { test_text_write(0x64, 5); }},
    {"Write Mode 4 Fill, Write Mode 1 Scroll w/8 byte latches (Mode 64h)",
     [] { test_wm1_scroll(0x64, ADDRESSING_X8, BANDS_EXPAND); }},
    {"Write Mode 4 Monochrome Bitmap Conversion Test (Mode 64h)", [] { test_bitmap_conversion(0x64); }},
    {"Run all Write Mode tests listed above.", run_all},
};
constexpr int ALL_ITEMS = static_cast<int>(std::size(ITEMS));
// Run all must stay the last entry, because menu_items recognises it by this index.
constexpr int RUN_ALL_ITEM = ALL_ITEMS - 1;
// Index of the first mode 64h entry; inserting an item above it means raising this number.
constexpr int FIRST_16BIT_ITEM = 10;

// A family code 2 chip gets the ten items of modes 5Fh, 13h and 12h and
// then run all, which covers just those tests there: the 16-bit mode 64h
// tests need a later chip (the dispatcher refuses them too), so the menu
// does not offer what neither it nor run all would run.
int menu_items(const MenuItem* chosen[]) {
    int n = 0;
    for (int i = 0; i < ALL_ITEMS; ++i) {
        if (session.family_code == 2 && i >= FIRST_16BIT_ITEM && i != RUN_ALL_ITEM) continue;
        // Packed without gaps, so a list position is not always an ITEMS index: on family code 2,
        // position 10 is run all. That list has 11 entries, the full one 19.
        chosen[n++] = &ITEMS[i];
    }
    return n;
}

}  // namespace

void run_all_write_mode_tests(TestRunner run_test) {
    const uint16_t last = session.family_code == 2 ? LAST_FAMILY_2_TEST : LAST_TEST;
    // An Esc left from an earlier test would otherwise end the run after a first test that records
    // no key.
    session.write_mode_last_key = 0;
    for (uint16_t index = FIRST_RUN_ALL_TEST; index <= last; ++index) {
        // A click still counted from the previous screen would end a scroll test at its first look
        // for input.
        mouse_left_pressed();  // clears the driver's press count
        run_test(index);
        if (session.write_mode_last_key == KEY_ESC) break;
    }
}

void write_mode_menu(TestRunner run_test) {
    const MenuItem* chosen[ALL_ITEMS];
    const char* labels[ALL_ITEMS];
    const int count = menu_items(chosen);
    for (int i = 0; i < count; ++i) labels[i] = chosen[i]->label;
    const int bottom = FIRST_ITEM_ROW + count;  // one row below the last item

    // The region reaches one row above and one column left of the box; restore_region below must
    // be given the same corners and buffer.
    save_region(TOP - 1, LEFT - 1, bottom, RIGHT, ERROR_BOX_SAVE_BUFFER);
    draw_box(TOP, LEFT, bottom, RIGHT);
    scr_set_text_position(TOP, 32);
    scr_set_text_color(15);
    scr_out_text(" WRITE MODE TESTS ");
    menu_select(count, session.selection_index, LEFT + 1, FIRST_ITEM_ROW, bottom, RIGHT, labels, ITEM_WIDTH);
    restore_region(TOP - 1, LEFT - 1, bottom, RIGHT, ERROR_BOX_SAVE_BUFFER);
    mouse_left_pressed();

    if (session.last_menu_key == KEY_ENTER) {
        dispatcher = run_test;
        // Index the filtered list here, not ITEMS. The runner has to be stored first, since this
        // item may be run all.
        chosen[session.selection_index]->run();
        session.menu_request = REQUEST_REOPEN;
    } else {
        session.menu_request = REQUEST_BACK;
    }
}
