/*
 * Wires the simulated devices together and routes bus cycles and software interrupts to them. The
 * public bus calls first advance the virtual clock by the cost of the access, then route it
 * through read_port(), write_port(), read_byte() or write_byte(), which charge nothing; a word
 * access can thus use the byte routes twice and still cost one cycle. Devices are asked in a fixed
 * order and the first that decodes the address gets the access.
 */
#include "machine.h"

#include "pc/bios_data_area.h"
#include "pc/bus_costs.h"

namespace sim {

// Members are built in the order the class declares them, not the order of this list. Board, clock
// and memory must stay declared ahead of the devices that are handed references to them.
Machine::Machine(const MachineOptions& options)
    : board_(options.board),
      clock_(options.clock_start_epoch),
      chip_(board_, clock_),
      eeprom_(board_.eeprom_present),
      bios_(*this, clock_, board_),
      speaker_(clock_),
      keyboard_(memory_),
      mouse_(board_.mouse_driver, memory_, clock_),
      mono_(board_.mono_adapter ? std::make_unique<MonoAdapter>(clock_) : nullptr),
      files_(options.devices, options.current_directory, options.output_loss),
      input_(options.keys, keyboard_, mouse_, clock_) {
    chip_.attach_eeprom(&eeprom_);
    mouse_.attach_screen(*this);
    // The vectors and the BIOS data area are filled in before the video BIOS powers on, so it
    // starts on a prepared system.
    power_on_system_bios(memory_, board_.mouse_driver);
    memory_.load_rom(bios_.rom_image());
    bios_.power_on();
}

uint8_t Machine::read_port(uint16_t port) {
    if (Speaker::decodes_port(port)) return speaker_.io_read(port);
    if (chip_.decodes_port(port)) return chip_.io_read(port);
    if (mono_ && MonoAdapter::decodes_port(port)) return mono_->io_read(port);
    return 0xFF;
}

void Machine::write_port(uint16_t port, uint8_t value) {
    if (Speaker::decodes_port(port)) {
        speaker_.io_write(port, value);
    } else if (chip_.decodes_port(port)) {
        chip_.io_write(port, value);
    } else if (mono_ && MonoAdapter::decodes_port(port)) {
        mono_->io_write(port, value);
    }
}

uint8_t Machine::io_read(uint16_t port) {
    clock_.advance_ns(bus_cost::IO_PORT_NS);
    return read_port(port);
}

void Machine::io_write(uint16_t port, uint8_t value) {
    clock_.advance_ns(bus_cost::IO_PORT_NS);
    write_port(port, value);
}

void Machine::io_write_word(uint16_t port, uint16_t value) {
    clock_.advance_ns(bus_cost::IO_PORT_NS);
    if (chip_.decodes_port(port)) {
        chip_.io_write_word(port, value);  // the chip splits it into its two byte writes
        return;
    }
    // An 8-bit device takes the word as two byte cycles (the bus splits it).
    write_port(port, static_cast<uint8_t>(value));
    // Each half is routed by its own port, so the two bytes can reach different devices. The cast
    // wraps port FFFFh to 0.
    write_port(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

void Machine::charge_memory(uint32_t linear) {
    clock_.advance_ns(in_window(linear) ? bus_cost::VIDEO_MEMORY_NS : bus_cost::SYSTEM_MEMORY_NS);
}

uint8_t Machine::read_byte(uint32_t linear) {
    // Wraps the address at the end of memory, so that with 1 MB address 100000h reads byte 0.
    linear &= SystemMemory::SIZE - 1;
    if (!in_window(linear)) return memory_.read(linear);
    if (chip_.decodes_memory(linear)) return chip_.mem_read(linear);
    if (mono_ && MonoAdapter::decodes_memory(linear)) return mono_->mem_read(linear);
    return 0xFF;
}

void Machine::write_byte(uint32_t linear, uint8_t value) {
    linear &= SystemMemory::SIZE - 1;
    if (!in_window(linear)) {
        memory_.write(linear, value);
    } else if (chip_.decodes_memory(linear)) {
        chip_.mem_write(linear, value);
    } else if (mono_ && MonoAdapter::decodes_memory(linear)) {
        mono_->mem_write(linear, value);
    }
}

uint8_t Machine::mem_read(uint32_t linear) {
    charge_memory(linear);
    return read_byte(linear);
}

void Machine::mem_write(uint32_t linear, uint8_t value) {
    charge_memory(linear);
    write_byte(linear, value);
}

uint16_t Machine::mem_read_word(uint32_t linear) {
    charge_memory(linear);
    linear &= SystemMemory::SIZE - 1;
    // The high byte wraps too. A word at 9FFFFh straddles two devices, with its low byte in RAM
    // and its high byte in the video window, so it fails the test below and goes byte by byte.
    const uint32_t next = (linear + 1) & (SystemMemory::SIZE - 1);
    // One bus access, charged once; a word the chip decodes the chip splits
    // into its two byte accesses itself.
    if (in_window(linear) && in_window(next) && chip_.decodes_memory(linear) && chip_.decodes_memory(next)) {
        return chip_.mem_read_word(linear);
    }
    return static_cast<uint16_t>(read_byte(linear) | read_byte(next) << 8);
}

void Machine::mem_write_word(uint32_t linear, uint16_t value) {
    charge_memory(linear);
    linear &= SystemMemory::SIZE - 1;
    const uint32_t next = (linear + 1) & (SystemMemory::SIZE - 1);
    if (in_window(linear) && in_window(next) && chip_.decodes_memory(linear) && chip_.decodes_memory(next)) {
        chip_.mem_write_word(linear, value);
        return;
    }
    // Low byte first, at the lower address, as the x86 stores words.
    write_byte(linear, static_cast<uint8_t>(value));
    write_byte(next, static_cast<uint8_t>(value >> 8));
}

void Machine::int10(REGS& regs) {
    clock_.advance_ns(bus_cost::SOFTWARE_INT_NS);
    // Noted before the call, because the BIOS can return results in the same registers. AX = 4F02h
    // is the VESA mode set.
    const bool mode_set = regs.ah() == 0x00 || regs.ax == 0x4F02;
    bios_.int10(regs);
    // The driver hooks int 10h too: a mode set wipes the cell it saved.
    if (mode_set) mouse_.video_mode_set();
}

void Machine::int16(REGS& regs) {
    clock_.advance_ns(bus_cost::SOFTWARE_INT_NS);
    keyboard_.int16(regs);
}

void Machine::int33(REGS& regs) {
    clock_.advance_ns(bus_cost::SOFTWARE_INT_NS);
    mouse_.int33(regs);
}

}  // namespace sim
