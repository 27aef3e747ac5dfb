// The window-independent parts of the frontend: screenshot file names, the
// PNG round trip and real-time pacing.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "common/scratch_path.h"
#include "frontend/png_file.h"
#include "frontend/real_time_pacer.h"
#include "frontend/screenshot_names.h"
#include "pc/virtual_clock.h"

namespace {

// The order is padded to at least four digits and the mode is hex of at least two, so 10000 and
// 103h simply grow. Each run of other characters in the context becomes one underscore, and none
// is left at either end: "  ../..\etc:passwd  " gives "etc_passwd". If nothing remains, as with
// "---", the name is "screen".
TEST(ScreenshotNames, OrderModeAndTestName) {
    struct Case {
        unsigned order, mode;
        const char* context;
        const char* expected;
    };
    const Case cases[] = {
        {7, 0x12, "Memory Test1", "0007-mode12-Memory_Test1.png"},
        {1, 0x03, "", "0001-mode03-screen.png"},
        {12, 0x5F, "Mode 5F_60Hz Test Screen", "0012-mode5F-Mode_5F_60Hz_Test_Screen.png"},
        {3, 0x13, "  ../..\\etc:passwd  ", "0003-mode13-etc_passwd.png"},
        {4, 0x03, "\xE1\xE1 DAC", "0004-mode03-DAC.png"},
        {5, 0x03, "---", "0005-mode03-screen.png"},
        {10000, 0x103, "x", "10000-mode03-x.png"},
        {2, 0x54, "Write Mode 5,x16 addr,8-byte latches (Mode 64h) Mask Tests (5 screens), mask 33h",
         "0002-mode54-Write_Mode_5_x16_addr_8_byte_latches_Mode_64h_Mask_Tests_5_screens_mask_33h.png"},
        // Past 160 characters the name is cut between words, never inside one.
        {3, 0x03, "word ninechars ninechars ninechars ninechars ninechars ninechars ninechars ninechars ninechars "
                  "ninechars ninechars ninechars ninechars ninechars ninechars ninechars abcdefghijkl",
         "0003-mode03-word_ninechars_ninechars_ninechars_ninechars_ninechars_ninechars_ninechars_ninechars_"
         "ninechars_ninechars_ninechars_ninechars_ninechars_ninechars_ninechars.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(frontend::screenshot_name(c.order, c.mode, c.context), c.expected);
}

// Unequal sides would show width and height swapped. Pure red, green and blue, and 123456h with
// three different bytes, would show channels out of order.
TEST(PngFile, RoundTripKeepsEveryPixel) {
    sim::RgbImage image;
    image.width = 3;
    image.height = 2;
    image.pixels = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF};
    const std::string path = scratch_path("round_trip.png").string();
    std::string error;
    ASSERT_TRUE(frontend::write_png(path, image, error)) << error;
    const auto back = frontend::read_png(path, error);
    // back is dereferenced below, so the test has to stop here if the read failed.
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->pixels, image.pixels);
    std::remove(path.c_str());
}

TEST(PngFile, FailuresAreReportedNotThrown) {
    std::string error;
    sim::RgbImage image{1, 1, {0}};
    EXPECT_FALSE(frontend::write_png("/nonexistent-dir/x.png", image, error));
    EXPECT_EQ(error, "No such file or directory") << "the host's reason";
    // Clearing between the steps keeps an earlier message from passing for the next one.
    error.clear();
    // On Linux /dev/full opens normally and fails on writing, so this reaches an error that comes
    // after the open.
    EXPECT_FALSE(frontend::write_png("/dev/full", image, error));
    EXPECT_EQ(error, "No space left on device");
    error.clear();
    EXPECT_FALSE(frontend::write_png("/tmp/empty.png", sim::RgbImage{}, error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(frontend::read_png("/nonexistent-dir/x.png", error));
    EXPECT_FALSE(error.empty());
    // Here the file exists and can be read, so it is the content that must be refused.
    const std::string junk = scratch_path("not_a_png.png").string();
    if (std::FILE* f = std::fopen(junk.c_str(), "wb")) {
        std::fputs("not a png", f);
        std::fclose(f);
    }
    EXPECT_FALSE(frontend::read_png(junk, error));
    std::remove(junk.c_str());
}

TEST(RealTimePacer, NeverAheadAndForgivesLongLag) {
    constexpr uint64_t MS = 1'000'000;
    // The baseline pairs virtual 1000 ms with real 5000 ms, and each call compares how far both
    // have moved since. The calls share this state, so their order matters.
    frontend::RealTimePacer pacer(1000 * MS, 5000 * MS);
    EXPECT_EQ(pacer.delay_ns(1010 * MS, 5000 * MS), 10 * MS) << "virtual ahead: sleep the difference";
    EXPECT_EQ(pacer.delay_ns(1010 * MS, 5010 * MS), 0u);
    EXPECT_EQ(pacer.delay_ns(1050 * MS, 5100 * MS), 0u) << "50 ms behind: run freely";
    EXPECT_EQ(pacer.delay_ns(1100 * MS, 5100 * MS), 0u) << "caught up";
    // Virtual has moved 100 ms and real 500 ms. The new baseline is 1100 and 5500 ms, so the next
    // call, 20 ms further in virtual time only, must wait 20 ms; against the old one it would
    // still be behind and get 0.
    EXPECT_EQ(pacer.delay_ns(1100 * MS, 5500 * MS), 0u) << "400 ms behind: baseline moves up";
    EXPECT_EQ(pacer.delay_ns(1120 * MS, 5500 * MS), 20 * MS) << "no racing to make up the lost 400 ms";
}

// The live window hangs off the clock's ticker during long stretches of work.
TEST(VirtualClockTicker, FiresOncePerPeriodAndStops) {
    sim::VirtualClock clock;
    int ticks = 0;
    clock.set_ticker(1000, [&] { ++ticks; });
    // The steps cross 1000, 2000 and 3000 ns, hence three ticks.
    for (int i = 0; i < 35; ++i) clock.advance_ns(100);  // 3500 ns
    EXPECT_EQ(ticks, 3);
    clock.advance_ns(10'000);  // one long step is one tick, not ten
    EXPECT_EQ(ticks, 4);
    // A null callback takes the ticker off, so the next 5000 ns add nothing to the count.
    clock.set_ticker(1000, nullptr);
    clock.advance_ns(5000);
    EXPECT_EQ(ticks, 4);
}

}  // namespace
