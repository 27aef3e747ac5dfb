/*
 * Builds the list of engine tests that suits the chip, lets the operator pick one, runs it and
 * records in the session what the main loop should do next. The list is a per-call copy of
 * constant tables, adjusted by chip family, and the same copy supplies both the displayed texts
 * and the function to run, so the two cannot drift apart. The picked row travels through
 * session.selection_index, and Enter is told from other endings by session.last_menu_key.
 */
#include "diag/bitblt/blt_menu.h"

#include "diag/bitblt/blt_driver.h"
#include "diag/bitblt/blt_tests.h"
#include "diag/cursor/cursor_menu.h"
#include "output/mouse.h"
#include "output/toolkit/boxes.h"
#include "output/toolkit/pick_list.h"
#include "output/toolkit/screen_regions.h"
#include "output/waits.h"
#include "output/screen_lib.h"
#include "session/session.h"

namespace {

using Test = void (*)();

void system_9x4() { blt_test_system_9x4(); }
// blt_test_stress takes the source as an argument while the tables hold functions without
// arguments, so one wrapper per source fixes it.
void stress_from_screen() { blt_test_stress(0); }
// Bound to the item titled for it (the variant runs from nowhere else).
void stress_from_system() { blt_test_stress(BLT_SRC_SYSTEM); }
// Declared ahead because both tables below refer to it, while its body comes after them.
void freestyle_if_mouse();

struct Item {
    const char* text;
    Test run;
    bool host_transfer;  // the test moves data through system memory
};

// Menu A: the items every chip with the engine shows. Items 15 and 16
// depend on the chip (see menu_a_item).
constexpr Item MENU_A[] = {
    {"Screen to Screen, (Mode 5fh)", blt_test_screen_to_screen, false},
    {"Screen to Screen, Overlap (Mode 5fh)", blt_test_overlap, false},
    {"Large Bitblt (Mode 5fh)", blt_test_large_5f, false},
    {"Large Bitblt (Mode 64h)", blt_test_large_64, false},
    {"Large Bitblt (Mode 71h)", blt_test_large_71, false},
    {"Full Screen Bitblt (Mode 5fh)", blt_test_full_screen, false},
    {"Screen to off-screen to screen", blt_test_offscreen, false},
    {"System to Screen (9x4 boxes)", system_9x4, true},
    {"System to Screen (160x120 boxes)", blt_test_system_160x120, true},
    {"Pattern Copy, 8-bits (Mode 5fh)", blt_test_pattern_8, false},
    {"Pattern Copy, 16-bits (Mode 64h)", blt_test_pattern_16, false},
    {"Screen to System (160x120 box)", blt_test_screen_to_system, true},
    {"Raster Op test (160x120 box)", blt_test_raster_op, false},
    {"Pattern Copy, Color Expand, 8-bit", blt_test_expand_8, false},
    {"Pattern Copy, Color Expand, 16-bit", blt_test_expand_16, false},
    {"Transparency Compare, 8-bit", blt_test_transparency_8, false},
    {"Transparency Compare, 16-bit", blt_test_transparency_16, false},
    {"Sys to Scr Stress Test (Mode 60h)", stress_from_system, true},
    {"Scr to Scr Stress Test (Mode 60h)", stress_from_screen, false},
    {"Scr to Scr Motion Test (Mode 5Fh)", blt_test_motion, false},
    {"Scr to Scr ROP Stress Test (60h)", blt_test_rop_stress, false},
    {"Freestyle test (requires mouse)", freestyle_if_mouse, false},
    {"Large BitBlt (Mode 76h)", blt_test_large_76, false},
};
// These take the places of the two transparency items (indexes 15 and 16) on family codes from 10
// up.
constexpr Item WIDE_ITEMS[2] = {
    {"Pattern Copy, 32-bits       ", blt_test_pattern_32, false},
    {"Pattern Copy, Color Expand, 32-bit", blt_test_expand_32, false},
};
// The null function marks a row that is shown but does nothing; run_bitblt_menu tests for it
// before calling.
constexpr Item BLANK_ITEM = {" ", nullptr, false};

// Menu B (KT-303, KT-U303, KT-305): the first fifteen of menu A, then the
// stress, motion and freestyle tests.
constexpr int MENU_B_COUNT = 18;
constexpr Item MENU_B_TAIL[3] = {
    {"Scr to Scr Stress Test (Mode 60h)", stress_from_screen, false},
    {"Scr to Scr Motion Test (Mode 5Fh)", blt_test_motion, false},
    {"Freestyle test (requires mouse)", freestyle_if_mouse, false},
};

void freestyle_if_mouse() {
    if (session.mouse_present) {
        blt_test_freestyle();
    } else {
        report_no_mouse_driver();
    }
}

// The array has room for the longest list, the 23 entries of MENU_A; a longer table needs this
// size and the texts array in run_bitblt_menu raised together.
struct Menu {
    Item items[23];
    int count;
    int bottom;
    int bar_width;
};

Menu build_menu() {
    Menu m{};
    // This check comes first, so such a chip gets the short list whatever its family code.
    if (session.has_ext_patterns_2) {
        for (int i = 0; i < 15; ++i) m.items[i] = MENU_A[i];
        for (int i = 0; i < 3; ++i) m.items[15 + i] = MENU_B_TAIL[i];
        m.count = MENU_B_COUNT;
        m.bottom = 23;
        m.bar_width = 33;
        return m;
    }
    const bool wide = session.family_code >= 10;
    // The last entry, the mode 76h transfer, is left out by the shorter count rather than by a
    // separate table.
    m.count = wide ? 23 : 22;
    for (int i = 0; i < m.count; ++i) m.items[i] = MENU_A[i];
    if (wide) {
        m.items[15] = WIDE_ITEMS[0];
        m.items[16] = WIDE_ITEMS[1];
    } else if (session.family_code == 7) {
        m.items[15] = m.items[16] = BLANK_ITEM;
    }
    // The items start on row 5, so bottom is 5 + count: 28 for 23 items, 27 for 22, and 23 for the
    // 18 of the short list.
    m.bottom = wide ? 28 : 27;
    m.bar_width = 37;
    return m;
}

}  // namespace

