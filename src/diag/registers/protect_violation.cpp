/*
 * Counts one compare failure and writes a complete report into the session's error lines, starting
 * at the first.
 */
#include "diag/registers/protect_violation.h"

#include "diag/failure_count.h"
#include "diag/registers/report_writer.h"
#include "session/session.h"

void report_protect_violation(const char* header, uint16_t read_port, uint16_t index_port, uint8_t index,
                              uint8_t written, uint8_t read, uint8_t original) {
    count_failure(FailureKind::RegisterCompare);
    ReportWriter report(session.error_report);
    // Passed through %s so that a percent sign in the header is printed rather than read as a
    // conversion.
    report.line("%s", header);
    report.line("    A protected register was modified\n\n");
    report.line("    Read register: %3.3XH   Index register: %3.3XH loaded with %2.2XH\n", read_port, index_port, index);
    report.line("    Value written: %2.2XH   Value read: %2.2XH   Expected (original value): %2.2XH\n", written, read,
                original);
    report.finish();
}
