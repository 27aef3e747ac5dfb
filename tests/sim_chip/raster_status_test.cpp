// The status read's cached span against the beam position worked out
// afresh at every nanosecond: the same bits at every time a program may
// read, across line, blanking, retrace and frame edges.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "chip/display_timing.h"
#include "chip/raster_status.h"

namespace {

// Gives the cached status read and the direct calculation the same timing and time, and demands
// equal bytes. Each raster row is turned into a timing, and each test starts a new status object,
// so the span it holds comes from that test's own reads. The parameterised tests move time
// forward, once in uneven steps over several frames and once by single nanoseconds across a frame
// edge. The last two tests cover a replaced timing and a step back in time.
struct Raster {
    const char* name;
    double pixel_clock_hz;
    uint32_t h_total, h_display, v_total, v_display, v_retrace_start, v_retrace_end;
};

void PrintTo(const Raster& r, std::ostream* os) { *os << r.name; }

sim::DisplayTiming timing_of(const Raster& r) {
    sim::DisplayTiming t;
    t.pixel_clock_hz = r.pixel_clock_hz;
    t.h_total = r.h_total;
    t.h_display = r.h_display;
    t.v_total = r.v_total;
    t.v_display = r.v_display;
    t.v_retrace_start = r.v_retrace_start;
    t.v_retrace_end = r.v_retrace_end;
    // The cast makes the whole product floating point. The period has to agree with the totals and
    // the clock: 800 x 525 dots at 25175000 Hz give about 16683217 ns.
    t.frame_period_ns = static_cast<double>(r.h_total) * r.v_total * 1e9 / r.pixel_clock_hz;
    return t;
}

// The two single tests at the end take RASTERS[1] by position and rely on its geometry, so a row
// added before it would change what they check.
const Raster RASTERS[] = {
    {"vga_text_70hz", 28322000, 900, 720, 449, 400, 412, 414},
    {"vga_graphics_60hz", 25175000, 800, 640, 525, 480, 490, 492},
    {"svga_56hz", 36000000, 1024, 800, 625, 600, 601, 603},
    {"a_third_of_the_clock_24bit", 75500000 / 3.0, 800, 640, 525, 480, 490, 492},
    {"retrace_wraps_past_the_total", 25175000, 800, 640, 525, 480, 520, 530},
    {"display_wider_than_the_line", 25175000, 400, 640, 100, 80, 90, 92},
    {"display_taller_than_the_frame", 25175000, 400, 320, 100, 200, 90, 92},
    {"retrace_in_the_active_lines", 25175000, 400, 320, 100, 80, 10, 20},
    {"a_slow_free_running_clock", 7159090, 260, 200, 3, 1, 1, 2},
};

class RasterStatusMatches : public testing::TestWithParam<Raster> {};

TEST_P(RasterStatusMatches, EveryReadAsTheBeamPositionGives) {
    const sim::DisplayTiming t = timing_of(GetParam());
    sim::RasterStatus status;
    // Reads at uneven gaps, from back-to-back to over a line, past three
    // frame edges; a fixed sequence, so a failure repeats.
    uint64_t now = 0, seed = 12345;
    const uint64_t end = static_cast<uint64_t>(t.frame_period_ns * 3.2);
    while (now < end) {
        ASSERT_EQ(status.at(t, now), sim::raster_status_bits(t, now)) << "at " << now << " ns";
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        const uint64_t r = seed >> 33;
        // One value in eight takes the long gap, 0 to 39992 ns. That exceeds the longest line here
        // (260 dots at 7159090 Hz, about 36.3 us), and a gap of 0 reads the same time twice.
        now += (r & 7) == 0 ? r % 40000 : 1 + r % 300;
    }
}

TEST_P(RasterStatusMatches, EachNanosecondAroundTheFrameEdge) {
    const sim::DisplayTiming t = timing_of(GetParam());
    sim::RasterStatus status;
    // The loop's start is an unsigned subtraction, so two frames must last more than 3000 ns; the
    // shortest raster, 3 lines of 260 dots, gives about 217900 ns.
    const uint64_t edge = static_cast<uint64_t>(t.frame_period_ns * 2);
    for (uint64_t now = edge - 3000; now < edge + 3000; ++now)
        ASSERT_EQ(status.at(t, now), sim::raster_status_bits(t, now)) << "at " << now << " ns";
}

INSTANTIATE_TEST_SUITE_P(Rasters, RasterStatusMatches, testing::ValuesIn(RASTERS),
                         [](const testing::TestParamInfo<Raster>& info) { return std::string(info.param.name); });

TEST(RasterStatus, ForgetsTheSpanWhenTheTimingChanges) {
    sim::DisplayTiming stopped;  // no clock: 01h for ever
    sim::RasterStatus status;
    EXPECT_EQ(status.at(stopped, 1000), 0x01);
    const sim::DisplayTiming running = timing_of(RASTERS[1]);
    // Both timings are read at the same 1000 ns, so a span kept from the stopped clock would still
    // answer 01h here.
    status.forget();
    EXPECT_EQ(status.at(running, 1000), sim::raster_status_bits(running, 1000));
    EXPECT_EQ(status.at(running, 1000), 0x00);  // in the first active line
}

TEST(RasterStatus, AnEarlierTimeIsWorkedOutAfresh) {
    const sim::DisplayTiming t = timing_of(RASTERS[1]);
    sim::RasterStatus status;
    const uint64_t in_retrace = static_cast<uint64_t>(491 * 800 * 1e9 / 25175000);
    EXPECT_EQ(status.at(t, in_retrace), 0x09);
    EXPECT_EQ(status.at(t, 1000), 0x00);
}

}  // namespace
