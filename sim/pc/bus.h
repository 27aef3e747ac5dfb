// What the simulated PC's devices and its BIOS see of each other: port I/O
// and the 1 MB real-mode address space (linear addresses 00000h-FFFFFh).
// The video BIOS reaches the chip only through this, as a real ROM does.
#pragma once

#include <cstdint>

namespace sim {

class Bus {
public:
    virtual ~Bus() = default;
    virtual uint8_t io_read(uint16_t port) = 0;
    virtual void io_write(uint16_t port, uint8_t value) = 0;
    virtual void io_write_word(uint16_t port, uint16_t value) = 0;
    virtual uint8_t mem_read(uint32_t linear) = 0;
    virtual void mem_write(uint32_t linear, uint8_t value) = 0;
    virtual uint16_t mem_read_word(uint32_t linear) = 0;
    virtual void mem_write_word(uint32_t linear, uint16_t value) = 0;
};

constexpr uint32_t linear_address(uint16_t segment, uint16_t offset) {
    return ((static_cast<uint32_t>(segment) << 4) + offset) & 0xFFFFF;
}

}  // namespace sim
