#include "pc/mono_adapter.h"

namespace sim {

namespace {
// 18.432 MHz / 9 dots: a character clock of 2.048 MHz, 882 dots a line.
constexpr uint64_t LINE_NS = 54253;
constexpr uint64_t HSYNC_NS = 7000;
}  // namespace

uint8_t MonoAdapter::io_read(uint16_t port) {
    // 6845 index and data repeat through 3B0h-3B7h.
    if (port <= 0x3B7) {
        if ((port & 1) == 0) return 0xFF;  // the index register cannot be read
        // Only the cursor and start address registers (0Ch-0Fh) read back.
        return index_ >= 0x0C && index_ <= 0x0F ? crtc_[index_] : 0x00;
    }
    if (port == 0x3BA) {
        // Bit 0 horizontal drive, bit 3 video: bit 3 follows the dots of the
        // line, the way a blank screen still shows retrace.
        const uint64_t in_line = clock_.now_ns() % LINE_NS;
        return static_cast<uint8_t>(0xF0 | (in_line < HSYNC_NS ? 0x01 : 0x00));
    }
    return 0xFF;
}

void MonoAdapter::io_write(uint16_t port, uint8_t value) {
    if (port <= 0x3B7) {
        if ((port & 1) == 0) {
            index_ = value & 0x1F;
        } else if (index_ < crtc_.size()) {
            crtc_[index_] = value;
        }
    }
}

}  // namespace sim
