// Runs any test by its index in the test-name table, with the arguments,
// gates and counting that belong to it.
#pragma once

#include <cstdint>

void run_test(uint16_t index);
