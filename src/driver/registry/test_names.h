// Matching a script line to a test name of the test table.
#pragma once

#include <cstdint>

constexpr uint16_t TEST_NAME_MAX_LENGTH = 70;

// True when a script line names the test: equal apart from the letter case
// of A-Z/a-z only. Nothing is trimmed; a leading or trailing blank makes
// the line match nothing.
bool line_names_test(const char* line, const char* name);
