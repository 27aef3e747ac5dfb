/*
 * Waits, within a read limit, for a display blanking interval to end and writes the error report
 * for a wait that gave up. The outcome of the wait selects the report's last line.
 */
#include "diag/registers/blanking_wait.h"

#include "diag/failure_count.h"
#include "diag/registers/report_writer.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/vga_registers.h"

namespace {

// Polls until bit 0 equals `wanted`; false when the limit ran out first.
bool poll_blanking(uint16_t status_port, bool wanted) {
    for (int i = 0; i < BLANKING_WAIT_READ_LIMIT; ++i)
        if (((port_in(status_port) & status1::DISPLAY_INACTIVE) != 0) == wanted) return true;
    return false;
}

}  // namespace

BlankingWait wait_blanking_end() {
    const uint16_t status = status_port();
    // A call made during blanking passes this poll at once and returns at the end of that same
    // interval; otherwise the next interval is awaited. Each poll has its own limit.
    if (!poll_blanking(status, true)) return BlankingWait::NeverBlanked;
    if (!poll_blanking(status, false)) return BlankingWait::NeverEnded;
    return BlankingWait::Ended;
}

void report_blanking_fault(BlankingWait outcome, uint16_t index_port, uint8_t index, uint16_t data_port) {
    count_failure(FailureKind::Other);
    ReportWriter report(session.error_report);
    report_head(report, "ERROR DETECTING VERT/HORIZ RETRACE", "\n");
    report.line("    while waiting for the end of a blanking interval\n");
    report.line("    to write %3.3XH, index register %3.3XH loaded with %2.2XH\n\n", data_port, index_port, index);
    // Every outcome but NeverBlanked prints the stuck-high line, so do not call this with Ended.
    report.line(outcome == BlankingWait::NeverBlanked ? "    No blanking interval detected"
                                                      : "    Blanking bit(0) stuck high");
    report.finish();
}
