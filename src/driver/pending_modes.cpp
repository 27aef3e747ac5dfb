// Entries of the run modes whose subsystems are not built yet. Each says
// so on the console, runs nothing and counts nothing, so a run never
// pretends to have tested anything.
#include "driver/program_end.h"
#include "driver/run_modes.h"
#include "output/console.h"

void run_register_passes() { console_text("The self-checking test passes are not built yet: no test was run.\n"); }

// The summary of passes that did not run would claim a result; it waits
// for the passes.
void print_summary() {}

void run_script_passes() { console_text("Script files are not built yet: no test was run.\n"); }

void run_display_sequence() { console_text("The display test sequence is not built yet: no pattern was shown.\n"); }
