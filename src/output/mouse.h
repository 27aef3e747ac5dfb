// The mouse driver basics (int 33h).
#pragma once

#include <cstdint>

#include "platform/platform.h"

constexpr uint16_t MOUSE_LEFT = 1;
constexpr uint16_t MOUSE_RIGHT = 2;
constexpr int MOUSE_SHOW = 1;
constexpr int MOUSE_HIDE = 2;

// One driver call with AX = function and BX, CX, DX; the registers as the
// driver left them.
REGS mouse_function(uint16_t function, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0);

// Function 0; mouse_present = 1 when the driver answers FFFFh. When present,
// the pointer range is set for the current text screen.
void mouse_reset();
// Function 1 (show) or 2 (hide).
void mouse_cursor(int show_or_hide);
// 1 when every button of `mask` is down (and a mouse is present); waits
// for their release first and clears their press counts. 0 at once
// otherwise.
uint8_t mouse_button_clicked(uint16_t mask);
// 1 when the left button was pressed since the last ask (function 5);
// waits for its release first.
uint8_t mouse_left_pressed();
