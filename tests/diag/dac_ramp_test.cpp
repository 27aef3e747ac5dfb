/*
 * Steps a DacRamp through its colours against a closed formula, then runs it three times as long
 * to check the six-bit limit.
 */
#include <gtest/gtest.h>

#include "diag/registers/dac_ramp.h"

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Red replaces blue up to (62, 0, 1) at k = 62; from (63, 1, 0), green rises as red falls,
// reaching (1, 63, 0) at k = 125.
Rgb expected_colour(int k) {
    if (k <= 62) return {k, 0, 0x3F - k};
    if (k == 63) return {0x3F, 1, 0};
    if (k <= 125) return {126 - k, k - 62, 0};
    return {0, 0x3F, 0};
}

TEST(DacRamp, WalksTheWholeRangeOfEachComponent) {
    DacRamp ramp;
    for (int k = 0; k < DAC_RAMP_COLOURS; ++k) {
        const Rgb got{ramp.red(), ramp.green(), ramp.blue()};
        const Rgb want = expected_colour(k);
        EXPECT_EQ(got, want) << "colour " << k << ": " << got.r << "," << got.g << "," << got.b;
        ramp.advance();
    }
}

TEST(DacRamp, StaysWithinSixBitsPastItsEnd) {
    DacRamp ramp;
    for (int k = 0; k < 3 * DAC_RAMP_COLOURS; ++k) {
        EXPECT_LE(ramp.red(), 0x3F);
        EXPECT_LE(ramp.green(), 0x3F);
        EXPECT_LE(ramp.blue(), 0x3F);
        ramp.advance();
    }
}

}  // namespace
