// The extended-mode pattern screens of the test table: the call and
// arguments each of their names runs.
#pragma once

#include <cstdint>

// Runs the screen of table entry `index`; other indexes do nothing.
void run_extended_screen_entry(uint16_t index);
