// One frame as the chip's display pipeline emits it: raw pixel values ahead
// of the DAC, so that tests and the signature generator can look at exactly
// what the chip produced without any window system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sim {

// What one raw value means; the same for every pixel of a frame.
enum class PixelFormat : uint8_t {
    Indexed8,  // attribute controller / packed byte: DAC index (before the PEL mask)
    Grey8,     // 8-bit direct: grey level
    Rgb332,    // 8-bit direct: bits 7-5 red, 4-2 green, 1-0 blue
    Rgb555,    // 16-bit word, bits 14-10 red, 9-5 green, 4-0 blue, bit 15 ignored
    Rgb565,    // 16-bit word, bits 15-11 red, 10-5 green, 4-0 blue
    Mixed555,  // 16-bit word: bit 15 clear as Rgb555, bit 15 set: low byte is a DAC index
    Rgb888,    // 0x00RRGGBB from three bytes in memory order blue, green, red
    Rgbx8888,  // 0xXXRRGGBB from four bytes in memory order blue, green, red, unused
};

struct RawFrame {
    int width = 0;       // pixels per line
    int height = 0;      // scan lines (double scanning and repeated rows already applied)
    // Monitor dots per frame pixel horizontally: 2 when the dot clock is
    // halved (40-column text, 320-pixel CGA modes) or two dots make one
    // 8-bit pixel (mode 13h), 4 for both. Vertically one line is one scan line.
    int dot_width = 1;
    // Geometry of the raster for whoever maps positions onto it (the mouse
    // of a live window): text cells in pixels and scan lines, and in
    // graphics how many scan lines repeat one line of the picture.
    bool text = false;
    int cell_width = 8, cell_height = 16;
    int line_repeat = 1;
    PixelFormat format = PixelFormat::Indexed8;
    bool screen_off = false;  // sequencer screen-off: the DAC sees blanking, the monitor black
    uint8_t overscan = 0;     // border colour index (AR11)
    std::vector<uint32_t> pixels;  // width x height, row by row

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace sim
