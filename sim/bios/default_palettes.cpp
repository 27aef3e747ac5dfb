#include "bios/default_palettes.h"

#include <array>

namespace sim::bios {
namespace {

// Entry i of the 64-colour EGA palette: bits 2-0 primary blue, green, red
// at 2/3 intensity, bits 5-3 the same at 1/3 intensity.
DacColor ega_color(unsigned i) {
    auto level = [i](unsigned primary_bit, unsigned secondary_bit) {
        return static_cast<uint8_t>(((i >> primary_bit) & 1) * 42 + ((i >> secondary_bit) & 1) * 21);
    };
    return {level(2, 5), level(1, 4), level(0, 3)};
}

// The 16 text colours: colour 6 is brown, 8-15 the bright forms.
DacColor text_color(unsigned i) {
    static constexpr uint8_t EGA_INDEX[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                              0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    return ega_color(EGA_INDEX[i & 15]);
}

// The standard 256-colour default, as VGA BIOSes load it for mode 13h (the
// values of the published VGA BIOS documentation, and what QEMU's standard
// board loads): the 16 text colours; a 16-step grey ramp; nine groups of
// 24 hues (high, medium, low intensity, each at high, medium, low
// saturation), each walking the colour circle blue, magenta, red, yellow,
// green, cyan in four steps per edge on a five-level ramp of its own; then
// eight black entries. A fixed table, as in a ROM: the steps are hand
// rounded and follow no one formula.
constexpr DacColor VGA256[256] = {
    {0, 0, 0}, {0, 0, 42}, {0, 42, 0}, {0, 42, 42}, {42, 0, 0}, {42, 0, 42}, {42, 21, 0}, {42, 42, 42},  // 0-7
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},  // 8-15
    {0, 0, 0}, {5, 5, 5}, {8, 8, 8}, {11, 11, 11}, {14, 14, 14}, {17, 17, 17}, {20, 20, 20}, {24, 24, 24},  // 16-23
    {28, 28, 28}, {32, 32, 32}, {36, 36, 36}, {40, 40, 40}, {45, 45, 45}, {50, 50, 50}, {56, 56, 56}, {63, 63, 63},  // 24-31
    {0, 0, 63}, {16, 0, 63}, {31, 0, 63}, {47, 0, 63}, {63, 0, 63}, {63, 0, 47}, {63, 0, 31}, {63, 0, 16},  // 32-39
    {63, 0, 0}, {63, 16, 0}, {63, 31, 0}, {63, 47, 0}, {63, 63, 0}, {47, 63, 0}, {31, 63, 0}, {16, 63, 0},  // 40-47
    {0, 63, 0}, {0, 63, 16}, {0, 63, 31}, {0, 63, 47}, {0, 63, 63}, {0, 47, 63}, {0, 31, 63}, {0, 16, 63},  // 48-55
    {31, 31, 63}, {39, 31, 63}, {47, 31, 63}, {55, 31, 63}, {63, 31, 63}, {63, 31, 55}, {63, 31, 47}, {63, 31, 39},  // 56-63
    {63, 31, 31}, {63, 39, 31}, {63, 47, 31}, {63, 55, 31}, {63, 63, 31}, {55, 63, 31}, {47, 63, 31}, {39, 63, 31},  // 64-71
    {31, 63, 31}, {31, 63, 39}, {31, 63, 47}, {31, 63, 55}, {31, 63, 63}, {31, 55, 63}, {31, 47, 63}, {31, 39, 63},  // 72-79
    {45, 45, 63}, {49, 45, 63}, {54, 45, 63}, {58, 45, 63}, {63, 45, 63}, {63, 45, 58}, {63, 45, 54}, {63, 45, 49},  // 80-87
    {63, 45, 45}, {63, 49, 45}, {63, 54, 45}, {63, 58, 45}, {63, 63, 45}, {58, 63, 45}, {54, 63, 45}, {49, 63, 45},  // 88-95
    {45, 63, 45}, {45, 63, 49}, {45, 63, 54}, {45, 63, 58}, {45, 63, 63}, {45, 58, 63}, {45, 54, 63}, {45, 49, 63},  // 96-103
    {0, 0, 28}, {7, 0, 28}, {14, 0, 28}, {21, 0, 28}, {28, 0, 28}, {28, 0, 21}, {28, 0, 14}, {28, 0, 7},  // 104-111
    {28, 0, 0}, {28, 7, 0}, {28, 14, 0}, {28, 21, 0}, {28, 28, 0}, {21, 28, 0}, {14, 28, 0}, {7, 28, 0},  // 112-119
    {0, 28, 0}, {0, 28, 7}, {0, 28, 14}, {0, 28, 21}, {0, 28, 28}, {0, 21, 28}, {0, 14, 28}, {0, 7, 28},  // 120-127
    {14, 14, 28}, {17, 14, 28}, {21, 14, 28}, {24, 14, 28}, {28, 14, 28}, {28, 14, 24}, {28, 14, 21}, {28, 14, 17},  // 128-135
    {28, 14, 14}, {28, 17, 14}, {28, 21, 14}, {28, 24, 14}, {28, 28, 14}, {24, 28, 14}, {21, 28, 14}, {17, 28, 14},  // 136-143
    {14, 28, 14}, {14, 28, 17}, {14, 28, 21}, {14, 28, 24}, {14, 28, 28}, {14, 24, 28}, {14, 21, 28}, {14, 17, 28},  // 144-151
    {20, 20, 28}, {22, 20, 28}, {24, 20, 28}, {26, 20, 28}, {28, 20, 28}, {28, 20, 26}, {28, 20, 24}, {28, 20, 22},  // 152-159
    {28, 20, 20}, {28, 22, 20}, {28, 24, 20}, {28, 26, 20}, {28, 28, 20}, {26, 28, 20}, {24, 28, 20}, {22, 28, 20},  // 160-167
    {20, 28, 20}, {20, 28, 22}, {20, 28, 24}, {20, 28, 26}, {20, 28, 28}, {20, 26, 28}, {20, 24, 28}, {20, 22, 28},  // 168-175
    {0, 0, 16}, {4, 0, 16}, {8, 0, 16}, {12, 0, 16}, {16, 0, 16}, {16, 0, 12}, {16, 0, 8}, {16, 0, 4},  // 176-183
    {16, 0, 0}, {16, 4, 0}, {16, 8, 0}, {16, 12, 0}, {16, 16, 0}, {12, 16, 0}, {8, 16, 0}, {4, 16, 0},  // 184-191
    {0, 16, 0}, {0, 16, 4}, {0, 16, 8}, {0, 16, 12}, {0, 16, 16}, {0, 12, 16}, {0, 8, 16}, {0, 4, 16},  // 192-199
    {8, 8, 16}, {10, 8, 16}, {12, 8, 16}, {14, 8, 16}, {16, 8, 16}, {16, 8, 14}, {16, 8, 12}, {16, 8, 10},  // 200-207
    {16, 8, 8}, {16, 10, 8}, {16, 12, 8}, {16, 14, 8}, {16, 16, 8}, {14, 16, 8}, {12, 16, 8}, {10, 16, 8},  // 208-215
    {8, 16, 8}, {8, 16, 10}, {8, 16, 12}, {8, 16, 14}, {8, 16, 16}, {8, 14, 16}, {8, 12, 16}, {8, 10, 16},  // 216-223
    {11, 11, 16}, {12, 11, 16}, {13, 11, 16}, {15, 11, 16}, {16, 11, 16}, {16, 11, 15}, {16, 11, 13}, {16, 11, 12},  // 224-231
    {16, 11, 11}, {16, 12, 11}, {16, 13, 11}, {16, 15, 11}, {16, 16, 11}, {15, 16, 11}, {13, 16, 11}, {12, 16, 11},  // 232-239
    {11, 16, 11}, {11, 16, 12}, {11, 16, 13}, {11, 16, 15}, {11, 16, 16}, {11, 15, 16}, {11, 13, 16}, {11, 12, 16},  // 240-247
    {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0},  // 248-255
};

DacTable make_ega64() {
    DacTable t{};
    for (unsigned i = 0; i < 64; ++i) t[i] = ega_color(i);
    return t;
}

// Text modes with colour CGA-style 16-colour attributes: the EGA palette
// serves them as well (their attribute registers index it).
DacTable make_cga() {
    DacTable t{};
    for (unsigned i = 0; i < 64; ++i) t[i] = text_color(((i >> 1) & 0x08) | (i & 0x07));
    return t;
}

// Monochrome: bits 4-3 of the index give black (00), normal (01, 10) and
// bright (11), as in the standard table, so that attribute values 08h and
// 10h show normal and 18h bright.
DacTable make_mono() {
    DacTable t{};
    for (unsigned i = 0; i < 64; ++i) {
        const unsigned bits = (i >> 3) & 3;
        const uint8_t level = bits == 3 ? 63 : bits != 0 ? 42 : 0;
        t[i] = {level, level, level};
    }
    return t;
}

}  // namespace

const DacTable& default_dac(Palette palette) {
    static const DacTable vga256 = std::to_array(VGA256);
    static const DacTable ega64 = make_ega64();
    static const DacTable cga = make_cga();
    static const DacTable mono = make_mono();
    switch (palette) {
        case Palette::Vga256: return vga256;
        case Palette::Cga: return cga;
        case Palette::Mono: return mono;
        case Palette::Text16:
        case Palette::Ega64: return ega64;
    }
    return ega64;
}

DacColor gray_sum(DacColor c) {
    const auto g = static_cast<uint8_t>((30u * c.red + 59u * c.green + 11u * c.blue + 50) / 100);
    return {g, g, g};
}

}  // namespace sim::bios
