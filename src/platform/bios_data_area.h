// The PC's BIOS data area (segment 0040h) and interrupt vector table, as the
// system BIOS, the video BIOS and the keyboard BIOS keep them: one table for
// the program and for every platform. Offsets are within segment 0040h;
// bda::linear gives the address in the first megabyte.
#pragma once

#include <cstdint>

namespace bda {

constexpr uint16_t SEGMENT = 0x0040;
constexpr uint32_t BASE = 0x400;  // linear address of 0040:0000
constexpr uint32_t linear(uint16_t offset) { return BASE + offset; }

// System BIOS.
constexpr uint16_t COM_PORTS = 0x00;          // 4 words: base ports of COM1-COM4
constexpr uint16_t LPT_PORTS = 0x08;          // 3 words: base ports of LPT1-LPT3
constexpr uint16_t EQUIPMENT = 0x10;          // word
constexpr uint16_t MEMORY_KB = 0x13;          // word: conventional memory in KB

// Keyboard BIOS.
constexpr uint16_t SHIFT_FLAGS = 0x17;        // bits: see bda::shift
constexpr uint16_t SHIFT_FLAGS_2 = 0x18;      // keys held: 0 left ctrl, 1 left alt, ...
constexpr uint16_t KEY_HEAD = 0x1A;           // word: offset in 0040h of the next key to read
constexpr uint16_t KEY_TAIL = 0x1C;           // word: offset where the next key goes
constexpr uint16_t KEY_BUFFER_START = 0x80;   // word
constexpr uint16_t KEY_BUFFER_END = 0x82;     // word: one past the buffer
constexpr uint16_t KEYBOARD_STATUS_3 = 0x96;
constexpr uint16_t DEFAULT_KEY_BUFFER = 0x1E;
constexpr uint16_t DEFAULT_KEY_BUFFER_END = 0x3E;

// Video BIOS.
constexpr uint16_t VIDEO_MODE = 0x49;         // byte: current mode (bit 7: memory kept)
constexpr uint16_t COLUMNS = 0x4A;            // word: text columns
constexpr uint16_t PAGE_SIZE = 0x4C;          // word: bytes per display page
constexpr uint16_t PAGE_START = 0x4E;         // word: offset of the active page
constexpr uint16_t CURSOR_POS = 0x50;         // 8 words: low byte column, high byte row
constexpr uint16_t CURSOR_SHAPE = 0x60;       // word: low byte end line, high byte start line
constexpr uint16_t ACTIVE_PAGE = 0x62;        // byte
constexpr uint16_t CRTC_PORT = 0x63;          // word: 3D4h or 3B4h
constexpr uint16_t MODE_CONTROL = 0x65;       // byte: CGA-compatible mode control value
constexpr uint16_t CGA_PALETTE = 0x66;        // byte: CGA-compatible colour select value
constexpr uint16_t ROWS_MINUS_1 = 0x84;       // byte
constexpr uint16_t CHAR_HEIGHT = 0x85;        // word: scan lines per character
constexpr uint16_t VIDEO_CONTROL = 0x87;      // byte: bda::CONTROL_*
constexpr uint16_t SWITCHES = 0x88;           // byte: feature and switch settings
constexpr uint16_t VGA_FLAGS = 0x89;          // byte: bda::FLAG_*
constexpr uint16_t DCC_INDEX = 0x8A;          // byte: display combination index

// The cursor position word of a display page (0-7).
constexpr uint16_t cursor_pos(unsigned page) { return static_cast<uint16_t>(CURSOR_POS + 2 * (page & 7)); }

// VIDEO_CONTROL (0487h).
constexpr uint8_t CONTROL_MONO = 0x02;         // monochrome display attached
constexpr uint8_t CONTROL_MEMORY_256K = 0x60;  // bits 6-5: 256 KB or more
constexpr uint8_t CONTROL_NOT_CLEARED = 0x80;  // last mode set kept video memory

// VGA_FLAGS (0489h).
constexpr uint8_t FLAG_VGA_ACTIVE = 0x01;
constexpr uint8_t FLAG_GRAY_SUMMING = 0x02;
constexpr uint8_t FLAG_MONO_DISPLAY = 0x04;
constexpr uint8_t FLAG_NO_PALETTE_LOAD = 0x08;
constexpr uint8_t FLAG_LINES_MASK = 0x90;      // bits 7 and 4: text scan lines
constexpr uint8_t FLAG_LINES_350 = 0x00;
constexpr uint8_t FLAG_LINES_400 = 0x10;
constexpr uint8_t FLAG_LINES_200 = 0x80;

// SHIFT_FLAGS (0417h).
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

}  // namespace bda

// The interrupt vector table at 0000:0000h: offset, then segment.
namespace ivt {
constexpr uint16_t vector(uint8_t number) { return static_cast<uint16_t>(number * 4); }
constexpr uint16_t INT_1F = vector(0x1F);  // upper half of the 8x8 graphics font
constexpr uint16_t INT_43 = vector(0x43);  // graphics font of the current mode
constexpr uint16_t INT_6D = vector(0x6D);  // video BIOS entry; its segment names the ROM
}  // namespace ivt
