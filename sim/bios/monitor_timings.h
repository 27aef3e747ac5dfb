// The CRTC timings the BIOS sets for its extended modes: pixel clock and
// horizontal (pixels) and vertical (lines) positions of one frame.
#pragma once

#include <cstdint>

namespace sim::bios {

struct MonitorTiming {
    uint32_t pixel_hz;
    uint16_t h_display, h_sync_start, h_sync_end, h_total;
    uint16_t v_display, v_sync_start, v_sync_end, v_total;
    bool interlaced;
    bool hsync_negative, vsync_negative;
};

// Screen sizes whose refresh rate the monitor timing selection chooses.
enum class Resolution : uint8_t {
    R320x200,    // fixed, 70 Hz, lines scanned twice
    Text132,     // 132-column text, fixed, 70 Hz at 41.164 MHz
    R640x480,
    R800x600,
    R1024x768,
    R1152x864,
    R1280x1024,
};

enum class Refresh : uint8_t { Interlaced43, Hz56, Hz60, Hz70, Hz72, Hz75, Hz85 };

// The timing for a size and rate; a rate the size has no timing for falls
// back to the nearest lower one it has.
const MonitorTiming& monitor_timing(Resolution resolution, Refresh refresh);

// Numerator and denominator register values (sim/chip/pixel_clock.h) that
// come closest to `hz`.
struct ClockPair {
    uint8_t numerator;
    uint8_t denominator;
};
ClockPair clock_pair_for(uint32_t hz);

}  // namespace sim::bios
