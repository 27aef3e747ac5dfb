// Every pair of the VCLK table must make its frequency: a mistyped byte
// shows as a clock far off its row.
#include <gtest/gtest.h>

#include <cmath>

#include "diag/clocks/vclk_table.h"

TEST(VclkTable, EachPairMakesItsFrequencyWithinAQuarterPercent) {
    for (int mhz = VCLK_LOWEST_MHZ; mhz <= VCLK_HIGHEST_MHZ; ++mhz) {
        const VclkPair pair = vclk_pair(mhz);
        EXPECT_EQ(pair.denominator & 1, 0) << mhz << " MHz: no post-divide";
        const double made = 14.31818 * pair.numerator / (pair.denominator >> 1);
        EXPECT_LE(std::fabs(made - mhz) / mhz, 0.0025) << mhz << " MHz: the pair makes " << made;
    }
}
