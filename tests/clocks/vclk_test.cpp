// The pixel-clock test: mode 71h at its own clock until the first arrow
// key, then the table's SR0E/SR1E pair per step; the raster (and so the
// retrace the program can see) follows the new clock; the range ends beep;
// text mode 3 at the standard clock afterwards.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <vector>

#include "chip/pixel_clock.h"
#include "common/retrace_period.h"
#include "common/simulated_pc.h"
#include "display/monitor_sync.h"
#include "diag/clocks/clock_tests.h"
#include "driver/menu/menu_actions.h"
#include "platform/bios_data_area.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct Pair {
    uint8_t sr0e, sr1e;
    bool operator==(const Pair&) const = default;
};

struct VclkWait {
    Pair pair;
    double retrace_ns;
    bool monitor_locked;
};

struct VclkRun {
    std::vector<VclkWait> waits;  // the state at each key wait
    size_t tones = 0;
    uint8_t mode_after = 0;
    uint8_t sr1f_before = 0, sr1f_after = 0;
    double retrace_after_ns = 0;
};

VclkRun run_vclk(const char* keys, SimulatedPcOptions options = {}, void (*test)() = run_vclk_test) {
    options.keys = keys;
    SimulatedPc pc(options);
    session = TestSession{};
    reset_session();
    unlock_extended();
    VclkRun run;
    run.sr1f_before = seq_read(0x1F);
    pc.platform().set_wait_hook([&](const char*, const ScreenLabel&) {
        run.waits.push_back({{seq_read(0x0E), seq_read(0x1E)}, retrace_period_ns(pc),
                             sim::monitor_locks(pc.machine().chip().timing())});
    });
    test();
    pc.platform().set_wait_hook({});
    run.tones = pc.tones().size();
    run.mode_after = peek_byte(0x40, bda::VIDEO_MODE);
    run.sr1f_after = seq_read(0x1F);
    run.retrace_after_ns = retrace_period_ns(pc);
    return run;
}

double pair_hz(Pair p) { return sim::pixel_clock::frequency_hz(p.sr0e, p.sr1e); }

TEST(VclkTest, FirstStepWritesThe74MHzPairAndTheRetraceFollowsTheClock) {
    const VclkRun run = run_vclk("Left Right Esc");
    ASSERT_EQ(run.waits.size(), 3u);
    const Pair own = run.waits[0].pair;
    EXPECT_NE(own, (Pair{0x5D, 0x24})) << "the mode's own clock is not the 74 MHz row";
    EXPECT_EQ(run.waits[1].pair, (Pair{0x5D, 0x24}));
    EXPECT_EQ(run.waits[2].pair, (Pair{0x6E, 0x2A}));  // 75 MHz now written

    // Same CRTC, new clock: the frame lasts as much longer as the clock is slower.
    for (size_t i = 1; i < run.waits.size(); ++i) {
        const double expected = run.waits[0].retrace_ns * pair_hz(own) / pair_hz(run.waits[i].pair);
        EXPECT_NEAR(run.waits[i].retrace_ns, expected, expected * 0.005) << "wait " << i;
    }
    EXPECT_GT(std::fabs(run.waits[1].retrace_ns - run.waits[0].retrace_ns), run.waits[0].retrace_ns * 0.01);
    EXPECT_EQ(run.tones, 0u);
}

TEST(VclkTest, EscLeavesTextModeAtTheStandardClockAndSr1fUntouched) {
    SimulatedPc reference;
    set_bios_mode(3);
    const double mode3_ns = retrace_period_ns(reference);

    const VclkRun run = run_vclk("Right Right Right Esc");
    EXPECT_EQ(run.mode_after, 3);
    EXPECT_NEAR(run.retrace_after_ns, mode3_ns, mode3_ns * 0.001);
    EXPECT_EQ(run.sr1f_after, run.sr1f_before);
}

// A 24-bit pixel takes three clocks: mode 71h's own 640x480 at 60 Hz runs
// on about 75 MHz, and below 72 MHz the lines come slower than the
// monitor's 30 kHz, so it blanks.
TEST(VclkTest, TheMonitorKeepsThePictureDownTo72MHz) {
    const VclkRun run = run_vclk("Left Left Left Left Esc");
    ASSERT_EQ(run.waits.size(), 5u);
    EXPECT_NEAR(pair_hz(run.waits[0].pair) / 1e6, 75.5, 0.5) << "mode 71h's own clock";
    const bool expected[] = {true, true, true, true, false};  // 75 (own), 74, 73, 72, 71 MHz
    for (size_t i = 0; i < run.waits.size(); ++i) EXPECT_EQ(run.waits[i].monitor_locked, expected[i]) << "wait " << i;
}

// Steps past 65 or 95 MHz only beep (two tones each) and write nothing.
TEST(VclkTest, StepsBeyondTheRangeOnlyBeep) {
    struct RangeCase {
        const char* keys;
        size_t steps;  // the wait after the last step shows the end of the range
        Pair end;
    };
    for (const RangeCase& c : {RangeCase{"Left Left Left Left Left Left Left Left Left Left Left Esc", 10, {0x76, 0x34}},
                               RangeCase{"Right Right Right Right Right Right Right Right Right Right Right Right "
                                         "Right Right Right Right Right Right Right Right Right Esc",
                                         20, {0x7E, 0x26}}}) {
        SCOPED_TRACE(c.keys);
        const VclkRun run = run_vclk(c.keys);
        EXPECT_EQ(run.tones, 2u);
        ASSERT_EQ(run.waits.size(), c.steps + 2);
        EXPECT_EQ(run.waits[c.steps].pair, c.end);
        EXPECT_EQ(run.waits[c.steps + 1].pair, c.end);
    }
}

TEST(VclkTest, OtherKeysChangeNothing) {
    const VclkRun run = run_vclk("Up Enter a Esc");
    ASSERT_EQ(run.waits.size(), 4u);
    for (const VclkWait& w : run.waits) EXPECT_EQ(w.pair, run.waits[0].pair);
    EXPECT_EQ(run.tones, 0u);
}

TEST(VclkTest, WithoutMode71hOneWaitThenTextMode) {
    const VclkRun run = run_vclk("Left Esc", {.memory_kb = 512});
    EXPECT_EQ(run.waits.size(), 1u);
    EXPECT_EQ(run.mode_after, 3);
    EXPECT_EQ(run.tones, 0u);
}

TEST(VclkTest, RunsFromItsMainMenuRow) {
    const VclkRun run = run_vclk("Left Esc", {}, [] {
        session.menu_mode = 1;
        run_right_item(23);
    });
    ASSERT_EQ(run.waits.size(), 2u);
    EXPECT_EQ(run.waits[1].pair, (Pair{0x5D, 0x24}));
}

TEST(VclkTest, TimedWaitsEndTheTest) {
    SimulatedPc pc;  // no keys: under /t the wait ends with Esc
    session = TestSession{};
    reset_session();
    session.script_delay = 1;
    run_vclk_test();
    EXPECT_EQ(peek_byte(0x40, bda::VIDEO_MODE), 3);
}

}  // namespace
