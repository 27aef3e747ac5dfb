#include "frontend/real_time_pacer.h"

namespace frontend {

uint64_t RealTimePacer::delay_ns(uint64_t virtual_now_ns, uint64_t real_now_ns) {
    const uint64_t virtual_elapsed = virtual_now_ns >= virtual_base_ns_ ? virtual_now_ns - virtual_base_ns_ : 0;
    const uint64_t real_elapsed = real_now_ns >= real_base_ns_ ? real_now_ns - real_base_ns_ : 0;
    if (virtual_elapsed > real_elapsed) return virtual_elapsed - real_elapsed;
    if (real_elapsed - virtual_elapsed > MAX_LAG_NS) {
        // Start counting afresh from here instead of running fast to catch up.
        virtual_base_ns_ = virtual_now_ns;
        real_base_ns_ = real_now_ns;
    }
    return 0;
}

}  // namespace frontend
