// The DOS call that reads a key without echo: an extended key (ASCII 00h,
// or E0h for the keys of the grey cursor block) comes back as 0 and its
// scan code on the next call. Each platform keeps one of these.
#pragma once

#include <cstdint>

class ReadKeySplit {
public:
    // A scan code waits for the next call.
    bool holding() const { return held_scan_ >= 0; }
    int take_held() {
        const int scan = held_scan_;
        held_scan_ = -1;
        return scan;
    }
    void forget() { held_scan_ = -1; }

    // The first byte of the key word int 16h gave (scan code high, ASCII low).
    int first_byte(uint16_t key_word) {
        const int ascii = key_word & 0xFF;
        if (ascii != 0x00 && ascii != 0xE0) return ascii;
        held_scan_ = key_word >> 8;
        return 0;
    }

private:
    int held_scan_ = -1;
};
