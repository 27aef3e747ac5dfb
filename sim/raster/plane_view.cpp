#include "raster/line_renderers.h"

namespace sim::display_line {

uint32_t PlaneView::plane_offset(const DisplaySetup& s, uint32_t ma, int row_scan) const {
    uint32_t address = ma;
    // Word mode shifts the counter up one and brings MA13 or MA15 round to
    // bit 0. Doubleword mode needs no shift here: chain-4 keeps linear byte
    // L at plane L & 3, offset L / 4 (vga_state.h), so one counter step is
    // already one doubleword.
    if (s.address_mode == AddressMode::Word) {
        address = (ma << 1) | ((ma >> (s.word_wrap_ma15 ? 15 : 13)) & 1);
    }
    // CGA and Hercules compatible layouts: the row scan counter supplies
    // address bits 13 and 14, so successive scan lines come from separate banks.
    if (s.ma13_from_row_scan) address = (address & ~0x2000u) | ((row_scan & 1u) << 13);
    if (s.ma14_from_row_scan) address = (address & ~0x4000u) | (((row_scan >> 1) & 1u) << 14);
    return address % plane_size;
}

}  // namespace sim::display_line
