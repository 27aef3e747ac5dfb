// The video BIOS ROM at C000:0000: option-ROM header, identification, the
// VESA strings and mode list, and the three character sets.
#pragma once

#include <cstdint>
#include <vector>

#include "board/board_config.h"

namespace sim::bios {

namespace rom {
constexpr uint16_t SEGMENT = 0xC000;
constexpr uint32_t SIZE = 0x8000;           // 32 KB, C0000h-C7FFFh
constexpr uint16_t ENTRY = 0x0003;          // initialisation entry (a far return)
constexpr uint16_t ID_TEXT = 0x0010;        // our identification text
constexpr uint16_t SIGNATURE = 0x0080;      // where a VORSAT build carries its signature
constexpr uint16_t VESA_OEM = 0x00C0;       // VESA OEM string
constexpr uint16_t VESA_MODES = 0x0100;     // VESA mode numbers, FFFFh-terminated
constexpr uint16_t INT10_ENTRY = 0x01F0;    // where vector 6Dh points
constexpr uint16_t EMPTY_FONT = 0x01FE;     // an empty alternate-glyph table (just its terminator)
constexpr uint16_t FONT_8X8 = 0x0200;
constexpr uint16_t FONT_8X14 = FONT_8X8 + 256 * 8;
constexpr uint16_t FONT_8X16 = FONT_8X14 + 256 * 14;
constexpr uint16_t FONT_8X8_UPPER = FONT_8X8 + 128 * 8;  // vector 1Fh: codes 80h-FFh
}  // namespace rom

// VESA mode numbers and the modes they stand for.
struct VesaMode {
    uint16_t vesa;
    uint8_t mode;
};
extern const VesaMode VESA_MODES[];
extern const unsigned VESA_MODE_COUNT;

std::vector<uint8_t> build_rom_image(const BoardConfig& board);

}  // namespace sim::bios
