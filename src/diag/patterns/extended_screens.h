// The extended-mode pattern tests: each sets its mode in the pattern frame
// (timing, mode set, availability, picture, finish, back to mode 3) and
// draws the picture of its colour depth. Timing and variant are small codes
// handed on to the video BIOS extension.
#pragma once

#include <cstdint>

void test_16color_mode(uint16_t mode, uint16_t timing, uint16_t variant);
void test_256color_mode(uint16_t mode, uint16_t timing, uint16_t variant);
void test_hicolor_mode(uint16_t mode, uint16_t timing, uint16_t variant);
// Modes 72h, 73h, 75h and 76h; 72h and 76h are always reported not
// available.
void test_32bit_mode(uint16_t mode, uint16_t timing);
// Modes 70h and 71h: the 24-bit stream picture.
void test_truecolor_mode(uint16_t mode, uint16_t timing, uint16_t variant);
// Modes 78h, 79h and 7Eh: the grid picture; the timing call follows the
// mode set.
void test_truecolor_wide(uint16_t mode, uint16_t width, uint16_t height, uint16_t timing);
// Word stores from an odd window offset in `mode` (71h), judged by the
// operator; waits for the operator also during a signature pass.
void test_odd_byte_start(uint16_t mode);
