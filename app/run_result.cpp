/*
 * Turns what a run left behind into one JSON document, a one-word verdict, and a write to a file
 * or to standard error. The facts come from the caller's RunResultInput and from the global
 * journal and session, so the document has to be built while those still hold this run.
 * program_run_end works out how the program ended, in the form the input's end field takes.
 * run_result_json gathers its sections from the helpers and asks run_verdict for the verdict,
 * which weighs recorded mismatches before the way the run ended.
 */
#include "run_result.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#include "chip/family_traits.h"
#include "output/run_journal.h"
#include "output_target.h"
#include "platform/cp437.h"
#include "host/interruption.h"
#include "screens/screens_json.h"
#include "session/session.h"

namespace app {

namespace {

using nlohmann::ordered_json;

// The program's texts are code page 437; the document is UTF-8.
std::string text_of(const char* cp437) { return cp437_to_utf8(cp437); }

// Used for a single test's added counts and for the run's totals, so a harness reads both with the
// same keys.
ordered_json counts_json(const JournalCounts& c) {
    return {{"total_failures", c.total_failures},
            {"register_compare_errors", c.register_compare_errors},
            {"failed_registers", c.failed_registers},
            {"memory_compare_errors", c.memory_compare_errors},
            {"failed_memory_locations", c.failed_memory_locations}};
}

// The high byte is shown in decimal and the low byte as two hex digits: 0x0314 gives "3.14" and
// 0x0A05 gives "10.05".
std::string bios_version_text(uint16_t version) {
    char text[16];
    std::snprintf(text, sizeof text, "%u.%02X", static_cast<unsigned>(version >> 8), version & 0xFFu);
    return text;
}

// The mismatches a good simulated board shows against the program's
// built-in signature tables: their mode 7 values (slot 8, bits 3 and 4)
// were taken with a 9x14 character set the simulated BIOS does not have.
// Listed for a board with a signature generator whose references were not
// read from a reference file, so that a harness can tell them from faults.
ordered_json signature_baseline_json(const sim::BoardConfig& b) {
    const sim::FamilyTraits& traits = sim::family_traits(b.family);
    // Null, not an empty list, says that no baseline applies; in_baseline then excuses nothing and
    // every recorded signature mismatch counts.
    if (!traits.has_extended || traits.generation < sim::FIRST_SIGNATURE_GENERATION) return nullptr;
    if (session.reference_file_state == ReferenceFileState::Loaded) return nullptr;
    ordered_json baseline = ordered_json::array();
    // "07h" has to match what hex_text(7, 2) yields, since in_baseline compares modes as text.
    for (int bit : {3, 4}) baseline.push_back({{"slot", 8}, {"mode", "07h"}, {"bit", bit}});
    return baseline;
}

// Gives one of three shapes: the string "hardware", null when no board was handed in, or an
// object. The hardware flag is tested first, so a board pointer set beside it is ignored.
ordered_json board_json(const RunResultInput& input) {
    if (input.hardware) return "hardware";
    if (input.board == nullptr) return nullptr;
    const sim::BoardConfig& b = *input.board;
    ordered_json faults = ordered_json::array();
    for (const sim::Fault& f : b.faults) faults.push_back(f.text);
    char chip_id[8];
    std::snprintf(chip_id, sizeof chip_id, "%02Xh", b.chip_id);
    return {{"model", b.model},
            {"chip_id", chip_id},
            {"family_code", session.family_code},
            {"model_text", text_of(session.model_text)},
            {"memory_kb", b.memory_kb},
            {"bios_version", bios_version_text(b.bios_version)},
            {"mouse_driver", b.mouse_driver},
            {"mono_adapter", b.mono_adapter},
            {"faults", faults},
            {"signature_baseline", signature_baseline_json(b)}};
}

ordered_json tests_json() {
    ordered_json tests = ordered_json::array();
    for (const JournalTestRun& run : journal_test_runs()) {
        tests.push_back({{"name", cp437_to_utf8(run.name)},
                         {"result", run.failed ? "fail" : "pass"},
                         {"added", counts_json(run.added)},
                         {"report", cp437_to_utf8(run.report)}});
    }
    return tests;
}

// `digits` is a least width padded with zeros, not a limit: 0x7 with 2 digits gives "07h", and
// 0x1234 with 2 gives "1234h".
std::string hex_text(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*Xh", digits, value);
    return text;
}

const char* signature_kind_name(JournalSignatureKind kind) {
    switch (kind) {
        case JournalSignatureKind::Compare: return "compare";
        case JournalSignatureKind::Show: return "show";
        case JournalSignatureKind::Capture: return "capture";
    }
    // Reached only by a value outside the enumerators; without a default label, a compiler can
    // warn when a new kind has no case.
    return "compare";
}

const char* reference_store_name(JournalReferenceStore store) {
    switch (store) {
        case JournalReferenceStore::NotAsked: return "not_asked";
        case JournalReferenceStore::Stored: return "stored";
        case JournalReferenceStore::NotWritten: return "not_written";
        case JournalReferenceStore::Unfinished: return "unfinished";
    }
    return "not_asked";
}

// Lists every recorded mismatch, those of the baseline included: the baseline affects the verdict,
// not this list.
ordered_json signature_passes_json() {
    ordered_json passes = ordered_json::array();
    for (const JournalSignaturePass& pass : journal_signature_passes()) {
        ordered_json mismatches = ordered_json::array();
        for (const JournalSignatureMismatch& m : pass.mismatches) {
            mismatches.push_back({{"slot", m.slot},
                                  {"mode", hex_text(m.mode, 2)},
                                  {"bit", m.bit},
                                  {"read", hex_text(m.read, 4)},
                                  {"expected", hex_text(m.expected, 4)}});
        }
        ordered_json entry = {{"kind", signature_kind_name(pass.kind)},
                              {"slots_used", pass.slots_used},
                              {"generator_stalled", pass.generator_stalled}};
        // Only a capture carries "reference". ordered_json keeps insertion order, so adding it
        // here places it before the mismatches.
        if (pass.kind == JournalSignatureKind::Capture) entry["reference"] = reference_store_name(pass.reference);
        entry["mismatches"] = mismatches;
        passes.push_back(entry);
    }
    return passes;
}

ordered_json dac_runs_json() {
    ordered_json runs = ordered_json::array();
    for (const JournalDacRun& run : journal_dac_runs())
        runs.push_back({{"mode", hex_text(run.mode, 2)}, {"result", run.errors == 0 ? "pass" : "fail"}, {"errors", run.errors}});
    return runs;
}

// A mismatch of the board's signature baseline is no fault of the board.
bool in_baseline(const ordered_json& baseline, const JournalSignatureMismatch& m) {
    if (!baseline.is_array()) return false;
    // All three fields must agree: slot 8, mode 07h, bit 3 is excused by the baseline, while bit 5
    // of the same slot and mode is not.
    for (const ordered_json& known : baseline)
        if (known["slot"] == m.slot && known["mode"] == hex_text(m.mode, 2) && known["bit"] == m.bit) return true;
    return false;
}

// Stops at the first failure among tests, signature passes and DAC runs; only signature mismatches
// can be excused by the baseline.
bool any_mismatch_found(const ordered_json& baseline) {
    for (const JournalTestRun& run : journal_test_runs())
        if (run.failed) return true;
    for (const JournalSignaturePass& pass : journal_signature_passes())
        for (const JournalSignatureMismatch& m : pass.mismatches)
            if (!in_baseline(baseline, m)) return true;
    for (const JournalDacRun& run : journal_dac_runs())
        if (run.errors != 0) return true;
    // A run stopped at the error limit counts as failed here even when no recorded entry shows a
    // failure.
    return journal_current_counts().total_failures != 0 || session.aborted != 0;
}

// Runs the journal dropped count as well, so a run is not called untested because its entries are
// missing.
bool anything_tested() {
    return !journal_test_runs().empty() || journal_runs_dropped() != 0 || journal_display_tests() != 0 ||
           !journal_signature_passes().empty() || !journal_dac_runs().empty();
}

ordered_json summary_json() {
    ordered_json summary = counts_json(journal_current_counts());
    summary["passes_done"] = session.passes_done;
    summary["error_limit_reached"] = session.aborted != 0;
    return summary;
}

}  // namespace

const char* run_end_name(RunEndKind end) {
    switch (end) {
        case RunEndKind::Normal: return "normal";
        case RunEndKind::ErrorLimit: return "error_limit_reached";
        case RunEndKind::OperatorAbort: return "operator_abort";
        case RunEndKind::CommandLineError: return "command_line_error";
        case RunEndKind::RefusedBios: return "refused_bios";
        case RunEndKind::Signal: return "signal";
        case RunEndKind::LauncherError: return "launcher_error";
        case RunEndKind::OutputNotOpened: return "output_not_opened";
    }
    return "normal";
}

// The end recorded in the journal outranks the exit status, which is looked at only when the
// journal names none. A nonzero status then wins over the session's flag: status 1 with
// session.aborted set gives OperatorAbort, not ErrorLimit.
RunEndKind program_run_end(int exit_status) {
    switch (journal_end()) {
        case JournalEnd::CommandLineError: return RunEndKind::CommandLineError;
        case JournalEnd::RefusedBios: return RunEndKind::RefusedBios;
        case JournalEnd::OutputNotOpened: return RunEndKind::OutputNotOpened;
        case JournalEnd::OperatorGone:
            // One journal end covers both cases; a nonzero signal number tells an interruption
            // from an operator who left.
            return interrupting_signal() != 0 ? RunEndKind::Signal : RunEndKind::OperatorAbort;
        case JournalEnd::None: break;
    }
    if (exit_status != 0) return RunEndKind::OperatorAbort;  // Esc or a right click at a wait
    return session.aborted ? RunEndKind::ErrorLimit : RunEndKind::Normal;
}

// Mismatches are weighed first, so a run with a failed test that is then stopped by a signal
// reports "fail", not "aborted". Without a mismatch the end decides, and only a normal or
// error-limit end goes on to ask whether anything was tested.
const char* run_verdict(const RunResultInput& input) {
    const ordered_json baseline =
        !input.hardware && input.board != nullptr ? signature_baseline_json(*input.board) : ordered_json();
    if (input.program_ran && any_mismatch_found(baseline)) return "fail";
    switch (input.end) {
        case RunEndKind::OperatorAbort:
        case RunEndKind::Signal: return "aborted";
        case RunEndKind::CommandLineError:
        case RunEndKind::RefusedBios:
        case RunEndKind::LauncherError:
        case RunEndKind::OutputNotOpened: return "not_tested";
        case RunEndKind::Normal:
        case RunEndKind::ErrorLimit: break;
    }
    return anything_tested() ? "pass" : "not_tested";
}

std::string run_result_json(const RunResultInput& input) {
    ordered_json doc;
    doc["format"] = "kalvix-result-1";
    doc["board"] = board_json(input);
    doc["options"] = {{"launcher", input.launcher_words}, {"program", input.program_words}};
    if (input.program_ran) {
        doc["tests"] = tests_json();
        doc["tests_not_recorded"] = journal_runs_dropped();
        ordered_json skipped = ordered_json::array();
        for (const JournalSkippedLine& line : journal_skipped_script_lines())
            skipped.push_back({{"line", line.line_number}, {"text", cp437_to_utf8(line.text)}});
        doc["script_lines_skipped"] = skipped;
        doc["summary"] = summary_json();
        doc["signature_passes"] = signature_passes_json();
        doc["dac_comprehensive"] = dac_runs_json();
        doc["display_runs_not_recorded"] = journal_display_runs_dropped();
        doc["screens"] = input.screens != nullptr ? screens_json(*input.screens) : ordered_json::array();
    } else {
        // Keeps "tests" present as an empty array when the program did not run; the summary and
        // the other journal sections are then absent.
        doc["tests"] = ordered_json::array();
    }
    doc["verdict"] = run_verdict(input);
    doc["end"] = run_end_name(input.end);
    // The caller's detail wins; the journal's is used only after a program run, and with neither
    // the key is left out.
    if (!input.end_detail.empty()) doc["end_detail"] = input.end_detail;
    else if (input.program_ran && !journal_end_detail().empty()) doc["end_detail"] = journal_end_detail();
    doc["exit_status"] = input.exit_status;
    doc["files_written"] = input.files_written;
    doc["outputs_lost"] = input.outputs_lost;
    // Bytes that are not UTF-8 (a host path, say) are replaced rather than
    // refused: the document must be written whatever the run saw.
    return doc.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

bool write_run_result(const std::string& path, const std::string& json, std::string& error) {
    if (path == "-") {
        // A short write and a failed flush both count as failure, since buffered bytes may be
        // refused only at the flush. `error` is left untouched on success.
        const bool ok = std::fwrite(json.data(), 1, json.size(), stderr) == json.size() && std::fflush(stderr) == 0;
        if (!ok) error = "standard error: " + std::string(std::strerror(errno));
        return ok;
    }
    return write_output_file(path, json, error);
}

}  // namespace app
