/*
 * Keeps palette entries, the PEL mask and the hidden mask in the shared VgaState, filtered through
 * the board's faults. An index write selects an entry and restarts its component count; data
 * accesses then step through three components and move on to the next entry. Reads of the mask
 * port run a counter that opens the hidden register and that the other ports clear, so results
 * depend on the order in which ports are touched.
 */
#include "chip/dac.h"

namespace sim {

namespace {
constexpr uint8_t COMPONENT_BITS = 0x3F;
constexpr uint8_t READS_TO_HIDDEN = 4;
}  // namespace

Dac::Dac(VgaState& state, const BoardFaults& faults, bool has_hidden_pel)
    : state_(state), faults_(faults), hidden_pel_(has_hidden_pel && !faults.hidden_pel_missing) {
    for (auto& e : and_mask_)
        for (uint8_t& m : e) m = COMPONENT_BITS;
    for (auto& e : or_mask_)
        for (uint8_t& m : e) m = 0;
    // A fault's index counts components across the whole palette: index 10 is entry 3, component
    // 1. Bit 2 stuck low turns the AND mask from 3Fh into 3Bh; a bit stuck high goes into the OR
    // mask, which is applied last.
    for (const StuckBit& s : faults.dac_bits) {
        const uint8_t b = static_cast<uint8_t>(1u << s.bit);
        uint8_t& a = and_mask_[s.index / 3][s.index % 3];
        uint8_t& o = or_mask_[s.index / 3][s.index % 3];
        if (s.level) o |= b;
        else a = static_cast<uint8_t>(a & ~b);
    }
    // The state may already hold colours, so they pass through the masks once here to show the
    // faults before the first write.
    for (int e = 0; e < 256; ++e)
        for (uint8_t c = 0; c < 3; ++c) store_component(static_cast<uint8_t>(e), c, state_.dac[e][c]);
    state_.pel_mask = faults.pel_mask.apply(0, state_.pel_mask);
    state_.hidden_pel = faults.hidden_pel.apply(0, state_.hidden_pel);
}

void Dac::store_component(uint8_t entry, uint8_t component, uint8_t value) {
    state_.dac[entry][component] =
        static_cast<uint8_t>((value & and_mask_[entry][component]) | or_mask_[entry][component]);
}

uint8_t Dac::address(uint8_t index, uint8_t current) const {
    if (faults_.dac_address.ignores_writes(0)) return current;
    return faults_.dac_address.apply(0, index);
}

uint8_t* Dac::cursor_colour(uint8_t entry) {
    if (!cursor_colours_) return nullptr;
    if (entry == 0x00) return state_.cursor.colour[0];
    if (entry == 0x3F) return state_.cursor.colour[1];
    return nullptr;
}

void Dac::write_read_index(uint8_t index) {
    other_dac_access();
    read_index_ = address(index, read_index_);
    read_component_ = 0;
    read_mode_ = true;
}

void Dac::write_write_index(uint8_t index) {
    other_dac_access();
    write_index_ = address(index, write_index_);
    write_component_ = 0;
    read_mode_ = false;
}

uint8_t Dac::read_state() {
    other_dac_access();
    return faults_.dac_state.apply(0, read_mode_ ? 0x03 : 0x00);
}

// One address register serves both directions. A read index fetches its
// entry at once and the address moves on, so after 3C7h <- n the address
// reads n + 1 while the entry n is being read.
uint8_t Dac::read_write_index() {
    other_dac_access();
    if (read_mode_) return static_cast<uint8_t>(read_index_ + (faults_.dac_index_stuck ? 0 : 1));
    return write_index_;
}

void Dac::write_data(uint8_t value) {
    other_dac_access();
    // An index write resets the component count, so a triple cut short leaves its entry unchanged
    // and the next byte counts as the first component.
    pending_[write_component_] = value;
    if (++write_component_ < 3) return;
    // The entry changes only when all three components have arrived.
    if (uint8_t* colour = cursor_colour(write_index_)) {
        // Cursor colours live outside the palette and bypass its stuck-bit masks; they are only
        // cut to six bits.
        for (uint8_t c = 0; c < 3; ++c) colour[c] = pending_[c] & COMPONENT_BITS;
    } else {
        for (uint8_t c = 0; c < 3; ++c) store_component(write_index_, c, pending_[c]);
    }
    write_component_ = 0;
    if (!faults_.dac_index_stuck) write_index_ = faults_.dac_address.apply(0, static_cast<uint8_t>(write_index_ + 1));
}

uint8_t Dac::read_data() {
    other_dac_access();
    const uint8_t* colour = cursor_colour(read_index_);
    const uint8_t v = colour ? colour[read_component_] : state_.dac[read_index_][read_component_];
    if (++read_component_ == 3) {
        read_component_ = 0;
        if (!faults_.dac_index_stuck) read_index_ = faults_.dac_address.apply(0, static_cast<uint8_t>(read_index_ + 1));
    }
    return v;
}

bool Dac::take_hidden_access() {
    // After four reads the fifth access, read or write, reaches the hidden register and clears the
    // count, so a sixth gets the mask again.
    if (hidden_pel_ && pel_reads_ >= READS_TO_HIDDEN) {
        pel_reads_ = 0;
        return true;
    }
    return false;
}

void Dac::write_pel(uint8_t value) {
    if (take_hidden_access()) {
        if (!faults_.hidden_pel.ignores_writes(0)) state_.hidden_pel = faults_.hidden_pel.apply(0, value);
        return;
    }
    pel_reads_ = 0;
    if (!faults_.pel_mask.ignores_writes(0)) state_.pel_mask = faults_.pel_mask.apply(0, value);
}

uint8_t Dac::read_pel() {
    if (take_hidden_access()) return state_.hidden_pel;
    // The count stops at four, so it cannot wrap when there is no hidden register to clear it.
    if (pel_reads_ < READS_TO_HIDDEN) ++pel_reads_;
    return state_.pel_mask;
}

}  // namespace sim
