// The chip's extended registers as the video BIOS programs them. All sit
// behind the SR06 unlock; a board without extended registers simply does
// not hold what is written here, and its BIOS only sets standard modes.
#pragma once

#include <cstdint>

namespace sim::ext_regs {

constexpr uint8_t SR_UNLOCK = 0x06;
constexpr uint8_t UNLOCK_KEY = 0x12;

// SR07: extended pixel addressing.
//   bit 0  packed-pixel display: the CRTC fetches memory linearly, one
//          pixel (of the width the hidden PEL register selects) per dot
//   bit 3  line pitch doubled (pitch = (CR13 + 256 x CR1B bit 4) x 8 x 2)
constexpr uint8_t SR_PIXEL = 0x07;
constexpr uint8_t PIXEL_PACKED = 0x01;
constexpr uint8_t PIXEL_PITCH_DOUBLE = 0x08;

// SR12: hardware cursor attributes (sim/chip/hardware_cursor.h); every
// mode set turns the cursor off.
constexpr uint8_t SR_CURSOR_ATTRIBUTES = 0x12;

// SR09, SR0A: scratch registers. The BIOS keeps the monitor timing that
// functions 12h/A2h-A4h and AFh select here, so that it survives until the
// next mode set and a caller can save and restore it (timing_select.h).
constexpr uint8_t SR_SCRATCH_0 = 0x09;
constexpr uint8_t SR_SCRATCH_1 = 0x0A;

// Clock synthesizer (sim/chip/pixel_clock.h): standard modes run on VCLK0
// (25.175 MHz) or VCLK1 (28.322 MHz), the extended modes on VCLK3, whose
// pair SR0E/SR1E each extended mode set programs.
constexpr uint8_t SR_VCLK0_NUM = 0x0B, SR_VCLK0_DEN = 0x1B;
constexpr uint8_t SR_VCLK1_NUM = 0x0C, SR_VCLK1_DEN = 0x1C;
constexpr uint8_t SR_VCLK3_NUM = 0x0E, SR_VCLK3_DEN = 0x1E;
constexpr uint8_t MISC_CLOCK_VCLK3 = 0x0C;  // misc output bits 3-2

// GR09: window bank; GR0B bit 5: bank unit 16 KB (set) or 4 KB (clear).
constexpr uint8_t GR_BANK = 0x09;
constexpr uint8_t GR_CONFIG = 0x0B;
constexpr uint8_t CONFIG_BANK_16K = 0x20;

// CR19 bit 0: interlaced scan (the vertical counts are the whole frame's).
// CR1A: bit 0 vertical total bit 10, bit 1 bit 10 of vertical blank start
// and retrace start (display end keeps ten bits: no mode shows more than
// 1024 lines).
// CR1B: bits 3-0 start address bits 19-16, bit 4 offset (CR13) bit 8.
constexpr uint8_t CR_INTERLACE = 0x19;
constexpr uint8_t CR_VERTICAL_OVERFLOW = 0x1A;
constexpr uint8_t CR_ADDRESS_OVERFLOW = 0x1B;
constexpr uint8_t INTERLACED = 0x01;
constexpr uint8_t VT_BIT10 = 0x01;
constexpr uint8_t VERTICAL_BIT10 = 0x02;
constexpr uint8_t OFFSET_BIT8 = 0x10;

// Hidden PEL mask register: the pixel format of the DAC.
//   00h       8-bit palette index
//   bits 7-6  11b: direct colour; then bit 3 set: 8-bit direct (bit 0:
//             0 grey ramp, 1 3-3-2 RGB); bit 3 clear: bits 2-0 the format
constexpr uint8_t PEL_PALETTE = 0x00;
constexpr uint8_t PEL_MIXED_555 = 0xC0;  // 16-bit: bit 15 set = low byte is a palette index
constexpr uint8_t PEL_RGB_565 = 0xC1;
constexpr uint8_t PEL_RGB_24 = 0xC5;     // 3 bytes: blue, green, red
constexpr uint8_t PEL_RGB_32 = 0xC6;     // 4 bytes: blue, green, red, 0

}  // namespace sim::ext_regs
