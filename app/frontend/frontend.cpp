/*
 * Ties one run of the simulated machine to the operator's side: the platform's waits, mode sets
 * and idle polls become screen record entries, screenshots and pictures on the live monitor.
 * create() does the work that can fail before the run, attach() installs the hooks, and finish()
 * takes the exit picture and then detaches. The start of a wait renders the settled frame once and
 * uses it for the record, the screenshot and the record's colour count; the end of the wait closes
 * that entry. The hooks capture this object, so they must be removed before it goes away.
 */
#include "frontend/frontend.h"

#include <cstdio>

#include "display/chip_display.h"
#include "frontend/monitor_window.h"
#include "frontend/terminal_monitor.h"
#include "platform/bios_data_area.h"

namespace frontend {

namespace {

app::ScreenEnding ending_of(WaitEnd how) {
    switch (how) {
        case WaitEnd::Key: return app::ScreenEnding::Key;
        case WaitEnd::Click: return app::ScreenEnding::Click;
        case WaitEnd::TimedOut: return app::ScreenEnding::TimedOut;
    }
    return app::ScreenEnding::Open;
}

}  // namespace

std::string frame_colours(const sim::RawFrame& frame, const sim::VgaState& state) {
    if (frame.text) return "text";
    switch (frame.format) {
        // Bit 6 of the attribute controller's mode register (index 10h) selects 256-colour pixels.
        // A value of 0x41 gives "256" and 0x01 gives "16", though both frames hold one index per
        // byte.
        case sim::PixelFormat::Indexed8: return (state.attr[0x10] & 0x40) ? "256" : "16";
        case sim::PixelFormat::Grey8:
        case sim::PixelFormat::Rgb332: return "256";
        case sim::PixelFormat::Rgb555:
        // Three components of 5 bits make 2^15 = 32768 colours; the sixth green bit of 565 doubles
        // that to 65536.
        case sim::PixelFormat::Mixed555: return "32K";
        case sim::PixelFormat::Rgb565: return "64K";
        case sim::PixelFormat::Rgb888:
        case sim::PixelFormat::Rgbx8888: return "16M";
    }
    return "";
}

std::unique_ptr<Frontend> Frontend::create(const FrontendOptions& options, std::string& error) {
    std::unique_ptr<Frontend> f(new Frontend(options));
    const bool shots = !options.screenshots_dir.empty() || options.screenshot_at_exit;
    if (shots) {
        // The exit screenshot alone goes to the working directory.
        const std::string dir = options.screenshots_dir.empty() ? "." : options.screenshots_dir;
        f->recorder_ = ScreenshotRecorder::create(dir, error);
        if (!f->recorder_) return nullptr;
    }
    // The window wins if both flags are set. With neither, monitor_ stays null, which is what
    // attach() takes as a headless run.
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
    // The hooks go first because they call into live_. Then live_ must go before monitor_: it
    // holds a reference to the monitor, and its destructor still takes the ticker off the
    // machine's clock.
    if (platform_ != nullptr) {
        platform_->set_wait_hook(nullptr);
        platform_->set_wait_end_hook(nullptr);
        platform_->set_mode_set_hook(nullptr);
        platform_->set_idle_hook(nullptr);
        platform_->set_live_operator(false);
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
        // A terminal on standard output holds the console copy (with the
        // rest of standard output) until the terminal is given back.
        live_ = std::make_unique<LiveDisplay>(machine, *monitor_);
        // The constructor has already shown a first picture by now, without a title, so the window
        // keeps its opening title until the next one.
        live_->set_title_source([this] { return window_title(); });
        live_->set_screenshot_action([this] { take_window_screenshot(); });
        platform.set_idle_hook([this] { live_->at_poll(); });
        platform.set_live_operator(true);
    }
    // The wait hooks are set in headless runs too, since the screen record is kept with or without
    // a monitor.
    platform.set_wait_hook([this](const char* wait, const ScreenLabel& screen) { at_wait(wait, screen); });
    platform.set_wait_end_hook([this](WaitEnd how) { at_wait_end(how); });
    if (options_.screenshot_at_exit) platform.set_mode_set_hook([this] { before_mode_set(); });
}

// Needs an attached machine. Bit 7 is masked off, so a stored 0x83 reads as mode 0x03.
uint8_t Frontend::bios_mode() const { return machine_->memory().read(bda::linear(bda::VIDEO_MODE)) & 0x7F; }

std::string Frontend::window_title() const {
    if (machine_ == nullptr || platform_ == nullptr) return "kalvix";
    char mode[16];
    std::snprintf(mode, sizeof mode, "mode %02Xh", bios_mode());
    std::string title = "kalvix - ";
    // Gives, for example, "kalvix - mode 03h - running"; during a wait the context comes before
    // the mode, and an empty one is left out together with its dash.
    if (platform_->in_operator_wait()) {
        if (!platform_->wait_context().empty()) title += platform_->wait_context() + " - ";
        return title + mode + " - waiting for the operator";
    }
    return title + mode + " - running";
}

void Frontend::take_window_screenshot() {
    if (machine_ == nullptr) return;
    // F12 without --screenshots: the picture goes to the working directory.
    if (!recorder_) {
        std::string error;
        // The recorder is kept for later presses. It does not turn on pictures at waits, because
        // at_wait() tests the directory option and not recorder_.
        recorder_ = ScreenshotRecorder::create(".", error);
        if (!recorder_) {
            std::fprintf(stderr, "kalvix: the F12 screenshot was not written: %s\n", error.c_str());
            return;
        }
    }
    take_screenshot(sim::monitor_picture(machine_->chip(), machine_->clock().now_ns()), bios_mode(), "F12");
}

void Frontend::at_wait(const char* wait, const ScreenLabel& screen) {
    if (machine_ == nullptr) return;
    // The frame the operator looks at during the wait: the start address,
    // panning and row scan written before it have been taken by then.
    const sim::KtChip& chip = machine_->chip();
    const uint64_t shown_ns = chip.display_settled_ns(machine_->clock().now_ns());
    sim::monitor_picture(chip, shown_ns, frame_, picture_);

    app::ShownScreen shown;
    shown.wait = wait != nullptr ? wait : "";
    shown.title = screen.title != nullptr ? screen.title : "";
    shown.step = screen.step != nullptr ? screen.step : "";
    shown.available = !screen.not_available;
    shown.mode = bios_mode();
    shown.width = picture_.width;
    shown.height = picture_.height;
    shown.colours = frame_colours(frame_, chip.state());
    shown.shown_ns = shown_ns;
    // The entry is opened before the screenshot is taken because the picture's name is made from
    // the entry, and the resulting path is stored back into it.
    app::ShownScreen& entry = record_.begin(std::move(shown));
    if (!options_.screenshots_dir.empty())
        entry.screenshot = take_screenshot(picture_, static_cast<uint8_t>(entry.mode), app::full_screen_name(entry));
    if (live_) {
        // The settled time can lie ahead of the clock, so it also becomes the floor for later
        // pictures, which then cannot fall back to an older frame. The poll after it delivers
        // input gathered while the program was busy.
        live_->present_from(shown_ns);
        live_->at_poll();
    }
}

void Frontend::at_wait_end(WaitEnd how) {
    if (machine_ != nullptr) record_.end_current(ending_of(how), machine_->clock().now_ns());
}

void Frontend::before_mode_set() {
    const sim::KtChip& chip = machine_->chip();
    // Each mode set overwrites the previous picture, so at the end the one before the last mode
    // set remains. The mode is read here too, while it still belongs to that picture.
    left_picture_ = sim::monitor_picture(chip, chip.display_settled_ns(machine_->clock().now_ns()));
    left_mode_ = bios_mode();
}

std::string Frontend::take_screenshot(const sim::RgbImage& picture, uint8_t mode, const std::string& name) {
    if (!recorder_) return {};
    std::string path, error;
    if (recorder_->write(picture, mode, name, path, error)) {
        screenshots_.push_back(path);
        return path;
    }
    // Told once (the run goes on without its pictures); every one is lost.
    if (screenshots_lost_.empty()) {
        if (output_loss_ != nullptr) {
            output_loss_->report(path, error);
        } else {
            std::fprintf(stderr, "kalvix: output lost: %s: %s\n", path.c_str(), error.c_str());
        }
    }
    // Added only after the test above, which relies on the list being empty to recognise the first
    // loss.
    screenshots_lost_.push_back(path);
    return {};
}

void Frontend::finish() {
    if (options_.screenshot_at_exit && machine_ != nullptr) {
        // The last screen the program showed, before it restored the
        // start-up mode on its way out (a program that never set a mode
        // left the screen as it is).
        if (left_picture_) {
            take_screenshot(*left_picture_, left_mode_, "exit");
        } else {
            const sim::KtChip& chip = machine_->chip();
            take_screenshot(sim::monitor_picture(chip, chip.display_settled_ns(machine_->clock().now_ns())),
                            bios_mode(), "exit");
        }
    }
    // Must come last: detach() clears machine_, which the exit picture needs.
    detach();
}

}  // namespace frontend
