/*
 * Compares a script line with a test name, character by character, without regard to ASCII letter
 * case.
 */
#include "driver/registry/test_names.h"

#include "platform/ascii_case.h"

bool line_names_test(const char* line, const char* name) {
    while (*line != '\0' && *name != '\0') {
        if (ascii_upper(*line) != ascii_upper(*name)) return false;
        ++line;
        ++name;
    }
    // The loop ends with the shorter string, so both must be finished here; otherwise a mere
    // prefix such as "Mode 3" would match "Mode 3 Test Screen".
    return *line == '\0' && *name == '\0';
}
