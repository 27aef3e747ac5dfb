// The attribute controller: one port, 3C0h, for both index and data writes,
// alternating on a flip-flop that a read of input status 1 resets to
// "index"; data is read at 3C1h. Bit 5 of the index byte is the palette
// address source: while it is set the display owns the palette, and writes
// to AR00-AR0F are lost.
#pragma once

#include <cstdint>

#include "chip/register_faults.h"
#include "chip/register_layout.h"
#include "raster/vga_state.h"

namespace sim {

class AttributeController {
public:
    AttributeController(VgaState& state, const RegisterLayout& layout, const BoardFaults& faults);

    void write(uint8_t value);  // 3C0h
    uint8_t read_address() const { return state_.attr_index; }  // 3C0h read
    uint8_t read_data() const;                                   // 3C1h
    void reset_flip_flop() { expecting_data_ = false; }          // input status 1 read
    bool expecting_data() const { return expecting_data_; }

private:
    static constexpr uint8_t PALETTE_SOURCE = 0x20;
    static constexpr uint8_t INDEX_BITS = 0x1F;
    static constexpr uint8_t LAST_PALETTE = 0x0F;

    VgaState& state_;
    const RegisterLayout& layout_;
    const BoardFaults& faults_;
    uint8_t raw_[256] = {};
    bool expecting_data_ = false;
};

}  // namespace sim
