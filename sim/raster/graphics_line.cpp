#include <array>

#include "raster/line_renderers.h"

namespace sim::display_line {

namespace {

// Byte j of spread[b] holds bit 7 - j of b: one plane byte as eight dots.
constexpr std::array<uint64_t, 256> make_spread() {
    std::array<uint64_t, 256> table{};
    for (int b = 0; b < 256; ++b) {
        for (int j = 0; j < 8; ++j) table[b] |= static_cast<uint64_t>((b >> (7 - j)) & 1) << (8 * j);
    }
    return table;
}
constexpr std::array<uint64_t, 256> SPREAD = make_spread();

// The eight 4-bit dots of one character clock, by the shift register mode.
void dots_of_clock(DotSource source, const uint8_t* p, uint8_t dots[8]) {
    switch (source) {
    case DotSource::Interleaved:
        // Two bits per dot: planes 0 and 2 give the first four dots, 1 and 3 the last four.
        for (int j = 0; j < 4; ++j) {
            const int shift = 6 - 2 * j;
            dots[j] = static_cast<uint8_t>(((p[0] >> shift) & 3) | (((p[2] >> shift) & 3) << 2));
            dots[j + 4] = static_cast<uint8_t>(((p[1] >> shift) & 3) | (((p[3] >> shift) & 3) << 2));
        }
        break;
    case DotSource::Nibbles:
        for (int k = 0; k < 4; ++k) {
            dots[2 * k] = p[k] >> 4;
            dots[2 * k + 1] = p[k] & 0x0F;
        }
        break;
    default: {
        const uint64_t all = SPREAD[p[0]] | (SPREAD[p[1]] << 1) | (SPREAD[p[2]] << 2) | (SPREAD[p[3]] << 3);
        for (int j = 0; j < 8; ++j) dots[j] = static_cast<uint8_t>((all >> (8 * j)) & 0x0F);
        break;
    }
    }
}

}  // namespace

void graphics_line(const DisplaySetup& s, const PlaneView& mem, const LinePosition& pos, uint32_t* out,
                   int count) {
    const int clocks = count / s.pixels_per_clock;
    uint8_t dots[8];
    for (int i = 0; i < clocks; ++i) {
        const uint32_t ma = pos.row_start + static_cast<uint32_t>(i / s.count_by);
        dots_of_clock(s.source, mem.planes_at(mem.plane_offset(s, ma, pos.row_scan)), dots);
        if (s.eight_bit) {
            for (int k = 0; k < 4; ++k) out[k] = static_cast<uint32_t>((s.nibble[dots[2 * k]] << 4) | s.nibble[dots[2 * k + 1]]);
            out += 4;
        } else {
            for (int j = 0; j < 8; ++j) out[j] = s.colour[dots[j]];
            out += 8;
        }
    }
}

}  // namespace sim::display_line
