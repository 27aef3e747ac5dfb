// The KT hardware cursor: a 32x32 or 64x64 two-plane image from video
// memory laid over the picture. Its registers (sequencer, behind the SR06
// unlock):
//
//   SR10  X position bits 10-3. Bits 2-0 arrive in bits 7-5 of the
//         sequencer index written with it: the chip decodes SR10 whatever
//         index bits 7-5 hold and keeps them as the low position bits, so
//         one 16-bit write of (x shl 5) or 10h to 3C4h sets the whole X.
//   SR11  Y position, the same way (index 11h).
//   SR12  bit 0 cursor on; bit 1 cursor colour access: while set, DAC
//         entry 00h reads and writes cursor colour 0 and entry 3Fh cursor
//         colour 1 instead of the palette; bit 2 64x64 (KT-202 and later).
//   SR13  pattern address: the 256-byte unit of the pattern store where
//         the pattern begins.
//
// The pattern store is the top 16 KB of memory (of the first 2 MB on a
// 3 MB board, whose last megabyte lies beyond the 2 MB boundary the cursor
// fetch addresses); the KT-60X keeps a store of 8 KB. SR0F bit 7 moves the
// store to the top of the first megabyte (for software that reaches memory
// through 4 KB banks only); the video BIOS leaves it clear.
//
// Pattern layout (plane 0 and plane 1 of each row, leftmost pixel in bit 7
// of the first byte): 32x32 is 32 rows of 4 bytes of plane 0, then 32 rows
// of 4 bytes of plane 1; 64x64 is 64 rows of 8 bytes of plane 0 followed by
// 8 bytes of plane 1. A pixel is (plane 1, plane 0): 00 transparent,
// 01 the picture inverted, 10 cursor colour 0, 11 cursor colour 1.
//
// Two more bits the cursor software writes have no effect on the picture
// here: SR0F bits 3 and 4 (memory timing: an extra RAS precharge clock and
// the CRT FIFO's fast page fetch) and, on the KT-60X, SR21 bit 4 (the
// cursor fetch bursts 16 bytes, which the 64x64 cursor uses).
#pragma once

#include <cstdint>

#include "board/board_config.h"
#include "chip/register_faults.h"
#include "raster/vga_state.h"

namespace sim {

class HardwareCursor {
public:
    HardwareCursor(const BoardConfig& board, const CursorFaults& faults, bool present);
    // The view at power-on (cursor off, store and faults in place).
    void power_on(VgaState& state) const { update(state); }

    // The register a sequencer index selects: 10h and 11h whatever bits
    // 7-5 hold, every other index itself.
    uint8_t register_of(uint8_t index) const;
    // A write to the sequencer was taken (`index` as the index register holds it).
    void sequencer_written(uint8_t index, VgaState& state);
    // SR12 bit 1: DAC entries 00h and 3Fh are the cursor colours.
    static bool colour_access(const VgaState& state) { return state.seq[0x12] & 0x02; }

private:
    void update(VgaState& state) const;

    bool present_;
    uint32_t store_top_;       // end of the store without SR0F bit 7
    uint32_t store_bytes_;
    CursorFaults faults_;
    uint8_t x_low_ = 0, y_low_ = 0;  // position bits 2-0 from the index
};

}  // namespace sim
