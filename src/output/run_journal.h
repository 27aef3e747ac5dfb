// A record of the run for the machine-readable result a harness reads
// (the launcher's --result): every self-checking test's verdict, the
// counters it added and its report, and why the run ended where the exit
// status alone cannot tell. The program's own output does not depend on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The counters of the summary, as one test added them.
struct JournalCounts {
    uint32_t total_failures = 0;
    uint32_t register_compare_errors = 0;
    uint32_t failed_registers = 0;
    uint32_t memory_compare_errors = 0;
    uint32_t failed_memory_locations = 0;
};

struct JournalTestRun {
    std::string name;    // current_test_name, as the program names the test
    bool failed = false;
    JournalCounts added;
    std::string report;  // the report lines as the outputs got them
};

// A script line that named no test: the program skips it without a word.
struct JournalSkippedLine {
    uint32_t line_number;  // from 1
    std::string text;      // as read, "" for a line too long or holding a NUL
};

// The ends a harness cannot tell from the exit status alone.
enum class JournalEnd : uint8_t {
    None,              // ended by the run itself, or by the operator
    CommandLineError,  // "*** INVALID CMD LINE PARAMETER OR SYNTAX ***"
    RefusedBios,       // the refused BIOS line (status 0)
    OperatorGone,      // nobody will answer a wait (the operator's abort)
};

// A bounded record: a run of /r65535 passes keeps its first test runs and
// counts the rest.
constexpr size_t JOURNAL_MAX_RUNS = 20000;

// Forgets everything: the start of a program run.
void journal_reset();
// A self-checking test's result is being handed over (report_flush): its
// verdict, the counters since the previous record and its report lines.
void journal_test_result(uint8_t result);
void journal_note_end(JournalEnd end, const char* detail = "");
// A script line that named no test (kept up to JOURNAL_MAX_RUNS of them).
void journal_script_line_skipped(uint32_t line_number, const char* text);

// The session's counters as they stand now.
JournalCounts journal_current_counts();
const std::vector<JournalTestRun>& journal_test_runs();
size_t journal_runs_dropped();
const std::vector<JournalSkippedLine>& journal_skipped_script_lines();
JournalEnd journal_end();
// What the end said of itself (the wait that got no input, say), or "".
const std::string& journal_end_detail();
