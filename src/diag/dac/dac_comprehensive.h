// The comprehensive DAC test of the menu: the operator picks a 256-colour
// mode, its screen is drawn so the palette changes can be watched, and nine
// sub-tests write and read back the palette. Bad read-backs go to
// "dactest.err"; the test ends with a one-line verdict.
#pragma once

#include <cstdint>

// The value ask_dac_test_mode returns when the operator leaves with Esc.
constexpr uint16_t DAC_DIALOG_CANCELLED = 0x999;

// The mode dialog: a valid 256-colour mode (13h, 5Ch, 5Fh, 60h, 6Dh), or
// DAC_DIALOG_CANCELLED.
uint16_t ask_dac_test_mode();
void test_dac_comprehensive();
