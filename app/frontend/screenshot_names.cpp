#include "frontend/screenshot_names.h"

#include <cstdio>

namespace frontend {

namespace {

constexpr size_t MAX_CONTEXT_CHARS = 48;

bool is_name_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::string file_safe(std::string_view context) {
    std::string out;
    for (char c : context) {
        if (out.size() >= MAX_CONTEXT_CHARS) break;
        if (is_name_char(c)) {
            out += c;
        } else if (!out.empty() && out.back() != '_') {
            out += '_';  // blanks, punctuation and non-ASCII bytes become one separator
        }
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
