// The start address is taken at the start of the vertical retrace, the
// preset row scan and pixel panning at the start of a frame: what a frame
// shows depends on when in the raster the registers were written.
#include <gtest/gtest.h>

#include <cmath>

#include "common/chip_on_desk.h"
#include "common/vga_fixture.h"

namespace {

using display_test::ChipOnDesk;
using display_test::StandardMode;
using display_test::VgaBoard;

struct Raster {
    uint64_t period_ns;
    uint64_t retrace_ns;  // from the start of a frame
};

// Mode 3, settled at the start of a frame, with the registers of every
// later write at their reset values of mode 3.
Raster mode3_at_frame_start(ChipOnDesk& desk) {
    desk.program(VgaBoard(StandardMode::Text3).state);
    const sim::DisplayTiming t = desk.chip.timing();
    const auto period = static_cast<uint64_t>(t.frame_period_ns);
    const auto retrace = static_cast<uint64_t>(t.frame_period_ns * t.v_retrace_start / t.v_total);
    desk.clock.advance_ns(2 * period - desk.clock.now_ns() % period);
    return {period, retrace};
}

struct LatchCase {
    const char* name;
    bool start_address;     // else AR13
    double write_phase;     // of the frame, when the register is written
    double look_phases[3];  // when the frame is looked at, from the same frame start
    bool shows_new[3];
};
void PrintTo(const LatchCase& c, std::ostream* os) { *os << c.name; }

class DisplayLatches : public ::testing::TestWithParam<LatchCase> {};

TEST_P(DisplayLatches, NewValueShowsFromTheFrameAfterItsLatchPoint) {
    const LatchCase& c = GetParam();
    ChipOnDesk desk;
    const Raster r = mode3_at_frame_start(desk);
    const uint64_t frame_start = desk.clock.now_ns();
    const double retrace_phase = static_cast<double>(r.retrace_ns) / static_cast<double>(r.period_ns);
    ASSERT_GT(retrace_phase, 0.5);
    ASSERT_LT(retrace_phase, 1.0);

    const sim::DisplayLatches before = desk.chip.display_latches(frame_start);
    desk.clock.advance_ns(static_cast<uint64_t>(c.write_phase * r.period_ns));
    if (c.start_address) {
        desk.chip.io_write_word(0x3D4, 0x120C);
        desk.chip.io_write_word(0x3D4, 0x340D);
    } else {
        desk.chip.io_read(0x3DA);
        desk.chip.io_write(0x3C0, 0x33);
        desk.chip.io_write(0x3C0, 0x03);
    }
    for (int i = 0; i < 3; ++i) {
        const uint64_t look = frame_start + static_cast<uint64_t>(c.look_phases[i] * r.period_ns);
        const sim::DisplayLatches v = desk.chip.display_latches(look);
        if (c.start_address) {
            EXPECT_EQ(v.start_high << 8 | v.start_low, c.shows_new[i] ? 0x1234 : before.start_high << 8 | before.start_low)
                << c.name << " look " << i;
            EXPECT_EQ(v.panning, before.panning);
        } else {
            EXPECT_EQ(v.panning, c.shows_new[i] ? 0x03 : before.panning) << c.name << " look " << i;
        }
    }
}

// Mode 3's retrace starts at line 412 of 449: phase 0.92.
INSTANTIATE_TEST_SUITE_P(
    Raster, DisplayLatches,
    ::testing::Values(
        LatchCase{"start_in_display", true, 0.2, {0.3, 0.95, 1.1}, {false, false, true}},
        LatchCase{"start_in_retrace", true, 0.95, {0.97, 1.5, 2.1}, {false, false, true}},
        LatchCase{"panning_in_display", false, 0.2, {0.3, 0.95, 1.1}, {false, false, true}},
        LatchCase{"panning_in_retrace", false, 0.95, {0.97, 1.01, 1.5}, {false, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// The frame itself follows: a start address one row on shows row 1 at the top.
TEST(DisplayLatchesInTheFrame, StartAddressMovesThePicture) {
    ChipOnDesk desk;
    const Raster r = mode3_at_frame_start(desk);
    for (uint32_t i = 0; i < 160; ++i) {
        desk.chip.mem_write(0xB8000 + 2 * i, i < 80 ? 'A' : 'W');
        desk.chip.mem_write(0xB8000 + 2 * i + 1, 0x07);
    }
    const sim::RawFrame row1 = [&] {
        sim::RawFrame f;
        sim::render_chip(desk.chip, desk.clock.now_ns(), f);
        return f;
    }();
    desk.chip.io_write_word(0x3D4, 0x500D);  // start = 80: one row of 80 cells
    const sim::RawFrame same = desk.frame();
    desk.clock.advance_ns(r.period_ns);
    const sim::RawFrame next = desk.frame();
    EXPECT_EQ(same.pixels, row1.pixels);
    for (int x = 0; x < 720; ++x) EXPECT_EQ(next.at(x, 4), row1.at(x, 16 + 4)) << x;
}

}  // namespace
