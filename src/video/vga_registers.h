// Small operations on the chip's registers that every test uses.
// SRxx: sequencer (3C4h), GRxx: graphics controller (3CEh), CRxx: CRTC at
// the index port the BIOS keeps in 0040:0063h.
#pragma once

#include <cstdint>

#include "platform/vga_ports.h"
#include "video/register_map.h"

constexpr uint16_t SEQ_INDEX_PORT = port::SEQ_INDEX;
constexpr uint16_t GC_INDEX_PORT = port::GC_INDEX;

// SR06 = 12h.
void unlock_extended();
// 1 when SR06 reads 12h, else unlocks and returns 1 only if it now does.
uint8_t ensure_unlocked();
// unlock_extended, GR09 = bank.
void select_bank(uint8_t bank);
// GR09 = n * 16 (4 KB granularity, GR0B bit 5 clear) or n * 4 (16 KB).
void select_bank_64k(uint8_t n);
// GR09 steps per 64 KB of video memory: 16 with 4 KB banks, 4 with 16 KB
// banks (GR0B bit 5); one read of GR0B.
uint8_t bank_steps_per_64k();
// unlock_extended, then GR0B bit 5 set (16 KB granularity), the other bits kept.
void select_16k_granularity();

// SR01 bit 5 (screen off) set / cleared, the other bits kept.
void screen_off();
void screen_on();

// Bit 0 of the miscellaneous output register (3CCh): colour I/O addressing.
uint8_t color_io_selected();
// Input status 1: 3DAh with colour I/O addressing, 3BAh with monochrome, as
// the miscellaneous output register selects (one read of 3CCh).
uint16_t status_port();
// Input status 1 as the BIOS data area records the display: 3BAh when a
// monochrome display is attached (0487h bit 1), 3DAh otherwise.
uint16_t bios_status_port();

// SR09 and SR0A kept around the extended-mode screens / put back.
void save_scratch_registers();
void restore_scratch_registers();
// SR09 and SR0A in a second pair: save 1 keeps them, other values write back.
void save_bank_registers(uint8_t save);

uint16_t crtc_index_port();
uint8_t crtc_read(uint8_t index);
void crtc_write(uint8_t index, uint8_t value);
uint8_t seq_read(uint8_t index);
void seq_write(uint8_t index, uint8_t value);
uint8_t gc_read(uint8_t index);
void gc_write(uint8_t index, uint8_t value);

// Plane 2, where the text modes keep the character generator, opened for
// plain CPU writes at A000h: SR02 plane 2 only, SR04 sequential addressing,
// GR01 no set/reset, GR05 write mode 0, GR06 A000h 64 KB graphics, GR08
// every bit. The caller puts the text-mode values back.
void open_font_plane();

// For each count: input status bit 3 seen 1, then 0, each bounded to
// RETRACE_POLL_LIMIT reads so a dead status port cannot hang the test.
constexpr int RETRACE_POLL_LIMIT = 10001;
void wait_vertical_retrace(int count);
