#include "launcher.h"

#include <cstdio>
#include <string>
#include <vector>

#include "driver/program_main.h"
#include "frontend/frontend.h"
#include "hw_session.h"
#include "launcher_options.h"
#include "machine.h"
#include "platform/console_copy.h"
#include "platform/interruption.h"
#include "platform/exit_status.h"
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

}  // namespace

int run_launcher(int argc, const char* const* argv) {
    LauncherOptions options;
    const LauncherDecision decision = parse_launcher_options(argc, argv, options);
    if (!decision.run_program) {
        std::fputs(decision.text.c_str(), decision.exit_status == 0 ? stdout : stderr);
        std::fputc('\n', decision.exit_status == 0 ? stdout : stderr);
        return decision.exit_status;
    }
    if (options.platform == PlatformChoice::Hardware) return run_on_hardware(options);

    // Screenshots and the window are checked before the PC is built.
    std::string frontend_error;
    const std::unique_ptr<frontend::Frontend> frontend = frontend::Frontend::create(options.frontend, frontend_error);
    if (!frontend) {
        std::fprintf(stderr, "kalvix: %s\n", frontend_error.c_str());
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
    return status;
}

}  // namespace app
