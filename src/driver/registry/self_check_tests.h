// The self-checking tests the dispatcher and the pass loops run. Each
// returns 0 when the board passed and 1 when it failed, leaving its report
// in the session's error (or retrace) report.
#pragma once

#include "diag/memory/memory_tests.h"
#include "diag/registers/dac_palette_test.h"
#include "diag/registers/extended_tests.h"
#include "diag/registers/retrace_test.h"
#include "diag/registers/standard_tests.h"
