// The PC's own memory below 1 MB: RAM everywhere, and the video BIOS ROM
// at C0000h-C7FFFh, which ignores writes. The chip's window at
// A0000h-BFFFFh is not here; the Machine sends those addresses to the
// board. Access costs are charged by the Machine, not here.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace sim {

class SystemMemory {
public:
    static constexpr uint32_t SIZE = 0x100000;
    static constexpr uint32_t ROM_BASE = 0xC0000;
    static constexpr uint32_t ROM_LIMIT = 0xC8000;  // one past the 32 KB option-ROM slot

    SystemMemory() : bytes_(SIZE, 0) {}

    uint8_t read(uint32_t linear) const { return bytes_[linear & (SIZE - 1)]; }
    void write(uint32_t linear, uint8_t value) {
        linear &= SIZE - 1;
        if (linear >= ROM_BASE && linear < ROM_LIMIT) return;  // ROM
        bytes_[linear] = value;
    }
    uint16_t read_word(uint32_t linear) const {
        return static_cast<uint16_t>(read(linear) | read(linear + 1) << 8);
    }
    void write_word(uint32_t linear, uint16_t value) {
        write(linear, static_cast<uint8_t>(value));
        write(linear + 1, static_cast<uint8_t>(value >> 8));
    }

    // Burns the ROM image into C0000h; bytes beyond 32 KB are dropped, the
    // rest of the slot reads FFh like an unprogrammed EPROM.
    void load_rom(std::span<const uint8_t> image);

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace sim
