/*
 * Programs the BitBLT engine, starts transfers, waits for them and moves the CPU's share of the
 * data. A visit begins with blt_sample_state, whose sr08_bit6 the mode entry and the SR08 helpers
 * depend on; blt_enter_mode then sets the video mode and the register window. blt_run loads the
 * registers and starts the engine. With session.host_transfer set it returns at once, and the
 * caller moves the data with blt_host_write or blt_host_read and finishes with blt_wait_host_done.
 * session.use_mmio decides for every register write between ports and memory window.
 */
#include "diag/bitblt/blt_driver.h"

#include "output/waits.h"
#include "session/session.h"
#include "platform/platform.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

const uint8_t ROP_TABLE[ROP_TABLE_SIZE] = {0x00, 0x90, 0x50, 0xD0, 0x09, 0x0B, 0x59, 0xDA,
                                           0x05, 0x95, 0x06, 0xD6, 0x0D, 0xAD, 0x6D, 0x0E};

namespace {

constexpr uint16_t VIDEO_SEGMENT = 0xA000;

// The window's offsets, one per register of the list (FFh: no register);
// GR31 lies apart at 40h.
constexpr uint8_t MMIO_REGISTERS[36] = {
    0x00, 0x10, 0x12, 0x14, 0x01, 0x11, 0x13, 0x15, 0x20, 0x21, 0x22, 0x23,
    0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0xFF, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0xFF, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B,
};
constexpr uint16_t MMIO_STATUS_OFFSET = 0x40;

// A register's offset is its position in the list: GR20 is entry 8, so offset 08h, and GR32 is
// entry 26, so 1Ah. GR31 has to be caught first because it is not in the list.
uint16_t mmio_offset(uint8_t index) {
    if (index == gr::BLT_STATUS) return MMIO_STATUS_OFFSET;
    for (uint16_t i = 0; i < sizeof MMIO_REGISTERS; ++i)
        if (MMIO_REGISTERS[i] == index) return i;
    return MMIO_STATUS_OFFSET;  // not reached: the suite writes only listed registers
}

// Low byte to the lower index: a width of 640 bytes is passed as 639 = 027Fh, so GR20 gets 7Fh and
// GR21 gets 02h.
void write_pair(uint8_t index, uint16_t value) {
    blt_reg_write(index, static_cast<uint8_t>(value & 0xFF));
    blt_reg_write(static_cast<uint8_t>(index + 1), static_cast<uint8_t>(value >> 8));
}

// Three bytes, lowest first; bits 24-31 of the value are dropped. 012345h goes out as 45h, 23h,
// 01h.
void write_address(uint8_t index, uint32_t value) {
    blt_reg_write(index, static_cast<uint8_t>(value & 0xFF));
    blt_reg_write(static_cast<uint8_t>(index + 1), static_cast<uint8_t>((value >> 8) & 0xFF));
    blt_reg_write(static_cast<uint8_t>(index + 2), static_cast<uint8_t>((value >> 16) & 0xFF));
}

bool wide_registers() { return session.family_code >= 10; }

}  // namespace

void blt_reg_write(uint8_t index, uint8_t value) {
    if (session.use_mmio) {
        poke_byte(BLT_MMIO_SEGMENT, mmio_offset(index), value);
    } else {
        // The word carries index and data in one access: 0Dh for GR32 goes out as 0D32h.
        port_out_word(GC_INDEX_PORT, static_cast<uint16_t>(value << 8 | index));
    }
}

uint8_t blt_busy() {
    port_out(GC_INDEX_PORT, gr::BLT_STATUS);
    const uint8_t status = session.use_mmio ? peek_byte(BLT_MMIO_SEGMENT, MMIO_STATUS_OFFSET) : port_in(port::GC_DATA);
    return status & 0x01;
}

void blt_set_mode(uint8_t mode) { blt_reg_write(gr::BLT_MODE, mode); }
void blt_set_rop(uint8_t code) { blt_reg_write(gr::BLT_ROP, code); }
void blt_start() { blt_reg_write(gr::BLT_STATUS, gr::BLT_START); }
void blt_reset() { blt_reg_write(gr::BLT_STATUS, gr::BLT_RESET); }

void blt_set_transparent_color(uint8_t low, uint8_t high) {
    blt_reg_write(gr::BLT_TRANSPARENT_COLOUR, low);
    blt_reg_write(gr::BLT_TRANSPARENT_COLOUR + 1, high);
    if (!wide_registers()) return;
    // The same 16 bits are repeated in the upper half: low 34h and high 12h fill GR34-GR37 with
    // 34h, 12h, 34h, 12h.
    blt_reg_write(gr::BLT_TRANSPARENT_COLOUR_HIGH, low);
    blt_reg_write(gr::BLT_TRANSPARENT_COLOUR_HIGH + 1, high);
}

// The two low bytes of each colour live in the standard VGA set/reset and enable set/reset
// registers, so they also affect later planar drawing by the CPU until those are written again.
void blt_set_colors(const uint8_t background[4], const uint8_t foreground[4]) {
    blt_reg_write(gr::SET_RESET, background[0]);
    blt_reg_write(gr::SET_RESET_HIGH, background[1]);
    blt_reg_write(gr::ENABLE_SET_RESET, foreground[0]);
    blt_reg_write(gr::ENABLE_SET_RESET_HIGH, foreground[1]);
    if (!wide_registers()) return;
    blt_reg_write(gr::BLT_BACKGROUND_BYTE2, background[2]);
    blt_reg_write(gr::BLT_BACKGROUND_BYTE3, background[3]);
    blt_reg_write(gr::BLT_FOREGROUND_BYTE2, foreground[2]);
    blt_reg_write(gr::BLT_FOREGROUND_BYTE3, foreground[3]);
}

