// The 32-bit pattern copies fill whole 640-pixel lines (9FFh bytes wide) on
// every chip that offers them: what a KT-304 draws is what a KT-50X draws,
// through the ports and through the memory-mapped window.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bitblt/bitblt_board.h"
#include "diag/bitblt/blt_tests.h"
#include "session/session.h"

namespace {

constexpr uint32_t COMPARED_BYTES = 2u << 20;  // the KT-304's 2 MB

struct WideCase {
    const char* name;
    void (*test)();
    bool mmio;
};
void PrintTo(const WideCase& c, std::ostream* os) { *os << c.name; }

// Video memory at the test's wait for the operator.
std::vector<uint8_t> picture_of(const char* model, const WideCase& c) {
    BitbltBoard board({.model = model});
    session.use_mmio = c.mmio ? 1 : 0;
    std::vector<uint8_t> shown;
    board.pc().platform().set_wait_hook([&](const char*, const ScreenLabel&) {
        if (!shown.empty()) return;
        const std::span<const uint8_t> v = board.pc().machine().chip().vram();
        shown.assign(v.begin(), v.begin() + COMPARED_BYTES);
    });
    c.test();
    board.pc().platform().set_wait_hook({});
    session.use_mmio = 0;
    return shown;
}

class WidePatternCopy : public testing::TestWithParam<WideCase> {};

TEST_P(WidePatternCopy, Kt304DrawsWhatAKt50XDraws) {
    const std::vector<uint8_t> reference = picture_of("KT-50X", GetParam());
    const std::vector<uint8_t> kt304 = picture_of("KT-304", GetParam());
    ASSERT_EQ(reference.size(), COMPARED_BYTES);
    ASSERT_EQ(kt304.size(), COMPARED_BYTES);
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < COMPARED_BYTES; ++i)
        if (kt304[i] != reference[i] && differing++ == 0) first = i;
    EXPECT_EQ(differing, 0u) << "first at " << first;
    // The copy reaches the right end of its first line: 640 pixels of 4 bytes.
    EXPECT_NE(reference[524800 + 639 * 4] | reference[524800 + 639 * 4 + 1] | reference[524800 + 639 * 4 + 2], 0);
}

INSTANTIATE_TEST_SUITE_P(Tests, WidePatternCopy,
                         testing::Values(WideCase{"Pattern32Ports", blt_test_pattern_32, false},
                                         WideCase{"Pattern32Mmio", blt_test_pattern_32, true},
                                         WideCase{"Expand32Ports", blt_test_expand_32, false},
                                         WideCase{"Expand32Mmio", blt_test_expand_32, true}),
                         [](const testing::TestParamInfo<WideCase>& info) { return std::string(info.param.name); });

}  // namespace
