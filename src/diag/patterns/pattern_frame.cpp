/*
 * Runs a pattern screen from timing selection to the return to text mode, with the drawing
 * supplied as a function pointer. The two frames differ in order: the ordinary one makes its
 * timing calls before the mode set, the wide one after it and only if the mode became current.
 * Both then share draw_or_report, so the picture or the not-available report is followed by
 * finish_pattern and mode 3. Small tables decide which timing call is made and how a mode is
 * named.
 */
#include "diag/patterns/pattern_frame.h"

#include "diag/signature/signature_hook.h"
#include "output/console.h"
#include "output/waits.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_calls.h"
#include "video/bios_modes.h"

namespace {

constexpr uint8_t FN_EXTENSION = 0x12;
constexpr uint8_t EXT_MODE_SUPPORTED = 0xA0;

// Rows that select a rate per screen size through A4h: the entry point,
// its mode and variant, and the value passed as the second argument of
// bios_set_a4. Everything else goes through A2h and A3h.
struct RateRow {
    PatternEntry entry;
    uint16_t mode;
    uint16_t variant;
    uint8_t a4_value;
};

// All three keys must match: 6Dh takes 30h at variant 9 and 10h at variant 8, while 60h at variant
// 8 has no row and falls through to A2h and A3h. No key occurs twice, so row order does not
// matter.
constexpr RateRow RATE_ROWS[] = {
    {PatternEntry::Color16, 0x58, 9, 0x04},
    {PatternEntry::Color256, 0x5F, 9, 0x03},
    {PatternEntry::Color256, 0x6D, 9, 0x30},
    {PatternEntry::Color256, 0x6D, 8, 0x10},
    {PatternEntry::Color256, 0x60, 9, 0x50},
    {PatternEntry::HiColor, 0x65, 9, 0x04},
    {PatternEntry::HiColor, 0x64, 9, 0x03},
};

struct ModeLabel {
    uint16_t mode;
    const char* text;
};

constexpr ModeLabel LABELS[] = {
    {0x58, "800x600x16 (Mode 58h)"},
    {0x5D, "1024x768x16 (Mode 5Dh)"},
    {0x6C, "1280x1024x16 (Mode 6Ch)"},
    {0x5C, "800x600x256 (Mode 5Ch)"},
    {0x5F, "640x480x256 (Mode 5Fh)"},
    {0x60, "1024x768x256 (Mode 60h)"},
    {0x6D, "1280x1024x256 (Mode 6Dh)"},
    {0x7C, "1152x864x256 (Mode 7Ch)"},
    {0x64, "640x480, 64K Color, (Mode 64h)"},
    {0x65, "800x600, 64K Color, (Mode 65h)"},
    {0x66, "640x480, 32K/256 Mixed, (Mode 66h)"},
    {0x67, "800x600, 32K/256 Mixed, (Mode 67h)"},
    {0x6F, "320x200, 64K Color, (Mode 6Fh)"},
    {0x74, "1024x768, 64K Color, (Mode 74h)"},
    {0x7D, "1152x864, 64K Color, (Mode 7Dh)"},
    {0x70, "320x200, 16M (24-bit), (Mode 70h)"},
    {0x71, "640x480, 16M (24-bit), (Mode 71h)"},
    {0x78, "800x600, 16M (24-bit), (Mode 78h)"},
    {0x79, "1024x768, 16M (24-bit), (Mode 79h)"},
    {0x7E, "1152x864, 16M (24-bit), (Mode 7Eh)"},
    {0x72, "800x600, 16M (32-bit), (Mode 72h)"},
    {0x73, "1024x768, 16M (32-bit), (Mode 73h)"},
    {0x75, "1280x1024, 64K Color, (Mode 75h)"},
    {0x76, "640x480, 16M (32-bit), (Mode 76h)"},
};

// Steps 4 to 6, shared by both frames.
void draw_or_report(bool available, uint16_t mode, PatternDraw draw) {
    if (available) {
        draw(mode);
    } else {
        // This already returns to mode 3, yet finish_pattern still gets the requested mode, so a
        // signature pass calls its hook for unavailable modes too.
        report_mode_not_available(mode);
    }
    finish_pattern(mode);
    set_bios_mode(3);
}

// The A4h selector of a wide 24-bit screen by its width; 0 for none.
uint8_t wide_selector(uint16_t width) {
    switch (width) {
        case 800: return 1;
        case 1024: return 2;
        case 1152: return 3;
        default: return 0;
    }
}

}  // namespace

