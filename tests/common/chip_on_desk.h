// A KT chip on its own with a clock, programmed through its ports as a
// BIOS would: for tests of what the monitor makes of a real chip model.
#pragma once

#include "board/board_config.h"
#include "chip/kt_chip.h"
#include "display/chip_display.h"
#include "pc/virtual_clock.h"

namespace display_test {

struct ChipOnDesk {
    sim::VirtualClock clock;
    sim::KtChip chip{*sim::find_preset("KT-50X"), clock};

    // Loads the standard registers of `regs` through the ports.
    void program(const sim::VgaState& regs) {
        chip.io_write(0x3C2, regs.misc_output);
        for (uint8_t i = 0; i <= 4; ++i) chip.io_write_word(0x3C4, static_cast<uint16_t>(regs.seq[i] << 8 | i));
        chip.io_write_word(0x3D4, 0x0011);  // lift the CR00-CR07 protection
        for (uint8_t i = 0; i <= 0x18; ++i) chip.io_write_word(0x3D4, static_cast<uint16_t>(regs.crtc[i] << 8 | i));
        for (uint8_t i = 0; i <= 8; ++i) chip.io_write_word(0x3CE, static_cast<uint16_t>(regs.gc[i] << 8 | i));
        chip.io_read(0x3DA);
        for (uint8_t i = 0; i <= 0x14; ++i) {
            chip.io_write(0x3C0, i);
            chip.io_write(0x3C0, regs.attr[i]);
        }
        chip.io_write(0x3C0, 0x20);  // palette address source: video on
    }
    void set_dac(uint8_t index, uint8_t r, uint8_t g, uint8_t b) {
        chip.io_write(0x3C8, index);
        chip.io_write(0x3C9, r);
        chip.io_write(0x3C9, g);
        chip.io_write(0x3C9, b);
    }
    sim::RawFrame frame() {
        sim::RawFrame f;
        sim::render_chip(chip, clock.now_ns(), f);
        return f;
    }
};

}  // namespace display_test
