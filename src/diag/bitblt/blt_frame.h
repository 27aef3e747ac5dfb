// The pieces every BitBLT test is made of (beside blt_check_mode and
// blt_end_test of blt_tests.h).
#pragma once

#include <cstdint>

// blt_enter_mode (mode, 1) and blt_check_mode (mode).
bool blt_begin(uint8_t mode);
// The end of the three large tests: during a signature pass the hook
// judges the screen instead of the operator.
void blt_end_large_test(uint8_t mode);
// Text mode 3 with 50 rows, the register window closed.
void blt_back_to_text();
// The tests that move data through system_buffer cannot run where the
// platform had no conventional memory for it (a DOS program's static
// block always exists; a host's allocation can fail): they say so in text
// mode 3 under `title`, end as a refused test does and return true.
bool blt_system_buffer_missing(const char* title);
// Text on the console at (row, column), 1-based, in the current mode.
void blt_text_at(int row, int column, const char* text);
// One transfer of width x height bytes, both pitches `pitch`.
void blt_transfer(uint32_t width, uint32_t height, uint32_t pitch, uint32_t src, uint32_t dst, uint8_t mode,
                  uint8_t rop);
