#include "chip/register_layout.h"

#include "chip/family_traits.h"
#include "chip/signature_stream.h"

namespace sim {

namespace {

enum class Space : uint8_t { Seq, Crtc, Graphics };

// One row of the extended register table. A row applies to a chip whose
// layout bit is in `layouts` and whose generation is at least
// `min_generation`; the first row that applies to an index wins.
struct ExtendedRow {
    Space space;
    uint8_t index;
    uint8_t writable;
    uint8_t reset;
    uint16_t layouts;
    uint8_t min_generation;
};

using namespace layout;
constexpr uint16_t NOT_10X_202 = ALL & ~(KT10X_20X | KT202);                  // 05FCh
constexpr uint16_t NOT_10X = ALL & ~KT10X_20X;                                // 05FEh
constexpr uint16_t BLT = ALL & ~(KT10X_20X | KT202 | KT204);                  // 05F8h
constexpr uint16_t BLT_OLD = KT205 | KT206 | KT207;                           // 0038h
constexpr uint16_t BLT_WIDE = KT207 | KT30X | KT301 | KT304 | KT50X;          // 25h/27h 5 bits
constexpr uint16_t BLT_30X_50X = KT30X | KT50X;
// GR21: the width's high bits, five on every chip whose engine moves 32-bit
// pixels (a 640-pixel line of them is 9FFh bytes wide).
constexpr uint16_t BLT_WIDE_LINES = KT30X | KT301 | KT304 | KT50X;

constexpr ExtendedRow EXTENDED_ROWS[] = {
    // Sequencer. SR06 (unlock) is handled by the chip itself.
    // SR07 bit 0 packed-pixel display, bit 3 line pitch doubled; bits 7-4
    // read-only: memory configuration strap.
    {Space::Seq, 0x07, 0x0F, 0x00, ALL, 2},
    {Space::Seq, 0x08, 0x7F, 0x00, ALL, 2},   // EEPROM pins; bit 7 = EEPROM data out
    {Space::Seq, 0x09, 0xFF, 0x00, ALL, 2},   // scratch
    {Space::Seq, 0x0A, 0xFF, 0x00, ALL, 2},   // scratch
    {Space::Seq, 0x0B, 0x7F, RESET_VCLK_NUMERATOR[0], ALL, 2},  // VCLK0-3 numerators
    {Space::Seq, 0x0C, 0x7F, RESET_VCLK_NUMERATOR[1], ALL, 2},
    {Space::Seq, 0x0D, 0x7F, RESET_VCLK_NUMERATOR[2], ALL, 2},
    {Space::Seq, 0x0E, 0x7F, RESET_VCLK_NUMERATOR[3], ALL, 2},
    {Space::Seq, 0x0F, 0xF8, 0x04, ALL, 2},   // bits 2-0 strap: bit 2 6-MCLK RAS, 1-0 MCLK select
    {Space::Seq, 0x10, 0xFF, 0x00, ALL, 2},   // hardware cursor position
    {Space::Seq, 0x11, 0xFF, 0x00, ALL, 2},
    {Space::Seq, 0x12, 0x07, 0x00, ALL, 3},   // hardware cursor attributes (bit 2: 64x64)
    {Space::Seq, 0x12, 0x03, 0x00, ALL, 2},
    {Space::Seq, 0x13, 0x3F, 0x00, ALL, 2},   // hardware cursor pattern address
    {Space::Seq, 0x14, 0xFF, 0x00, ALL, 5},
    {Space::Seq, 0x15, 0xFF, 0x00, ALL, 5},
    {Space::Seq, 0x16, 0x0F, 0x00, ALL, 5},   // bits 7-4: chip revision (read-only)
    {Space::Seq, 0x17, 0x07, 0x38, ALL, 10},  // bits 5-3: system bus strap (7 = ISA)
    // SR18 signature generator control (bit 5, the data generator, is write
    // only); SR19/SR1A the signature (chip/signature_generator.h).
    {Space::Seq, 0x18, 0x1F, 0x00, ALL, 3},
    {Space::Seq, 0x19, 0x00, 0x00, ALL, 3},
    {Space::Seq, 0x1A, 0x00, 0x00, ALL, 3},
    {Space::Seq, 0x1B, 0x3F, RESET_VCLK_DENOMINATOR[0], ALL, 2},  // VCLK0-3 denominators
    {Space::Seq, 0x1C, 0x3F, RESET_VCLK_DENOMINATOR[1], ALL, 2},
    {Space::Seq, 0x1D, 0x3F, RESET_VCLK_DENOMINATOR[2], ALL, 2},
    {Space::Seq, 0x1E, 0x3F, RESET_VCLK_DENOMINATOR[3], ALL, 2},
    {Space::Seq, 0x1F, 0xFF, 0x00, ALL, 2},   // MCLK; power-on value and revision from the board

    // CRTC.
    {Space::Crtc, 0x19, 0xFF, 0x00, ALL, 2},  // bit 0: interlaced scan
    // CR1A bit 0: vertical total bit 10; bit 1: bit 10 of vertical display
    // end, blanking start and retrace start.
    {Space::Crtc, 0x1A, 0x03, 0x00, ALL, 2},
    {Space::Crtc, 0x1B, 0x7F, 0x00, ALL, 2},  // bits 3-0: start address bits 19-16; bit 4: offset bit 8
    {Space::Crtc, 0x1C, 0xFF, 0x00, ALL, 10},
    {Space::Crtc, 0x1D, 0xBF, 0x00, ALL, 10},
    {Space::Crtc, 0x1E, 0xFF, 0x00, ALL, 20},
    {Space::Crtc, 0x1F, 0x30, 0x00, ALL, 20},

    // Graphics controller.
    {Space::Graphics, 0x09, 0xFF, 0x00, ALL, 0},  // bank (A0000h, or A0000h-A7FFFh when dual)
    {Space::Graphics, 0x0A, 0xFF, 0x00, ALL, 0},  // second bank (A8000h-AFFFFh when dual)
    // GR0B: bit 0 dual banks, bit 1 x8 addressing, bit 2 extended write modes,
    // bit 3 eight-byte latches, bit 4 x16 addressing, bit 5 16 KB bank units.
    {Space::Graphics, 0x0B, 0x3F, 0x00, ALL, 0},
    {Space::Graphics, 0x0C, 0xFF, 0x00, NOT_10X_202, 0},
    {Space::Graphics, 0x0D, 0xFF, 0x00, NOT_10X_202, 0},
    {Space::Graphics, 0x0E, 0x01, 0x00, KT206, 0},
    {Space::Graphics, 0x0E, 0x07, 0x00, KT30X, 0},
    {Space::Graphics, 0x0E, 0x0F, 0x00, KT301 | KT304, 0},
    {Space::Graphics, 0x0E, 0x1E, 0x00, KT50X, 0},
    {Space::Graphics, 0x10, 0xFF, 0x00, NOT_10X, 0},  // background colour, high byte
    {Space::Graphics, 0x11, 0xFF, 0x00, NOT_10X, 0},  // foreground colour, high byte
    {Space::Graphics, 0x12, 0xFF, 0x00, BLT_30X_50X, 0},
    {Space::Graphics, 0x13, 0xFF, 0x00, BLT_30X_50X, 0},
    {Space::Graphics, 0x14, 0xFF, 0x00, BLT_30X_50X, 0},
    {Space::Graphics, 0x15, 0xFF, 0x00, BLT_30X_50X, 0},
    // GR20-GR32: BitBLT engine.
    {Space::Graphics, 0x20, 0xFF, 0x00, BLT, 0},
    {Space::Graphics, 0x21, 0x1F, 0x00, BLT_WIDE_LINES, 0},
    {Space::Graphics, 0x21, 0x07, 0x00, BLT, 0},
    {Space::Graphics, 0x22, 0xFF, 0x00, BLT_OLD, 0},
    {Space::Graphics, 0x23, 0x03, 0x00, BLT_OLD, 0},
    {Space::Graphics, 0x24, 0xFF, 0x00, BLT, 0},
    {Space::Graphics, 0x25, 0x1F, 0x00, BLT_WIDE, 0},
    {Space::Graphics, 0x25, 0x0F, 0x00, BLT, 0},
    {Space::Graphics, 0x26, 0xFF, 0x00, BLT, 0},
    {Space::Graphics, 0x27, 0x1F, 0x00, BLT_WIDE, 0},
    {Space::Graphics, 0x27, 0x0F, 0x00, BLT, 0},
    {Space::Graphics, 0x28, 0xFF, 0x00, BLT, 0},
    {Space::Graphics, 0x29, 0xFF, 0x00, BLT, 0},
    {Space::Graphics, 0x2A, 0x3F, 0x00, BLT_30X_50X, 0},
    {Space::Graphics, 0x2A, 0x1F, 0x00, BLT, 0},
    {Space::Graphics, 0x2C, 0xFF, 0x00, BLT, 0},
    {Space::Graphics, 0x2D, 0xFF, 0x00, BLT, 0},
    {Space::Graphics, 0x2E, 0x3F, 0x00, BLT_30X_50X, 0},
    {Space::Graphics, 0x2E, 0x1F, 0x00, BLT, 0},
    {Space::Graphics, 0x2F, 0x87, 0x00, KT50X, 0},
    {Space::Graphics, 0x2F, 0x07, 0x00, KT207 | KT301 | KT304, 0},
    {Space::Graphics, 0x30, 0xFF, 0x00, KT30X | KT301 | KT304 | KT50X, 0},
    {Space::Graphics, 0x30, 0xDF, 0x00, BLT, 0},
    {Space::Graphics, 0x32, 0xFF, 0x00, BLT, 0},
    {Space::Graphics, 0x34, 0xFF, 0x00, KT205 | KT206, 0},
    {Space::Graphics, 0x35, 0xFF, 0x00, KT205 | KT206, 0},
    {Space::Graphics, 0x38, 0xFF, 0x00, KT205 | KT206, 0},
    {Space::Graphics, 0x39, 0xFF, 0x00, KT205 | KT206, 0},
    // GR40-GR5D: KT-50X accelerator registers.
    {Space::Graphics, 0x40, 0xFF, 0x00, KT50X, 0}, {Space::Graphics, 0x41, 0xFF, 0x00, KT50X, 0},
    {Space::Graphics, 0x42, 0xFF, 0x00, KT50X, 0}, {Space::Graphics, 0x43, 0xFF, 0x00, KT50X, 0},
    {Space::Graphics, 0x44, 0xFF, 0x00, KT50X, 0}, {Space::Graphics, 0x45, 0xFF, 0x00, KT50X, 0},
    {Space::Graphics, 0x46, 0xFF, 0x00, KT50X, 0}, {Space::Graphics, 0x47, 0xFF, 0x00, KT50X, 0},
    {Space::Graphics, 0x50, 0xFF, 0x00, KT50X, 0}, {Space::Graphics, 0x51, 0xFF, 0x00, KT50X, 0},
    {Space::Graphics, 0x52, 0xFF, 0x00, KT50X, 0}, {Space::Graphics, 0x53, 0xFF, 0x00, KT50X, 0},
    {Space::Graphics, 0x54, 0xFF, 0x00, KT50X, 0}, {Space::Graphics, 0x55, 0xFF, 0x00, KT50X, 0},
    {Space::Graphics, 0x56, 0xFF, 0x00, KT50X, 0}, {Space::Graphics, 0x57, 0xFF, 0x00, KT50X, 0},
    {Space::Graphics, 0x58, 0xFF, 0x00, KT50X, 0}, {Space::Graphics, 0x59, 0xFF, 0x00, KT50X, 0},
    {Space::Graphics, 0x5A, 0xFF, 0x00, KT50X, 0}, {Space::Graphics, 0x5B, 0x0F, 0x00, KT50X, 0},
    {Space::Graphics, 0x5C, 0x07, 0x00, KT50X, 0}, {Space::Graphics, 0x5D, 0x3F, 0x00, KT50X, 0},
};

// Standard VGA registers: (index, writable bits, power-on value).
struct StandardRow {
    uint8_t index;
    uint8_t writable;
    uint8_t reset;
};

constexpr StandardRow STANDARD_SEQ[] = {
    {0x00, 0x03, 0x03}, {0x01, 0x3D, 0x00}, {0x02, 0x0F, 0x0F}, {0x03, 0x3F, 0x00}, {0x04, 0x0E, 0x00},
};
// CR05 bit 7 is horizontal blanking end bit 5; the other reserved bits
// (CR08, CR0A, CR0B, CR14 bit 7, CR17 bit 4) read 0.
constexpr uint8_t STANDARD_CRTC_WRITABLE[0x19] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x3F, 0x7F, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xEF, 0xFF,
};
constexpr StandardRow STANDARD_GC[] = {
    {0x00, 0x0F, 0x00}, {0x01, 0x0F, 0x00}, {0x02, 0x0F, 0x00}, {0x03, 0x1F, 0x00}, {0x04, 0x03, 0x00},
    {0x05, 0x7B, 0x00}, {0x06, 0x0F, 0x00}, {0x07, 0x0F, 0x00}, {0x08, 0xFF, 0xFF},
};
constexpr uint8_t STANDARD_ATTR_WRITABLE[0x15] = {
    0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F,
    0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0xEF, 0xFF, 0x3F, 0x0F, 0x0F,
};

RegisterBits* space_table(RegisterLayout& layout, Space space) {
    switch (space) {
        case Space::Seq: return layout.seq;
        case Space::Crtc: return layout.crtc;
        case Space::Graphics: return layout.gc;
    }
    return layout.seq;
}

uint8_t memory_strap(uint32_t memory_kb) {
    switch (memory_kb) {
        case 256: return 0;
        case 512: return 1;
        case 1024: return 2;
        case 2048: return 3;
        case 3072: return 4;
        default: return 5;
    }
}

}  // namespace

