// Palette reads and writes of the comprehensive DAC test, through the
// write index (3C8h), the read index (3C7h) and the data port (3C9h).
#pragma once

#include <cstdint>

#include "video/dac_entries.h"

// 3C8h <- index, then red, green and blue to 3C9h.
void write_dac(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
// 3C7h <- index, then three reads of 3C9h, kept as the last read-back;
// returns their sum.
uint16_t read_dac(uint8_t index);
// The three components of the last read_dac.
DacColor last_dac_readback();
