// Hexadecimal texts typed by the operator.
#pragma once

#include <cstdint>

// 1 when the text starts with a letter or digit and every character up to
// the first one that is neither is a hexadecimal digit; else 0.
int is_hex_text(const char* text);
// Skips to the first hexadecimal digit and accumulates digits (either case)
// until the first other character; 16 bits, higher digits shift out. No
// digit at all gives 0.
uint16_t parse_hex(const char* text);
