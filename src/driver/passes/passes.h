// The unattended runs: the self-checking passes of the default sequence,
// their summary, and the passes of a script run.
#pragma once

void run_register_passes();
void print_summary();
void run_script_passes();
