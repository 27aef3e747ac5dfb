#include "driver/registry/test_names.h"

namespace {
// Only the ASCII letters fold; bytes such as E1h stay as they are.
char fold_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
}  // namespace

bool line_names_test(const char* line, const char* name) {
    while (*line != '\0' && *name != '\0') {
        if (fold_ascii_letter(*line) != fold_ascii_letter(*name)) return false;
        ++line;
        ++name;
    }
    return *line == '\0' && *name == '\0';
}
