#include "chip/raster_status.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

// The first dot after `dot` where the status bits may differ: the line's
// display end or its end in the active lines; in the blanked lines the
// first line whose retrace bit differs, or the frame's first active line.
uint32_t next_edge(const DisplayTiming& t, uint32_t dot) {
    const uint32_t line = dot / t.h_total;
    const uint32_t line_start = line * t.h_total;
    const uint32_t frame_end = t.h_total * t.v_total;
    if (line < t.v_display) {
        const uint32_t display_end = line_start + std::min(t.h_display, t.h_total);
        return dot < display_end ? display_end : line_start + t.h_total;
    }
    const uint8_t bits = raster_status_at_dot(t, dot);
    uint32_t next = line + 1;
    while (next < t.v_total && raster_status_at_dot(t, next * t.h_total) == bits) ++next;
    return std::min(next * t.h_total, frame_end);
}

}  // namespace

uint8_t RasterStatus::refresh(const DisplayTiming& t, uint64_t now_ns) {
    if (!t.running()) {
        bits_ = 0x01;
        from_ns_ = 0;
        until_ns_ = std::numeric_limits<uint64_t>::max();
        return bits_;
    }
    const RasterPoint here = raster_point(t, now_ns);
    bits_ = raster_status_at_dot(t, here.dot);
    from_ns_ = now_ns;
    until_ns_ = now_ns + 1;
    if (!here.valid) return bits_;  // the rounding at a frame's edge: this nanosecond only

    // The same bits hold while the frame and the span of dots do; both only
    // grow with the time, so the first nanosecond past them is found from
    // an estimate and a search that the estimate keeps short.
    const uint32_t edge = next_edge(t, here.dot);
    const auto holds = [&](uint64_t ns) {
        const RasterPoint p = raster_point(t, ns);
        return p.valid && p.frame == here.frame && p.dot < edge;
    };
    const double edge_ns = here.frame * t.frame_period_ns + edge * 1e9 / t.pixel_clock_hz;
    uint64_t lo = now_ns;  // holds(lo)
    uint64_t hi = std::max(now_ns + 1, static_cast<uint64_t>(std::ceil(edge_ns)));
    if (hi - 1 > lo && holds(hi - 1)) lo = hi - 1;
    for (uint64_t step = 1; holds(hi); step *= 2) {
        lo = hi;
        hi += step;
    }
    while (hi - lo > 1) {
        const uint64_t mid = lo + (hi - lo) / 2;
        (holds(mid) ? lo : hi) = mid;
    }
    until_ns_ = hi;
    return bits_;
}

}  // namespace sim