uint8_t bios_mode_supported(uint16_t mode) {
    REGS r;
    r.set_ah(FN_EXTENSION);
    r.set_bl(EXT_MODE_SUPPORTED);
    r.set_al(static_cast<uint8_t>(mode));
    bios_video(r);
    // AH carried the function number in and carries the answer out.
    return r.ah();
}

void select_pattern_timing(PatternEntry entry, uint16_t mode, uint16_t timing, uint16_t variant) {
    const auto a = static_cast<uint8_t>(timing);
    for (const RateRow& row : RATE_ROWS) {
        if (row.entry == entry && row.mode == mode && row.variant == variant) {
            // A matching row replaces the A2h and A3h calls; the two routes are never combined.
            bios_set_a4(a, row.a4_value);
            return;
        }
    }
    switch (entry) {
        case PatternEntry::Bits32:
            // The variant is not an argument here: 76h at timing 7 alone asks
            // for the A3h option.
            bios_set_a2_a3(a, mode == 0x76 && timing == 7 ? 1 : 0);
            return;
        default:
            bios_set_a2_a3(a, static_cast<uint8_t>(variant));
            return;
    }
}

bool pattern_mode_available(PatternEntry entry, uint16_t mode) {
    switch (entry) {
        case PatternEntry::Color256:
            // Only an answer of exactly 1 counts. It comes from the BIOS query, not from the
            // current mode.
            return bios_mode_supported(mode) == 1;
        case PatternEntry::Bits32:
            // In run_pattern_frame the mode has already been set by now; refusing it here leads to
            // the report and back to mode 3.
            if (mode == 0x72 || mode == 0x76) return false;
            return bios_mode_is(mode);
        default:
            return bios_mode_is(mode);
    }
}

const char* pattern_mode_label(uint16_t mode) {
    for (const ModeLabel& label : LABELS)
        if (label.mode == mode) return label.text;
    return nullptr;
}

void report_mode_not_available(uint16_t mode) {
    set_bios_mode(3);
    mark_screen_not_available();
    const char* label = pattern_mode_label(mode);
    if (label != nullptr) console_text(label);
    console_text(", is not available...\n");
}

void finish_pattern(uint16_t mode) {
    if (session.signature_tests == 1) {
        signature_hook(mode);
    } else {
        wait_continue();
    }
}

void run_pattern_frame(PatternEntry entry, uint16_t mode, uint16_t timing, uint16_t variant, PatternDraw draw) {
    select_pattern_timing(entry, mode, timing, variant);
    set_bios_mode(static_cast<uint8_t>(mode));
    // The check has to follow the mode set, since bios_mode_is tests the mode now current.
    draw_or_report(pattern_mode_available(entry, mode), mode, draw);
}

void run_wide_pattern_frame(uint16_t mode, uint16_t width, uint16_t timing, PatternDraw draw) {
    set_bios_mode(static_cast<uint8_t>(mode));
    const bool available = bios_mode_is(mode);
    // A width without a selector makes no timing call: the mode keeps the
    // timing its mode set chose.
    const uint8_t selector = wide_selector(width);
    // The selector is the first argument here, whereas a rate row passes the timing first: a width
    // of 1024 with timing 5 calls bios_set_a4(2, 5).
    if (available && selector != 0) bios_set_a4(selector, static_cast<uint8_t>(timing));
    draw_or_report(available, mode, draw);
}
