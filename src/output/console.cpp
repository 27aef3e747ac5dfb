/*
 * Formats into a stack buffer and falls back to the heap for long texts, so that no output is cut.
 */
#include "output/console.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/platform.h"

void console_text(const char* text) { console_write(text, std::strlen(text)); }

// The first pass uses up a copy of the arguments, since a long text needs them again. A length of
// 255 still fits beside the closing zero; 256 takes the second pass.
void console_vprintf(const char* format, va_list args) {
    char small[256];
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (length < 0) return;
    if (static_cast<size_t>(length) < sizeof small) {
        console_write(small, static_cast<size_t>(length));
        return;
    }
    std::vector<char> big(static_cast<size_t>(length) + 1);
    std::vsnprintf(big.data(), big.size(), format, args);
    console_write(big.data(), static_cast<size_t>(length));
}

void console_printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    console_vprintf(format, args);
    va_end(args);
}
