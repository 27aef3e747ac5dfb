// The 64 KB window at A000h as the BIOS uses it to reach video memory
// beyond 64 KB: it moves GR09 only when an access leaves the current bank,
// and puts the caller's GR09 back at the end of the BIOS call.
#pragma once

#include <cstdint>

#include "pc/bus.h"

namespace sim::bios {

class BankedWindow {
public:
    explicit BankedWindow(Bus& bus) : bus_(bus) {}

    // Start of a BIOS call. `unit` is the GR09 step in bytes of window
    // address space (4 KB planar, 16 KB packed); 0 for modes that fit the
    // window, which then never touch GR09.
    void begin(uint32_t unit);
    // End of the call: GR09 back to what the caller had.
    void end();

    uint8_t read(uint32_t address);
    void write(uint32_t address, uint8_t value);
    void write_word(uint32_t address, uint16_t value);

private:
    uint32_t window_offset(uint32_t address);

    Bus& bus_;
    uint32_t unit_ = 0;
    int bank_ = -1;         // 64 KB bank now selected, -1 = not touched
    uint8_t saved_gr09_ = 0;
};

}  // namespace sim::bios
