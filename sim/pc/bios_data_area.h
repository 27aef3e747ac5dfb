// The PC's interrupt vector table and BIOS data area (segment 0040h) as the
// system BIOS leaves them at power-on. The video BIOS fills its own fields
// (0449h-0466h, 0484h-048Ah) afterwards.
#pragma once

#include <cstdint>

namespace sim {

class SystemMemory;

namespace bda {
constexpr uint32_t BASE = 0x400;  // linear address of 0040:0000
constexpr uint32_t EQUIPMENT = BASE + 0x10;       // word
constexpr uint32_t MEMORY_KB = BASE + 0x13;       // word: conventional memory in KB
constexpr uint32_t SHIFT_FLAGS = BASE + 0x17;     // bit 0 right shift, 1 left shift, 2 ctrl, 3 alt,
                                                  // 4 scroll, 5 num, 6 caps lock, 7 insert
constexpr uint32_t SHIFT_FLAGS_2 = BASE + 0x18;   // keys held: 0 left ctrl, 1 left alt, ...
constexpr uint32_t KEY_HEAD = BASE + 0x1A;        // word: offset in 0040h of the next key to read
constexpr uint32_t KEY_TAIL = BASE + 0x1C;        // word: offset where the next key goes
constexpr uint32_t KEY_BUFFER_START = BASE + 0x80;  // word: 001Eh
constexpr uint32_t KEY_BUFFER_END = BASE + 0x82;    // word: 003Eh (one past)
constexpr uint32_t KEYBOARD_STATUS_3 = BASE + 0x96;
constexpr uint32_t COLUMNS = BASE + 0x4A;         // word
constexpr uint32_t ROWS_MINUS_1 = BASE + 0x84;
constexpr uint32_t CHAR_HEIGHT = BASE + 0x85;     // word
constexpr uint32_t VIDEO_MODE = BASE + 0x49;
constexpr uint32_t ACTIVE_PAGE = BASE + 0x62;

constexpr uint16_t DEFAULT_KEY_BUFFER = 0x1E;
constexpr uint16_t DEFAULT_KEY_BUFFER_END = 0x3E;
}  // namespace bda

namespace shift {
constexpr uint8_t RIGHT_SHIFT = 0x01;
constexpr uint8_t LEFT_SHIFT = 0x02;
constexpr uint8_t CTRL = 0x04;
constexpr uint8_t ALT = 0x08;
constexpr uint8_t SCROLL_LOCK = 0x10;
constexpr uint8_t NUM_LOCK = 0x20;
constexpr uint8_t CAPS_LOCK = 0x40;
constexpr uint8_t INSERT = 0x80;
}  // namespace shift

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
