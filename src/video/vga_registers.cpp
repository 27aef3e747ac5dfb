#include "video/vga_registers.h"

#include "platform/bios_data_area.h"
#include "platform/platform.h"
#include "session/session.h"

namespace {
constexpr uint8_t SR_CLOCKING_MODE = 0x01;
constexpr uint8_t SR_UNLOCK = 0x06;
constexpr uint8_t SR_SCRATCH_0 = 0x09;
constexpr uint8_t SR_SCRATCH_1 = 0x0A;
constexpr uint8_t GR_BANK_CONTROL = 0x0B;
constexpr uint8_t SCREEN_OFF_BIT = 0x20;       // SR01 bit 5
constexpr uint8_t BANK_16K_GRANULARITY = 0x20; // GR0B bit 5
constexpr uint8_t VERTICAL_RETRACE_BIT = 0x08; // input status 1 bit 3
constexpr uint16_t MISC_OUTPUT_READ = port::MISC_OUTPUT_READ;
constexpr uint16_t STATUS_COLOR = port::STATUS_COLOR;
constexpr uint16_t STATUS_MONO = port::STATUS_MONO;
}  // namespace

uint8_t seq_read(uint8_t index) { return reg_read(SEQ_INDEX_PORT, index); }
void seq_write(uint8_t index, uint8_t value) { reg_write(SEQ_INDEX_PORT, index, value); }
uint8_t gc_read(uint8_t index) { return reg_read(GC_INDEX_PORT, index); }
void gc_write(uint8_t index, uint8_t value) { reg_write(GC_INDEX_PORT, index, value); }

void open_font_plane() {
    seq_write(0x02, 0x04);
    seq_write(0x04, 0x06);
    gc_write(0x01, 0x00);
    gc_write(0x05, 0x00);
    gc_write(0x06, 0x05);
    gc_write(0x08, 0xFF);
}

uint16_t crtc_index_port() { return bios_data_word(bda::CRTC_PORT); }
uint8_t crtc_read(uint8_t index) { return reg_read(crtc_index_port(), index); }
void crtc_write(uint8_t index, uint8_t value) { reg_write(crtc_index_port(), index, value); }

void unlock_extended() { seq_write(SR_UNLOCK, EXTENDED_UNLOCK_KEY); }

uint8_t ensure_unlocked() {
    if (seq_read(SR_UNLOCK) == EXTENDED_UNLOCK_KEY) return 1;
    unlock_extended();
    return seq_read(SR_UNLOCK) == EXTENDED_UNLOCK_KEY ? 1 : 0;
}

void select_bank(uint8_t bank) {
    unlock_extended();
    gc_write(gr::BANK, bank);
}

uint8_t bank_steps_per_64k() { return (gc_read(GR_BANK_CONTROL) & BANK_16K_GRANULARITY) ? 4 : 16; }

void select_bank_64k(uint8_t n) { gc_write(gr::BANK, static_cast<uint8_t>(n * bank_steps_per_64k())); }

void select_16k_granularity() {
    unlock_extended();
    gc_write(GR_BANK_CONTROL, static_cast<uint8_t>(gc_read(GR_BANK_CONTROL) | BANK_16K_GRANULARITY));
}

void screen_off() { seq_write(SR_CLOCKING_MODE, static_cast<uint8_t>(seq_read(SR_CLOCKING_MODE) | SCREEN_OFF_BIT)); }
void screen_on() { seq_write(SR_CLOCKING_MODE, static_cast<uint8_t>(seq_read(SR_CLOCKING_MODE) & ~SCREEN_OFF_BIT)); }

uint8_t color_io_selected() { return port_in(MISC_OUTPUT_READ) & 1; }

void save_scratch_registers() {
    unlock_extended();
    session.scratch_sr09 = seq_read(SR_SCRATCH_0);
    session.scratch_sr0a = seq_read(SR_SCRATCH_1);
}

void restore_scratch_registers() {
    unlock_extended();
    seq_write(SR_SCRATCH_0, static_cast<uint8_t>(session.scratch_sr09));
    seq_write(SR_SCRATCH_1, static_cast<uint8_t>(session.scratch_sr0a));
}

void save_bank_registers(uint8_t save) {
    if (save == 1) {
        session.bank_sr09 = seq_read(SR_SCRATCH_0);
        session.bank_sr0a = seq_read(SR_SCRATCH_1);
    } else {
        seq_write(SR_SCRATCH_0, static_cast<uint8_t>(session.bank_sr09));
        seq_write(SR_SCRATCH_1, static_cast<uint8_t>(session.bank_sr0a));
    }
}

uint16_t status_port() { return color_io_selected() ? STATUS_COLOR : STATUS_MONO; }

uint16_t bios_status_port() {
    return (bios_data_byte(bda::VIDEO_CONTROL) & bda::CONTROL_MONO) ? STATUS_MONO : STATUS_COLOR;
}

void wait_vertical_retrace(int count) {
    const uint16_t status = status_port();
    for (int i = 0; i < count; ++i) {
        for (int reads = 0; reads < RETRACE_POLL_LIMIT; ++reads)
            if (port_in(status) & VERTICAL_RETRACE_BIT) break;
        for (int reads = 0; reads < RETRACE_POLL_LIMIT; ++reads)
            if (!(port_in(status) & VERTICAL_RETRACE_BIT)) break;
    }
}
