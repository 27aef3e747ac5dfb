// The hardware cursor as the display pipeline sees it: where it is, how
// large, where its pattern lies in video memory and its two colours. The
// chip (chip/hardware_cursor.h) keeps it up to date from SR10-SR13, SR0F and the
// DAC; the renderer only looks.
#pragma once

#include <cstdint>

namespace sim {

struct CursorView {
    bool enabled = false;         // SR12 bit 0
    bool large = false;           // SR12 bit 2: 64x64 (else 32x32)
    uint16_t x = 0, y = 0;        // top-left pixel, frame pixels and scan lines (11 bits each)
    uint32_t store_base = 0;      // byte of the interleaved memory where the pattern store begins
    uint32_t store_bytes = 0;     // its size; a pattern that runs past the end wraps to its start
    uint32_t pattern_offset = 0;  // SR13 x 256, inside the store
    // What the pattern planes deliver to the cursor logic (board faults).
    uint8_t plane_and[2] = {0xFF, 0xFF};
    uint8_t plane_or[2] = {0x00, 0x00};
    uint8_t colour[2][3] = {};    // cursor colours 0 and 1: 6-bit red, green, blue

    int size() const { return large ? 64 : 32; }
};

}  // namespace sim
