// The DAC palette test: a 128-colour ramp through every palette entry,
// each colour read back and compared.
#pragma once

#include <cstdint>

uint8_t test_dac_palette();
