#include "bios/default_palettes.h"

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

// 256-colour default: the 16 text colours, a 16-step grey ramp, then nine
// groups of 24 hues (three intensities x three saturations) around the
// colour circle, then black.
DacTable make_vga256() {
    DacTable t{};
    for (unsigned i = 0; i < 16; ++i) t[i] = text_color(i);
    for (unsigned i = 0; i < 16; ++i) {
        const auto g = static_cast<uint8_t>((i * 63 + 7) / 15);
        t[16 + i] = {g, g, g};
    }
    static constexpr uint8_t HIGH[3] = {63, 28, 16};
    static constexpr uint8_t LOW_FRACTION[3] = {0, 50, 70};  // percent of high
    unsigned index = 32;
    for (uint8_t high : HIGH) {
        for (uint8_t fraction : LOW_FRACTION) {
            const unsigned low = high * fraction / 100;
            auto step = [&](unsigned k) { return static_cast<uint8_t>(low + ((high - low) * k + 2) / 4); };
            // Six edges of the RGB cube, four steps each: blue to magenta,
            // to red, to yellow, to green, to cyan, back towards blue.
            for (unsigned k = 0; k < 4; ++k) t[index++] = {step(k), static_cast<uint8_t>(low), high};
            for (unsigned k = 0; k < 4; ++k) t[index++] = {high, static_cast<uint8_t>(low), step(4 - k)};
            for (unsigned k = 0; k < 4; ++k) t[index++] = {high, step(k), static_cast<uint8_t>(low)};
            for (unsigned k = 0; k < 4; ++k) t[index++] = {step(4 - k), high, static_cast<uint8_t>(low)};
            for (unsigned k = 0; k < 4; ++k) t[index++] = {static_cast<uint8_t>(low), high, step(k)};
            for (unsigned k = 0; k < 4; ++k) t[index++] = {static_cast<uint8_t>(low), step(4 - k), high};
        }
    }
    return t;  // 248-255 stay black
}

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

// Monochrome: attribute values 08h (normal) and 18h (bright) index these.
DacTable make_mono() {
    DacTable t{};
    for (unsigned i = 0; i < 64; ++i) {
        const uint8_t level = (i & 0x10) ? 63 : (i & 0x08) ? 42 : 0;
        t[i] = {level, level, level};
    }
    return t;
}

}  // namespace

const DacTable& default_dac(Palette palette) {
    static const DacTable vga256 = make_vga256();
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
