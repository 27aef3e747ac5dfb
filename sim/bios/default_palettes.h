// The DAC contents a mode set loads: 256 entries of 6-bit red, green, blue.
#pragma once

#include <array>
#include <cstdint>

#include "bios/mode_table.h"

namespace sim::bios {

struct DacColor {
    uint8_t red, green, blue;
};

using DacTable = std::array<DacColor, 256>;

const DacTable& default_dac(Palette palette);

// The grey a colour sums to (30% red, 59% green, 11% blue), as the BIOS
// loads the DAC when grey-scale summing is on.
DacColor gray_sum(DacColor c);

}  // namespace sim::bios
