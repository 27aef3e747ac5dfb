// Video memory behind the CPU window: four planes interleaved as
// raster/vga_state.h describes, the latches, the write modes 0-3 and read
// modes 0-1, chain-4 and odd/even addressing and the GR09/GR0A banks.
//
// An access goes in three steps: window offset -> CPU address (banking),
// CPU address -> plane location (chain-4, odd/even, sequential), and the
// write-mode or read-mode unit on the four plane bytes.
//
// The extended addressing of GR0B (video_memory_wide.cpp) replaces the
// second and third step: with x8 addressing one CPU address stands for
// eight consecutive bytes of the linear byte space, with x16 for sixteen
// (eight 16-bit pixels); the bank register scales with it. GR0B bit 2
// enables write modes 4 and 5 (GR05 bit 2): each bit of the byte written is
// one pixel, bit 7 the leftmost, drawn in the foreground colour (GR01, high
// byte GR11) where it is 1 and, in write mode 5, the background colour
// (GR00, high byte GR10) where it is 0; write mode 4 leaves those pixels
// alone. SR02 then masks pixels, bit j pixel j. GR0B bit 3 widens the
// latches to eight bytes, so that write mode 1 copies a whole x8 block.
//
// Addresses beyond the installed memory: the address lines wrap at the
// next power of two; what still lies beyond (a 3 MB board) reads FFh and
// takes no writes, as on a board with an empty socket.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "chip/extended_registers.h"
#include "chip/register_faults.h"
#include "raster/vga_state.h"

namespace sim {

class VideoMemory {
public:
    VideoMemory(uint32_t bytes, const std::vector<StuckBit>& stuck_bits);

    // Re-reads the registers that shape memory access (SR02, SR04,
    // GR00-GR0B, GR10, GR11); call after any of them changed.
    void decode(const VgaState& state, bool banking);
    // The same after one register was written: what it feeds, or everything.
    void sequencer_written(const VgaState& state, bool banking, uint8_t index);
    void graphics_written(const VgaState& state, bool banking, uint8_t index);
    static constexpr bool decodes_sequencer(uint8_t index) { return index == 0x02 || index == 0x04; }
    static constexpr bool decodes_graphics(uint8_t index) {
        return index <= ext_regs::GR_CONFIG || index == ext_regs::GR_BACKGROUND_HIGH ||
               index == ext_regs::GR_FOREGROUND_HIGH;
    }

    // `window_offset`: offset from the start of the window GR06 maps.
    uint8_t read(uint32_t window_offset);
    void write(uint32_t window_offset, uint8_t value) {
        const uint32_t address = cpu_address(window_offset);
        if (!d_.wide && d_.packed_direct && stuck_bits_.empty()) {
            // The packed-pixel case, the one drawing mostly takes: the byte
            // goes to the plane of the address's low two bits.
            const uint32_t plane_offset = (address >> 2) & plane_address_mask_;
            const uint32_t plane = address & 3;
            if (plane_offset < plane_size_ && (d_.map_mask >> plane) & 1) memory_[plane_offset * 4 + plane] = value;
            return;
        }
        write_at(address, value);
    }
    // The byte a read would return, without loading the latches.
    uint8_t peek(uint32_t window_offset) const;

    std::span<const uint8_t> bytes() const { return {memory_.data(), memory_.size()}; }

