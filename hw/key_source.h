// Where the keys of the raw-hardware platform come from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace hw {

class KeySource {
public:
    virtual ~KeySource() = default;
    // Waits up to `timeout_ms` (0: just looks) for bytes; returns how many
    // were read. Returns 0 when none came, and sets `ended` once the input
    // can never deliver again (end of a piped standard input).
    virtual size_t read_bytes(uint8_t* buffer, size_t capacity, int timeout_ms, bool& ended) = 0;
    // Shift flags in the BIOS layout (0040:0017h) when the source knows
    // them (a Linux virtual terminal does; a serial line does not).
    virtual std::optional<uint8_t> shift_flags() = 0;
};

}  // namespace hw
