// The BitBLT engine driver: register writes through the graphics
// controller ports or the memory-mapped window at B800h, one transfer's
// setup, start and wait, the status and reset operations, and the CPU side
// of transfers with system memory (through the A000h window).
//
// The engine's registers (extended graphics controller registers, low
// byte first over consecutive indexes):
//   GR00/GR10/GR12/GR14 background, GR01/GR11/GR13/GR15 foreground colour
//   GR20-21 width - 1, GR22-23 height - 1, GR24-25 destination pitch,
//   GR26-27 source pitch, GR28-2A destination, GR2C-2E source address,
//   GR30 mode, GR31 start (02h) / reset (04h) / busy (bit 0), GR32 raster
//   operation, GR34-37 transparency colour.
#pragma once

#include <cstdint>

#include "video/register_map.h"

constexpr uint8_t BLT_DECREMENT = 0x01;
constexpr uint8_t BLT_DST_SYSTEM = 0x02;
constexpr uint8_t BLT_SRC_SYSTEM = 0x04;
constexpr uint8_t BLT_TRANSPARENT = 0x08;
constexpr uint8_t BLT_PIXEL_16 = 0x10;
constexpr uint8_t BLT_PIXEL_24 = 0x20;
constexpr uint8_t BLT_PIXEL_32 = 0x30;
constexpr uint8_t BLT_PATTERN = 0x40;
constexpr uint8_t BLT_COLOR_EXPAND = 0x80;

constexpr uint8_t ROP_COPY = 0x0D;
constexpr uint8_t ROP_BLACK = 0x00;
constexpr int ROP_TABLE_SIZE = 16;
extern const uint8_t ROP_TABLE[ROP_TABLE_SIZE];

constexpr uint16_t BLT_MMIO_SEGMENT = 0xB800;
constexpr uint16_t BLT_BUSY_POLL_LIMIT = 65535;
constexpr uint32_t SYSTEM_BUFFER_SIZE = 20480;

// One transfer, in the order blt_run takes the fields.
struct BltParams {
    uint16_t width_m1;   // width in bytes - 1
    uint16_t height_m1;  // height in lines - 1
    uint16_t dst_pitch;
    uint16_t src_pitch;
    uint32_t dst_addr;   // 24 bits
    uint32_t src_addr;   // 24 bits; the pattern's address with BLT_PATTERN
    uint8_t mode;        // GR30
    uint8_t rop;         // GR32
};

// Through the ports (one 16-bit write to 3CEh: index low, value high), or
// with use_mmio one byte at the register's offset in the B800h window.
void blt_reg_write(uint8_t index, uint8_t value);
// 1 while the engine is busy. The index always goes out through the port.
uint8_t blt_busy();
void blt_set_mode(uint8_t mode);
void blt_set_rop(uint8_t code);
void blt_start();
void blt_reset();
// GR34/GR35, and GR36/GR37 on family 10 and up.
void blt_set_transparent_color(uint8_t low, uint8_t high);
// Background and foreground bytes 0-3 (index 0 lowest); bytes 2 and 3
// only on family 10 and up.
void blt_set_colors(const uint8_t background[4], const uint8_t foreground[4]);
// Programs and starts one transfer; waits for it unless host_transfer is
// set (then the start is its last access).
void blt_run(const BltParams& p);
// set_bios_mode, then with use_mmio: SR08 = 00h when sr08_bit6 is 40h, and
// SR17 bit 2 set (mmio_on 1) or cleared (mmio_on 0, written only if set).
void blt_enter_mode(uint8_t mode, int mmio_on);
// `words` 16-bit words from segment:0000h to A000h:0000h upwards.
void blt_host_write(uint16_t segment, uint16_t words);
// `words` / 2 doublewords from A000h:0000h to segment:0000h upwards.
void blt_host_read(uint16_t segment, uint16_t words);

// After a host transfer: polls until the engine is idle; a key pressed
// meanwhile is read, the engine reset, and the answer is true. An engine
// that stays busy past BLT_BUSY_POLL_LIMIT reads makes this an operator
// wait ("wait_blt_host"), which under /t times out the same way.
bool blt_wait_host_done();

// The 20480-byte system-memory block of host transfers, allocated on first
// use and kept for the run; 0 when conventional memory has no room.
uint16_t system_buffer_segment();
// The start of a BitBLT visit (menu or script): unlock_extended, SR08 bit 6
// into sr08_bit6, the system buffer noted.
void blt_sample_state();
// SR08 = 00h / 40h around transfers while sr08_bit6 is 40h.
void blt_sr08_clear();
void blt_sr08_restore();
