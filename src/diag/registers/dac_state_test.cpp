/*
 * Drives the DAC from read to write mode and checks that its state bit follows, writing a report
 * when it does not.
 */
#include "diag/failure_count.h"
#include "diag/registers/report_writer.h"
#include "diag/registers/standard_tests.h"
#include "platform/platform.h"
#include "platform/vga_ports.h"
#include "session/session.h"

uint8_t test_dac_state() {
    set_current_test_name("DAC State Register");
    // The read index goes first so that the DAC starts in read mode; otherwise a bit already at 0
    // would prove nothing.
    port_out(port::DAC_READ_INDEX, 0x00);
    (void)port_in(port::DAC_READ_INDEX);
    port_out(port::DAC_WRITE_INDEX, 0x00);  // bit 0 of the state must now read 0
    const uint8_t state = port_in(port::DAC_READ_INDEX);
    if ((state & 0x01) == 0) return 0;

    count_failure(FailureKind::RegisterCompare);
    const TimeStamp time;
    ReportWriter report(session.error_report);
    report.line("\n*** DAC STATE ERROR   %24.24s ***\n\n", time.text);
    report.line("    Unexpected state read from DAC State Reg\n\n");
    report.line("    Expected write mode (11B)    Found: %2.2XH\n", state);
    report.finish();
    return 1;
}
