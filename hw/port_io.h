// The I/O port space as the platform and the emulated video BIOS reach it.
#pragma once

#include <cstdint>

namespace hw {

class PortIo {
public:
    virtual ~PortIo() = default;
    virtual uint8_t in8(uint16_t port) = 0;
    virtual uint16_t in16(uint16_t port) = 0;
    virtual uint32_t in32(uint16_t port) = 0;
    virtual void out8(uint16_t port, uint8_t value) = 0;
    virtual void out16(uint16_t port, uint16_t value) = 0;
    virtual void out32(uint16_t port, uint32_t value) = 0;
};

}  // namespace hw
