// Pixels and characters in graphics modes: functions 0Ch, 0Dh and the
// graphics side of the character and scroll functions. Characters come
// from the set vector 43h points at; 16-, 24- and 32-bit modes have no
// BIOS text (programs draw their own there).
#include "platform/bios_data_area.h"
#include "bios/mode_table.h"
#include "bios/video_bios.h"

namespace sim {

using bios::Layout;

namespace {

constexpr uint32_t CGA_BASE = 0xB8000;

uint32_t cga_line(unsigned y) { return (y & 1) * 0x2000 + (y >> 1) * 80; }

// Bytes one character cell takes on one pixel line.
unsigned cell_bytes(Layout layout) {
    // Cga4 packs four pixels in a byte, so eight take two; the default covers Cga2 and Planar,
    // where one byte address holds all eight.
    switch (layout) {
        case Layout::Cga4: return 2;
        case Layout::Packed8: return 8;
        default: return 1;
    }
}

bool has_bios_text(Layout layout) {
    return layout == Layout::Cga4 || layout == Layout::Cga2 || layout == Layout::Planar || layout == Layout::Packed8;
}

}  // namespace

// Keeps the graphics controller registers a drawing routine changes and
// puts them back, so a caller's own write mode and bit mask survive.
class VideoBios::GcSave {
public:
    explicit GcSave(VideoBios& bios) : bios_(bios) {
        for (uint8_t i : REGISTERS) saved_[i] = bios_.read_indexed(0x3CE, i);
        map_mask_ = bios_.read_indexed(0x3C4, 0x02);
    }
    ~GcSave() {
        for (uint8_t i : REGISTERS) bios_.write_indexed(0x3CE, i, saved_[i]);
        bios_.write_indexed(0x3C4, 0x02, map_mask_);
    }
    GcSave(const GcSave&) = delete;
    GcSave& operator=(const GcSave&) = delete;

private:
    static constexpr uint8_t REGISTERS[] = {0x03, 0x04, 0x05, 0x08};  // rotate, read map, mode, bit mask
    VideoBios& bios_;
    uint8_t saved_[9] = {};
    uint8_t map_mask_ = 0x0F;
};

// Expects write mode 2 and all planes enabled, so that bit n of the colour fills plane n. 18h in
// GR03 XORs it with the latches. GR03 and GR08 stay changed, so the caller must hold a GcSave.
void VideoBios::planar_write(uint32_t offset, uint8_t bits, uint8_t colour, bool xor_mode) {
    write_indexed(0x3CE, 0x03, xor_mode ? 0x18 : 0x00);
    write_indexed(0x3CE, 0x08, bits);
    window_.read(offset);  // latches: the pixels outside `bits` keep their colour
    window_.write(offset, colour);
}

void VideoBios::put_pixel(unsigned x, unsigned y, uint8_t colour) {
    const bios::ModeInfo* mode = current_mode();
    if (mode == nullptr || x >= mode->width || y >= mode->height) return;
    const bool xor_mode = (colour & 0x80) != 0;
    switch (mode->layout) {
        case Layout::Cga4: {
            const uint32_t address = CGA_BASE + cga_line(y) + x / 4;
            // The leftmost pixel sits in the top two bits: x = 5 is in byte 1 with a shift of 4.
            const unsigned shift = (3 - x % 4) * 2;
            uint8_t byte = bus_.mem_read(address);
            const auto bits = static_cast<uint8_t>((colour & 3) << shift);
            byte = xor_mode ? static_cast<uint8_t>(byte ^ bits) : static_cast<uint8_t>((byte & ~(3 << shift)) | bits);
            bus_.mem_write(address, byte);
            return;
        }
        case Layout::Cga2: {
            const uint32_t address = CGA_BASE + cga_line(y) + x / 8;
            const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
            uint8_t byte = bus_.mem_read(address);
            if (xor_mode) {
                if (colour & 1) byte ^= bit;
            } else {
                byte = static_cast<uint8_t>((colour & 1) ? byte | bit : byte & ~bit);
            }
            bus_.mem_write(address, byte);
            return;
        }
        case Layout::Planar: {
            GcSave save(*this);
            // Both writes must follow the GcSave, which would otherwise record and put back these
            // values instead of the caller's.
            write_indexed(0x3C4, 0x02, 0x0F);
            write_indexed(0x3CE, 0x05, 0x02);
            planar_write(y * mode->pitch + x / 8, static_cast<uint8_t>(0x80 >> (x % 8)), colour & 0x0F, xor_mode);
            return;
        }
        case Layout::Packed8: {
            const uint32_t address = y * mode->pitch + x;
            // Bit 7 is the XOR request, so it is masked off and the pixel's own bit 7 stays as it
            // is.
            window_.write(address, xor_mode ? static_cast<uint8_t>(window_.read(address) ^ (colour & 0x7F)) : colour);
            return;
        }
        default:
            return;
    }
}

uint8_t VideoBios::get_pixel(unsigned x, unsigned y) {
    const bios::ModeInfo* mode = current_mode();
    if (mode == nullptr || x >= mode->width || y >= mode->height) return 0;
    switch (mode->layout) {
        case Layout::Cga4:
            return static_cast<uint8_t>((bus_.mem_read(CGA_BASE + cga_line(y) + x / 4) >> ((3 - x % 4) * 2)) & 3);
        case Layout::Cga2:
            return static_cast<uint8_t>((bus_.mem_read(CGA_BASE + cga_line(y) + x / 8) >> (7 - x % 8)) & 1);
        case Layout::Planar: {
            GcSave save(*this);
            write_indexed(0x3CE, 0x05, 0x00);  // read mode 0
            uint8_t colour = 0;
            for (uint8_t plane = 0; plane < 4; ++plane) {
                // GR04 picks the plane that the next read returns, so one pixel takes four reads:
                // set bits in planes 0 and 2 give colour 5.
                write_indexed(0x3CE, 0x04, plane);
                if ((window_.read(y * mode->pitch + x / 8) >> (7 - x % 8)) & 1) colour |= static_cast<uint8_t>(1 << plane);
            }
            return colour;
        }
        case Layout::Packed8:
            return window_.read(y * mode->pitch + x);
        default:
            return 0;
    }
}

void VideoBios::write_pixel(REGS& r) { put_pixel(r.cx, r.dx, r.al()); }

void VideoBios::read_pixel(REGS& r) { r.set_al(get_pixel(r.cx, r.dx)); }

void VideoBios::draw_glyph(uint8_t row, uint8_t col, uint8_t ch, uint8_t colour) {
    const bios::ModeInfo* mode = current_mode();
    if (mode == nullptr || !has_bios_text(mode->layout)) return;
    const unsigned height = bda_word(bda::linear(bda::CHAR_HEIGHT));
    // The cast wraps the glyph's start at 64 KB, as an offset within the font's segment does. With
    // 16 lines per character, 41h starts 410h bytes past the vector.
    const uint32_t font = linear_address(bda_word(ivt::INT_43 + 2),
                                         static_cast<uint16_t>(bda_word(ivt::INT_43) + ch * height));
    const bool xor_mode = (colour & 0x80) != 0;
    if (mode->layout == Layout::Planar) {
        GcSave save(*this);
        write_indexed(0x3C4, 0x02, 0x0F);
        write_indexed(0x3CE, 0x05, 0x02);
        for (unsigned line = 0; line < height; ++line) {
            const uint8_t bits = bus_.mem_read(font + line);
            const uint32_t offset = (row * height + line) * mode->pitch + col;
            // The clear with a full mask paints the background, then the glyph bits are set over
            // it. XOR skips the clear, so drawing the same character twice brings the old picture
            // back.
            if (!xor_mode) planar_write(offset, 0xFF, 0, false);
            planar_write(offset, bits, colour & 0x0F, xor_mode);
        }
        return;
    }
    for (unsigned line = 0; line < height; ++line) {
        const uint8_t bits = bus_.mem_read(font + line);
        const unsigned y = row * height + line;
        for (unsigned bit = 0; bit < 8; ++bit) {
            const bool on = (bits >> (7 - bit)) & 1;
            if (xor_mode && !on) continue;
            put_pixel(col * 8u + bit, y, on ? colour : 0);
        }
    }
}

// Graphics scrolling by character rows: lines copied byte by byte (planar:
// through the latches, all four planes at once), the freed rows filled.
void VideoBios::scroll_graphics(bool up, uint8_t lines, uint8_t colour, uint8_t top, uint8_t left, uint8_t bottom,
                                uint8_t right) {
    const bios::ModeInfo* mode = current_mode();
    if (mode == nullptr || !has_bios_text(mode->layout)) return;
    const unsigned height = bda_word(bda::linear(bda::CHAR_HEIGHT));
    const unsigned rows = bottom - top + 1u;
    // Zero, or more lines than the window has, blanks it: shift then equals pixel_lines and no
    // line is copied.
    if (lines == 0 || lines > rows) lines = static_cast<uint8_t>(rows);
    const unsigned per_cell = cell_bytes(mode->layout);
    const unsigned first = left * per_cell, count = (right - left + 1u) * per_cell;
    const bool cga = mode->layout == Layout::Cga4 || mode->layout == Layout::Cga2;
    auto line_start = [&](unsigned y) { return cga ? cga_line(y) : y * mode->pitch; };
    auto read = [&](uint32_t a) { return cga ? bus_.mem_read(CGA_BASE + a) : window_.read(a); };
    auto write = [&](uint32_t a, uint8_t v) {
        if (cga) bus_.mem_write(CGA_BASE + a, v); else window_.write(a, v);
    };
    uint8_t fill = colour;
    // Multiplying by 55h repeats the two-bit colour in all four pixels of the byte: colour 2 gives
    // AAh.
    if (mode->layout == Layout::Cga4) fill = static_cast<uint8_t>((colour & 3) * 0x55);
    if (mode->layout == Layout::Cga2) fill = (colour & 1) ? 0xFF : 0x00;

    const bool planar = mode->layout == Layout::Planar;
    GcSave save(*this);
    if (planar) write_indexed(0x3C4, 0x02, 0x0F);
    const unsigned pixel_lines = rows * height, shift = lines * height;
    for (unsigned i = 0; i < pixel_lines; ++i) {
        const unsigned y = up ? top * height + i : (bottom + 1u) * height - 1 - i;
        const bool copy = i + shift < pixel_lines;
        // Used only when copy is true; for a blank line the value may lie outside the window.
        const unsigned from = up ? y + shift : y - shift;
        // Write mode 1 stores the latches and ignores the byte from the CPU; write mode 2 spreads
        // the colour over the planes and obeys the bit mask, hence the FFh below.
        if (planar) write_indexed(0x3CE, 0x05, copy ? 0x01 : 0x02);
        if (planar && !copy) write_indexed(0x3CE, 0x08, 0xFF);
        for (unsigned b = 0; b < count; ++b) {
            const uint32_t to = line_start(y) + first + b;
            if (copy) {
                // For planar modes this read loads the latches the next write stores, so the two
                // must stay paired for each byte.
                const uint8_t v = read(line_start(from) + first + b);
                write(to, v);
            } else {
                write(to, planar ? static_cast<uint8_t>(colour & 0x0F) : fill);
            }
        }
    }
}

void VideoBios::beep() {
    constexpr uint16_t DIVISOR = 1193180 / 896;  // the classic 896 Hz bell
    // B6h sets timer channel 2 to a square wave, low byte first, so the divisor 1331 = 533h goes
    // out as 33h and then 05h.
    bus_.io_write(0x43, 0xB6);
    bus_.io_write(0x42, static_cast<uint8_t>(DIVISOR & 0xFF));
    bus_.io_write(0x42, static_cast<uint8_t>(DIVISOR >> 8));
    // Bits 0 and 1 switch on the timer gate and the speaker; writing the old value back ends the
    // tone and keeps the port's other bits.
    const uint8_t gate = bus_.io_read(0x61);
    bus_.io_write(0x61, static_cast<uint8_t>(gate | 0x03));
    clock_.advance_ns(250'000'000);  // a quarter second, as the BIOS waits it out
    bus_.io_write(0x61, gate);
}

}  // namespace sim
