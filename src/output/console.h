// Formatted output to the console (the program's standard output), in
// code page 437 bytes.
#pragma once

#include <cstdarg>

void console_text(const char* text);
[[gnu::format(printf, 1, 2)]] void console_printf(const char* format, ...);
void console_vprintf(const char* format, va_list args);
