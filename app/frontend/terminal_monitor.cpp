#include "frontend/terminal_monitor.h"

#include <algorithm>
#include <chrono>

#include "display/chip_display.h"
#include "display/monitor_sync.h"
#include "frontend/live_display.h"

namespace frontend {

namespace {

constexpr uint64_t REFRESH_NS = 16'666'667;      // as the window: 60 pictures a second at most
constexpr uint64_t SLOWEST_NS = 500'000'000;     // two a second over the slowest link
// A picture may take this share of real time to write; over a slow link
// the next one waits correspondingly longer.
constexpr uint64_t WRITE_SHARE = 4;

uint64_t real_now_ns() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

std::unique_ptr<TerminalMonitor> TerminalMonitor::open(std::string& error) {
    std::unique_ptr<TerminalDevice> device = TerminalDevice::open(error);
    if (!device) return nullptr;
    return std::unique_ptr<TerminalMonitor>(new TerminalMonitor(std::move(device)));
}

TerminalMonitor::TerminalMonitor(std::unique_ptr<TerminalDevice> device)
    : device_(std::move(device)), painter_(device_->entry().controls), interval_ns_(REFRESH_NS) {}

TerminalMonitor::~TerminalMonitor() {
    // On standard output the held console copy follows, the summary with
    // it; the last text screen (the start-up mode, restored) would only
    // repeat the end of it.
    device_->leave(device_->draws_on_stdout() ? std::vector<std::string>{} : last_text_);
}

void TerminalMonitor::show(const sim::KtChip& chip, uint64_t now_ns, sim::RawFrame& frame) {
    int columns = 0, rows = 0;
    device_->size(columns, rows);
    if (columns != columns_ || rows != rows_) {
        painter_.invalidate();
        columns_ = columns;
        rows_ = rows;
    }
    // The monitor blanks a raster it cannot lock to, text or graphics.
    if (sim::monitor_locks(chip.timing()) && sim::chip_text_screen(chip, now_ns, text_)) {
        sim::render_chip(chip, now_ns, frame);
        area_ = compose_text(text_, columns, rows, grid_, view_);
        std::vector<std::string> lines = text_lines(text_);
        if (lines != last_text_) {
            last_text_ = std::move(lines);
            device_->set_last_screen(last_text_);
        }
    } else {
        sim::monitor_picture(chip, now_ns, frame, picture_);
        area_ = compose_graphics(picture_, display_aspect(frame), columns, rows, grid_);
    }
    out_.clear();
    painter_.paint(grid_, out_);
    if (out_.empty()) return;
    const uint64_t start = real_now_ns();
    device_->write(out_);
    const uint64_t took = real_now_ns() - start;
    interval_ns_ = std::clamp(took * WRITE_SHARE, REFRESH_NS, SLOWEST_NS);
}

MonitorInput TerminalMonitor::poll() {
    MonitorInput input;
    uint8_t buffer[256];
    const uint64_t now_ms = real_now_ns() / 1'000'000;
    for (size_t n = device_->read(buffer, sizeof buffer); n > 0; n = device_->read(buffer, sizeof buffer)) {
        decoder_.feed(buffer, n, now_ms);
    }
    decoder_.expire(now_ms);
    if (device_->gone()) {
        // Nobody can answer any more: the operator's abort, as the window's
        // close is.
        input.close_requested = true;
        input.gone_reason = "the terminal has gone away: operator abort";
        return input;
    }
    while (decoder_.has_key()) input.keys.push_back(decoder_.pop_stroke());
    while (decoder_.has_mouse()) {
        const MouseReport m = decoder_.pop_mouse();
        if (area_.columns <= 0 || area_.rows <= 0) continue;
        // The middle of the cell, as a fraction of the picture.
        input.pointer_x = std::min((m.column + 0.5) / area_.columns, 1.0);
        input.pointer_y = area_.screen_rows > 0 ? std::min((area_.first_row + m.row + 0.5) / area_.screen_rows, 1.0)
                                                : std::min((m.row + 0.5) / area_.rows, 1.0);
        if (m.kind != MouseReport::Kind::Move && m.button < 2) {
            input.buttons.push_back({m.button, m.kind == MouseReport::Kind::Press});
        }
    }
    return input;
}

}  // namespace frontend
