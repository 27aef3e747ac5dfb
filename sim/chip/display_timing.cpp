#include "chip/display_timing.h"

#include <cmath>

#include "chip/pixel_clock.h"

namespace sim {

namespace {

// End of a period whose end register compares only the low `bits` bits of
// the counter: the first value after `start` whose low bits match.
uint32_t compare_end(uint32_t start, uint32_t end_bits, uint32_t bits) {
    const uint32_t mask = (1u << bits) - 1;
    uint32_t delta = (end_bits - start) & mask;
    if (delta == 0) delta = mask + 1;
    return start + delta;
}

bool in_span(uint32_t pos, uint32_t start, uint32_t end, uint32_t total) {
    // Spans may wrap past the total.
    if (end <= total) return pos >= start && pos < end;
    return pos >= start || pos < end - total;
}

}  // namespace

DisplayTiming compute_display_timing(const VgaState& s, const double vclk_hz[4]) {
    DisplayTiming t;
    const uint8_t* cr = s.crtc;
    const uint8_t overflow = cr[0x07];
    t.char_width = (s.seq[0x01] & 0x01) ? 8 : 9;
    double dot_hz = vclk_hz[(s.misc_output >> 2) & 0x03];
    if (s.seq[0x01] & 0x08) dot_hz /= 2;  // half dot clock (40-column modes)
    dot_hz /= pixel_clock::vclks_per_pixel(s.hidden_pel);
    t.pixel_clock_hz = dot_hz;

    const uint32_t cw = t.char_width;
    t.h_total = (cr[0x00] + 5u) * cw;
    t.h_display = (cr[0x01] + 1u) * cw;
    const uint32_t hb_start = cr[0x02];
    const uint32_t hb_end_bits = (cr[0x03] & 0x1Fu) | ((cr[0x05] & 0x80u) >> 2);
    t.h_blank_start = hb_start * cw;
    t.h_blank_end = compare_end(hb_start, hb_end_bits, 6) * cw;
    const uint32_t hr_start = cr[0x04];
    t.h_retrace_start = hr_start * cw;
    t.h_retrace_end = compare_end(hr_start, cr[0x05] & 0x1Fu, 5) * cw;

    auto bits_8_9 = [&](uint8_t bit8, uint8_t bit9) {
        return (((overflow >> bit8) & 1u) << 8) | (((overflow >> bit9) & 1u) << 9);
    };
    // CR1A (extended chips): bit 10 of the vertical total, and one shared
    // bit 10 for blanking start and retrace start. Display end keeps ten
    // bits: the 1024-line modes need bit 10 for blanking and retrace but
    // end their display at line 1023.
    const uint32_t vt_bit10 = (cr[0x1A] & 0x01u) << 10;
    const uint32_t v_bit10 = ((cr[0x1A] >> 1) & 0x01u) << 10;
    t.v_total = (cr[0x06] | bits_8_9(0, 5) | vt_bit10) + 2u;
    t.v_display = (cr[0x12] | bits_8_9(1, 6)) + 1u;
    t.v_retrace_start = cr[0x10] | bits_8_9(2, 7) | v_bit10;
    t.v_retrace_end = compare_end(t.v_retrace_start, cr[0x11] & 0x0Fu, 4);
    t.v_blank_start = cr[0x15] | (((overflow >> 3) & 1u) << 8) | (((cr[0x09] >> 5) & 1u) << 9) | v_bit10;
    t.v_blank_end = compare_end(t.v_blank_start, cr[0x16], 8);
    t.double_scan = cr[0x09] & 0x80;

    if (t.pixel_clock_hz > 0 && t.h_total > 0 && t.v_total > 0)
        t.frame_period_ns = static_cast<double>(t.h_total) * t.v_total * 1e9 / t.pixel_clock_hz;
    return t;
}

RasterPoint raster_point(const DisplayTiming& t, uint64_t now_ns) {
    const double now = static_cast<double>(now_ns);
    RasterPoint p;
    p.frame = std::floor(now / t.frame_period_ns);
    const double in_frame_ns = now - p.frame * t.frame_period_ns;
    p.dot = static_cast<uint32_t>(in_frame_ns * t.pixel_clock_hz * 1e-9);
    p.valid = in_frame_ns >= 0 && p.dot < t.h_total * t.v_total;
    return p;
}

uint8_t raster_status_at_dot(const DisplayTiming& t, uint32_t dot) {
    const uint32_t line = (dot / t.h_total) % t.v_total;  // % guards the rounding at the frame's end
    const uint32_t x = dot % t.h_total;
    uint8_t bits = 0;
    if (x >= t.h_display || line >= t.v_display) bits |= 0x01;
    if (in_span(line, t.v_retrace_start, t.v_retrace_end, t.v_total)) bits |= 0x08;
    return bits;
}

uint8_t raster_status_bits(const DisplayTiming& t, uint64_t now_ns) {
    if (!t.running()) return 0x01;
    return raster_status_at_dot(t, raster_point(t, now_ns).dot);
}

}  // namespace sim
