/*
 * Turns a frame of raw pixel values into 0x00RRGGBB colours. to_rgb sizes the image and reads the
 * 256 palette colours up front, so the pixel loops need no register lookups. It then converts by
 * one of three paths: a table for large 16-bit frames, whole lines when nothing is repeated, or
 * pixel by pixel with repetition. All three take their colours from direct_colour. The cursor's
 * colours go on last, because the conversion would overwrite them.
 */
#include "display/rgb_image.h"

#include <algorithm>
#include <array>

namespace sim {

namespace {

constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }
// Copies the top bits into the freed low bits, so that 0 stays 0 and full scale reaches 255: 5
// (101) becomes 10110110, or 182.
constexpr uint32_t expand3(uint32_t v) { return (v << 5) | (v << 2) | (v >> 1); }
constexpr uint32_t expand5(uint32_t v) { return (v << 3) | (v >> 2); }
constexpr uint32_t expand6(uint32_t v) { return (v << 2) | (v >> 4); }

using Palette = std::array<uint32_t, 256>;

// Entry i already has the PEL mask applied through dac_colour, so the pixel paths index it with
// the raw value.
Palette palette_of(const VgaState& state) {
    Palette p{};
    for (int i = 0; i < 256; ++i) p[i] = dac_colour(state, static_cast<uint8_t>(i));
    return p;
}

constexpr uint32_t direct_colour(PixelFormat format, uint32_t raw, const Palette& palette) {
    switch (format) {
    case PixelFormat::Indexed8: return palette[raw & 0xFF];
    case PixelFormat::Grey8: return rgb(raw & 0xFF, raw & 0xFF, raw & 0xFF);
    case PixelFormat::Rgb332:
        // Two bits of blue times 0x55 give 0, 85, 170 or 255.
        return rgb(expand3((raw >> 5) & 7), expand3((raw >> 2) & 7), (raw & 3) * 0x55);
    case PixelFormat::Rgb555:
        return rgb(expand5((raw >> 10) & 31), expand5((raw >> 5) & 31), expand5(raw & 31));
    case PixelFormat::Mixed555:
        // Bit 15 chooses per pixel: 0x8012 shows DAC index 0x12, while 0x7C00 is pure red,
        // 0xFF0000.
        if (raw & 0x8000) return palette[raw & 0xFF];
        return rgb(expand5((raw >> 10) & 31), expand5((raw >> 5) & 31), expand5(raw & 31));
    case PixelFormat::Rgb565:
        return rgb(expand5((raw >> 11) & 31), expand6((raw >> 5) & 63), expand5(raw & 31));
    case PixelFormat::Rgb888:
    case PixelFormat::Rgbx8888: return raw & 0xFFFFFF;
    }
    return 0;
}

// With FORMAT known at compile time, the switch in direct_colour can be resolved outside the loop.
template <PixelFormat FORMAT>
void convert_line_as(const uint32_t* src, uint32_t* dst, int count, const Palette& palette) {
    for (int x = 0; x < count; ++x) dst[x] = direct_colour(FORMAT, src[x], palette);
}

// The 16-bit formats through a table of all 65536 words, built once a frame.
void convert_lines_16(PixelFormat format, const RawFrame& frame, RgbImage& image, int border, const Palette& palette) {
    // Each frame pixel becomes exactly one image pixel here, so the caller must have a repeat of
    // 1.
    std::vector<uint32_t> table(65536);
    for (uint32_t w = 0; w < 65536; ++w) table[w] = direct_colour(format, w, palette);
    for (int y = 0; y < frame.height; ++y) {
        const uint32_t* src = frame.pixels.data() + static_cast<size_t>(y) * frame.width;
        uint32_t* dst = image.pixels.data() + static_cast<size_t>(y + border) * image.width + border;
        for (int x = 0; x < frame.width; ++x) dst[x] = table[src[x] & 0xFFFF];
    }
}

constexpr bool is_16bit(PixelFormat f) {
    return f == PixelFormat::Rgb555 || f == PixelFormat::Rgb565 || f == PixelFormat::Mixed555;
}

// One line, with the format decided once rather than per pixel.
void convert_line(PixelFormat format, const uint32_t* src, uint32_t* dst, int count, const Palette& palette) {
    switch (format) {
    case PixelFormat::Indexed8: convert_line_as<PixelFormat::Indexed8>(src, dst, count, palette); break;
    case PixelFormat::Grey8: convert_line_as<PixelFormat::Grey8>(src, dst, count, palette); break;
    case PixelFormat::Rgb332: convert_line_as<PixelFormat::Rgb332>(src, dst, count, palette); break;
    case PixelFormat::Rgb555: convert_line_as<PixelFormat::Rgb555>(src, dst, count, palette); break;
    case PixelFormat::Rgb565: convert_line_as<PixelFormat::Rgb565>(src, dst, count, palette); break;
    case PixelFormat::Mixed555: convert_line_as<PixelFormat::Mixed555>(src, dst, count, palette); break;
    case PixelFormat::Rgb888: convert_line_as<PixelFormat::Rgb888>(src, dst, count, palette); break;
    case PixelFormat::Rgbx8888: convert_line_as<PixelFormat::Rgbx8888>(src, dst, count, palette); break;
    }
}

// The cursor's colour pixels, from the DAC's cursor colour registers (the
// PEL mask does not apply to them).
void paint_cursor_colours(const RawFrame& frame, const VgaState& state, RgbImage& image, int border, int repeat) {
    // Mark 0 leaves the picture pixel as it is; 1 and 2 select the two cursor colours, which is
    // why they are stored at i + 1. A mark must not exceed 2, the last entry of colours.
    const CursorColourCells& cells = frame.cursor_colours;
    if (cells.size == 0) return;
    uint32_t colours[3] = {0, 0, 0};
    for (int i = 0; i < 2; ++i) {
        const uint8_t* c = state.cursor.colour[i];
        colours[i + 1] = rgb(dac_to_8bit(c[0]), dac_to_8bit(c[1]), dac_to_8bit(c[2]));
    }
    // Cuts the cursor at the bottom and right edges: 10 lines above the bottom, only 10 rows are
    // drawn. A start beyond the edge gives a negative count and the loop does not run.
    const int rows = std::min(cells.size, frame.height - cells.y);
    const int columns = std::min(cells.size, frame.width - cells.x);
    for (int r = 0; r < rows; ++r) {
        const uint8_t* marks = cells.cell + r * CursorColourCells::STRIDE;
        uint32_t* dst = image.pixels.data() + static_cast<size_t>(cells.y + r + border) * image.width + border;
        for (int col = 0; col < columns; ++col) {
            if (marks[col] == 0) continue;
            // cells.x counts frame pixels and is scaled by repeat; the border in dst is already in
            // image pixels and is not.
            uint32_t* at = dst + static_cast<size_t>(cells.x + col) * repeat;
            for (int i = 0; i < repeat; ++i) at[i] = colours[marks[col]];
        }
    }
}

}  // namespace

