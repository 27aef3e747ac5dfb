// The PC's interrupt vector table and BIOS data area (segment 0040h) as the
// system BIOS leaves them at power-on. The video BIOS fills its own fields
// (0449h-0466h, 0484h-048Ah) afterwards.
#pragma once

#include <cstdint>

#include "platform/bios_data_area.h"

namespace sim {

class SystemMemory;

// Where the system BIOS's handlers live. Every vector nobody claims points
// at an IRET, as on a real PC.
constexpr uint16_t SYSTEM_BIOS_SEGMENT = 0xF000;
constexpr uint16_t DUMMY_IRET_OFFSET = 0xFF53;
constexpr uint16_t KEYBOARD_HANDLER_OFFSET = 0xE82E;
constexpr uint16_t VIDEO_HANDLER_OFFSET = 0xF065;
// The mouse driver stays resident just above DOS; absent, int 33h is 0:0.
constexpr uint16_t MOUSE_DRIVER_SEGMENT = 0x0F80;

// Vector table, equipment word, memory size and keyboard buffer of a PC
// with 640 KB, a colour display, four serial and three parallel ports, and
// Num Lock on.
void power_on_system_bios(SystemMemory& memory, bool mouse_driver);

}  // namespace sim
