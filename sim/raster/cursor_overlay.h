// The hardware cursor laid over a rendered frame (sim/chip/hardware_cursor.h
// describes the chip side): inverting pixels change the raw values, colour
// pixels are marked for the DAC. Clipped at the right and bottom edges.
#pragma once

#include <cstdint>
#include <span>

#include "raster/cursor_view.h"
#include "raster/raw_frame.h"

namespace sim {

// `vram`: the interleaved memory, `memory_bytes` of it installed.
void overlay_cursor(const CursorView& cursor, std::span<const uint8_t> vram, uint32_t memory_bytes,
                    RawFrame& frame);

// The bits an inverting cursor pixel flips in a raw value of `format`.
uint32_t cursor_invert_mask(PixelFormat format);

}  // namespace sim
