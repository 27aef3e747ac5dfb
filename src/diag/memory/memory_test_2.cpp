// Memory Test2: byte patterns written in words and read back in bytes, in
// the write mode 0 / read mode 0 that the mode set leaves.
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

constexpr uint8_t PATTERNS[] = {0x11, 0x22, 0x33, 0x44, 0xFF, 0x55, 0xAA};
constexpr uint32_t WINDOW_BYTES = 0x10000;
constexpr int MAX_4K_BANKS = 16;  // 64 KB banks that GR09 reaches in 4 KB units

void fill_bank(uint8_t pattern) {
    const uint16_t word = static_cast<uint16_t>(pattern * 0x0101);
    for (uint32_t offset = 0; offset < WINDOW_BYTES; offset += 2) vram_write_word(static_cast<uint16_t>(offset), word);
}

// The offset of the first byte that does not read `pattern`, or -1.
int32_t first_bad_byte(uint8_t pattern, uint8_t& value_read) {
    for (uint32_t offset = 0; offset < WINDOW_BYTES; ++offset) {
        const uint8_t value = vram_read(static_cast<uint16_t>(offset));
        if (value != pattern) {
            value_read = value;
            return static_cast<int32_t>(offset);
        }
    }
    return -1;
}

uint8_t report_bad_byte(uint8_t mode, int bank, uint16_t offset, uint8_t pattern, uint8_t value_read) {
    ReportWriter report(session.error_report);
    begin_memory_report(report);
    report.line("    Test Mode:      %2.2XH\n", mode);
    report.line("    Page Number:    %d\n", bank);
    report.line("    Memory address: A000:%4.4XH\n", offset);
    report.line("    Write value:    %2.2XH\n", pattern);
    report.line("    Read value:     %2.2XH\n", value_read);
    report.finish();
    return 1;
}

}  // namespace

uint8_t memory_test_2() {
    const uint16_t memory_kb = bios_memory_kb();
    char name[48];
    std::snprintf(name, sizeof name, "%dK Memory, Write/Read Test", memory_kb);
    set_current_test_name(name);
    const MemoryTestLayout layout = memory_test_2_layout(memory_kb);

    if (!set_mode_checked(layout.mode)) {
        report_mode_not_set(layout.mode);
        return 1;
    }
    // The video BIOS leaves mode 5Fh in 4 KB bank units, whose 8-bit GR09
    // reaches only the first 1 MB: bank 16 would be written as 0 again and
    // the rest of a larger board would go untested while the test passes.
    // Such boards bank in 16 KB units here, which the chips that carry more
    // than 1 MB all have (the caller sets mode 3 afterwards).
    if (layout.banks > MAX_4K_BANKS) select_16k_granularity();

    for (uint8_t pattern : PATTERNS) {
        for (int bank = 0; bank < layout.banks; ++bank) {
            select_bank_64k(static_cast<uint8_t>(bank));
            fill_bank(pattern);
            uint8_t value_read = 0;
            const int32_t bad = first_bad_byte(pattern, value_read);
            if (bad >= 0) return report_bad_byte(layout.mode, bank, static_cast<uint16_t>(bad), pattern, value_read);
        }
        if (escape_pressed()) return 0;
    }
    return 0;
}
