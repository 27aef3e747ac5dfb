#include "diag/memory/memory_report.h"

#include "diag/failure_count.h"
#include "diag/registers/report_writer.h"
#include "platform/platform.h"
#include "session/session.h"

namespace {

void header(ReportWriter& report) { report_head(report, "MEMORY WRITE/READ/COMPARE ERROR", "\n\n"); }

}  // namespace

void begin_memory_report(ReportWriter& report) {
    count_failure(FailureKind::MemoryCompare);
    session.failed_memory_locations += 1;
    header(report);
}

// A test that could not reach its memory has failed: counted once, so the
// summary agrees with the report.
void report_mode_not_set(uint8_t mode) {
    count_failure(FailureKind::Other);
    ReportWriter report(session.error_report);
    header(report);
    report.line("    Test Mode:      %2.2XH could not be set\n", mode);
    report.finish();
}

bool escape_pressed() {
    if (!key_pending()) return false;
    const int key = read_key();
    // An extended key is dropped whole: its scan code (1Bh for Alt+]) is no
    // Esc, and left behind it would reach the next wait as a key of its own.
    if (key == 0) {
        (void)read_key();
        return false;
    }
    return key == 0x1B;
}
