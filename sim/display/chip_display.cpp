#include "display/chip_display.h"

#include "display/monitor_sync.h"
#include "raster/renderer.h"

namespace sim {

namespace {

// The pipeline's input from the chip as it is at `now_ns`; `latches` must
// outlive the input.
DisplayInput chip_input(const KtChip& chip, uint64_t now_ns, const DisplayLatches& latches) {
    DisplayInput input{chip.state(), chip.vram(), chip.board().memory_kb * 1024u, now_ns};
    input.latches = &latches;
    const DisplayTiming timing = chip.timing();
    // A stopped pixel clock has no frames; blink then keeps the default rate.
    if (timing.running()) input.frame_period_ns = static_cast<uint64_t>(timing.frame_period_ns);
    return input;
}

}  // namespace

void render_chip(const KtChip& chip, uint64_t now_ns, RawFrame& frame) {
    const DisplayLatches latches = chip.display_latches(now_ns);
    render_frame(chip_input(chip, now_ns, latches), frame);
}

bool chip_text_screen(const KtChip& chip, uint64_t now_ns, TextScreen& screen) {
    const DisplayLatches latches = chip.display_latches(now_ns);
    return text_screen(chip_input(chip, now_ns, latches), screen);
}

void monitor_picture(const KtChip& chip, uint64_t now_ns, RawFrame& frame, RgbImage& picture) {
    render_chip(chip, now_ns, frame);
    to_rgb(frame, chip.state(), picture, {.border = 0, .horizontal_repeat = monitor_repeat(frame)});
    if (!monitor_locks(chip.timing())) blank_picture(picture);
}

RgbImage monitor_picture(const KtChip& chip, uint64_t now_ns) {
    RawFrame frame;
    RgbImage picture;
    monitor_picture(chip, now_ns, frame, picture);
    return picture;
}

}  // namespace sim