int monitor_repeat(const RawFrame& frame) {
    // A 320 x 480 frame of dot width 1 is doubled once, since 320 < 480 but 640 is not. The limit
    // of 8 also ends the loop when the width is 0.
    int repeat = std::max(frame.dot_width, 1);
    while (repeat < 8 && frame.width * repeat < frame.height) repeat *= 2;
    return repeat;
}

uint32_t dac_colour(const VgaState& state, uint8_t index) {
    const uint8_t* entry = state.dac[index & state.pel_mask];
    return rgb(dac_to_8bit(entry[0]), dac_to_8bit(entry[1]), dac_to_8bit(entry[2]));
}

void to_rgb(const RawFrame& frame, const VgaState& state, RgbImage& image, RgbOptions options) {
    const int repeat = std::clamp(options.horizontal_repeat, 1, 8);
    const int border = std::max(options.border, 0);
    const int inner_width = frame.width * repeat;
    // The border is not repeated: 320 x 400 with repeat 2 and border 8 gives 656 x 416.
    image.width = inner_width + 2 * border;
    image.height = frame.height + 2 * border;
    const Palette palette = palette_of(state);
    const uint32_t border_colour = frame.screen_off ? 0 : palette[frame.overscan];
    // Nothing later writes the border pixels, so a border needs the whole image filled first.
    if (frame.screen_off || border > 0) {
        image.pixels.assign(static_cast<size_t>(image.width) * image.height, border_colour);
        if (frame.screen_off) return;  // the DAC is blanked: black everywhere
    } else {
        image.pixels.resize(static_cast<size_t>(image.width) * image.height);  // every pixel is written below
    }

    // Building the table costs 65536 conversions, so only a frame with more pixels than that uses
    // it: 640 x 480 does, 320 x 200 (64000) does not.
    if (repeat == 1 && is_16bit(frame.format) && frame.pixels.size() > 65536) {
        convert_lines_16(frame.format, frame, image, border, palette);
        paint_cursor_colours(frame, state, image, border, repeat);
        return;
    }
    for (int y = 0; y < frame.height; ++y) {
        const uint32_t* src = frame.pixels.data() + static_cast<size_t>(y) * frame.width;
        uint32_t* dst = image.pixels.data() + static_cast<size_t>(y + border) * image.width + border;
        if (repeat == 1) {
            convert_line(frame.format, src, dst, frame.width, palette);
            continue;
        }
        for (int x = 0; x < frame.width; ++x) {
            const uint32_t colour = direct_colour(frame.format, src[x], palette);
            for (int r = 0; r < repeat; ++r) *dst++ = colour;
        }
    }
    paint_cursor_colours(frame, state, image, border, repeat);
}

RgbImage to_rgb(const RawFrame& frame, const VgaState& state, RgbOptions options) {
    RgbImage image;
    to_rgb(frame, state, image, options);
    return image;
}

}  // namespace sim
