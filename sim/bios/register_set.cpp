/*
 * Turns a mode row, a scan-line setting and a refresh rate into the values one mode set writes,
 * without touching a port. Modes with a register table are copied from it. Extended modes start
 * from a text or graphics template, then get CRTC timing, clock and pixel-format values laid over
 * it. The template must come first, because the timing step keeps part of its CR09.
 */
#include "bios/register_set.h"

#include <cstring>

#include "chip/extended_registers.h"

namespace sim::bios {
namespace {

// Horizontal and vertical CRTC fields (CR00-CR07, CR09 bits 5 and 7,
// CR10-CR12, CR15, CR16, CR1A) from a monitor timing. Blanking runs from
// the end of the display to the end of the line / frame.
void program_timing(StandardRegisters& r, uint8_t& cr1a, const MonitorTiming& t, bool double_scan) {
    // Horizontal positions count 8-pixel characters, and the CRTC takes the total less 5 and the
    // display end less 1. A line of 800 pixels with 640 shown gives ht 100 and hd 80, so CR00 is
    // 5Fh and CR01 is 4Fh.
    const unsigned ht = t.h_total / 8, hd = t.h_display / 8;
    const unsigned hss = t.h_sync_start / 8, hse = t.h_sync_end / 8;
    const unsigned hbs = hd, hbe = ht - 1;
    const unsigned scan = double_scan ? 2 : 1;
    const unsigned vt = t.v_total * scan - 2, vde = t.v_display * scan - 1;
    const unsigned vss = t.v_sync_start * scan, vse = t.v_sync_end * scan;
    const unsigned vbs = t.v_display * scan, vbe = t.v_total * scan - 1;
    uint8_t* cr = r.crtc.data();
    cr[0x00] = static_cast<uint8_t>(ht - 5);
    cr[0x01] = static_cast<uint8_t>(hd - 1);
    cr[0x02] = static_cast<uint8_t>(hbs);
    cr[0x03] = static_cast<uint8_t>(0x80 | (hbe & 0x1F));
    cr[0x04] = static_cast<uint8_t>(hss);
    // The end of blanking is six bits split over two registers: for 800 pixels hbe is 63h, which
    // leaves 83h in CR03 and moves its bit 5 to bit 7 here.
    cr[0x05] = static_cast<uint8_t>(((hbe & 0x20) << 2) | (hse & 0x1F));
    cr[0x06] = static_cast<uint8_t>(vt);
    // CR07 collects bits 8 and 9 of the vertical values. For 480 lines of 525, vt 523 sets bit 5,
    // and vde 479, vss 490 and vbs 480 set bits 1, 2 and 3; with the constant 10h that makes 3Eh.
    cr[0x07] = static_cast<uint8_t>(((vt >> 8) & 1) | ((vde >> 8) & 1) << 1 | ((vss >> 8) & 1) << 2 |
                                    ((vbs >> 8) & 1) << 3 | 0x10 | ((vt >> 9) & 1) << 5 |
                                    ((vde >> 9) & 1) << 6 | ((vss >> 9) & 1) << 7);
    // The low five bits carry the template's character height and must survive. 40h here, 10h in
    // CR07 and FFh in CR18 put the line compare at its ten-bit maximum, so no split screen
    // appears.
    cr[0x09] = static_cast<uint8_t>((cr[0x09] & 0x1F) | 0x40 | ((vbs >> 9) & 1) << 5 | (double_scan ? 0x80 : 0));
    cr[0x10] = static_cast<uint8_t>(vss);
    cr[0x11] = static_cast<uint8_t>(0x80 | (vse & 0x0F));  // write-protect CR00-CR07 afterwards
    cr[0x12] = static_cast<uint8_t>(vde);
    cr[0x15] = static_cast<uint8_t>(vbs);
    cr[0x16] = static_cast<uint8_t>(vbe);
    cr1a = static_cast<uint8_t>(((vt >> 10) & 1) ? ext_regs::VT_BIT10 : 0);
    if (((vss | vbs) >> 10) & 1) cr1a |= ext_regs::VERTICAL_BIT10;
}

uint8_t misc_for(const MonitorTiming& t, bool mono) {
    return static_cast<uint8_t>((t.vsync_negative ? 0x80 : 0) | (t.hsync_negative ? 0x40 : 0) |
                                ext_regs::MISC_CLOCK_VCLK3 | 0x02 | (mono ? 0 : 0x01));
}

constexpr uint8_t IDENTITY_ATTR[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr uint8_t EGA_ATTR[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                  0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
constexpr uint8_t MONO_ATTR[16] = {0x00, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08,
                                   0x10, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18};

StandardRegisters extended_text(const ModeInfo& mode) {
    StandardRegisters r{};
    r.seq[0] = 0x01;  // 8-dot characters
    r.seq[1] = 0x03;
    r.seq[2] = 0x00;
    r.seq[3] = 0x02;
    const uint8_t h = mode.char_height;
    r.crtc[0x09] = static_cast<uint8_t>(h - 1);
    r.crtc[0x0A] = static_cast<uint8_t>(h - 2);
    r.crtc[0x0B] = static_cast<uint8_t>(h - 1);
    r.crtc[0x13] = static_cast<uint8_t>(mode.columns / 2);
    // Monochrome text underlines on the character's last row; colour text uses row 31, which an 8,
    // 14 or 16 row character never reaches.
    r.crtc[0x14] = static_cast<uint8_t>(mode.mono ? h - 1 : 0x1F);
    r.crtc[0x17] = 0xA3;
    r.crtc[0x18] = 0xFF;
    const uint8_t gc[9] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x10, static_cast<uint8_t>(mode.mono ? 0x0A : 0x0E),
                           0x00, 0xFF};
    std::memcpy(r.gc.data(), gc, sizeof gc);
    std::memcpy(r.attr.data(), mode.mono ? MONO_ATTR : EGA_ATTR, 16);
    r.attr[0x10] = mode.mono ? 0x0E : 0x0C;
    r.attr[0x12] = 0x0F;
    return r;
}

StandardRegisters extended_graphics(const ModeInfo& mode) {
    StandardRegisters r{};
    r.seq[0] = 0x01;
    r.seq[1] = 0x0F;
    r.seq[2] = 0x00;
    const uint8_t gc[9] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x0F, 0xFF};
    std::memcpy(r.gc.data(), gc, sizeof gc);
    r.crtc[0x18] = 0xFF;
    r.attr[0x12] = 0x0F;
    if (mode.layout == Layout::Planar) {
        r.seq[3] = 0x06;
        r.crtc[0x13] = static_cast<uint8_t>(mode.pitch / 2);
        r.crtc[0x17] = 0xE3;
        std::memcpy(r.attr.data(), EGA_ATTR, 16);
        r.attr[0x10] = 0x01;
    } else {
        r.seq[3] = 0x0E;  // chain 4
        r.gc[0x05] = 0x40;
        r.crtc[0x13] = static_cast<uint8_t>(mode.pitch / 8);
        r.crtc[0x14] = 0x40;
        r.crtc[0x17] = 0xA3;
        std::memcpy(r.attr.data(), IDENTITY_ATTR, 16);
        r.attr[0x10] = 0x41;
    }
    return r;
}

uint8_t hidden_pel_for(Layout layout) {
    switch (layout) {
        case Layout::Mixed16: return ext_regs::PEL_MIXED_555;
        case Layout::Rgb565: return ext_regs::PEL_RGB_565;
        case Layout::Rgb24: return ext_regs::PEL_RGB_24;
        case Layout::Rgb32: return ext_regs::PEL_RGB_32;
        default: return ext_regs::PEL_PALETTE;
    }
}

}  // namespace

uint8_t text_char_height(const ModeInfo& mode, TextLines lines) {
    // Only standard text modes follow the scan-line setting. Colour text gets 16, 14 or 8 rows;
    // monochrome has no 8-row case and uses 14 for everything but L400.
    if (mode.regs == nullptr || mode.layout != Layout::Text) return mode.char_height;
    if (mode.mono) return lines == TextLines::L400 ? 16 : 14;
    return lines == TextLines::L400 ? 16 : lines == TextLines::L350 ? 14 : 8;
}

RegisterSet build_registers(const ModeInfo& mode, TextLines lines, Refresh refresh) {
    RegisterSet set;
    if (mode.regs != nullptr) {
        // A text mode's regs points to an array indexed by the TextLines value, a graphics mode's
        // to a single entry, so `lines` must not index the latter.
        set.std = mode.layout == Layout::Text ? mode.regs[static_cast<int>(lines)] : *mode.regs;
        return set;
    }
    set.extended = true;
    const MonitorTiming& t = monitor_timing(mode.resolution, refresh);
    set.pixel_hz = t.pixel_hz;
    set.std = mode.layout == Layout::Text ? extended_text(mode) : extended_graphics(mode);
    MonitorTiming shown = t;
    if (mode.layout == Layout::Text) shown.v_display = static_cast<uint16_t>(mode.rows * mode.char_height);
    const bool double_scan = mode.height <= 200;
    // program_timing doubles the vertical values again, so they are halved first. For 320x200 the
    // sync at 412 to 414 becomes 206 to 207 and returns unchanged, while the total of 449 becomes
    // 224 and returns as 448.
    if (double_scan) {  // 200 lines shown on a 400-line frame
        shown.v_display = mode.height;
        shown.v_sync_start /= 2;
        shown.v_sync_end /= 2;
        shown.v_total /= 2;
    }
    program_timing(set.std, set.cr1a, shown, double_scan);
    set.std.misc = misc_for(t, mode.mono);
    // A 24-bit pixel takes three video clocks (chip/pixel_clock.h).
    const ClockPair clock = clock_pair_for(t.pixel_hz * (mode.layout == Layout::Rgb24 ? 3u : 1u));
    set.vclk3_num = clock.numerator;
    set.vclk3_den = clock.denominator;
    set.cr19 = t.interlaced ? ext_regs::INTERLACED : 0;
    // Text and planar modes keep the CR13 of their template and leave the pixel-format fields at
    // 0.
    if (mode.layout == Layout::Text || mode.layout == Layout::Planar) return set;

    // Linear modes: packed pixels, pitch in 8-byte units.
    set.sr07 = ext_regs::PIXEL_PACKED;
    set.gr0b = uses_16k_banks(mode) ? ext_regs::CONFIG_BANK_16K : 0;
    unsigned pitch_units = mode.pitch / 8;
    // The offset has nine bits, eight in CR13 and one in CR1B. A pitch of 4096 bytes is 512 units,
    // one too many, so it is halved to 256 with the doubling flag set: CR13 becomes 0 and
    // OFFSET_BIT8 is set.
    if (pitch_units > 0x1FF) {
        set.sr07 |= ext_regs::PIXEL_PITCH_DOUBLE;
        pitch_units /= 2;
    }
    set.std.crtc[0x13] = static_cast<uint8_t>(pitch_units);
    if (pitch_units & 0x100) set.cr1b |= ext_regs::OFFSET_BIT8;
    set.hidden_pel = hidden_pel_for(mode.layout);
    return set;
}

}  // namespace sim::bios
