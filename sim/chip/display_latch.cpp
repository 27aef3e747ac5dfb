/*
 * Works out which register values the raster is showing from the clock and one saved snapshot,
 * without stepping through frames. catch_up stores the values shown and the start address due
 * next, and must run before the live registers change. view can then treat the live values as
 * constant since that moment and decide, by comparing frame numbers and retrace times, whether a
 * latch point has passed.
 */
#include "chip/display_latch.h"

#include <cmath>

namespace sim {

namespace {

DisplayLatches live_values(const VgaState& s) {
    DisplayLatches l;
    l.start_high = s.crtc[0x0C];
    l.start_low = s.crtc[0x0D];
    l.start_extension = s.crtc[0x1B] & 0x0F;
    l.preset_row = s.crtc[0x08];
    l.panning = s.attr[0x13];
    return l;
}

void copy_start(DisplayLatches& to, const DisplayLatches& from) {
    to.start_high = from.start_high;
    to.start_low = from.start_low;
    to.start_extension = from.start_extension;
}

}  // namespace

int64_t DisplayLatch::Frames::frame(uint64_t t) const {
    return static_cast<int64_t>(std::floor(static_cast<double>(t) / period_ns));
}

bool DisplayLatch::frames_of(const DisplayTiming& t, Frames& f) {
    if (!t.running() || t.v_total == 0) return false;
    f.period_ns = t.frame_period_ns;
    f.retrace_ns = t.frame_period_ns * (static_cast<double>(t.v_retrace_start % t.v_total) / t.v_total);
    return true;
}

DisplayLatches DisplayLatch::start_at_retrace(const VgaState& live, const Frames& f, int64_t frame) const {
    // A retrace after the last sync saw the present live registers; an earlier one must use what
    // was saved before they changed.
    if (f.retrace(frame) > static_cast<double>(synced_ns_)) return live_values(live);
    return frame == f.frame(synced_ns_) ? next_start_ : shown_;
}

DisplayLatches DisplayLatch::view(const VgaState& live, const DisplayTiming& timing, uint64_t now_ns) const {
    Frames f;
    if (!synced_ || !frames_of(timing, f) || f.period_ns != synced_period_ns_ || now_ns < synced_ns_)
        return live_values(live);
    const int64_t frame = f.frame(now_ns);
    if (frame == f.frame(synced_ns_)) return shown_;
    DisplayLatches v = live_values(live);  // row scan and panning: taken at this frame's start
    // The start address comes from the retrace of the frame before. With a period of 100, retrace
    // at 90 and a sync at 95, time 105 still shows the saved address and time 205 the live one.
    copy_start(v, start_at_retrace(live, f, frame - 1));
    return v;
}

uint64_t DisplayLatch::settled_ns(const VgaState& live, const DisplayTiming& timing, uint64_t now_ns) const {
    const DisplayLatches wanted = live_values(live);
    if (view(live, timing, now_ns) == wanted) return now_ns;
    Frames f;
    if (!frames_of(timing, f)) return now_ns;
    // A start address written now is taken at the next retrace and shows
    // from the frame after it: two frame starts at the most.
    const int64_t frame = f.frame(now_ns);
    uint64_t start = now_ns;
    for (int64_t next = frame + 1; next <= frame + 2; ++next) {
        // Rounding up keeps the time from falling before the frame start, where the old values
        // still show.
        start = static_cast<uint64_t>(std::ceil(static_cast<double>(next) * f.period_ns));
        if (view(live, timing, start) == wanted) return start;
    }
    return start;
}

void DisplayLatch::catch_up(const VgaState& live, const DisplayTiming& timing, uint64_t now_ns) {
    Frames f;
    if (!frames_of(timing, f)) {
        synced_ = false;
        return;
    }
    // This and start_at_retrace read the previous snapshot, so both must finish before the fields
    // below are overwritten.
    const DisplayLatches shown = view(live, timing, now_ns);
    const int64_t frame = f.frame(now_ns);
    DisplayLatches next = shown;
    if (synced_ && f.period_ns == synced_period_ns_ && f.retrace(frame) <= static_cast<double>(now_ns)) {
        next = start_at_retrace(live, f, frame);
    } else if (!synced_ || f.period_ns != synced_period_ns_) {
        next = live_values(live);
    }
    shown_ = shown;
    next_start_ = next;
    synced_ns_ = now_ns;
    synced_period_ns_ = f.period_ns;
    synced_ = true;
}

}  // namespace sim
