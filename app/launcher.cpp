#include "launcher.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "driver/program_main.h"
#include "frontend/frontend.h"
#include "hw_session.h"
#include "launcher_options.h"
#include "run_result.h"
#include "machine.h"
#include "host/console_copy.h"
#include "platform/exit_status.h"
#include "host/interruption.h"
#include "host/output_loss.h"
#include "output_target.h"
#include "printable_text.h"
#include "sim_platform.h"

namespace app {

namespace {

// The program as DOS would start it: its words as argv.
int run_program(const std::vector<std::string>& words) {
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    return program_main(static_cast<int>(argv.size()), argv.data());
}

// A run that would have ended normally ends with EXIT_OUTPUT_LOST when the
// host did not take all of its output (each loss was told on stderr as it
// happened): a harness must never take a lost report for a pass.
int with_output_loss(int status, bool lost) { return status == EXIT_NORMAL && lost ? EXIT_OUTPUT_LOST : status; }

// What is left in standard output's buffer, written out and checked.
void flush_standard_output(OutputLoss& loss) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) loss.report_errno("standard output", errno != 0 ? errno : EIO);
}

// The program on this PC's own graphics board (hw/): the platform checks
// the machine, restores the video mode and terminal at every end. Returns
// the program's status; losses are in `output_loss`.
int run_on_hardware(const LauncherOptions& options, OutputLoss& output_loss) {
    hw::HwOptions hw_options;
    hw_options.devices = options.devices;
    hw_options.output_loss = &output_loss;
    const int status = hw::run_on_hardware(hw_options, [&options](Platform& platform) {
        const ScopedPlatform installed(platform);
        const int status = run_program(options.program_words);
        std::fflush(stdout);
        return status;
    });
    flush_standard_output(output_loss);
    return status;
}

// --result: the document of the run, written last. A result that cannot be
// written is lost output: the run does not end as a success then.
int with_result(const LauncherOptions& options, RunResultInput input) {
    // A path refused before the run (a directory) was told then: nothing goes there.
    if (options.result_path.empty() ||
        (options.result_path != "-" && !output_path_refusal(options.result_path).empty()))
        return input.exit_status;
    input.launcher_words = options.launcher_words;
    if (!options.program_words.empty())
        input.program_words.assign(options.program_words.begin() + 1, options.program_words.end());
    std::string error;
    if (write_run_result(options.result_path, run_result_json(input), error)) return input.exit_status;
    std::fflush(stdout);
    std::fprintf(stderr, "kalvix: the run result was not written: %s\n", error.c_str());
    return with_output_loss(input.exit_status, true);
}

// A run the launcher refused before the program started: the harness still
// gets its document, saying why.
RunResultInput launcher_refusal(const std::string& text, int status) {
    RunResultInput refused;
    refused.program_ran = false;
    refused.end = RunEndKind::LauncherError;
    refused.end_detail = text;
    refused.exit_status = status;
    return refused;
}

RunResultInput program_result(int status) {
    RunResultInput input;
    input.exit_status = status;
    input.end = program_run_end(status);
    return input;
}

// A signal that came after the program had ended (while the screenshots,
// the terminal or standard output were being finished) ends the run as
// interrupted like one a moment earlier, the files still written.
void ended_by_late_signal(RunResultInput& input) {
    const std::string why = take_pending_interruption();
    if (why.empty()) return;
    std::fflush(stdout);
    std::fprintf(stderr, "kalvix: %s\n", why.c_str());
    input.end = RunEndKind::Signal;
    input.end_detail = why;
    input.exit_status = EXIT_ABNORMAL;
}

}  // namespace

int run_launcher(int argc, const char* const* argv) {
    // A CI log or a pipe gets each line as the run writes it, not a block at the end.
    if (isatty(STDOUT_FILENO) == 0) std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    LauncherOptions options;
    const LauncherDecision decision = parse_launcher_options(argc, argv, options);
    if (!decision.run_program) {
        std::fputs(decision.text.c_str(), decision.exit_status == 0 ? stdout : stderr);
        std::fputc('\n', decision.exit_status == 0 ? stdout : stderr);
        OutputLoss output_loss;  // --help on a full disk
        flush_standard_output(output_loss);
        const int status = with_output_loss(decision.exit_status, output_loss.any());
        if (decision.exit_status == 0) return status;  // --help
        return with_result(options, launcher_refusal(decision.text, status));
    }
    if (!options.misplaced_launcher_option.empty())
        std::fprintf(stderr,
                     "kalvix: %s stands among the program's switches, which take it for one of their own;"
                     " launcher options come first (kalvix %s ... /t)\n",
                     options.misplaced_launcher_option.c_str(), options.misplaced_launcher_option.c_str());
    if (options.platform == PlatformChoice::Hardware) {
        OutputLoss output_loss;
        RunResultInput input = program_result(run_on_hardware(options, output_loss));
        input.exit_status = with_output_loss(input.exit_status, output_loss.any());
        input.hardware = true;
        input.outputs_lost = output_loss.outputs();
        return with_result(options, input);
    }

    // Screenshots and the window are checked before the PC is built.
    std::string frontend_error;
    const std::unique_ptr<frontend::Frontend> frontend = frontend::Frontend::create(options.frontend, frontend_error);
    if (!frontend) {
        const std::string text = "kalvix: " + printable_text(frontend_error);
        std::fprintf(stderr, "%s\n", text.c_str());
        return with_result(options, launcher_refusal(text, EXIT_LAUNCHER_ERROR));
    }

    OutputLoss output_loss;  // outlives the machine, its files and the console copy
    sim::MachineOptions machine_options;
    machine_options.board = options.board;
    machine_options.clock_start_epoch = options.clock_start_epoch;
    machine_options.keys = options.key_script;
    machine_options.devices = options.devices;
    machine_options.output_loss = &output_loss;
    sim::Machine machine(machine_options);
    sim::SimPlatform platform(machine);
    ConsoleCopy console_copy(stdout, false, &output_loss);
    platform.set_console_sink(console_copy.sink());
    const ScopedPlatform installed(platform);
    frontend->set_output_loss(&output_loss);
    frontend->attach(machine, platform);
    struct DetachAtEnd {
        frontend::Frontend& f;
        ~DetachAtEnd() { f.detach(); }
    } detach_at_end{*frontend};
    const int status = run_program(options.program_words);
    frontend->finish();
    console_copy.finish();
    flush_standard_output(output_loss);
    RunResultInput input = program_result(status);
    input.exit_status = with_output_loss(status, output_loss.any() || !frontend->screenshots_lost().empty());
    input.board = &options.board;
    input.files_written = platform.files_written();
    for (const std::string& shot : frontend->screenshots_written()) input.files_written.push_back(shot);
    input.screens = &frontend->screens();
    input.outputs_lost = output_loss.outputs();
    for (const std::string& shot : frontend->screenshots_lost())
        if (std::find(input.outputs_lost.begin(), input.outputs_lost.end(), shot) == input.outputs_lost.end())
            input.outputs_lost.push_back(shot);
    ended_by_late_signal(input);
    return with_result(options, input);
}

}  // namespace app
