/*
 * Checks and converts typed hexadecimal text; callers test with is_hex_text first, since parse_hex
 * itself reports no error.
 */
#include "output/toolkit/hex_text.h"

#include <cctype>

#include "platform/ascii_case.h"

namespace {
bool alnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool hex_digit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
unsigned digit_value(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) ? unsigned(c - '0') : unsigned(ascii_upper(c) - 'A' + 10);
}
}  // namespace

int is_hex_text(const char* text) {
    if (!alnum(text[0])) return 0;
    // "1F" passes, "1G" fails, and "1F G" passes because the space ends the check.
    for (; alnum(*text); ++text)
        if (!hex_digit(*text)) return 0;
    return 1;
}

uint16_t parse_hex(const char* text) {
    while (*text != 0 && !hex_digit(*text)) ++text;
    uint16_t value = 0;
    // "1f" goes 1, then 0x1F; "12345" ends as 0x2345.
    for (; hex_digit(*text); ++text) value = static_cast<uint16_t>(value << 4 | digit_value(*text));
    return value;
}
