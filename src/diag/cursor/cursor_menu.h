// The hardware cursor menu the main menu opens, and the refusal of the
// tests that need a mouse driver.
#pragma once

#include <cstdint>

// The menu of the tests this chip can run; runs the chosen one. Leaves in
// menu_request (and returns) 3 after a test, so that the main menu opens
// this menu again with the selection kept, or 5 after Esc.
uint16_t run_cursor_menu();

// Text mode 3, the message that a mouse driver is needed, a bell and one
// key. Also the BitBLT menu's refusal.
void report_no_mouse_driver();
