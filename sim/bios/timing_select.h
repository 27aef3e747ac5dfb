// Monitor timing selection of the maker's BIOS functions 12h/A2h, A3h, A4h
// and AFh, kept in the scratch registers SR09 and SR0A until the next mode
// set applies it.
//
//   A2h AL = monitor class 0-7 (the board's monitor type at power-on); it
//       drops every rate A4h and AFh selected, and caps the refresh of the
//       larger screens:
//         800x600:   0 or 3: 56 Hz, 4: 60 Hz, 5-7: 72 Hz;
//                    1 or 2: chosen by A3h (3: 56 Hz, 2: 60 Hz, else 72 Hz)
//         1024x768:  0-4: 43 Hz interlaced, 5: 60 Hz, 6: 70 Hz, 7: 72 Hz
//         1152x864:  0-5: 60 Hz, 6-7: 70 Hz
//         1280x1024: 0-6: 43 Hz interlaced, 7: 60 Hz
//   A3h AL = refresh option 0-3: bit 0 runs 640x480 at its faster rate
//       instead of 60 Hz (72 Hz; 75 Hz on the BIOS of the KT-30x, KT-304
//       and KT-50X); with class 1 or 2 it also picks the 800x600 rate.
//   A4h selects a rate per screen size that overrides the class:
//       AL = 0: clear every A4h/AFh selection;
//       AL = 10h: 640x480 at a higher rate, 72 Hz until AFh refines it;
//       AL = 1, BH: 800x600 at BH 0: 60, 1: 56, 2: 72, 3: 75, 4: 85 Hz;
//       AL = 2, BH: 1024x768 at BH bits 7-4 0: 43 Hz interlaced, 1: 60,
//                   2: 70, 3: 72, 4: 75, 5: 85 Hz;
//       AL = 3, CH: 1280x1024 and 1152x864 at CH bits 7-4 1: 60, 2: 70,
//                   3 or more: 75 Hz (a size without that rate takes the
//                   next lower one it has); CH below 10h clears it;
//       any other AL changes nothing.
//   AFh AL = 640x480 rate after A4h AL = 10h: 0: 72, 1: 75, 2 or more: 85 Hz.
//
// Register layout:
//   SR09 bits 2-0 class, bits 4-3 A3h option, bits 6-5 640x480 override
//        (0 none, 1 72 Hz, 2 75 Hz, 3 85 Hz)
//   SR0A bits 2-0 800x600 override (0 none, else BH + 1),
//        bits 5-3 1024x768 override (0 none, else BH bits 7-4 + 1),
//        bits 7-6 1280x1024/1152x864 override (0 none, else CH bits 7-4)
#pragma once

#include <cstdint>

#include "bios/monitor_timings.h"

namespace sim::bios::timing_select {

constexpr uint8_t CLASS_MASK = 0x07;
constexpr uint8_t OPTION_SHIFT = 3, OPTION_MASK = 0x18;
constexpr uint8_t VGA_SHIFT = 5, VGA_MASK = 0x60;
constexpr uint8_t SVGA_MASK = 0x07;
constexpr uint8_t XGA_SHIFT = 3, XGA_MASK = 0x38;
constexpr uint8_t LARGE_SHIFT = 6, LARGE_MASK = 0xC0;

struct Scratch {
    uint8_t sr09 = 0;
    uint8_t sr0a = 0;
};

// Each returns the scratch registers after the call.
Scratch select_class(Scratch s, uint8_t al);
Scratch select_option(Scratch s, uint8_t al);
Scratch select_refresh(Scratch s, uint8_t al, uint8_t bh, uint8_t ch);
Scratch select_vga_rate(Scratch s, uint8_t al);

// The refresh a mode of this size gets under the selection; `vga_option`
// is the 640x480 rate of A3h bit 0 on this BIOS.
Refresh refresh_for(Resolution resolution, Scratch s, Refresh vga_option);

}  // namespace sim::bios::timing_select
