/*
 * Packs monitor timing choices into two scratch bytes and later turns those bytes into a refresh
 * rate. The select functions take the registers by value and return the changed copy, so a choice
 * takes effect only if the caller stores the result. refresh_for reads the same fields back: it
 * looks first at an override for the screen size, then falls back to the monitor class and option.
 */
#include "bios/timing_select.h"

#include <algorithm>
#include <iterator>

namespace sim::bios::timing_select {
namespace {

// Bits of the value that do not fit the mask are dropped, so a caller cannot spill into a
// neighbouring field. Example: reg 05h, mask 60h, shift 5, value 3 gives 65h.
uint8_t with_field(uint8_t reg, uint8_t mask, uint8_t shift, unsigned value) {
    return static_cast<uint8_t>((reg & ~mask) | ((value << shift) & mask));
}

// These tables are indexed by the stored code minus one, because zero in a field means no
// override. Reordering an entry changes the meaning of codes already stored.
constexpr Refresh SVGA_BY_CODE[] = {Refresh::Hz60, Refresh::Hz56, Refresh::Hz72, Refresh::Hz75, Refresh::Hz85};
constexpr Refresh XGA_BY_CODE[] = {Refresh::Interlaced43, Refresh::Hz60, Refresh::Hz70,
                                   Refresh::Hz72,         Refresh::Hz75, Refresh::Hz85};
constexpr Refresh LARGE_BY_CODE[] = {Refresh::Hz60, Refresh::Hz70, Refresh::Hz75};
constexpr Refresh VGA_BY_CODE[] = {Refresh::Hz72, Refresh::Hz75, Refresh::Hz85};

}  // namespace

// A new class starts from its own rates, so that a rate chosen per size
// for an earlier screen does not carry over into the next one.
Scratch select_class(Scratch s, uint8_t al) {
    // The mask reduces AL to three bits, so 0Dh selects class 5. The A3h option bits survive.
    s.sr09 = with_field(with_field(s.sr09, VGA_MASK, VGA_SHIFT, 0), CLASS_MASK, 0, al);
    s.sr0a = 0;
    return s;
}

Scratch select_option(Scratch s, uint8_t al) {
    s.sr09 = with_field(s.sr09, OPTION_MASK, OPTION_SHIFT, al & 3);
    return s;
}

Scratch select_refresh(Scratch s, uint8_t al, uint8_t bh, uint8_t ch) {
    switch (al) {
        case 0x00:
            s.sr09 = with_field(s.sr09, VGA_MASK, VGA_SHIFT, 0);
            s.sr0a = 0;
            break;
        case 0x10:
            s.sr09 = with_field(s.sr09, VGA_MASK, VGA_SHIFT, 1);
            break;
        case 0x01:
            if (bh < std::size(SVGA_BY_CODE)) s.sr0a = with_field(s.sr0a, SVGA_MASK, 0, bh + 1u);
            break;
        case 0x02:
            // BH = 40h stores code 5, which reads back as 75 Hz. A BH beyond the table leaves the
            // earlier override in place.
            if ((bh >> 4) < std::size(XGA_BY_CODE)) s.sr0a = with_field(s.sr0a, XGA_MASK, XGA_SHIFT, (bh >> 4) + 1u);
            break;
        case 0x03:
            s.sr0a = with_field(s.sr0a, LARGE_MASK, LARGE_SHIFT, std::min(ch >> 4, 3));
            break;
        default:
            break;
    }
    return s;
}

Scratch select_vga_rate(Scratch s, uint8_t al) {
    s.sr09 = with_field(s.sr09, VGA_MASK, VGA_SHIFT, std::min<unsigned>(al, 2) + 1);
    return s;
}

Refresh refresh_for(Resolution resolution, Scratch s, Refresh vga_option) {
    const unsigned monitor_class = s.sr09 & CLASS_MASK;
    const unsigned option = (s.sr09 & OPTION_MASK) >> OPTION_SHIFT;
    switch (resolution) {
        case Resolution::R320x200:
        case Resolution::Text132:
            return Refresh::Hz70;
        case Resolution::R640x480: {
            const unsigned vga = (s.sr09 & VGA_MASK) >> VGA_SHIFT;
            if (vga != 0) return VGA_BY_CODE[vga - 1];
            return (option & 1) ? vga_option : Refresh::Hz60;
        }
        case Resolution::R800x600: {
            const unsigned code = s.sr0a & SVGA_MASK;
            // The three-bit field can hold 6 and 7, which the table lacks; those values fall
            // through to the class rules.
            if (code != 0 && code <= std::size(SVGA_BY_CODE)) return SVGA_BY_CODE[code - 1];
            if (monitor_class == 1 || monitor_class == 2) {
                return option == 3 ? Refresh::Hz56 : option == 2 ? Refresh::Hz60 : Refresh::Hz72;
            }
            if (monitor_class >= 5) return Refresh::Hz72;
            return monitor_class == 4 ? Refresh::Hz60 : Refresh::Hz56;
        }
        case Resolution::R1024x768: {
            const unsigned code = (s.sr0a & XGA_MASK) >> XGA_SHIFT;
            if (code != 0 && code <= std::size(XGA_BY_CODE)) return XGA_BY_CODE[code - 1];
            if (monitor_class == 7) return Refresh::Hz72;
            if (monitor_class == 6) return Refresh::Hz70;
            return monitor_class == 5 ? Refresh::Hz60 : Refresh::Interlaced43;
        }
        case Resolution::R1152x864:
        case Resolution::R1280x1024: {
            const unsigned code = (s.sr0a & LARGE_MASK) >> LARGE_SHIFT;
            // Two bits hold at most 3, the length of the table, so no range check is needed.
            if (code != 0) return LARGE_BY_CODE[code - 1];
            if (resolution == Resolution::R1152x864) return monitor_class >= 6 ? Refresh::Hz70 : Refresh::Hz60;
            return monitor_class == 7 ? Refresh::Hz60 : Refresh::Interlaced43;
        }
    }
    return Refresh::Hz60;
}

}  // namespace sim::bios::timing_select
