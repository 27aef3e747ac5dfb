// The "Miscellaneous Graphics Tests" menu, and its data generator entries,
// which meet the signature generator tests at the signature hook.
#include <iterator>

#include "diag/graphics_misc/misc_graphics.h"
#include "diag/patterns/standard_screens.h"
#include "diag/signature/signature_hook.h"
#include "diag/test_ids.h"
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

constexpr uint16_t CANCELLED = 0x999;
constexpr uint16_t REQUEST_REOPEN = 8, REQUEST_BACK = 5;
// The highlight bar is 48 cells wide, columns 17 to 64 inside the box's
// frame; the pick list draws an item one cell wider than the width it is
// given.
constexpr int BAR_CELLS = 48;

// The modes the data generator tests go through, in order.
constexpr uint8_t DATA_GENERATOR_MODES[] = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13,
    0x14, 0x54, 0x55, 0x5C, 0x5D, 0x5F, 0x60, 0x64, 0x65, 0x66, 0x67, 0x6C, 0x6D, 0x71, 0x74,
};

// A capture the generator did not finish ends the flow it was in, not
// every later one: each flow starts afresh.
void end_data_generator() {
    session.signature_stalled = 0;
    session.data_generator = 0;
    session.signature_tests = 0;
    session.signature_output = 0;
    session.verbose = 1;
}

// The data generator output of the blank screen of a mode the operator names.
void data_generator_output() {
    session.verbose = 0;
    session.data_generator = 1;
    session.signature_output = 1;
    session.signature_tests = 1;
    const uint16_t mode = ask_video_mode();
    if (mode == 0x99 || mode == CANCELLED) {
        session.menu_chain = 1;
    } else {
        session.menu_chain = 0;
        set_bios_mode(static_cast<uint8_t>(mode));
        if (!bios_mode_is(mode & 0xFF)) {
            set_bios_mode(3);
            console_printf("Mode %Xh is not available...\n", mode);
            dos_console_bell();
            wait_any_key();
        } else {
            signature_hook(mode);
        }
    }
    end_data_generator();
}

// The data generator stream of every mode of the list the board can set.
void data_generator_tests() {
    session.verbose = 0;
    session.signature_output = 0;
    session.data_generator = 1;
    session.signature_tests = 1;
    for (uint8_t mode : DATA_GENERATOR_MODES) {
        set_bios_mode(mode);
        if (bios_mode_is(mode)) signature_hook(mode);
        if (session.signature_stalled) break;  // every later capture would wait as long
    }
    end_data_generator();
}

// An item is a dispatcher test (index not 0) or runs `run` itself under
// `name` (the labels of the hidden DAC items are longer than a test name's
// 40 characters, so their names say the same shorter).
struct MenuItem {
    const char* label;
    uint16_t test_index;  // TEST_COUNT: none, `run` runs the item
    void (*run)();
    const char* name;
};

const MenuItem ITEMS[] = {
    {"512 Character test", TEST_512_CHARACTERS, nullptr, nullptr},
    {"Pan and Scroll test", TEST_PAN_SCROLL, nullptr, nullptr},
    {"Split Screen test", TEST_SPLIT_SCREEN, nullptr, nullptr},
    {"360x480x256 test pattern", TEST_360X480, nullptr, nullptr},
    {"Summing to Gray Scale test", TEST_GRAY_SUMMING, nullptr, nullptr},
    {"12x80 Text Mode test", TEST_12X80_TEXT, nullptr, nullptr},
    {"Select Scan Lines test (200,350,400)", TEST_SCAN_LINES, nullptr, nullptr},
    {"Reset DAC, Display Static Screens", TEST_STATIC_DAC_SCREENS, nullptr, nullptr},
    {"Data Generator Output", TEST_COUNT, data_generator_output, "Data Generator Output"},
    {"Data Generator Tests", TEST_COUNT, data_generator_tests, "Data Generator Tests"},
    {"Hidden DAC Register: 8-bit Gray Scale test", TEST_COUNT, [] { test_mode13_palette(0xC8); },
     "Hidden DAC 8-bit Gray Scale Test"},
    {"Hidden DAC Register: 3-3-2, 8-bit RGB test", TEST_COUNT, [] { test_mode13_palette(0xC9); },
     "Hidden DAC 3-3-2 8-bit RGB Test"},
};

void run_item(const MenuItem& item, MiscTestRunner run_test) {
    if (item.test_index != TEST_COUNT) {
        run_test(item.test_index);
        return;
    }
    set_current_test_name(item.name);
    item.run();
}

}  // namespace

uint16_t ask_video_mode() {
    const HexDialog dialog{"Enter a video mode to be tested (in hex):       "};
    uint16_t mode = 0;
    return hex_entry_dialog(dialog, mode) ? mode : CANCELLED;
}

void run_misc_graphics_menu(MiscTestRunner run_test) {
    const bool all = session.has_bus_select == 1 || session.family_code >= 10;
    const int count = all ? 12 : 8;
    const int bottom = all ? 21 : 17;
    const char* labels[std::size(ITEMS)];
    for (int i = 0; i < count; ++i) labels[i] = ITEMS[i].label;

    save_region(7, 15, bottom, 65, STATUS_SAVE_BUFFER);
    draw_box(8, 16, bottom, 65);
    scr_set_text_position(8, 26);
    scr_set_text_color(0);
    scr_out_text(" Miscellaneous Graphics Tests ");
    menu_select(count, session.selection_index, 17, 9, bottom, 65, labels, BAR_CELLS - 1);
    restore_region(7, 15, bottom, 65, STATUS_SAVE_BUFFER);

    if (session.last_menu_key == KEY_ENTER) {
        mouse_left_pressed();  // a click that chose the item is not one for the test
        run_item(ITEMS[session.selection_index], run_test);
        session.menu_request = REQUEST_REOPEN;
    } else {
        session.menu_request = REQUEST_BACK;
    }
}
