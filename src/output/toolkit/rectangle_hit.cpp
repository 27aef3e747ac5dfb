/*
 * Maps a click to a row counted from 0, with all four edges inside; the 0, 0 test comes first, so
 * it holds even for a rectangle covering that corner.
 */
#include "output/toolkit/rectangle_hit.h"

#include "output/program_end.h"

int rectangle_hit(int x, int y, int top, int left, int bottom, int right) {
    if (x == 0 && y == 0) exit_program();
    if (y >= top && y <= bottom && x >= left && x <= right) return (y - top) / 8;
    return MOUSE_NO_ITEM;
}
