// The program's clocks on the virtual clock.
#include <gtest/gtest.h>

#include "common/simulated_pc.h"
#include "pc/calendar.h"

namespace {

// Shows that the program's millisecond, second and calendar clocks follow one virtual clock, moved
// by hand here; the start falls on a whole second, so 61.5 s later the second counts read 61 more.
TEST(Clocks, TheProgramsClocksRunOnTheVirtualClock) {
    SimulatedPc pc({.clock_start_epoch = *sim::parse_local_time("2026-12-21T08:38:04")});
    char text[25];
    local_time_text(text);
    EXPECT_STREQ(text, "Mon Dec 21 08:38:04 2026");
    const uint32_t ms = time_ms();
    const uint32_t seconds = time_seconds();
    pc.machine().clock().advance_ns(61'500'000'000);
    EXPECT_GE(time_ms() - ms, 61'500u);
    EXPECT_LT(time_ms() - ms, 61'510u);
    EXPECT_EQ(time_seconds() - seconds, 61u);
    local_time_text(text);
    EXPECT_STREQ(text, "Mon Dec 21 08:39:05 2026");
}

// Nothing else moves the time here: the loop ends because reading the clock advances it.
TEST(Clocks, AWaitOnTheClockFinishesByItself) {
    SimulatedPc pc;
    const uint32_t start = time_ms();
    int polls = 0;
    while (time_ms() - start < 3000) ++polls;
    EXPECT_GT(polls, 1000);
}

}  // namespace
