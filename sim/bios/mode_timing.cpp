// Which monitor timing a mode set programs, and moving the current mode to
// a newly selected rate.
#include <cmath>
#include <iterator>

#include "chip/extended_registers.h"
#include "bios/mode_table.h"
#include "bios/timing_select.h"
#include "bios/video_bios.h"
#include "chip/pixel_clock.h"

namespace sim {

namespace {

// A board without the synthesizer runs an extended mode on the fixed
// oscillator of its pixel clock.
uint8_t fixed_clock_select(uint32_t pixel_hz) {
    unsigned best = 0;
    for (unsigned i = 1; i < std::size(pixel_clock::FIXED_HZ); ++i) {
        if (std::fabs(pixel_clock::FIXED_HZ[i] - pixel_hz) < std::fabs(pixel_clock::FIXED_HZ[best] - pixel_hz)) best = i;
    }
    return static_cast<uint8_t>(best << 2);
}

}  // namespace

bios::RegisterSet VideoBios::mode_registers(const bios::ModeInfo& mode, bios::TextLines lines) {
    bios::timing_select::Scratch timing;
    if (has_extended_registers()) {
        unlock();
        timing.sr09 = read_indexed(0x3C4, ext_regs::SR_SCRATCH_0);
        timing.sr0a = read_indexed(0x3C4, ext_regs::SR_SCRATCH_1);
    }
    const bios::Refresh selected =
        bios::timing_select::refresh_for(mode.resolution, timing, bios::vga_option_refresh(board_));
    bios::RegisterSet set = bios::build_registers(mode, lines, bios::mode_refresh(mode, selected));
    if (set.extended && !has_extended_registers()) {
        set.std.misc = static_cast<uint8_t>((set.std.misc & ~ext_regs::MISC_CLOCK_VCLK3) | fixed_clock_select(set.pixel_hz));
    }
    return set;
}

// A4h and AFh take effect at once on an extended graphics mode already set,
// as the wide 24-bit screens select their rate after the mode set: the
// clock, the misc output and the CRTC get the mode's values at the new
// rate. Video memory and the other registers are left alone.
void VideoBios::retime_current_mode() {
    const bios::ModeInfo* mode = current_mode();
    if (mode == nullptr || mode->regs != nullptr || mode->layout == bios::Layout::Text) return;
    const bios::RegisterSet set = mode_registers(*mode, bios::TextLines::L400);
    write_indexed(0x3C4, 0x00, 0x01);  // synchronous reset while the clock changes
    bus_.io_write(0x3C2, set.std.misc);
    if (has_extended_registers()) program_clocks(set);
    write_indexed(0x3C4, 0x00, 0x03);
    program_crtc(set, mode->mono);
}

}  // namespace sim
