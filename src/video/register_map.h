// The chip's registers as the program uses them: each index once, with the
// bits the program reads or sets. sr: sequencer (index at 3C4h), gr:
// graphics controller (3CEh), cr: CRTC (index port in 0040:0063h). The
// register tests walk whole index ranges from their own tables; this map
// names what the rest of the program touches one by one.
#pragma once

#include <cstdint>

namespace sr {
constexpr uint8_t RESET = 0x00;          // 01h synchronous reset, 03h running
constexpr uint8_t CLOCKING_MODE = 0x01;
constexpr uint8_t CLOCKING_SCREEN_OFF = 0x20;
constexpr uint8_t MAP_MASK = 0x02;
constexpr uint8_t MAP_MASK_ALL_PLANES = 0x0F;
constexpr uint8_t MEMORY_MODE = 0x04;
constexpr uint8_t VCLK_SELECT = 0x05;    // selected around the writes of a VCLK pair
constexpr uint8_t UNLOCK = 0x06;         // reads back UNLOCK_KEY while extended registers are open
constexpr uint8_t UNLOCK_KEY = 0x12;
constexpr uint8_t EXTENDED_PIXEL = 0x07;
constexpr uint8_t EXTENDED_PIXEL_PACKED = 0x01;      // packed-pixel (extended) modes
constexpr uint8_t EXTENDED_PIXEL_PITCH_DOUBLE = 0x08;
constexpr uint8_t EEPROM = 0x08;         // serial EEPROM port: bit 0 select, bit 2 clock
constexpr uint8_t EEPROM_DATA_OUT = 0x80;
constexpr uint8_t EEPROM_BIT6 = 0x40;    // kept as found; also read as "an MDA card is installed"
constexpr uint8_t SCRATCH_0 = 0x09;
constexpr uint8_t SCRATCH_1 = 0x0A;
constexpr uint8_t VCLK_NUMERATOR = 0x0E;
constexpr uint8_t MEMORY_TIMING = 0x0F;
constexpr uint8_t MEMORY_TIMING_KEPT_BITS = 0x18;    // what the cursor setup keeps
constexpr uint8_t MEMORY_TIMING_STORE_FLAG = 0x80;   // the cursor memory flag in mode 6Dh
constexpr uint8_t CURSOR_X = 0x10;       // written as a word: the position in the bits above bit 4
constexpr uint8_t CURSOR_Y = 0x11;
constexpr uint8_t CURSOR_ATTRIBUTES = 0x12;
constexpr uint8_t CURSOR_ON = 0x01;
constexpr uint8_t CURSOR_COLOUR_WRITE = 0x02;
constexpr uint8_t CURSOR_64X64 = 0x04;
constexpr uint8_t CURSOR_PATTERN = 0x13;
constexpr uint8_t SR16 = 0x16;           // its high nibble is not the program's to write
constexpr uint8_t BUS_SELECT = 0x17;
constexpr uint8_t BUS_SELECT_MMIO = 0x04;
constexpr uint8_t SIGNATURE_CONTROL = 0x18;
constexpr uint8_t SIGNATURE_START = 0x01;            // reads 1 while a capture runs
constexpr uint8_t SIGNATURE_CLEAR = 0x02;
constexpr uint8_t SIGNATURE_DATA_GENERATOR = 0x20;
constexpr uint8_t SIGNATURE_LOW = 0x19;
constexpr uint8_t SIGNATURE_HIGH = 0x1A;
constexpr uint8_t VCLK_DENOMINATOR = 0x1E;
constexpr uint8_t MCLK = 0x1F;
constexpr uint8_t MCLK_BITS = 0x3F;      // units of 14.31818 MHz / 8
constexpr uint8_t CURSOR_FETCH = 0x21;   // KT-60X
constexpr uint8_t CURSOR_FETCH_BURST_64X64 = 0x10;
}  // namespace sr

