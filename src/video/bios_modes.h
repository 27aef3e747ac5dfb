// Video modes through the video BIOS.
#pragma once

#include <cstdint>

// Function 00h with AL = mode.
void set_bios_mode(uint8_t mode);
// Function 0Fh: the current mode (AL).
uint8_t get_bios_mode();
// Function 00h with AX = mode, then 0Fh; 1 when the mode became current.
uint8_t set_mode_checked(uint16_t mode);
// Whether the BIOS data area's current mode (0449h) is `mode`: how a test
// sees, without a BIOS call, that its mode set took.
bool bios_mode_is(uint16_t mode);
