// The extended-mode pattern screens of the test-name table (entries 25 to
// 50, 86 to 88 and 109 to 120): the call and arguments each name runs.
#pragma once

#include <cstdint>

// Runs the screen of table entry `index`; other indexes do nothing.
void run_extended_screen_entry(uint16_t index);
