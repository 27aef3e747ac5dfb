// The refusal of a test that needs the mouse when no mouse driver
// answered at start-up (hardware cursor freestyle, BitBLT freestyle).
#pragma once

// Mode 3, the message, the bell, then one key read and discarded.
void report_no_mouse_driver();
