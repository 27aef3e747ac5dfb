/*
 * Turns one scan line of a text mode into colour values, one per dot. For each character clock it
 * reads code and attribute from planes 0 and 1 and the glyph row from plane 2, lets underline,
 * blink and cursor alter the dots, then picks foreground or background. It keeps no state between
 * calls.
 */
#include "raster/line_renderers.h"

namespace sim::display_line {

namespace {

constexpr int GLYPH_BYTES = 32;  // each character has 32 glyph lines in plane 2

// The line-drawing characters whose ninth dot continues the eighth.
constexpr bool extends_to_ninth_dot(uint8_t code) { return code >= 0xC0 && code <= 0xDF; }

}  // namespace

void text_line(const DisplaySetup& s, const PlaneView& mem, const LinePosition& pos, BlinkPhase blink,
               uint32_t* out, int count) {
    const int clocks = count / s.char_width;
    const int row_scan = pos.row_scan;
    const bool cursor_line = s.cursor_enabled && blink.cursor_on && row_scan >= s.cursor_start &&
                             row_scan <= s.cursor_end;
    const bool underline_line = row_scan == s.underline_row;
    const bool hide_blinking = s.blink_enabled && !blink.characters_on;
    const uint8_t background_mask = s.blink_enabled ? 0x07 : 0x0F;

    for (int i = 0; i < clocks; ++i) {
        const uint32_t ma = pos.row_start + static_cast<uint32_t>(i / s.count_by);
        const uint8_t* cell = mem.planes_at(mem.plane_offset(s, ma, row_scan));
        const uint8_t code = cell[0];
        const uint8_t attribute = cell[1];
        const uint32_t font = (attribute & 0x08) ? s.font_a : s.font_b;
        // Glyphs are 32 bytes apart whatever the character height: code 41h on row 3 lies at font
        // + 65 * 32 + 3 = font + 2083. The modulo keeps the offset inside the plane.
        const uint32_t glyph_offset = (font + code * GLYPH_BYTES + static_cast<uint32_t>(row_scan)) % mem.plane_size;
        unsigned dots = mem.planes_at(glyph_offset)[2];
        // The leftmost dot is bit 8. A glyph byte of FFh becomes 1FFh for code C4h with line
        // graphics on, otherwise 1FEh; the 8-dot loop below leaves bit 0 out.
        dots = (dots << 1) | ((s.line_graphics && extends_to_ninth_dot(code)) ? (dots & 1) : 0);

        // Underline is attribute x001 with background 000 on the underline row.
        if (underline_line && (attribute & 0x77) == 0x01) dots = 0x1FF;
        // Order matters: blink blanks an underline too, while the cursor still shows on a blanked
        // character.
        if (hide_blinking && (attribute & 0x80)) dots = 0;
        if (cursor_line && ma == s.cursor_address) dots = 0x1FF;

        const uint32_t fg = s.colour[attribute & 0x0F];
        const uint32_t bg = s.colour[(attribute >> 4) & background_mask];
        if (s.char_width == 9) {
            for (int d = 0; d < 9; ++d) out[d] = ((dots >> (8 - d)) & 1) ? fg : bg;
            out += 9;
        } else {
            for (int d = 0; d < 8; ++d) out[d] = ((dots >> (8 - d)) & 1) ? fg : bg;
            out += 8;
        }
    }
}

}  // namespace sim::display_line
