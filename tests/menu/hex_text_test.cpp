// The hexadecimal helpers behind every "enter a mode / raster operation"
// dialog.
#include <gtest/gtest.h>

#include "output/toolkit/hex_text.h"

namespace {

struct HexCase {
    const char* text;
    int is_hex;
    uint16_t value;
};
void PrintTo(const HexCase& c, std::ostream* os) { *os << c.text; }

class HexText : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexText, ClassifiesAndParses) {
    const HexCase& c = GetParam();
    EXPECT_EQ(is_hex_text(c.text), c.is_hex) << '"' << c.text << '"';
    EXPECT_EQ(parse_hex(c.text), c.value) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(Cases, HexText,
                         ::testing::Values(HexCase{"1F", 1, 0x1F}, HexCase{"1f", 1, 0x1F},
                                           HexCase{"1G", 0, 0x01},     // parse stops at the G
                                           HexCase{"", 0, 0},          // nothing typed
                                           HexCase{" 12", 0, 0x12},    // leading blank: not a hex text
                                           HexCase{"6A ", 1, 0x6A},    // examined up to the blank
                                           HexCase{"ab-xyz", 1, 0xAB}, // ... or any non-alphanumeric
                                           HexCase{"zz3", 0, 0x03},    // parse skips to the first digit
                                           HexCase{"-", 0, 0},         // no digit at all
                                           HexCase{"12345", 1, 0x2345}  // 16 bits: the first digit shifts out
                                           ));

}  // namespace
