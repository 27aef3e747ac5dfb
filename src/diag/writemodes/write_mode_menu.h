// The "WRITE MODE TESTS" menu and its run-all item. Run all goes through
// the test dispatcher, which the driver passes in (it sits above the tests).
#pragma once

#include <cstdint>

using TestRunner = void (*)(uint16_t index);

// Dispatcher tests 91 up to 108 (100 on a family code 2 chip), stopping
// once a test ends with Esc.
void run_all_write_mode_tests(TestRunner run_test);

// One pick from the menu and its test; menu_request = 7 after Enter (the
// main menu reopens it), 5 after Esc.
void write_mode_menu(TestRunner run_test);
