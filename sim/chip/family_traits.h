// Per-family facts of the KT chips that the register files are built from.
// Families are grouped the way the silicon shares register layouts: each
// layout group has one bit (`layout_bit`), and the generation number orders
// the families by age, newer chips carrying more extended registers.
#pragma once

#include <cstdint>

#include "board/board_config.h"

namespace sim {

// Layout groups: which extended graphics controller registers a chip has.
namespace layout {
constexpr uint16_t KT10X_20X = 0x001;  // KT-102, KT-201
constexpr uint16_t KT202 = 0x002;
constexpr uint16_t KT204 = 0x004;      // KT-202/203, KT-204
constexpr uint16_t KT205 = 0x008;
constexpr uint16_t KT206 = 0x010;      // KT-206, KT-60X
constexpr uint16_t KT207 = 0x020;
constexpr uint16_t KT30X = 0x040;      // KT-302, KT-303, KT-U303, KT-305
constexpr uint16_t KT301 = 0x080;
constexpr uint16_t KT50X = 0x100;
constexpr uint16_t KT304 = 0x400;
constexpr uint16_t ALL = 0x5FF;
}  // namespace layout

struct FamilyTraits {
    bool has_extended;        // false: no SR06 unlock, no extended registers (KT-101)
    uint16_t layout_bit;      // one of layout::*
    uint8_t generation;       // 2, 3, 4, 5, 7, 10 or 20
    bool sr08_bit2_readonly;  // KT-30x: SR08 bit 2 drives the EEPROM clock but reads 0
    bool has_bus_select;      // SR17 bits 5-3 report the system bus
    uint8_t revision_nibble;  // SR16 bits 7-4, read-only
};

const FamilyTraits& family_traits(ChipFamily family);

// The blocks that came with later generations (of chips with extended
// registers; the hardware cursor and hidden PEL mask came with the first).
constexpr uint8_t FIRST_SIGNATURE_GENERATION = 3;  // KT-202: SR18-SR1A
constexpr uint8_t FIRST_BLT_GENERATION = 5;        // KT-205: the BitBLT engine

}  // namespace sim
