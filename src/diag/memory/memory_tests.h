// The video memory tests: every byte of the board's memory written through
// the 64 KB window at A000h, one bank at a time, and read back. Each sets
// its own mode, stops at the first bad location and returns 0 or 1.
#pragma once

#include <cstdint>

// 16 colours in write mode 2, each checked with read mode 1 (colour
// compare: one read checks 8 pixels in all four planes).
uint8_t memory_test_1();
// Seven byte patterns in a 256-colour mode, written and read back.
uint8_t memory_test_2();
