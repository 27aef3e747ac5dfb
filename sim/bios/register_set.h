// Every register value one mode set writes, standard and extended.
#pragma once

#include <cstdint>

#include "bios/mode_table.h"
#include "bios/standard_registers.h"

namespace sim::bios {

struct RegisterSet {
    StandardRegisters std;
    bool extended = false;    // program the extended registers below
    uint8_t sr07 = 0;         // pixel addressing
    uint8_t gr0b = 0;         // bank granularity
    uint8_t cr19 = 0, cr1a = 0, cr1b = 0;
    uint8_t vclk3_num = 0, vclk3_den = 0;
    uint8_t hidden_pel = 0;
    uint32_t pixel_hz = 0;    // extended modes: the pixel clock of the timing
};

// The registers of `mode` under the scan-line setting (text modes 00h-07h)
// and, for extended modes, at the refresh rate the timing selection gave.
RegisterSet build_registers(const ModeInfo& mode, TextLines lines, Refresh refresh);

// Text rows and character height a standard text mode gets with `lines`.
uint8_t text_char_height(const ModeInfo& mode, TextLines lines);

}  // namespace sim::bios
