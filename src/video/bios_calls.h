// Thin wrappers of the video BIOS calls the tests make, standard and the
// maker's extension (function 12h with BL = 80h and up).
#pragma once

#include <cstdint>

#include "platform/platform.h"

// A call with these byte registers; returns the registers as the BIOS
// left them.
REGS bios_video_bytes(uint8_t ah, uint8_t al, uint8_t bh, uint8_t bl, uint8_t ch, uint8_t cl, uint8_t dh,
                      uint8_t dl);
// A call returning AL, BX, CX, DX to the caller.
void bios_video_call(uint8_t ah, uint8_t& al, uint16_t& bx, uint16_t& cx, uint16_t& dx, uint16_t es);

// Function 01h, CH = 20h: the text cursor disappears.
void cursor_off();
// Function 02h, page 0, 1-based row and column.
void set_bios_cursor(int row, int column);
// Function 09h, page 0, count 1, at the BIOS cursor.
void bios_put_char(uint8_t character, uint8_t attribute);
// Stores `attribute` into `count` cells of the text buffer from the cell of
// the hardware cursor (CR0E/CR0F) relative to the start address (CR0C/CR0D).
void fill_cursor_attributes(uint8_t attribute, int count);

// Function 12h, BL = 36h: the display refreshed (AL = 0) or not (AL = 1,
// the screen blank while a picture is drawn).
void bios_display_refresh(bool on);
// Function 12h, BX = 0080h: the chip ID code (AL).
uint16_t bios_chip_id();
// Function 12h, BX = 0081h: the information word (AX).
uint16_t bios_info_word();
// Function 12h, BX = 0085h: memory in KB (AL * 64), asked once per run.
uint16_t bios_memory_kb();
// Function 12h, BX = 00A7h: bit 0 of AL.
uint8_t bios_ext_a7();
// Function 12h, BL = A2h, AL = value, when value <= 7.
void bios_set_a2(uint8_t value);
// Function 12h BL = A2h with AL = a, then BL = A3h with AL = b.
void bios_set_a2_a3(uint8_t a, uint8_t b);
// Function 12h BL = A4h with the selector a and value b, then (a = 0, b
// not 0) BL = AFh with AL = b - 1.
void bios_set_a4(uint8_t a, uint8_t b);

// Function 11h, AL = 30h, for BH = 06h, 02h, 03h: the segment and offsets
// of the BIOS's 8 x 16, 8 x 14 and 8 x 8 character sets, into the session.
void read_bios_font_addresses();
