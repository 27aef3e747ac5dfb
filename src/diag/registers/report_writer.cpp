/*
 * Writes formatted text into consecutive fixed-size slots of a caller's buffer and marks the end
 * with an empty one.
 */
#include "diag/registers/report_writer.h"

#include <cstdarg>
#include <cstdio>

#include "session/session.h"
#include "video/alerts.h"

ReportWriter::ReportWriter(char* first_line, size_t line_count, size_t line_size)
    : first_(first_line), count_(line_count), size_(line_size) {}

void ReportWriter::line(const char* format, ...) {
    // With 10 lines, slots 0 to 8 take text and slot 9 stays free.
    if (next_ + 1 >= count_) return;  // keep the last line for the end marker
    va_list args;
    va_start(args, format);
    // Text longer than a slot is cut and still terminated.
    std::vsnprintf(at(next_), size_, format, args);
    va_end(args);
    ++next_;
}

void ReportWriter::finish() {
    line("\n");
    end();
}

void ReportWriter::end() {
    if (next_ < count_) at(next_)[0] = 0;
}

TimeStamp::TimeStamp() {
    time_stamp_text(text);
    text[24] = 0;
}

void report_head(ReportWriter& report, const char* title, const char* after_name) {
    const TimeStamp stamp;
    report.line("\n*** %s   %24.24s ***\n\n", title, stamp.text);
    report.line("    Test failed on:  %s%s", session.current_test_name, after_name);
}
