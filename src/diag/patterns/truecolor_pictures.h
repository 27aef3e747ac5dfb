// The pictures of the 24-bit modes (three bytes per pixel: blue, green,
// red), without their frame: the colour-ramp stream of modes 70h and 71h,
// the white grid with colour bars of modes 78h, 79h and 7Eh, and the odd
// window offset word fill. Each leaves GR09 = 0 where it banks.
#pragma once

#include <cstdint>

// Ramp lines 2048 bytes apart from bank 0, GR09 up by 16 whenever a line's
// gap wraps the window offset; then the texts unless in a signature pass.
void draw_truecolor_stream(uint16_t mode);

// Black screen, white lines every 20 pixels and on the last row and column,
// nine colour bars around the middle; then the texts unless in a signature
// pass. Width and height are the mode's.
void draw_truecolor_grid(uint16_t mode, uint16_t width, uint16_t height);

// The rectangle x1..x2, y1..y2 (corners included) in the current 24-bit
// colour (session.colour_24), every byte at its linear address in the
// grid picture's layout of the current mode; nothing when x2 < x1 or
// y2 < y1.
void fill_rect_24(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// The word FFFFh stored 32766 times from window offset 1 upwards: offsets 1
// to 65532 become FFh, offset 0 keeps what it held.
void fill_window_odd();

// The grid picture's bytes from one row to the next in `mode`: 3072, and
// 3456 in mode 7Eh, whose 1152 pixels of three bytes a 3072-byte line
// cannot hold.
uint16_t grid_pitch(uint16_t mode);
