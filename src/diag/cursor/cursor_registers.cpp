#include "diag/cursor/cursor_registers.h"

#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_calls.h"
#include "video/vga_registers.h"

namespace {

constexpr uint8_t CURSOR_COLOUR_DAC[2] = {0x00, 0x3F};

uint8_t size_bits() { return cursor_is_64x64() ? sr::CURSOR_64X64 : 0; }

constexpr uint16_t MEMORY_CODE_3MB = 4;

// The store bank per memory size code (the pattern store lies at the top of
// video memory). A cursor memory flag never measured in this run, as on an
// extended-mode test that runs before any mode-12h setup, counts as 4: the
// store is then reached in 16 KB units, as on every board whose flag was
// measured as 4.
//
// A 3 MB board keeps the store at the top of its first 2 MB, where the 2 MB
// banks put it in the packed layout. In the planar layout those banks reach
// it on a 2 MB board only because its 512 KB planes wrap the address; a
// 3 MB board's 768 KB planes do not, so there the planar store takes the
// banks that address plane offset 508 KB directly.
uint8_t store_bank(bool planar, bool& units_16k) {
    units_16k = false;
    switch (session.memory_code) {
    case 0: return 0;
    case 1: return 16;
    case 2: return 240;
    default: break;
    }
    const bool planar_3mb = planar && session.memory_code == MEMORY_CODE_3MB;
    if (session.cursor_memory_flag == 16) return planar_3mb ? 112 : 240;
    units_16k = true;
    if (planar_3mb) return 28;
    return session.memory_code == 5 ? 252 : 124;
}

// Input status 1 bit 3 until it reads `set`; false when the limit passed.
bool wait_retrace_bit(uint16_t port, bool set) {
    const uint32_t start = time_ms();
    for (uint32_t reads = 1;; ++reads) {
        if (((port_in(port) & status1::VERTICAL_RETRACE) != 0) == set) return true;
        // The clock is asked only now and then: a poll of it costs more
        // than a port read.
        if (reads % 256 == 0 && time_ms() - start > RETRACE_START_LIMIT_MS) return false;
    }
}

}  // namespace

bool cursor_is_64x64() { return session.cursor_variant >= 4; }

void cursor_set_position(uint16_t x, uint16_t y) {
    port_out_word(SEQ_INDEX_PORT, static_cast<uint16_t>(x << 5 | sr::CURSOR_X));
    port_out_word(SEQ_INDEX_PORT, static_cast<uint16_t>(y << 5 | sr::CURSOR_Y));
}

void cursor_enable(bool on) {
    seq_write(sr::CURSOR_ATTRIBUTES, static_cast<uint8_t>(size_bits() | (on ? sr::CURSOR_ON : 0)));
}

void cursor_set_pattern(uint8_t n) {
    seq_write(sr::CURSOR_PATTERN, static_cast<uint8_t>(cursor_is_64x64() ? n * 4 : n));
}

void cursor_set_color(int colour, uint8_t red, uint8_t green, uint8_t blue) {
    unlock_extended();
    seq_write(sr::CURSOR_ATTRIBUTES, static_cast<uint8_t>(size_bits() | sr::CURSOR_COLOUR_WRITE | sr::CURSOR_ON));
    bios_video_bytes(0x10, 0x10, 0x00, CURSOR_COLOUR_DAC[colour ? 1 : 0], green, blue, red, 0x00);
    seq_write(sr::CURSOR_ATTRIBUTES, static_cast<uint8_t>(size_bits() | sr::CURSOR_ON));
}

void cursor_select_store(bool planar) {
    bool units_16k = false;
    const uint8_t bank = store_bank(planar, units_16k);
    unlock_extended();
    if (units_16k) gc_write(gr::CONFIG, gr::CONFIG_BANK_16K);
    gc_write(gr::BANK, bank);
}

void wait_retrace_start() {
    const uint16_t port = bios_status_port();
    wait_retrace_bit(port, false);
    wait_retrace_bit(port, true);
}
