// A video BIOS on a KT chip with 1 MB of RAM around them: the smallest PC
// in which int 10h can run. Every port and memory cycle advances the clock
// by its bus cost, as in the full machine, so retrace timing is real.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "bios/rom_image.h"
#include "bios/video_bios.h"
#include "board/board_config.h"
#include "chip/kt_chip.h"
#include "common/preset_board.h"
#include "pc/bus.h"
#include "pc/bus_costs.h"
#include "pc/virtual_clock.h"

namespace bios_test {

// Offers each cycle to the chip first and falls back to a flat 1 MB RAM array for memory, or to
// FFh for reads of ports the chip does not decode.
class RigBus : public sim::Bus {
public:
    RigBus(const sim::BoardConfig& board, sim::VirtualClock& clock) : clock_(clock), chip(board, clock), ram(0x100000, 0) {}

    uint8_t io_read(uint16_t port) override {
        // The clock moves before the chip is asked, so a status read sees the chip at the time the
        // cycle ends.
        clock_.advance_ns(sim::bus_cost::IO_PORT_NS);
        return chip.decodes_port(port) ? chip.io_read(port) : 0xFF;
    }
    void io_write(uint16_t port, uint8_t value) override {
        clock_.advance_ns(sim::bus_cost::IO_PORT_NS);
        if (chip.decodes_port(port)) chip.io_write(port, value);
        ports_written.push_back(port);
    }
    void io_write_word(uint16_t port, uint16_t value) override {
        clock_.advance_ns(sim::bus_cost::IO_PORT_NS);
        if (chip.decodes_port(port)) chip.io_write_word(port, value);
    }
    uint8_t mem_read(uint32_t a) override {
        // Wraps at 1 MB as 20 address lines do: 100010h becomes 00010h. This also keeps the index
        // inside ram.
        a &= 0xFFFFF;
        if (chip.decodes_memory(a)) return chip.mem_read(a);
        return ram[a];
    }
    void mem_write(uint32_t a, uint8_t v) override {
        a &= 0xFFFFF;
        if (chip.decodes_memory(a)) {
            chip.mem_write(a, v);
        } else if (a < 0xC0000 || a >= 0xC8000) {  // the ROM ignores writes
            ram[a] = v;
        }
    }
    uint16_t mem_read_word(uint32_t a) override { return static_cast<uint16_t>(mem_read(a) | mem_read(a + 1) << 8); }
    // Low byte first, as two separate byte cycles, so each half is wrapped and decoded on its own.
    void mem_write_word(uint32_t a, uint16_t v) override {
        mem_write(a, static_cast<uint8_t>(v));
        mem_write(a + 1, static_cast<uint8_t>(v >> 8));
    }

    sim::VirtualClock& clock_;
    sim::KtChip chip;
    std::vector<uint8_t> ram;
    std::vector<uint16_t> ports_written;
};

struct BiosRig {
    explicit BiosRig(const sim::BoardConfig& board) : clock(0), bus(board, clock), bios(bus, clock, board) {
        const std::vector<uint8_t> rom = bios.rom_image();
        // Copied straight into the array because mem_write drops writes to C0000h-C7FFFh. The
        // image has to be in place before power_on runs.
        std::copy(rom.begin(), rom.end(), bus.ram.begin() + 0xC0000);
        bios.power_on();
    }
    explicit BiosRig(const std::string& model = "KT-50X", uint32_t memory_kb = 0) : BiosRig(preset_board(model, {}, memory_kb)) {}

    // Returns the registers as int 10h left them. Calls that need ES:DI fill a REGS themselves and
    // go to bios.int10.
    REGS call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
        REGS r;
        r.ax = ax;
        r.bx = bx;
        r.cx = cx;
        r.dx = dx;
        bios.int10(r);
        return r;
    }
    void set_mode(uint8_t mode) { call(mode); }
    // Bit 7 of the mode number is the flag for keeping video memory, so it is masked off.
    uint8_t mode() { return call(0x0F00).al() & 0x7F; }
    void print(const std::string& text, uint8_t colour = 0x0F) {
        // The cast to uint8_t comes first: where char is signed, E9h would widen to FFE9h and
        // overwrite the 0Eh in AH.
        for (char c : text) call(static_cast<uint16_t>(0x0E00 | static_cast<uint8_t>(c)), colour);
    }

    uint8_t bda(uint16_t offset) { return bus.ram[0x400 + offset]; }
    uint16_t bda_word(uint16_t offset) { return static_cast<uint16_t>(bda(offset) | bda(offset + 1) << 8); }
    // Character and attribute alternate, so row 1, column 2 of 80 columns is at B8000h + 82 * 2 =
    // B80A4h.
    uint8_t text_char(unsigned row, unsigned col, unsigned columns = 80) {
        return bus.mem_read(0xB8000 + (row * columns + col) * 2);
    }
    uint8_t text_attr(unsigned row, unsigned col, unsigned columns = 80) {
        return bus.mem_read(0xB8000 + (row * columns + col) * 2 + 1);
    }
    const sim::VgaState& state() const { return bus.chip.state(); }
    // Byte of plane p at plane offset o (the chip's interleaved layout).
    uint8_t plane(unsigned p, uint32_t o) const { return bus.chip.vram()[o * 4 + p]; }

    // Declaration order is construction order: bus takes a reference to clock, and bios to both,
    // so neither may move above what it uses.
    sim::VirtualClock clock;
    RigBus bus;
    sim::VideoBios bios;
};

}  // namespace bios_test
