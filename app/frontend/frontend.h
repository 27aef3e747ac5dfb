// What the launcher sees of the frontends: screenshots and the live monitor
// (the window or the terminal) for one run of the program on the simulated PC.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/rgb_image.h"

#include "frontend/frontend_options.h"
#include "frontend/live_display.h"
#include "frontend/live_monitor.h"
#include "frontend/screenshot_recorder.h"
#include "host/output_loss.h"
#include "machine.h"
#include "raster/raw_frame.h"
#include "screens/screen_record.h"
#include "sim_platform.h"

namespace frontend {

class Frontend {
public:
    // Everything that can fail before the run: the screenshot directory and
    // the display. Nothing, with a one-line reason in `error`, on failure
    // (the launcher ends with status 2).
    static std::unique_ptr<Frontend> create(const FrontendOptions& options, std::string& error);

    // Hooks the screen record, the screenshots and the live monitor into
    // the run.
    void attach(sim::Machine& machine, sim::SimPlatform& platform);
    // After the program has ended: the exit screenshot, then detach().
    void finish();
    // Where a screenshot that could not be written is told ("kalvix: output
    // lost: PATH: REASON"); set before the run.
    void set_output_loss(OutputLoss* loss) { output_loss_ = loss; }
    // The screenshots that could not be written whole (the first was told).
    const std::vector<std::string>& screenshots_lost() const { return screenshots_lost_; }
    // Unhooks from the platform and closes the live monitor (a terminal is
    // given back); must happen while the machine still exists (the
    // destructor touches neither).
    void detach();
    // The screenshot files written so far.
    const std::vector<std::string>& screenshots_written() const { return screenshots_; }
    // Every screen the run showed at an operator wait.
    const app::ScreenRecord& screens() const { return record_; }

private:
    explicit Frontend(const FrontendOptions& options) : options_(options) {}
    void at_wait(const char* wait, const ScreenLabel& screen);
    void at_wait_end(WaitEnd how);
    void before_mode_set();
    // F12 at the window: what it shows now.
    void take_window_screenshot();
    // Writes `picture` as the next screenshot; its path, or "" when it failed.
    std::string take_screenshot(const sim::RgbImage& picture, uint8_t mode, const std::string& name);
    // What the window's title bar shows: the wait's test or screen, the BIOS mode, waiting or running.
    std::string window_title() const;
    uint8_t bios_mode() const;

    FrontendOptions options_;
    std::unique_ptr<ScreenshotRecorder> recorder_;
    std::unique_ptr<LiveMonitor> monitor_;
    std::unique_ptr<LiveDisplay> live_;
    sim::Machine* machine_ = nullptr;
    sim::SimPlatform* platform_ = nullptr;
    OutputLoss* output_loss_ = nullptr;
    std::vector<std::string> screenshots_lost_;
    std::vector<std::string> screenshots_;
    app::ScreenRecord record_;
    sim::RawFrame frame_;
    sim::RgbImage picture_;
    // The screen as it stood before the latest mode set, and its mode: what
    // the program left when it restored the start-up mode at its end.
    std::optional<sim::RgbImage> left_picture_;
    uint8_t left_mode_ = 0;
};

// The colours of a frame as a screen's record gives them ("text", "16",
// "256", "32K", "64K", "16M").
std::string frame_colours(const sim::RawFrame& frame, const sim::VgaState& state);

}  // namespace frontend
