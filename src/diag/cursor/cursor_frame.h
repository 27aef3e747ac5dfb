// What the cursor tests share: the mode-12h test screen with the variant's
// patterns, the common end, the checks at the end of each loop step and
// the whole-second pacing of the pattern-address and inverted tests.
#pragma once

#include <cstdint>

// The cursor memory flag: 16 when SR0F bit 7 reads set in mode 6Dh (with
// timing 07h), else 4. Measured by every mode-12h setup when memory_code
// is above 2; the scratch registers are kept around it.
void measure_cursor_memory_flag();
// Mode 12h, the border, the cleared store, the variant's patterns, the
// coloured vertical lines and the two title lines.
void cursor_setup_screen();
// The operator's wait (unless a click ended the loop), cursor off, DAC
// F0h-FFh black, text mode 3 (7 on a monochrome setup).
void cursor_end_test();

// At the end of each loop step: true when the loop must stop. A left press
// since the last check sets cursor_aborted; a key stays unread for the
// wait of cursor_end_test.
bool cursor_loop_should_stop();
// Until the whole-second clock moves on: a pattern or position stays up to
// a second.
void cursor_step_wait();

// Colour 0 black, colour 1 white.
void cursor_black_and_white();
// DAC registers F0h-FFh through 3C8h/3C9h, 16 (red, green, blue) triples.
void load_dac_block_f0(const uint8_t (*colours)[3]);
