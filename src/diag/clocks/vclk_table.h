// The pixel-clock pairs of the VCLK test: for each whole frequency from 65
// to 95 MHz, the numerator written to SR0E and the denominator/post-scaler
// byte written to SR1E. Each pair gives 14.31818 MHz x SR0E / (SR1E >> 1)
// within 0.25 % of its frequency (bit 0 of SR1E, the post-divide, is 0).
#pragma once

#include <cstdint>

struct VclkPair {
    uint8_t numerator;    // SR0E
    uint8_t denominator;  // SR1E
};

constexpr int VCLK_LOWEST_MHZ = 65;
constexpr int VCLK_HIGHEST_MHZ = 95;
constexpr int VCLK_START_MHZ = 75;

// The pair of `mhz` (VCLK_LOWEST_MHZ..VCLK_HIGHEST_MHZ).
VclkPair vclk_pair(int mhz);
