// The memory-clock test: SR1F stepped by the arrow keys under text mode 3,
// the range refused with a beep, the start value put back at Esc.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "common/simulated_pc.h"
#include "diag/clocks/clock_tests.h"
#include "session/session.h"
#include "video/vga_registers.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

struct MclkRun {
    std::string console;
    std::vector<uint8_t> sr1f_at_waits;
    uint8_t sr1f_after = 0;
    size_t tones = 0;
};

MclkRun run_mclk(uint8_t start, const char* keys) {
    SimulatedPc pc({.keys = keys});
    session = TestSession{};
    reset_session();
    unlock_extended();
    seq_write(0x1F, start);
    MclkRun run;
    pc.platform().set_wait_hook([&](const char*, const ScreenLabel&) { run.sr1f_at_waits.push_back(seq_read(0x1F)); });
    run_mclk_test();
    run.console = pc.console();
    run.sr1f_after = seq_read(0x1F);
    run.tones = pc.tones().size();
    return run;
}

TEST(MclkTest, ShowsTheClockStepsWithBitsSixAndSevenClearAndPutsTheByteBack) {
    const MclkRun run = run_mclk(0x5C, "Right Left Left Esc");
    EXPECT_THAT(run.console, HasSubstr("Mode 3, MCLK @ 50.114 MHz, SR1F [5:0] = 1Ch\n"
                                       "To adjust MHz, use the left and right arrow keys.\n"
                                       "Note:  Mode 3 is reset after each adjustment.\n"));
    EXPECT_THAT(run.console, HasSubstr("Mode 3, MCLK @ 51.903 MHz, SR1F [5:0] = 1Dh\n"));
    EXPECT_THAT(run.console, HasSubstr("Mode 3, MCLK @ 48.324 MHz, SR1F [5:0] = 1Bh\n"));
    EXPECT_THAT(run.sr1f_at_waits, ElementsAreArray({0x5C, 0x1D, 0x1C, 0x1B}));
    EXPECT_EQ(run.sr1f_after, 0x5C);
    EXPECT_EQ(run.tones, 0u);
}

struct RangeCase {
    uint8_t start;
    const char* keys;
};

// At either end of 21..45 the step only beeps (two tones) and the value stays.
TEST(MclkTest, StepsBeyondTheRangeOnlyBeep) {
    for (const RangeCase& c : {RangeCase{0x15, "Left Esc"}, RangeCase{0x2D, "Right Esc"}}) {
        SCOPED_TRACE(c.keys);
        const MclkRun run = run_mclk(c.start, c.keys);
        EXPECT_EQ(run.tones, 2u);
        EXPECT_THAT(run.sr1f_at_waits, ElementsAreArray({c.start, c.start}));
        EXPECT_EQ(run.sr1f_after, c.start);
    }
}

// Each arrow checks only the end it moves towards: a start value outside
// 21..45 steps back towards the range without a beep.
TEST(MclkTest, AStartOutsideTheRangeStepsBackIn) {
    struct Case {
        uint8_t start;
        const char* keys;
        uint8_t written;
    };
    for (const Case& c : {Case{0x0A, "Right Esc", 0x0B}, Case{0x32, "Left Esc", 0x31}}) {
        SCOPED_TRACE(c.keys);
        const MclkRun run = run_mclk(c.start, c.keys);
        EXPECT_EQ(run.tones, 0u);
        EXPECT_THAT(run.sr1f_at_waits, ElementsAreArray({c.start, c.written}));
        EXPECT_EQ(run.sr1f_after, c.start);
    }
}

TEST(MclkTest, TimedWaitsEndTheTest) {
    SimulatedPc pc;  // no keys: under /t the wait ends with Esc
    session = TestSession{};
    reset_session();
    session.script_delay = 1;
    run_mclk_test();
    EXPECT_THAT(pc.console(), HasSubstr("SR1F [5:0] = "));
}

}  // namespace