    // The BitBLT engine's side: linear byte addresses as the packed modes
    // lay them out, with the CPU's wrap and empty-socket rules and the
    // stuck bits applied.
    uint8_t linear_read(uint32_t address) const;
    void linear_write(uint32_t address, uint8_t value);
    // `length` bytes from `address` as one run the engine may move at once,
    // or nullptr when the run wraps, leaves the installed memory or holds a
    // stuck bit (the engine then goes byte by byte).
    uint8_t* linear_run(uint32_t address, uint32_t length);
    // Eight latch bytes; the standard four first (plane 0 first).
    const uint8_t* latches() const { return latch_; }

private:
    struct Decoded {
        uint8_t map_mask = 0x0F;    // the standard four planes
        uint8_t pixel_mask = 0xFF;  // SR02 as the pixel mask of x8/x16 blocks
        bool chain4 = false;
        bool odd_even_write = false;
        bool odd_even_read = false;
        uint8_t write_mode = 0;     // 0-3, or 4/5 with GR0B bit 2
        uint8_t wide = 0;           // bytes per CPU address: 0 standard, 8 (x8) or 16 (x16)
        bool wide_latches = false;  // GR0B bit 3: eight latch bytes
        uint16_t foreground = 0;    // GR11:GR01
        uint16_t background = 0;    // GR10:GR00
        // The same, ready for the 64-bit stores of a wide block: the bytes
        // SR02 enables in each half, the colours spread over the pixels.
        uint64_t wide_enabled[2] = {0, 0};
        uint64_t wide_foreground = 0, wide_background = 0;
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
        bool packed_direct = false; // direct_write in chain-4: one byte to one plane
        // The same, as four byte lanes (one per plane) for the write unit.
        uint32_t set_reset_lanes = 0;
        uint32_t enable_set_reset_lanes = 0;
        uint32_t bit_mask_lanes = 0xFFFFFFFF;
        uint32_t color_compare_lanes = 0;
        uint32_t color_dont_care_lanes = 0;
        bool dual_banks = false;
        uint32_t bank_unit = 4096;
        uint32_t bank[2] = {0, 0};
    };

    struct Location {
        uint32_t plane_offset;
        uint8_t planes;  // write: planes enabled; read: the plane mode 0 returns (as a bit)
        bool valid;
    };

    uint32_t cpu_address(uint32_t window_offset) const {
        // With dual banks GR09 maps the first 32 KB of the window, GR0A the second.
        if (d_.dual_banks) return d_.bank[(window_offset >> 15) & 1] + (window_offset & 0x7FFF);
        return d_.bank[0] + window_offset;
    }
    // write() at a CPU address, every addressing and write mode.
    void write_at(uint32_t address, uint8_t value);
    Location write_location(uint32_t address) const;
    Location read_location(uint32_t address) const;
    // The four plane bytes a write of `value` makes from the latches
    // `latch` (four lanes, plane 0 lowest).
    uint32_t write_unit(uint8_t value, uint32_t latch) const;
    // Write modes 4 and 5 on the four planes (standard addressing).
    uint32_t expand_unit(uint8_t value, uint32_t latch) const;
    static void decode_map_mask(Decoded& d, const VgaState& s);
    static void decode_modes(Decoded& d, const VgaState& s, bool banking);
    static void decode_function(Decoded& d, const VgaState& s);
    static void decode_bit_mask(Decoded& d, const VgaState& s);
    static void decode_direct(Decoded& d);
    // x8/x16 addressing (video_memory_wide.cpp).
    static void decode_wide(Decoded& d);
    void write_wide(uint32_t address, uint8_t value);
    uint8_t read_wide(uint32_t address, bool load_latches);
    uint8_t peek_wide(uint32_t address) const;
    // Eight bytes at linear `at` (a multiple of 8), `enabled` lanes replaced by `bytes`.
    void store_bytes8(uint32_t at, uint64_t enabled, uint64_t bytes);
    uint8_t read_result(const Location& at, const uint8_t* planes) const;
    void store_planes(uint32_t plane_offset, uint8_t planes, uint32_t lanes);

    std::vector<uint8_t> memory_;
    std::vector<StuckBit> stuck_bits_;
    uint32_t linear_mask_;
    uint32_t plane_size_;
    uint32_t plane_address_mask_;
    Decoded d_;
    uint8_t latch_[8] = {};  // plane 0 first, as the planes lie in memory; 4-7: wide latches
};

}  // namespace sim
