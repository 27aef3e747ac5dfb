// The per-line halves of the renderer: one scan line of each dot source
// into a line buffer, starting at a character row's address counter value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "raster/display_setup.h"
#include "raster/renderer.h"

namespace sim::display_line {

// Where a scan line starts and what the vertical counters say about it.
struct LinePosition {
    uint32_t row_start = 0;  // address counter at the start of the character row
    int row_scan = 0;        // row scan counter (glyph line in text)
};

// The renderer's read-only view of video memory (the chip's VideoMemory is the
// CPU side with its latches and write modes).
struct PlaneView {
    std::span<const uint8_t> bytes;  // interleaved planes
    uint32_t plane_size = 0;         // bytes per plane

    // Plane offset of the address counter value `ma` on this scan line.
    uint32_t plane_offset(const DisplaySetup& s, uint32_t ma, int row_scan) const;
    const uint8_t* planes_at(uint32_t plane_offset) const { return bytes.data() + size_t{plane_offset} * 4; }
};

// Each writes `count` pixels (count covers the panned width) into `out`.
void text_line(const DisplaySetup& s, const PlaneView& mem, const LinePosition& pos, BlinkPhase blink,
               uint32_t* out, int count);
void graphics_line(const DisplaySetup& s, const PlaneView& mem, const LinePosition& pos, uint32_t* out,
                   int count);
void linear_line(const DisplaySetup& s, std::span<const uint8_t> vram, uint32_t memory_bytes,
                 const LinePosition& pos, uint32_t* out, int count);

}  // namespace sim::display_line