namespace gr {
constexpr uint8_t SET_RESET = 0x00;      // the background colour in the extended write modes
constexpr uint8_t ENABLE_SET_RESET = 0x01;  // the foreground colour in the extended write modes
constexpr uint8_t COLOUR_COMPARE = 0x02;
constexpr uint8_t ROTATE_FUNCTION = 0x03;
constexpr uint8_t MODE = 0x05;
constexpr uint8_t MODE_WRITE_MODE_BITS = 0x03;
constexpr uint8_t WRITE_MODE_1 = 0x01;
constexpr uint8_t WRITE_MODE_2 = 0x02;
constexpr uint8_t WRITE_MODE_4 = 0x04;   // with CONFIG_EXTENDED_WRITE
constexpr uint8_t WRITE_MODE_5 = 0x05;
constexpr uint8_t READ_MODE_1 = 0x08;
constexpr uint8_t MISC = 0x06;
constexpr uint8_t COLOUR_DONT_CARE = 0x07;
constexpr uint8_t BIT_MASK = 0x08;
// The bank the 64 KB window at A000h shows, in 4 KB units, or 16 KB units
// with CONFIG_BANK_16K.
constexpr uint8_t BANK = 0x09;
constexpr uint8_t CONFIG = 0x0B;         // bank granularity and the extended write modes
constexpr uint8_t CONFIG_X8 = 0x02;      // x8 addressing
constexpr uint8_t CONFIG_EXTENDED_WRITE = 0x04;   // write modes 4 and 5
constexpr uint8_t CONFIG_EIGHT_BYTE_LATCHES = 0x08;
constexpr uint8_t CONFIG_X16 = 0x10;     // x16 addressing
constexpr uint8_t CONFIG_BANK_16K = 0x20;
constexpr uint8_t SET_RESET_HIGH = 0x10; // second bytes of the colours, for 16-bit pixels
constexpr uint8_t ENABLE_SET_RESET_HIGH = 0x11;
// The BitBLT engine: 16- and 24-bit values low byte first over consecutive
// indexes; the colours sit at SET_RESET, ENABLE_SET_RESET and the _HIGH
// pair, bytes 2 and 3 on the wide engines at the BYTE2/BYTE3 indexes.
constexpr uint8_t BLT_BACKGROUND_BYTE2 = 0x12;
constexpr uint8_t BLT_FOREGROUND_BYTE2 = 0x13;
constexpr uint8_t BLT_BACKGROUND_BYTE3 = 0x14;
constexpr uint8_t BLT_FOREGROUND_BYTE3 = 0x15;
constexpr uint8_t BLT_WIDTH = 0x20;      // width in bytes - 1
constexpr uint8_t BLT_HEIGHT = 0x22;     // height in lines - 1
constexpr uint8_t BLT_DST_PITCH = 0x24;
constexpr uint8_t BLT_SRC_PITCH = 0x26;
constexpr uint8_t BLT_DST_ADDRESS = 0x28;
constexpr uint8_t BLT_SRC_ADDRESS = 0x2C;
constexpr uint8_t BLT_MODE = 0x30;
constexpr uint8_t BLT_STATUS = 0x31;     // bit 0 busy
constexpr uint8_t BLT_START = 0x02;
constexpr uint8_t BLT_RESET = 0x04;
constexpr uint8_t BLT_ROP = 0x32;
constexpr uint8_t BLT_TRANSPARENT_COLOUR = 0x34;       // 2 bytes
constexpr uint8_t BLT_TRANSPARENT_COLOUR_HIGH = 0x36;  // 2 more bytes, on the wide engines
}  // namespace gr

namespace cr {
constexpr uint8_t PRESET_ROW_SCAN = 0x08;
constexpr uint8_t START_HIGH = 0x0C;
constexpr uint8_t START_LOW = 0x0D;
constexpr uint8_t CURSOR_HIGH = 0x0E;
constexpr uint8_t CURSOR_LOW = 0x0F;
constexpr uint8_t VERTICAL_RETRACE_END = 0x11;
constexpr uint8_t PROTECT = 0x80;        // CR00-CR07 read-only
constexpr uint8_t OFFSET = 0x13;
constexpr uint8_t ADDRESS_OVERFLOW = 0x1B;
constexpr uint8_t OFFSET_BIT8 = 0x10;
}  // namespace cr

namespace ar {  // attribute controller, index and data both at 3C0h
constexpr uint8_t HORIZONTAL_PANNING = 0x13;
constexpr uint8_t PALETTE_ACCESS = 0x20;  // set with the index: the screen stays on
}  // namespace ar

namespace status1 {  // input status 1, 3DAh or 3BAh
constexpr uint8_t DISPLAY_INACTIVE = 0x01;
constexpr uint8_t VERTICAL_RETRACE = 0x08;
}  // namespace status1
