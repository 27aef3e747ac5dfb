// Waiting for the end of a display blanking interval, bounded.
#pragma once

#include <cstdint>

// Reads of input status 1 allowed for each half of the wait (blanking
// seen, then left). A blanking interval comes every scan line and lasts at
// most a vertical blanking; 50000 reads of about a microsecond each are
// some two frames of the slowest mode, so a board that runs out of them
// has a status port that does not show blanking.
constexpr int BLANKING_WAIT_READ_LIMIT = 50000;

enum class BlankingWait {
    Ended,        // a blanking interval has just ended
    NeverBlanked, // bit 0 of input status 1 never came on
    NeverEnded,   // it came on and stayed on
};

// Reads input status 1 until bit 0 is 1, then until it is 0, each for at
// most the limit above.
BlankingWait wait_blanking_end();

// The report of a wait that gave up before writing register `index` at
// `data_port`: written like the input status test's own report, since that
// is the register at fault. Counted in total_failures only.
void report_blanking_fault(BlankingWait outcome, uint16_t index_port, uint8_t index, uint16_t data_port);
