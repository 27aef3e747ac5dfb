// Function 11h: character generator. Text-mode sets go into plane 2 (block
// n of 8 KB, as SR03 selects them); graphics sets are named by vector 43h.
#include <algorithm>
#include <vector>

#include "platform/bios_data_area.h"
#include "bios/font_data.h"
#include "bios/mode_table.h"
#include "bios/rom_image.h"
#include "bios/video_bios.h"

namespace sim {


namespace {

// Plane-2 offset of character block 0-7 (SR03 numbering).
uint32_t block_offset(uint8_t block) {
    return static_cast<uint32_t>((block & 3) << 14 | (block & 4) << 11);
}

const uint8_t* rom_font(uint8_t height) {
    return height == 8 ? fonts::FONT_8X8 : height == 14 ? fonts::FONT_8X14 : fonts::FONT_8X16;
}

}  // namespace

// Writes glyphs (`height` bytes each, 32-byte cells) into plane 2 with the
// sequencer and graphics controller switched to plain planar access, then
// puts their text-mode values back.
void VideoBios::load_font_block(const uint8_t* glyphs, unsigned first, unsigned count, unsigned height,
                                uint8_t block) {
    const uint8_t map_mask = read_indexed(0x3C4, 0x02), memory_mode = read_indexed(0x3C4, 0x04);
    const uint8_t read_map = read_indexed(0x3CE, 0x04), gc_mode = read_indexed(0x3CE, 0x05);
    const uint8_t misc = read_indexed(0x3CE, 0x06);
    write_indexed(0x3C4, 0x02, 0x04);
    write_indexed(0x3C4, 0x04, 0x07);
    write_indexed(0x3CE, 0x04, 0x02);
    write_indexed(0x3CE, 0x05, 0x00);
    write_indexed(0x3CE, 0x06, 0x04);  // A000h, 64 KB, no odd/even
    const uint32_t base = 0xA0000 + block_offset(block);
    for (unsigned i = 0; i < count && first + i < 256; ++i) {
        const uint32_t cell = base + (first + i) * 32u;
        for (unsigned line = 0; line < 32; ++line) {
            bus_.mem_write(cell + line, line < height ? glyphs[i * height + line] : 0);
        }
    }
    write_indexed(0x3C4, 0x02, map_mask);
    write_indexed(0x3C4, 0x04, memory_mode);
    write_indexed(0x3CE, 0x04, read_map);
    write_indexed(0x3CE, 0x05, gc_mode);
    write_indexed(0x3CE, 0x06, misc);
}

// After loading a set with AL = 1xh: the character height becomes the
// font's, and the rows follow from the displayed scan lines (80x50 with
// the 8x8 set on a 400-line screen).
void VideoBios::set_font_height(uint8_t height) {
    const uint16_t crtc = crtc_port();
    const uint8_t overflow = read_indexed(crtc, 0x07);
    const unsigned display_end = (read_indexed(crtc, 0x12) | (overflow & 0x02) << 7 | (overflow & 0x40) << 3) + 1u;
    const uint8_t max_scan = read_indexed(crtc, 0x09);
    const unsigned lines = (max_scan & 0x80) ? display_end / 2 : display_end;
    const unsigned rows = lines / height;
    if (rows == 0) return;
    write_indexed(crtc, 0x09, static_cast<uint8_t>((max_scan & 0xE0) | (height - 1)));
    write_indexed(crtc, 0x0A, static_cast<uint8_t>(height - 2));
    write_indexed(crtc, 0x0B, static_cast<uint8_t>(height - 1));
    const unsigned columns = bda_word(bda::linear(bda::COLUMNS));
    set_bda_byte(bda::linear(bda::ROWS_MINUS_1), static_cast<uint8_t>(rows - 1));
    set_bda_word(bda::linear(bda::CHAR_HEIGHT), height);
    set_bda_word(bda::linear(bda::PAGE_SIZE), static_cast<uint16_t>((rows * columns * 2 + 0xFF) & ~0xFFu));
    set_bda_word(bda::linear(bda::CURSOR_SHAPE), static_cast<uint16_t>((height - 2) << 8 | (height - 1)));
}

void VideoBios::font_function(REGS& r) {
    const uint8_t sub = r.al();
    switch (sub) {
        case 0x00:
        case 0x10: {  // user set: ES:BP glyphs, CX count, DX first code, BL block, BH height
            const uint32_t source = linear_address(r.es, r.bp);
            const unsigned height = r.bh() ? r.bh() : 16;  // source stride; cells take 32 rows at most
            if (r.dx > 0xFF) return;
            const unsigned count = std::min<unsigned>(r.cx, 256 - r.dx);  // the rest would not fit the block
            std::vector<uint8_t> glyphs(static_cast<size_t>(count) * height);
            for (size_t i = 0; i < glyphs.size(); ++i) glyphs[i] = bus_.mem_read(source + static_cast<uint32_t>(i));
            load_font_block(glyphs.data(), r.dx, count, height, r.bl() & 7);
            if (sub == 0x10) set_font_height(static_cast<uint8_t>(std::min(height, 32u)));
            return;
        }
        case 0x01: case 0x11:
        case 0x02: case 0x12:
        case 0x04: case 0x14: {
            const uint8_t height = (sub & 0x0F) == 1 ? 14 : (sub & 0x0F) == 2 ? 8 : 16;
            load_font_block(rom_font(height), 0, 256, height, r.bl() & 7);
            if (sub & 0x10) set_font_height(height);
            return;
        }
        case 0x03:  // character map select
            write_indexed(0x3C4, 0x03, r.bl());
            return;
        case 0x20:  // vector 1Fh = ES:BP
            set_bda_word(ivt::INT_1F, r.bp);
            set_bda_word(ivt::INT_1F + 2, r.es);
            return;
        case 0x21: case 0x22: case 0x23: case 0x24: {
            // Graphics set for vector 43h; BL: 0 = DL rows, 1 = 14, 2 = 25, 3 = 43.
            uint16_t offset = r.bp, segment = r.es, height = r.cx;
            if (sub != 0x21) {
                height = sub == 0x22 ? 14 : sub == 0x23 ? 8 : 16;
                offset = height == 14 ? bios::rom::FONT_8X14 : height == 8 ? bios::rom::FONT_8X8 : bios::rom::FONT_8X16;
                segment = bios::rom::SEGMENT;
            }
            set_bda_word(ivt::INT_43, offset);
            set_bda_word(ivt::INT_43 + 2, segment);
            static constexpr uint8_t ROWS[4] = {0, 14, 25, 43};
            const uint8_t rows = r.bl() == 0 ? r.dl() : r.bl() < 4 ? ROWS[r.bl()] : 25;
            if (rows != 0) set_bda_byte(bda::linear(bda::ROWS_MINUS_1), static_cast<uint8_t>(rows - 1));
            if (height != 0) set_bda_word(bda::linear(bda::CHAR_HEIGHT), height);
            return;
        }
        case 0x30: {  // information: ES:BP of the set BH names, CX height, DL rows - 1
            uint16_t segment = bios::rom::SEGMENT, offset = bios::rom::EMPTY_FONT;
            switch (r.bh()) {
                case 0x00:
                    offset = bda_word(ivt::INT_1F);
                    segment = bda_word(ivt::INT_1F + 2);
                    break;
                case 0x01:
                    offset = bda_word(ivt::INT_43);
                    segment = bda_word(ivt::INT_43 + 2);
                    break;
                case 0x02: offset = bios::rom::FONT_8X14; break;
                case 0x03: offset = bios::rom::FONT_8X8; break;
                case 0x04: offset = bios::rom::FONT_8X8_UPPER; break;
                case 0x06: offset = bios::rom::FONT_8X16; break;
                default: break;  // 05h, 07h: the 9-dot alternates, an empty table here
            }
            r.es = segment;
            r.bp = offset;
            r.cx = bda_word(bda::linear(bda::CHAR_HEIGHT));
            r.set_dl(bda_byte(bda::linear(bda::ROWS_MINUS_1)));
            return;
        }
        default:
            return;
    }
}

}  // namespace sim
