// A monochrome display adapter beside the KT board: its 4 KB text buffer
// (mirrored through B0000h-B7FFFh), the 6845 CRTC at 3B4h/3B5h, mode
// control at 3B8h and status at 3BAh. It answers only where the KT board
// does not: the board owns 3Bxh and B0000h while its own I/O addressing is
// monochrome.
#pragma once

#include <array>
#include <cstdint>

#include "pc/virtual_clock.h"

namespace sim {

class MonoAdapter {
public:
    explicit MonoAdapter(VirtualClock& clock) : clock_(clock) {}

    static bool decodes_port(uint16_t port) { return port >= 0x3B0 && port <= 0x3BB; }
    static bool decodes_memory(uint32_t linear) { return linear >= 0xB0000 && linear < 0xB8000; }

    uint8_t io_read(uint16_t port);
    void io_write(uint16_t port, uint8_t value);
    uint8_t mem_read(uint32_t linear) const { return ram_[linear & (ram_.size() - 1)]; }
    void mem_write(uint32_t linear, uint8_t value) { ram_[linear & (ram_.size() - 1)] = value; }

private:
    VirtualClock& clock_;
    std::array<uint8_t, 4096> ram_{};
    std::array<uint8_t, 18> crtc_{};
    uint8_t index_ = 0;
};

}  // namespace sim
