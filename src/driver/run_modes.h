// The run modes that start-up hands over to, and the steps of the
// default sequence, each built in its own subsystem.
#pragma once

#include <cstdint>

// The self-checking passes of the default sequence.
void run_register_passes();
// The end-of-run lines after the register passes.
void print_summary();
// A script file (/u), pass after pass.
void run_script_passes();
// The display patterns after the summary, chosen by the family code.
void run_display_sequence();
// Removes the menu items the chip lacks (start-up, before the outputs).
void prepare_menu_items(uint16_t family_code);
// The interactive menu (/m); ends the program, never returns.
[[noreturn]] void run_main_menu();
