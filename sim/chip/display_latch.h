// The display values a real CRTC and attribute controller take only at
// fixed points of the raster: the start address (CR0C, CR0D and the high
// bits in CR1B) at the start of the vertical retrace, and the preset row
// scan and byte panning (CR08) and the pixel panning (AR13) at the start of
// a frame. A program that writes them without waiting sees them in the
// next frame, as on the real board.
//
// Nothing is stepped per frame: the chip calls catch_up before any write
// that can change these registers or the raster timing, and view works out
// from the clock which latch points have passed since.
//
// Approximation: when the raster timing changes (a mode set), the frame
// count starts afresh and the live values count as latched.
#pragma once

#include <cstdint>

#include "chip/display_timing.h"
#include "raster/vga_state.h"

namespace sim {

class DisplayLatch {
public:
    // The values the frame being shown at `now_ns` uses (now_ns no earlier
    // than the last catch_up).
    DisplayLatches view(const VgaState& live, const DisplayTiming& timing, uint64_t now_ns) const;
    // The first time from `now_ns` on whose frame uses the live values, as
    // long as nothing is written meanwhile (now_ns itself when it does).
    uint64_t settled_ns(const VgaState& live, const DisplayTiming& timing, uint64_t now_ns) const;
    // Takes in the latch points up to `now_ns`; call before the live
    // registers change.
    void catch_up(const VgaState& live, const DisplayTiming& timing, uint64_t now_ns);

private:
    struct Frames {
        double period_ns, retrace_ns;  // frame length; retrace start within the frame
        int64_t frame(uint64_t t) const;
        double retrace(int64_t frame) const { return static_cast<double>(frame) * period_ns + retrace_ns; }
    };
    static bool frames_of(const DisplayTiming& timing, Frames& frames);
    // The start address latched at the retrace of `frame` (frame >= the synced one - 1).
    DisplayLatches start_at_retrace(const VgaState& live, const Frames& f, int64_t frame) const;

    bool synced_ = false;          // false: nothing latched yet, or the timing changed
    double synced_period_ns_ = 0;
    uint64_t synced_ns_ = 0;
    DisplayLatches shown_{};       // what the frame around synced_ns_ displays
    DisplayLatches next_start_{};  // start address latched for the next frame
};

}  // namespace sim
