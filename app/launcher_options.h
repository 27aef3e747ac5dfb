// The launcher's own options: the words before the program's command line
// that start with "--" (and the values they take). Everything from the
// first other word on is the program's, passed on untouched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/board_config.h"
#include "frontend/frontend_options.h"
#include "input/key_script.h"
#include "platform/device_paths.h"

namespace CLI {
class App;
}

namespace app {

// Where the program runs: the simulated PC, or this PC's own board.
enum class PlatformChoice { Simulated, Hardware };

struct LauncherOptions {
    // What the simulated PC is built from.
    sim::BoardConfig board;
    int64_t clock_start_epoch = 0;          // local time at power-on
    sim::KeyScript key_script;
    std::vector<std::string> program_words; // argv of the program: "kalvix", then its words

    // As given on the command line (turned into the fields above by the parser).
    std::string board_name = "KT-50X";
    std::string memory_size;
    std::vector<std::string> faults;
    bool no_mouse = false;
    bool mono_adapter = false;
    bool vorsat_bios = false;
    std::string bios_version;
    std::string clock;
    std::string keys;
    DevicePaths devices;

    // --list-tests, --list-faults: print the list and end.
    bool list_tests = false;
    bool list_faults = false;

    // --result FILE: the machine-readable result of the run ("-": standard error).
    std::string result_path;
    // A launcher option found among the program's words, for a hint.
    std::string misplaced_launcher_option;
    // The launcher's words as given, for the result document.
    std::vector<std::string> launcher_words;

    // ---- Options of the frontends (screenshots, display) ----
    frontend::FrontendOptions frontend;
    // ---- Options of the platforms (simulated, hardware) ----
    PlatformChoice platform = PlatformChoice::Simulated;  // --platform
};

// What the launcher decided: run the program, or end now with a status
// (0 after --help, 2 after a bad option) and the text to print.
struct LauncherDecision {
    bool run_program = true;
    int exit_status = 0;
    std::string text;     // --help: the help text (stdout); error: one line (stderr)
};

LauncherDecision parse_launcher_options(int argc, const char* const* argv, LauncherOptions& options);

}  // namespace app