void run_bitblt_menu() {
    blt_sample_state();
    const Menu menu = build_menu();
    const char* texts[23];
    for (int i = 0; i < menu.count; ++i) texts[i] = menu.items[i].text;

    // The saved area starts one row and one column before the box. The restore below must name the
    // same rectangle and buffer.
    save_region(3, 20, menu.bottom, 60, ERROR_BOX_SAVE_BUFFER);
    draw_box(4, 21, menu.bottom, 60);
    scr_set_text_color(15);
    if (session.use_mmio) {
        scr_set_text_position(4, 25);
        scr_out_text(" MEMORY MAPPED I/O BITBLT TESTS ");
    } else {
        scr_set_text_position(4, 34);
        scr_out_text(" BITBLT TESTS ");
    }
    session.last_key = 0;
    menu_select(menu.count, session.selection_index, 22, 5, menu.bottom, 60, texts, menu.bar_width);
    restore_region(3, 20, menu.bottom, 60, ERROR_BOX_SAVE_BUFFER);
    mouse_left_pressed();
    session.wait_seconds = session.script_delay ? 2 : 0;

    const bool chosen = session.last_menu_key == KEY_ENTER;
    if (chosen) {
        const Item& item = menu.items[session.selection_index];
        if (item.run != nullptr) {
            // The flag is raised only while the test runs and is cleared straight after it, so the
            // next choice does not inherit it.
            if (item.host_transfer) session.host_transfer = 1;
            item.run();
            session.host_transfer = 0;
        }
    }
    blt_sr08_restore();
    // A blank row picked with Enter still counts as chosen, so it gives 6 or 9 like a test that
    // ran.
    session.menu_request = !chosen ? 5 : (session.use_mmio ? 9 : 6);
}
