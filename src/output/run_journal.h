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

// One differing bit of a compared screen: signature mismatches count in
// none of the program's counters, so the journal keeps them itself.
struct JournalSignatureMismatch {
    uint16_t slot = 0;
    uint16_t mode = 0;
    int bit = 0;
    uint16_t read = 0;
    uint16_t expected = 0;
};

enum class JournalSignatureKind : uint8_t { Compare, Show, Capture };
enum class JournalReferenceStore : uint8_t { NotAsked, Stored, NotWritten, Unfinished };

// One signature pass: what it did, where it stopped, what it found.
struct JournalSignaturePass {
    JournalSignatureKind kind = JournalSignatureKind::Compare;
    uint16_t slots_used = 0;
    bool generator_stalled = false;
    JournalReferenceStore reference = JournalReferenceStore::NotAsked;
    std::vector<JournalSignatureMismatch> mismatches;
};

// One run of the DAC comprehensive test that reached its verdict.
struct JournalDacRun {
    uint16_t mode = 0;
    uint32_t errors = 0;
};

// The ends a harness cannot tell from the exit status alone.
enum class JournalEnd : uint8_t {
    None,              // ended by the run itself, or by the operator
    CommandLineError,  // "*** INVALID CMD LINE PARAMETER OR SYNTAX ***"
    RefusedBios,       // the refused BIOS line (status 0)
    OperatorGone,      // nobody will answer a wait (the operator's abort)
    OutputNotOpened,   // a report file, port or script could not be opened: nothing ran (status 0)
};

// A bounded record: a run of /r65535 passes keeps its first test runs
// (signature passes, DAC runs) and counts the rest.
constexpr size_t JOURNAL_MAX_RUNS = 20000;
constexpr size_t JOURNAL_MAX_DISPLAY_RUNS = 1000;

// Forgets everything: the start of a program run.
void journal_reset();
// A self-checking test's result is being handed over (report_flush): its
// verdict, the counters since the previous record and its report lines.
void journal_test_result(uint8_t result);
void journal_note_end(JournalEnd end, const char* detail = "");
// A script line that named no test (kept up to JOURNAL_MAX_RUNS of them).
void journal_script_line_skipped(uint32_t line_number, const char* text);
// The retrace test runs before the memory test but hands over after it:
// what it added is held back from the memory test's record and carried by
// the next record after journal_release_counts.
void journal_hold_counts();
void journal_release_counts();

// A display test started through the dispatcher: the run tested something.
void journal_display_test();
void journal_signature_pass_begin(JournalSignatureKind kind);
void journal_signature_mismatch(const JournalSignatureMismatch& mismatch);
void journal_signature_pass_end(uint16_t slots_used, bool generator_stalled, JournalReferenceStore reference);
void journal_dac_run(uint16_t mode, uint32_t errors);

// The session's counters as they stand now.
JournalCounts journal_current_counts();
const std::vector<JournalTestRun>& journal_test_runs();
size_t journal_runs_dropped();
const std::vector<JournalSkippedLine>& journal_skipped_script_lines();
size_t journal_display_tests();
const std::vector<JournalSignaturePass>& journal_signature_passes();
const std::vector<JournalDacRun>& journal_dac_runs();
// Signature passes and DAC runs beyond the bound, counted but not kept.
size_t journal_display_runs_dropped();
JournalEnd journal_end();
// What the end said of itself (the wait that got no input, say), or "".
const std::string& journal_end_detail();
