// The simulated PC's monitor, keyboard and mouse in the host's terminal
// (--display terminal), for a LiveDisplay that holds the clock to real
// time as it does for the window.
//
// Output goes through terminfo alone, not through the curses screen
// library: curses colours come in pairs allocated ahead (and 24-bit
// colour only with a "-direct" entry whatever COLORTERM says), which
// cannot carry the DAC's colours of a graphics picture two pixels a cell;
// and its screen optimisation is what TerminalPainter does already, on
// the cells the monitor shows. terminfo still spells every control the
// terminal has (cursor addressing, clearing, attributes, the alternate
// screen, the 256-colour pens).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/rgb_image.h"
#include "display/text_cells.h"
#include "frontend/live_monitor.h"
#include "frontend/terminal_device.h"
#include "frontend/terminal_grid.h"
#include "frontend/terminal_picture.h"
#include "host/key_decoder.h"

namespace frontend {

class TerminalMonitor : public LiveMonitor {
public:
    static std::unique_ptr<TerminalMonitor> open(std::string& error);
    // Gives the terminal back; when it is not standard output (where the
    // console copy follows), with the last text screen left on it.
    ~TerminalMonitor() override;

    void show(const sim::KtChip& chip, uint64_t now_ns, sim::RawFrame& frame) override;
    MonitorInput poll() override;
    // The monitor's refresh, and slower while the link cannot keep up.
    uint64_t frame_interval_ns() const override { return interval_ns_; }

    bool draws_on_stdout() const override { return device_->draws_on_stdout(); }

private:
    explicit TerminalMonitor(std::unique_ptr<TerminalDevice> device);

    std::unique_ptr<TerminalDevice> device_;
    TerminalPainter painter_;
    KeyDecoder decoder_;
    TerminalGrid grid_;
    sim::TextScreen text_;
    sim::RgbImage picture_;
    std::string out_;
    PictureArea area_;
    TextView view_;
    int columns_ = 0, rows_ = 0;
    uint64_t interval_ns_;
    std::vector<std::string> last_text_;
};

}  // namespace frontend
