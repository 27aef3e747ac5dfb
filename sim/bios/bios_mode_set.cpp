// Function 00h (set mode) and the POST.
#include <algorithm>

#include "platform/bios_data_area.h"
#include "bios/default_palettes.h"
#include "chip/extended_registers.h"
#include "bios/font_data.h"
#include "bios/mode_table.h"
#include "bios/monitor_timings.h"
#include "bios/register_set.h"
#include "bios/rom_image.h"
#include "bios/video_bios.h"

namespace sim {

using bios::Layout;

namespace {

// Both flag bits matter: 80h gives 200 lines, neither gives 350, and 10h or both together give
// 400.
bios::TextLines text_lines(uint8_t vga_flags) {
    switch (vga_flags & bda::FLAG_LINES_MASK) {
        case bda::FLAG_LINES_200: return bios::TextLines::L200;
        case bda::FLAG_LINES_350: return bios::TextLines::L350;
        default: return bios::TextLines::L400;
    }
}

// CGA-compatible mode control byte (0465h) of the standard modes.
uint8_t cga_mode_control(uint8_t mode) {
    static constexpr uint8_t VALUES[8] = {0x2C, 0x28, 0x2D, 0x29, 0x2A, 0x2E, 0x1E, 0x29};
    return mode < 8 ? VALUES[mode] : 0x29;
}

// Rounds up to a multiple of 256: 80 * 25 * 2 = 4000 bytes becomes 4096.
uint32_t round_page(uint32_t bytes) { return (bytes + 0xFF) & ~0xFFu; }

}  // namespace

// The data area is filled before the closing set_mode, which reads the scan line and palette bits
// of VGA_FLAGS to choose the registers and load the DAC.
void VideoBios::power_on() {
    // Vector 6Dh: the video BIOS entry, whose segment names the ROM.
    set_bda_word(ivt::INT_6D, bios::rom::INT10_ENTRY);
    set_bda_word(ivt::INT_6D + 2, bios::rom::SEGMENT);
    set_bda_word(ivt::INT_1F, bios::rom::FONT_8X8_UPPER);
    set_bda_word(ivt::INT_1F + 2, bios::rom::SEGMENT);
    set_bda_word(ivt::INT_43, bios::rom::FONT_8X8);
    set_bda_word(ivt::INT_43 + 2, bios::rom::SEGMENT);

    set_bda_word(bda::linear(bda::CRTC_PORT), 0x3D4);
    set_bda_byte(bda::linear(bda::VIDEO_CONTROL), bda::CONTROL_MEMORY_256K);
    set_bda_byte(bda::linear(bda::SWITCHES), 0x09);
    set_bda_byte(bda::linear(bda::VGA_FLAGS), bda::FLAG_VGA_ACTIVE | bda::FLAG_LINES_400);
    set_bda_byte(bda::linear(bda::DCC_INDEX), 0x0B);

    if (has_extended_registers()) {
        unlock();
        // The monitor timing selection starts as the board's monitor type.
        write_indexed(0x3C4, ext_regs::SR_SCRATCH_0, static_cast<uint8_t>(board_.monitor_type & 0x07));
        write_indexed(0x3C4, ext_regs::SR_SCRATCH_1, 0);
    }
    REGS r;
    r.ax = 0x0003;
    set_mode(r);
}

// Loads the two VGA dot clocks, 25.175 and 28.322 MHz, as numerator and denominator pairs.
// program_clocks repeats this at each mode set, so changed values do not outlast one.
void VideoBios::program_standard_clocks() {
    const bios::ClockPair vclk0 = bios::clock_pair_for(25175000);
    const bios::ClockPair vclk1 = bios::clock_pair_for(28322000);
    write_indexed(0x3C4, ext_regs::SR_VCLK0_NUM, vclk0.numerator);
    write_indexed(0x3C4, ext_regs::SR_VCLK0_DEN, vclk0.denominator);
    write_indexed(0x3C4, ext_regs::SR_VCLK1_NUM, vclk1.numerator);
    write_indexed(0x3C4, ext_regs::SR_VCLK1_DEN, vclk1.denominator);
}

// Function 00h: AL = mode, bit 7 set keeps video memory. A mode this board
// cannot show (see mode_supported, also behind function 12h/BL=A0h) is
// refused: nothing changes.
void VideoBios::set_mode(REGS& r) {
    // AL = 93h means mode 13h with memory kept.
    const uint8_t number = r.al() & 0x7F;
    const bool keep_memory = (r.al() & 0x80) != 0;
    // This test must stay ahead of find_mode, whose result is dereferenced unchecked: whatever
    // mode_supported accepts has to be in the mode table.
    if (!bios::mode_supported(board_, number)) return;
    const bios::ModeInfo& mode = *bios::find_mode(number);

    const bios::TextLines lines = text_lines(bda_byte(bda::linear(bda::VGA_FLAGS)));
    const bios::RegisterSet set = mode_registers(mode, lines);
    const uint8_t char_height = bios::text_char_height(mode, lines);

    set_bda_word(bda::linear(bda::CRTC_PORT), mode.mono ? 0x3B4 : 0x3D4);
    // Leaves the screen off through SR01 bit 5, so the clearing and font loading below stay unseen
    // until the last lines of this method. Clearing relies on the registers set here, among them
    // the map mask.
    program_registers(set, mode.mono);
    if (!(bda_byte(bda::linear(bda::VGA_FLAGS)) & bda::FLAG_NO_PALETTE_LOAD)) load_dac(mode);

    // clear_memory writes the larger modes through window_, which needs the bank unit of the new
    // mode rather than that of the old one.
    window_.begin(bank_unit(mode));
    if (!keep_memory) clear_memory(mode);
    window_.end();
    if (has_extended_registers()) write_indexed(0x3CE, ext_regs::GR_BANK, 0);
    // Follows program_registers, because load_font_block saves the current sequencer and graphics
    // registers and puts them back.
    if (mode.layout == Layout::Text) load_text_font(char_height);

    fill_mode_data(mode, char_height, !keep_memory);

    // Screen back on, palette address source on.
    write_indexed(0x3C4, 0x01, set.std.seq[0]);
    // The status read makes the next write to 3C0h an index; its bit 5 connects the palette to the
    // display again.
    bus_.io_read(status_port());
    bus_.io_write(0x3C0, 0x20);
}

void VideoBios::program_registers(const bios::RegisterSet& set, bool mono) {
    const bios::StandardRegisters& s = set.std;
    write_indexed(0x3C4, 0x00, 0x01);  // synchronous reset while the clock changes
    write_indexed(0x3C4, 0x01, static_cast<uint8_t>(s.seq[0] | 0x20));  // screen off meanwhile
    bus_.io_write(0x3C2, s.misc);
    // seq[0] is SR01, written above, so entry i belongs to register i + 1.
    for (uint8_t i = 1; i < 4; ++i) write_indexed(0x3C4, static_cast<uint8_t>(i + 1), s.seq[i]);
    if (has_extended_registers()) {
        program_clocks(set);
        write_indexed(0x3C4, ext_regs::SR_PIXEL, set.sr07);
        write_indexed(0x3C4, ext_regs::SR_CURSOR_ATTRIBUTES, 0x00);  // hardware cursor off
    }
    // Ends the reset only after the clocks are loaded, so the sequencer does not run while they
    // change.
    write_indexed(0x3C4, 0x00, 0x03);
    program_crtc(set, mono);

    for (uint8_t i = 0; i < 9; ++i) write_indexed(0x3CE, i, s.gc[i]);
    if (has_extended_registers()) {
        write_indexed(0x3CE, ext_regs::GR_CONFIG, set.gr0b);
        write_indexed(0x3CE, ext_regs::GR_BANK, 0);
    }

    bus_.io_read(mono ? 0x3BA : 0x3DA);  // attribute flip-flop to index
    // Port 3C0h takes index and data in turn. These indexes have bit 5 clear, which opens the
    // palette to writing and blanks the display until set_mode writes 20h.
    for (uint8_t i = 0; i < s.attr.size(); ++i) {
        bus_.io_write(0x3C0, i);
        bus_.io_write(0x3C0, s.attr[i]);
    }

    if (has_extended_registers()) {
        // Four reads of the PEL mask reach the hidden PEL register next.
        for (int i = 0; i < 4; ++i) bus_.io_read(0x3C6);
        bus_.io_write(0x3C6, set.hidden_pel);
        bus_.io_write(0x3C8, 0x00);  // back to the ordinary PEL mask
    }
    // With extended registers this has to follow the write to 3C8h, or FFh would land in the
    // hidden register. It lets all eight pixel bits reach the DAC.
    bus_.io_write(0x3C6, 0xFF);
}

void VideoBios::program_clocks(const bios::RegisterSet& set) {
    unlock();
    program_standard_clocks();
    if (set.extended) {
        write_indexed(0x3C4, ext_regs::SR_VCLK3_NUM, set.vclk3_num);
        write_indexed(0x3C4, ext_regs::SR_VCLK3_DEN, set.vclk3_den);
    }
}

void VideoBios::program_crtc(const bios::RegisterSet& set, bool mono) {
    const bios::StandardRegisters& s = set.std;
    const uint16_t crtc = mono ? 0x3B4 : 0x3D4;
    write_indexed(crtc, 0x11, static_cast<uint8_t>(s.crtc[0x11] & 0x7F));  // lift CR00-CR07 protection
    for (uint8_t i = 0; i < 25; ++i) {
        // CR11 comes last with its own bit 7, since setting that bit makes CR00-CR07 read-only.
        if (i != 0x11) write_indexed(crtc, i, s.crtc[i]);
    }
    write_indexed(crtc, 0x11, s.crtc[0x11]);
    if (has_extended_registers()) {
        write_indexed(crtc, ext_regs::CR_INTERLACE, set.cr19);
        write_indexed(crtc, ext_regs::CR_VERTICAL_OVERFLOW, set.cr1a);
        write_indexed(crtc, ext_regs::CR_ADDRESS_OVERFLOW, set.cr1b);
    }
}

void VideoBios::load_dac(const bios::ModeInfo& mode) {
    const bios::DacTable& table = bios::default_dac(mode.palette);
    const bool summing = (bda_byte(bda::linear(bda::VGA_FLAGS)) & bda::FLAG_GRAY_SUMMING) != 0;
    // The DAC moves to the next entry by itself after each red, green and blue triple, so one
    // index write serves the table.
    bus_.io_write(0x3C8, 0);
    for (const bios::DacColor& entry : table) {
        const bios::DacColor c = summing ? bios::gray_sum(entry) : entry;
        bus_.io_write(0x3C9, c.red);
        bus_.io_write(0x3C9, c.green);
        bus_.io_write(0x3C9, c.blue);
    }
}

void VideoBios::load_text_font(uint8_t char_height) {
    const uint8_t* glyphs = char_height == 8    ? fonts::FONT_8X8
                            : char_height == 14 ? fonts::FONT_8X14
                                                : fonts::FONT_8X16;
    load_font_block(glyphs, 0, 256, char_height, 0);
    write_indexed(0x3C4, 0x03, 0x00);
}

void VideoBios::clear_memory(const bios::ModeInfo& mode) {
    const uint32_t base = static_cast<uint32_t>(mode.segment) << 4;
    switch (mode.layout) {
        case Layout::Text: {
            // Each word is a space, 20h, with attribute 07h, over the 32 KB from the mode's
            // segment.
            for (uint32_t offset = 0; offset < 0x8000; offset += 2) bus_.mem_write_word(base + offset, 0x0720);
            return;
        }
        case Layout::Cga4:
        case Layout::Cga2:
            for (uint32_t offset = 0; offset < 0x4000; offset += 2) bus_.mem_write_word(base + offset, 0);
            return;
        case Layout::Planar: {
            // Map mask is 0Fh: every byte written clears all four planes.
            const uint32_t bytes = std::max<uint32_t>(mode.pitch * mode.height, 0x10000);
            // At least 64 KB is cleared, more when pitch times height needs it: 128 * 768 = 98304
            // bytes run into bank 1, which window_ selects if the unit is not 0. Even offsets keep
            // a word from crossing a bank.
            for (uint32_t offset = 0; offset < bytes; offset += 2) window_.write_word(offset, 0);
            return;
        }
        default: {
            const uint32_t bytes = std::max<uint32_t>(bios::mode_memory_bytes(mode), 0x10000);
            for (uint32_t offset = 0; offset < bytes; offset += 2) window_.write_word(offset, 0);
            return;
        }
    }
}

void VideoBios::fill_mode_data(const bios::ModeInfo& mode, uint8_t char_height, bool cleared) {
    const bool text = mode.layout == Layout::Text;
    const uint8_t rows = mode.rows;
    set_bda_byte(bda::linear(bda::VIDEO_MODE), mode.number);
    set_bda_word(bda::linear(bda::COLUMNS), mode.columns);
    uint32_t page = mode.page_size;
    if (page == 0) page = std::min<uint32_t>(mode.pitch * mode.height, 0xFFFF);  // one window's worth at most
    // Text modes whose regs is null get the size from their cells, whatever page_size says: 132
    // columns by 43 rows take 11352 bytes, rounded up to 11520.
    if (text && mode.regs == nullptr) page = round_page(mode.columns * rows * 2u);
    set_bda_word(bda::linear(bda::PAGE_SIZE), static_cast<uint16_t>(page));
    set_bda_word(bda::linear(bda::PAGE_START), 0);
    for (uint32_t i = 0; i < 8; ++i) set_bda_word(bda::linear(bda::CURSOR_POS) + 2 * i, 0);
    set_bda_word(bda::linear(bda::CURSOR_SHAPE), text ? static_cast<uint16_t>((char_height - 2) << 8 | (char_height - 1)) : 0);
    set_bda_byte(bda::linear(bda::ACTIVE_PAGE), 0);
    set_bda_byte(bda::linear(bda::MODE_CONTROL), cga_mode_control(mode.number));
    set_bda_byte(bda::linear(bda::CGA_PALETTE), mode.number == 0x06 ? 0x3F : 0x30);
    set_bda_byte(bda::linear(bda::ROWS_MINUS_1), static_cast<uint8_t>(rows - 1));
    set_bda_word(bda::linear(bda::CHAR_HEIGHT), char_height);
    uint8_t control = bda::CONTROL_MEMORY_256K;
    if (mode.mono) control |= bda::CONTROL_MONO;
    if (!cleared) control |= bda::CONTROL_NOT_CLEARED;
    set_bda_byte(bda::linear(bda::VIDEO_CONTROL), control);
    // Only the mono bit is recomputed; the scan line, palette and grey-summing choices made
    // through function 12h carry over to later mode sets.
    uint8_t flags = bda_byte(bda::linear(bda::VGA_FLAGS)) & static_cast<uint8_t>(~bda::FLAG_MONO_DISPLAY);
    if (mode.mono) flags |= bda::FLAG_MONO_DISPLAY;
    set_bda_byte(bda::linear(bda::VGA_FLAGS), flags);

    // Graphics characters come from the set vector 43h points at.
    const uint16_t font = char_height == 8 ? bios::rom::FONT_8X8
                          : char_height == 14 ? bios::rom::FONT_8X14
                                              : bios::rom::FONT_8X16;
    // Replaces a set chosen through function 11h. draw_glyph combines this vector with
    // CHAR_HEIGHT, so the two must describe the same font.
    set_bda_word(ivt::INT_43, font);
    set_bda_word(ivt::INT_43 + 2, bios::rom::SEGMENT);
}

}  // namespace sim
