// Input status 1 as the clock runs: the value of the last read and the span
// of virtual time it holds for, so that the program's busy polling of 3DAh
// costs a compare against the clock. Every value is what
// raster_status_bits gives at that nanosecond; the span is found with the
// same arithmetic, so nothing moves by a nanosecond.
#pragma once

#include <cstdint>
#include <limits>

#include "chip/display_timing.h"

namespace sim {

class RasterStatus {
public:
    // Call whenever the timing changes: the next read works it out afresh.
    void forget() {
        from_ns_ = std::numeric_limits<uint64_t>::max();
        until_ns_ = 0;
    }
    uint8_t at(const DisplayTiming& t, uint64_t now_ns) {
        if (now_ns >= from_ns_ && now_ns < until_ns_) return bits_;
        return refresh(t, now_ns);
    }

private:
    uint8_t refresh(const DisplayTiming& t, uint64_t now_ns);

    uint64_t from_ns_ = std::numeric_limits<uint64_t>::max();  // bits_ holds in [from_ns_, until_ns_)
    uint64_t until_ns_ = 0;
    uint8_t bits_ = 0;
};

}  // namespace sim
