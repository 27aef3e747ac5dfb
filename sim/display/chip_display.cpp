#include "display/chip_display.h"

#include "display/renderer.h"

namespace sim {

void render_chip(const KtChip& chip, uint64_t now_ns, RawFrame& frame) {
    const DisplayLatches latches = chip.display_latches(now_ns);
    DisplayInput input{chip.state(), chip.vram(), chip.board().memory_kb * 1024u, now_ns};
    input.latches = &latches;
    const DisplayTiming timing = chip.timing();
    // A stopped pixel clock has no frames; blink then keeps the default rate.
    if (timing.running()) input.frame_period_ns = static_cast<uint64_t>(timing.frame_period_ns);
    render_frame(input, frame);
}

RgbImage monitor_picture(const KtChip& chip, uint64_t now_ns) {
    RawFrame frame;
    render_chip(chip, now_ns, frame);
    return to_rgb(frame, chip.state(), {.border = 0, .horizontal_repeat = monitor_repeat(frame)});
}

}  // namespace sim
