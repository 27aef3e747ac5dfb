// The DOS read-key split every platform shares: an extended key (00h or
// E0h prefix) is 0, then its scan code.
#include <gtest/gtest.h>

#include "platform/read_key_split.h"

namespace {

TEST(ReadKeySplit, ExtendedKeysOfBothPrefixesComeAsZeroThenTheScanCode) {
    struct Case {
        uint16_t key_word;
        int first;
        int held;  // -1: nothing held
    };
    const Case cases[] = {
        {0x1C0D, 0x0D, -1},  // Enter
        {0x4800, 0, 0x48},   // Up, 00h prefix
        {0x48E0, 0, 0x48},   // grey Up, E0h prefix
        {0x1E61, 'a', -1},
    };
    for (const Case& c : cases) {
        ReadKeySplit split;
        EXPECT_EQ(split.first_byte(c.key_word), c.first) << std::hex << c.key_word;
        EXPECT_EQ(split.holding(), c.held >= 0);
        if (c.held >= 0) {
            EXPECT_EQ(split.take_held(), c.held);
        }
        EXPECT_FALSE(split.holding());
    }
}

}  // namespace
