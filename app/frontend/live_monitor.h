// What a live display shows the running machine on and takes the
// operator's input from: the SDL window or the terminal. LiveDisplay holds
// the clock to real time, renders the frames and hands the input to the
// keyboard BIOS and the mouse driver, the same for both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chip/kt_chip.h"
#include "raster/raw_frame.h"
#include "host/key_codes.h"

namespace frontend {

struct ButtonChange {
    int button = 0;  // 0 left, 1 right
    bool down = false;
};

// What the operator did since the last poll, in order of kind.
struct MonitorInput {
    std::vector<KeyStroke> keys;
    std::vector<ButtonChange> buttons;
    // Last pointer position over the picture, as fractions 0..1 of its width
    // and height; nothing when the pointer did not move over it.
    std::optional<double> pointer_x, pointer_y;
    bool close_requested = false;  // the operator closed the monitor, or it went away
    std::string gone_reason;       // the message for the latter; empty: the window was closed
    bool screenshot_requested = false;  // F12 in the window: a picture of what it shows
};

class LiveMonitor {
public:
    virtual ~LiveMonitor() = default;
    // Shows what the monitor on the board shows at `now_ns`, and leaves the
    // frame the chip emits then in `frame` (its geometry maps the mouse).
    virtual void show(const sim::KtChip& chip, uint64_t now_ns, sim::RawFrame& frame) = 0;
    // Takes the pending input.
    virtual MonitorInput poll() = 0;
    // The shortest real time between two pictures.
    virtual uint64_t frame_interval_ns() const = 0;
    // Whether the monitor is drawn on standard output, where the copy of
    // the console text must then not go.
    virtual bool draws_on_stdout() const { return false; }
    // Where the program is, for a monitor with a title bar.
    virtual void set_title(const std::string&) {}
};

}  // namespace frontend
