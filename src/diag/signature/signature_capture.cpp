#include "diag/signature/signature_capture.h"

#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_calls.h"
#include "video/vga_registers.h"

namespace {

constexpr uint8_t SR_CONTROL = 0x18;
constexpr uint8_t SR_RESULT_LOW = 0x19;
constexpr uint8_t SR_RESULT_HIGH = 0x1A;
constexpr uint8_t CONTROL_START = 0x01;
constexpr uint8_t CONTROL_CLEAR = 0x02;
constexpr uint8_t CONTROL_DATA_GENERATOR = 0x20;

void write_control(uint8_t value) { port_out_word(SEQ_INDEX_PORT, static_cast<uint16_t>(value << 8 | SR_CONTROL)); }

// Older chips need their clock registers set for some modes before the
// generator sees the whole frame.
bool needs_clock_setup(uint16_t mode) {
    if (session.family_code >= 3) return false;
    return mode == 0x63 || mode == 0x65 || mode == 0x67 || mode == 0x6C || mode == 0x71;
}

// Polls SR18 until bit 0 is clear, with the unlock and the index selected
// again before every read after the first. False when the limit passed.
bool wait_capture_done() {
    const uint32_t start = time_ms();
    if ((port_in(SEQ_INDEX_PORT + 1) & CONTROL_START) == 0) return true;
    for (;;) {
        unlock_extended();
        port_out(SEQ_INDEX_PORT, SR_CONTROL);
        if ((port_in(SEQ_INDEX_PORT + 1) & CONTROL_START) == 0) return true;
        if (time_ms() - start > SIGNATURE_BUSY_LIMIT_MS) return false;
    }
}

}  // namespace

int capture_signatures(uint16_t mode) {
    cursor_off();
    unlock_extended();
    if (needs_clock_setup(mode)) {
        port_out_word(SEQ_INDEX_PORT, 0x450E);
        port_out_word(SEQ_INDEX_PORT, 0x2A1E);
    }
    int stalled_bit = -1;
    for (int bit = 0; bit < 8; ++bit) {
        const uint8_t select = static_cast<uint8_t>(bit * 4);
        unlock_extended();
        write_control(select | CONTROL_CLEAR);
        write_control(select);
        write_control(static_cast<uint8_t>(select | CONTROL_START | (session.data_generator ? CONTROL_DATA_GENERATOR : 0)));
        if (!wait_capture_done()) {
            unlock_extended();
            write_control(0x00);  // stop it, so the chip is left idle
            stalled_bit = bit;
            break;
        }
        unlock_extended();
        const uint8_t low = reg_read(SEQ_INDEX_PORT, SR_RESULT_LOW);
        const uint8_t high = reg_read(SEQ_INDEX_PORT, SR_RESULT_HIGH);
        session.signatures.bit[bit] = static_cast<uint16_t>(high << 8 | low);
    }
    if (session.data_generator) {
        unlock_extended();
        write_control(0x00);
    }
    return stalled_bit;
}
