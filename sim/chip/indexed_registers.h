// One indexed register set (sequencer, CRTC or graphics controller): its
// index register and the registers behind it. A write changes only the
// register's writable bits (its RegisterBits); the value the hardware then
// acts on (and that reads return) is what the board's faults make of it.
#pragma once

#include <cstdint>

#include "chip/register_faults.h"
#include "chip/register_layout.h"

namespace sim {

class IndexedRegisters {
public:
    // `values`: the 256-byte array of VgaState this set lives in.
    IndexedRegisters(uint8_t* values, const RegisterBits* bits, const RegisterFaultTable& faults,
                     const RegisterFaultTable& index_faults);

    void write_index(uint8_t index);
    uint8_t index() const { return index_; }

    // Whether a write to `index` may change it at all (unlock, protection
    // and write faults are the caller's and this class's business).
    bool present(uint8_t index) const { return bits_[index].present; }
    bool extended(uint8_t index) const { return bits_[index].extended; }

    // Stores `value` into the current register as far as it is writable.
    void write(uint8_t index, uint8_t value);
    // Stores only the bits of `mask` (protection of single bits).
    void write_bits(uint8_t index, uint8_t value, uint8_t mask);
    // The chip itself sets bits of a register (status and result bits),
    // read-only ones included; the register's faults still apply.
    void latch_bits(uint8_t index, uint8_t value, uint8_t mask);
    uint8_t read(uint8_t index) const { return bits_[index].present ? values_[index] : 0x00; }

private:
    uint8_t* values_;
    const RegisterBits* bits_;
    const RegisterFaultTable& faults_;
    const RegisterFaultTable& index_faults_;
    uint8_t raw_[256] = {};  // as written, before faults
    uint8_t index_ = 0;
};

}  // namespace sim
