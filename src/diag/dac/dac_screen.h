// The 256-colour picture under the comprehensive DAC test, so that the
// operator watches the palette change while the sub-tests run.
#pragma once

#include <cstdint>

// Mode 13h gets the colour bars, modes 5Ch, 5Fh, 60h and 6Dh the
// 256-colour mode screen.
void draw_dac_test_screen(uint8_t mode);
