// Which item a left click at pixel (x, y) hit (8 pixels per text cell).
#pragma once

#include "output/toolkit/rectangle_hit.h"

constexpr int MOUSE_HIT_MAIN_MENU = 0;
constexpr int MOUSE_HIT_RECTANGLE = 1;

// Main menu (mode 0): the item row from 0 with `mouse_column` set to 0 or
// 34, or MOUSE_NO_ITEM; a click on the Exit tab, or at 0, 0, ends the
// program, one on the Video tab shows the status box first.
// Rectangle (mode 1): rectangle_hit. Other modes give mode - 1.
int mouse_hit(int x, int y, int mode, int top, int left, int bottom, int right);
