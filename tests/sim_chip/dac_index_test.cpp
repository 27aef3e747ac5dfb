// The DAC's one address register behind its read and write indexes, and the
// faults of it.
#include <gtest/gtest.h>

#include "sim_chip/chip_rig.h"

namespace {

using chip_test::ChipRig;

TEST(DacIndex, WriteIndexAdvancesAfterTheThirdComponent) {
    ChipRig rig;
    rig.out(0x3C8, 0x10);
    // 1, 2, 3 complete entry 10h and step the address to 11h; 4 and 5 wait there for a third
    // component.
    for (uint8_t v : {1, 2, 3, 4, 5}) rig.out(0x3C9, v);
    EXPECT_EQ(rig.in(0x3C8), 0x11) << "two components of entry 11h are pending";
    // Setting the read index starts again at the first component, so the two pending bytes do not
    // shift the reads below.
    rig.out(0x3C7, 0x10);
    EXPECT_EQ(rig.in(0x3C8), 0x11) << "the address reads one ahead of the entry being read";
    EXPECT_EQ(rig.in(0x3C9), 1);
    EXPECT_EQ(rig.in(0x3C9), 2);
    EXPECT_EQ(rig.in(0x3C9), 3);
    EXPECT_EQ(rig.in(0x3C8), 0x12);
    EXPECT_EQ(rig.in(0x3C7) & 3, 3) << "DAC state: read mode";
    rig.out(0x3C8, 0xFF);
    EXPECT_EQ(rig.in(0x3C8), 0xFF);
    EXPECT_EQ(rig.in(0x3C7) & 3, 0) << "DAC state: write mode";
}

TEST(DacIndex, IndexThatDoesNotIncrementKeepsItsEntry) {
    ChipRig rig("KT-50X", {"DACINDEX=noinc"});
    rig.out(0x3C8, 0x20);
    for (uint8_t v : {1, 2, 3, 4, 5, 6}) rig.out(0x3C9, v);
    rig.out(0x3C7, 0x20);
    EXPECT_EQ(rig.in(0x3C9), 4) << "the second triple overwrote entry 20h";
    // These two reads finish the triple; only the next one shows which entry the index has moved
    // to.
    rig.in(0x3C9);
    rig.in(0x3C9);
    EXPECT_EQ(rig.in(0x3C9), 4) << "and the read index stays on it";
}

TEST(DacIndex, StuckAddressBitAliasesEntries) {
    // With address bit 3 held at 0, 08h becomes 00h, so the triple written to entry 08h is found
    // at entry 00h.
    ChipRig rig("KT-50X", {"DACADDR.3=0"});
    rig.out(0x3C8, 0x08);
    for (uint8_t v : {7, 8, 9}) rig.out(0x3C9, v);
    rig.out(0x3C7, 0x00);
    EXPECT_EQ(rig.in(0x3C9), 7) << "entry 08h is entry 00h";
}

}  // namespace
