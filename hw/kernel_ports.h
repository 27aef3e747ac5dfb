// Ports that an emulated BIOS must never reach on a running Linux machine:
// the kernel owns the interrupt controllers, DMA, the keyboard controller
// and the real-time clock. A video BIOS has no business there; one that
// tries reads FFh and its writes are dropped.
#pragma once

#include <cstdint>

namespace hw {

struct PortRange {
    uint16_t first, last;
    const char* owner;
};

inline constexpr PortRange KERNEL_PORTS[] = {
    {0x000, 0x01F, "DMA controller 1"},
    {0x020, 0x021, "interrupt controller 1"},
    {0x060, 0x060, "keyboard controller data"},
    {0x064, 0x064, "keyboard controller status"},
    {0x070, 0x071, "real-time clock"},
    {0x080, 0x08F, "DMA page registers"},
    {0x0A0, 0x0A1, "interrupt controller 2"},
    {0x0C0, 0x0DF, "DMA controller 2"},
};

inline bool kernel_owns_port(uint16_t port) {
    for (const PortRange& r : KERNEL_PORTS) {
        if (port >= r.first && port <= r.last) return true;
    }
    return false;
}

}  // namespace hw
