// The one virtual clock of the simulated PC. Every bus access, BIOS call and
// idle poll advances it by a fixed cost; retrace, blink, time-outs and the
// time of day are all computed from it. Nothing reads the host's time, so a
// run with the same board, options and input is byte-for-byte repeatable.
#pragma once

#include <cstdint>

namespace sim {

class VirtualClock {
public:
    // `start_epoch_seconds`: local calendar time at power-on, as seconds
    // since 1970-01-01 00:00:00 (interpreted as local time, no time zone).
    explicit VirtualClock(int64_t start_epoch_seconds = 0) : start_epoch_seconds_(start_epoch_seconds) {}

    uint64_t now_ns() const { return now_ns_; }
    void advance_ns(uint64_t ns) { now_ns_ += ns; }
    int64_t start_epoch_seconds() const { return start_epoch_seconds_; }
    // Local calendar seconds now.
    int64_t epoch_seconds() const { return start_epoch_seconds_ + static_cast<int64_t>(now_ns_ / 1000000000u); }

private:
    int64_t start_epoch_seconds_;
    uint64_t now_ns_ = 0;
};

}  // namespace sim
