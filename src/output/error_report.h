// The buffered failure reports and their hand-over after each
// self-checking test.
//
// A report is the lines of `session.error_report` from line 0 up to the
// first line whose first byte is 0; each line carries its own newlines.
#pragma once

#include <cstdint>

#include "session/session.h"

// Formats line `line` of `lines` (cut to 80 characters).
[[gnu::format(printf, 3, 4)]] void report_line(ReportLines& lines, int line, const char* format, ...);

// Copies the RetraceReport into the ErrorReport up to its first empty line
// and ends the copy with an empty line.
void copy_retrace_report();

// After every self-checking test. Result 1: count towards the error limit,
// write the report on every output, pause under /w, announce the abort.
// Any other result: the pass line (with /v), unless the test showed its own
// report.
void report_flush(uint8_t result);
