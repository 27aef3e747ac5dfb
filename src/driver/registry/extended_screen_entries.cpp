#include "driver/registry/extended_screen_entries.h"

#include "diag/patterns/extended_screens.h"

namespace {

enum class Screen : uint8_t { Color16, Color256, HiColor, TrueColor, Bits32 };

struct ScreenEntry {
    uint16_t index;
    Screen screen;
    uint16_t mode, timing, variant;  // Bits32 takes no variant
};

// Where a script name and a menu item show the same mode and rate their
// arguments agree, except for 28, 29 and 30 (mode 5Ch: timing 1 with the
// A3h option 3, 2 or 0) and 119 (mode 6Dh at 60 Hz: timing 7, variant 0).
// Entry 49 runs the 24-bit screen alone, without the odd-byte test.
constexpr ScreenEntry ENTRIES[] = {
    {25, Screen::Color16, 0x58, 3, 0},   {26, Screen::Color16, 0x58, 4, 0},   {27, Screen::Color16, 0x58, 5, 0},
    {28, Screen::Color256, 0x5C, 1, 3},  {29, Screen::Color256, 0x5C, 1, 2},  {30, Screen::Color256, 0x5C, 1, 0},
    {31, Screen::Color16, 0x5D, 4, 0},   {32, Screen::Color16, 0x5D, 5, 0},   {33, Screen::Color16, 0x5D, 6, 0},
    {34, Screen::Color256, 0x5F, 3, 0},  {35, Screen::Color256, 0x5F, 4, 1},  {36, Screen::Color256, 0x60, 4, 0},
    {37, Screen::Color256, 0x60, 5, 0},  {38, Screen::Color256, 0x60, 6, 0},  {39, Screen::HiColor, 0x64, 3, 0},
    {40, Screen::HiColor, 0x64, 4, 1},   {41, Screen::HiColor, 0x65, 3, 0},   {42, Screen::HiColor, 0x66, 3, 0},
    {43, Screen::HiColor, 0x66, 4, 1},   {44, Screen::HiColor, 0x67, 3, 0},   {45, Screen::Color16, 0x6C, 5, 0},
    {46, Screen::Color256, 0x6D, 5, 0},  {47, Screen::HiColor, 0x6F, 0, 0},   {48, Screen::TrueColor, 0x70, 0, 0},
    {49, Screen::TrueColor, 0x71, 3, 0}, {50, Screen::HiColor, 0x74, 1, 0},   {86, Screen::Color16, 0x5D, 7, 0},
    {87, Screen::Color256, 0x60, 7, 0},  {88, Screen::HiColor, 0x65, 4, 0},   {109, Screen::Bits32, 0x72, 2, 0},
    {110, Screen::Bits32, 0x72, 4, 0},   {111, Screen::Bits32, 0x73, 3, 0},   {112, Screen::HiColor, 0x74, 5, 0},
    {113, Screen::HiColor, 0x74, 6, 0},  {114, Screen::HiColor, 0x74, 7, 0},  {115, Screen::Bits32, 0x75, 7, 0},
    {116, Screen::Bits32, 0x76, 3, 0},   {117, Screen::Bits32, 0x76, 7, 0},   {118, Screen::HiColor, 0x65, 5, 0},
    {119, Screen::Color256, 0x6D, 7, 0}, {120, Screen::Color16, 0x6C, 7, 0},
};

}  // namespace

void run_extended_screen_entry(uint16_t index) {
    for (const ScreenEntry& e : ENTRIES) {
        if (e.index != index) continue;
        switch (e.screen) {
            case Screen::Color16: test_16color_mode(e.mode, e.timing, e.variant); break;
            case Screen::Color256: test_256color_mode(e.mode, e.timing, e.variant); break;
            case Screen::HiColor: test_hicolor_mode(e.mode, e.timing, e.variant); break;
            case Screen::TrueColor: test_truecolor_mode(e.mode, e.timing, e.variant); break;
            case Screen::Bits32: test_32bit_mode(e.mode, e.timing); break;
        }
        return;
    }
}
