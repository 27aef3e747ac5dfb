// The BitBLT tests: one picture per test for the operator to judge; the
// two system-memory tests also compare the copied bytes with their source
// (verify_box), printing a mismatch without counting it.
//
// Each test enters its mode with blt_enter_mode (mode, 1), checks it with
// blt_check_mode, draws and transfers, and ends with blt_end_test, which
// leaves text mode 3 with 50 rows and the register window closed.
#pragma once

#include <cstdint>

void blt_test_screen_to_screen();
void blt_test_overlap();
void blt_test_large_5f();
void blt_test_large_64();
void blt_test_large_71();
void blt_test_full_screen();
void blt_test_offscreen();
void blt_test_system_9x4();
void blt_test_system_160x120();
void blt_test_pattern_8();
void blt_test_pattern_16();
void blt_test_screen_to_system();
void blt_test_raster_op();
void blt_test_expand_8();
void blt_test_expand_16();
void blt_test_transparency_8();
void blt_test_transparency_16();
void blt_test_pattern_32();
void blt_test_expand_32();

// The long-running and operator-driven tests.
// source 0: from video memory; 4: from system_buffer (host_transfer set
// around it by the caller).
void blt_test_stress(uint8_t source);
void blt_test_motion();
void blt_test_freestyle();
void blt_test_rop_stress();
void blt_test_large_76();

// Compares system_buffer with the screen box of `shape` (3: 160x120 at
// pitch 640); on the first difference reports it in text mode 3.
void verify_box(int shape);
// True when the BIOS data byte 0449h names `mode`; otherwise reports in
// text mode 3 and rings the bell.
bool blt_check_mode(uint8_t mode);
// The common end: the operator's wait (or /d), then text mode 3, 50 rows.
void blt_end_test();
