// The interactive clock tests of the menu: the pixel clock (VCLK) moved by
// hand in mode 71h, the memory clock (MCLK, SR1F) under text mode 3. The
// technician watches the screen; nothing is judged. Both end with Esc.
#pragma once

#include <cstdint>

void run_vclk_test();
void run_mclk_test();

// Index 05h to the sequencer's index port, SR0E = numerator, SR1E =
// denominator, then index 05h again.
void set_vclk_pair(uint8_t numerator, uint8_t denominator);
// The mode-3 screen of the MCLK test: border colour 4, a block of the 16
// colours and the table of the 256 characters.
void draw_clock_text_screen();
