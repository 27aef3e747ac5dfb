#include "frontend/live_display.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "display/chip_display.h"
#include "host/interruption.h"

namespace frontend {

namespace {

constexpr uint64_t PUMP_INTERVAL_NS = 5'000'000;    // input at least every 5 ms
constexpr uint64_t MAX_SLEEP_NS = 20'000'000;       // stay responsive while holding the clock back

}  // namespace

double display_aspect(const sim::RawFrame& frame) {
    if (frame.height <= 0 || frame.width <= 0) return 4.0 / 3.0;
    if (frame.height < 480) return 4.0 / 3.0;
    return static_cast<double>(frame.width) * frame.dot_width / frame.height;
}

MousePoint mouse_point(const sim::RawFrame& frame, double fx, double fy) {
    fx = std::clamp(fx, 0.0, 1.0);
    fy = std::clamp(fy, 0.0, 1.0);
    int width = 0, height = 0;
    if (frame.text) {
        width = frame.width / std::max(frame.cell_width, 1) * 8;
        height = frame.height / std::max(frame.cell_height, 1) * 8;
    } else {
        width = frame.width * frame.dot_width;
        height = frame.height / std::max(frame.line_repeat, 1);
    }
    return {std::min(static_cast<int>(fx * width), std::max(width - 1, 0)),
            std::min(static_cast<int>(fy * height), std::max(height - 1, 0))};
}

LiveDisplay::LiveDisplay(sim::Machine& machine, LiveMonitor& monitor)
    : machine_(machine), monitor_(monitor), pacer_(machine.clock().now_ns(), real_now_ns()) {
    machine_.clock().set_ticker(TICK_NS, [this] { at_tick(); });
    present();
}

LiveDisplay::~LiveDisplay() { machine_.clock().set_ticker(TICK_NS, nullptr); }

uint64_t LiveDisplay::real_now_ns() const {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
}

void LiveDisplay::pump() {
    last_pump_ns_ = real_now_ns();
    MonitorInput input = monitor_.poll();
    if (input.close_requested) {
        // Once: the program's way out (restoring the video mode) goes on
        // without the monitor. This may be in the middle of a bus access,
        // so the platform throws it at its next call.
        closed_ = true;
        machine_.clock().set_ticker(TICK_NS, nullptr);
        request_operator_gone(input.gone_reason.empty() ? "the monitor window was closed: operator abort"
                                                        : input.gone_reason);
        return;
    }
    if (input.screenshot_requested && screenshot_action_) screenshot_action_();
    pending_.keys.insert(pending_.keys.end(), input.keys.begin(), input.keys.end());
    pending_.buttons.insert(pending_.buttons.end(), input.buttons.begin(), input.buttons.end());
    if (input.pointer_x) {
        pending_.pointer_x = input.pointer_x;
        pending_.pointer_y = input.pointer_y;
    }
}

void LiveDisplay::deliver() {
    for (const KeyStroke& key : pending_.keys) machine_.keyboard().press(key);
    if (pending_.pointer_x && pending_.pointer_y) {
        const MousePoint p = mouse_point(frame_, *pending_.pointer_x, *pending_.pointer_y);
        machine_.mouse().move_to(p.x, p.y);
    }
    // A button stays down for at least MIN_CLICK_NS of virtual time, as a
    // finger holds it: a click whose press and release came together (a
    // terminal reports both at once when the program was busy) must still
    // be seen down by a program that polls the buttons' state.
    size_t delivered = 0;
    for (const ButtonChange& change : pending_.buttons) {
        const int index = change.button == 0 ? 0 : 1;
        const auto button = index == 0 ? sim::MouseButton::Left : sim::MouseButton::Right;
        const uint64_t now = machine_.clock().now_ns();
        if (change.down) {
            machine_.mouse().press(button);
            pressed_at_ns_[index] = now;
        } else {
            if (now - pressed_at_ns_[index] < MIN_CLICK_NS) break;  // the rest at a later poll
            machine_.mouse().release(button);
        }
        ++delivered;
    }
    pending_.keys.clear();
    pending_.pointer_x.reset();
    pending_.pointer_y.reset();
    pending_.buttons.erase(pending_.buttons.begin(), pending_.buttons.begin() + static_cast<ptrdiff_t>(delivered));
}

void LiveDisplay::keep_pace() {
    const uint64_t delay = pacer_.delay_ns(machine_.clock().now_ns(), real_now_ns());
    if (delay > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(std::min(delay, MAX_SLEEP_NS)));
}

void LiveDisplay::present() {
    if (closed_) return;
    last_present_ns_ = real_now_ns();
    if (title_source_) monitor_.set_title(title_source_());
    monitor_.show(machine_.chip(), std::max(machine_.clock().now_ns(), show_from_ns_), frame_);
}

void LiveDisplay::present_from(uint64_t ns) {
    show_from_ns_ = ns;
    present();
}

void LiveDisplay::at_tick() {
    if (closed_) return;
    keep_pace();
    const uint64_t now = real_now_ns();
    if (now - last_pump_ns_ >= PUMP_INTERVAL_NS) pump();
    if (now - last_present_ns_ >= monitor_.frame_interval_ns()) present();
}

void LiveDisplay::at_poll() {
    if (closed_) return;
    at_tick();
    deliver();
}

}  // namespace frontend
