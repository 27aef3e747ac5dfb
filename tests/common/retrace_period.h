// The time between two starts of vertical retrace as a program sees them:
// input status 1 polled on the simulated PC's virtual clock.
#pragma once

#include <cstdint>

#include "common/simulated_pc.h"
#include "platform/platform.h"

inline double retrace_period_ns(SimulatedPc& pc) {
    auto next_retrace_start = [&] {
        while (port_in(0x3DA) & 0x08) {}
        while (!(port_in(0x3DA) & 0x08)) {}
        return pc.machine().clock().now_ns();
    };
    const uint64_t first = next_retrace_start();
    return static_cast<double>(next_retrace_start() - first);
}
