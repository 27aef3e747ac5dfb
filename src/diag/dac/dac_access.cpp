/*
 * Passes palette access through and keeps the last entry read, because read_dac's sum cannot show
 * which component was wrong.
 */
#include "diag/dac/dac_access.h"

namespace {
DacColor last_readback;
}  // namespace

void write_dac(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) { dac_write_entry(index, {red, green, blue}); }

uint16_t read_dac(uint8_t index) {
    last_readback = dac_read_entry(index);
    return static_cast<uint16_t>(last_readback.red + last_readback.green + last_readback.blue);
}

DacColor last_dac_readback() { return last_readback; }
