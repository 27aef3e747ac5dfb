// The error list of the comprehensive DAC test, "dactest.err" in the
// current directory: one heading per run with errors, one line per bad
// read-back.
#pragma once

#include <cstdint>

constexpr const char DAC_ERROR_FILE[] = "dactest.err";

// Starts a run: its error count is 0 and no file is open.
void begin_dac_error_run();
// One bad read-back: counts it; at the run's first error opens the file
// (emptied on the program's first run with errors, appended to on later
// ones) and writes the heading; then the error line with the current colour
// and the last read-back.
void log_dac_error(const char* label, uint8_t adr, uint8_t dst);
// The colour the running sub-test wrote last ("RGB(written)").
void set_dac_current_color(uint8_t red, uint8_t green, uint8_t blue);
// Errors of the run so far.
uint32_t dac_error_count();
// Ends a run: closes the file when one is open; the count goes back to 0.
// False when the run's error lines are not all in the file (it could not be
// opened, or a write or the close failed).
bool end_dac_error_run();
