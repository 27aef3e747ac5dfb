/*
 * Derives line and frame rates from the chip's timing, tests both against the monitor's limits and
 * blacks out a picture the monitor cannot hold.
 */
#include "display/monitor_sync.h"

#include <algorithm>

namespace sim {

double line_rate_hz(const DisplayTiming& t) {
    return t.running() ? t.pixel_clock_hz / t.h_total : 0;
}

double frame_rate_hz(const DisplayTiming& t) {
    return t.running() ? 1e9 / t.frame_period_ns : 0;
}

bool monitor_locks(const DisplayTiming& t, const SyncRange& range) {
    if (!t.running()) return false;
    const double line = line_rate_hz(t), frame = frame_rate_hz(t);
    // Both limits are inclusive: a rate equal to line_min_hz still locks.
    return line >= range.line_min_hz && line <= range.line_max_hz && frame >= range.frame_min_hz &&
           frame <= range.frame_max_hz;
}

void blank_picture(RgbImage& image) { std::fill(image.pixels.begin(), image.pixels.end(), 0u); }

}  // namespace sim
