// What the launcher sees of the frontends: screenshots and the live monitor
// (the window or the terminal) for one run of the program on the simulated PC.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frontend/frontend_options.h"
#include "frontend/live_display.h"
#include "frontend/live_monitor.h"
#include "frontend/screenshot_recorder.h"
#include "host/output_loss.h"
#include "machine.h"
#include "sim_platform.h"

namespace frontend {

class Frontend {
public:
    // Everything that can fail before the run: the screenshot directory and
    // the display. Nothing, with a one-line reason in `error`, on failure
    // (the launcher ends with status 2).
    static std::unique_ptr<Frontend> create(const FrontendOptions& options, std::string& error);

    // Hooks the screenshots and the live monitor into the run. A terminal
    // display that draws on standard output takes the console copy off it.
    void attach(sim::Machine& machine, sim::SimPlatform& platform);
    // After the program has ended: the exit screenshot, then detach().
    void finish();
    // Where a screenshot that could not be written is told ("kalvix: output
    // lost: PATH: REASON"); set before the run.
    void set_output_loss(OutputLoss* loss) { output_loss_ = loss; }
    // The screenshots that could not be written whole (the first was told).
    const std::vector<std::string>& screenshots_lost() const { return screenshots_lost_; }
    // Unhooks from the platform and closes the live monitor (a terminal gets
    // the last screen shown first); must happen while the machine still
    // exists (the destructor touches neither).
    void detach();
    // The screenshot files written so far.
    const std::vector<std::string>& screenshots_written() const { return screenshots_; }

private:
    explicit Frontend(const FrontendOptions& options) : options_(options) {}
    void at_wait(const char* context);
    void take_screenshot(const char* context);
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
};

}  // namespace frontend
