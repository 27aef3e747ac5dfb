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

// Where the hardware cursor shows one of its own two colours on this
// frame. The DAC takes those pixels from its cursor colour registers
// instead of the pixel value, which still holds the picture underneath.
// (The cursor's inverting pixels are in the values themselves.)
struct CursorColourCells {
    static constexpr int STRIDE = 64;
    int x = 0, y = 0;  // frame position of cell (0, 0)
    int size = 0;      // 32 or 64 cells square; 0: no cursor colours on this frame
    uint8_t cell[STRIDE * STRIDE] = {};  // row by row: 0 the pixel, 1 cursor colour 0, 2 cursor colour 1

    // 0, 1 or 2 for frame position (fx, fy).
    uint8_t at(int fx, int fy) const {
        const int cx = fx - x, cy = fy - y;
        if (size == 0 || cx < 0 || cy < 0 || cx >= size || cy >= size) return 0;
        return cell[cy * STRIDE + cx];
    }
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
    CursorColourCells cursor_colours;

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace sim
