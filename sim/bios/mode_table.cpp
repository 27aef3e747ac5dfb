/*
 * Holds the fixed table of video modes and derives from it what a mode set needs to know. A mode
 * number goes through find_mode to a ModeInfo row, and the other functions work out memory need,
 * window banking and the refresh rate from that row. mode_supported joins the lookup with the
 * board's chip tier, monochrome adapter and memory size to decide whether a mode can be set.
 * Nothing here changes state, so the functions may be called in any order, and the returned
 * pointers refer to constant data that lives as long as the program.
 */
#include "bios/mode_table.h"

#include <algorithm>
#include <iterator>

#include "bios/standard_registers.h"

namespace sim::bios {
namespace {

// Real-mode segments: shifted left by 4 they give the linear address, so B800h is B8000h.
constexpr uint16_t A000 = 0xA000, B000 = 0xB000, B800 = 0xB800;
// Equal to a real resolution, so comparing with NONE cannot tell a standard mode from a 640x480
// extended one. A non-null registers pointer can: the rows that use NONE are the ones that have
// it.
constexpr Resolution NONE = Resolution::R640x480;  // standard modes: unused

// Text modes point at their three scan-line variants (TextLines order).
constexpr ModeInfo MODES[] = {
    // number, layout, width, height, columns, rows, char height, mono, tier, palette, registers,
    // resolution, pitch, segment, page size
    {0x00, Layout::Text, 360, 400, 40, 25, 16, false, 0, Palette::Text16, TEXT40, NONE, 80, B800, 0x0800},
    {0x01, Layout::Text, 360, 400, 40, 25, 16, false, 0, Palette::Text16, TEXT40, NONE, 80, B800, 0x0800},
    {0x02, Layout::Text, 720, 400, 80, 25, 16, false, 0, Palette::Text16, TEXT80, NONE, 160, B800, 0x1000},
    {0x03, Layout::Text, 720, 400, 80, 25, 16, false, 0, Palette::Text16, TEXT80, NONE, 160, B800, 0x1000},
    {0x04, Layout::Cga4, 320, 200, 40, 25, 8, false, 0, Palette::Cga, &CGA4, NONE, 80, B800, 0x4000},
    {0x05, Layout::Cga4, 320, 200, 40, 25, 8, false, 0, Palette::Cga, &CGA4, NONE, 80, B800, 0x4000},
    {0x06, Layout::Cga2, 640, 200, 80, 25, 8, false, 0, Palette::Cga, &CGA2, NONE, 80, B800, 0x4000},
    {0x07, Layout::Text, 720, 400, 80, 25, 16, true, 0, Palette::Mono, TEXT_MONO, NONE, 160, B000, 0x1000},
    {0x0D, Layout::Planar, 320, 200, 40, 25, 8, false, 0, Palette::Cga, &EGA_320x200, NONE, 40, A000, 0x2000},
    {0x0E, Layout::Planar, 640, 200, 80, 25, 8, false, 0, Palette::Cga, &EGA_640x200, NONE, 80, A000, 0x4000},
    {0x0F, Layout::Planar, 640, 350, 80, 25, 14, true, 0, Palette::Mono, &EGA_MONO_350, NONE, 80, A000, 0x8000},
    {0x10, Layout::Planar, 640, 350, 80, 25, 14, false, 0, Palette::Ega64, &EGA_640x350, NONE, 80, A000, 0x8000},
    {0x11, Layout::Planar, 640, 480, 80, 30, 16, false, 0, Palette::Ega64, &VGA_640x480x2, NONE, 80, A000, 0xA000},
    {0x12, Layout::Planar, 640, 480, 80, 30, 16, false, 0, Palette::Ega64, &VGA_640x480, NONE, 80, A000, 0xA000},
    {0x13, Layout::Packed8, 320, 200, 40, 25, 8, false, 0, Palette::Vga256, &VGA_320x200, NONE, 320, A000, 0xFA00},
    {0x54, Layout::Text, 1056, 344, 132, 43, 8, false, 0, Palette::Ega64, nullptr, Resolution::Text132, 264, B800, 0x2D00},
    {0x55, Layout::Text, 1056, 400, 132, 25, 16, false, 0, Palette::Ega64, nullptr, Resolution::Text132, 264, B800, 0x1A00},
    {0x56, Layout::Text, 1056, 344, 132, 43, 8, true, 1, Palette::Mono, nullptr, Resolution::Text132, 264, B000, 0x2D00},
    {0x57, Layout::Text, 1056, 400, 132, 25, 16, true, 1, Palette::Mono, nullptr, Resolution::Text132, 264, B000, 0x1A00},
    {0x58, Layout::Planar, 800, 600, 100, 37, 16, false, 0, Palette::Ega64, nullptr, Resolution::R800x600, 100, A000, 0},
    {0x5C, Layout::Packed8, 800, 600, 100, 37, 16, false, 1, Palette::Vga256, nullptr, Resolution::R800x600, 800, A000, 0},
    {0x5D, Layout::Planar, 1024, 768, 128, 48, 16, false, 1, Palette::Ega64, nullptr, Resolution::R1024x768, 128, A000, 0},
    {0x5F, Layout::Packed8, 640, 480, 80, 30, 16, false, 1, Palette::Vga256, nullptr, Resolution::R640x480, 640, A000, 0},
    {0x60, Layout::Packed8, 1024, 768, 128, 48, 16, false, 1, Palette::Vga256, nullptr, Resolution::R1024x768, 1024, A000, 0},
    {0x64, Layout::Rgb565, 640, 480, 80, 30, 16, false, 2, Palette::Vga256, nullptr, Resolution::R640x480, 1280, A000, 0},
    {0x65, Layout::Rgb565, 800, 600, 100, 37, 16, false, 2, Palette::Vga256, nullptr, Resolution::R800x600, 1600, A000, 0},
    {0x66, Layout::Mixed16, 640, 480, 80, 30, 16, false, 2, Palette::Vga256, nullptr, Resolution::R640x480, 1280, A000, 0},
    {0x67, Layout::Mixed16, 800, 600, 100, 37, 16, false, 2, Palette::Vga256, nullptr, Resolution::R800x600, 1600, A000, 0},
    {0x6A, Layout::Planar, 800, 600, 100, 37, 16, false, 1, Palette::Ega64, nullptr, Resolution::R800x600, 100, A000, 0},
    {0x6C, Layout::Planar, 1280, 1024, 160, 64, 16, false, 3, Palette::Ega64, nullptr, Resolution::R1280x1024, 160, A000, 0},
    {0x6D, Layout::Packed8, 1280, 1024, 160, 64, 16, false, 4, Palette::Vga256, nullptr, Resolution::R1280x1024, 1280, A000, 0},
    {0x6F, Layout::Rgb565, 320, 200, 40, 25, 8, false, 2, Palette::Vga256, nullptr, Resolution::R320x200, 640, A000, 0},
    {0x70, Layout::Rgb24, 320, 200, 40, 25, 8, false, 3, Palette::Vga256, nullptr, Resolution::R320x200, 2048, A000, 0},
    {0x71, Layout::Rgb24, 640, 480, 80, 30, 16, false, 3, Palette::Vga256, nullptr, Resolution::R640x480, 2048, A000, 0},
    {0x72, Layout::Rgb32, 800, 600, 100, 37, 16, false, 5, Palette::Vga256, nullptr, Resolution::R800x600, 3200, A000, 0},
    {0x73, Layout::Rgb32, 1024, 768, 128, 48, 16, false, 5, Palette::Vga256, nullptr, Resolution::R1024x768, 4096, A000, 0},
    {0x74, Layout::Rgb565, 1024, 768, 128, 48, 16, false, 4, Palette::Vga256, nullptr, Resolution::R1024x768, 2048, A000, 0},
    {0x75, Layout::Rgb565, 1280, 1024, 160, 64, 16, false, 5, Palette::Vga256, nullptr, Resolution::R1280x1024, 2560, A000, 0},
    {0x76, Layout::Rgb32, 640, 480, 80, 30, 16, false, 5, Palette::Vga256, nullptr, Resolution::R640x480, 2560, A000, 0},
    {0x78, Layout::Rgb24, 800, 600, 100, 37, 16, false, 5, Palette::Vga256, nullptr, Resolution::R800x600, 3072, A000, 0},
    {0x79, Layout::Rgb24, 1024, 768, 128, 48, 16, false, 5, Palette::Vga256, nullptr, Resolution::R1024x768, 3072, A000, 0},
    {0x7C, Layout::Packed8, 1152, 864, 144, 54, 16, false, 5, Palette::Vga256, nullptr, Resolution::R1152x864, 1152, A000, 0},
    {0x7D, Layout::Rgb565, 1152, 864, 144, 54, 16, false, 5, Palette::Vga256, nullptr, Resolution::R1152x864, 2304, A000, 0},
    {0x7E, Layout::Rgb24, 1152, 864, 144, 54, 16, false, 5, Palette::Vga256, nullptr, Resolution::R1152x864, 3456, A000, 0},
};

}  // namespace

// Bit 7 of a mode number is the request to keep video memory, not part of the number, so 92h finds
// mode 12h. The search is linear and the table needs no sorting, but numbers must stay unique
// because the first match wins. Returns null for an unknown number.
const ModeInfo* find_mode(uint8_t number) {
    number &= 0x7F;
    const auto it = std::find_if(std::begin(MODES), std::end(MODES),
                                 [number](const ModeInfo& m) { return m.number == number; });
    return it == std::end(MODES) ? nullptr : &*it;
}

// Tiers are cumulative: a chip can set the modes whose tier is at or below its own. A new family
// needs a case here, since a value without one falls through to tier 0 and loses the higher modes.
uint8_t chip_tier(const BoardConfig& board) {
    switch (board.family) {
        case ChipFamily::Kt101:
            return 0;
        case ChipFamily::Kt102:
            return 1;
        case ChipFamily::Kt201:
            // The one family whose tier depends on the board as well: mode 64h, tier 2, is
            // accepted with sr1f_writable set and refused without it.
            return board.sr1f_writable ? 2 : 1;  // the B revision added 16-bit colour
        case ChipFamily::Kt202:
        case ChipFamily::Kt204:
            return 3;
        case ChipFamily::Kt205:
        case ChipFamily::Kt206:
        case ChipFamily::Kt207:
        case ChipFamily::Kt301:
        case ChipFamily::Kt60x:
            return 4;
        case ChipFamily::Kt30x:
        case ChipFamily::Kt304:
        case ChipFamily::Kt50x:
            return 5;
    }
    return 0;
}

// The families listed for 75 Hz are the ones chip_tier puts in tier 5; Kt301 is not among them
// despite its similar name.
Refresh vga_option_refresh(const BoardConfig& board) {
    switch (board.family) {
        case ChipFamily::Kt30x:
        case ChipFamily::Kt304:
        case ChipFamily::Kt50x:
            return Refresh::Hz75;
        default:
            return Refresh::Hz72;
    }
}

namespace {

// Modes whose timing tables differ from their screen size's: a selected
// rate (or any, for `every`) runs at another.
struct RateSubstitute {
    uint8_t mode;
    // When set, the selected field of the row is ignored.
    bool every;
    Refresh selected;
    Refresh runs;
};

constexpr RateSubstitute RATE_SUBSTITUTES[] = {
    {0x58, false, Refresh::Hz85, Refresh::Hz75},              // planar 800x600 tops out at 75 Hz
    {0x75, true, Refresh::Hz60, Refresh::Interlaced43},       // 16-bit 1280x1024 runs interlaced only
    {0x79, false, Refresh::Hz70, Refresh::Hz75},              // 24-bit 1024x768 has 75 Hz where 70 Hz would be
};

}  // namespace

// The first fitting row decides, and its result is not looked up again. Mode 58h at 85 Hz runs at
// 75 Hz, but at 72 Hz it stays as selected; mode 6Ah, with the same screen size, has no row and
// keeps 85 Hz.
Refresh mode_refresh(const ModeInfo& mode, Refresh selected) {
    for (const RateSubstitute& s : RATE_SUBSTITUTES) {
        if (s.mode == mode.number && (s.every || s.selected == selected)) return s.runs;
    }
    return selected;
}

// Memory for one screen, not for further pages. A planar pitch counts the bytes of one plane,
// hence the factor 4: mode 12h needs 80 x 480 x 4 = 153600 bytes. Text modes give 0 and so pass
// the memory check in mode_supported on every board.
uint32_t mode_memory_bytes(const ModeInfo& mode) {
    switch (mode.layout) {
        case Layout::Text:
            return 0;
        case Layout::Planar:
            return mode.pitch * mode.height * 4;
        default:
            return mode.pitch * mode.height;
    }
}

bool uses_16k_banks(const ModeInfo& mode) {
    // The farthest byte reachable with an 8-bit bank number in 4 KB steps plus a 64 KB window:
    // 1044480 + 65536 = 1110016. Mode 60h with 786432 bytes stays below it, while mode 74h with
    // 1572864 needs the 16 KB unit.
    constexpr uint32_t REACH_4K = 255 * 0x1000 + 0x10000;
    if (mode.layout == Layout::Text || mode.layout == Layout::Planar) return false;
    return mode_memory_bytes(mode) > REACH_4K;
}

// Returns the bank step in bytes, or 0 when the mode needs no banking.
uint32_t window_bank_unit(const ModeInfo& mode) {
    if (mode.layout == Layout::Text || mode.segment != 0xA000) return 0;
    // Leaves out the factor 4 because the planes share the same addresses. Mode 58h takes 60000
    // bytes per plane and fits the window; mode 5Dh takes 98304 and gets 4 KB banks.
    if (mode.pitch * mode.height <= 0x10000) return 0;
    return uses_16k_banks(mode) ? 0x4000 : 0x1000;
}

bool mode_supported(const BoardConfig& board, uint8_t number) {
    const ModeInfo* mode = find_mode(number);
    // The null test has to come first, as the remaining checks read the row.
    if (mode == nullptr || mode->tier > chip_tier(board)) return false;
    // With a monochrome adapter in the PC the 3Bxh ports and B000h are its.
    if (mode->mono && board.mono_adapter) return false;
    // An exact fit is accepted. Mode 60h needs 786432 bytes, so 512 KB is refused and 1024 KB is
    // enough.
    return mode_memory_bytes(*mode) <= board.memory_kb * 1024u;
}


}  // namespace sim::bios
