/*
 * Turns a video memory address into an offset in the A0000h window, selecting its bank on the way.
 * The read and write methods all go through window_offset. The first banked access after begin
 * saves GR09, and end needs that value.
 */
#include "bios/banked_window.h"

#include "chip/extended_registers.h"

namespace sim::bios {

namespace {
constexpr uint32_t WINDOW = 0xA0000;
}

void BankedWindow::begin(uint32_t unit) {
    unit_ = unit;
    bank_ = -1;
}

void BankedWindow::end() {
    if (bank_ >= 0) {
        bus_.io_write(0x3CE, ext_regs::GR_BANK);
        bus_.io_write(0x3CF, saved_gr09_);
    }
    bank_ = -1;
}

uint32_t BankedWindow::window_offset(uint32_t address) {
    if (unit_ == 0) return address & 0xFFFF;
    const int bank = static_cast<int>(address >> 16);
    if (bank != bank_) {
        if (bank_ < 0) {
            bus_.io_write(0x3CE, ext_regs::GR_BANK);
            saved_gr09_ = bus_.io_read(0x3CF);
        }
        bus_.io_write(0x3CE, ext_regs::GR_BANK);
        // With a unit of 1000h, address 23456h is bank 2: GR09 gets 2 * 16 = 20h and the offset is
        // 3456h.
        bus_.io_write(0x3CF, static_cast<uint8_t>(bank * (0x10000 / unit_)));
        bank_ = bank;
    }
    return address & 0xFFFF;
}

uint8_t BankedWindow::read(uint32_t address) { return bus_.mem_read(WINDOW + window_offset(address)); }

void BankedWindow::write(uint32_t address, uint8_t value) { bus_.mem_write(WINDOW + window_offset(address), value); }

void BankedWindow::write_word(uint32_t address, uint16_t value) {
    bus_.mem_write_word(WINDOW + window_offset(address), value);
}

}  // namespace sim::bios
