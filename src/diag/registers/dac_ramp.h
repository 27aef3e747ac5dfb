// The colour ramp the DAC palette test writes into each palette entry:
// 128 colours that take every component through its whole 6-bit range.
#pragma once

#include <cstdint>

constexpr int DAC_RAMP_COLOURS = 128;

class DacRamp {
public:
    uint8_t red() const { return static_cast<uint8_t>(red_); }
    uint8_t green() const { return static_cast<uint8_t>(green_); }
    uint8_t blue() const { return static_cast<uint8_t>(blue_); }
    // Steps to the next colour: blue fades out while red rises, then red
    // fades out while green rises.
    void advance();

private:
    int red_ = 0, green_ = 0, blue_ = 0x3F;
    int red_step_ = 1, green_step_ = 0, blue_step_ = -1;
};
