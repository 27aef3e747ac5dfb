// The chip's extended registers and their fields: the names the chip
// decodes, the video BIOS programs and the faults act on. All but SR06
// sit behind the SR06 unlock; a board without extended registers simply
// does not hold what is written here, and its BIOS only sets standard modes.
#pragma once

#include <cstdint>

namespace sim::ext_regs {

// SR06: writing the key unlocks the extended registers; it then reads the
// key, and the locked value while locked.
constexpr uint8_t SR_UNLOCK = 0x06;
constexpr uint8_t UNLOCK_KEY = 0x12;
constexpr uint8_t LOCKED_VALUE = 0x0F;

// SR08: the serial EEPROM's pins; bit 7 reads the EEPROM's data out.
constexpr uint8_t SR_EEPROM = 0x08;
constexpr uint8_t EEPROM_DATA_OUT = 0x80;

// SR17 bit 2: the BitBLT registers appear in memory at B800h.
constexpr uint8_t SR_BUS_SELECT = 0x17;
constexpr uint8_t BUS_BLT_REGISTERS_IN_MEMORY = 0x04;

// SR07: extended pixel addressing.
//   bit 0  packed-pixel display: the CRTC fetches memory linearly, one
//          pixel (of the width the hidden PEL register selects) per dot
//   bit 3  line pitch doubled (pitch = (CR13 + 256 x CR1B bit 4) x 8 x 2)
constexpr uint8_t SR_PIXEL = 0x07;
constexpr uint8_t PIXEL_PACKED = 0x01;
constexpr uint8_t PIXEL_PITCH_DOUBLE = 0x08;

// The hardware cursor (sim/chip/hardware_cursor.h): SR10/SR11 its
// position, SR12 its attributes (every mode set turns the cursor off),
// SR13 the pattern address; SR0F bit 7 keeps the pattern store in the
// first megabyte.
constexpr uint8_t SR_MEMORY_TIMING = 0x0F;
constexpr uint8_t STORE_IN_FIRST_MEGABYTE = 0x80;
constexpr uint8_t SR_CURSOR_X = 0x10;
constexpr uint8_t SR_CURSOR_Y = 0x11;
constexpr uint8_t SR_CURSOR_ATTRIBUTES = 0x12;
constexpr uint8_t CURSOR_ON = 0x01;
constexpr uint8_t CURSOR_LARGE = 0x04;  // 64 x 64 instead of 32 x 32
constexpr uint8_t SR_CURSOR_PATTERN = 0x13;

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

// GR09: window bank (with dual banks the window's first 32 KB), GR0A the
// second bank (its second 32 KB).
constexpr uint8_t GR_BANK = 0x09;
constexpr uint8_t GR_SECOND_BANK = 0x0A;
// GR0B: memory addressing (sim/chip/video_memory.h).
constexpr uint8_t GR_CONFIG = 0x0B;
constexpr uint8_t CONFIG_DUAL_BANKS = 0x01;       // GR09 and GR0A each map half the window
constexpr uint8_t CONFIG_X8_ADDRESSING = 0x02;    // one CPU address, eight bytes
constexpr uint8_t CONFIG_EXTENDED_WRITES = 0x04;  // write modes 4 and 5 (GR05 bit 2)
constexpr uint8_t CONFIG_WIDE_LATCHES = 0x08;     // eight latch bytes
constexpr uint8_t CONFIG_X16_ADDRESSING = 0x10;   // one CPU address, eight 16-bit pixels
constexpr uint8_t CONFIG_BANK_16K = 0x20;         // bank unit 16 KB (set) or 4 KB (clear)
// GR10, GR11: the high bytes of the background and foreground colours of
// write modes 4 and 5 (the low bytes are GR00 and GR01).
constexpr uint8_t GR_BACKGROUND_HIGH = 0x10;
constexpr uint8_t GR_FOREGROUND_HIGH = 0x11;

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
