// The frame around every pattern screen, on the simulated board: which
// timing calls each entry point makes before its mode set, the
// availability checks, the not-available report and the end of a screen.
#include "diag/patterns/pattern_frame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "patterns/pattern_board.h"
#include "session/session.h"

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The draw callback is a plain function, so its results go into globals; start() empties both
// lists and each case sees just its own draws.
std::vector<uint16_t> drawn;       // modes the draw callback saw
std::vector<uint8_t> drawn_in;     // 0449h while it drew
// record_draw() is handed only a mode and finds the board through this pointer, so start() has to
// run before any frame that draws.
PatternBoard* board_now = nullptr;

void record_draw(uint16_t mode) {
    drawn.push_back(mode);
    // Read during the callback because the frame is back in mode 3 by the time it returns to the
    // test.
    drawn_in.push_back(board_now->bda_mode());
}

struct FrameFixture : ::testing::Test {
    void start(const PatternBoardOptions& options = {}) {
        // emplace() destroys the old board before it builds the next, so a loop may call start()
        // for every case. References into the previous board's log, waits or snapshots must not be
        // used after that.
        board.emplace(options);
        board_now = &*board;
        drawn.clear();
        drawn_in.clear();
    }
    std::optional<PatternBoard> board;
};

// The calls up to the pattern's own mode set.
std::vector<std::string> calls_before_draw(const std::vector<std::string>& calls) {
    std::vector<std::string> out;
    for (const std::string& c : calls) {
        out.push_back(c);
        // The mode set is copied before the loop ends: "A2 al=03", "A3 al=00", "mode 58", "mode
        // 03" gives the first three. A list without a mode set comes back whole.
        if (c.rfind("mode ", 0) == 0) break;
    }
    return out;
}

// The three numbers go to run_pattern_frame() unchanged, and calls lists what must come out, up to
// and including the mode set. The variant is not simply copied into A3h: mode 76h with timing 7,
// variant 0 gives A3 al=01, and mode 75h with 7, 5 gives A3 al=00.
struct TimingCase {
    PatternEntry entry;
    uint16_t mode, timing, variant;
    std::vector<std::string> calls;
};

// The menu items and script names send these; the rate rows (variant 8 or
// 9 on their own modes) go through A4h, everything else through A2h/A3h.
const TimingCase TIMING_CASES[] = {
    {PatternEntry::Color16, 0x58, 3, 0, {"A2 al=03", "A3 al=00", "mode 58"}},
    {PatternEntry::Color16, 0x58, 1, 9, {"A4 al=01 bh=04", "mode 58"}},
    {PatternEntry::Color16, 0x5D, 4, 9, {"A2 al=04", "A3 al=09", "mode 5D"}},
    {PatternEntry::Color256, 0x5C, 1, 3, {"A2 al=01", "A3 al=03", "mode 5C"}},
    {PatternEntry::Color256, 0x5F, 0, 9, {"A4 al=10", "AF al=02", "mode 5F"}},
    {PatternEntry::Color256, 0x6D, 3, 9, {"A4 al=03 ch=30", "mode 6D"}},
    {PatternEntry::Color256, 0x6D, 3, 8, {"A4 al=03 ch=10", "mode 6D"}},
    {PatternEntry::Color256, 0x60, 2, 9, {"A4 al=02 bh=50", "mode 60"}},
    {PatternEntry::Color256, 0x5C, 4, 9, {"A2 al=04", "A3 al=09", "mode 5C"}},
    {PatternEntry::HiColor, 0x65, 1, 9, {"A4 al=01 bh=04", "mode 65"}},
    {PatternEntry::HiColor, 0x64, 0, 9, {"A4 al=10", "AF al=02", "mode 64"}},
    {PatternEntry::HiColor, 0x66, 4, 1, {"A2 al=04", "A3 al=01", "mode 66"}},
    {PatternEntry::TrueColor, 0x71, 3, 0, {"A2 al=03", "A3 al=00", "mode 71"}},
    {PatternEntry::TrueColor, 0x70, 0, 9, {"A2 al=00", "A3 al=09", "mode 70"}},
    {PatternEntry::Bits32, 0x76, 7, 0, {"A2 al=07", "A3 al=01", "mode 76"}},
    {PatternEntry::Bits32, 0x76, 3, 0, {"A2 al=03", "A3 al=00", "mode 76"}},
    {PatternEntry::Bits32, 0x75, 7, 5, {"A2 al=07", "A3 al=00", "mode 75"}},
};

TEST_F(FrameFixture, TimingCallsPrecedeTheModeSetAndTheFrameEndsInMode3) {
    for (const TimingCase& c : TIMING_CASES) {
        SCOPED_TRACE(c.calls.back());
        start();
        run_pattern_frame(c.entry, c.mode, c.timing, c.variant, record_draw);
        const std::vector<std::string> calls = board->log().timing_and_mode_calls();
        // Only the calls are compared here, not whether anything was drawn: the 76h rows make
        // their timing calls and mode set although the frame then refuses the mode.
        EXPECT_THAT(calls_before_draw(calls), ElementsAreArray(c.calls));
        // Has to stop the test on an empty list, since back() on an empty vector is undefined.
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(), "mode 03");
        EXPECT_EQ(board->bda_mode(), 3);
    }
}

TEST_F(FrameFixture, AnAvailableModeIsDrawnWhileCurrentAndWaitedOnOnce) {
    start();
    run_pattern_frame(PatternEntry::Color256, 0x5F, 3, 0, record_draw);
    // Both lists must hold exactly one entry, so a second draw would fail as well as a draw in
    // another mode.
    EXPECT_THAT(drawn, ElementsAreArray({uint16_t{0x5F}}));
    EXPECT_THAT(drawn_in, ElementsAreArray({uint8_t{0x5F}}));
    EXPECT_EQ(board->pc().waits().size(), 1u);
    EXPECT_THAT(board->pc().console(), Not(HasSubstr("is not available")));
}

