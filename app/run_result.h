// The machine-readable result of one run (--result FILE): a JSON document
// for the harness of a production line, written once when the run ends,
// however it ends. The program's own outputs do not change with it.
#pragma once

#include <string>
#include <vector>

#include "board/board_config.h"
#include "screens/screen_record.h"

namespace app {

// How the run ended, as the harness is told.
enum class RunEndKind {
    Normal,            // every test ran; no error limit reached
    ErrorLimit,        // the self-checks stopped at the error limit
    OperatorAbort,     // Esc, a right click, a closed window, input that never came
    CommandLineError,  // the program refused its command line
    RefusedBios,       // the program refused the board's BIOS line
    Signal,            // ended by a signal (SIGINT, SIGTERM, SIGHUP)
    LauncherError,     // a launcher option was refused: nothing of the program ran
    OutputNotOpened,   // the program could not open an output or its script: nothing was tested
};

// The end of a program run that returned `exit_status`, from the
// program's record of the run.
RunEndKind program_run_end(int exit_status);

const char* run_end_name(RunEndKind end);

struct RunResultInput {
    bool hardware = false;               // run on this PC's own board
    bool program_ran = true;             // false after a launcher error: no tests, no summary
    const sim::BoardConfig* board = nullptr;  // the simulated board, when not hardware
    std::vector<std::string> launcher_words;  // the launcher's options as given
    std::vector<std::string> program_words;   // the program's words, without argv[0]
    RunEndKind end = RunEndKind::Normal;
    std::string end_detail;              // e.g. the signal's name, the wait that got no input
    int exit_status = 0;
    std::vector<std::string> files_written;  // host paths, in the order they were first written
    std::vector<std::string> outputs_lost;   // outputs the host did not take whole (EXIT_OUTPUT_LOST)
    const ScreenRecord* screens = nullptr;   // the screens shown at the operator's waits
};

// What a harness may test alone: "fail" when a test failed, a signature
// mismatch outside the board's signature baseline or a DAC comprehensive
// mismatch was found, or the error limit was reached;
// else "aborted" for an operator's abort or a signal; "not_tested" when
// nothing was tested (a refused command line, option or BIOS, an output
// that could not be opened, a run without any test); else "pass".
const char* run_verdict(const RunResultInput& input);

// The document: the board (or "hardware"), the options, the tests the
// program ran with their verdicts, counts and reports, the summary
// counters, the end and the exit status, the files written. Read from the
// program's record of the run and its session.
std::string run_result_json(const RunResultInput& input);

// Writes `json` to `path` as write_output_file does (a regular file is
// replaced in one step; a symlink's target, a FIFO, a device or /dev/fd/N
// is written through), or to standard error for "-". False with the
// reason in `error` when it could not be written whole.
bool write_run_result(const std::string& path, const std::string& json, std::string& error);

}  // namespace app
