#include "pc/speaker.h"

namespace sim {

namespace {
constexpr uint8_t GATE = 0x01;
constexpr uint8_t SPEAKER_DATA = 0x02;
constexpr uint64_t REFRESH_PERIOD_NS = 15085;  // DRAM refresh request toggles bit 4
}  // namespace

uint32_t Speaker::current_count() const {
    // Counting down at the PIT clock from the reload value, restarting at 0.
    const double ticks = static_cast<double>(clock_.now_ns() - loaded_ns_) * PIT_INPUT_HZ / 1e9;
    const uint32_t d = divisor();
    return d - static_cast<uint32_t>(static_cast<uint64_t>(ticks) % d);
}

uint8_t Speaker::io_read(uint16_t port) {
    switch (port) {
        case 0x42: {
            const uint32_t count = current_count() & 0xFFFF;
            bool high = access_ == 2 || (access_ == 3 && read_high_next_);
            if (access_ == 3) read_high_next_ = !read_high_next_;
            return static_cast<uint8_t>(high ? count >> 8 : count);
        }
        case 0x61: {
            uint8_t v = port61_ & 0x0F;
            if ((clock_.now_ns() / REFRESH_PERIOD_NS) & 1) v |= 0x10;
            // Square wave: high during the first half of each period.
            if ((port61_ & GATE) && current_count() > divisor() / 2) v |= 0x20;
            return v;
        }
        default:
            return 0xFF;  // the control port cannot be read on an 8253
    }
}

void Speaker::io_write(uint16_t port, uint8_t value) {
    switch (port) {
        case 0x43:
            if ((value >> 6) != 2) return;  // channels 0 and 1 are the system's
            if (((value >> 4) & 3) == 0) return;  // counter latch: our reads are live anyway
            access_ = (value >> 4) & 3;
            write_high_next_ = read_high_next_ = false;
            return;
        case 0x42:
            if (access_ == 1 || (access_ == 3 && !write_high_next_)) {
                reload_ = static_cast<uint16_t>((reload_ & 0xFF00) | value);
            } else {
                reload_ = static_cast<uint16_t>((reload_ & 0x00FF) | value << 8);
            }
            if (access_ == 3) write_high_next_ = !write_high_next_;
            // In lobyte/hibyte access the new count takes effect with its
            // high byte.
            if (access_ != 3 || !write_high_next_) {
                loaded_ns_ = clock_.now_ns();
                update_tone();
            }
            return;
        case 0x61:
            port61_ = value & 0x0F;
            update_tone();
            return;
        default:
            return;
    }
}

void Speaker::update_tone() {
    const bool on = (port61_ & (GATE | SPEAKER_DATA)) == (GATE | SPEAKER_DATA);
    const uint64_t now = clock_.now_ns();
    if (sounding_ && (!on || current_.divisor != divisor())) {
        current_.duration_ns = now - current_.start_ns;
        tones_.push_back(current_);
        sounding_ = false;
    }
    if (on && !sounding_) {
        current_ = Tone{divisor(), PIT_INPUT_HZ / divisor(), now, 0};
        sounding_ = true;
    }
}

}  // namespace sim
