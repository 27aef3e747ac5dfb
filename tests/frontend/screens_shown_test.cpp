// The record of the screens a run shows, and the screenshots taken of them:
// each is the frame the operator looks at during the wait, named after the
// test and its step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "common/forwarding_platform.h"
#include "common/scratch_path.h"
#include "common/simulated_pc.h"
#include "display/chip_display.h"
#include "driver/program_main.h"
#include "frontend/frontend.h"
#include "frontend/png_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int SKIPPED_TOP_LINES = 16;  // the first text row: the page's cursor blinks there

// At each wait, before the screenshot: the picture three frames on, when
// whatever the program wrote before the wait shows for certain (nothing
// changes the registers until the wait ends).
class LaterFrames : public ForwardingPlatform {
public:
    explicit LaterFrames(SimulatedPc& pc) : ForwardingPlatform(pc.platform()), pc_(pc) {}
    void operator_wait_on(const char* wait, const ScreenLabel& screen) override {
        const sim::KtChip& chip = pc_.machine().chip();
        const double period = chip.timing().frame_period_ns;
        const auto later = pc_.machine().clock().now_ns() + static_cast<uint64_t>(3 * period);
        pictures.push_back(sim::monitor_picture(chip, later));
        pc_.platform().operator_wait_on(wait, screen);
    }
    std::vector<sim::RgbImage> pictures;

private:
    SimulatedPc& pc_;
};

bool same_below_top_row(const sim::RgbImage& a, const sim::RgbImage& b) {
    if (a.width != b.width || a.height != b.height) return false;
    const size_t from = static_cast<size_t>(SKIPPED_TOP_LINES) * a.width;
    return std::equal(a.pixels.begin() + static_cast<ptrdiff_t>(from), a.pixels.end(), b.pixels.begin() + static_cast<ptrdiff_t>(from));
}

struct ScriptRun {
    std::vector<app::ShownScreen> screens;
    std::vector<sim::RgbImage> later;  // the pictures three frames into each wait
};

// Runs the program with a /u script of `tests` under /t, recording screens
// and screenshots into `dir`.
ScriptRun run_script(const fs::path& dir, const std::string& tests) {
    fs::remove_all(dir);
    SimulatedPc pc;
    { std::ofstream(fs::path(pc.folder()) / "SHOTS.TXT") << tests; }
    std::string error;
    auto frontend = frontend::Frontend::create({.screenshots_dir = dir.string()}, error);
    EXPECT_TRUE(frontend) << error;
    if (!frontend) return {};
    frontend->attach(pc.machine(), pc.platform());
    ScriptRun run;
    {
        LaterFrames watch(pc);
        const char* argv[] = {"kalvix", "/t", "/uSHOTS.TXT"};
        EXPECT_EQ(program_main(3, argv), 0);
        run.later = std::move(watch.pictures);
    }
    frontend->finish();
    run.screens = frontend->screens().screens();
    return run;
}

TEST(ScreensShown, EachScreenshotIsTheFrameTheOperatorSeesDuringItsWait) {
    const fs::path dir = scratch_path("screens_shown");
    const ScriptRun run = run_script(dir, "Mode 3 Test Screen, 8 pages\nPan and Scroll Test\nSplit Screen Test\n");
    ASSERT_EQ(run.screens.size(), 10u);
    ASSERT_EQ(run.later.size(), run.screens.size());
    for (size_t n = 0; n < run.screens.size(); ++n) {
        const app::ShownScreen& s = run.screens[n];
        SCOPED_TRACE(app::full_screen_name(s));
        std::string error;
        const auto shot = frontend::read_png(s.screenshot, error);
        ASSERT_TRUE(shot) << error;
        EXPECT_TRUE(same_below_top_row(*shot, run.later[n])) << "the screenshot is not the frame on the monitor";
    }
    fs::remove_all(dir);
}

TEST(ScreensShown, TheEightPagesComeInOrderEachUnderItsOwnName) {
    const fs::path dir = scratch_path("screens_pages");
    const ScriptRun run = run_script(dir, "Mode 3 Test Screen, 8 pages\n");
    ASSERT_EQ(run.screens.size(), 8u);
    // Page n is filled with the digit n: the shot of page n matches the
    // shot of no other page.
    std::vector<sim::RgbImage> shots;
    for (size_t page = 0; page < 8; ++page) {
        const app::ShownScreen& s = run.screens[page];
        EXPECT_EQ(s.title, "Mode 3 Test Screen, 8 pages");
        EXPECT_EQ(s.step, "page " + std::to_string(page));
        EXPECT_EQ(fs::path(s.screenshot).filename().string(),
                  (page < 9 ? "000" : "00") + std::to_string(page + 1) + "-mode03-Mode_3_Test_Screen_8_pages_page_" +
                      std::to_string(page) + ".png");
        EXPECT_EQ(s.mode, 0x03u);
        EXPECT_EQ(s.ending, app::ScreenEnding::TimedOut);
        std::string error;
        const auto shot = frontend::read_png(s.screenshot, error);
        ASSERT_TRUE(shot) << error;
        shots.push_back(*shot);
    }
    for (size_t a = 0; a < 8; ++a)
        for (size_t b = a + 1; b < 8; ++b) EXPECT_FALSE(same_below_top_row(shots[a], shots[b])) << a << " " << b;
    fs::remove_all(dir);
}

}  // namespace
