/*
 * Models the index and data writes that share one port. Each register is held twice: raw_ keeps
 * what was really stored, and state_ what the board's faults let the rest of the chip see.
 */
#include "chip/attribute_controller.h"

namespace sim {

AttributeController::AttributeController(VgaState& state, const RegisterLayout& layout, const BoardFaults& faults)
    : state_(state), layout_(layout), faults_(faults) {
    for (uint8_t i = 0; i < sizeof state_.attr; ++i) {
        raw_[i] = layout_.attr[i].reset;
        state_.attr[i] = faults_.attr.apply(i, raw_[i]);
    }
}

void AttributeController::write(uint8_t value) {
    if (!expecting_data_) {
        expecting_data_ = true;
        // The flip-flop has already moved on, so a dropped index write still makes the next write
        // a data write.
        if (faults_.attr_index.ignores_writes(0)) return;
        state_.attr_index = faults_.attr_index.apply(0, static_cast<uint8_t>(value & (INDEX_BITS | PALETTE_SOURCE)));
        return;
    }
    expecting_data_ = false;
    const uint8_t index = state_.attr_index & INDEX_BITS;
    const RegisterBits& bits = layout_.attr[index];
    if (!bits.present || faults_.attr.ignores_writes(index)) return;
    const bool palette_locked = (state_.attr_index & PALETTE_SOURCE) && !faults_.palette_protection_broken;
    if (index <= LAST_PALETTE && palette_locked) return;
    // Bits that are not writable keep their old value. Faults are applied to raw_, so an inverted
    // bit is not inverted again by a later write.
    raw_[index] = static_cast<uint8_t>((raw_[index] & ~bits.writable) | (value & bits.writable));
    state_.attr[index] = faults_.attr.apply(index, raw_[index]);
}

uint8_t AttributeController::read_data() const {
    const uint8_t index = state_.attr_index & INDEX_BITS;
    return layout_.attr[index].present ? state_.attr[index] : 0x00;
}

}  // namespace sim
