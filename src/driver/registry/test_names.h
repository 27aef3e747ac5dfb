// The table of test names: index = what run_test dispatches on.
#pragma once

#include <cstdint>

constexpr uint16_t TEST_NAME_COUNT = 122;
constexpr uint16_t TEST_NAME_MAX_LENGTH = 70;

extern const char* const TEST_NAMES[TEST_NAME_COUNT];
// The count kept beside the table; every loop over the names runs to it.
extern const uint16_t test_name_count;

struct TestEntry {
    const char* name;
    uint16_t index;
};

// Indexes the rest of the driver refers to by meaning.
enum TestIndex : uint16_t {
    TEST_MEMORY_1 = 0,
    TEST_INPUT_STATUS = 1,
    TEST_SEQUENCER = 2,
    TEST_PEL_MASK = 9,
    TEST_DAC_PALETTE = 10,
    TEST_EXTENDED_REGISTERS = 11,
    TEST_ROTATE_DAC = 51,
    TEST_MEMORY_2 = 89,
    TEST_DELAY = 121,
};

// True when a script line names the test: equal apart from the letter case
// of A-Z/a-z only. Nothing is trimmed; a leading or trailing blank makes
// the line match nothing.
bool line_names_test(const char* line, const char* name);
