#include "launcher.h"

#include <cstdio>
#include <string>
#include <vector>

#include "driver/program_main.h"
#include "frontend/frontend.h"
#include "hw_session.h"
#include "launcher_options.h"
#include "run_result.h"
#include "machine.h"
#include "platform/console_copy.h"
#include "platform/exit_status.h"
#include "platform/interruption.h"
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

// The program on this PC's own graphics board (hw/): the platform checks
// the machine, restores the video mode and terminal at every end.
int run_on_hardware(const LauncherOptions& options) {
    hw::HwOptions hw_options;
    hw_options.devices = options.devices;
    return hw::run_on_hardware(hw_options, [&options](Platform& platform) {
        const ScopedPlatform installed(platform);
        const int status = run_program(options.program_words);
        std::fflush(stdout);
        return status;
    });
}

// --result: the document of the run, written last. A result that cannot be
// written is lost output: the run does not end as a success then.
int with_result(const LauncherOptions& options, RunResultInput input) {
    if (options.result_path.empty()) return input.exit_status;
    input.launcher_words = options.launcher_words;
    if (!options.program_words.empty())
        input.program_words.assign(options.program_words.begin() + 1, options.program_words.end());
    std::string error;
    if (write_run_result(options.result_path, run_result_json(input), error)) return input.exit_status;
    std::fflush(stdout);
    std::fprintf(stderr, "kalvix: the run result was not written: %s\n", error.c_str());
    return input.exit_status == 0 ? EXIT_RESULT_NOT_WRITTEN : input.exit_status;
}

RunResultInput program_result(int status) {
    RunResultInput input;
    input.exit_status = status;
    input.end = program_run_end(status);
    return input;
}

}  // namespace

int run_launcher(int argc, const char* const* argv) {
    LauncherOptions options;
    const LauncherDecision decision = parse_launcher_options(argc, argv, options);
    if (!decision.run_program) {
        std::fputs(decision.text.c_str(), decision.exit_status == 0 ? stdout : stderr);
        std::fputc('\n', decision.exit_status == 0 ? stdout : stderr);
        if (decision.exit_status == 0) return 0;  // --help
        RunResultInput refused;
        refused.program_ran = false;
        refused.end = RunEndKind::LauncherError;
        refused.end_detail = decision.text;
        refused.exit_status = decision.exit_status;
        return with_result(options, refused);
    }
    if (options.platform == PlatformChoice::Hardware) {
        RunResultInput input = program_result(run_on_hardware(options));
        input.hardware = true;
        return with_result(options, input);
    }

    // Screenshots and the window are checked before the PC is built.
    std::string frontend_error;
    const std::unique_ptr<frontend::Frontend> frontend = frontend::Frontend::create(options.frontend, frontend_error);
    if (!frontend) {
        std::fprintf(stderr, "kalvix: %s\n", printable_text(frontend_error).c_str());
        return EXIT_LAUNCHER_ERROR;
    }

    sim::MachineOptions machine_options;
    machine_options.board = options.board;
    machine_options.clock_start_epoch = options.clock_start_epoch;
    machine_options.keys = options.key_script;
    machine_options.devices = options.devices;
    sim::Machine machine(machine_options);
    sim::SimPlatform platform(machine);
    ConsoleCopy console_copy(stdout);
    platform.set_console_sink(console_copy.sink());
    const ScopedPlatform installed(platform);
    frontend->attach(machine, platform);
    struct DetachAtEnd {
        frontend::Frontend& f;
        ~DetachAtEnd() { f.detach(); }
    } detach_at_end{*frontend};
    const InterruptionWatch interruptions;
    const int status = run_program(options.program_words);
    frontend->finish();
    std::fflush(stdout);
    RunResultInput input = program_result(status);
    input.board = &options.board;
    input.files_written = platform.files_written();
    for (const std::string& shot : frontend->screenshots_written()) input.files_written.push_back(shot);
    return with_result(options, input);
}

}  // namespace app
