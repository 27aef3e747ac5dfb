#include "diag/signature/signature_capture.h"

#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_calls.h"
#include "video/vga_registers.h"

namespace {


void write_control(uint8_t value) {
    port_out_word(SEQ_INDEX_PORT, static_cast<uint16_t>(value << 8 | sr::SIGNATURE_CONTROL));
}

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
    if ((port_in(SEQ_INDEX_PORT + 1) & sr::SIGNATURE_START) == 0) return true;
    for (;;) {
        unlock_extended();
        port_out(SEQ_INDEX_PORT, sr::SIGNATURE_CONTROL);
        if ((port_in(SEQ_INDEX_PORT + 1) & sr::SIGNATURE_START) == 0) return true;
        if (time_ms() - start > SIGNATURE_BUSY_LIMIT_MS) return false;
    }
}

}  // namespace

int capture_signatures(uint16_t mode) {
    cursor_off();
    unlock_extended();
    if (needs_clock_setup(mode)) {
        port_out_word(SEQ_INDEX_PORT, 0x45 << 8 | sr::VCLK_NUMERATOR);
        port_out_word(SEQ_INDEX_PORT, 0x2A << 8 | sr::VCLK_DENOMINATOR);
    }
    int stalled_bit = -1;
    for (int bit = 0; bit < 8; ++bit) {
        const uint8_t select = static_cast<uint8_t>(bit * 4);
        unlock_extended();
        write_control(select | sr::SIGNATURE_CLEAR);
        write_control(select);
        const uint8_t source = session.data_generator ? sr::SIGNATURE_DATA_GENERATOR : 0;
        write_control(static_cast<uint8_t>(select | sr::SIGNATURE_START | source));
        if (!wait_capture_done()) {
            unlock_extended();
            write_control(0x00);  // stop it, so the chip is left idle
            stalled_bit = bit;
            break;
        }
        unlock_extended();
        const uint8_t low = reg_read(SEQ_INDEX_PORT, sr::SIGNATURE_LOW);
        const uint8_t high = reg_read(SEQ_INDEX_PORT, sr::SIGNATURE_HIGH);
        session.signatures.bit[bit] = static_cast<uint16_t>(high << 8 | low);
    }
    if (session.data_generator) {
        unlock_extended();
        write_control(0x00);
    }
    return stalled_bit;
}
