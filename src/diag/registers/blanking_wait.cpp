#include "diag/registers/blanking_wait.h"

#include "diag/registers/report_writer.h"
#include "driver/session.h"
#include "platform/platform.h"
#include "video/vga_registers.h"

namespace {

constexpr uint8_t DISPLAY_DISABLED = 0x01;  // input status 1 bit 0: blanking

// Polls until bit 0 equals `wanted`; false when the limit ran out first.
bool poll_blanking(uint16_t status_port, bool wanted) {
    for (int i = 0; i < BLANKING_WAIT_READ_LIMIT; ++i)
        if (((port_in(status_port) & DISPLAY_DISABLED) != 0) == wanted) return true;
    return false;
}

// Written like the input status test's own report, since that is the
// register at fault.
void report_no_blanking(const char* finding) {
    session.total_failures += 1;
    const TimeStamp stamp;
    ReportWriter report(session.error_report);
    report.line("\n*** ERROR DETECTING VERT/HORIZ RETRACE   %24.24s ***\n\n", stamp.text);
    report.line("    Test failed on:  %s\n", session.current_test_name);
    report.line("    while waiting for the end of a blanking interval\n\n");
    report.line("%s", finding);
    report.finish();
}

}  // namespace

bool wait_blanking_end() {
    const uint16_t status_port = color_io_selected() ? 0x3DA : 0x3BA;
    if (!poll_blanking(status_port, true)) {
        report_no_blanking("    No blanking interval detected");
        return false;
    }
    if (!poll_blanking(status_port, false)) {
        report_no_blanking("    Blanking bit(0) stuck high");
        return false;
    }
    return true;
}
