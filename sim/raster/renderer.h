// The chip's display pipeline: from register state and video memory to the
// raw pixel values of one frame, as a pure function. It lies below both of
// its readers, the chip's signature generator and the monitor side
// (sim/display/: the screen, screenshots), so that they read one stream.
#pragma once

#include <cstdint>
#include <span>

#include "raster/vga_state.h"
#include "raster/raw_frame.h"

namespace sim {

struct DisplayInput {
    const VgaState& state;
    std::span<const uint8_t> vram;  // interleaved planes, see vga_state.h
    uint32_t memory_bytes = 0;      // installed memory; 0: the whole span
    uint64_t now_ns = 0;            // virtual time, for character and cursor blink
    // Length of one frame; blink counts frames as the hardware does. The
    // default is the 70 Hz of the VGA text and 200/400-line modes.
    uint64_t frame_period_ns = 14268000;
    // The start address, row scan and panning as the raster latched them;
    // nullptr: the live registers of `state`.
    const DisplayLatches* latches = nullptr;
};

// Blink phases of the frame shown at `now_ns`: the cursor is on for 8
// frames and off for 8, blinking characters are on for 16 and off for 16.
struct BlinkPhase {
    bool cursor_on = true;
    bool characters_on = true;
};
BlinkPhase blink_phase(uint64_t now_ns, uint64_t frame_period_ns);

// Renders into `frame`, reusing its buffer.
void render_frame(const DisplayInput& input, RawFrame& frame);
RawFrame render_frame(const DisplayInput& input);

}  // namespace sim
