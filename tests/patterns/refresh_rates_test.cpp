// The refresh rate a menu label or script name promises is the rate the
// board then runs at: the timing calls of the frame, then the mode set (or,
// for the wide 24-bit screens, the mode set and then the call), measured
// from the raster timing the chip produces.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chip/kt_chip.h"
#include "diag/patterns/pattern_frame.h"
#include "patterns/pattern_board.h"
#include "video/bios_modes.h"

namespace {

// Serves both as the expected frame rate and as the mark of an interlaced row. The test compares
// with it exactly, so interlaced rows must use this constant and no other row may have a rate of
// 44.
constexpr double INTERLACED = 44;  // "44Hz Intl." in the script names

// One promised rate and the arguments that should produce it. Where wide_width is set, timing is
// the rate code handed to the wide frame, and entry and variant are not used.
struct RateCase {
    const char* label;
    const char* model;
    PatternEntry entry;
    uint16_t mode, timing, variant;
    double hz;
    uint16_t wide_width = 0;  // a wide 24-bit screen: its width
};

// The model is part of the case because the same arguments can give different rates: mode 5Fh with
// timing 4, variant 1 runs at 72 Hz on the KT-205 and at 75 Hz on the KT-50X. Rows of one model
// run in table order on one board, so moving a row changes which screen precedes it.
const RateCase RATES[] = {
    {"Mode 58h, 800x600x16, 56Hz", "KT-50X", PatternEntry::Color16, 0x58, 3, 0, 56},
    {"Mode 58h, 800x600x16, 60Hz", "KT-50X", PatternEntry::Color16, 0x58, 4, 0, 60},
    {"Mode 58h, 800x600x16, 72Hz", "KT-50X", PatternEntry::Color16, 0x58, 5, 0, 72},
    {"Mode 5Ch, 800x600x256, 56Hz", "KT-50X", PatternEntry::Color256, 0x5C, 3, 0, 56},
    {"Mode 5Ch, 800x600x256, 60Hz", "KT-50X", PatternEntry::Color256, 0x5C, 4, 0, 60},
    {"Mode 5Ch, 800x600x256, 72Hz", "KT-50X", PatternEntry::Color256, 0x5C, 5, 0, 72},
    {"Mode 5Dh, 1024x768x16, Intl.", "KT-50X", PatternEntry::Color16, 0x5D, 4, 0, INTERLACED},
    {"Mode 5Dh, 1024x768x16, 60Hz", "KT-50X", PatternEntry::Color16, 0x5D, 5, 0, 60},
    {"Mode 5Dh, 1024x768x16, 70Hz", "KT-50X", PatternEntry::Color16, 0x5D, 6, 0, 70},
    {"Mode 5Dh, 1024x768x16, 72Hz", "KT-50X", PatternEntry::Color16, 0x5D, 7, 0, 72},
    {"Mode 5Fh, 640x480x256, 60Hz", "KT-50X", PatternEntry::Color256, 0x5F, 3, 0, 60},
    {"Mode 5Fh, 640x480x256, 72Hz", "KT-205", PatternEntry::Color256, 0x5F, 4, 1, 72},
    {"Mode 5Fh, 640x480x256, 75Hz", "KT-50X", PatternEntry::Color256, 0x5F, 4, 1, 75},
    {"Mode 60h, 1024x768x256, Intl.", "KT-50X", PatternEntry::Color256, 0x60, 4, 0, INTERLACED},
    {"Mode 60h, 1024x768x256, 60Hz", "KT-50X", PatternEntry::Color256, 0x60, 5, 0, 60},
    {"Mode 60h, 1024x768x256, 70Hz", "KT-50X", PatternEntry::Color256, 0x60, 6, 0, 70},
    {"Mode 60h, 1024x768x256, 72Hz", "KT-50X", PatternEntry::Color256, 0x60, 7, 0, 72},
    {"Mode 64h, 640x480, 64K color, 60Hz", "KT-50X", PatternEntry::HiColor, 0x64, 3, 0, 60},
    {"Mode 64h, 640x480, 64K color, 72Hz", "KT-205", PatternEntry::HiColor, 0x64, 4, 1, 72},
    {"Mode 64h, 640x480, 64K color, 75Hz", "KT-50X", PatternEntry::HiColor, 0x64, 4, 1, 75},
    {"Mode 65h, 800x600, 64K color, 56Hz", "KT-50X", PatternEntry::HiColor, 0x65, 3, 0, 56},
    {"Mode 65h, 800x600, 64K color, 60Hz", "KT-50X", PatternEntry::HiColor, 0x65, 4, 0, 60},
    {"Mode 65h, 800x600, 64K color, 72Hz", "KT-50X", PatternEntry::HiColor, 0x65, 5, 0, 72},
    {"Mode 66h, 640x480, Mixed, 60Hz", "KT-50X", PatternEntry::HiColor, 0x66, 3, 0, 60},
    {"Mode 66h, 640x480, Mixed, 72Hz", "KT-205", PatternEntry::HiColor, 0x66, 4, 1, 72},
    {"Mode 66h, 640x480, Mixed, 75Hz", "KT-50X", PatternEntry::HiColor, 0x66, 4, 1, 75},
    {"Mode 67h, 800x600, Mixed, 56Hz", "KT-50X", PatternEntry::HiColor, 0x67, 3, 0, 56},
    {"Mode 6Ch, 1280x1024x16, Intl.", "KT-50X", PatternEntry::Color16, 0x6C, 5, 0, INTERLACED},
    {"Mode 6Ch, 1280x1024x16, 60Hz", "KT-50X", PatternEntry::Color16, 0x6C, 7, 0, 60},
    {"Mode 6Dh, 1280x1024x256, Intl.", "KT-50X", PatternEntry::Color256, 0x6D, 5, 0, INTERLACED},
    {"Mode 6Dh, 1280x1024x256, 60Hz", "KT-50X", PatternEntry::Color256, 0x6D, 3, 8, 60},
    {"Mode 6Fh, 320x200, 64K color, 70Hz", "KT-50X", PatternEntry::HiColor, 0x6F, 0, 0, 70},
    {"Mode 70h, 320x200, 16M color, 70Hz", "KT-50X", PatternEntry::TrueColor, 0x70, 0, 0, 70},
    {"Mode 71h, 640x480, 16M, 60Hz, (2 tests)", "KT-50X", PatternEntry::TrueColor, 0x71, 3, 0, 60},
    {"Mode 73h, 1024x768, 16M/32-bit, Intl.", "KT-50X", PatternEntry::Bits32, 0x73, 3, 0, INTERLACED},
    {"Mode 74h, 1024x768, 64K color, Intl.", "KT-50X", PatternEntry::HiColor, 0x74, 1, 0, INTERLACED},
    {"Mode 74h, 1024x768, 64K color, 60Hz", "KT-50X", PatternEntry::HiColor, 0x74, 5, 0, 60},
    {"Mode 74h, 1024x768, 64K color, 70Hz", "KT-50X", PatternEntry::HiColor, 0x74, 6, 0, 70},
    {"Mode 74h, 1024x768, 64K color, 72Hz", "KT-50X", PatternEntry::HiColor, 0x74, 7, 0, 72},
    {"Mode 75h, 1280x1024, 64K color,Intl.", "KT-50X", PatternEntry::Bits32, 0x75, 7, 0, INTERLACED},
    {"Mode 78h, 800x600, 16M, 60Hz", "KT-50X", PatternEntry::TrueColor, 0x78, 0, 0, 60, 800},
    {"Mode 78h, 800x600, 16M, 75Hz", "KT-50X", PatternEntry::TrueColor, 0x78, 3, 0, 75, 800},
    {"Mode 79h, 1024x768, 16M, 75Hz", "KT-50X", PatternEntry::TrueColor, 0x79, 0x20, 0, 75, 1024},
    {"Mode 5Fh, 640x480x256, 85Hz", "KT-305", PatternEntry::Color256, 0x5F, 0, 9, 85},
    {"Mode 65h, 800x600, 64K color, 85Hz", "KT-305", PatternEntry::HiColor, 0x65, 1, 9, 85},
    {"Mode 60h, 1024x768x256, 85Hz", "KT-305", PatternEntry::Color256, 0x60, 2, 9, 85},
    {"Mode 58h, 800x600x16, 75Hz", "KT-305", PatternEntry::Color16, 0x58, 1, 9, 75},
    {"Mode 64h, 640x480, 64K color, 85Hz", "KT-305", PatternEntry::HiColor, 0x64, 0, 9, 85},
    {"Mode 7Ch, 1152x864, 256 color, 70Hz", "KT-305", PatternEntry::Color256, 0x7C, 7, 0, 70},
    {"Mode 7Dh, 1152x864, 64K color, 70Hz", "KT-305", PatternEntry::HiColor, 0x7D, 6, 0, 70},
    {"Mode 7Eh, 1152x864, 16M color, 75Hz", "KT-50X", PatternEntry::TrueColor, 0x7E, 0x30, 0, 75, 1152},
    {"Mode 67h, 800x600, Mixed, 72Hz", "KT-305", PatternEntry::HiColor, 0x67, 5, 0, 72},
    {"Mode 6Dh, 1280x1024x256, 75Hz", "KT-305", PatternEntry::Color256, 0x6D, 3, 9, 75},
    {"Mode 67h, 800x600, Mixed, 60Hz", "KT-305", PatternEntry::HiColor, 0x67, 4, 0, 60},
    // Script names whose calls differ from the menu items of the same rate.
    {"Mode 5C_56Hz Test Screen", "KT-205", PatternEntry::Color256, 0x5C, 1, 3, 56},
    {"Mode 5C_60Hz Test Screen", "KT-205", PatternEntry::Color256, 0x5C, 1, 2, 60},
    {"Mode 5C_72Hz Test Screen", "KT-205", PatternEntry::Color256, 0x5C, 1, 0, 72},
    {"Mode 6D_60Hz Test Screen", "KT-50X", PatternEntry::Color256, 0x6D, 7, 0, 60},
};

// What the draw callback found; the defaults stand for a screen that was not drawn at all.
struct Measured {
    double hz = 0;
    bool interlaced = false;
    bool drawn = false;
};
Measured measured;
// Points at a board local to the test loop, so it is valid only while that board's rows are
// running.
PatternBoard* board_now = nullptr;

// Measures from inside the draw callback, the moment when the screen's own timing is in force;
// afterwards the frame sets mode 3 and the chip would report that mode's rate. The mode argument
// is not needed.
void measure(uint16_t) {
    const sim::KtChip& chip = board_now->pc().machine().chip();
    const sim::DisplayTiming timing = chip.timing();
    measured.drawn = true;
    // Converts the frame period to a rate: 16,666,667 ns gives 60 Hz. A stopped raster is recorded
    // as 0, which avoids using its period and fails the comparison with any rate in the table.
    measured.hz = timing.running() ? 1e9 / timing.frame_period_ns : 0;
    // Bit 0 of CR19 is read directly, so interlace is checked separately from the rate.
    measured.interlaced = (chip.state().crtc[0x19] & 0x01) != 0;
}

// One board per model runs its screens one after the other, as an operator
// walks a menu: no rate chosen for one screen may carry over into the next.
TEST(RefreshRates, EachLabelIsTheRateTheBoardRuns) {
    // Rows are picked by these names; a row for a model not listed here would be skipped without a
    // word, so a new model has to be added in both places.
    for (const char* model : {"KT-50X", "KT-205", "KT-305"}) {
        PatternBoard board({.model = model});
        board_now = &board;
        for (const RateCase& c : RATES) {
            // One side is made a std::string so that the text is compared and not the pointers.
            if (std::string(c.model) != model) continue;
            SCOPED_TRACE(std::string(c.label) + " on " + c.model);
            // Without this reset a refused screen would keep drawn and hz from the row before it
            // and could pass on them.
            measured = {};
            if (c.wide_width != 0) {
                // The measurement depends on the rate call coming before the draw callback: mode
                // 78h has rows for 60 Hz and 75 Hz that differ only in the rate code, 0 and 3.
                run_wide_pattern_frame(c.mode, c.wide_width, c.timing, measure);
            } else {
                run_pattern_frame(c.entry, c.mode, c.timing, c.variant, measure);
            }
            // Ends the whole test, so after one unavailable mode the remaining rows and models are
            // not run.
            ASSERT_TRUE(measured.drawn) << "the mode was not available";
            // One percent is narrow enough to keep neighbouring rates apart: 70 Hz accepts 69.3 to
            // 70.7, 72 Hz accepts 71.28 to 72.72, and 75 Hz starts at 74.25.
            EXPECT_NEAR(measured.hz, c.hz, c.hz * 0.01);
            // Checked in both directions: a row at an ordinary rate must also have the interlace
            // bit clear.
            EXPECT_EQ(measured.interlaced, c.hz == INTERLACED);
        }
    }
}

TEST(RefreshRates, The132ColumnTextModesRunAt70Hz) {
    for (uint8_t mode : {0x54, 0x55}) {
        // A new board for each mode, so the second cannot inherit timing from the first.
        PatternBoard board;
        // Sets the mode directly, without the pattern frame, so no timing call is made and the
        // rate is the one the board uses by itself. Nothing returns to mode 3 either, which is why
        // the timing can be read afterwards.
        set_bios_mode(mode);
        const sim::DisplayTiming timing = board.pc().machine().chip().timing();
        // The tolerance of 0.7 Hz is again one percent. The mode is cast because a uint8_t would
        // be printed as a character.
        EXPECT_NEAR(1e9 / timing.frame_period_ns, 70, 0.7) << int(mode);
    }
}

}  // namespace
