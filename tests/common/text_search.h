// Searching the texts a run leaves (console, report file, standard output).
#pragma once

#include <cstddef>
#include <string>

// How often `part` stands in `text`, overlapping occurrences counted.
inline size_t count_of(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}
