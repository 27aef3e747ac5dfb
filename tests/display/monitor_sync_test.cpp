// The monitor locks to every raster the video BIOS makes and blanks when a
// program drives the pixel clock beyond its range, while the chip's raster
// (and so the retrace a program polls) keeps running at the chip's rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bios/mode_table.h"
#include "board/board_config.h"
#include "bios/monitor_timings.h"
#include "common/retrace_period.h"
#include "common/simulated_pc.h"
#include "diag/clocks/clock_tests.h"
#include "display/chip_display.h"
#include "display/monitor_sync.h"
#include "platform/platform.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {

using sim::bios::Refresh;
using sim::bios::Resolution;

// Every row of the BIOS's timing table, at every rate it can be asked for.
TEST(MonitorSync, TheRangeHoldsEveryTimingTheBiosHas) {
    for (int r = 0; r <= static_cast<int>(Resolution::R1280x1024); ++r) {
        for (int f = 0; f <= static_cast<int>(Refresh::Hz85); ++f) {
            const sim::bios::MonitorTiming& t =
                sim::bios::monitor_timing(static_cast<Resolution>(r), static_cast<Refresh>(f));
            SCOPED_TRACE(testing::Message() << t.h_display << "x" << t.v_display << " at " << t.pixel_hz << " Hz");
            const double line = static_cast<double>(t.pixel_hz) / t.h_total;
            const double frame = line / t.v_total;
            EXPECT_GE(line, sim::MONITOR_SYNC_RANGE.line_min_hz);
            EXPECT_LE(line, sim::MONITOR_SYNC_RANGE.line_max_hz);
            EXPECT_GE(frame, sim::MONITOR_SYNC_RANGE.frame_min_hz);
            EXPECT_LE(frame, sim::MONITOR_SYNC_RANGE.frame_max_hz);
        }
    }
}

// The raster each mode set leaves, standard modes included, on every board.
TEST(MonitorSync, LocksToEveryModeEveryBoardSets) {
    for (const std::string& model : sim::preset_names()) {
        SimulatedPc pc({.model = model});
        int modes = 0;
        for (unsigned mode = 0; mode < 0x80; ++mode) {
            if (!sim::bios::mode_supported(pc.machine().board(), static_cast<uint8_t>(mode))) continue;
            ++modes;
            set_bios_mode(static_cast<uint8_t>(mode | 0x80));  // memory kept: the raster is what counts
            EXPECT_TRUE(sim::monitor_locks(pc.machine().chip().timing())) << model << " mode " << std::hex << mode;
        }
        EXPECT_GT(modes, 10) << model;
    }
}

bool all_black(const sim::RgbImage& picture) {
    return std::all_of(picture.pixels.begin(), picture.pixels.end(), [](uint32_t p) { return p == 0; });
}

TEST(MonitorSync, AClockBeyondTheRangeBlanksThePictureButNotTheRaster) {
    SimulatedPc pc;
    set_bios_mode(0x71);
    unlock_extended();
    for (uint32_t i = 0; i < 3 * 640; ++i) poke_byte(0xA000, static_cast<uint16_t>(i), 0xFF);  // a white line
    const sim::KtChip& chip = pc.machine().chip();
    const sim::RgbImage locked = sim::monitor_picture(chip, pc.machine().clock().now_ns());
    ASSERT_FALSE(all_black(locked));
    const double own_hz = chip.timing().pixel_clock_hz;
    const double own_period = retrace_period_ns(pc);
    const uint8_t own_numerator = seq_read(0x0E), own_denominator = seq_read(0x1E);

    set_vclk_pair(0x76, 0x34);  // the VCLK test's 65 MHz
    EXPECT_FALSE(sim::monitor_locks(chip.timing()));
    const sim::RgbImage blank = sim::monitor_picture(chip, pc.machine().clock().now_ns());
    EXPECT_EQ(blank.width, locked.width);
    EXPECT_EQ(blank.height, locked.height);
    EXPECT_TRUE(all_black(blank));
    const double expected = own_period * own_hz / chip.timing().pixel_clock_hz;
    EXPECT_NEAR(retrace_period_ns(pc), expected, expected * 0.005);

    set_vclk_pair(own_numerator, own_denominator);
    EXPECT_FALSE(all_black(sim::monitor_picture(chip, pc.machine().clock().now_ns())))
        << "back in range, the picture returns";
}

}  // namespace
