/*
 * Works a ring of key words kept in simulated RAM: press stores at the tail, take reads at the
 * head, and both advance through next_slot. Equal head and tail mean empty, so one slot stays
 * unused. The pointers are read afresh on each call, so a program's own changes to them count at
 * once.
 */
#include "pc/keyboard.h"

#include "pc/bios_data_area.h"
#include "pc/system_memory.h"

namespace sim {

uint16_t Keyboard::next_slot(uint16_t slot) const {
    uint16_t start = memory_.read_word(bda::linear(bda::KEY_BUFFER_START));
    uint16_t end = memory_.read_word(bda::linear(bda::KEY_BUFFER_END));
    // Under 4 bytes there is at most one slot, and head and tail could never differ.
    if (start >= end || (end - start) < 4) {  // a program broke the pointers: use the default ring
        start = bda::DEFAULT_KEY_BUFFER;
        end = bda::DEFAULT_KEY_BUFFER_END;
    }
    slot = static_cast<uint16_t>(slot + 2);
    // In a ring from 1Eh to 3Eh, slot 3Ch steps to 3Eh and wraps to 1Eh; a pointer outside the
    // ring also returns to the start.
    return slot >= end || slot < start ? start : slot;
}

bool Keyboard::press(KeyStroke key) {
    const uint16_t tail = memory_.read_word(bda::linear(bda::KEY_TAIL));
    const uint16_t after = next_slot(tail);
    // Tested before anything is stored: a tail moved onto the head would make a full ring look
    // empty.
    if (after == memory_.read_word(bda::linear(bda::KEY_HEAD))) return false;
    memory_.write_word(bda::BASE + tail, key.word());
    memory_.write_word(bda::linear(bda::KEY_TAIL), after);
    return true;
}

bool Keyboard::has_key() const { return memory_.read_word(bda::linear(bda::KEY_HEAD)) != memory_.read_word(bda::linear(bda::KEY_TAIL)); }

uint16_t Keyboard::peek() const {
    if (!has_key()) return 0;
    return memory_.read_word(bda::BASE + memory_.read_word(bda::linear(bda::KEY_HEAD)));
}

uint16_t Keyboard::take() {
    if (!has_key()) return 0;
    const uint16_t head = memory_.read_word(bda::linear(bda::KEY_HEAD));
    const uint16_t key = memory_.read_word(bda::BASE + head);
    memory_.write_word(bda::linear(bda::KEY_HEAD), next_slot(head));
    return key;
}

uint8_t Keyboard::shift_flags() const { return memory_.read(bda::linear(bda::SHIFT_FLAGS)); }
void Keyboard::set_shift_flags(uint8_t flags) { memory_.write(bda::linear(bda::SHIFT_FLAGS), flags); }

void Keyboard::int16(REGS& r) {
    switch (r.ah()) {
        case 0x00:
        case 0x10:
            r.ax = take();
            return;
        case 0x01:
        case 0x11:
            if (has_key()) {
                r.ax = peek();
                r.flags = static_cast<uint16_t>(r.flags & ~ZERO_FLAG);
            } else {
                // AX keeps its old value here; only the flag tells the caller that no key waits.
                r.flags = static_cast<uint16_t>(r.flags | ZERO_FLAG);
            }
            return;
        case 0x02:
            r.set_al(shift_flags());
            return;
        case 0x05:  // store CH scan, CL ASCII as if typed; AL = 1 when full
            r.set_al(press(KeyStroke{r.cl(), r.ch()}) ? 0 : 1);
            return;
        case 0x12: {
            const uint8_t held = memory_.read(bda::linear(bda::SHIFT_FLAGS_2));
            const uint8_t flags = shift_flags();
            // AH: bit 0 left Ctrl, 1 left Alt, 4-6 lock keys held, 2/3 right
            // Ctrl/Alt (we model only the left ones).
            r.set_al(flags);
            // Drops bits 2, 3 and 7: FFh becomes 73h.
            r.set_ah(static_cast<uint8_t>((held & 0x03) | (held & 0x70)));
            return;
        }
        default:
            return;  // other functions leave the registers alone
    }
}

}  // namespace sim
