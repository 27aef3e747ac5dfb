// The video modes this BIOS knows: one row of data per mode. Standard modes
// carry their register values (standard_registers.h); extended modes are
// built from their layout and the monitor timing chosen at the mode set.
#pragma once

#include <cstdint>

#include "board/board_config.h"
#include "bios/monitor_timings.h"

namespace sim::bios {

enum class Layout : uint8_t {
    Text,
    Cga4,      // 2 bits per pixel, even/odd lines in two 8 KB halves (B800h)
    Cga2,      // 1 bit per pixel, the same interleave
    Planar,    // four planes, 1 bit per pixel each (2-colour modes use planes 0/2)
    Packed8,   // one byte per pixel
    Mixed16,   // 16-bit: 5-5-5 colour, or with bit 15 set a palette index
    Rgb565,
    Rgb24,
    Rgb32,
};

// Default palettes loaded by a mode set.
enum class Palette : uint8_t { Text16, Ega64, Cga, Mono, Vga256 };

struct StandardRegisters;

struct ModeInfo {
    uint8_t number;
    Layout layout;
    uint16_t width, height;        // pixels (text: of the character grid's pixels)
    uint8_t columns, rows;         // the BIOS text grid
    uint8_t char_height;           // font rows
    bool mono;                     // 3Bxh ports, text at B000h
    uint8_t tier;                  // lowest chip tier that has the mode (see chip_tier)
    Palette palette;
    const StandardRegisters* regs; // standard modes; nullptr for extended ones
    Resolution resolution;         // extended modes: whose timing the mode set picks
    uint32_t pitch;                // bytes from one line to the next (planar: per plane)
    uint16_t segment;              // A000h, B000h or B800h
    uint16_t page_size;            // BIOS data word 044Ch
};

// The row of a mode number (bit 7, "keep memory", ignored), or nullptr.
const ModeInfo* find_mode(uint8_t number);

// How much of the extended mode catalogue a chip has, so that each chip's
// pattern menus and display sequence offer what it can show:
//   0  KT-101: standard VGA, colour 132-column text (54h, 55h) and
//      800x600x16 (58h) on fixed oscillators;
//   1  KT-102, KT-201: all 132-column text, 16/256-colour modes up to
//      1024x768;
//   2  KT-201-B: adds 16-bit colour up to 800x600;
//   3  KT-202, KT-202/203, KT-204: adds 1280x1024x16 and 24-bit
//      320x200/640x480;
//   4  KT-205, KT-206, KT-207, KT-301, KT-60X: adds 1280x1024x256 and
//      1024x768 at 16 bits;
//   5  KT-30x, KT-304, KT-50X: everything (1152x864, 1280x1024 at 16 bits,
//      32-bit, 24-bit up to 1152x864).
// A mode is then offered when one screen of it fits the board's memory.
uint8_t chip_tier(const BoardConfig& board);

// The 640x480 rate that A3h bit 0 selects on this board's BIOS.
Refresh vga_option_refresh(const BoardConfig& board);

// The rate a mode runs at when its screen size is selected at `selected`:
// the same, except for the few modes whose BIOS timing tables lack that
// rate and carry another in its place.
Refresh mode_refresh(const ModeInfo& mode, Refresh selected);

// Video memory a mode shows, in bytes (text modes: 0).
uint32_t mode_memory_bytes(const ModeInfo& mode);

// Whether the mode banks in 16 KB units (GR0B bit 5). The unit belongs to
// the mode, whatever memory the board carries: modes keep the 4 KB unit,
// which the factory program's pictures step by, except where 255 units of
// 4 KB cannot reach all of one screen. A program that wants more of the
// memory than that (the memory test on a 2 MB board) sets the bit itself.
bool uses_16k_banks(const ModeInfo& mode);

// The GR09 step in bytes of window address space for a mode whose memory
// exceeds the 64 KB window, else 0.
uint32_t window_bank_unit(const ModeInfo& mode);

// Whether this board can set the mode: the chip has it, its memory holds
// one screen of it, and (monochrome modes) no monochrome adapter in the PC
// holds the 3Bxh ports.
bool mode_supported(const BoardConfig& board, uint8_t number);

}  // namespace sim::bios
