// Keeps the virtual clock in step with the wall clock while a live window
// shows the machine: the simulation may run behind real time (a long
// memory test) but never ahead of it, so that blink, rotating palettes and
// time-outs move as on real hardware.
#pragma once

#include <cstdint>

namespace frontend {

class RealTimePacer {
public:
    // Lagging further than this behind real time is forgiven rather than
    // caught up on: after a slow stretch the picture must not race.
    static constexpr uint64_t MAX_LAG_NS = 100'000'000;

    RealTimePacer(uint64_t virtual_start_ns, uint64_t real_start_ns)
        : virtual_base_ns_(virtual_start_ns), real_base_ns_(real_start_ns) {}

    // How long to sleep now so that virtual time does not run ahead of real
    // time; 0 when the simulation is behind (and the baseline moves up when
    // it is more than MAX_LAG_NS behind).
    uint64_t delay_ns(uint64_t virtual_now_ns, uint64_t real_now_ns);

private:
    uint64_t virtual_base_ns_;
    uint64_t real_base_ns_;
};

}  // namespace frontend
