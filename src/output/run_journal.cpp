#include "output/run_journal.h"

#include "session/session.h"

namespace {

struct Journal {
    std::vector<JournalTestRun> runs;
    size_t dropped = 0;
    JournalCounts seen;  // the counters at the previous record
    std::vector<JournalSkippedLine> skipped_lines;
    JournalEnd end = JournalEnd::None;
    std::string end_detail;
};
Journal journal;

}  // namespace

JournalCounts journal_current_counts() {
    JournalCounts c;
    c.total_failures = session.total_failures;
    c.register_compare_errors = session.register_compare_errors;
    c.failed_registers = session.failed_registers;
    c.memory_compare_errors = session.memory_compare_errors;
    c.failed_memory_locations = session.failed_memory_locations;
    return c;
}

namespace {

JournalCounts difference(const JournalCounts& now, const JournalCounts& before) {
    return {now.total_failures - before.total_failures,
            now.register_compare_errors - before.register_compare_errors,
            now.failed_registers - before.failed_registers,
            now.memory_compare_errors - before.memory_compare_errors,
            now.failed_memory_locations - before.failed_memory_locations};
}

}  // namespace

void journal_reset() { journal = Journal{}; }

void journal_test_result(uint8_t result) {
    const JournalCounts now = journal_current_counts();
    JournalTestRun run;
    run.name = session.current_test_name;
    run.failed = result == 1;
    run.added = difference(now, journal.seen);
    journal.seen = now;
    if (run.failed) {
        for (size_t line = 0; line < ERROR_REPORT_LINES && session.error_report[line][0] != 0; ++line)
            run.report += session.error_report[line];
    }
    if (journal.runs.size() < JOURNAL_MAX_RUNS) {
        journal.runs.push_back(std::move(run));
    } else {
        ++journal.dropped;
    }
}

void journal_note_end(JournalEnd end, const char* detail) {
    journal.end = end;
    journal.end_detail = detail != nullptr ? detail : "";
}

void journal_script_line_skipped(uint32_t line_number, const char* text) {
    // Each pass reads the script again: a line is told once.
    for (const JournalSkippedLine& seen : journal.skipped_lines)
        if (seen.line_number == line_number) return;
    if (journal.skipped_lines.size() < JOURNAL_MAX_RUNS) journal.skipped_lines.push_back({line_number, text});
}

const std::vector<JournalTestRun>& journal_test_runs() { return journal.runs; }
const std::vector<JournalSkippedLine>& journal_skipped_script_lines() { return journal.skipped_lines; }
size_t journal_runs_dropped() { return journal.dropped; }
JournalEnd journal_end() { return journal.end; }
const std::string& journal_end_detail() { return journal.end_detail; }
