// The display pipeline fed from a live chip: its register state, memory,
// installed size and frame rate. Side-effect free: looking at the screen
// changes nothing on the board.
#pragma once

#include <cstdint>

#include "chip/kt_chip.h"
#include "raster/raw_frame.h"
#include "display/rgb_image.h"
#include "display/text_cells.h"

namespace sim {

void render_chip(const KtChip& chip, uint64_t now_ns, RawFrame& frame);

// The text cells the monitor shows (see text_cells.h); false outside text modes.
bool chip_text_screen(const KtChip& chip, uint64_t now_ns, TextScreen& screen);

// What the monitor shows: the frame through the DAC, each pixel repeated as
// monitor_repeat says (so mode 13h comes out 640 x 400); black when the
// monitor cannot lock to the chip's raster (display/monitor_sync.h).
RgbImage monitor_picture(const KtChip& chip, uint64_t now_ns);
// The same into buffers the caller keeps from picture to picture.
void monitor_picture(const KtChip& chip, uint64_t now_ns, RawFrame& frame, RgbImage& picture);

}  // namespace sim
