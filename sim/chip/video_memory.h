// Video memory behind the CPU window: four planes interleaved as
// vga_state.h describes, the latches, the write modes 0-3 and read modes
// 0-1, chain-4 and odd/even addressing and the GR09/GR0A banks.
//
// An access goes in three steps, each its own function so that the
// extended addressing (x8/x16) and write modes (4, 5, eight-byte latches)
// slot in later: window offset -> CPU address (banking), CPU address ->
// plane location (chain-4, odd/even, sequential), and the write-mode or
// read-mode unit on the four plane bytes.
//
// Addresses beyond the installed memory: the address lines wrap at the
// next power of two; what still lies beyond (a 3 MB board) reads FFh and
// takes no writes, as on a board with an empty socket.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "chip/register_faults.h"
#include "chip/vga_state.h"

namespace sim {

class VideoMemory {
public:
    VideoMemory(uint32_t bytes, const std::vector<StuckBit>& stuck_bits);

    // Re-reads the registers that shape memory access (SR02, SR04,
    // GR00-GR08, GR09-GR0B); call after any of them changed.
    void decode(const VgaState& state, bool banking);

    // `window_offset`: offset from the start of the window GR06 maps.
    uint8_t read(uint32_t window_offset);
    void write(uint32_t window_offset, uint8_t value);
    // Two bytes, low one first, as a 16-bit bus cycle does them.
    uint16_t read_word(uint32_t window_offset);
    void write_word(uint32_t window_offset, uint16_t value);
    // The byte a read would return, without loading the latches.
    uint8_t peek(uint32_t window_offset) const;

    std::span<const uint8_t> bytes() const { return {memory_.data(), memory_.size()}; }
    const uint8_t* latches() const { return latch_; }

private:
    struct Decoded {
        uint8_t map_mask = 0x0F;
        bool chain4 = false;
        bool odd_even_write = false;
        bool odd_even_read = false;
        uint8_t write_mode = 0;
        uint8_t read_mode = 0;
        uint8_t rotate = 0;
        uint8_t function = 0;  // 0 replace, 1 AND, 2 OR, 3 XOR
        uint8_t set_reset = 0;
        uint8_t enable_set_reset = 0;
        uint8_t bit_mask = 0xFF;
        uint8_t color_compare = 0;
        uint8_t color_dont_care = 0;
        uint8_t read_map = 0;
        bool direct_write = false;  // write mode 0 with nothing to modify the byte
        // The same, as four byte lanes (one per plane) for the write unit.
        uint32_t set_reset_lanes = 0;
        uint32_t enable_set_reset_lanes = 0;
        uint32_t bit_mask_lanes = 0xFFFFFFFF;
        bool dual_banks = false;
        uint32_t bank_unit = 4096;
        uint32_t bank[2] = {0, 0};
    };

    struct Location {
        uint32_t plane_offset;
        uint8_t planes;  // write: planes enabled; read: the plane mode 0 returns (as a bit)
        bool valid;
    };

    uint32_t cpu_address(uint32_t window_offset) const;
    Location write_location(uint32_t address) const;
    Location read_location(uint32_t address) const;
    // The four plane bytes a write of `value` makes from the latches.
    uint32_t write_unit(uint8_t value) const;
    uint8_t read_result(const Location& at, const uint8_t* planes) const;
    void store_planes(uint32_t plane_offset, uint8_t planes, uint32_t lanes);

    std::vector<uint8_t> memory_;
    std::vector<StuckBit> stuck_bits_;
    uint32_t plane_size_;
    uint32_t plane_address_mask_;
    Decoded d_;
    uint8_t latch_[4] = {};  // plane 0 first, as the planes lie in memory
};

}  // namespace sim
