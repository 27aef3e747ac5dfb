// Memory Test1: write mode 2 fills, read mode 1 colour-compare checks.
#include <cstdio>

#include "diag/memory/memory_layout.h"
#include "diag/memory/memory_report.h"
#include "diag/memory/memory_tests.h"
#include "diag/registers/report_writer.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_calls.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {

// Offsets are counted in 32 bits because a 16-bit counter would wrap to 0 before reaching this
// end.
constexpr uint32_t WINDOW_BYTES = 0x10000;

// Every pixel of the window's bytes in all four planes set to `colour`.
void fill_bank(uint8_t colour) {
    gc_write(gr::MODE, gr::WRITE_MODE_2);
    // A full bit mask and no logical function let the written colour replace all eight pixels of a
    // byte, so the latches need no read first.
    gc_write(gr::BIT_MASK, 0xFF);
    gc_write(gr::ROTATE_FUNCTION, 0x00);
    // Both bytes carry the colour: 5 becomes 0505h, and each byte sets eight pixels.
    const uint16_t word = static_cast<uint16_t>(colour * 0x0101);
    for (uint32_t offset = 0; offset < WINDOW_BYTES; offset += 2) vram_write_word(static_cast<uint16_t>(offset), word);
    gc_write(gr::MODE, 0x00);
}

struct BadWord {
    bool found = false;
    uint16_t offset = 0;
    uint16_t bad_pixels = 0;  // a 1 bit: a pixel without the colour
};

BadWord check_bank(uint8_t colour) {
    gc_write(gr::MODE, gr::READ_MODE_1);
    // All four planes take part in the compare, so a pixel reads as 1 only when its whole colour
    // matches.
    gc_write(gr::COLOUR_DONT_CARE, 0x0F);
    gc_write(gr::COLOUR_COMPARE, colour);
    BadWord bad;
    for (uint32_t offset = 0; offset < WINDOW_BYTES; offset += 2) {
        const uint16_t matches = vram_read_word(static_cast<uint16_t>(offset));
        if (matches != 0xFFFF) {
            // Inverting turns matches into faults: a read of FFFBh gives 0004h, one bad pixel. The
            // search stops at the first bad word.
            bad = {true, static_cast<uint16_t>(offset), static_cast<uint16_t>(matches ^ 0xFFFF)};
            break;
        }
    }
    // Reached after a fault as well, so the report never starts with the compare mode still on.
    gc_write(gr::MODE, 0x00);
    gc_write(gr::COLOUR_COMPARE, 0x00);
    return bad;
}

uint8_t report_bad_word(uint8_t colour, int bank, const BadWord& bad) {
    ReportWriter report(session.error_report);
    begin_memory_report(report);
    report.line("    Write value: %2.2XH\n", colour);
    report.line("    Memory Page: %d\n", bank);
    report.line("    Address:     a000:%04x\n", bad.offset);
    report.line("    Bad Pixels:  %2.2XH (a one bit indicates a bad pixel)\n", bad.bad_pixels);
    report.finish();
    return 1;
}

}  // namespace

// Returns 1 for a failure and 0 for a pass; Esc also counts as a pass.
uint8_t memory_test_1() {
    const uint16_t memory_kb = bios_memory_kb();
    char name[48];
    std::snprintf(name, sizeof name, "%dK Memory, Write Mode 2, Read Mode 1", memory_kb);
    set_current_test_name(name);
    const MemoryTestLayout layout = memory_test_1_layout(memory_kb);

    save_bank_registers(1);
    bios_set_a2(4);
    if (!set_mode_checked(layout.mode)) {
        report_mode_not_set(layout.mode);
        return 1;
    }
    save_bank_registers(2);

    for (uint8_t colour = 0; colour < 16; ++colour) {
        // Each bank is filled and checked before the next is selected, and the first fault ends
        // the whole test.
        for (int bank = 0; bank < layout.banks; ++bank) {
            select_bank_64k(static_cast<uint8_t>(bank));
            fill_bank(colour);
            const BadWord bad = check_bank(colour);
            if (bad.found) return report_bad_word(colour, bank, bad);
        }
        // Esc is looked at once per colour, after all its banks, so a key press may take a moment
        // to act.
        if (escape_pressed()) return 0;
    }
    return 0;
}
