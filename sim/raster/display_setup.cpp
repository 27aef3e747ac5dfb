#include "raster/display_setup.h"

#include <algorithm>

namespace sim {

namespace {

// Standard register indexes the display reads.
constexpr int SR_CLOCKING = 0x01, SR_CHAR_MAP = 0x03, SR_EXT_PIXEL = 0x07;
constexpr int CR_H_DISPLAY_END = 0x01, CR_OVERFLOW = 0x07, CR_PRESET_ROW = 0x08, CR_MAX_SCAN = 0x09;
constexpr int CR_CURSOR_START = 0x0A, CR_CURSOR_END = 0x0B, CR_START_HIGH = 0x0C, CR_START_LOW = 0x0D;
constexpr int CR_CURSOR_HIGH = 0x0E, CR_CURSOR_LOW = 0x0F, CR_V_DISPLAY_END = 0x12, CR_OFFSET = 0x13;
constexpr int CR_UNDERLINE = 0x14, CR_MODE_CONTROL = 0x17, CR_LINE_COMPARE = 0x18;
constexpr int CR_EXT_ADDRESS = 0x1B;
constexpr int GR_MODE = 0x05;
constexpr int AR_MODE = 0x10, AR_OVERSCAN = 0x11, AR_PLANE_ENABLE = 0x12, AR_PANNING = 0x13,
              AR_COLOR_SELECT = 0x14;

constexpr bool bit(uint8_t value, int n) { return (value >> n) & 1; }

// Plane 2 offset of character map 0-7 (map select bits as SR03 holds them).
constexpr uint32_t char_map_offset(int map) { return (map & 3) * 0x4000u + (map >> 2) * 0x2000u; }

// The DAC's pixel format from the hidden PEL register, and the bytes one
// pixel takes in packed-pixel memory.
PixelFormat dac_format(uint8_t hidden_pel, int& bytes_per_pixel) {
    bytes_per_pixel = 1;
    if ((hidden_pel & 0xC0) != 0xC0) return PixelFormat::Indexed8;
    if (hidden_pel & 0x08) return (hidden_pel & 1) ? PixelFormat::Rgb332 : PixelFormat::Grey8;
    switch (hidden_pel & 0x07) {
    case 0: bytes_per_pixel = 2; return PixelFormat::Mixed555;
    case 1: bytes_per_pixel = 2; return PixelFormat::Rgb565;
    case 5: bytes_per_pixel = 3; return PixelFormat::Rgb888;
    case 6:
    case 7: bytes_per_pixel = 4; return PixelFormat::Rgbx8888;
    default: bytes_per_pixel = 2; return PixelFormat::Rgb555;
    }
}

// AR13 in frame pixels. Nine-dot text counts 8, 0, 1, ... 7 as 0 to 8 dots;
// in 8-bit mode two dots are one pixel, so odd values round down.
int panning_pixels(const DisplaySetup& s, uint8_t ar13) {
    const int v = ar13 & 0x0F;
    if (s.source == DotSource::Linear) return 0;  // extended modes pan through the start address
    if (s.source == DotSource::Text && s.char_width == 9) return v < 8 ? v + 1 : 0;
    if (s.eight_bit) return (v & 7) >> 1;
    return v & 7;
}

void build_colour_tables(DisplaySetup& s, const VgaState& st) {
    const uint8_t plane_enable = st.attr[AR_PLANE_ENABLE] & 0x0F;
    const uint8_t mode = st.attr[AR_MODE];
    const uint8_t select = st.attr[AR_COLOR_SELECT];
    for (int v = 0; v < 16; ++v) {
        const uint8_t pal = st.attr[v & plane_enable] & 0x3F;
        uint8_t out = bit(mode, 7) ? static_cast<uint8_t>((pal & 0x0F) | ((select & 0x03) << 4)) : pal;
        out = static_cast<uint8_t>(out | ((select & 0x0C) << 4));
        s.colour[v] = out;
        s.nibble[v] = pal & 0x0F;
    }
}

}  // namespace

DisplaySetup decode_display(const VgaState& st, uint32_t memory_bytes, const DisplayLatches* latches) {
    DisplaySetup s;
    DisplayLatches live;
    live.start_high = st.crtc[CR_START_HIGH];
    live.start_low = st.crtc[CR_START_LOW];
    live.start_extension = st.crtc[CR_EXT_ADDRESS] & 0x0F;
    live.preset_row = st.crtc[CR_PRESET_ROW];
    live.panning = st.attr[AR_PANNING];
    const DisplayLatches& shown = latches ? *latches : live;
    const uint8_t* cr = st.crtc;
    const uint8_t ar_mode = st.attr[AR_MODE];
    const uint8_t clocking = st.seq[SR_CLOCKING];

    s.eight_bit = bit(ar_mode, 6);
    if (!bit(ar_mode, 0)) {
        s.source = DotSource::Text;
        s.char_width = bit(clocking, 0) ? 8 : 9;
        s.eight_bit = false;  // no 8-bit pixels in text
        s.pixels_per_clock = s.char_width;
    } else if (bit(st.seq[SR_EXT_PIXEL], 0)) {
        s.source = DotSource::Linear;
        s.format = dac_format(st.hidden_pel, s.bytes_per_pixel);
        s.eight_bit = false;
        s.pixels_per_clock = 8;
    } else {
        const uint8_t gr_mode = st.gc[GR_MODE];
        s.source = bit(gr_mode, 6) ? DotSource::Nibbles : bit(gr_mode, 5) ? DotSource::Interleaved : DotSource::Planar;
        s.pixels_per_clock = s.eight_bit ? 4 : 8;
    }
    if (s.source != DotSource::Linear) {
        int bytes = 1;
        const PixelFormat format = dac_format(st.hidden_pel, bytes);
        if (bytes == 1) s.format = format;  // wider formats need packed pixels to be fed
    }
    s.dot_width = (bit(clocking, 3) ? 2 : 1) * (s.eight_bit ? 2 : 1);

    s.char_clocks = cr[CR_H_DISPLAY_END] + 1;
    s.width = std::min(s.char_clocks * s.pixels_per_clock, MAX_FRAME_WIDTH);

    // Ten bits: 1024 lines are the most any mode shows. CR1A bit 1 is bit 10
    // of blanking and retrace start, which do pass line 1023 in the
    // 1024-line modes while the display end does not.
    const int v_display_end = cr[CR_V_DISPLAY_END] | (bit(cr[CR_OVERFLOW], 1) << 8) | (bit(cr[CR_OVERFLOW], 6) << 9);
    s.height = std::min(v_display_end + 1, MAX_FRAME_HEIGHT);
    s.line_compare = cr[CR_LINE_COMPARE] | (bit(cr[CR_OVERFLOW], 4) << 8) | (bit(cr[CR_MAX_SCAN], 6) << 9);

    s.screen_off = bit(clocking, 5);
    s.palette_video_off = !bit(st.attr_index, 5);

    const uint8_t ext = cr[CR_EXT_ADDRESS];
    const uint32_t start_ext = uint32_t{shown.start_extension & 0x0Fu} << 16;
    s.start_address = ((shown.start_high << 8) | shown.start_low | start_ext) + ((shown.preset_row >> 5) & 3);
    s.row_offset = 2u * (cr[CR_OFFSET] | (bit(ext, 4) << 8));
    if (s.source == DotSource::Linear && bit(st.seq[SR_EXT_PIXEL], 3)) s.row_offset *= 2;

    const uint8_t mode_control = cr[CR_MODE_CONTROL];
    if (bit(cr[CR_UNDERLINE], 6)) {
        s.address_mode = AddressMode::Doubleword;
    } else {
        s.address_mode = bit(mode_control, 6) ? AddressMode::Byte : AddressMode::Word;
    }
    s.word_wrap_ma15 = bit(mode_control, 5);
    s.count_by = bit(cr[CR_UNDERLINE], 5) ? 4 : bit(mode_control, 3) ? 2 : 1;
    s.ma13_from_row_scan = !bit(mode_control, 0);
    s.ma14_from_row_scan = !bit(mode_control, 1);
    s.plane_size = std::max<uint32_t>(memory_bytes / 4, 1);

    s.max_scan_line = cr[CR_MAX_SCAN] & 0x1F;
    s.double_scan = bit(cr[CR_MAX_SCAN], 7);
    s.preset_row_scan = shown.preset_row & 0x1F;
    // Without the CGA/Hercules bank bits every line of a character row
    // fetches the same memory.
    const bool rows_repeat = !s.ma13_from_row_scan && !s.ma14_from_row_scan;
    s.line_repeat = (s.double_scan ? 2 : 1) * (rows_repeat ? s.max_scan_line + 1 : 1);
    s.pan_pixels = panning_pixels(s, shown.panning);
    s.pan_reset_at_split = bit(ar_mode, 5);

    s.line_graphics = bit(ar_mode, 2);
    s.blink_enabled = bit(ar_mode, 3);
    s.underline_row = cr[CR_UNDERLINE] & 0x1F;
    const uint8_t maps = st.seq[SR_CHAR_MAP];
    s.font_a = char_map_offset(((maps >> 2) & 3) | (bit(maps, 5) << 2));
    s.font_b = char_map_offset((maps & 3) | (bit(maps, 4) << 2));
    s.cursor_enabled = !bit(cr[CR_CURSOR_START], 5);
    s.cursor_start = cr[CR_CURSOR_START] & 0x1F;
    s.cursor_end = cr[CR_CURSOR_END] & 0x1F;
    s.cursor_address = ((cr[CR_CURSOR_HIGH] << 8) | cr[CR_CURSOR_LOW]) + ((cr[CR_CURSOR_END] >> 5) & 3);

    s.overscan = st.attr[AR_OVERSCAN];
    build_colour_tables(s, st);
    return s;
}

}  // namespace sim
