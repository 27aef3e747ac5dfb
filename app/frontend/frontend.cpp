#include "frontend/frontend.h"

#include <cstdio>
#include <cstring>

#include "frontend/monitor_window.h"
#include "frontend/terminal_monitor.h"
#include "platform/bios_data_area.h"

namespace frontend {

std::unique_ptr<Frontend> Frontend::create(const FrontendOptions& options, std::string& error) {
    std::unique_ptr<Frontend> f(new Frontend(options));
    const bool shots = !options.screenshots_dir.empty() || options.screenshot_at_exit;
    if (shots) {
        // The exit screenshot alone goes to the working directory.
        const std::string dir = options.screenshots_dir.empty() ? "." : options.screenshots_dir;
        f->recorder_ = ScreenshotRecorder::create(dir, error);
        if (!f->recorder_) return nullptr;
    }
    if (options.window) {
        f->monitor_ = MonitorWindow::open("kalvix - KT board monitor", error);
        if (!f->monitor_) return nullptr;
    } else if (options.terminal) {
        f->monitor_ = TerminalMonitor::open(error);
        if (!f->monitor_) return nullptr;
    }
    return f;
}

void Frontend::detach() {
    if (platform_ != nullptr) {
        platform_->set_wait_hook(nullptr);
        platform_->set_idle_hook(nullptr);
        platform_->set_live_operator(false);
    }
    if (live_) {
        // The screen the program left, for the terminal's scrollback.
        live_->present();
    }
    live_.reset();
    monitor_.reset();
    platform_ = nullptr;
    machine_ = nullptr;
}

void Frontend::attach(sim::Machine& machine, sim::SimPlatform& platform) {
    machine_ = &machine;
    platform_ = &platform;
    if (!monitor_) {
        platform.set_used_up_advice(
            "to answer it at the keyboard, run kalvix with --display terminal (in this terminal) or --display window");
    }
    if (monitor_) {
        // The console text is on the screen it belongs on already.
        if (monitor_->draws_on_stdout()) platform.set_console_sink({});
        live_ = std::make_unique<LiveDisplay>(machine, *monitor_);
        live_->set_title_source([this] { return window_title(); });
        live_->set_screenshot_action([this] { take_screenshot("F12"); });
        platform.set_idle_hook([this] { live_->at_poll(); });
        platform.set_live_operator(true);
    }
    if (live_ || !options_.screenshots_dir.empty()) {
        platform.set_wait_hook([this](const char*, const char* context) { at_wait(context); });
    }
}

void Frontend::at_wait(const char* context) {
    if (!options_.screenshots_dir.empty()) take_screenshot(context);
    if (live_) {
        live_->present();
        live_->at_poll();
    }
}

uint8_t Frontend::bios_mode() const { return machine_->memory().read(bda::linear(bda::VIDEO_MODE)) & 0x7F; }

std::string Frontend::window_title() const {
    if (machine_ == nullptr || platform_ == nullptr) return "kalvix";
    char mode[16];
    std::snprintf(mode, sizeof mode, "mode %02Xh", bios_mode());
    std::string title = "kalvix - ";
    if (platform_->in_operator_wait()) {
        if (!platform_->wait_context().empty()) title += platform_->wait_context() + " - ";
        return title + mode + " - waiting for the operator";
    }
    return title + mode + " - running";
}

void Frontend::take_screenshot(const char* context) {
    // F12 without --screenshots: the picture goes to the working directory.
    if (!recorder_ && live_ && std::strcmp(context, "F12") == 0) {
        std::string error;
        recorder_ = ScreenshotRecorder::create(".", error);
        if (!recorder_) {
            std::fprintf(stderr, "kalvix: the F12 screenshot was not written: %s\n", error.c_str());
            return;
        }
    }
    if (!recorder_ || machine_ == nullptr) return;
    std::string path, error;
    const uint8_t mode = bios_mode();
    if (recorder_->capture(machine_->chip(), mode, machine_->clock().now_ns(), context, path, error)) {
        screenshots_.push_back(path);
        return;
    }
    // Told once (the run goes on without its pictures); every one is lost.
    if (screenshots_lost_.empty()) {
        if (output_loss_ != nullptr) {
            output_loss_->report(path, error);
        } else {
            std::fprintf(stderr, "kalvix: output lost: %s: %s\n", path.c_str(), error.c_str());
        }
    }
    screenshots_lost_.push_back(path);
}

void Frontend::finish() {
    if (options_.screenshot_at_exit) take_screenshot("exit");
    detach();
}

}  // namespace frontend
