// The faults of one board, compiled into what the register files, the DAC
// and video memory apply on their paths. A register without faults costs
// one table look-up.
#pragma once

#include <cstdint>
#include <vector>

#include "board/fault.h"

namespace sim {

// The bit faults of one register, applied to each value it takes.
struct BitFaults {
    uint8_t and_mask = 0xFF;   // stuck-low bits cleared
    uint8_t or_mask = 0x00;    // stuck-high bits set
    uint8_t xor_mask = 0x00;   // inverted bits
    bool ignores_writes = false;
    bool fixed = false;
    uint8_t fixed_value = 0;
    struct Follow {
        uint8_t bit, other;
    };
    std::vector<Follow> follows;  // bit reads the value of `other`

    uint8_t apply(uint8_t v) const {
        if (fixed) return fixed_value;
        uint8_t r = static_cast<uint8_t>(((v & and_mask) | or_mask) ^ xor_mask);
        for (const Follow& f : follows) {
            const uint8_t b = static_cast<uint8_t>(1u << f.bit);
            r = static_cast<uint8_t>((r & ~b) | (((v >> f.other) & 1u) << f.bit));
        }
        return r;
    }
};

// Per register space, a slot per index (0 = no fault) into `faults`.
class RegisterFaultTable {
public:
    void add(uint8_t index, const Fault& fault);
    const BitFaults* find(uint8_t index) const { return slot_[index] ? &faults_[slot_[index] - 1] : nullptr; }
    uint8_t apply(uint8_t index, uint8_t v) const { return slot_[index] ? faults_[slot_[index] - 1].apply(v) : v; }
    bool ignores_writes(uint8_t index) const { return slot_[index] && faults_[slot_[index] - 1].ignores_writes; }

private:
    uint16_t slot_[256] = {};  // up to 256 slots: one per index, never wrapping
    std::vector<BitFaults> faults_;
};

struct StuckBit {
    uint32_t index;  // byte of the interleaved video memory, or DAC entry * 3 + component
    uint8_t bit;
    uint8_t level;
};

// Faults of the hardware cursor logic: position bits stuck in its
// comparators, pattern planes stuck on their way from memory.
struct CursorFaults {
    uint16_t x_and = 0x7FF, x_or = 0, y_and = 0x7FF, y_or = 0;
    uint8_t plane_and[2] = {0xFF, 0xFF};
    uint8_t plane_or[2] = {0x00, 0x00};
};

// Faults of the BitBLT engine (sim/chip/blt_engine.h).
struct BltFaults {
    uint32_t address_and = 0xFFFFFFFF;  // stuck-low address lines cleared
    uint32_t address_or = 0;            // stuck-high address lines set
    bool rop_ignores_dest = false;
    bool busy_stuck = false;
};

struct BoardFaults {
    RegisterFaultTable seq, crtc, gc, attr;
    // Single registers, index 0 of their own table.
    RegisterFaultTable seq_index, crtc_index, gc_index, attr_index;
    RegisterFaultTable misc_output, feature_control, pel_mask, hidden_pel, input_status1, dac_state, dac_address;
    bool crtc_protection_broken = false;
    bool palette_protection_broken = false;
    bool hidden_pel_missing = false;
    bool dac_index_stuck = false;     // the DAC indexes do not auto-increment
    bool signature_stalled = false;
    std::vector<StuckBit> dac_bits;   // index = entry * 3 + component
    std::vector<StuckBit> vram_bits;  // index = plane offset * 4 + plane
    CursorFaults cursor;
    BltFaults blt;
};

BoardFaults compile_faults(const std::vector<Fault>& faults);

// A value with the stuck bits of `bits` at `index` forced.
inline uint8_t force_stuck_bits(const std::vector<StuckBit>& bits, uint32_t index, uint8_t v) {
    for (const StuckBit& s : bits) {
        if (s.index != index) continue;
        const uint8_t b = static_cast<uint8_t>(1u << s.bit);
        v = static_cast<uint8_t>(s.level ? (v | b) : (v & ~b));
    }
    return v;
}

}  // namespace sim
