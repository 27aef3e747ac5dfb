// Turns the bytes a terminal sends into BIOS key words: the scan code in
// the high byte, the character in the low byte (0 for extended keys such
// as the arrows and function keys), as int 16h AH=00h returns them. The
// codes come from the key table the simulated keyboard uses as well.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/key_codes.h"

namespace hw {

class KeyDecoder {
public:
    void feed(const uint8_t* bytes, size_t count);

    // No more bytes came within the escape wait: a held ESC is the Esc key
    // (or Alt with nothing after it), a cut-off sequence its plain bytes.
    void flush();

    // An ESC or an unfinished escape sequence is held back.
    bool holding() const { return !pending_.empty(); }

    bool has_key() const { return !keys_.empty(); }
    uint16_t peek() const { return keys_.front(); }
    uint16_t pop();

private:
    void decode();
    void emit(const std::optional<KeyStroke>& stroke);
    void emit_plain(uint8_t byte);

    std::string pending_;
    std::deque<uint16_t> keys_;
};

}  // namespace hw
