/*
 * Builds the 32 KB ROM as a byte vector: header and return stubs, texts, the list of VESA modes
 * this board can set, and the fonts. Everything goes to the fixed offsets of the rom namespace,
 * and the checksum comes last because it covers all other bytes.
 */
#include "bios/rom_image.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "bios/font_data.h"
#include "bios/mode_table.h"

namespace sim::bios {

const VesaMode VESA_MODES[] = {
    {0x101, 0x5F}, {0x102, 0x58}, {0x103, 0x5C}, {0x104, 0x5D}, {0x105, 0x60}, {0x106, 0x6C},
    {0x107, 0x6D}, {0x109, 0x55}, {0x10A, 0x54}, {0x10E, 0x6F}, {0x110, 0x66}, {0x111, 0x64},
    {0x113, 0x67}, {0x114, 0x65}, {0x117, 0x74}, {0x11A, 0x75}, {0x10F, 0x70}, {0x112, 0x71},
    {0x115, 0x78}, {0x118, 0x79},
};
// The header declares the array without a size, so other source files need this count to walk it.
const unsigned VESA_MODE_COUNT = sizeof VESA_MODES / sizeof VESA_MODES[0];

namespace {

constexpr std::string_view ID = "KALVIX KT VGA BIOS (simulated board)";
constexpr std::string_view OEM = "KT Graphics";
constexpr std::string_view VORSAT_SIGNATURE = "VORSX";

void put(std::vector<uint8_t>& rom, uint16_t at, std::string_view text) {
    // Writes no terminator and checks no length; the zero-filled image ends the string.
    std::copy(text.begin(), text.end(), rom.begin() + at);
}

void put_word(std::vector<uint8_t>& rom, uint16_t at, uint16_t value) {
    rom[at] = static_cast<uint8_t>(value);
    rom[at + 1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace

std::vector<uint8_t> build_rom_image(const BoardConfig& board) {
    std::vector<uint8_t> rom(rom::SIZE, 0);
    rom[0] = 0x55;
    rom[1] = 0xAA;
    rom[2] = static_cast<uint8_t>(rom::SIZE / 512);
    rom[rom::ENTRY] = 0xCB;        // retf: the simulated POST does the work
    rom[rom::INT10_ENTRY] = 0xCF;  // iret
    put(rom, rom::ID_TEXT, ID);
    if (board.vorsat_bios) put(rom, rom::SIGNATURE, VORSAT_SIGNATURE);
    put(rom, rom::VESA_OEM, OEM);

    uint16_t at = rom::VESA_MODES;
    // The list keeps table order. All 20 entries and the end mark take 42 bytes, well short of the
    // INT 10h stub at 01F0h.
    for (unsigned i = 0; i < VESA_MODE_COUNT; ++i) {
        if (!mode_supported(board, VESA_MODES[i].mode)) continue;
        put_word(rom, at, VESA_MODES[i].vesa);
        at += 2;
    }
    put_word(rom, at, 0xFFFF);

    std::memcpy(&rom[rom::FONT_8X8], fonts::FONT_8X8, sizeof fonts::FONT_8X8);
    std::memcpy(&rom[rom::FONT_8X14], fonts::FONT_8X14, sizeof fonts::FONT_8X14);
    std::memcpy(&rom[rom::FONT_8X16], fonts::FONT_8X16, sizeof fonts::FONT_8X16);

    // Checksum: all bytes of the ROM add up to 0.
    uint8_t sum = 0;
    for (uint8_t b : rom) sum = static_cast<uint8_t>(sum + b);
    // The last byte is still 0 when summed, so a sum of 3Ch stores C4h here.
    rom.back() = static_cast<uint8_t>(-sum);
    return rom;
}

}  // namespace sim::bios
