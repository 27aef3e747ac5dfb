// The colour palette DAC: read index 3C7h, write index 3C8h, data 3C9h with
// three-component auto-increment, state at 3C7h, PEL mask 3C6h and the
// hidden PEL mask register reached by four reads of 3C6h in a row.
#pragma once

#include <cstdint>

#include "chip/register_faults.h"
#include "raster/vga_state.h"

namespace sim {

class Dac {
public:
    Dac(VgaState& state, const BoardFaults& faults, bool has_hidden_pel);

    void write_read_index(uint8_t index);   // 3C7h
    void write_write_index(uint8_t index);  // 3C8h
    uint8_t read_state();                   // 3C7h: 00h after a write index, 03h after a read index
    uint8_t read_write_index();             // 3C8h: the write index, or read index + 1
    void write_data(uint8_t value);         // 3C9h
    uint8_t read_data();                    // 3C9h
    void write_pel(uint8_t value);          // 3C6h
    uint8_t read_pel();                     // 3C6h

    // While on (hardware cursor SR12 bit 1), entry 00h is cursor colour 0
    // and entry 3Fh cursor colour 1; the palette keeps its own entries.
    void set_cursor_colour_access(bool on) { cursor_colours_ = on; }

    // Side-effect-free look at the hidden PEL sequence, for debug views.
    uint8_t hidden_pel_reads() const { return pel_reads_; }

private:
    void store_component(uint8_t entry, uint8_t component, uint8_t value);
    // The palette address as the address register holds it: `index` through
    // its faults, or `current` when it ignores writes.
    uint8_t address(uint8_t index, uint8_t current) const;
    // The cursor colour an entry reaches now, or nullptr for the palette.
    uint8_t* cursor_colour(uint8_t entry);
    bool take_hidden_access();  // true when this 3C6h access reaches the hidden register
    void other_dac_access() { pel_reads_ = 0; }

    VgaState& state_;
    const BoardFaults& faults_;
    bool hidden_pel_;
    uint8_t and_mask_[256][3];
    uint8_t or_mask_[256][3];
    uint8_t read_index_ = 0, write_index_ = 0;
    uint8_t read_component_ = 0, write_component_ = 0;
    uint8_t pending_[3] = {};
    bool read_mode_ = false;   // the last index written was the read index
    bool cursor_colours_ = false;
    uint8_t pel_reads_ = 0;    // consecutive reads of 3C6h
};

}  // namespace sim
