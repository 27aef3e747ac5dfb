// One line per register group of a VGA board's state, read through the
// platform's ports, so that two boards' dumps can be compared line by line:
//   TAG MISC mm | TAG SR s0..s4 | TAG CR c00..c18 | TAG GR g0..g8
//   TAG AR a00..a14 | TAG PEL pp | TAG DAC rgbrgb... (256 entries)
//   TAG TEXT cc aa cc aa ... (text modes only: the page at the start of the buffer)
// Values are hexadecimal; the reads leave the board as it was shown.
#pragma once

#include <cstdio>
#include <string>

#include "platform/platform.h"

bool dump_vga_state(Platform& p, std::FILE* out, const std::string& tag);
