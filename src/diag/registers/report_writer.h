// Fills a set of fixed-size report lines from the first one on: each line
// is one formatted text (at most the line size minus its terminator), and
// finish() closes the report with the empty line that ends it for the flush.
#pragma once

#include <cstddef>

class ReportWriter {
public:
    ReportWriter(char* first_line, size_t line_count, size_t line_size);
    template <size_t N, size_t W>
    explicit ReportWriter(char (&lines)[N][W]) : ReportWriter(&lines[0][0], N, W) {}

    // Appends one line. A report never grows past the buffer: lines that
    // would leave no room for the end marker are dropped.
    void line(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Appends the closing "\n" line, then the empty end marker.
    void finish();
    // Only the end marker, for reports whose lines carry their newline first.
    void end();

private:
    char* at(size_t line) { return first_ + line * size_; }
    char* first_;
    size_t count_;
    size_t size_;
    size_t next_ = 0;
};

// "%24.24s" of the local time: the stamp in every report header.
struct TimeStamp {
    TimeStamp();
    char text[25];
};

// The head of an error report: "\n*** TITLE   <time stamp> ***\n\n", then
// "    Test failed on:  <the current test's name>" ended by `after_name`
// ("\n", or "\n\n" where a blank line follows).
void report_head(ReportWriter& report, const char* title, const char* after_name);
