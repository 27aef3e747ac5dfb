/*
 * Keeps two copies of a register set: raw_ holds the bits as written, values_ what the faults make
 * of them. A change goes into raw_ first and is then passed through the faults afresh, so a
 * fault's effect never ends up in the stored bits.
 */
#include "chip/indexed_registers.h"

namespace sim {

IndexedRegisters::IndexedRegisters(uint8_t* values, const RegisterBits* bits, const RegisterFaultTable& faults,
                                   const RegisterFaultTable& index_faults)
    : values_(values), bits_(bits), faults_(faults), index_faults_(index_faults) {
    for (int i = 0; i < 256; ++i) {
        raw_[i] = bits_[i].present ? bits_[i].reset : 0x00;
        values_[i] = faults_.apply(static_cast<uint8_t>(i), raw_[i]);
    }
    index_ = index_faults_.apply(0, 0);
}

void IndexedRegisters::write_index(uint8_t index) {
    // A faulty index register holds (and selects) what its fault makes of
    // the index written.
    if (index_faults_.ignores_writes(0)) return;
    index_ = index_faults_.apply(0, index);
}

void IndexedRegisters::write(uint8_t index, uint8_t value) { write_bits(index, value, 0xFF); }

void IndexedRegisters::write_bits(uint8_t index, uint8_t value, uint8_t mask) {
    const RegisterBits& bits = bits_[index];
    if (!bits.present || faults_.ignores_writes(index)) return;
    // With writable 0Fh, mask FFh, raw A5h and value 3Ch, reach is 0Fh and the result ACh: the
    // read-only high half stays.
    const uint8_t reach = bits.writable & mask;
    raw_[index] = static_cast<uint8_t>((raw_[index] & ~reach) | (value & reach));
    values_[index] = faults_.apply(index, raw_[index]);
}

void IndexedRegisters::latch_bits(uint8_t index, uint8_t value, uint8_t mask) {
    if (!bits_[index].present || faults_.ignores_writes(index)) return;
    // The writable mask plays no part here, so the chip can set bits that a program's write leaves
    // alone.
    raw_[index] = static_cast<uint8_t>((raw_[index] & ~mask) | (value & mask));
    values_[index] = faults_.apply(index, raw_[index]);
}

}  // namespace sim
