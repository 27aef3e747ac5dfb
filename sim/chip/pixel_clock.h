// The chip's clock synthesizer, as the video BIOS programs it and the
// display timing uses it.
//
// Four video clocks VCLK0-VCLK3, chosen by misc output bits 3-2. Clock i is
//   14.31818 MHz x N / D, and halved again when the post-divide bit is set,
// with N = SR(0Bh + i) bits 6-0 (numerator) and
//      D = SR(1Bh + i) bits 5-1 (denominator), bit 0 = post-divide by 2.
// A numerator or denominator of 0 leaves the loop unable to lock, and a
// pair asking for less than the VCO's lowest rate cannot be reached: in
// both cases the VCO idles at its free-running rate (the post-divide still
// halves it), so the raster keeps moving whatever values the clock
// registers hold.
// The memory clock MCLK is 14.31818 MHz x SR1F bits 5-0 / 8.
// 24-bit colour reaches the DAC a byte at a time: the pixel rate is a third
// of the video clock (mode 71h runs its 25.175 MHz pixels on a 75.5 MHz
// VCLK); every other format takes one VCLK a pixel.
#pragma once

#include <cstdint>

namespace sim::pixel_clock {

constexpr double REFERENCE_HZ = 14318180.0;
constexpr uint8_t NUMERATOR_BASE = 0x0B;    // SR0B-SR0E
constexpr uint8_t DENOMINATOR_BASE = 0x1B;  // SR1B-SR1E
constexpr uint8_t MCLK_INDEX = 0x1F;        // SR1F
constexpr double FREE_RUNNING_HZ = REFERENCE_HZ / 2;  // also the VCO's lowest rate

// Frequency in Hz of one numerator/denominator register pair.
constexpr double frequency_hz(uint8_t numerator_reg, uint8_t denominator_reg) {
    const unsigned n = numerator_reg & 0x7F;
    const unsigned d = (denominator_reg >> 1) & 0x1F;
    double f = (n == 0 || d == 0) ? FREE_RUNNING_HZ : REFERENCE_HZ * n / d;
    if (f < FREE_RUNNING_HZ) f = FREE_RUNNING_HZ;
    if (denominator_reg & 1) f /= 2.0;
    return f;
}

// A KT-101 has fixed oscillators instead of the synthesizer: the two VGA
// clocks, and for its 800 x 600 (56 Hz) and 132-column modes two more.
constexpr double FIXED_HZ[4] = {25175000.0, 28322000.0, 35795000.0, 41164000.0};

// The hidden PEL register's 24-bit format (bits 7-6 set, bit 3 clear,
// bits 2-0 = 5).
constexpr unsigned vclks_per_pixel(uint8_t hidden_pel) { return (hidden_pel & 0xCF) == 0xC5 ? 3 : 1; }

constexpr double mclk_hz(uint8_t sr1f) { return REFERENCE_HZ * (sr1f & 0x3F) / 8.0; }

}  // namespace sim::pixel_clock
