// Shared pieces of the memory tests' reports.
#pragma once

#include <cstdint>

class ReportWriter;

// Counts one failing memory test run (each counter once) and starts its
// report: the header and the test name.
void begin_memory_report(ReportWriter& report);

// The report of a test whose mode could not be set. Without it the flush
// would print whatever an earlier test left behind under the wrong name.
// It counts one failure in total_failures only: the memory was never reached.
void report_mode_not_set(uint8_t mode);

// Reads one waiting key; true when it was Esc (the operator ends the test,
// as passed). Other keys are dropped, an extended key with its scan code.
bool escape_pressed();
