// The chip's register state as the display pipeline and debug views see it:
// the values the hardware acts on (after any write-side fault), read without
// side effects. The chip owns and updates it; everyone else only looks.
#pragma once

#include <cstdint>

#include "raster/cursor_view.h"

namespace sim {

// The display registers as the raster last latched them (chip/display_latch.h).
struct DisplayLatches {
    uint8_t start_high = 0, start_low = 0;  // CR0C, CR0D
    uint8_t start_extension = 0;            // CR1B bits 3-0: start address bits 19-16
    uint8_t preset_row = 0;                 // CR08: preset row scan, byte panning
    uint8_t panning = 0;                    // AR13

    bool operator==(const DisplayLatches&) const = default;
};

struct VgaState {
    uint8_t misc_output = 0;      // 3C2h write / 3CCh read
    uint8_t feature_control = 0;  // 3BAh/3DAh write / 3CAh read
    uint8_t seq[256] = {};        // SR00-SRFF (3C4h/3C5h); SR06 = 12h when unlocked
    uint8_t crtc[256] = {};       // CR00-CRFF (3x4h/3x5h)
    uint8_t gc[256] = {};         // GR00-GRFF (3CEh/3CFh)
    uint8_t attr[0x20] = {};      // AR00-AR14 (3C0h/3C1h)
    uint8_t attr_index = 0;       // last index written to 3C0h, bit 5 = palette address source
    uint8_t dac[256][3] = {};     // 6-bit red, green, blue per entry
    uint8_t pel_mask = 0xFF;      // 3C6h
    uint8_t hidden_pel = 0;       // hidden PEL mask register: extended pixel format
    CursorView cursor;            // the hardware cursor (SR10-SR13 and its DAC colours)
};

}  // namespace sim

// Video memory layout (KtChip::vram()): the four planes are interleaved, the
// byte of plane p at plane offset o is vram[o * 4 + p]. A linear (chain-4 or
// packed extended mode) byte address L is therefore simply vram[L].
