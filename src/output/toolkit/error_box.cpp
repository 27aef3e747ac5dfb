/*
 * Beeps, saves the screen area, draws a red pop-up with the message and holds it until the wait
 * returns Esc, then puts the area back.
 */
#include "output/toolkit/error_box.h"

#include <cstdio>

#include "output/screen_lib.h"
#include "output/toolkit/boxes.h"
#include "output/toolkit/pointer_hidden.h"
#include "output/toolkit/screen_regions.h"
#include "output/waits.h"
#include "session/session.h"
#include "video/alerts.h"

namespace {
void text_at(int row, int column, int color, const char* text) {
    scr_set_text_position(row, column);
    scr_set_text_color(color);
    scr_out_text(text);
}
}  // namespace

void error_box(const char* message, int column) {
    beep_error();
    {
        const PointerHidden hidden;
        // Must come before popup_box draws, or the restore would bring back the box itself.
        save_region(25, 15, 28, 65, ERROR_BOX_SAVE_BUFFER);
        popup_box(26, 16, 28, 65, 4, 7);
        text_at(26, 37, 23, " ERROR ");
        text_at(28, 29, 7, " Press ESC to continue ");
        text_at(27, column, 0, message);
    }
    char step[SCREEN_STEP_SIZE];
    std::snprintf(step, sizeof step, "error box %s", message);
    const ScreenStepScope named(step);
    // Any other code is dropped and the wait starts again.
    while (wait_key_or_click() != 0x1B) {
    }
    restore_region(25, 15, 28, 65, ERROR_BOX_SAVE_BUFFER);
}