// One refusal: the board, the screen asked for, and the complete console text it must produce,
// newline included.
struct UnavailableCase {
    std::string model;
    uint32_t memory_kb;
    PatternEntry entry;
    uint16_t mode;
    const char* line;
};

// 72h and 76h are refused by the frame itself even on a board that has
// them; the others are modes the chip lacks or whose screen does not fit.
const UnavailableCase UNAVAILABLE[] = {
    {"KT-50X", 0, PatternEntry::Bits32, 0x72, "800x600, 16M (32-bit), (Mode 72h), is not available...\n"},
    {"KT-50X", 0, PatternEntry::Bits32, 0x76, "640x480, 16M (32-bit), (Mode 76h), is not available...\n"},
    {"KT-102", 0, PatternEntry::Color256, 0x6D, "1280x1024x256 (Mode 6Dh), is not available...\n"},
    {"KT-205", 512, PatternEntry::Color256, 0x60, "1024x768x256 (Mode 60h), is not available...\n"},
    {"KT-201", 0, PatternEntry::HiColor, 0x64, "640x480, 64K Color, (Mode 64h), is not available...\n"},
    {"KT-102", 0, PatternEntry::Color16, 0x6C, "1280x1024x16 (Mode 6Ch), is not available...\n"},
};

TEST_F(FrameFixture, AModeThatDidNotTakeIsReportedAndStillWaitedOn) {
    for (const UnavailableCase& c : UNAVAILABLE) {
        SCOPED_TRACE(c.line);
        start({.model = c.model, .memory_kb = c.memory_kb});
        // Emptied after start() because the text is compared whole below, and anything printed
        // earlier would break the match.
        board->pc().clear_console();
        run_pattern_frame(c.entry, c.mode, 3, 0, record_draw);
        EXPECT_TRUE(drawn.empty());
        EXPECT_EQ(board->pc().console(), c.line);
        // The operator still gets one wait, so the report can be read before the screen goes back
        // to mode 3.
        EXPECT_EQ(board->pc().waits().size(), 1u);
        EXPECT_EQ(board->bda_mode(), 3);
    }
}

TEST_F(FrameFixture, DuringASignaturePassTheHookTakesThePlaceOfTheWait) {
    start();
    // Set after start(), whose board runs the session start-up; the flags then apply to this frame
    // alone.
    session.signature_tests = 1;
    // Storing a reference: the hook itself neither shows nor reports anything.
    session.signature_output = 1;
    session.store_reference = 1;
    run_pattern_frame(PatternEntry::Color16, 0x58, 3, 0, record_draw);
    // The picture is still drawn once; only the wait is gone.
    EXPECT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(board->pc().waits().empty());
}

TEST_F(FrameFixture, AnySignatureValueButOneWaitsForTheOperator) {
    start();
    // The flag is compared with 1, not tested for non-zero: 2 behaves like an ordinary run and
    // waits once.
    session.signature_tests = 2;
    finish_pattern(3);
    EXPECT_EQ(board->pc().waits().size(), 1u);
}

TEST_F(FrameFixture, WideScreensSelectTheirRateAfterTheModeSet) {
    start();
    run_wide_pattern_frame(0x78, 800, 3, record_draw);
    // The wide frame sends nothing ahead of its mode set, unlike the ordinary frame, whose timing
    // calls come first.
    EXPECT_THAT(calls_before_draw(board->log().timing_and_mode_calls()), ElementsAreArray({"mode 78"}));
    const std::vector<std::string> calls = board->log().timing_and_mode_calls();
    ASSERT_GE(calls.size(), 2u);
    // The rate goes out in a register that depends on the width: 800 with rate 3 sends al=01,
    // bh=03, while 1152 with rate 30h below sends al=03, ch=30.
    EXPECT_EQ(calls[1], "A4 al=01 bh=03");
    EXPECT_THAT(drawn, ElementsAreArray({uint16_t{0x78}}));

    start();
    run_wide_pattern_frame(0x7E, 1152, 0x30, record_draw);
    EXPECT_EQ(board->log().timing_and_mode_calls()[1], "A4 al=03 ch=30");
}

TEST_F(FrameFixture, AWideScreenTheBoardLacksMakesNoTimingCall) {
    start({.model = "KT-205"});
    board->pc().clear_console();
    run_wide_pattern_frame(0x79, 1024, 0x20, record_draw);
    // The match is exact: mode 79h is requested, then mode 3 is set twice, with no A4h call in
    // between.
    EXPECT_THAT(board->log().timing_and_mode_calls(), ElementsAreArray({"mode 79", "mode 03", "mode 03"}));
    EXPECT_EQ(board->pc().console(), "1024x768, 16M (24-bit), (Mode 79h), is not available...\n");
    EXPECT_TRUE(drawn.empty());
}

TEST(PatternLabels, EveryLabelNamesItsOwnMode) {
    for (uint16_t mode = 0; mode < 0x100; ++mode) {
        const char* label = pattern_mode_label(mode);
        // Modes without a label are passed over, so this loop checks the labels that exist and
        // does not notice one that is absent.
        if (label == nullptr) continue;
        char tail[16];
        // For mode 5Ch the label has to end in "(Mode 5Ch)"; the hexadecimal digits are upper case
        // and always two.
        std::snprintf(tail, sizeof tail, "(Mode %02Xh)", mode);
        EXPECT_THAT(label, ::testing::EndsWith(tail));
    }
    // Pins the null result for a mode without a label, which callers have to expect.
    EXPECT_EQ(pattern_mode_label(0x13), nullptr);
}

}  // namespace
