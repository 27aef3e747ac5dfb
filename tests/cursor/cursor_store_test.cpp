// The program's cursor patterns as the chip shows them: the numbered
// patterns written through the store bank of each memory size and layout
// come out as the two digit glyphs at the cursor's place; the digit glyphs
// themselves; and the bounded retrace wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "cursor/cursor_board.h"
#include "diag/cursor/cursor_mode_screen.h"
#include "diag/cursor/cursor_patterns.h"
#include "diag/cursor/cursor_registers.h"
#include "diag/cursor/cursor_frame.h"
#include "driver/registry/dispatcher.h"
#include "output/screen_lib.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_modes.h"

namespace {

using cursor_test::CursorBoard;

uint16_t glyph_row(int digit, int row) {
    const uint8_t* g = digit_glyph(digit);
    return static_cast<uint16_t>(g[2 * row] | g[2 * row + 1] << 8);
}

// The cursor colour mark numbered pattern n shows at cell (c, r): 0 none,
// 1 colour 0, 2 colour 1, from the glyph rows (plane 0 rows 0-31, plane 1
// rows 32-63), tens digit left, units right; 64x64 repeats the 32x32 image
// across and down.
int expected_mark(int n, int c, int r) {
    const int digit = (c % 32) < 16 ? n / 10 : n % 10;
    const int bit = 15 - (c % 16);
    const bool p0 = (glyph_row(digit, r % 32) >> bit) & 1;
    const bool p1 = (glyph_row(digit, 32 + r % 32) >> bit) & 1;
    return p1 ? (p0 ? 2 : 1) : 0;
}

TEST(DigitGlyphs, WhiteDigitsOnABlackPlateWithoutInvertingPixels) {
    for (int d = 0; d < 10; ++d) {
        int ink = 0;
        for (int r = 0; r < 32; ++r) {
            const uint16_t p0 = glyph_row(d, r), p1 = glyph_row(d, 32 + r);
            EXPECT_EQ(p0 & ~p1, 0) << "digit " << d << " row " << r << ": a plane-0 dot off the plate inverts";
            ink += __builtin_popcount(p0);
        }
        EXPECT_GT(ink, 40) << "digit " << d;
        for (int e = 0; e < d; ++e) {
            bool differ = false;
            for (int r = 0; r < 32; ++r) differ |= glyph_row(d, r) != glyph_row(e, r);
            EXPECT_TRUE(differ) << d << " and " << e << " look the same";
        }
    }
}

struct StoreCase {
    const char* model;
    uint32_t memory_kb;
    uint8_t mode;   // 12h: planar layout at F000h; else packed at C000h (E000h on a KT-60X)
    bool large;
    int pattern;
};

void PrintTo(const StoreCase& c, std::ostream* os) {
    *os << c.model << " " << c.memory_kb << "K mode " << std::hex << int(c.mode) << (c.large ? " 64x64" : " 32x32");
}

class NumberedPatterns : public ::testing::TestWithParam<StoreCase> {};

TEST_P(NumberedPatterns, ShowTheirNumberWhereTheCursorIs) {
    const StoreCase& c = GetParam();
    CursorBoard board({.model = c.model, .memory_kb = c.memory_kb});
    session.cursor_variant = c.large ? 7 : 3;
    if (c.mode == 0x12) {
        scr_set_video_mode(0x12);
        write_numbered_patterns(true, PLANAR_STORE_OFFSET);
    } else {
        set_bios_mode(c.mode);
        ASSERT_EQ(board.bios_mode(), c.mode);
        write_mode_numbered_patterns();
    }
    cursor_black_and_white();
    cursor_set_pattern(static_cast<uint8_t>(c.pattern));
    cursor_set_position(101, 61);
    cursor_enable(true);
    const sim::RawFrame f = board.frame_now();
    const int size = c.large ? 64 : 32;
    ASSERT_EQ(f.cursor_colours.size, size);
    int wrong = 0;
    for (int r = 0; r < size; ++r)
        for (int col = 0; col < size; ++col)
            if (f.cursor_colours.at(101 + col, 61 + r) != expected_mark(c.pattern, col, r)) ++wrong;
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryStore, NumberedPatterns,
    ::testing::Values(StoreCase{"KT-202", 256, 0x12, false, 37}, StoreCase{"KT-202", 512, 0x12, false, 63},
                      StoreCase{"KT-202", 1024, 0x12, false, 37}, StoreCase{"KT-202", 1024, 0x12, true, 12},
                      StoreCase{"KT-50X", 2048, 0x12, true, 15}, StoreCase{"KT-50X", 4096, 0x12, false, 48},
                      StoreCase{"KT-202", 1024, 0x5F, false, 21}, StoreCase{"KT-50X", 2048, 0x64, true, 9},
                      StoreCase{"KT-50X", 4096, 0x76, false, 50}, StoreCase{"KT-50X", 4096, 0x5F, true, 3},
                      StoreCase{"KT-60X", 2048, 0x5F, false, 31}, StoreCase{"KT-60X", 2048, 0x66, true, 7},
                      // 3 MB: the store at the top of the first 2 MB in both layouts.
                      StoreCase{"KT-205", 3072, 0x12, false, 44}, StoreCase{"KT-50X", 3072, 0x12, true, 13},
                      StoreCase{"KT-304", 3072, 0x5F, false, 27}, StoreCase{"KT-50X", 3072, 0x64, true, 6}));

// The cursor tests of the dispatcher (entries 60-67) on a 3 MB board show
// the cursor a 2 MB board shows (the tests measure the cursor memory flag
// themselves; the store rows above cover the other chips).
TEST(ThreeMegabyteBoards, EveryCursorEntryShowsTheCursorOfATwoMegabyteBoard) {
    for (const char* model : {"KT-205"}) {
        std::vector<std::vector<uint8_t>> shown[2];
        for (int board_index = 0; board_index < 2; ++board_index) {
            CursorBoard board({.model = model, .memory_kb = board_index == 0 ? 2048u : 3072u});
            for (int entry = 60; entry <= 67; ++entry) run_test(entry);
            for (const sim::RawFrame& f : board.frames()) {
                if (f.cursor_colours.size == 0) continue;
                shown[board_index].emplace_back(std::begin(f.cursor_colours.cell), std::end(f.cursor_colours.cell));
            }
        }
        ASSERT_EQ(shown[0].size(), 8u) << model << ": one cursor picture per entry";
        ASSERT_EQ(shown[1].size(), shown[0].size()) << model;
        for (size_t i = 0; i < shown[0].size(); ++i) {
            EXPECT_EQ(shown[1][i], shown[0][i]) << model << " entry " << 60 + i;
            // The inverted test's cursor inverts the picture rather than
            // colouring it, and the X/Y test ends with the cursor at the edge.
            if (i % 4 >= 2) continue;
            EXPECT_NE(std::count(shown[1][i].begin(), shown[1][i].end(), 0), static_cast<long>(shown[1][i].size()))
                << model << " entry " << 60 + i << ": the cursor shows something";
        }
    }
}

TEST(NumberedPatterns, KtSixtyXSetsTheFetchBurstFor64x64Only) {
    CursorBoard board({.model = "KT-60X"});
    set_bios_mode(0x5F);
    session.cursor_variant = 7;
    write_mode_numbered_patterns();
    EXPECT_EQ(board.chip().state().seq[0x21] & 0x10, 0x10);
    session.cursor_variant = 3;
    write_mode_numbered_patterns();
    EXPECT_EQ(board.chip().state().seq[0x21] & 0x10, 0x00);
}

TEST(RetraceStartWait, EndsAtTheNextRetraceOrWithinItsLimit) {
    struct Row {
        const char* fault;  // empty: a good board
        uint32_t at_least_ms, at_most_ms;
    };
    const Row rows[] = {
        {"", 0, 20},                                                   // within one 60 Hz frame
        {"STATUS=01", RETRACE_START_LIMIT_MS, RETRACE_START_LIMIT_MS + 10},  // retrace never comes
        {"STATUS=09", RETRACE_START_LIMIT_MS, RETRACE_START_LIMIT_MS + 10},  // retrace never ends
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fault);
        CursorBoard board({.faults = *r.fault ? std::vector<std::string>{r.fault} : std::vector<std::string>{}});
        scr_set_video_mode(0x12);
        const uint32_t start = time_ms();
        wait_retrace_start();
        const uint32_t took = time_ms() - start;
        EXPECT_GE(took, r.at_least_ms);
        EXPECT_LE(took, r.at_most_ms);
        if (!*r.fault) {
            EXPECT_TRUE(port_in(0x3DA) & 0x08) << "returns at the start of a retrace";
        }
    }
}

}  // namespace
