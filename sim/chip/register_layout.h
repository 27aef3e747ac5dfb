// What each register of a chip is: present or not, which bits a write
// reaches, and the power-on value (which also holds the value of every
// read-only bit, since writes never change those). Built once per board from
// the standard VGA table and the extended table of register_layout.cpp.
#pragma once

#include <cstdint>

#include "board/board_config.h"

namespace sim {

struct RegisterBits {
    bool present = false;
    bool extended = false;  // writes need the SR06 unlock
    uint8_t writable = 0;   // bits a write reaches; the others are read-only
    uint8_t reset = 0;      // power-on value, read-only bits included
};

struct RegisterLayout {
    RegisterBits seq[256];
    RegisterBits crtc[256];
    RegisterBits gc[256];
    RegisterBits attr[256];
    RegisterBits misc_output;
    RegisterBits feature_control;
    bool has_extended = false;  // SR06 unlock and the extended registers exist
    bool has_hidden_pel = false;
};

RegisterLayout build_register_layout(const BoardConfig& board);

// Power-on clock synthesizer pairs (numerator SR0B+i, denominator SR1B+i):
// VCLK0 25.172 MHz, VCLK1 28.325 MHz, VCLK2 41.165 MHz, VCLK3 35.795 MHz
// (the nearest pairs to 25.175, 28.322, 41.164 and 35.795 MHz).
constexpr uint8_t RESET_VCLK_NUMERATOR[4] = {0x6D, 0x5B, 0x17, 0x0F};
constexpr uint8_t RESET_VCLK_DENOMINATOR[4] = {0x3F, 0x2F, 0x09, 0x07};

}  // namespace sim
