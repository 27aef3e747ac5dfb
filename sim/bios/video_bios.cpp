/*
 * Routes each int 10h call to its handler by AH and supplies the port and memory primitives that
 * the handlers build on. A call is bracketed by opening and closing the banked window, whose step
 * comes from the mode in force on entry. The current mode and the CRTC port are read from the BIOS
 * data area when needed, not cached in the object, so a change made there through the bus takes
 * effect at the next read.
 */
#include "bios/video_bios.h"

#include "platform/bios_data_area.h"
#include "chip/extended_registers.h"
#include "bios/mode_table.h"
#include "bios/rom_image.h"

namespace sim {


// The bus and clock are held by reference and must outlive this object; the board configuration is
// a copy, so later changes to the caller's do not reach it.
VideoBios::VideoBios(Bus& bus, VirtualClock& clock, const BoardConfig& board)
    : bus_(bus), clock_(clock), board_(board), window_(bus) {}

std::vector<uint8_t> VideoBios::rom_image() const { return bios::build_rom_image(board_); }

void VideoBios::int10(REGS& r) {
    const bios::ModeInfo* mode = current_mode();
    // A mode number missing from the table gives a null mode and a step of 0.
    window_.begin(mode ? bank_unit(*mode) : 0);
    switch (r.ah()) {
        case 0x00: set_mode(r); break;
        case 0x01: set_cursor_shape(r); break;
        case 0x02: set_cursor_position(r); break;
        case 0x03: get_cursor_position(r); break;
        case 0x05: set_active_page(r); break;
        case 0x06: scroll(r, true); break;
        case 0x07: scroll(r, false); break;
        case 0x08: read_char_attr(r); break;
        case 0x09: write_char(r, true); break;
        case 0x0A: write_char(r, false); break;
        case 0x0C: write_pixel(r); break;
        case 0x0D: read_pixel(r); break;
        case 0x0E: teletype(r); break;
        case 0x0F: get_mode(r); break;
        case 0x10: palette_function(r); break;
        case 0x11: font_function(r); break;
        case 0x12: config_function(r); break;
        case 0x1A: display_combination(r); break;
        case 0x4F: vesa_function(r); break;
        default: break;  // not a function of this BIOS: registers unchanged
    }
    // Cases leave the switch with break, not return, so that the window is closed after unknown
    // functions too.
    window_.end();
}

// ---- chip access -------------------------------------------------------

uint16_t VideoBios::crtc_port() {
    // A word other than 3B4h counts as colour, so an unset field still gives a usable port.
    const uint16_t port = bda_word(bda::linear(bda::CRTC_PORT));
    return port == 0x3B4 ? 0x3B4 : 0x3D4;
}

// Gives 3DAh for colour and 3BAh for monochrome.
uint16_t VideoBios::status_port() { return static_cast<uint16_t>(crtc_port() + 6); }

uint8_t VideoBios::read_indexed(uint16_t port, uint8_t index) {
    bus_.io_write(port, index);
    return bus_.io_read(static_cast<uint16_t>(port + 1));
}

void VideoBios::write_indexed(uint16_t port, uint8_t index, uint8_t value) {
    bus_.io_write(port, index);
    bus_.io_write(static_cast<uint16_t>(port + 1), value);
}

// Palette registers only take writes while the palette address source bit
// is clear (screen blanked); it is set again afterwards.
void VideoBios::write_attr(uint8_t index, uint8_t value) {
    // Reading the status port resets the attribute flip-flop, so the next write to 3C0h is taken
    // as an index. The index and value writes bring it back to that state, which lets 20h follow
    // directly.
    bus_.io_read(status_port());
    bus_.io_write(0x3C0, static_cast<uint8_t>(index & 0x1F));
    bus_.io_write(0x3C0, value);
    bus_.io_write(0x3C0, 0x20);
}

uint8_t VideoBios::read_attr(uint8_t index) {
    bus_.io_read(status_port());
    bus_.io_write(0x3C0, static_cast<uint8_t>(index & 0x1F));
    const uint8_t value = bus_.io_read(0x3C1);
    // Only an index was written, so the flip-flop now expects data. Without this second reset, 20h
    // would land in the selected register.
    bus_.io_read(status_port());
    bus_.io_write(0x3C0, 0x20);
    return value;
}

void VideoBios::write_dac(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    // The DAC takes red, green and blue in this order after the write index.
    bus_.io_write(0x3C8, index);
    bus_.io_write(0x3C9, red);
    bus_.io_write(0x3C9, green);
    bus_.io_write(0x3C9, blue);
}

void VideoBios::unlock() { write_indexed(0x3C4, ext_regs::SR_UNLOCK, ext_regs::UNLOCK_KEY); }

// The GR09 step of a mode whose memory needs banking, as GR0B bit 5 really
// holds it (a chip or fault may not keep the bit).
uint32_t VideoBios::bank_unit(const bios::ModeInfo& mode) {
    const uint32_t unit = bios::window_bank_unit(mode);
    // Returning early avoids a port access for modes without banking; the read below changes the
    // graphics index register.
    if (unit == 0) return 0;
    return (read_indexed(0x3CE, ext_regs::GR_CONFIG) & ext_regs::CONFIG_BANK_16K) ? 0x4000 : 0x1000;
}

bool VideoBios::has_extended_registers() const { return board_.family != ChipFamily::Kt101; }

// ---- BIOS data area ------------------------------------------------------

uint8_t VideoBios::bda_byte(uint32_t address) { return bus_.mem_read(address); }
uint16_t VideoBios::bda_word(uint32_t address) { return bus_.mem_read_word(address); }
void VideoBios::set_bda_byte(uint32_t address, uint8_t value) { bus_.mem_write(address, value); }
void VideoBios::set_bda_word(uint32_t address, uint16_t value) { bus_.mem_write_word(address, value); }

// Null when the stored number is not in the mode table, so callers must check.
const bios::ModeInfo* VideoBios::current_mode() { return bios::find_mode(bda_byte(bda::linear(bda::VIDEO_MODE))); }

}  // namespace sim
