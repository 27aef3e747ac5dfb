/*
 * Turns a compact constant table into the board configurations that can be chosen by model name.
 * The table is expanded once, on first use, into a list that both the lookup and the name listing
 * read, so names come out in table order and each listed name can be looked up.
 */
#include "board/board_config.h"
#include "platform/ascii_case.h"

namespace sim {

namespace {

// Chip ID and family are separate columns because neither settles the other. ID 32h belongs to
// both the KT-304 and the KT-301, which differ in ext_a7_bit, and ID 12h to two KT-201 boards that
// differ in whether SR1F takes writes. Rows are filled by position, so a new field needs a value
// at the same place in each row.
struct Preset {
    const char* model;
    ChipFamily family;
    uint8_t chip_id;
    uint32_t memory_kb;
    uint16_t bios_version;
    bool sr1f_writable;
    uint8_t sr1f_value;
    bool ext_a7_bit;
};

// One row per line of the chip ID table, plus the boards that identify
// through the exceptions: a KT-101 (no unlock, no chip ID function: AL comes
// back 00h) and a chip whose ID is in no line of the table. SR1F powers up
// at 1Ch (50.1 MHz MCLK); the KT-201 has it read-only at 05h.
constexpr Preset PRESETS[] = {
    {"KT-101", ChipFamily::Kt101, 0x00, 256, 0x0100, true, 0x1C, false},
    {"KT-102", ChipFamily::Kt102, 0x11, 512, 0x0102, true, 0x1C, false},
    {"KT-201", ChipFamily::Kt201, 0x12, 512, 0x0103, false, 0x05, false},
    {"KT-201-B", ChipFamily::Kt201, 0x12, 1024, 0x0104, true, 0x1C, false},
    {"KT-202", ChipFamily::Kt202, 0x13, 1024, 0x0110, true, 0x1C, false},
    {"KT-202/203", ChipFamily::Kt204, 0x14, 1024, 0x0112, true, 0x1C, false},
    {"KT-205", ChipFamily::Kt205, 0x15, 1024, 0x0120, true, 0x1C, false},
    {"KT-206", ChipFamily::Kt206, 0x18, 1024, 0x0121, true, 0x1C, false},
    {"KT-207", ChipFamily::Kt207, 0x19, 2048, 0x0122, true, 0x1C, false},
    {"KT-204", ChipFamily::Kt204, 0x1A, 1024, 0x0115, true, 0x1C, false},
    {"KT-302", ChipFamily::Kt30x, 0x31, 2048, 0x0201, true, 0x1C, false},
    {"KT-302-33", ChipFamily::Kt30x, 0x33, 2048, 0x0202, true, 0x1C, false},
    {"KT-304", ChipFamily::Kt304, 0x32, 2048, 0x0210, true, 0x1C, true},
    {"KT-301", ChipFamily::Kt301, 0x32, 1024, 0x0200, true, 0x1C, false},
    {"KT-303", ChipFamily::Kt30x, 0x36, 2048, 0x0220, true, 0x1C, false},
    {"KT-U303", ChipFamily::Kt30x, 0x38, 2048, 0x0221, true, 0x1C, false},
    {"KT-305", ChipFamily::Kt30x, 0x39, 2048, 0x0230, true, 0x1C, false},
    {"KT-60X", ChipFamily::Kt60x, 0x41, 2048, 0x0300, true, 0x1C, false},
    {"KT-60X-42", ChipFamily::Kt60x, 0x42, 2048, 0x0301, true, 0x1C, false},
    {"KT-60X-43", ChipFamily::Kt60x, 0x43, 2048, 0x0302, true, 0x1C, false},
    {"KT-60X-44", ChipFamily::Kt60x, 0x44, 2048, 0x0303, true, 0x1C, false},
    {"KT-50X", ChipFamily::Kt50x, 0x52, 4096, 0x0105, true, 0x1C, false},
    {"UNKNOWN", ChipFamily::Kt102, 0x7E, 512, 0x0100, true, 0x1C, false},
};

std::vector<BoardConfig> build_presets() {
    std::vector<BoardConfig> boards;
    for (const Preset& p : PRESETS) {
        BoardConfig b;
        b.model = p.model;
        b.family = p.family;
        b.chip_id = p.chip_id;
        b.memory_kb = p.memory_kb;
        b.bios_version = p.bios_version;
        b.sr1f_writable = p.sr1f_writable;
        b.sr1f_value = p.sr1f_value;
        b.ext_a7_bit = p.ext_a7_bit;
        // Derived from the family instead of having a column: the KT-101 is the one family here
        // without an EEPROM.
        b.eeprom_present = p.family != ChipFamily::Kt101;
        boards.push_back(b);
    }
    return boards;
}

const std::vector<BoardConfig>& presets() {
    // The list is built on the first call and must not change afterwards, since find_preset hands
    // out pointers into it.
    static const std::vector<BoardConfig> boards = build_presets();
    return boards;
}

}  // namespace

// Returns a pointer into the shared list, which the caller must not free, or null when no model
// matches. The first match wins, so model names must differ by more than letter case.
const BoardConfig* find_preset(const std::string& model) {
    for (const BoardConfig& b : presets())
        if (same_ignoring_case(model, b.model)) return &b;
    return nullptr;
}

std::vector<std::string> preset_names() {
    std::vector<std::string> names;
    for (const BoardConfig& b : presets()) names.push_back(b.model);
    return names;
}

}  // namespace sim