RegisterLayout build_register_layout(const BoardConfig& board) {
    const FamilyTraits& traits = family_traits(board.family);
    RegisterLayout layout;
    layout.has_extended = traits.has_extended;
    layout.has_hidden_pel = traits.has_extended;
    layout.misc_output = {true, false, 0xEF, 0x00};
    layout.feature_control = {true, false, 0x0B, 0x00};

    for (const auto& r : STANDARD_SEQ) layout.seq[r.index] = {true, false, r.writable, r.reset};
    for (uint8_t i = 0; i < sizeof STANDARD_CRTC_WRITABLE; ++i)
        layout.crtc[i] = {true, false, STANDARD_CRTC_WRITABLE[i], 0x00};
    for (const auto& r : STANDARD_GC) layout.gc[r.index] = {true, false, r.writable, r.reset};
    for (uint8_t i = 0; i < sizeof STANDARD_ATTR_WRITABLE; ++i)
        layout.attr[i] = {true, false, STANDARD_ATTR_WRITABLE[i], 0x00};
    if (!traits.has_extended) return layout;

    // Extended chips widen a few standard registers: the map mask and the
    // set/reset colours to eight planes' worth, GR05 to write modes 4-7.
    layout.seq[0x02].writable = 0xFF;
    layout.gc[0x00].writable = 0xFF;
    layout.gc[0x01].writable = 0xFF;
    layout.gc[0x05].writable = 0x7F;

    for (const auto& row : EXTENDED_ROWS) {
        if (!(row.layouts & traits.layout_bit) || traits.generation < row.min_generation) continue;
        RegisterBits& bits = space_table(layout, row.space)[row.index];
        if (bits.present) continue;  // an earlier, more specific row won
        bits = {true, true, row.writable, row.reset};
    }

    // Board- and family-dependent read-only bits.
    layout.seq[0x07].reset = static_cast<uint8_t>(memory_strap(board.memory_kb) << 4);
    if (traits.sr08_bit2_readonly) layout.seq[0x08].writable = 0x7B;
    layout.seq[0x16].reset = static_cast<uint8_t>(traits.revision_nibble << 4);
    if (traits.has_bus_select && !layout.seq[0x17].present) layout.seq[0x17] = {true, true, 0x07, 0x38};
    // KT-60X: SR21 bit 4, the cursor fetch burst (chip/hardware_cursor.h).
    if (board.family == ChipFamily::Kt60x) layout.seq[0x21] = {true, true, 0x10, 0x00};
    layout.seq[0x1F].reset = board.sr1f_value;
    // The signature register powers up holding its seed, as after a clear.
    layout.seq[0x19].reset = static_cast<uint8_t>(signature_stream::SEED & 0xFF);
    layout.seq[0x1A].reset = static_cast<uint8_t>(signature_stream::SEED >> 8);
    if (!board.sr1f_writable) layout.seq[0x1F].writable = 0x00;
    return layout;
}

}  // namespace sim
