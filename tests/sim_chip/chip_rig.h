// A KT chip on its own, reached through its ports and memory only, with a
// virtual clock the test advances itself.
#pragma once

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "chip/kt_chip.h"
#include "common/preset_board.h"
#include "pc/virtual_clock.h"

namespace chip_test {

struct ChipRig {
    explicit ChipRig(const std::string& model = "KT-50X", std::vector<std::string> faults = {},
                     uint32_t memory_kb = 0)
        : clock(0), chip(preset_board(model, faults, memory_kb), clock) {
        // Bit 0 puts the CRTC and input status 1 at 3D4h and 3DAh, the addresses cr() and ar()
        // use.
        out(0x3C2, 0x67);  // colour I/O, 28 MHz clock, as mode 3 leaves it
    }

    uint8_t in(uint16_t port) { return chip.io_read(port); }
    void out(uint16_t port, uint8_t v) { chip.io_write(port, v); }
    uint8_t read_reg(uint16_t index_port, uint8_t index) {
        out(index_port, index);
        return in(index_port + 1);
    }
    // A word write puts the low byte in the index port and the high byte in the data port after
    // it: SR06 = 12h goes out as 1206h.
    void write_reg(uint16_t index_port, uint8_t index, uint8_t v) { chip.io_write_word(index_port, v << 8 | index); }
    uint8_t sr(uint8_t i) { return read_reg(0x3C4, i); }
    void sr(uint8_t i, uint8_t v) { write_reg(0x3C4, i, v); }
    uint8_t gr(uint8_t i) { return read_reg(0x3CE, i); }
    void gr(uint8_t i, uint8_t v) { write_reg(0x3CE, i, v); }
    uint8_t cr(uint8_t i) { return read_reg(0x3D4, i); }
    void cr(uint8_t i, uint8_t v) { write_reg(0x3D4, i, v); }
    void unlock() { sr(0x06, 0x12); }
    // Attribute register i (index byte `index_bits` ORed in).
    uint8_t ar(uint8_t i) {
        // Reading 3DAh resets the attribute flip-flop, so the next write to 3C0h is taken as an
        // index and not as data.
        in(0x3DA);
        out(0x3C0, i);
        return in(0x3C1);
    }
    // Bit 5 of the index byte keeps the display on, so callers that need a picture must include
    // it.
    void ar(uint8_t index_byte, uint8_t v) {
        in(0x3DA);
        out(0x3C0, index_byte);
        out(0x3C0, v);
    }

    uint8_t mem(uint32_t linear) { return chip.mem_read(linear); }
    void mem(uint32_t linear, uint8_t v) { chip.mem_write(linear, v); }

    // Must stay declared before chip: members are initialised in declaration order, and chip's
    // constructor is given the clock.
    sim::VirtualClock clock;
    sim::KtChip chip;
};

// Writes every masked value and reads it back; returns the values that
// failed, as "index:value" texts, so a failure names the register.
inline std::vector<std::string> check_register(ChipRig& rig, uint16_t index_port, int index, uint16_t write_port,
                                        uint16_t read_port, uint8_t mask, bool strict, bool hidden = false) {
    std::vector<std::string> failures;
    // Four reads of 3C6h in a row open the hidden DAC register for the next access, so this runs
    // again before every single read or write of it.
    auto hidden_access = [&] {
        if (!hidden) return;
        rig.out(0x3C6, 0x00);
        for (int i = 0; i < 4; ++i) rig.in(0x3C6);
    };
    // An index_port of 0 means the register has no index. If the index does not read back, the
    // test stops here, as the values would go to some other register.
    if (index_port) {
        rig.out(index_port, static_cast<uint8_t>(index));
        if (rig.in(index_port) != index) return {"index " + std::to_string(index) + " not held"};
    }
    hidden_access();
    const uint8_t saved = rig.in(read_port);
    const bool sr16 = index_port == 0x3C4 && index == 0x16;
    for (int v = 0; v < 256; ++v) {
        if (hidden && v >= 0xC6) break;
        uint8_t expected = static_cast<uint8_t>(v & mask);
        // The upper half of SR16 keeps its saved bits throughout. With v = 3Ah, mask FFh and 50h
        // saved, 5Ah is written.
        if (sr16) expected = static_cast<uint8_t>((expected & 0x0F) | (saved & 0xF0));
        hidden_access();
        rig.out(write_port, expected);
        hidden_access();
        uint8_t read = rig.in(read_port);
        // Without strict, bits outside the mask are ignored: with mask 3Fh, writing 15h and
        // reading D5h passes. With strict they must read as 0.
        if (!strict) read = static_cast<uint8_t>((read & mask) | (sr16 ? (saved & 0xF0) : 0));
        if (read != expected) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "port %X index %02X wrote %02X read %02X", read_port, index & 0xFF,
                          expected, read);
            failures.push_back(buf);
        }
    }
    hidden_access();
    rig.out(write_port, saved);
    return failures;
}

}  // namespace chip_test
