// Waiting for the end of a display blanking interval, bounded.
#pragma once

#include <cstdint>

// Reads of input status 1 allowed for each half of the wait (blanking
// seen, then left). A blanking interval comes every scan line and lasts at
// most a vertical blanking; 50000 reads of about a microsecond each are
// some two frames of the slowest mode, so a board that runs out of them
// has a status port that does not show blanking.
constexpr int BLANKING_WAIT_READ_LIMIT = 50000;

// Returns true just after a blanking interval ends. On a status port that
// never enters or never leaves blanking it gives up after the limit,
// leaves an input status fault report in the ErrorReport lines, counts it
// in total_failures and returns false.
bool wait_blanking_end();
