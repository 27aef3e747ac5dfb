// Everything that makes one simulated board differ from another: the chip
// model and its revision, memory, the video BIOS build, what else is in the
// PC, and the faults the board was built with. Presets fill it per model.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/fault.h"

namespace sim {

// The register families of the KT chips. Each has its own set of extended
// registers with their writable and read-only bits (sim/chip).
enum class ChipFamily : uint8_t {
    Kt101,   // no extended registers: the SR06 unlock fails
    Kt102,
    Kt201,
    Kt202,
    Kt204,   // KT-202/203 and KT-204
    Kt205,
    Kt206,
    Kt207,
    Kt301,
    Kt30x,   // KT-302, KT-303, KT-U303, KT-305
    Kt304,
    Kt60x,
    Kt50x,
};

struct BoardConfig {
    std::string model = "KT-50X";   // preset name, as the launcher's --board takes it
    ChipFamily family = ChipFamily::Kt50x;
    uint8_t chip_id = 0x52;         // returned by BIOS function 12h, BL = 80h
    bool sr1f_writable = true;      // KT-201-B revision: SR1F is writable
    uint8_t sr1f_value = 0;         // power-on value of SR1F
    bool ext_a7_bit = false;        // BIOS function 12h, BL = A7h, bit 0 of AL (KT-304)
    uint32_t memory_kb = 4096;      // 256, 512, 1024, 2048, 3072 or 4096
    uint16_t bios_version = 0x0105; // AH = major (decimal), AL = minor (hex digits)
    uint8_t monitor_type = 0;       // BIOS function 12h, BL = 9Ah
    bool mono_adapter = false;      // a second, monochrome adapter in the PC
    bool mouse_driver = true;       // a mouse driver answers int 33h
    bool vorsat_bios = false;       // the ROM carries the refused BIOS line's signature
    bool eeprom_present = true;     // the serial configuration EEPROM behind SR08
    std::vector<Fault> faults;
};

// The preset for a model name (case-insensitive), or nullptr.
const BoardConfig* find_preset(const std::string& model);
// All preset names, in the order of the chip ID table.
std::vector<std::string> preset_names();

}  // namespace sim
