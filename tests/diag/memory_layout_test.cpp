/*
 * Checks the video mode and bank count that the two memory tests choose for sizes from 256 KB to 4
 * MB.
 */
#include <gtest/gtest.h>

#include "diag/memory/memory_layout.h"

namespace {

TEST(MemoryTestLayout, ModeAndBanksPerMemorySize) {
    struct Case {
        uint32_t kb;
        MemoryTestLayout test1, test2;
    };
    // Test 2 uses banks of 64 KB, so 3072 KB gives 48. Test 1 counts one bank per 256 KB and stays
    // at 4 from 1024 KB up.
    const Case cases[] = {
        {256, {0x12, 1}, {0x13, 4}},  {512, {0x5D, 2}, {0x5F, 8}},   {1024, {0x5D, 4}, {0x5F, 16}},
        {2048, {0x5D, 4}, {0x5F, 32}}, {3072, {0x5D, 4}, {0x5F, 48}}, {4096, {0x5D, 4}, {0x5F, 64}},
    };
    for (const Case& c : cases) {
        const MemoryTestLayout t1 = memory_test_1_layout(c.kb), t2 = memory_test_2_layout(c.kb);
        EXPECT_EQ(t1.mode, c.test1.mode) << c.kb;
        EXPECT_EQ(t1.banks, c.test1.banks) << c.kb;
        EXPECT_EQ(t2.mode, c.test2.mode) << c.kb;
        EXPECT_EQ(t2.banks, c.test2.banks) << c.kb;
    }
}

}  // namespace
