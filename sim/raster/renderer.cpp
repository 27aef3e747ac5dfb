#include "raster/renderer.h"

#include <algorithm>
#include <vector>

#include "raster/cursor_overlay.h"
#include "raster/display_setup.h"
#include "raster/line_renderers.h"

namespace sim {

using display_line::LinePosition;
using display_line::PlaneView;

BlinkPhase blink_phase(uint64_t now_ns, uint64_t frame_period_ns) {
    const uint64_t frame = frame_period_ns ? now_ns / frame_period_ns : 0;
    return {((frame >> 3) & 1) == 0, ((frame >> 4) & 1) == 0};
}

void render_frame(const DisplayInput& in, RawFrame& frame) {
    const uint32_t vram_bytes = static_cast<uint32_t>(in.vram.size());
    const uint32_t memory = in.memory_bytes ? std::min(in.memory_bytes, vram_bytes) : vram_bytes;
    const DisplaySetup s = decode_display(in.state, memory, in.latches);

    frame.width = s.width;
    frame.height = s.height;
    frame.dot_width = s.dot_width;
    frame.format = s.format;
    frame.text = s.source == DotSource::Text;
    frame.cell_width = s.char_width;
    frame.cell_height = (s.max_scan_line + 1) * (s.double_scan ? 2 : 1);
    frame.line_repeat = frame.text ? 1 : s.line_repeat;
    frame.screen_off = s.screen_off;
    frame.overscan = s.overscan;
    frame.pixels.resize(static_cast<size_t>(s.width) * s.height);
    frame.cursor_colours.size = 0;
    // Blanked by the sequencer, or no memory to show: the chip emits nothing.
    if (s.screen_off || memory < 4) {
        std::fill(frame.pixels.begin(), frame.pixels.end(), 0);
        return;
    }
    if (s.palette_video_off) {
        // With the palette address source cleared the attribute controller
        // sends the overscan colour instead of video data.
        std::fill(frame.pixels.begin(), frame.pixels.end(), s.overscan);
        return;
    }

    const PlaneView mem{in.vram.first(memory), s.plane_size};
    const BlinkPhase blink = blink_phase(in.now_ns, in.frame_period_ns);
    // One character clock more than shown, so panning has dots to shift in.
    std::vector<uint32_t> line(static_cast<size_t>(s.char_clocks + 1) * s.pixels_per_clock);
    const int line_pixels = static_cast<int>(line.size());

    LinePosition pos{s.start_address, s.preset_row_scan};
    int pan = s.pan_pixels;
    bool second_of_pair = false;  // double scan: the row scan counter runs at half the line rate
    for (int y = 0; y < s.height; ++y) {
        if (y == s.line_compare + 1) {  // split screen: the lines below show memory from address 0
            pos = LinePosition{0, 0};
            second_of_pair = false;
            if (s.pan_reset_at_split) pan = 0;
        }
        uint32_t* row = frame.pixels.data() + static_cast<ptrdiff_t>(y) * s.width;
        // Unpanned lines of whole character clocks go straight into the
        // frame; the others through the line buffer, one clock longer.
        const bool direct = pan == 0 && s.width == s.char_clocks * s.pixels_per_clock;
        uint32_t* out = direct ? row : line.data();
        const int count = direct ? s.width : line_pixels;
        switch (s.source) {
        case DotSource::Text: display_line::text_line(s, mem, pos, blink, out, count); break;
        case DotSource::Linear: display_line::linear_line(s, in.vram, memory, pos, out, count); break;
        default: display_line::graphics_line(s, mem, pos, out, count); break;
        }
        if (!direct) std::copy_n(line.begin() + pan, s.width, row);

        if (s.double_scan && !second_of_pair) {
            second_of_pair = true;
            continue;
        }
        second_of_pair = false;
        if (pos.row_scan == s.max_scan_line) {
            pos.row_scan = 0;
            pos.row_start += s.row_offset;
        } else {
            pos.row_scan = (pos.row_scan + 1) & 0x1F;
        }
    }
    overlay_cursor(in.state.cursor, in.vram, memory, frame);
}

RawFrame render_frame(const DisplayInput& input) {
    RawFrame frame;
    render_frame(input, frame);
    return frame;
}

}  // namespace sim
