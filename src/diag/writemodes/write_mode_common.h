// What the write mode screens share: the mode set with its availability
// check, and the per-mode choices of addressing and colours.
#pragma once

#include <cstdint>

// Sets the mode through the video BIOS; false (after the "Unable to run
// test!" screen) when the BIOS data byte 0449h does not then name it.
bool write_mode_start(uint8_t mode);

// Per mode: bytes per pixel, the GR0B bits of colour expansion, the
// foreground and background of the expanded fills.
struct ExpandSetup {
    int pixel_bytes;
    uint8_t gr0b_bits;
    uint8_t background, foreground;  // the fills of the mask, text and bitmap screens
    uint8_t glyph_colour;            // the text and bitmap foreground
};
ExpandSetup expand_setup(uint8_t mode);
