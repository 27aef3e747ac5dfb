// Colours for a character terminal: 24-bit where the terminal announces it
// (COLORTERM "truecolor" or "24bit", the convention terminals and SSH pass
// on), else the nearest of the 256 colours of the xterm palette: the 6x6x6
// cube from index 16 and the grey ramp from 232 (the 16 system colours are
// left out because each terminal sets them differently).
#pragma once

#include <cstdint>

namespace frontend {

enum class ColourDepth : uint8_t { Direct, Palette256 };

// From the COLORTERM variable (nullptr: unset).
ColourDepth colour_depth_of(const char* colorterm);

// The index of the xterm palette colour closest to 0x00RRGGBB.
uint8_t nearest_256(uint32_t rgb);

// The 0x00RRGGBB an xterm shows for palette index 16-255 (for tests).
uint32_t palette_256_rgb(uint8_t index);

}  // namespace frontend
