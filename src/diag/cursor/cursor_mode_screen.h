// The backgrounds of the cursor tests outside mode 12h's own setup: the
// picture of the pattern screens that serve the mode, and the numbered
// patterns written for a packed mode.
#pragma once

#include <cstdint>

// The planar grid for modes 10h, 11h and 12h, the extended picture of the
// mode's group for the extended modes; other modes get no picture.
void draw_cursor_mode_screen(uint8_t mode);
// The numbered patterns of the variant in the packed layout at C000h (at
// E000h on a KT-60X, after SR21 bit 4 is cleared for 32x32 or set for 64x64).
void write_mode_numbered_patterns();
