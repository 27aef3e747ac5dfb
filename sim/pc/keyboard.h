// The keyboard BIOS: the type-ahead buffer in the BIOS data area (head and
// tail at 041Ah/041Ch, 16 words from 041Eh), the shift flags at 0417h, and
// int 16h. The buffer and flags live in RAM where the program can see (and,
// for the flags, change) them, so the handler always works from there.
//
// int 16h: AH=00h/10h read a key (AX = scan << 8 | ASCII), 01h/11h peek
// (zero flag set when none; AX = the key otherwise), 02h shift flags in AL,
// 05h store a key (CX) as if typed, 12h also the held keys in AH. The enhanced functions 10h-12h return the
// same codes here: the grey keys are not told apart from the keypad ones.
#pragma once

#include <cstdint>

#include "host/key_codes.h"
#include "platform/platform.h"

namespace sim {

class SystemMemory;

class Keyboard {
public:
    static constexpr uint16_t ZERO_FLAG = 0x0040;

    explicit Keyboard(SystemMemory& memory) : memory_(memory) {}

    // A key arrives. Returns false when the buffer is full (15 keys
    // waiting): the key is lost, as the BIOS would lose it with a beep.
    bool press(KeyStroke key);
    bool has_key() const;
    // The next key without taking it; 0 when there is none.
    uint16_t peek() const;
    // Takes the next key; 0 when there is none.
    uint16_t take();

    uint8_t shift_flags() const;
    void set_shift_flags(uint8_t flags);
    void toggle(uint8_t lock_bit) { set_shift_flags(shift_flags() ^ lock_bit); }

    // int 16h. A read with an empty buffer returns AX = 0; waiting for the
    // key is the caller's business (see SimPlatform).
    void int16(REGS& regs);

private:
    uint16_t next_slot(uint16_t slot) const;

    SystemMemory& memory_;
};

}  // namespace sim
