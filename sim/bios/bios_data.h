// The video fields of the BIOS data area (segment 0040h) that the video
// BIOS keeps current, as linear addresses, and the interrupt vectors it owns.
#pragma once

#include <cstdint>

namespace sim::video_bda {

constexpr uint32_t BASE = 0x400;
constexpr uint32_t MODE = BASE + 0x49;            // byte: current mode
constexpr uint32_t COLUMNS = BASE + 0x4A;         // word: text columns
constexpr uint32_t PAGE_SIZE = BASE + 0x4C;       // word: bytes per display page
constexpr uint32_t PAGE_START = BASE + 0x4E;      // word: offset of the active page
constexpr uint32_t CURSOR_POS = BASE + 0x50;      // 8 words: low byte column, high byte row
constexpr uint32_t CURSOR_SHAPE = BASE + 0x60;    // word: low byte end line, high byte start line
constexpr uint32_t ACTIVE_PAGE = BASE + 0x62;     // byte
constexpr uint32_t CRTC_PORT = BASE + 0x63;       // word: 3D4h or 3B4h
constexpr uint32_t MODE_CONTROL = BASE + 0x65;    // byte: CGA-compatible mode control value
constexpr uint32_t CGA_PALETTE = BASE + 0x66;     // byte: CGA-compatible colour select value
constexpr uint32_t ROWS_MINUS_1 = BASE + 0x84;    // byte
constexpr uint32_t CHAR_HEIGHT = BASE + 0x85;     // word: scan lines per character
constexpr uint32_t VIDEO_CONTROL = BASE + 0x87;   // byte: see below
constexpr uint32_t SWITCHES = BASE + 0x88;        // byte: feature and switch settings
constexpr uint32_t VGA_FLAGS = BASE + 0x89;       // byte: see below
constexpr uint32_t DCC_INDEX = BASE + 0x8A;       // byte: display combination index

// 0487h
constexpr uint8_t CONTROL_MONO = 0x02;            // monochrome display attached
constexpr uint8_t CONTROL_MEMORY_256K = 0x60;     // bits 6-5: 256 KB or more
constexpr uint8_t CONTROL_NOT_CLEARED = 0x80;     // last mode set kept video memory

// 0489h
constexpr uint8_t FLAG_VGA_ACTIVE = 0x01;
constexpr uint8_t FLAG_GRAY_SUMMING = 0x02;
constexpr uint8_t FLAG_MONO_DISPLAY = 0x04;
constexpr uint8_t FLAG_NO_PALETTE_LOAD = 0x08;
constexpr uint8_t FLAG_LINES_MASK = 0x90;         // bits 7 and 4: text scan lines
constexpr uint8_t FLAG_LINES_350 = 0x00;
constexpr uint8_t FLAG_LINES_400 = 0x10;
constexpr uint8_t FLAG_LINES_200 = 0x80;

}  // namespace sim::video_bda

namespace sim::video_vectors {
constexpr uint32_t INT_1F = 0x1F * 4;  // upper half of the 8x8 graphics font
constexpr uint32_t INT_43 = 0x43 * 4;  // graphics font of the current mode
constexpr uint32_t INT_6D = 0x6D * 4;  // video BIOS entry; its segment names the ROM
}  // namespace sim::video_vectors
