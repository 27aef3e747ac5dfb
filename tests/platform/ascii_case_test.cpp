// ASCII-only case folding: the letters fold, their neighbours and bytes
// above 7Fh do not.
#include <gtest/gtest.h>

#include "platform/ascii_case.h"

namespace {

// Puts single characters through ascii_upper and ascii_lower, with both expected results in the
// row, then tries the folding of a whole string and the comparison that ignores case.
struct FoldCase {
    char in, upper, lower;
};

TEST(AsciiCase, FoldsOnlyTheLetters) {
    const FoldCase cases[] = {
        {'a', 'A', 'a'}, {'z', 'Z', 'z'}, {'A', 'A', 'a'}, {'Z', 'Z', 'z'},
        {'@', '@', '@'}, {'[', '[', '['}, {'`', '`', '`'}, {'{', '{', '{'},
        {'5', '5', '5'}, {'\xE1', '\xE1', '\xE1'}, {'\xC1', '\xC1', '\xC1'},
    };
    for (const FoldCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "byte " << int(static_cast<unsigned char>(c.in)));
        EXPECT_EQ(ascii_upper(c.in), c.upper);
        EXPECT_EQ(ascii_lower(c.in), c.lower);
    }
    EXPECT_EQ(ascii_upper(std::string_view("com1:\xE1")), "COM1:\xE1");
}

TEST(AsciiCase, SameIgnoringCaseWantsTheSameLength) {
    EXPECT_TRUE(same_ignoring_case("Mode 3 Test Screen", "MODE 3 test SCREEN"));
    EXPECT_FALSE(same_ignoring_case("delay", "delay "));
    // E1h and C1h differ by 20h alone, just as 'a' and 'A' do, and so do '[' (5Bh) and '{' (7Bh).
    // A comparison that merely ignored that bit would match both pairs.
    EXPECT_FALSE(same_ignoring_case("\xE1", "\xC1"));
    EXPECT_FALSE(same_ignoring_case("[", "{"));
}

}  // namespace
