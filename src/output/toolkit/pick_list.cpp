/*
 * Runs a list of items as a modal choice: both entry points wrap their source of texts in a
 * function from index to string and hand it to one loop. The loop draws the items, announces the
 * wait, takes one event at a time and moves the highlight or ends. Nothing is returned, so a
 * caller reads the session's last_menu_key first and selection_index only when that key is Enter.
 */
#include "output/toolkit/pick_list.h"

#include <functional>

#include "output/mouse.h"
#include "output/screen_lib.h"
#include "output/toolkit/rectangle_hit.h"
#include "output/toolkit/text_cells.h"
#include "output/waits.h"
#include "platform/platform.h"
#include "session/session.h"

namespace {

struct PickList {
    int count, column, row, bottom, right, width;
    std::function<const char*(int)> item;

    // Converts the 1-based list position to the 0-based cells of put_text_padded, which puts a
    // blank before the text. With row 5 and column 10, item 2 fills row 6 from column 9 and its
    // text starts at column 10.
    void draw(int i, uint8_t attribute) const { put_text_padded(item(i), row - 1 + i, column - 1, attribute, width); }
};

// A left click (released, with the pointer position) or a key (the scan
// code for an extended key).
struct PickEvent {
    bool clicked = false;
    int x = 0, y = 0;
    int key = 0;
};

PickEvent wait_pick_event() {
    PickEvent event;
    for (;;) {
        if (mouse_button_clicked(1)) {
            const REGS r = mouse_function(3);  // position and buttons
            event.clicked = true;
            event.x = r.cx;
            event.y = r.dx;
            return event;
        }
        if (key_pending()) {
            event.key = read_key();
            // An extended key arrives as 0 and then its scan code; taking both here lets the loop
            // compare one value and leaves no half key behind.
            if (event.key == 0) event.key = read_key();
            return event;
        }
    }
}

void run_pick_list(const PickList& list, int selected) {
    TestSession& s = session;
    s.last_menu_key = 0;
    if (list.count <= 0) {  // nothing to choose: leave as with Esc
        // selection_index keeps its earlier value here. Leaving now also keeps a count of 0 away
        // from the remainders below.
        s.last_menu_key = KEY_ESC;
        return;
    }
    int current = (selected >= 0 && selected < list.count) ? selected : 0;
    for (int i = 0; i < list.count; ++i) list.draw(i, ATTR_LIST_ITEM);
    list.draw(current, ATTR_HIGHLIGHT);

    for (;;) {
        operator_wait("menu_select", list.item(current));
        const PickEvent event = wait_pick_event();
        if (event.clicked) {
            // Mouse positions are in pixels, 8 to a cell. With row 5 the top edge is 32, so a
            // click at y = 48 gives (48 - 32) / 8 = 2, the third item.
            const int hit = rectangle_hit(event.x, event.y, (list.row - 1) * 8, (list.column - 1) * 8,
                                          (list.bottom - 2) * 8, (list.right - 2) * 8);
            if (hit == MOUSE_NO_ITEM) {
                s.last_menu_key = KEY_ESC;
                break;
            }
            // A click inside the rectangle but below the last item picks nothing.
            if (hit >= 0 && hit < list.count) {
                s.last_menu_key = KEY_ENTER;
                s.selection_index = static_cast<int16_t>(hit);
                break;
            }
            continue;
        }
        if (event.key == SCAN_DOWN || event.key == SCAN_UP) {
            list.draw(current, ATTR_LIST_ITEM);
            // Wraps at both ends: of 5 items, Down from 4 gives 0 and Up from 0 gives (0 + 5 - 1)
            // % 5 = 4. Adding the count first keeps the remainder from going negative.
            current = event.key == SCAN_DOWN ? (current + 1) % list.count : (current + list.count - 1) % list.count;
            list.draw(current, ATTR_HIGHLIGHT);
        }
        // Stored after every key, Esc included, so the index alone does not show that something
        // was chosen.
        s.selection_index = static_cast<int16_t>(current);
        if (event.key == KEY_ESC || event.key == KEY_ENTER) {
            s.last_menu_key = static_cast<int16_t>(event.key);
            break;
        }
    }
    // What the operator chose names the screens it shows (its waits and
    // screenshots), until a test names itself.
    if (s.last_menu_key == KEY_ENTER) set_current_test_name(list.item(s.selection_index));
    scr_set_background(1);
    scr_set_text_color(7);
}

}  // namespace

void menu_select(int count, int selected, int column, int row, int bottom, int right, const char* const* items,
                 int width) {
    run_pick_list({count, column, row, bottom, right, width, [items](int i) { return items[i]; }}, selected);
}

void menu_select_indexed(int count, int selected, int column, int row, int bottom, int right,
                         const uint16_t* indexes, const char* const* names, int width) {
    run_pick_list({count, column, row, bottom, right, width, [indexes, names](int i) { return names[indexes[i]]; }},
                  selected);
}
