/*
 * Keeps an in-memory record of the run for later reading: test results, signature passes, DAC
 * runs, skipped script lines and the way it ended. The session counters are running totals, so
 * each test entry stores their growth since the previous record, kept in journal.seen. Errors that
 * belong to a later result are set aside with journal_hold_counts and handed over after
 * journal_release_counts. A signature pass is recorded as begin, mismatches, end, in that order.
 * The lists are limited in length, and entries past the limit are left out.
 */
#include "output/run_journal.h"

#include "session/session.h"

namespace {

struct Journal {
    std::vector<JournalTestRun> runs;
    size_t dropped = 0;
    JournalCounts seen;  // the counters at the previous record
    std::vector<JournalSkippedLine> skipped_lines;
    JournalCounts held;  // added by a test that hands over later
    bool release_held = false;
    JournalEnd end = JournalEnd::None;
    std::string end_detail;
    size_t display_tests = 0;
    std::vector<JournalSignaturePass> signature_passes;
    bool in_signature_pass = false;
    std::vector<JournalDacRun> dac_runs;
    size_t display_dropped = 0;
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

JournalCounts sum(const JournalCounts& a, const JournalCounts& b) {
    return {a.total_failures + b.total_failures, a.register_compare_errors + b.register_compare_errors,
            a.failed_registers + b.failed_registers, a.memory_compare_errors + b.memory_compare_errors,
            a.failed_memory_locations + b.failed_memory_locations};
}

// Each list is measured by its own size against the same limit, but both share one count of
// dropped entries.
bool room_for_display_run(size_t kept) {
    if (kept < JOURNAL_MAX_DISPLAY_RUNS) return true;
    ++journal.display_dropped;
    return false;
}

}  // namespace

void journal_reset() { journal = Journal{}; }

// With failed_registers at 3 in the last record and 5 now, the entry gets 2. Held counts are added
// on top once released, and are then cleared so that no second entry receives them.
void journal_test_result(uint8_t result) {
    const JournalCounts now = journal_current_counts();
    JournalTestRun run;
    run.name = session.current_test_name;
    run.failed = result == 1;
    run.added = difference(now, journal.seen);
    if (journal.release_held) {
        run.added = sum(run.added, journal.held);
        journal.held = JournalCounts{};
        journal.release_held = false;
    }
    // Moves on even if the entry is dropped below; otherwise the next test would be charged with
    // these errors as well.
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

// A later call replaces the earlier end. A null detail is stored as empty text, since a
// std::string cannot be assigned from a null pointer.
void journal_note_end(JournalEnd end, const char* detail) {
    journal.end = end;
    journal.end_detail = detail != nullptr ? detail : "";
}

void journal_script_line_skipped(uint32_t line_number, const char* text) {
    // Each pass reads the script again: a line is told once.
    for (const JournalSkippedLine& seen : journal.skipped_lines)
        if (seen.line_number == line_number) return;
    // Uses the limit of the test runs, but a line past it does not add to the dropped count.
    if (journal.skipped_lines.size() < JOURNAL_MAX_RUNS) journal.skipped_lines.push_back({line_number, text});
}

const std::vector<JournalTestRun>& journal_test_runs() { return journal.runs; }
const std::vector<JournalSkippedLine>& journal_skipped_script_lines() { return journal.skipped_lines; }

// Moving seen forward keeps these errors out of the next entry. If 2 are held and the next test
// adds 1, that test is recorded with 1, and the 2 wait for the release. Repeated holds add up.
void journal_hold_counts() {
    const JournalCounts now = journal_current_counts();
    journal.held = sum(journal.held, difference(now, journal.seen));
    journal.seen = now;
}

// Only sets a flag: the held counts join the next result recorded, so this must be called before
// that result.
void journal_release_counts() { journal.release_held = true; }

void journal_display_test() { ++journal.display_tests; }

// When the list is full the flag stays false, so the mismatches and the end that follow are
// ignored instead of landing in the last pass kept.
void journal_signature_pass_begin(JournalSignatureKind kind) {
    journal.in_signature_pass = room_for_display_run(journal.signature_passes.size());
    if (!journal.in_signature_pass) return;
    JournalSignaturePass pass;
    pass.kind = kind;
    journal.signature_passes.push_back(std::move(pass));
}

// The flag also guarantees that back() has an element, as it is true only after a pass was
// appended.
void journal_signature_mismatch(const JournalSignatureMismatch& mismatch) {
    if (journal.in_signature_pass) journal.signature_passes.back().mismatches.push_back(mismatch);
}

void journal_signature_pass_end(uint16_t slots_used, bool generator_stalled, JournalReferenceStore reference) {
    if (!journal.in_signature_pass) return;
    JournalSignaturePass& pass = journal.signature_passes.back();
    pass.slots_used = slots_used;
    pass.generator_stalled = generator_stalled;
    pass.reference = reference;
    journal.in_signature_pass = false;
}

void journal_dac_run(uint16_t mode, uint32_t errors) {
    if (room_for_display_run(journal.dac_runs.size())) journal.dac_runs.push_back({mode, errors});
}

size_t journal_display_tests() { return journal.display_tests; }
const std::vector<JournalSignaturePass>& journal_signature_passes() { return journal.signature_passes; }
const std::vector<JournalDacRun>& journal_dac_runs() { return journal.dac_runs; }
size_t journal_display_runs_dropped() { return journal.display_dropped; }
size_t journal_runs_dropped() { return journal.dropped; }
JournalEnd journal_end() { return journal.end; }
const std::string& journal_end_detail() { return journal.end_detail; }
