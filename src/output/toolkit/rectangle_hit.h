// Which row of a rectangle a left click at pixel (x, y) hit (8 pixels per
// text cell), for the pick lists and the menus.
#pragma once

constexpr int MOUSE_NO_ITEM = 999;

// (y - top) / 8 inside top..bottom, left..right, else MOUSE_NO_ITEM; a
// click at 0, 0 ends the program.
int rectangle_hit(int x, int y, int top, int left, int bottom, int right);
