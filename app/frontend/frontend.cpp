#include "frontend/frontend.h"

#include <cstdio>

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

void Frontend::take_screenshot(const char* context) {
    if (!recorder_ || machine_ == nullptr) return;
    std::string error;
    const uint8_t mode = machine_->memory().read(bda::linear(bda::VIDEO_MODE)) & 0x7F;
    const std::string written = recorder_->capture(machine_->chip(), mode, machine_->clock().now_ns(), context, error);
    if (!written.empty()) {
        screenshots_.push_back(written);
    } else if (!write_failed_) {
        // Once is enough: the run goes on without its pictures.
        std::fprintf(stderr, "kalvix: %s\n", error.c_str());
        write_failed_ = true;
    }
}

void Frontend::finish() {
    if (options_.screenshot_at_exit) take_screenshot("exit");
    detach();
}

}  // namespace frontend
