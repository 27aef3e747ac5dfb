// The live window attached to a running machine: the picture shown at up
// to 60 frames a second, the operator's keys and mouse handed to the
// keyboard BIOS and the mouse driver, and the virtual clock held back to
// real time. It runs on the program's own thread, from the platform's idle
// polls and operator waits and from the clock's ticker during long work.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "display/raw_frame.h"
#include "display/rgb_image.h"
#include "frontend/monitor_window.h"
#include "frontend/real_time_pacer.h"
#include "machine.h"
#include "platform/operator_gone.h"

namespace frontend {

// Closing the window is the operator's abort: the program ends the run
// with status 3 when this reaches it.
class WindowClosed : public OperatorGone {
public:
    WindowClosed() : OperatorGone("the monitor window was closed: operator abort") {}
};

class LiveDisplay {
public:
    // Virtual time between ticks during long work without idle polls.
    static constexpr uint64_t TICK_NS = 1'000'000;

    LiveDisplay(sim::Machine& machine, MonitorWindow& window);
    ~LiveDisplay();
    LiveDisplay(const LiveDisplay&) = delete;
    LiveDisplay& operator=(const LiveDisplay&) = delete;

    // At a point where the program polls: input is delivered here.
    void at_poll();
    // From the clock's ticker, in the middle of the program's work: the
    // window is kept alive and the pace held, but input waits for a poll.
    void at_tick();
    // Shows the current picture now, whatever the frame rate says.
    void present();

private:
    void pump();
    void deliver();
    void keep_pace();
    uint64_t real_now_ns() const;

    sim::Machine& machine_;
    MonitorWindow& window_;
    RealTimePacer pacer_;
    uint64_t last_present_ns_ = 0;
    uint64_t last_pump_ns_ = 0;
    WindowInput pending_;
    bool closed_ = false;
    sim::RawFrame frame_;
    sim::RgbImage picture_;
};

// Where a point of the picture (fractions of its width and height) lies in
// the mouse driver's coordinates: 8 units per text cell, pixels in graphics
// (the 320-pixel modes counted as 640, as drivers do).
struct MousePoint {
    int x = 0, y = 0;
};
MousePoint mouse_point(const sim::RawFrame& frame, double fx, double fy);

}  // namespace frontend
