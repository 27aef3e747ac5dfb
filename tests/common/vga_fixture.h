// A bare chip state for renderer tests: the register values of a few
// standard modes and helpers that place bytes in video memory the way the
// chip stores them (interleaved planes, see raster/vga_state.h).
#pragma once

#include <cstdint>
#include <vector>

#include "raster/vga_state.h"
#include "raster/raw_frame.h"
#include "raster/renderer.h"

namespace display_test {

enum class StandardMode { Text3, Planar12h, Packed13h, Cga04h };

struct VgaBoard {
    sim::VgaState state;
    std::vector<uint8_t> vram;

    explicit VgaBoard(StandardMode mode, uint32_t memory_bytes = 256 * 1024);

    uint8_t& plane(int p, uint32_t offset) { return vram[offset * 4 + p]; }
    // Text: character and attribute of cell `index` (row * columns + column).
    void put_cell(uint32_t index, uint8_t code, uint8_t attribute);
    // Glyph line `line` of `code` in character map at plane 2 offset `font`.
    void put_glyph_line(uint8_t code, int line, uint8_t dots, uint32_t font = 0);
    // Chain-4 / packed byte at linear address `linear`.
    void put_linear(uint32_t linear, uint8_t value) { vram[linear] = value; }
    // 4-bit planar pixel of a 640-pixel-wide planar mode (80 bytes a line).
    void put_planar_pixel(int x, int y, uint8_t value);
    // A host byte through odd/even addressing: even addresses to plane 0, odd to plane 1.
    void put_odd_even(uint32_t host_address, uint8_t value) { plane(host_address & 1, host_address & ~1u) = value; }
    void set_dac(uint8_t index, uint8_t r, uint8_t g, uint8_t b);
    void set_start_address(uint32_t ma);
    void set_line_compare(int line);

    sim::RawFrame render(uint64_t now_ns = 0) const;
};

}  // namespace display_test
