#include "run_result.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "chip/family_traits.h"
#include "output/run_journal.h"
#include "platform/cp437.h"
#include "host/interruption.h"
#include "session/session.h"

namespace app {

namespace {

using nlohmann::ordered_json;

// The program's texts are code page 437; the document is UTF-8.
std::string text_of(const char* cp437) { return cp437_to_utf8(cp437); }

ordered_json counts_json(const JournalCounts& c) {
    return {{"total_failures", c.total_failures},
            {"register_compare_errors", c.register_compare_errors},
            {"failed_registers", c.failed_registers},
            {"memory_compare_errors", c.memory_compare_errors},
            {"failed_memory_locations", c.failed_memory_locations}};
}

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
    if (!traits.has_extended || traits.generation < sim::FIRST_SIGNATURE_GENERATION) return nullptr;
    if (session.reference_file_state == ReferenceFileState::Loaded) return nullptr;
    ordered_json baseline = ordered_json::array();
    for (int bit : {3, 4}) baseline.push_back({{"slot", 8}, {"mode", "07h"}, {"bit", bit}});
    return baseline;
}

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
    }
    return "normal";
}

RunEndKind program_run_end(int exit_status) {
    switch (journal_end()) {
        case JournalEnd::CommandLineError: return RunEndKind::CommandLineError;
        case JournalEnd::RefusedBios: return RunEndKind::RefusedBios;
        case JournalEnd::OperatorGone:
            return interrupting_signal() != 0 ? RunEndKind::Signal : RunEndKind::OperatorAbort;
        case JournalEnd::None: break;
    }
    if (exit_status != 0) return RunEndKind::OperatorAbort;  // Esc or a right click at a wait
    return session.aborted ? RunEndKind::ErrorLimit : RunEndKind::Normal;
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
    } else {
        doc["tests"] = ordered_json::array();
    }
    doc["end"] = run_end_name(input.end);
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
        const bool ok = std::fwrite(json.data(), 1, json.size(), stderr) == json.size() && std::fflush(stderr) == 0;
        if (!ok) error = "standard error: " + std::string(std::strerror(errno));
        return ok;
    }
    // The temporary file is created exclusively beside the target, so the
    // rename stays on one file system and replaces the old result in one step.
    const std::filesystem::path target(path);
    const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string temp = (dir / (target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    size_t written = 0;
    while (written < json.size()) {
        const ssize_t n = ::write(fd, json.data() + written, json.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    const int saved_errno = errno;
    const bool complete = written == json.size();
    const bool closed = ::close(fd) == 0;
    if (!complete || !closed) {
        error = path + ": " + std::strerror(complete ? errno : saved_errno);
        ::unlink(temp.c_str());
        return false;
    }
    ::chmod(temp.c_str(), 0644);
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = path + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace app
