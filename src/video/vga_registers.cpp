/*
 * Gives access to the chip's registers by index, with helpers for banks, screen blanking, scratch
 * registers and retrace timing built on top. Helpers for the extended registers mostly write the
 * unlock key first; select_bank_64k, bank_steps_per_64k and save_bank_registers do not, and count
 * on the registers being open already. The scratch registers are parked in the session in two
 * separate pairs, so one save does not overwrite the other.
 */
#include "video/vga_registers.h"

#include "platform/bios_data_area.h"
#include "platform/platform.h"
#include "session/session.h"

namespace {
constexpr uint16_t MISC_OUTPUT_READ = port::MISC_OUTPUT_READ;
constexpr uint16_t STATUS_COLOR = port::STATUS_COLOR;
constexpr uint16_t STATUS_MONO = port::STATUS_MONO;
}  // namespace

uint8_t seq_read(uint8_t index) { return reg_read(SEQ_INDEX_PORT, index); }
void seq_write(uint8_t index, uint8_t value) { reg_write(SEQ_INDEX_PORT, index, value); }
uint8_t gc_read(uint8_t index) { return reg_read(GC_INDEX_PORT, index); }
void gc_write(uint8_t index, uint8_t value) { reg_write(GC_INDEX_PORT, index, value); }

void open_font_plane() {
    seq_write(sr::MAP_MASK, 0x04);
    seq_write(sr::MEMORY_MODE, 0x06);
    gc_write(gr::ENABLE_SET_RESET, 0x00);
    gc_write(gr::MODE, 0x00);
    gc_write(gr::MISC, 0x05);
    gc_write(gr::BIT_MASK, 0xFF);
}

// Looked up at each call, because the CRTC sits at a different port in colour and in monochrome
// modes and a mode set can move it.
uint16_t crtc_index_port() { return bios_data_word(bda::CRTC_PORT); }
uint8_t crtc_read(uint8_t index) { return reg_read(crtc_index_port(), index); }
void crtc_write(uint8_t index, uint8_t value) { reg_write(crtc_index_port(), index, value); }

void unlock_extended() { seq_write(sr::UNLOCK, sr::UNLOCK_KEY); }

uint8_t ensure_unlocked() {
    if (seq_read(sr::UNLOCK) == sr::UNLOCK_KEY) return 1;
    unlock_extended();
    // Reads the key back, since a chip may ignore the write; 0 tells the caller that the extended
    // registers did not open.
    return seq_read(sr::UNLOCK) == sr::UNLOCK_KEY ? 1 : 0;
}

void select_bank(uint8_t bank) {
    unlock_extended();
    gc_write(gr::BANK, bank);
}

uint8_t bank_steps_per_64k() { return (gc_read(gr::CONFIG) & gr::CONFIG_BANK_16K) ? 4 : 16; }

// For n = 3 this writes 48 with 4 KB banks and 12 with 16 KB banks. The product is cut to 8 bits,
// so with 4 KB banks n = 16 would select bank 0 again.
void select_bank_64k(uint8_t n) { gc_write(gr::BANK, static_cast<uint8_t>(n * bank_steps_per_64k())); }

// Changes the meaning of later select_bank calls: the same bank number then reaches four times as
// far into memory.
void select_16k_granularity() {
    unlock_extended();
    gc_write(gr::CONFIG, static_cast<uint8_t>(gc_read(gr::CONFIG) | gr::CONFIG_BANK_16K));
}

void screen_off() {
    seq_write(sr::CLOCKING_MODE, static_cast<uint8_t>(seq_read(sr::CLOCKING_MODE) | sr::CLOCKING_SCREEN_OFF));
}
void screen_on() {
    seq_write(sr::CLOCKING_MODE, static_cast<uint8_t>(seq_read(sr::CLOCKING_MODE) & ~sr::CLOCKING_SCREEN_OFF));
}

uint8_t color_io_selected() { return port_in(MISC_OUTPUT_READ) & 1; }

void save_scratch_registers() {
    unlock_extended();
    session.scratch_sr09 = seq_read(sr::SCRATCH_0);
    session.scratch_sr0a = seq_read(sr::SCRATCH_1);
}

void restore_scratch_registers() {
    unlock_extended();
    seq_write(sr::SCRATCH_0, static_cast<uint8_t>(session.scratch_sr09));
    seq_write(sr::SCRATCH_1, static_cast<uint8_t>(session.scratch_sr0a));
}

void save_bank_registers(uint8_t save) {
    if (save == 1) {
        session.bank_sr09 = seq_read(sr::SCRATCH_0);
        session.bank_sr0a = seq_read(sr::SCRATCH_1);
    } else {
        seq_write(sr::SCRATCH_0, static_cast<uint8_t>(session.bank_sr09));
        seq_write(sr::SCRATCH_1, static_cast<uint8_t>(session.bank_sr0a));
    }
}

uint16_t status_port() { return color_io_selected() ? STATUS_COLOR : STATUS_MONO; }

uint16_t bios_status_port() {
    return (bios_data_byte(bda::VIDEO_CONTROL) & bda::CONTROL_MONO) ? STATUS_MONO : STATUS_COLOR;
}

// Each round waits for the retrace to begin and then to end, so a normal return falls at the end
// of a retrace. A call made during a retrace counts the rest of that one as its first round. When
// the bit stays stuck, a loop gives up at its limit and the wait goes on without an error.
void wait_vertical_retrace(int count) {
    const uint16_t status = status_port();
    for (int i = 0; i < count; ++i) {
        for (int reads = 0; reads < RETRACE_POLL_LIMIT; ++reads)
            if (port_in(status) & status1::VERTICAL_RETRACE) break;
        for (int reads = 0; reads < RETRACE_POLL_LIMIT; ++reads)
            if (!(port_in(status) & status1::VERTICAL_RETRACE)) break;
    }
}
