// The board's video BIOS: interrupt 10h with the standard functions, VESA
// 4F00h and the maker's extension (function 12h, BL = 80h and up).
//
// Like a ROM, it reaches the chip only through port and memory cycles on
// the bus, so a faulty board misbehaves under it exactly as under a real
// BIOS. Its state lives where a real BIOS keeps it: the BIOS data area
// (bios_data.h) and the chip's scratch registers (timing_select.h).
#pragma once

#include <cstdint>
#include <vector>

#include "bios/banked_window.h"
#include "bios/register_set.h"
#include "board/board_config.h"
#include "pc/bus.h"
#include "pc/virtual_clock.h"
#include "platform/platform.h"

namespace sim {

namespace bios {
struct ModeInfo;
struct RegisterSet;
}  // namespace bios

class VideoBios {
public:
    VideoBios(Bus& bus, VirtualClock& clock, const BoardConfig& board);

    // The ROM contents for C0000h-C7FFFh.
    std::vector<uint8_t> rom_image() const;

    // POST: the vectors the video BIOS owns (6Dh, 1Fh, 43h), its BIOS data
    // area fields, the clock synthesizer's standard clocks, and mode 3.
    // The ROM must already be mapped.
    void power_on();

    // One int 10h call.
    void int10(REGS& regs);

private:
    // Where a page's cursor stands, and the text screen it moves on.
    struct CursorSpot {
        unsigned row, col, columns, rows;
        // One cell on, wrapping to the start of the next row.
        void advance() {
            if (++col >= columns) {
                col = 0;
                ++row;
            }
        }
    };
    CursorSpot cursor_spot(uint8_t page);

    // Function groups, one file each.
    void set_mode(REGS& r);                       // 00h (bios_mode_set.cpp)
    void set_cursor_shape(REGS& r);               // 01h (bios_text.cpp)
    void set_cursor_position(REGS& r);            // 02h
    void get_cursor_position(REGS& r);            // 03h
    void set_active_page(REGS& r);                // 05h
    void scroll(REGS& r, bool up);                // 06h, 07h
    void read_char_attr(REGS& r);                 // 08h
    void write_char(REGS& r, bool with_attr);     // 09h, 0Ah
    void teletype(REGS& r);                       // 0Eh
    void get_mode(REGS& r);                       // 0Fh
    void write_pixel(REGS& r);                    // 0Ch (bios_graphics.cpp)
    void read_pixel(REGS& r);                     // 0Dh
    void palette_function(REGS& r);               // 10h (bios_palette.cpp)
    void font_function(REGS& r);                  // 11h (bios_fonts.cpp)
    void config_function(REGS& r);                // 12h (bios_config.cpp)
    void display_combination(REGS& r);            // 1Ah
    void maker_function(REGS& r);                 // 12h, BL >= 80h (maker_extension.cpp)
    void vesa_function(REGS& r);                  // 4Fh (vesa.cpp)
    void vesa_controller_info(REGS& r);
    void vesa_mode_info(REGS& r);

    // Mode set pieces.
    void program_registers(const bios::RegisterSet& set, bool mono);
    void program_clocks(const bios::RegisterSet& set);
    void program_crtc(const bios::RegisterSet& set, bool mono);
    // The registers of a mode at the refresh the timing selection gives
    // (mode_timing.cpp), and the current extended mode moved to the rate
    // the selection gives now.
    bios::RegisterSet mode_registers(const bios::ModeInfo& mode, bios::TextLines lines);
    void retime_current_mode();
    void load_dac(const bios::ModeInfo& mode);
    void load_text_font(uint8_t char_height);
    void clear_memory(const bios::ModeInfo& mode);
    void fill_mode_data(const bios::ModeInfo& mode, uint8_t char_height, bool cleared);
    void program_standard_clocks();

    // Text and graphics output.
    uint32_t text_cell(const bios::ModeInfo& mode, uint8_t page, unsigned row, unsigned col);
    void put_cell(uint8_t page, uint8_t row, uint8_t col, uint8_t ch, uint8_t attr, bool with_attr);
    void scroll_window(bool up, uint8_t lines, uint8_t attr, uint8_t top, uint8_t left, uint8_t bottom,
                       uint8_t right, uint8_t page);
    void scroll_text(bool up, uint8_t lines, uint8_t attr, uint8_t top, uint8_t left, uint8_t bottom,
                     uint8_t right, uint8_t page);
    void scroll_graphics(bool up, uint8_t lines, uint8_t colour, uint8_t top, uint8_t left, uint8_t bottom,
                         uint8_t right);
    void draw_glyph(uint8_t row, uint8_t col, uint8_t ch, uint8_t colour);
    class GcSave;
    void planar_write(uint32_t offset, uint8_t bits, uint8_t colour, bool xor_mode);
    void put_pixel(unsigned x, unsigned y, uint8_t colour);
    uint8_t get_pixel(unsigned x, unsigned y);
    void move_cursor_hardware();
    void beep();
    void load_font_block(const uint8_t* glyphs, unsigned first, unsigned count, unsigned height, uint8_t block);
    void set_font_height(uint8_t height);

    // Chip access through the bus.
    uint16_t crtc_port();
    uint16_t status_port();
    uint8_t read_indexed(uint16_t port, uint8_t index);
    void write_indexed(uint16_t port, uint8_t index, uint8_t value);
    void write_attr(uint8_t index, uint8_t value);
    uint8_t read_attr(uint8_t index);
    void write_dac(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
    void unlock();

    bool has_extended_registers() const;
    uint32_t bank_unit(const bios::ModeInfo& mode);

    // BIOS data area and memory.
    uint8_t bda_byte(uint32_t address);
    uint16_t bda_word(uint32_t address);
    void set_bda_byte(uint32_t address, uint8_t value);
    void set_bda_word(uint32_t address, uint16_t value);
    const bios::ModeInfo* current_mode();

    Bus& bus_;
    VirtualClock& clock_;
    BoardConfig board_;
    bios::BankedWindow window_;  // video memory beyond 64 KB, per BIOS call
};

}  // namespace sim
