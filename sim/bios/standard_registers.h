// Register values of the standard VGA modes 00h-13h, as a mode set writes
// them: misc output, SR01-SR04, CR00-CR18, GR00-GR08, AR00-AR14.
#pragma once

#include <array>
#include <cstdint>

namespace sim::bios {

struct StandardRegisters {
    uint8_t misc;
    std::array<uint8_t, 4> seq;    // SR01-SR04
    std::array<uint8_t, 25> crtc;  // CR00-CR18
    std::array<uint8_t, 9> gc;     // GR00-GR08
    std::array<uint8_t, 21> attr;  // AR00-AR14
};

// Text-mode register sets per scan-line setting (function 12h, BL = 30h).
enum class TextLines : uint8_t { L200, L350, L400 };

extern const StandardRegisters TEXT40[3];     // modes 00h, 01h by TextLines
extern const StandardRegisters TEXT80[3];     // modes 02h, 03h
extern const StandardRegisters TEXT_MONO[3];  // mode 07h (200 lines: as 350)
extern const StandardRegisters CGA4;          // 04h, 05h
extern const StandardRegisters CGA2;          // 06h
extern const StandardRegisters EGA_320x200;   // 0Dh
extern const StandardRegisters EGA_640x200;   // 0Eh
extern const StandardRegisters EGA_MONO_350;  // 0Fh
extern const StandardRegisters EGA_640x350;   // 10h
extern const StandardRegisters VGA_640x480x2; // 11h
extern const StandardRegisters VGA_640x480;   // 12h
extern const StandardRegisters VGA_320x200;   // 13h

}  // namespace sim::bios
