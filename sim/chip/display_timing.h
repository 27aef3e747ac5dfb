// The raster timing the CRTC, the misc output clock select and the clock
// synthesizer make: what the monitor sees and what input status 1 reports.
// Horizontal values are in pixels (dots), vertical ones in scan lines, all
// counted from the start of the active area.
#pragma once

#include <cstdint>

#include "raster/vga_state.h"

namespace sim {

struct DisplayTiming {
    double pixel_clock_hz = 0;  // dot clock after SR01 bit 3 halving and the VCLKs a 24-bit
                                // pixel takes; 0: no clock
    uint32_t char_width = 8;    // 8 or 9 dots
    uint32_t h_total = 0, h_display = 0, h_blank_start = 0, h_blank_end = 0, h_retrace_start = 0,
             h_retrace_end = 0;
    uint32_t v_total = 0, v_display = 0, v_blank_start = 0, v_blank_end = 0, v_retrace_start = 0,
             v_retrace_end = 0;
    bool double_scan = false;    // CR09 bit 7
    double frame_period_ns = 0;  // 0 without a clock

    bool running() const { return frame_period_ns > 0; }
};

// `vclk_hz`: the four clocks misc output bits 3-2 choose from.
DisplayTiming compute_display_timing(const VgaState& state, const double vclk_hz[4]);

// Where the beam is at `now_ns` of a raster that started at time 0: the
// frame's number and the dot counted from the frame's first active pixel.
// `valid` is false for the few nanoseconds the rounding puts before the
// frame's start or past its end, where the dot is not a position.
struct RasterPoint {
    double frame = 0;
    uint32_t dot = 0;
    bool valid = false;
};
RasterPoint raster_point(const DisplayTiming& t, uint64_t now_ns);  // t.running()

// Input status 1 bits 0 (display enable inactive) and 3 (vertical retrace)
// at dot `dot` of a frame.
uint8_t raster_status_at_dot(const DisplayTiming& t, uint32_t dot);

// Input status 1 at `now_ns`. Without a clock the raster stands still
// outside the active area: 01h.
uint8_t raster_status_bits(const DisplayTiming& t, uint64_t now_ns);

}  // namespace sim
