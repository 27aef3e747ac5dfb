// The one virtual clock of the simulated PC. Every bus access, BIOS call and
// idle poll advances it by a fixed cost; retrace, blink, time-outs and the
// time of day are all computed from it. Nothing reads the host's time, so a
// run with the same board, options and input is byte-for-byte repeatable.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>

namespace sim {

class VirtualClock {
public:
    // `start_epoch_seconds`: local calendar time at power-on, as seconds
    // since 1970-01-01 00:00:00 (interpreted as local time, no time zone).
    explicit VirtualClock(int64_t start_epoch_seconds = 0) : start_epoch_seconds_(start_epoch_seconds) {}

    uint64_t now_ns() const { return now_ns_; }
    void advance_ns(uint64_t ns) {
        now_ns_ += ns;
        if (now_ns_ >= next_tick_ns_) tick();
    }
    int64_t start_epoch_seconds() const { return start_epoch_seconds_; }
    // Local calendar seconds now.
    int64_t epoch_seconds() const { return start_epoch_seconds_ + static_cast<int64_t>(now_ns_ / 1000000000u); }

    // Calls `ticker` each time another `period_ns` of virtual time has
    // passed (an empty ticker stops it). For the host side only: a live
    // window keeps its events and the pace of the clock going through it
    // during long stretches of work without idle polls. Nothing simulated
    // may depend on it.
    void set_ticker(uint64_t period_ns, std::function<void()> ticker) {
        ticker_ = std::move(ticker);
        tick_period_ns_ = period_ns ? period_ns : 1;
        next_tick_ns_ = ticker_ ? now_ns_ + tick_period_ns_ : NEVER;
    }

private:
    static constexpr uint64_t NEVER = std::numeric_limits<uint64_t>::max();

    void tick() {
        next_tick_ns_ = now_ns_ + tick_period_ns_;
        if (ticker_) ticker_();
    }

    int64_t start_epoch_seconds_;
    uint64_t now_ns_ = 0;
    uint64_t next_tick_ns_ = NEVER;
    uint64_t tick_period_ns_ = 1;
    std::function<void()> ticker_;
};

}  // namespace sim
