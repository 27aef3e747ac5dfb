// Modes offered or refused for reasons beyond the chip and its memory
// (those are tabled with the video BIOS tests), seen through the program's
// own query.
#include <gtest/gtest.h>

#include <string>

#include "diag/patterns/pattern_frame.h"
#include "patterns/pattern_board.h"
#include "video/bios_modes.h"

namespace {

TEST(ModeAvailability, MonochromeTextNotWithAMonochromeAdapterInThePc) {
    PatternBoard with({.mono_adapter = true});
    EXPECT_EQ(bios_mode_supported(0x07), 0);
    PatternBoard without;
    EXPECT_EQ(bios_mode_supported(0x07), 1);
}

TEST(ModeAvailability, TheKt101Runs800x600AndItsTextOnItsFixedClocks) {
    for (auto [mode, mhz] : {std::pair{0x58, 35.795}, std::pair{0x55, 41.164}}) {
        PatternBoard board({.model = "KT-101"});
        set_bios_mode(static_cast<uint8_t>(mode));
        EXPECT_NEAR(board.pc().machine().chip().timing().pixel_clock_hz / 1e6, mhz, 0.01) << mode;
    }
}

}  // namespace
