// One palette entry through the DAC's ports: the write index (3C8h) or the
// read index (3C7h), then red, green and blue through the data port (3C9h).
#pragma once

#include <cstdint>

struct DacColor {
    uint8_t red, green, blue;
    bool operator==(const DacColor&) const = default;
};

void dac_write_entry(uint8_t index, DacColor color);
DacColor dac_read_entry(uint8_t index);
