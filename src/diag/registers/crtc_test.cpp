// The CRTC test: the write protection of CR00-CR07 under CR11 bit 7, then
// every register CR00-CR18 through the engine.
#include <cstdio>

#include "diag/registers/protect_violation.h"
#include "diag/registers/register_engine.h"
#include "diag/registers/report_writer.h"
#include "diag/registers/standard_tests.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/vga_registers.h"

namespace {

// Indexed by register number; the engine loop in test_crtc relies on the 25 entries, 0 to 18h.
constexpr uint8_t CRTC_MASKS[25] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF,  // CR00-CR07
    0x7F, 0xFF, 0x3F, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF,  // CR08-CR0F
    0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xEF,  // CR10-CR17
    0xFF,                                            // CR18
};

void report_crtc_violation(uint16_t data_port, uint16_t index_port, uint8_t index, uint8_t written, uint8_t read,
                           uint8_t original) {
    const TimeStamp stamp;
    char header[REPORT_LINE_SIZE];
    // The precision and width hold the stamp to 24 characters, whatever its length.
    std::snprintf(header, sizeof header, "\n*** CRTC WRITE PROTECT VIOLATION   %24.24s ***\n\n", stamp.text);
    report_protect_violation(header, data_port, index_port, index, written, read, original);
}

}  // namespace

uint8_t test_crtc() {
    set_current_test_name("CRTC Registers");
    const uint16_t index_port = color_io_selected() ? 0x3D4 : 0x3B4;
    const uint16_t data_port = static_cast<uint16_t>(index_port + 1);

    port_out(index_port, cr::VERTICAL_RETRACE_END);
    const uint8_t saved_cr11 = port_in(data_port);
    // CR11 is still selected from the read above. It lies outside the protected range, so it can
    // be rewritten while protection is on.
    port_out(data_port, saved_cr11 | cr::PROTECT);

    // Each value written differs from the original, so a write that lands shows up. For CR07, 1Fh
    // ^ EFh gives F0h with bit 4 unchanged; a plain complement would alter that bit and report a
    // false violation.
    for (uint8_t i = 0; i < 8; ++i) {
        port_out(index_port, i);
        const uint8_t original = port_in(data_port);
        // Bit 4 of CR07 is outside the protection.
        const uint8_t written = static_cast<uint8_t>(i == 7 ? original ^ 0xEF : ~original);
        port_out(data_port, written);
        const uint8_t read = port_in(data_port);
        if (read != original) {
            // Register i is still selected, so its value goes back first, then CR11, and only then
            // is the report written.
            port_out(data_port, original);
            port_out(index_port, cr::VERTICAL_RETRACE_END);
            port_out(data_port, saved_cr11);
            report_crtc_violation(data_port, index_port, i, written, read, original);
            return 1;
        }
    }

    port_out(index_port, cr::VERTICAL_RETRACE_END);
    // With protection left on, the engine's writes to CR00-CR07 would be ignored and look like
    // register faults.
    port_out(data_port, saved_cr11 & static_cast<uint8_t>(~cr::PROTECT));  // left unprotected

    for (uint8_t i = 0; i < 25; ++i)
        if (run_register_test(index_port, i, data_port, data_port, CRTC_MASKS[i], 1) != 0) return 1;
    return 0;
}
