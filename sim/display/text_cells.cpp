/*
 * Reads a text mode screen as cells instead of dots. The decoded registers give the grid size and
 * the colour, blink and cursor rules. One pass over rows and columns then fetches each cell's
 * plane bytes, resolves its attribute to two colours and notes the cursor where the address
 * counter meets its address.
 */
#include "display/text_cells.h"

#include <algorithm>

#include "raster/display_setup.h"
#include "raster/line_renderers.h"
#include "display/rgb_image.h"

namespace sim {

using display_line::PlaneView;

bool text_screen(const DisplayInput& in, TextScreen& screen) {
    const uint32_t vram_bytes = static_cast<uint32_t>(in.vram.size());
    // A size of 0 means all of vram; otherwise the smaller bound keeps the view inside the span.
    const uint32_t memory = in.memory_bytes ? std::min(in.memory_bytes, vram_bytes) : vram_bytes;
    const DisplaySetup s = decode_display(in.state, memory, in.latches);
    if (s.source != DotSource::Text) return false;

    const int cell_height = std::max((s.max_scan_line + 1) * (s.double_scan ? 2 : 1), 1);
    screen.columns = std::max(s.char_clocks, 0);
    screen.rows = s.height / cell_height;
    screen.cells.assign(static_cast<size_t>(screen.columns) * screen.rows, TextCell{});
    screen.cursor_shown = false;
    screen.cursor_row = screen.cursor_column = 0;
    screen.cursor_block = (std::min(s.cursor_end, s.max_scan_line) - s.cursor_start + 1) * 2 >= s.max_scan_line + 1;
    if (s.screen_off || memory < 4 || s.palette_video_off) {
        for (TextCell& c : screen.cells) c = TextCell{0x20, 0x00, 0, 0, false, false};
        return true;
    }

    const PlaneView mem{in.vram.first(memory), s.plane_size};
    const BlinkPhase blink = blink_phase(in.now_ns, in.frame_period_ns);
    const bool hide_blinking = s.blink_enabled && !blink.characters_on;
    // With blinking on, attribute bit 7 is no longer colour: 0x9F has background 1 instead of 9.
    const uint8_t background_mask = s.blink_enabled ? 0x07 : 0x0F;
    const bool underline_in_cell = s.underline_row <= s.max_scan_line;
    // The cursor shows where its scan line range meets the cell's lines.
    const bool cursor_lines = s.cursor_enabled && s.cursor_start <= s.cursor_end && s.cursor_start <= s.max_scan_line;
    // Rows below the line compare come from address 0 (split screen).
    const int split_row = (s.line_compare + 1 + cell_height - 1) / cell_height;

    uint32_t row_start = s.start_address;
    for (int r = 0; r < screen.rows; ++r) {
        if (r == split_row && r > 0) row_start = 0;
        for (int col = 0; col < screen.columns; ++col) {
            // With count_by 2, columns 0 and 1 share an address; the cursor_shown test below keeps
            // the cursor on the first.
            const uint32_t ma = row_start + static_cast<uint32_t>(col / std::max(s.count_by, 1));
            const uint8_t* planes = mem.planes_at(mem.plane_offset(s, ma, 0));
            TextCell& cell = screen.cells[static_cast<size_t>(r) * screen.columns + col];
            cell.code = planes[0];
            cell.attribute = planes[1];
            cell.foreground = dac_colour(in.state, s.colour[cell.attribute & 0x0F]);
            cell.background = dac_colour(in.state, s.colour[(cell.attribute >> 4) & background_mask]);
            cell.hidden = hide_blinking && (cell.attribute & 0x80);
            cell.underline = underline_in_cell && (cell.attribute & 0x77) == 0x01;
            if (cursor_lines && !screen.cursor_shown && ma == s.cursor_address) {
                screen.cursor_shown = true;
                screen.cursor_row = r;
                screen.cursor_column = col;
            }
        }
        row_start += s.row_offset;
    }
    return true;
}

}  // namespace sim
