#include "frontend/screenshot_names.h"

#include <cstdio>

namespace frontend {

namespace {

// Room for every test's full name and its step; a longer context is cut
// at a separator, never inside a word.
constexpr size_t MAX_CONTEXT_CHARS = 160;

bool is_name_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::string file_safe(std::string_view context) {
    std::string out;
    for (char c : context) {
        if (is_name_char(c)) {
            out += c;
        } else if (!out.empty() && out.back() != '_') {
            out += '_';  // blanks, punctuation and non-ASCII bytes become one separator
        }
    }
    if (out.size() > MAX_CONTEXT_CHARS) {
        const size_t cut = out.rfind('_', MAX_CONTEXT_CHARS);
        out.resize(cut == std::string::npos || cut == 0 ? MAX_CONTEXT_CHARS : cut);
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? "screen" : out;
}

}  // namespace

std::string screenshot_name(unsigned order, unsigned mode, std::string_view context) {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "%04u-mode%02X-", order, mode & 0xFF);
    return prefix + file_safe(context) + ".png";
}

}  // namespace frontend
