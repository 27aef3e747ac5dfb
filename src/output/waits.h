// The operator waits between screens and tests: keyboard, mouse buttons
// and, under /t, the three-second time-out on the program's clock.
//
// Each wait for the operator announces itself once through
// operator_wait(name, current test name) before it polls.
#pragma once

#include <cstdint>

constexpr int KEY_ENTER = 0x0D;
constexpr int KEY_ESC = 0x1B;
// Scan codes of the arrow keys, as an extended key (0) brings them.
constexpr int SCAN_UP = 0x48;
constexpr int SCAN_DOWN = 0x50;
constexpr int SCAN_LEFT = 0x4B;
constexpr int SCAN_RIGHT = 0x4D;
constexpr int STEP_TIMED_OUT = 19;   // wait_step_key's answer to a /t time-out

// One keystroke: the key read_key gives, and for an extended key (0) its
// scan code taken with it, so that a key which ends one wait cannot end
// the next one as well.
int read_keystroke();

// The start of a wait that polls on its own (a screen that keeps moving
// until the operator stops it): announces the wait and sets wait_seconds;
// returns the clock reading it counts from.
uint32_t begin_timed_wait(const char* name);
// Under /t: more than wait_seconds have passed since `start`.
bool timed_wait_over(uint32_t start);

// /t: a key, or 27 when timed out. Otherwise a left click gives 27, a key
// that key; no time limit.
int wait_key_or_click();
// A "press any key" wait: wait_key_or_click, with an extended key taken
// whole, so that its scan code cannot answer the wait after it.
void wait_any_key();
// /t: a key, or 19 when timed out. Otherwise left click 13, right click
// 27, a key that key.
int wait_step_key();
// /t: as wait_step_key. Otherwise left click 13, a key that key, 0 at once
// when nothing is pending.
int poll_step_key();
// Waits until more than `seconds` seconds have passed; keys go to
// last_key; Esc outside menu mode is the operator's abort.
void timed_pause(int seconds);
// After each display screen (also selects 400 scan lines for the next text
// mode). A click or a keystroke ends it (last_key: its first byte); Esc or
// a right click outside menu mode is the operator's abort.
void wait_continue();
