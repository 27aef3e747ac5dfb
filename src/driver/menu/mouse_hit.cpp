/*
 * Turns a click position into a menu item, or carries out the Exit and Video tabs directly, using
 * the column limits set for the chip family.
 */
#include "driver/menu/mouse_hit.h"

#include "driver/menu/menu_items.h"
#include "driver/menu/menu_screen.h"
#include "driver/menu/status_screen.h"
#include "output/program_end.h"
#include "session/session.h"

namespace {

bool in(int v, int low, int high) { return v >= low && v <= high; }

int main_menu_hit(int x, int y) {
    // Text rows 46-48. After the status box the click ends as no item, since y is beyond both
    // column limits.
    if (in(y, 368, 384)) {
        if (in(x, 24, 96)) exit_program();
        if (in(x, 112, 192)) {
            press_video_tab();
            show_video_status();
        }
    }
    if (y < 16) return MOUSE_NO_ITEM;
    if (in(x, 8, 256) && y <= session.left_limit_y) {
        session.mouse_column = LEFT_COLUMN;
        // Row 2 starts at y = 16, so y = 40 gives item 3.
        return (y - 16) / 8;
    }
    if (in(x, 272, 624) && y <= session.right_limit_y) {
        session.mouse_column = RIGHT_COLUMN;
        return (y - 16) / 8;
    }
    return MOUSE_NO_ITEM;
}

}  // namespace

int mouse_hit(int x, int y, int mode, int top, int left, int bottom, int right) {
    if (mode == MOUSE_HIT_MAIN_MENU) {
        if (x == 0 && y == 0) exit_program();
        return main_menu_hit(x, y);
    }
    if (mode == MOUSE_HIT_RECTANGLE) return rectangle_hit(x, y, top, left, bottom, right);
    return mode - 1;
}
