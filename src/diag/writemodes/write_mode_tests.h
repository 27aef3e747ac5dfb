// The extended write mode tests: display screens the operator judges, in
// the 256-colour mode 5Fh (x8 addressing) and the 16-bit mode 64h (x16),
// and two standard write mode 0 screens (raster operations, rotator).
#pragma once

#include <cstdint>

constexpr uint8_t ADDRESSING_STANDARD = 4;
constexpr uint8_t ADDRESSING_X8 = 8;
constexpr uint8_t BANDS_CPU = 1;     // bands written byte by byte
constexpr uint8_t BANDS_EXPAND = 4;  // bands written in write mode 4

// "Unable to run test!" screen; its key goes to write_mode_last_key.
void report_mode_unavailable(uint8_t mode);

void test_wm1_scroll(uint8_t mode, uint8_t addressing, uint8_t band_kind);
void test_wm4_fill(uint8_t mode, uint8_t data);
void test_wm5_masks(uint8_t mode);
void test_text_write(uint8_t mode, uint8_t write_mode);
void test_bitmap_conversion(uint8_t mode);
void test_raster_ops();
void test_data_rotator();
