#include "frontend/terminal_colour.h"

#include <cstring>

namespace frontend {

namespace {

// The six levels of each component in the colour cube.
constexpr int CUBE_LEVELS[6] = {0, 95, 135, 175, 215, 255};

// Nearest cube level of one component: the levels are 95 apart at the
// bottom and 40 apart above, so the cut points are their midpoints.
int cube_step(int c) {
    if (c < 48) return 0;
    if (c < 115) return 1;
    return (c - 35) / 40;
}

int distance(int r1, int g1, int b1, int r2, int g2, int b2) {
    // Weighted for the eye (green most, blue least), close enough to pick
    // between two neighbours.
    const int dr = r1 - r2, dg = g1 - g2, db = b1 - b2;
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

}  // namespace

ColourDepth colour_depth_of(const char* colorterm) {
    if (colorterm != nullptr && (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0)) {
        return ColourDepth::Direct;
    }
    return ColourDepth::Palette256;
}

uint32_t palette_256_rgb(uint8_t index) {
    if (index >= 232) {
        const uint32_t v = 8u + 10u * (index - 232u);
        return v << 16 | v << 8 | v;
    }
    if (index < 16) return 0;
    const int i = index - 16;
    const auto level = [](int step) { return static_cast<uint32_t>(CUBE_LEVELS[step]); };
    return level(i / 36) << 16 | level(i / 6 % 6) << 8 | level(i % 6);
}

uint8_t nearest_256(uint32_t rgb) {
    const int r = static_cast<int>(rgb >> 16 & 0xFF), g = static_cast<int>(rgb >> 8 & 0xFF),
              b = static_cast<int>(rgb & 0xFF);
    const int sr = cube_step(r), sg = cube_step(g), sb = cube_step(b);
    const int cube_index = 16 + 36 * sr + 6 * sg + sb;
    const int cube_distance = distance(r, g, b, CUBE_LEVELS[sr], CUBE_LEVELS[sg], CUBE_LEVELS[sb]);
    // The grey ramp (8, 18, ..., 238) is finer than the cube's greys.
    const int mean = (r + g + b) / 3;
    int grey_step = mean < 8 ? 0 : (mean - 8 + 5) / 10;
    if (grey_step > 23) grey_step = 23;
    const int grey = 8 + 10 * grey_step;
    const int grey_distance = distance(r, g, b, grey, grey, grey);
    return static_cast<uint8_t>(grey_distance < cube_distance ? 232 + grey_step : cube_index);
}

}  // namespace frontend
