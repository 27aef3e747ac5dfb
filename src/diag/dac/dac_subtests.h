// The nine sub-tests of the comprehensive DAC test, in the order they run.
// Each writes palette entries, reads them back and logs every difference.
#pragma once

#include <cstdint>

// All (v): (v, v, v) into every entry, each read back at once.
void dac_test_all(uint8_t value);
// Walking (a, w): every entry holds (a, a, a); entry i is set to (w, w, w)
// in turn and all 256 entries are read back.
void dac_test_walking(uint8_t background, uint8_t walker);
// Sliding: 18 steps of an 18-bit pattern, plain or with each field inverted.
void dac_test_sliding(bool inverted);
void dac_test_address_as_data();
void dac_test_total_color();

// The nine sub-tests above, in the order the comprehensive test runs them.
void run_dac_subtests();

// The first pattern of the sliding runs.
constexpr uint32_t SLIDING_START = 1;
