// The pictures of the standard VGA mode screens without their frame, for
// the screens themselves and for tests that draw them as backgrounds (the
// hardware cursor tests draw the grid of modes 10h, 11h and 12h).
//
// The graphics grid divides the W x H screen into four column bands (left
// edges 0, W/4, W/2, 3W/4, right edge W - 1) and four row bands (tops 0,
// H/4, H/2, 3H/4, bottom H - 1): solid blocks in the first column band,
// lines down to the right, vertical or horizontal lines and lines down to
// the left in the other three. All drawing goes through the screen library.
#pragma once

#include <cstdint>

// The 16-colour grid. With standalone 1 the mode is set first
// (scr_set_video_mode) and the screen ends with finish_pattern and the
// library's start-up mode; with 0 only the picture is drawn into the
// current mode.
void draw_planar_grid(uint16_t mode, int width, int height, const char* label, int standalone);

// The mode 13h grid: the same layout, each line of column bands 2 to 4 in
// the next colour of a 16-colour ramp. Sets the mode and finishes the
// screen.
void draw_mode13_screen(uint16_t mode, int width, int height, const char* label);

// The 256 colours as 8 rows of 32 filled rectangles into the current
// mode 13h screen.
void draw_palette_chart();

// The character-set screen of text mode 1, 3, 7, 54h or 55h into the text
// buffer of the mode just set, with the cursor placed on the "*" of the
// cursor text. `no_blink` takes the blink bit out of the block attributes;
// `side_texts` 0 writes only the attribute of columns 0 and last. Returns
// false for a mode without a text screen.
bool draw_text_screen(uint16_t mode, bool no_blink, bool side_texts);
