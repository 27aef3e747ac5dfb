// VESA function 4Fh, version 1.2: 00h controller information, 01h mode
// information, 02h set mode, 03h current mode. Other subfunctions report
// failure (AH = 01h).
#include <algorithm>

#include "platform/bios_data_area.h"
#include "bios/mode_table.h"
#include "bios/rom_image.h"
#include "bios/video_bios.h"

namespace sim {

namespace {

constexpr uint16_t OK = 0x004F, FAILED = 0x014F;

// The BIOS mode a VESA number (or, below 100h, a BIOS mode number) names;
// 0xFF when none.
uint8_t bios_mode_of(uint16_t vesa) {
    // Keeps the nine number bits and drops the flags above them, so 8101h is looked up as 101h.
    vesa &= 0x1FF;
    // Small numbers pass through without a table lookup, so the caller still has to find out
    // whether such a mode exists.
    if (vesa < 0x100) return static_cast<uint8_t>(vesa);
    for (unsigned i = 0; i < bios::VESA_MODE_COUNT; ++i) {
        if (bios::VESA_MODES[i].vesa == vesa) return bios::VESA_MODES[i].mode;
    }
    return 0xFF;
}

struct PixelFields {
    uint8_t bits, model;                       // bits per pixel, VESA memory model
    uint8_t masks[8];                          // red size, position, green, blue, reserved
};

PixelFields pixel_fields(bios::Layout layout) {
    using bios::Layout;
    switch (layout) {
        case Layout::Text: return {4, 0, {}};
        case Layout::Cga4: return {2, 1, {}};
        case Layout::Cga2: return {1, 1, {}};
        case Layout::Planar: return {4, 3, {}};
        case Layout::Packed8: return {8, 4, {}};
        // The masks are pairs of size and position. Here three five-bit colours leave one reserved
        // bit at position 15, while 5:6:5 below fills the word and reserves nothing.
        case Layout::Mixed16: return {16, 6, {5, 10, 5, 5, 5, 0, 1, 15}};
        case Layout::Rgb565: return {16, 6, {5, 11, 6, 5, 5, 0, 0, 0}};
        case Layout::Rgb24: return {24, 6, {8, 16, 8, 8, 8, 0, 0, 0}};
        case Layout::Rgb32: return {32, 6, {8, 16, 8, 8, 8, 0, 8, 24}};
    }
    return {8, 4, {}};
}

}  // namespace

void VideoBios::vesa_function(REGS& r) {
    switch (r.al()) {
        case 0x00: vesa_controller_info(r); return;
        case 0x01: vesa_mode_info(r); return;
        case 0x02: {
            const uint8_t mode = bios_mode_of(r.bx);
            // The mode set works on its own register block, so the caller's other registers stay
            // as they were. Bit 15 of BX, the request to keep video memory, moves to bit 7 of AL:
            // BX = 8012h becomes AX = 0092h.
            REGS set;
            set.ax = static_cast<uint16_t>(mode | ((r.bx & 0x8000) ? 0x80 : 0));
            if (mode != 0xFF) set_mode(set);
            // set_mode returns no status, so success is judged by the mode byte it leaves in the
            // BIOS data area. An unknown number fails without that byte being read.
            r.ax = mode != 0xFF && bda_byte(bda::linear(bda::VIDEO_MODE)) == mode ? OK : FAILED;
            return;
        }
        case 0x03: {
            const uint8_t mode = bda_byte(bda::linear(bda::VIDEO_MODE));
            // A mode without a VESA number is reported by its BIOS number. The loop does not stop
            // at a match, so the last table entry for a mode wins.
            r.bx = mode;
            for (unsigned i = 0; i < bios::VESA_MODE_COUNT; ++i) {
                if (bios::VESA_MODES[i].mode == mode) r.bx = bios::VESA_MODES[i].vesa;
            }
            r.ax = OK;
            return;
        }
        default:
            r.ax = FAILED;
            return;
    }
}

void VideoBios::vesa_controller_info(REGS& r) {
    const uint32_t block = linear_address(r.es, r.di);
    // Clearing the whole block first makes the fields that are not written below read as zero. The
    // signature and the other fields must therefore come after it.
    for (uint32_t i = 0; i < 256; ++i) bus_.mem_write(block + i, 0);
    const char signature[4] = {'V', 'E', 'S', 'A'};
    for (uint32_t i = 0; i < 4; ++i) bus_.mem_write(block + i, static_cast<uint8_t>(signature[i]));
    bus_.mem_write_word(block + 0x04, 0x0102);                  // version 1.2
    // Far pointers are stored as offset, then segment. Both lead into the ROM image, so the
    // strings and the mode list do not depend on the caller's buffer.
    bus_.mem_write_word(block + 0x06, bios::rom::VESA_OEM);     // OEM string
    bus_.mem_write_word(block + 0x08, bios::rom::SEGMENT);
    bus_.mem_write_word(block + 0x0E, bios::rom::VESA_MODES);   // mode list
    bus_.mem_write_word(block + 0x10, bios::rom::SEGMENT);
    // A board with 4096 KB reports 64 units.
    bus_.mem_write_word(block + 0x12, static_cast<uint16_t>(board_.memory_kb / 64));  // 64 KB units
    r.ax = OK;
}

// 01h: CX = mode; the 256-byte mode information block at ES:DI.
void VideoBios::vesa_mode_info(REGS& r) {
    const uint8_t number = bios_mode_of(r.cx);
    const bios::ModeInfo* mode = number == 0xFF ? nullptr : bios::find_mode(number);
    // Both tests come before the first memory write, so a failed call leaves the caller's block
    // untouched.
    if (mode == nullptr || !bios::mode_supported(board_, number)) {
        r.ax = FAILED;
        return;
    }
    const uint32_t block = linear_address(r.es, r.di);
    for (uint32_t i = 0; i < 256; ++i) bus_.mem_write(block + i, 0);
    const bool text = mode->layout == bios::Layout::Text;
    const PixelFields pixels = pixel_fields(mode->layout);
    // The direct-colour layouts lose the BIOS output attribute; text, CGA, planar and 8-bit packed
    // modes keep it.
    const bool bios_text = mode->layout != bios::Layout::Mixed16 && mode->layout != bios::Layout::Rgb565 &&
                           mode->layout != bios::Layout::Rgb24 && mode->layout != bios::Layout::Rgb32;
    // Supported, extended information, BIOS output, colour, graphics.
    uint16_t attributes = 0x0003 | (bios_text ? 0x0004 : 0) | (mode->mono ? 0 : 0x0008) | (text ? 0 : 0x0010);
    bus_.mem_write_word(block + 0x00, attributes);
    bus_.mem_write(block + 0x02, 0x07);  // window A: present, readable, writable
    const uint32_t unit = bios::window_bank_unit(*mode);
    // Granularity is given in KB, so a step of 4096 bytes is stored as 4. A zero unit means the
    // mode needs no banking and is reported as one 64 KB step.
    bus_.mem_write_word(block + 0x04, static_cast<uint16_t>(unit ? unit / 1024 : 64));
    bus_.mem_write_word(block + 0x06, 64);
    bus_.mem_write_word(block + 0x08, mode->segment);
    bus_.mem_write_word(block + 0x10, static_cast<uint16_t>(mode->pitch));
    // Text modes give their size in character cells, graphics modes in pixels.
    bus_.mem_write_word(block + 0x12, text ? mode->columns : mode->width);
    bus_.mem_write_word(block + 0x14, text ? mode->rows : mode->height);
    bus_.mem_write(block + 0x16, 8);
    bus_.mem_write(block + 0x17, mode->char_height);
    bus_.mem_write(block + 0x18, mode->layout == bios::Layout::Planar ? 4 : 1);
    bus_.mem_write(block + 0x19, pixels.bits);
    bus_.mem_write(block + 0x1A, 1);
    bus_.mem_write(block + 0x1B, pixels.model);
    const uint32_t screen = bios::mode_memory_bytes(*mode);
    // A screen size of zero would divide by zero, so it counts as 8 pages instead.
    const uint32_t pages = screen == 0 ? 8 : board_.memory_kb * 1024u / screen;
    // The field holds the page count less one. With 1024 KB and a 307200-byte screen, 3 pages fit
    // and 2 is stored; the test keeps a count of 0 from wrapping, and the limit keeps large counts
    // within the byte.
    bus_.mem_write(block + 0x1D, static_cast<uint8_t>(pages > 1 ? std::min<uint32_t>(pages - 1, 255) : 0));
    bus_.mem_write(block + 0x1E, 1);
    for (uint32_t i = 0; i < 8; ++i) bus_.mem_write(block + 0x1F + i, pixels.masks[i]);
    r.ax = OK;
}

}  // namespace sim