void blt_run(const BltParams& p) {
    blt_set_mode(p.mode);
    write_pair(gr::BLT_WIDTH, p.width_m1);
    write_pair(gr::BLT_HEIGHT, p.height_m1);
    // The side that is system memory has no pitch or address in video memory, so its registers are
    // skipped and keep their old values. With mode 04h, GR26-27 and GR2C-2E are left alone.
    if (!(p.mode & BLT_DST_SYSTEM)) write_pair(gr::BLT_DST_PITCH, p.dst_pitch);
    if (!(p.mode & BLT_SRC_SYSTEM)) write_pair(gr::BLT_SRC_PITCH, p.src_pitch);
    if (!(p.mode & BLT_DST_SYSTEM)) write_address(gr::BLT_DST_ADDRESS, p.dst_addr);
    if (!(p.mode & BLT_SRC_SYSTEM)) write_address(gr::BLT_SRC_ADDRESS, p.src_addr);
    blt_set_rop(p.rop);
    // The start must come last: the engine works from the registers written above.
    blt_start();
    if (session.host_transfer) return;  // the caller moves the data and waits
    // The limit keeps a stuck engine from hanging the program, so a return from here does not
    // prove that the engine is idle.
    for (uint32_t polls = 0; polls < BLT_BUSY_POLL_LIMIT; ++polls) {
        if (!blt_busy()) return;
    }
}

void blt_enter_mode(uint8_t mode, int mmio_on) {
    set_bios_mode(mode);
    if (!session.use_mmio) return;
    if (session.sr08_bit6 == sr::EEPROM_BIT6) seq_write(sr::EEPROM, 0x00);
    // Read after the mode set and changed in one bit only, so the other bits of SR17 stay as the
    // mode set left them. Values of mmio_on other than 0 and 1 change nothing.
    const uint8_t sr17 = seq_read(sr::BUS_SELECT);
    if (mmio_on == 1) {
        seq_write(sr::BUS_SELECT, static_cast<uint8_t>(sr17 | sr::BUS_SELECT_MMIO));
    } else if (mmio_on == 0 && (sr17 & sr::BUS_SELECT_MMIO)) {
        seq_write(sr::BUS_SELECT, static_cast<uint8_t>(sr17 & ~sr::BUS_SELECT_MMIO));
    }
}

// On the 16-bit bus a doubleword move is two word cycles, low word first;
// the words go one after another with nothing in between, as the string
// move does them.
void blt_host_write(uint16_t segment, uint16_t words) {
    // Source and window offsets advance together; a full 20480-byte buffer is 10240 words and ends
    // with the word at 4FFEh.
    for (uint32_t i = 0; i < words; ++i) {
        const auto offset = static_cast<uint16_t>(2 * i);
        poke_word(VIDEO_SEGMENT, offset, peek_word(segment, offset));
    }
}

void blt_host_read(uint16_t segment, uint16_t words) {
    // An odd last word is not moved: 5 words make 2 doublewords.
    for (uint32_t i = 0; i < words / 2u; ++i) {
        const auto offset = static_cast<uint16_t>(4 * i);
        // Both halves are read before either is stored, so the two window cycles of a doubleword
        // follow each other directly.
        const uint16_t low = peek_word(VIDEO_SEGMENT, offset);
        const uint16_t high = peek_word(VIDEO_SEGMENT, static_cast<uint16_t>(offset + 2));
        poke_word(segment, offset, low);
        poke_word(segment, static_cast<uint16_t>(offset + 2), high);
    }
}

// False means the engine finished by itself; true means the wait was cut short and the engine
// reset, so the transfer's result is incomplete.
bool blt_wait_host_done() {
    uint32_t polls = 0;
    bool waiting = false;
    uint32_t wait_start = 0;
    while (blt_busy()) {
        if (key_pending()) {
            // One keystroke: an extended key's second byte goes with it.
            if (read_key() == 0) read_key();
            blt_reset();
            return true;
        }
        // Still busy after as many reads as a transfer is ever given: the
        // engine is stuck, and only the operator (or the /t time-out) can
        // end the wait.
        if (!waiting && ++polls >= BLT_BUSY_POLL_LIMIT) {
            wait_start = begin_timed_wait("wait_blt_host");
            waiting = true;
        }
        if (waiting && timed_wait_over(wait_start)) {
            blt_reset();
            return true;
        }
    }
    return false;
}

uint16_t system_buffer_segment() {
    // Segment 0 stands for "not allocated", so after a failed allocation the next call tries
    // again.
    if (session.system_segment == 0) session.system_segment = alloc_conventional(SYSTEM_BUFFER_SIZE);
    return session.system_segment;
}

void blt_sample_state() {
    // The unlock comes first because SR08 is an extended register, and its bit 6 is sampled here
    // for the whole visit.
    unlock_extended();
    session.sr08_bit6 = seq_read(sr::EEPROM) & sr::EEPROM_BIT6;
    system_buffer_segment();
}

void blt_sr08_clear() {
    if (session.sr08_bit6 == sr::EEPROM_BIT6) seq_write(sr::EEPROM, 0x00);
}

void blt_sr08_restore() {
    // Goes by the sampled bit, not by a fresh read: after blt_sr08_clear the register itself no
    // longer shows that bit 6 was set.
    if (session.sr08_bit6 == sr::EEPROM_BIT6) seq_write(sr::EEPROM, sr::EEPROM_BIT6);
}
