// A live monitor (the window or the terminal) attached to a running
// machine: the picture shown at the monitor's frame rate, the operator's
// keys and mouse handed to the keyboard BIOS and the mouse driver, and the
// virtual clock held back to real time. It runs on the program's own
// thread, from the platform's idle polls and operator waits and from the
// clock's ticker during long work.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <stdexcept>
#include <vector>

#include "raster/raw_frame.h"
#include "frontend/live_monitor.h"
#include "frontend/real_time_pacer.h"
#include "machine.h"

namespace frontend {

class LiveDisplay {
public:
    // Virtual time between ticks during long work without idle polls.
    static constexpr uint64_t TICK_NS = 1'000'000;
    // The shortest press of a mouse button, in virtual time.
    static constexpr uint64_t MIN_CLICK_NS = 50'000'000;

    LiveDisplay(sim::Machine& machine, LiveMonitor& monitor);
    ~LiveDisplay();
    LiveDisplay(const LiveDisplay&) = delete;
    LiveDisplay& operator=(const LiveDisplay&) = delete;

    // At a point where the program polls: input is delivered here.
    void at_poll();
    // From the clock's ticker, in the middle of the program's work: the
    // monitor is kept alive and the pace held, but input waits for a poll.
    void at_tick();
    // Shows the current picture now, whatever the frame rate says.
    void present();
    // The same, showing no frame from before `ns` (the frame an operator
    // wait shows, which may lie a frame or two ahead of the clock).
    void present_from(uint64_t ns);
    // The monitor's title at each picture, and what F12 does.
    void set_title_source(std::function<std::string()> source) { title_source_ = std::move(source); }
    void set_screenshot_action(std::function<void()> action) { screenshot_action_ = std::move(action); }

private:
    void pump();
    void deliver();
    void keep_pace();
    uint64_t real_now_ns() const;

    sim::Machine& machine_;
    LiveMonitor& monitor_;
    RealTimePacer pacer_;
    uint64_t last_present_ns_ = 0;
    uint64_t show_from_ns_ = 0;  // virtual time: no frame from before it is shown
    uint64_t last_pump_ns_ = 0;
    MonitorInput pending_;
    uint64_t pressed_at_ns_[2] = {0, 0};  // virtual time of each button's last press
    bool closed_ = false;
    sim::RawFrame frame_;
    std::function<std::string()> title_source_;
    std::function<void()> screenshot_action_;
};

// Width / height of the picture as the monitor shows it: the 200-, 350- and
// 400-line modes fill a 4:3 screen; the others have square pixels.
double display_aspect(const sim::RawFrame& frame);

// Where a point of the picture (fractions of its width and height) lies in
// the mouse driver's coordinates: 8 units per text cell, pixels in graphics
// (the 320-pixel modes counted as 640, as drivers do).
struct MousePoint {
    int x = 0, y = 0;
};
MousePoint mouse_point(const sim::RawFrame& frame, double fx, double fy);

}  // namespace frontend
