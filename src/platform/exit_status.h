// The exit statuses of a run, as the production line's harness reads them.
#pragma once

// A normal end, whatever the tests found; also after the help screen, an
// output that cannot be opened and a refused BIOS.
constexpr int EXIT_NORMAL = 0;
// A bad launcher option: nothing of the program has run.
constexpr int EXIT_LAUNCHER_ERROR = 2;
// The run-time's abnormal end: a command-line error, an operator abort,
// a platform that cannot start.
constexpr int EXIT_ABNORMAL = 3;
// A run that would have ended normally, but the host did not take all of
// its output: a write or close of the report file, a COM or LPT file, a
// screenshot or standard output failed (see host/output_loss.h). An
// abnormal end keeps its own status.
constexpr int EXIT_OUTPUT_LOST = 4;
