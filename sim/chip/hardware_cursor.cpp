/*
 * Turns the cursor's sequencer registers into the CursorView held in VgaState. The caller stores
 * the register value first and then calls sequencer_written(), because update() rebuilds the whole
 * view from the stored values. The low three position bits are kept here, since they arrive with
 * the index and not with the data.
 */
#include "chip/hardware_cursor.h"

#include <algorithm>
#include <bit>

#include "chip/extended_registers.h"

namespace sim {

namespace {

using namespace ext_regs;
constexpr uint32_t MEGABYTE = 1024 * 1024;
constexpr uint32_t STORE_BYTES = 16 * 1024;
constexpr uint32_t STORE_BYTES_60X = 8 * 1024;
constexpr uint32_t PATTERN_UNIT = 256;

}  // namespace

// Rounding down to a power of two handles the 3 MB board: 3072 KB gives a store_top_ of 200000h,
// and a 16 KB store then starts at 1FC000h.
HardwareCursor::HardwareCursor(const BoardConfig& board, const CursorFaults& faults, bool present)
    : present_(present),
      store_top_(std::bit_floor(board.memory_kb * 1024u)),
      store_bytes_(board.family == ChipFamily::Kt60x ? STORE_BYTES_60X : STORE_BYTES),
      faults_(faults) {}

uint8_t HardwareCursor::register_of(uint8_t index) const {
    if (!present_) return index;
    const uint8_t low = index & 0x1F;
    return low == SR_CURSOR_X || low == SR_CURSOR_Y ? low : index;
}

void HardwareCursor::sequencer_written(uint8_t index, VgaState& state) {
    if (!present_) return;
    const uint8_t reg = register_of(index);
    // Index 70h with data 24h: register_of() gives 10h, the shift leaves 3, and update() forms 24h
    // x 8 + 3 = 123h.
    if (reg == SR_CURSOR_X) x_low_ = index >> 5;
    if (reg == SR_CURSOR_Y) y_low_ = index >> 5;
    if (reg == SR_MEMORY_TIMING || (reg >= SR_CURSOR_X && reg <= SR_CURSOR_PATTERN)) update(state);
}

void HardwareCursor::update(VgaState& state) const {
    CursorView& v = state.cursor;
    const uint8_t attributes = state.seq[SR_CURSOR_ATTRIBUTES];
    v.enabled = attributes & CURSOR_ON;
    v.large = attributes & CURSOR_LARGE;
    const uint16_t x = static_cast<uint16_t>(state.seq[SR_CURSOR_X] << 3 | x_low_);
    const uint16_t y = static_cast<uint16_t>(state.seq[SR_CURSOR_Y] << 3 | y_low_);
    v.x = static_cast<uint16_t>((x & faults_.x_and) | faults_.x_or);
    v.y = static_cast<uint16_t>((y & faults_.y_and) | faults_.y_or);
    // With 1 MB or less the store already ends at or below the first megabyte, so the bit changes
    // nothing.
    const bool low_store = (state.seq[SR_MEMORY_TIMING] & STORE_IN_FIRST_MEGABYTE) && store_top_ > MEGABYTE;
    const uint32_t top = low_store ? MEGABYTE : store_top_;
    v.store_bytes = std::min(store_bytes_, top);
    v.store_base = top - v.store_bytes;
    // The offset wraps inside the store: SR13 = 3Fh is byte 16128, which in an 8 KB store becomes
    // 7936.
    v.pattern_offset = (state.seq[SR_CURSOR_PATTERN] * PATTERN_UNIT) % v.store_bytes;
    for (int p = 0; p < 2; ++p) {
        v.plane_and[p] = faults_.plane_and[p];
        v.plane_or[p] = faults_.plane_or[p];
    }
}

}  // namespace sim
