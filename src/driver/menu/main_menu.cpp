/*
 * Runs the menu as an endless cycle: draw the screen or leave it standing, wait for a choice, run
 * the chosen item, then look at what it left in the session. Session fields carry the state:
 * `menu_row` and `menu_column` name the highlighted item, `menu_key` hands the last key to the
 * highlight move, and `menu_request` and `menu_chain` tell the next round whether to redraw or
 * reopen a sub-menu.
 */
#include "driver/menu/main_menu.h"

#include "driver/menu/menu_actions.h"
#include "driver/menu/menu_items.h"
#include "driver/menu/menu_screen.h"
#include "driver/menu/mouse_hit.h"
#include "driver/menu/status_screen.h"
#include "driver/run_modes.h"
#include "output/mouse.h"
#include "output/program_end.h"
#include "output/waits.h"
#include "platform/platform.h"
#include "session/session.h"

namespace {

constexpr int SCAN_ALT_E = 0x12;
constexpr int SCAN_ALT_V = 0x2F;

enum class Choice { Move, Run };

// Waits for the operator and handles what needs no highlight move: exits,
// the status box. A click leaves the clicked item in `menu_row` and
// `menu_column`.
Choice wait_for_choice() {
    TestSession& s = session;
    for (;;) {
        operator_wait("main_menu", menu_item_text(s.menu_column, s.menu_row));
        for (;;) {
            if (mouse_button_clicked(1)) {
                const REGS r = mouse_function(3);  // position and buttons
                const int item = mouse_hit(r.cx, r.dx, MOUSE_HIT_MAIN_MENU, 0, 0, 0, 0);
                if (item == MOUSE_NO_ITEM) break;  // wait again
                s.mouse_item = static_cast<int16_t>(item);
                // Repaints the old item plain while `menu_row` and `menu_column` still name it;
                // after the next two assignments its highlight could no longer be found.
                draw_current_item(ATTR_MENU);
                // Items count from 0 and screen rows from 2: a click at y = 40 gives item 3, so
                // row 5.
                s.menu_row = static_cast<uint16_t>(item + MENU_FIRST_ROW);
                s.menu_column = s.mouse_column;
                // The last key is not replayed on a click: the clicked item
                // is the one that runs.
                s.menu_key = 0;
                menu_move(0);
                draw_current_item(0x4F);
                return Choice::Run;
            }
            if (!key_pending()) continue;
            int key = read_key();
            // A zero first byte marks an extended key, such as an arrow; the second read fetches
            // its scan code.
            if (key == 0) {
                key = read_key();
                s.menu_key = static_cast<uint8_t>(key);
                if (key == SCAN_ALT_E) exit_program();
                if (key == SCAN_ALT_V) show_video_status();
                return Choice::Move;
            }
            s.menu_key = static_cast<uint8_t>(key);
            if (key == KEY_ESC || key == 'E' || key == 'e') exit_program();
            if (key == 'V' || key == 'v') show_video_status();
            if (key == KEY_ENTER) return Choice::Run;
            return Choice::Move;
        }
    }
}

void run_current_item() {
    if (session.menu_column == LEFT_COLUMN)
        run_left_item(session.menu_row);
    else
        run_right_item(session.menu_row);
}

}  // namespace

void menu_move(int key) {
    TestSession& s = session;
    int row = s.menu_row;
    switch (key) {
    case SCAN_UP:
        // Up from row 2 jumps to 25, and the loop after the switch climbs past blank rows, to row
        // 15 in a full left column.
        if (--row < MENU_FIRST_ROW) row = MENU_LAST_ROW;
        break;
    case SCAN_DOWN:
        if (++row > MENU_LAST_ROW || menu_item_blank(s.menu_column, row)) row = MENU_FIRST_ROW;
        break;
    // A column change keeps the row, so going left from row 20 also ends on row 15.
    case SCAN_RIGHT: s.menu_column = RIGHT_COLUMN; break;
    case SCAN_LEFT: s.menu_column = LEFT_COLUMN; break;
    default: break;
    }
    while (row > MENU_FIRST_ROW && menu_item_blank(s.menu_column, row)) --row;
    s.menu_row = static_cast<uint16_t>(row);
}

void run_main_menu() {
    TestSession& s = session;
    s.menu_row = MENU_FIRST_ROW;
    s.menu_column = LEFT_COLUMN;
    s.menu_request = MENU_REQUEST_NONE;
    for (;;) {
        bool open_requests = true;
        // The screen is left as it stands, but unlike the Esc case a pending request is still
        // opened.
        if (s.menu_chain == 1) {
            s.menu_chain = 0;
            s.menu_key = 0;
        } else if (s.menu_request == MENU_REQUEST_LEFT_WITH_ESC) {
            s.menu_request = MENU_REQUEST_NONE;
            s.menu_key = 0;
            open_requests = false;
        } else {
            draw_main_menu();
        }
        if (open_requests && s.menu_request != MENU_REQUEST_NONE) {
            const uint16_t request = s.menu_request;
            // Cleared before the call because the sub-menu may leave a new request, which the next
            // round must see.
            s.menu_request = MENU_REQUEST_NONE;
            s.menu_key = 0;
            if (run_menu_request(request)) continue;
        }
        for (;;) {
            if (wait_for_choice() == Choice::Run) break;
            draw_current_item(ATTR_MENU);
            menu_move(s.menu_key);
            draw_current_item(0x4F);
        }
        run_current_item();
    }
}
