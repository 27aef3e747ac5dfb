// The BitBLT menu the main menu opens, as " BITBLT TESTS " (engine through
// the ports) or, with use_mmio set, " MEMORY MAPPED I/O BITBLT TESTS ".
#pragma once

#include <cstdint>

// Runs one choice of the menu (or none, after Esc) and leaves menu_request
// for the main loop: 5 after Esc, 6 (ports) or 9 (window) after a test.
void run_bitblt_menu();
