#include "output/mouse.h"

#include "platform/bios_data_area.h"
#include "platform/platform.h"
#include "session/session.h"

REGS mouse_function(uint16_t function, uint16_t bx, uint16_t cx, uint16_t dx) {
    REGS r;
    r.ax = function;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    mouse_call(r);
    return r;
}

namespace {
bool all_down(uint16_t mask) { return (mouse_function(3).bx & mask) == mask; }
}  // namespace

void mouse_reset() {
    session.mouse_present = mouse_function(0).ax == 0xFFFF ? 1 : 0;
    if (!session.mouse_present) return;
    const int columns = bios_data_byte(bda::COLUMNS);
    const int last_row = bios_data_byte(bda::ROWS_MINUS_1);
    const int char_height = bios_data_byte(bda::CHAR_HEIGHT);
    mouse_function(7, 0, 0, static_cast<uint16_t>(columns * 8 - 8));
    mouse_function(8, 0, 0, static_cast<uint16_t>(last_row * (char_height + 1) - 48));
}

void mouse_cursor(int show_or_hide) { mouse_function(static_cast<uint16_t>(show_or_hide)); }

// A click is one press and one release, taken by one wait: a wait that
// saw the button down waits for it to come up and clears the press counts,
// so that a wait polling the counts (function 5) does not take it again.
uint8_t mouse_button_clicked(uint16_t mask) {
    if (!session.mouse_present || !all_down(mask)) return 0;
    while (all_down(mask)) {
    }
    if (mask & MOUSE_LEFT) mouse_function(5, 0);
    if (mask & MOUSE_RIGHT) mouse_function(5, 1);
    return 1;
}

// ... and a wait that took the press from the count waits for the release,
// so that a wait looking at the button (function 3) does not see it down.
uint8_t mouse_left_pressed() {
    if (mouse_function(5, 0).bx == 0) return 0;
    while (session.mouse_present && all_down(MOUSE_LEFT)) {
    }
    return 1;
}
