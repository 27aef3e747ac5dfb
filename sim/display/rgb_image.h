// The DAC and the monitor: raw pixel values to the colours on the screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "raster/vga_state.h"
#include "raster/raw_frame.h"

namespace sim {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, row by row

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct RgbOptions {
    int border = 0;             // pixels of overscan colour around the picture
    int horizontal_repeat = 1;  // each pixel this many times across (see monitor_repeat)
};

// How many times across a monitor shows each frame pixel: its dot width,
// doubled again for the low pixel clocks of 320-pixel modes whose lines
// still fill the screen (so that no picture is narrower than it is high).
int monitor_repeat(const RawFrame& frame);

// 6-bit DAC component to 8 bits, so that 63 is full brightness.
constexpr uint8_t dac_to_8bit(uint8_t component) {
    const uint8_t c = component & 0x3F;
    return static_cast<uint8_t>((c << 2) | (c >> 4));
}

// The colour of DAC index `index` after the PEL mask.
uint32_t dac_colour(const VgaState& state, uint8_t index);

void to_rgb(const RawFrame& frame, const VgaState& state, RgbImage& image, RgbOptions options = {});
RgbImage to_rgb(const RawFrame& frame, const VgaState& state, RgbOptions options = {});

}  // namespace sim
